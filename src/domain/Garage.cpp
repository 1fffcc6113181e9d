#include "domain/Garage.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"

TGarage::TGarage(const Zeile& z) : TBauObjekt(z), WEID(int(z.ganz(u"WEID")))
{
}

std::unique_ptr<TGarage> TGarage::Laden(int id)
{
    const Ergebnis e = Daten().oeffne(u"BauobjektEinlesen", {{u"id", id}});
    if (e.leer())
        return nullptr;
    return std::make_unique<TGarage>(e.erste());
}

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
        Daten().fuehreAus(u"BauobjektEinfuegen", {{u"Nr", Nr},
                                                  {u"Bezeichnung", Bezeichnung},
                                                  {u"Kaufpreis", Kaufpreis},
                                                  {u"Typ", Typ},
                                                  {u"Flaeche", 0},
                                                  {u"BauvorhabenID", BauvorhabenID},
                                                  {u"ErwerberID", ErwerberID},
                                                  {u"WEID", WEID},
                                                  {u"Grundstuecksflaeche", 0},
                                                  {u"MeAnteil", 0}});
        ID = Daten().LastInsertId().toInt();
    });
}

// The unit-only columns get neutral values: nothing reads them for parking.
bool TGarage::Aktualisieren() const
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"BauobjektAktualisieren", {{u"BauobjektID", ID},
                                                      {u"Nr", Nr},
                                                      {u"Bezeichnung", Bezeichnung},
                                                      {u"Kaufpreis", Kaufpreis},
                                                      {u"Typ", Typ},
                                                      {u"Flaeche", 0},
                                                      {u"BauvorhabenID", BauvorhabenID},
                                                      {u"ErwerberID", ErwerberID},
                                                      {u"WEID", WEID},
                                                      {u"Grundstuecksflaeche", 0},
                                                      {u"MeAnteil", 0},
                                                      {u"Avalkontonummer", AvalKontonummer},
                                                      {u"Avaloriginal", Flag(false)},
                                                      {u"MaBV", Flag(true)},
                                                      {u"Buergschaft", 0},
                                                      {u"Valuta", 0},
                                                      {u"RatenplanErstellt", Flag(RatenplanErstellt)}});
    });
}

QString TGarage::TypText(const QString& typ)
{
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
