/*
 * Loads, creates and writes residential units. A unit is read together with its project's MaBV
 * percentages and GZR. It is inserted in one transaction with its payment plan, and updated either
 * in full or only in its payment columns. einheitswerte supplies the columns that the insert and
 * the full update share. The payment write sends money as exact cent text and lets errors reach
 * the caller, while the other writes go through mitDatenfehlermeldung. The unit's parking objects
 * are loaded one by one by their IDs.
 */
#include "domain/Wohneinheit.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Garage.h"
#include "platform/core/Geld.h"

namespace {

// What insert and update both write.
Werte einheitswerte(const TWohneinheit& e)
{
    // WEID links parking objects to their unit, as StellplaetzeHolen queries. A residential unit
    // itself links to none, so it is written as 0.
    return {{u"Nr", e.Nr},
            {u"Bezeichnung", e.Bezeichnung},
            {u"Flaeche", e.Flaeche},
            {u"Grundstuecksflaeche", e.Grundstuecksflaeche},
            {u"MeAnteil", e.MEAnteil},
            {u"ErwerberID", e.ErwerberID},
            {u"Kaufpreis", e.Kaufpreis},
            {u"BauvorhabenID", e.BauvorhabenID},
            {u"WEID", 0}};
}

}  // namespace

TWohneinheit::TWohneinheit(const Zeile& z, const Projektvorgaben& projekt)
    : TBauObjekt(z)
    , Flaeche(z.zahl(u"Flaeche"))
    , MaBV(z.flag(u"MaBV", true))
    , AvalOriginal(z.flag(u"AvalOriginal"))
    , Buergschaft(z.zahl(u"Buergschaft"))
    , Valuta(z.zahl(u"Valuta"))
    , MaBVProzente(mabv::prozente(projekt.ErbBau))
    , GZR(projekt.GZR)
{
}

std::unique_ptr<TWohneinheit> TWohneinheit::Laden(int id)
{
    const Ergebnis e = Daten().oeffne(u"BauobjektEinlesen", {{u"id", id}});
    if (e.leer())
        return nullptr;
    // The project is read in a second query because the percentages depend on its ErbBau flag and
    // the GZR comes from it. A missing unit returns before that query runs.
    const Projektvorgaben projekt = Projektvorgaben::Laden(int(e.erste().ganz(u"BauvorhabenID")));
    return std::make_unique<TWohneinheit>(e.erste(), projekt);
}

TWohneinheit::TWohneinheit(int nr, int erwerberID, double kaufpreis, double meAnteil,
                           double grundstuecksflaeche, double flaeche, QString bezeichnung,
                           const Projektvorgaben& projekt)
    : Flaeche(flaeche)
    , MaBVProzente(mabv::prozente(projekt.ErbBau))
    , GZR(projekt.GZR)
{
    // These members belong to TBauObjekt, so they are assigned in the body after its default
    // construction. ID stays 0 until Einfuegen succeeds.
    Nr = nr;
    ErwerberID = erwerberID;
    Kaufpreis = kaufpreis;
    MEAnteil = meAnteil;
    Grundstuecksflaeche = grundstuecksflaeche;
    Bezeichnung = std::move(bezeichnung);
    Typ = QStringLiteral("WE");
}

bool TWohneinheit::Einfuegen()
{
    int neueID = 0;
    const bool ok = mitDatenfehlermeldung([&] {
        Daten().inTransaktion([&] {
            Werte w = einheitswerte(*this);
            w.push_back({u"Typ", QStringLiteral("WE")});
            Daten().fuehreAus(u"BauobjektEinfuegen", w);
            // The new ID is read right after the insert, before PlanErstellen runs further
            // statements, and is then passed to the plan.
            neueID = Daten().LastInsertId().toInt();
            // An ID of 0 or less becomes a non-conflict DatenbankFehler. This ends the transaction
            // with an error instead of creating plan rows for no unit.
            if (neueID <= 0)
                throw DatenbankFehler(QStringLiteral("BauobjektEinfuegen"), QStringLiteral("keine neue ID"), false);
            PlanErstellen(*this, neueID, Kaufpreis);
        });
    });
    // ID is set only after the whole transaction succeeded. On failure the object stays unsaved
    // with ID 0, so a retry inserts again.
    if (ok)
        ID = neueID;
    return ok;
}

bool TWohneinheit::Aktualisieren() const
{
    return mitDatenfehlermeldung([&] {
        Werte w = einheitswerte(*this);
        // The full update adds the guarantee, the account, the three flags as Flag() values and
        // the stored Typ to the shared columns.
        w.insert(w.end(), {{u"BauobjektID", ID},
                           {u"Avalkontonummer", AvalKontonummer},
                           {u"Buergschaft", Buergschaft},
                           {u"Valuta", Valuta},
                           {u"MaBV", Flag(MaBV)},
                           {u"Avaloriginal", Flag(AvalOriginal)},
                           {u"RatenplanErstellt", Flag(RatenplanErstellt)},
                           {u"Typ", Typ}});
        Daten().fuehreAus(u"BauobjektAktualisieren", w);
    });
}

void TWohneinheit::ZahlungsdatenSchreiben() const
{
    // Money goes as decimal text: the column keeps exactly the cents.
    Daten().fuehreAus(u"WohneinheitZahlungsdatenAktualisieren",
                      {{u"Kaufpreis", geld::alsDezimaltext(geld::cent(Kaufpreis))},
                       {u"Avalkontonummer", AvalKontonummer},
                       {u"Avaloriginal", Flag(AvalOriginal)},
                       {u"MaBV", Flag(MaBV)},
                       {u"Buergschaft", geld::alsDezimaltext(geld::cent(Buergschaft))},
                       {u"Valuta", geld::alsDezimaltext(geld::cent(Valuta))},
                       {u"RatenplanErstellt", Flag(RatenplanErstellt)},
                       {u"BauobjektID", ID}});
}

std::vector<std::unique_ptr<TGarage>> TWohneinheit::StellplaetzeHolen() const
{
    std::vector<std::unique_ptr<TGarage>> liste;
    mitDatenfehlermeldung([&] {
        // A listed ID for which TGarage::Laden gives nullptr is skipped rather than added.
        for (const Zeile z : Daten().oeffne(u"StellplaetzeZuWE", {{u"WEID", ID}}))
            if (auto garage = TGarage::Laden(int(z.ganz(u"ID"))))
                liste.push_back(std::move(garage));
    });
    return liste;
}

double TWohneinheit::KaufpreisStellplaetze() const
{
    try {
        // The query yields the sum in its first column. No row counts as 0, and any
        // DatenbankFehler also gives 0.
        const Ergebnis e = Daten().oeffne(u"KostenGekaufteStellplaetze", {{u"ID", ID}});
        return e.leer() ? 0 : e.erste().zahl(0);
    } catch (const DatenbankFehler&) {
        return 0;
    }
}
