#pragma once
// Find and replace in an RtfEditor, from its caret downward. When nothing is
// found the user reads "Das gesuchte Element konnte nicht gefunden werden."

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RtfEditor;

class SuchenDialog : public QDialog {
    Q_OBJECT
public:
    explicit SuchenDialog(RtfEditor* editor, QWidget* eltern = nullptr);

    // Shows the dialog for finding only, or for finding and replacing.
    void zeigeSuchen();
    void zeigeErsetzen();

    // The commands of the dialog's buttons, also for F3 and for tests.
    bool weitersuchen();
    bool ersetzen();
    int alleErsetzen();

    void setzeSuchtext(const QString& text);
    void setzeErsatz(const QString& text);
    bool hatSuchtext() const;
    QTextDocument::FindFlags optionen() const;

private:
    void nichtGefunden();

    RtfEditor* m_editor;
    QLineEdit* m_suchtext;
    QLabel* m_ersatzBeschriftung;
    QLineEdit* m_ersatz;
    QCheckBox* m_grossKlein;
    QCheckBox* m_ganzeWoerter;
    QPushButton* m_ersetzen;
    QPushButton* m_alleErsetzen;
};
