#pragma once
// The dialog "Anwender hinzufügen ...": a new user with name, password and
// role ("Sachbearbeitung" unless chosen otherwise).

#include <QDialog>

class QComboBox;
class QLineEdit;
class TDaten;

class TNeuerAnwender : public QDialog {
    Q_OBJECT

public:
    TNeuerAnwender(TDaten& daten, QWidget* eltern = nullptr);

    // Shows the dialog modally with empty fields. Returns the name of the
    // user it stored, or an empty text when it was cancelled.
    QString zeige();

private:
    void OkButClick();

    TDaten& daten_;
    QLineEdit* name_;
    QLineEdit* passwort_;
    QLineEdit* bestaetigung_;
    QComboBox* rolle_;
    QString angelegt_;
};
