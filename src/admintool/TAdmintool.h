#pragma once
// The main window of ParzoAdmin: the users with their login state and role,
// adding, removing, new passwords and roles, the audit trail, clearing the record locks and
// login flags that crashed programs left behind, backup and restore, the
// state of each database server, and
// setting up a database that has no usable tables yet or converting one of an
// earlier installation. The window holds its own connection for as long as it lives.

#include "datastore/TDaten.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TNeuerAnwender;
class TPasswortaendern;
class TProtokoll;

class TAdmintool : public QWidget {
    Q_OBJECT

public:
    explicit TAdmintool(QWidget* eltern = nullptr);

    // Finds the data source, tests the server, connects and reads the users.
    // False after a failure's message: the window must not show and the
    // program ends. A database without usable tables opens the set-up view.
    bool starte();

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void NeuerAnwenderClick();
    void PasswortAendernClick();
    void AnwenderEntfernenClick();
    void RolleAendernClick();
    void DatensatzsperrenAufhebenClick();
    void btnDatenbankEinrichtenClick();
    void ProtokollClick();
    void SicherungClick();
    void WiederherstellenClick();
    void VerbindungTestenClick();
    QString waehleDatei(bool speichern, const QString& vorschlag);

    // A database of an earlier installation is converted after the
    // administrator agreed, else the program ends. Throws DatenbankFehler.
    bool stelleUm();
    void zeigeEinrichtung(bool einrichten);
    // Reads the users again and makes `auswahl` the current row when listed.
    void AnwenderEinlesen(const QString& auswahl);
    void zeigeAnwender(const Ergebnis& anwender, const QString& auswahl);
    QString aktuellerAnwender() const;

    TDaten daten_;
    QTableWidget* grid_;
    QLineEdit* anwender_;
    QComboBox* rolle_;
    QPushButton* rolleAendernBut_;
    QPushButton* neuerAnwenderBut_;
    QPushButton* passwortAendernBut_;
    QPushButton* anwenderEntfernenBut_;
    QPushButton* sperrenAufhebenBut_;
    QPushButton* protokollBut_;
    QPushButton* sicherungBut_;
    QPushButton* wiederherstellenBut_;
    QPushButton* verbindungTestenBut_;
    QFrame* einrichtung_;
    QCheckBox* demoDatensatz_;
    QLineEdit* bankName_;
    TNeuerAnwender* neuerAnwender_;
    TPasswortaendern* passwortaendern_;
    TProtokoll* protokoll_ = nullptr;  // made at its first opening
    bool zentriert_ = false;
};
