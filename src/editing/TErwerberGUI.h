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

#include "domain/Bauvorhaben.h"
#include "domain/Erwerber.h"
#include "editing/Stammdatenfenster.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class TBauObjekt;
class TDatumsfeld;
class TErwerberfelder;

class TErwerberGUI : public TStammdatenfenster {
    Q_OBJECT

public:
    // What the right side shows of one object, as typed.
    struct Vertrag {
        QString Nr, Datum, Notar, Notaranderkonto;
        bool MaBValt = false;
        bool operator==(const Vertrag&) const = default;
    };
    struct Eintrag {
        QString Amtsgericht, von, Band, Blatt, Gemarkung, Flur, Flurstueck, Freistellung, Pfandfreigabe,
            Bausonderkonto;
        bool operator==(const Eintrag&) const = default;
    };
    struct Grundschuldzeile {
        QString Nr, Betrag, Bemerkung;
        int ID = 0;  // 0: not stored yet
        bool Leer() const { return Nr.isEmpty() && Betrag.isEmpty(); }
        bool operator==(const Grundschuldzeile&) const = default;
    };
    struct Vorrangzeile {
        QString Datum, Betrag, Name;
        int ID = 0;
        bool Leer() const { return Datum.isEmpty() && Betrag.isEmpty(); }
        bool operator==(const Vorrangzeile&) const = default;
    };
    struct Blatt {
        int ObjektID = 0;
        int BauvorhabenID = 0;
        QString Text;  // "Bezeichnung (Nr)"
        Vertrag kv, kvGeladen;
        Eintrag gb, gbGeladen;
        std::array<Grundschuldzeile, 6> gs, gsGeladen;
        std::array<Vorrangzeile, 4> vr, vrGeladen;
        // The charges were copied to the whole project: on "OK" the copy
        // replaces every charge of the entry.
        bool ersetzt = false;
    };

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
    void Verwerfen() override;

private:
    QWidget* LinkeSeite();
    QGroupBox* RechteSeite();
    QWidget* GrundschuldSeite();
    QWidget* VorrangSeite();

    void Entsperren();
    void FelderLeer();
    void RechteSeiteFelderLeer();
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
    void BlattSchreiben(const Blatt& blatt, TBauObjekt& objekt);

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
    QGroupBox* rechts_;

    QLineEdit* KVUrkundennummer;
    TDatumsfeld* Urkundendatum;
    QLineEdit* Notar;
    QLineEdit* Notaranderkonto;
    QCheckBox* MaBValt;
    QLineEdit* Amtsgericht;
    QLineEdit* von;
    QLineEdit* Band;
    QLineEdit* BlattFeld;
    QLineEdit* Gemarkung;
    QLineEdit* Flur;
    QLineEdit* Flurstueck;
    TDatumsfeld* Freistellungsverpflichtung;
    TDatumsfeld* Pfandfreigabe;
    QLineEdit* Bausonderkonto;
    QTabWidget* seiten_;
    std::array<std::array<QLineEdit*, 3>, 6> grundschulden_{};
    std::array<int, 6> grundschuldIDs_{};
    std::array<TDatumsfeld*, 4> vorrangDatum_{};
    std::array<QLineEdit*, 4> vorrangBetrag_{};
    std::array<QLineEdit*, 4> vorrangName_{};
    std::array<int, 4> vorrangIDs_{};
};
