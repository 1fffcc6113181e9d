#pragma once
// "Briefkopfdaten editieren": the seven contact lines the letters print in
// their letterhead block, kept per user (group "Briefkopf", "Zeile0" to
// "Zeile6"). "OK" stores them and hands them to the settings; "Abbrechen",
// Escape and the close box store nothing and ask only after a change.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class TBriefkopfGUI : public QDialog {
    Q_OBJECT
public:
    explicit TBriefkopfGUI(QWidget* eltern = nullptr);

    QPlainTextEdit* Textfeld() const { return text_; }
    QStringList Zeilen() const;

    void OkButClick();
    void reject() override;

private:
    // More than seven lines (typed or pasted) are taken back at once.
    void TextGeaendert();

    QPlainTextEdit* text_;
    QString letzterText_;
    bool geaendert_ = false;
};
