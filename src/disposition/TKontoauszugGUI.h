#pragma once
// "Kontoauszüge - Zuordnung": the entries of the bank statements a clerk
// chose, each with the proposed target (a buyer's unit, the developer, or
// none) and the reason; greyed what cannot be booked (a debit, an account
// of no project, an entry booked before, …). The clerk changes targets,
// leaves entries out and books all chosen ones at once with "Buchen".
//
// The proposed units and projects are locked while the screen is open; one
// another clerk has open shows his name and is not booked. "Buchen" writes
// everything in one transaction; on a failure nothing is booked, the screen
// keeps the choices, and a second "Buchen" books once.

#include "domain/Kontoauszug.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TKontoauszugModell;

class TKontoauszugGUI : public QDialog {
    Q_OBJECT

public:
    explicit TKontoauszugGUI(QWidget* eltern = nullptr);
    ~TKontoauszugGUI() override;

    // Reads the files and loads their entries, with the messages about
    // files not read and about a failing database. False when there is
    // nothing to show; then the screen must not be shown.
    bool Laden(const QStringList& dateien);
    // Laden, then the screen modally.
    void zeige(const QStringList& dateien);

    const TKontoauszug& Auszug() const { return auszug_; }
    QTableView* Tabelle() const { return tabelle_; }
    QLabel* Uebersicht() const { return uebersicht_; }
    QLabel* Auswahl() const { return auswahl_; }
    QPushButton* BuchenKnopf() const { return buchen_; }
    bool Geaendert() const { return geaendert_; }

    void reject() override;  // "Abbrechen" and Escape

protected:
    void closeEvent(QCloseEvent* ereignis) override;  // Alt+F4 and the close box

private:
    void BuchenClick();
    void ZeigeZahlen();
    bool Verlassen();

    TKontoauszug auszug_;
    TKontoauszugModell* modell_ = nullptr;
    QTableView* tabelle_ = nullptr;
    QLabel* uebersicht_ = nullptr;
    QLabel* auswahl_ = nullptr;
    QPushButton* buchen_ = nullptr;
    bool geaendert_ = false;
};
