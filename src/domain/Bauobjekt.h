#pragma once
// A saleable object of a project (table bauobjekt): a residential unit
// (TWohneinheit, Typ "WE") or a parking object (TGarage, every other Typ).
// It is sold while ErwerberID is not 0. It owns its purchase contract, its
// land register entry and its buyer once they are asked for.

#include <QList>
#include <QString>
#include <memory>

class TErwerber;
class TGrundbucheintrag;
class TKaufvertrag;
class Zeile;

// One buyer payment of an object; ID -1 while not stored.
struct TErwerberEinzahlung {
    int ID = -1;
    QString Datum;
    double Betrag = 0;
    QString Bemerkung;
};
using TEinzahlungenListe = QList<TErwerberEinzahlung>;

class TBauObjekt {
public:
    // The columns every object has, from a row of table bauobjekt.
    explicit TBauObjekt(const Zeile& zeile);
    // Object `id` with its base columns; nullptr when there is no such row.
    static std::unique_ptr<TBauObjekt> Laden(int id);
    virtual ~TBauObjekt();
    TBauObjekt(const TBauObjekt&) = delete;
    TBauObjekt& operator=(const TBauObjekt&) = delete;

    bool IstWohneinheit() const;
    // "WE" is a residential unit; every other type, the empty one and
    // types no screen knows included, is a parking object.
    static bool IstWohneinheit(const QString& typ);
    bool IstVerkauft() const { return ErwerberID != 0; }

    // The links, loaded on first use: a missing contract or land register
    // row reads as empty, and the first write of it inserts the row. The
    // buyer is the empty placeholder while unsold.
    TKaufvertrag& Kaufvertrag();
    TGrundbucheintrag& Grundbucheintrag();
    TErwerber& Erwerber();
    void VerknuepfungenLaden(bool mitErwerber);

    static QString Sperren(int id);
    static bool Entsperren(int id);

    // Buyer payments: none are read for an unsold object.
    TEinzahlungenListe ZahlungenLesen() const;
    // Per entry: remark "---" deletes it, ID -1 inserts it, else it is
    // updated — all or nothing; entries naming a payment of another object
    // change nothing. False (after the message) on failure.
    bool ZahlungenSpeichern(const TEinzahlungenListe& liste) const;
    // The same inside the caller's transaction; errors go to the caller.
    void ZahlungenSchreiben(const TEinzahlungenListe& liste) const;
    // The total of the payments in whole euros.
    qint64 SummeZahlungen() const;

    int ID = 0;
    int Nr = 0;
    QString Bezeichnung;
    double Kaufpreis = 0;
    int ErwerberID = 0;
    double Grundstuecksflaeche = 0;
    double MEAnteil = 0;
    int BauvorhabenID = 0;
    QString Typ;
    QString AvalKontonummer;
    bool RatenplanErstellt = false;

protected:
    TBauObjekt();

private:
    std::unique_ptr<TKaufvertrag> kaufvertrag_;
    std::unique_ptr<TGrundbucheintrag> grundbuch_;
    std::unique_ptr<TErwerber> erwerber_;
};
