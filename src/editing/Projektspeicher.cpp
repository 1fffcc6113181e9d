/*
 * Writes the project screen's state in one transaction, in a fixed order: the project row, the
 * cost items, the units, the parking objects, and last the stored objects marked for deletion.
 * Each helper turns a failed write into Abbruch through pruefe. Speichere catches Abbruch and
 * DatenbankFehler alike, so bestaetige is never reached after a failure. Stored rows are compared
 * field by field with their loaded copy, and each changed column is flagged in the update call.
 * The smaller functions create or lock a project and list the locked objects, routing database
 * errors through mitDatenfehlermeldung.
 */
#include "editing/Projektspeicher.h"

#include "datastore/TDaten.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Garage.h"
#include "domain/Institut.h"
#include "domain/Kostenposition.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Meldung.h"

#include <set>

namespace {

// A step that failed after telling the user why: the transaction goes back.
struct Abbruch {};

// Wraps every insert or update whose bool result says whether it worked. The throw skips all later
// steps, including the confirmation of the transaction.
void pruefe(bool ok)
{
    if (!ok)
        throw Abbruch{};
}

// Only rows with a stored ID count. A row typed and marked in the same session has ID 0 and
// nothing in the database to detach.
std::set<int> geloeschteEinheiten(const Projektstand& stand)
{
    std::set<int> ids;
    for (const EinheitZeile& z : stand.einheiten)
        if (z.ID != 0 && z.Geloescht)
            ids.insert(z.ID);
    return ids;
}

// Stored items (ID not 0) are updated and new ones inserted, all under projektID. A
// DatenbankFehler from these writes passes up to Speichere's own catch. Only the deletions below
// turn one into a message here.
void speichereKostenpositionen(const Projektstand& stand, int projektID)
{
    for (const KPEintrag& e : stand.kostenpositionen) {
        TKostenposition kp(e.ID, e.Bezeichnung, e.Kosten, e.BisRohPro, projektID);
        pruefe(e.ID != 0 ? kp.Aktualisieren() : kp.Einfuegen());
    }
    try {
        for (const int id : stand.geloeschteKostenpositionen)
            TKostenposition(id, QString(), 0, 0, projektID).Loeschen();
    } catch (const DatenbankFehler&) {
        meldeAchtung(QStringLiteral("Kostenpositionsdaten konnten nicht gespeichert werden\nDaten nicht "
                                    "vollständig oder Verbindung zur Datenbank unterbrochen"));
        throw Abbruch{};
    }
}

void speichereEinheiten(const Projektstand& stand, const TBauvorhaben& projekt)
{
    // Read once and handed to every unit inserted in this save.
    const Projektvorgaben vorgaben = projekt.Vorgaben();
    for (const EinheitZeile& z : stand.einheiten) {
        // Marked units are neither inserted nor updated here; loescheMarkierte removes the stored
        // ones after all writes.
        if (z.Geloescht)
            continue;
        if (z.ID == 0) {
            TWohneinheit neu(z.Nr, z.ErwerberID, z.Kaufpreis, z.MEAnteil, z.Grundstuecksflaeche, z.Flaeche,
                             z.Bezeichnung, vorgaben);
            neu.BauvorhabenID = projekt.ID;
            pruefe(neu.Einfuegen());
            continue;
        }
        // Without a loaded copy no change can be found, so such a row is left as it is.
        const auto alt = stand.einheitenGeladen.find(z.ID);
        if (alt == stand.einheitenGeladen.end())
            continue;
        const EinheitZeile& a = alt->second;
        // One flag per table column. Example: only the price moved from 200000 to 210000, so the
        // call carries KaufpreisNeu 1 and every other …Neu flag 0, together with all current
        // values.
        const bool nr = z.Nr != a.Nr, bez = z.Bezeichnung != a.Bezeichnung, fl = z.Flaeche != a.Flaeche,
                   gr = z.Grundstuecksflaeche != a.Grundstuecksflaeche, me = z.MEAnteil != a.MEAnteil,
                   kp = z.Kaufpreis != a.Kaufpreis, erw = z.ErwerberID != a.ErwerberID;
        // An unchanged row causes no database call at all.
        if (!(nr || bez || fl || gr || me || kp || erw))
            continue;
        Daten().fuehreAus(u"WohneinheitTabellenspaltenAktualisieren",
                          {{u"NrNeu", int(nr)}, {u"Nr", z.Nr},
                           {u"BezeichnungNeu", int(bez)}, {u"Bezeichnung", z.Bezeichnung},
                           {u"FlaecheNeu", int(fl)}, {u"Flaeche", z.Flaeche},
                           {u"GrundstuecksflaecheNeu", int(gr)}, {u"Grundstuecksflaeche", z.Grundstuecksflaeche},
                           {u"MEAnteilNeu", int(me)}, {u"MEAnteil", z.MEAnteil},
                           {u"KaufpreisNeu", int(kp)}, {u"Kaufpreis", z.Kaufpreis},
                           {u"ErwerberIDNeu", int(erw)}, {u"ErwerberID", z.ErwerberID},
                           {u"BauobjektID", z.ID}});
    }
}

void speichereStellplaetze(const Projektstand& stand, int projektID)
{
    // A parking object of a unit that goes keeps its buyer but no longer
    // points to the unit.
    const std::set<int> wegfallend = geloeschteEinheiten(stand);
    // Taken by copy so that WEID can be reset below without touching stand.
    for (StellplatzZeile z : stand.stellplaetze) {
        if (z.Geloescht)
            continue;
        // The reset comes before both the insert and the comparison. A stored parking object of a
        // deleted unit therefore shows we = true and gets WEID 0 written.
        if (wegfallend.count(z.WEID))
            z.WEID = 0;
        if (z.ID == 0) {
            TGarage neu(z.Nr, z.WEID, z.ErwerberID, z.Kaufpreis, z.Bezeichnung, z.Typ);
            neu.BauvorhabenID = projektID;
            pruefe(neu.Einfuegen());
            continue;
        }
        const auto alt = stand.stellplaetzeGeladen.find(z.ID);
        if (alt == stand.stellplaetzeGeladen.end())
            continue;
        const StellplatzZeile& a = alt->second;
        const bool nr = z.Nr != a.Nr, typ = z.Typ != a.Typ, bez = z.Bezeichnung != a.Bezeichnung,
                   kp = z.Kaufpreis != a.Kaufpreis, we = z.WEID != a.WEID, erw = z.ErwerberID != a.ErwerberID;
        if (!(nr || typ || bez || kp || we || erw))
            continue;
        Daten().fuehreAus(u"StellplatzTabellenspaltenAktualisieren",
                          {{u"NrNeu", int(nr)}, {u"Nr", z.Nr},
                           {u"TypNeu", int(typ)}, {u"Typ", z.Typ},
                           {u"BezeichnungNeu", int(bez)}, {u"Bezeichnung", z.Bezeichnung},
                           {u"KaufpreisNeu", int(kp)}, {u"Kaufpreis", z.Kaufpreis},
                           {u"WEIDNeu", int(we)}, {u"WEID", z.WEID},
                           {u"ErwerberIDNeu", int(erw)}, {u"ErwerberID", z.ErwerberID},
                           {u"BauobjektID", z.ID}});
    }
}

// Runs after speichereStellplaetze, so the parking objects have already let go of the units
// deleted here. Units are deleted first, then parking objects, each call checked through pruefe.
void loescheMarkierte(const Projektstand& stand)
{
    QList<int> ids;
    for (const EinheitZeile& z : stand.einheiten)
        if (z.ID != 0 && z.Geloescht)
            ids.append(z.ID);
    for (const StellplatzZeile& z : stand.stellplaetze)
        if (z.ID != 0 && z.Geloescht)
            ids.append(z.ID);
    for (const int id : ids)
        pruefe(Institut().BauobjektLoeschen(id, true));
}

}  // namespace

