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

private:
    void Suchen(bool rueckwaerts);

    QTextBrowser* text_;
    QLineEdit* suche_;
    QToolButton* zurueck_;
    QToolButton* vor_;
};

// The page beside the program.
QString Hilfeseite();
