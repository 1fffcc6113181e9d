#pragma once
// "Grundbuchdaten - Objekt": the land register data of one object, its
// purchase contract and its buyer's address, opened from the object choice.
// The object is locked while the window is open, its buyer too unless
// another user holds him: then his fields are read-only and never written.
//
// Nothing is written before "OK": then buyer, contract, entry, charges,
// subordinations and the confirmed copies to the whole project go in one
// transaction, and only after it the locks are released. A failure leaves
// the window open with the input and the locks.

#include "domain/Bauvorhaben.h"
#include "domain/Erwerber.h"
#include "editing/Grundbuchseite.h"
#include "editing/Stammdatenfenster.h"

#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class TErwerberfelder;

class TGrundbuchGUI : public TStammdatenfenster {
    Q_OBJECT

public:
    explicit TGrundbuchGUI(QWidget* eltern = nullptr);
    ~TGrundbuchGUI() override;

    // Returns when the window has closed, or at once (after the message)
    // when the object is locked by another user or cannot be loaded.
    void Zeige(int id);
    // The opening steps without showing; false when the window must not open.
    bool Oeffnen(int id);

protected:
    bool Speichern() override;
    void Verwerfen() override;

private:
    QWidget* ErwerberSeite();
    void FachkonzeptZuGUI();
    void ErwerberSchreibschutz();
    // The two questions of "OK"; false when "OK" has to stop.
    bool FreistellungAbfrage();
    bool GrundschuldenAbfrage();
    // Everything in one transaction; false after the message.
    bool Schreiben();
    void Entsperren();

    int id_ = 0;
    TGrundbuchblatt blatt_;
    std::unique_ptr<TErwerber> erwerber_;  // none while unsold
    bool erwerberGehalten_ = false;        // this window holds the buyer's lock
    QStringList erwerberGeladen_;
    bool grundschuldenGeaendert_ = false;
    std::optional<TGrundschuldVorgaben> kopie_;  // the charges for the whole project
    bool datumKopieren_ = false;

    QLabel* objektText_;
    QGroupBox* erwerberGruppe_;
    QLabel* nichtVerkauft_;
    QLabel* erwerberGesperrt_;
    std::unique_ptr<TErwerberfelder> felder_;
    TGrundbuchseite* seite_;
};
