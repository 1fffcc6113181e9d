#pragma once
// The help window of the programs: the page Hilfe/index.html beside the
// program file in a browser of our own, so that help opens also where the
// desktop has no program for local pages. Back and forward, a search field,
// the page's own links; outside links (web, mail) go to the desktop.

#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

class THilfefenster : public QWidget {
    Q_OBJECT

public:
    explicit THilfefenster(QWidget* eltern = nullptr);

    // Shows the page at the section with the anchor `abschnitt` (the page's
    // top when empty). False when the page is not there.
    bool ZeigeAbschnitt(const QString& abschnitt);
    QTextBrowser* Text() const { return text_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Suchen(bool rueckwaerts);
    void ObenMerken();

    QTextBrowser* text_;
    // The text position at the top of the view: a new width (the window
    // maximised by the window manager, or resized) keeps it there.
    int obenPosition_ = 0;
    bool positionHalten_ = false;
    QLineEdit* suche_;
    QToolButton* zurueck_;
    QToolButton* vor_;
};

// The page beside the program, else the installed one under share/domaro.
QString Hilfeseite();