// Every row not marked counts, including rows typed since the table was filled (ID 0).
int Projektspeicher::Einheitenzahl(const Projektstand& stand)
{
    int anzahl = 0;
    for (const EinheitZeile& z : stand.einheiten)
        anzahl += z.Geloescht ? 0 : 1;
    return anzahl;
}

// The row is inserted with Abgeschlossen and ErbBau set to "n" and the default GZR. A failed
// insert returns 0 without reading an ID.
int Projektspeicher::NeuesBauvorhaben(int bautraegerID)
{
    TBauvorhaben neu;
    neu.BautraegerID = bautraegerID;
    neu.Abgeschlossen = QStringLiteral("n");
    neu.ErbBau = QStringLiteral("n");
    neu.GZR = Institut().StandardGZR();
    if (!neu.Einfuegen())
        return 0;
    int id = 0;
    // A missing ID is raised as a DatenbankFehler so the user sees the same message as for a
    // database failure. Example: LastInsertId gives -1, the throw is reported, id stays -1, and
    // std::max turns it into 0.
    mitDatenfehlermeldung([&] {
        id = Daten().LastInsertId().toInt();
        if (id <= 0)
            throw DatenbankFehler(QStringLiteral("BauvorhabenEinfuegen"), QStringLiteral("keine neue ID"), false);
    });
    return std::max(id, 0);
}

