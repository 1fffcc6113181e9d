#pragma once
// "Grundbuchdaten - Erwerber": a buyer's master data on the left; on the
// right the purchase contract and land register data of one of the objects
// he bought, with its land charges and priority subordinations. The buyer
// and all his objects are locked while the window is open.
//
// The window keeps the edits of every object it has shown, also across
// switching objects or lists, and writes nothing before "OK": then buyer,
// contracts, entries, charges, subordinations and a confirmed copy of the
// charges to the whole project go in one transaction, and only after it the
// locks are released. "Abbrechen" leaves the database as it was.

#include "domain/Erwerber.h"
#include "editing/Grundbuchseite.h"
#include "editing/Stammdatenfenster.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QRadioButton;
class TErwerberfelder;

class TErwerberGUI : public TStammdatenfenster {
    Q_OBJECT

public:
    using Blatt = TGrundbuchblatt;

    explicit TErwerberGUI(QWidget* eltern = nullptr);
    ~TErwerberGUI() override;

    // Returns when the window has closed, or at once when the buyer or one of
    // his objects is locked by another user or the buyer cannot be loaded.
    void Zeige(int id);
    // The opening steps without showing: locks, loads and fills. False
    // (after its message) when the window must not open.
    bool Oeffnen(int id);

protected:
    bool Speichern() override;
    // Units or parking objects: which list is shown.
    QList<QWidget*> Ansichtswahl() const override;
    void Verwerfen() override;

private:
    QWidget* LinkeSeite();

    void Entsperren();
    void FelderLeer();
    void ObjektListeFuellen();
    void FachkonzeptZuGUI_RechteSeite(Blatt* blatt);
    // Takes the right side back into the object shown; false (with the
    // focus in the field) while a field is refused.
    bool GUIzuFachkonzept_RechteSeite();
    bool GrundschuldenUebernehmenAbfrage();
    QString FremdeSperreImBauvorhaben(int bauvorhabenID) const;

    void ObjektGewaehlt(int zeile);
    void ListeUmgeschaltet(bool stellplaetze);
    std::vector<Blatt>& ListeGezeigt() { return stellplaetzeGezeigt_ ? stellplaetze_ : wohneinheiten_; }

    // Everything in one transaction; false after the message.
    bool Schreiben();

    int id_ = 0;
    std::unique_ptr<TErwerber> erwerber_;
    bool erwerberVeraltet_ = false;  // a failed save: reload before the next
    std::vector<Blatt> wohneinheiten_;
    std::vector<Blatt> stellplaetze_;
    std::map<int, TGrundschuldVorgaben> kopien_;  // project → charges for all its objects
    Blatt* gezeigt_ = nullptr;
    bool stellplaetzeGezeigt_ = false;
    bool grundschuldenGeaendert_ = false;
    bool fuellt_ = false;

    std::unique_ptr<TErwerberfelder> felder_;
    QLabel* objekteTitel_;
    QLabel* keinObjekt_;
    QRadioButton* wohneinheitenKnopf_;
    QRadioButton* stellplaetzeKnopf_;
    QListWidget* objektListe_;
    TGrundbuchseite* rechts_;
};
