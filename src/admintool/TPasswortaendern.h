#pragma once
// The dialog "Passwort ändern ...": a new password for one user.

#include <QDialog>

class QLabel;
class QLineEdit;
class TDaten;

class TPasswortaendern : public QDialog {
    Q_OBJECT

public:
    TPasswortaendern(TDaten& daten, QWidget* eltern = nullptr);

    // Shows the dialog modally with empty fields for the user `anwender`.
    // True when the new password was stored.
    bool zeige(const QString& anwender);

private:
    void OkButClick();

    TDaten& daten_;
    QString anwender_;
    QLabel* fuer_;
    QLineEdit* passwort_;
    QLineEdit* bestaetigung_;
};
