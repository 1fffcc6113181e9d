#pragma once
// The purchase contract and land register data of one object as both land
// register windows show them ("Grundbuchdaten - Erwerber" and "Grundbuchdaten
// - Objekt"): the contract and entry fields, the tab of six land charges and
// the tab of four subordinations, each row with the hidden identifier of the
// charge or subordination it shows.
//
// A `TGrundbuchblatt` holds what the page shows of one object as typed, next
// to what was loaded, so that writing touches only what the clerk changed:
// another clerk's save in between survives.

#include "domain/Bauvorhaben.h"

#include <QGroupBox>
#include <array>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class TBauObjekt;
class TDatumsfeld;
class TStammdatenfenster;

struct TGrundbuchblatt {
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

    // What object `o` holds now; its contract and entry are made when missing.
    static TGrundbuchblatt Von(TBauObjekt& o);

    // The rows as the whole project is to carry them: the charges with an
    // amount, in number order, not stored yet. The sheet shows them from
    // now on, and writing replaces every charge of the entry by them.
    TGrundschuldVorgaben FuersBauvorhaben();

    // Writes into `objekt` (the object this sheet was made of) what differs
    // from the loaded state, inside the caller's transaction: land charges
    // and subordinations are matched to their rows by identifier, never by
    // position; an emptied row deletes, a new one inserts. Errors are thrown.
    void Schreiben(TBauObjekt& objekt) const;

    int ObjektID = 0;
    int BauvorhabenID = 0;
    QString Text;  // "Bezeichnung (Nr)"
    Vertrag kv, kvGeladen;
    Eintrag gb, gbGeladen;
    std::array<Grundschuldzeile, 6> gs, gsGeladen;
    std::array<Vorrangzeile, 4> vr, vrGeladen;
    // The charges were copied to the whole project: writing replaces every
    // charge of the entry by the rows.
    bool ersetzt = false;
};

class TGrundbuchseite : public QGroupBox {
    Q_OBJECT

public:
    // Edits set `fenster`'s changed flag, entry checks run on leaving a field.
    TGrundbuchseite(TStammdatenfenster* fenster, QWidget* eltern);

    void Leeren();
    void Zeigen(const TGrundbuchblatt& blatt);
    // The land charge rows alone, after they were copied to the project.
    void GrundschuldenZeigen(const TGrundbuchblatt& blatt);
    // Takes the fields back into `blatt`, the rows with their identifiers.
    void Uebernehmen(TGrundbuchblatt& blatt) const;

Q_SIGNALS:
    // The clerk edited a land charge row: number, amount or remark.
    void grundschuldenGeaendert();

private:
    QWidget* GrundschuldSeite(TStammdatenfenster* fenster);
    QWidget* VorrangSeite(TStammdatenfenster* fenster);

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