std::optional<QString> Projektspeicher::Sperren(int id)
{
    std::optional<QString> halter;
    // When the lambda fails before the assignment, halter keeps its nullopt.
    mitDatenfehlermeldung([&] { halter = TBauvorhaben::Sperren(id); });
    return halter;
}

std::optional<QStringList> Projektspeicher::GesperrteLoeschobjekte(const Projektstand& stand)
{
    QStringList gesperrt;
    // An object whose record is not found is not listed. For a found one a non-empty locking text
    // gives a line such as "Garage 4 (holder)".
    const auto pruefeObjekt = [&](int id, const QString& bezeichnung) {
        const Ergebnis e = Daten().oeffne(u"BauobjektEinlesen", {{u"id", id}});
        if (!e.leer() && !e.erste().text(u"locking").isEmpty())
            gesperrt.append(bezeichnung + u" (" + e.erste().text(u"locking") + u')');
    };
    const bool gelesen = mitDatenfehlermeldung([&] {
        for (const EinheitZeile& z : stand.einheiten)
            if (z.ID != 0 && z.Geloescht)
                pruefeObjekt(z.ID, z.Bezeichnung);
        for (const StellplatzZeile& z : stand.stellplaetze)
            if (z.ID != 0 && z.Geloescht)
                pruefeObjekt(z.ID, z.Bezeichnung);
    });
    // A failure anywhere in the loops gives nullopt, even when some lines were already collected.
    return gelesen ? std::optional<QStringList>(gesperrt) : std::nullopt;
}

bool Projektspeicher::Speichere(TBauvorhaben& projekt, const Projektstand& stand, bool neu)
{
    // The progress steps differ by neu: a new project shows 10, 30, 40, 50, 70, a stored one 10,
    // 40, 60, 80, 90. On success the display is not closed here.
    Fortschritt& f = fortschritt();
    try {
        // Declared inside the try, so it is destroyed before either catch block runs.
        Transaktion t(Daten());
        // The project row is updated, never inserted, whether neu is true or not.
        pruefe(projekt.Aktualisieren());
        f.zeige(10);
        speichereKostenpositionen(stand, projekt.ID);
        f.zeige(neu ? 30 : 40);
        speichereEinheiten(stand, projekt);
        f.zeige(neu ? 40 : 60);
        speichereStellplaetze(stand, projekt.ID);
        loescheMarkierte(stand);
        f.zeige(neu ? 50 : 80);
        t.bestaetige();
        f.zeige(neu ? 70 : 90);
        return true;
    } catch (const Abbruch&) {
    } catch (const DatenbankFehler&) {
    }
    // Both caught failures end here with one message. Any other exception type passes through
    // uncaught.
    f.schliesse();
    meldeFehler(QStringLiteral("Die Eingaben wurden nicht gespeichert, die Datenbank ist unverändert.\n"
                               "Bitte prüfen Sie die Verbindung und speichern Sie erneut."));
    return false;
}
