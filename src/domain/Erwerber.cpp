/*
 * Loads, writes and locks a buyer and the objects sold to him. Einlesen first reads the buyer row
 * and then every object row carrying his ID. It builds a unit for each WE row and a parking object
 * for GA, TG, ST and PA rows, loading their links, and skips other types. The destructor writes
 * the buyer back before the object vectors are cleared. The buyer row is locked through the shared
 * Sperren helpers, while ObjekteSperren locks the objects in one transaction.
 */
#include "domain/Erwerber.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Garage.h"
#include "domain/Speicherschalter.h"
#include "domain/Sperre.h"
#include "domain/Wohneinheit.h"

#include <QHash>

TErwerber::TErwerber() = default;

TErwerber::TErwerber(int id)
{
    Einlesen(id);
}

TErwerber::~TErwerber()
{
    // The placeholder ID -2 is never written. Otherwise the fields go back under the loaded ID
    // while the buyer switch is on, and Aktualisieren reports any error.
    if (Speicherschalter().GetErwerberSpeichern() && ID != platzhalterID)
        Aktualisieren(ID);
    // Units are released before parking objects; plain member destruction would release them in
    // the reverse order.
    wohneinheiten_.clear();
    stellplaetze_.clear();
}

bool TErwerber::DatenEinlesen(int id)
{
    // Vorhanden is reset first, so a failed or empty read leaves it false. On an empty result, ID
    // and the fields keep their previous values.
    Vorhanden = false;
    return mitDatenfehlermeldung([&] {
        const Ergebnis e = Daten().oeffne(u"ErwerberEinlesen", {{u"id", id}});
        if (e.leer())
            return;
        Vorhanden = true;
        const Zeile z = e.erste();
        ID = id;
        Anrede = z.text(u"Anrede");
        Name1 = z.text(u"Name1");
        Name2 = z.text(u"Name2");
        Strasse = z.text(u"Strasse");
        PLZ = z.text(u"PLZ");
        Ort = z.text(u"Ort");
        Telefon = z.text(u"Telefon");
        Fax = z.text(u"Fax");
        Email = z.text(u"Email");
        Kundennummer = z.text(u"Kundennummer");
        Buergschaftshoehe = z.zahl(u"Buergschaftshoehe");
    });
}

bool TErwerber::Einlesen(int id)
{
    // A failed buyer read returns before the old object lists are cleared. A missing buyer row is
    // not a failure, so the objects are still read by id.
    if (!DatenEinlesen(id))
        return false;
    wohneinheiten_.clear();
    stellplaetze_.clear();
    return mitDatenfehlermeldung([&] {
        // Example: three WE rows of project 7 load its Projektvorgaben once and share that value.
        QHash<int, Projektvorgaben> projekte;  // one read per project, not per unit
        for (const Zeile z : Daten().oeffne(u"BauobjekteEinlesen", {{u"ErwerberID", id}})) {
            // The type is trimmed, so a padded code still matches.
            const QString typ = z.text(u"Typ").trimmed();
            if (typ == u"WE") {
                const int projekt = int(z.ganz(u"BauvorhabenID"));
                if (!projekte.contains(projekt))
                    projekte.insert(projekt, Projektvorgaben::Laden(projekt));
                auto einheit = std::make_unique<TWohneinheit>(z, projekte.value(projekt));
                einheit->VerknuepfungenLaden(false);
                wohneinheiten_.push_back(std::move(einheit));
            } else if (typ == u"GA" || typ == u"TG" || typ == u"ST" || typ == u"PA") {
                auto garage = std::make_unique<TGarage>(z);
                garage->VerknuepfungenLaden(false);
                stellplaetze_.push_back(std::move(garage));
            }
        }
    });
}

bool TErwerber::Einfuegen()
{
    return mitDatenfehlermeldung([&] {
        // No ID is taken over after the insert, and Buergschaftshoehe is not written here or in
        // Schreiben.
        Daten().fuehreAus(u"ErwerberEinfuegen", {{u"Anrede", Anrede},
                                                 {u"Kundennummer", Kundennummer},
                                                 {u"Name1", Name1},
                                                 {u"Name2", Name2},
                                                 {u"Strasse", Strasse},
                                                 {u"Ort", Ort},
                                                 {u"PLZ", PLZ},
                                                 {u"Telefon", Telefon},
                                                 {u"Fax", Fax},
                                                 {u"Email", Email}});
    });
}

bool TErwerber::GibtEsSchon() const
{
    try {
        const Ergebnis e = Daten().oeffne(u"ErwerberGleichenNamens",
                                          {{u"Name1", Name1}, {u"Name2", Name2}, {u"PLZ", PLZ}});
        // An empty result or a count of 0 means no namesake. A database error also yields false
        // and is not reported.
        return !e.leer() && e.erste().ganz(u"Anzahl") > 0;
    } catch (const DatenbankFehler&) {
        return false;
    }
}

bool TErwerber::Aktualisieren(int id) const
{
    return mitDatenfehlermeldung([&] { Schreiben(id); });
}

void TErwerber::Schreiben(int id) const
{
    // Written under the id passed in, not the member ID.
    Daten().fuehreAus(u"ErwerberAktualisieren", {{u"Anrede", Anrede},
                                                 {u"Kundennummer", Kundennummer},
                                                 {u"Name1", Name1},
                                                 {u"Name2", Name2},
                                                 {u"Strasse", Strasse},
                                                 {u"PLZ", PLZ},
                                                 {u"Ort", Ort},
                                                 {u"Telefon", Telefon},
                                                 {u"Fax", Fax},
                                                 {u"Email", Email},
                                                 {u"id", id}});
}

QString TErwerber::Sperren(int id)
{
    return ::Sperren(u"ErwerberEinlesen", u"ErwerberSperren", id);
}

bool TErwerber::Entsperren(int id)
{
    return ::Entsperren(u"ErwerberEntsperren", id);
}

QString TErwerber::ObjekteSperren(int id)
{
    // In read-only mode nothing is locked, and the empty text means no conflict.
    if (NurLesen())
        return QString();
    TDaten& daten = Daten();
    const QString ich = AnwenderName();
    // A conflict with another node's lock runs the whole again, which then
    // reads the new holder.
    QString fremd;
    daten.inTransaktion([&] {
        // Cleared on every run, because the transaction may run the lambda again and a holder from
        // an earlier run must not remain.
        fremd.clear();
        for (const Zeile z : daten.oeffne(u"BauobjekteSperrenPruefen", {{u"erwerberID", id}})) {
            const QString halter = z.text(u"locking");
            // Holders are compared with the current user without regard to case, so his own locks
            // do not count. Returning leaves before BauobjekteSperren, so no object is locked.
            if (!halter.isEmpty() && halter.compare(ich, Qt::CaseInsensitive) != 0) {
                fremd = halter;
                return;
            }
        }
        daten.fuehreAus(u"BauobjekteSperren", {{u"user", ich}, {u"erwerberID", id}});
    });
    return fremd;
}

void TErwerber::ObjekteEntsperren(int id)
{
    if (NurLesen())
        return;
    try {
        Daten().fuehreAus(u"BauobjekteEntsperren", {{u"erwerberid", id}, {u"user", AnwenderName()}});
    } catch (const DatenbankFehler&) {
    }
}

QString TErwerber::Name() const
{
    // An empty Name2 leaves a trailing blank.
    return Name1 + u' ' + Name2;
}
