/*
 * Reads, creates and writes parking objects through the shared object-row statements. Insert and
 * update both start from one list of column values built in the anonymous namespace, and the
 * update appends the object columns that parking always writes with fixed values. Both writers run
 * inside mitDatenfehlermeldung and return what it returns. TypText turns the stored two-letter
 * type into the text the table shows.
 */
#include "domain/Garage.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"

namespace {

// What insert and update both write; the unit-only columns get neutral
// values, since nothing reads them for parking.
Werte stellplatzwerte(const TGarage& g)
{
    // Flaeche, Grundstuecksflaeche and MeAnteil are written as 0 on every insert and update, so an
    // update also clears any value stored there by another path.
    return {{u"Nr", g.Nr},
            {u"Bezeichnung", g.Bezeichnung},
            {u"Kaufpreis", g.Kaufpreis},
            {u"Typ", g.Typ},
            {u"Flaeche", 0},
            {u"BauvorhabenID", g.BauvorhabenID},
            {u"ErwerberID", g.ErwerberID},
            {u"WEID", g.WEID},
            {u"Grundstuecksflaeche", 0},
            {u"MeAnteil", 0}};
}

}  // namespace

// WEID is the only column read here beyond those the base object reads.
TGarage::TGarage(const Zeile& z) : TBauObjekt(z), WEID(int(z.ganz(u"WEID")))
{
}

std::unique_ptr<TGarage> TGarage::Laden(int id)
{
    const Ergebnis e = Daten().oeffne(u"BauobjektEinlesen", {{u"id", id}});
    // An empty result means no row with this id; otherwise the first row builds the object.
    if (e.leer())
        return nullptr;
    return std::make_unique<TGarage>(e.erste());
}

// The base part is default-built, so ID stays 0 until Einfuegen sets it.
TGarage::TGarage(int nr, int weid, int erwerberID, double kaufpreis, QString bezeichnung, QString typ)
    : WEID(weid)
{
    Nr = nr;
    ErwerberID = erwerberID;
    Kaufpreis = kaufpreis;
    Bezeichnung = std::move(bezeichnung);
    Typ = std::move(typ);
}

bool TGarage::Einfuegen()
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"BauobjektEinfuegen", stellplatzwerte(*this));
        // LastInsertId is read straight after the insert in the same callback, so it is this
        // insert's row.
        ID = Daten().LastInsertId().toInt();
    });
}

bool TGarage::Aktualisieren() const
{
    return mitDatenfehlermeldung([&] {
        Werte w = stellplatzwerte(*this);
        // Avaloriginal false, MaBV true, and Buergschaft and Valuta 0 are written on every update
        // of a parking object.
        w.insert(w.end(), {{u"BauobjektID", ID},
                           {u"Avalkontonummer", AvalKontonummer},
                           {u"Avaloriginal", Flag(false)},
                           {u"MaBV", Flag(true)},
                           {u"Buergschaft", 0},
                           {u"Valuta", 0},
                           {u"RatenplanErstellt", Flag(RatenplanErstellt)}});
        Daten().fuehreAus(u"BauobjektAktualisieren", w);
    });
}

QString TGarage::TypText(const QString& typ)
{
    // The type is trimmed first, so a padded "GA " still gives "Garage"; any other code, empty
    // included, gives an empty text.
    const QString t = typ.trimmed();
    if (t == u"GA")
        return QStringLiteral("Garage");
    if (t == u"ST")
        return QStringLiteral("Stellplatz");
    if (t == u"TG")
        return QStringLiteral("Tiefgarage");
    if (t == u"PA")
        return QStringLiteral("Sonstiges");
    return QString();
}
