/*
 * Carries out the bank-wide lookups and deletions of TInstitut; Institut() hands out one
 * function-local static instance. Lookups run inside nachschlagen, which turns a DatenbankFehler
 * into a message and leaves the caller's default result standing. Each deletion decides inside its
 * transaction whether it may go ahead, resetting its flag at the start of every run and copying it
 * out only afterwards. loescheAbhaengige removes the rows hanging from one object and serves both
 * the single-object and the project deletion.
 */
#include "domain/Institut.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Freigabe.h"
#include "domain/Bauobjekt.h"
#include "platform/core/Meldung.h"

namespace {

// Runs a lookup; a database failure shows the registry's own message.
template <typename Arbeit>
void nachschlagen(Arbeit&& arbeit)
{
    // Only DatenbankFehler is caught; any other exception leaves the lookup.
    try {
        arbeit();
    } catch (const DatenbankFehler& f) {
        meldeAchtung(Fehlertext(f, QStringLiteral("Fehler beim Datenbankzugriff")));
    }
}

// While four eyes are on, a deletion is carried out only by its release.
bool wartetAufFreigabe()
{
    // Four eyes off, or a release is carrying the deletion out: the caller goes ahead.
    if (!LoeschungBrauchtFreigabe())
        return false;
    // No request is made here; the caller stops and returns false.
    meldeAchtung(QStringLiteral("Die Löschung muss beantragt und von einem zweiten Anwender freigegeben werden."));
    return true;
}

bool gesperrt(const Ergebnis& zeilen)
{
    // One row with a non-empty locking column is enough to refuse, whoever holds the lock; an
    // empty result counts as unlocked.
    for (const Zeile z : zeilen)
        if (!z.text(u"locking").isEmpty())
            return true;
    return false;
}

// The rows that hang from one object; the object's own row stays.
void loescheAbhaengige(TDaten& daten, int objekt)
{
    // Installments, trades, purchase contracts and buyer payments go first, then each land
    // register entry of the object.
    daten.fuehreAus(u"AlleRatenLoeschen", {{u"bauobjektid", objekt}});
    daten.fuehreAus(u"alleGewerkeLoeschen", {{u"bauobjektid", objekt}});
    daten.fuehreAus(u"AlleKaufvertraegeLoeschen", {{u"bauobjektid", objekt}});
    daten.fuehreAus(u"alleErwerberzahlungenLoeschen", {{u"bauobjektid", objekt}});
    // An object has one land register entry; rows from elsewhere may have
    // given it more, and none of them may stay behind.
    for (const Zeile z : daten.oeffne(u"GrundbuchDesObjektes", {{u"id", objekt}})) {
        const qint64 eintrag = z.ganz(u"id");
        // Subordinations and land charges are removed before their entry, so none is left pointing
        // at a deleted entry.
        daten.fuehreAus(u"alleVorrangseinraeumungenLoeschen", {{u"grundbucheintragID", eintrag}});
        daten.fuehreAus(u"alleGrundschuldenLoeschen", {{u"grundbucheintragID", eintrag}});
        daten.fuehreAus(u"GrundbuchLoeschen", {{u"id", eintrag}});
    }
}

}  // namespace

TBautraegerEintragListe TInstitut::BautraegerListe() const
{
    TBautraegerEintragListe liste;
    nachschlagen([&] {
        const Ergebnis e = Daten().oeffne(u"BautraegerAbfragen");
        liste.reserve(e.anzahl());
        for (const Zeile z : e)
            liste.append({z.text(u"Name1"), z.text(u"Kurzbezeichnung"), z.text(u"ID")});
    });
    return liste;
}

TErwerberEintragListe TInstitut::ErwerberListe() const
{
    TErwerberEintragListe liste;
    nachschlagen([&] {
        const Ergebnis e = Daten().oeffne(u"ErwerberAbfragen");
        liste.reserve(e.anzahl());
        for (const Zeile z : e) {
            const QString name1 = z.text(u"Name1");
            const QString name2 = z.text(u"Name2");
            // Name2 comes first in the entry; Eintrag joins Name1 and Name2 with ", ", so Name1
            // "Muster" and Name2 "Anna" give "Muster, Anna".
            liste.append({name2, name1, name1 + u", " + name2, z.text(u"ID")});
        }
    });
    return liste;
}

QString TInstitut::ErwerberName(int id) const
{
    QString name;
    nachschlagen([&] {
        const Ergebnis e = Daten().oeffne(u"ErwerberEinlesen", {{u"id", id}});
        if (!e.leer())
            name = e.erste().text(u"Name1") + u' ' + e.erste().text(u"Name2");
    });
    return name;
}

int TInstitut::ErwerberDerWohneinheit(int weid) const
{
    int erwerber = 0;
    nachschlagen([&] {
        const Ergebnis e = Daten().oeffne(u"ErwerberIDZurWEID", {{u"WEID", weid}});
        // No buyer for this unit, or a failed lookup, gives 0.
        if (!e.leer())
            erwerber = int(e.erste().ganz(u"ErwerberID"));
    });
    return erwerber;
}

QString TInstitut::StandardGZR() const
{
    QString gzr;
    nachschlagen([&] {
        const Ergebnis e = Daten().oeffne(u"EinstellungenEinlesen");
        // With no settings row the result stays empty.
        if (!e.leer())
            gzr = e.erste().text(u"GZR");
    });
    return gzr;
}

bool TInstitut::ErwerberLoeschenFallsFrei(int id) const
{
    bool geloescht = false;
    nachschlagen([&] {
        // While a release is needed the message is shown and the result stays false.
        if (wartetAufFreigabe())
            return;
        TDaten& daten = Daten();
        // Decided inside: a run again after a conflict may find it no longer free.
        bool frei = false;
        daten.inTransaktion([&] {
            // Reset on every run, so a rerun starts undecided.
            frei = false;
            // Any object still pointing at the buyer blocks the deletion; nothing is written and
            // the result stays false.
            if (!daten.oeffne(u"BauobjekteEinlesen", {{u"ErwerberID", id}}).leer())
                return;
            daten.fuehreAus(u"ErwerberLoeschen", {{u"id", id}});
            frei = true;
        });
        geloescht = frei;
    });
    return geloescht;
}

bool TInstitut::BautraegerHatKeineBauvorhaben(int id) const
{
    bool leer = false;
    nachschlagen([&] {
        const Ergebnis e = Daten().oeffne(u"AnzahlBauvorhabenDesBautraegers", {{u"BautraegerID", id}});
        // An empty count result counts as not free, so only a count of exactly 0 gives true.
        leer = !e.leer() && e.erste().ganz(u"Anzahl") == 0;
    });
    return leer;
}

bool TInstitut::BautraegerLoeschenFallsLeer(int id) const
{
    bool geloescht = false;
    nachschlagen([&] {
        if (wartetAufFreigabe())
            return;
        TDaten& daten = Daten();
        // Decided inside: a run again after a conflict may find it no longer free.
        bool frei = false;
        daten.inTransaktion([&] {
            frei = false;
            const Ergebnis e = daten.oeffne(u"AnzahlBauvorhabenDesBautraegers", {{u"BautraegerID", id}});
            // An empty result or a non-zero count returns without writing anything.
            if (e.leer() || e.erste().ganz(u"Anzahl") != 0)
                return;
            daten.fuehreAus(u"BautraegerLoeschen", {{u"id", id}});
            frei = true;
        });
        geloescht = frei;
    });
    return geloescht;
}

bool TInstitut::BauobjektLoeschen(int id, bool pruefenUndZeileLoeschen) const
{
    bool geloescht = false;
    nachschlagen([&] {
        // No four-eyes check is made here.
        TDaten& daten = Daten();
        // Decided inside: a run again after a conflict may find it no longer free.
        bool frei = false;
        daten.inTransaktion([&] {
            frei = false;
            // The lock is checked only with the flag; without it the dependents of a locked object
            // are removed as well.
            if (pruefenUndZeileLoeschen && gesperrt(daten.oeffne(u"BauobjektEinlesen", {{u"id", id}})))
                return;
            loescheAbhaengige(daten, id);
            if (pruefenUndZeileLoeschen) {
                // Parking objects tied to this id as their unit are detached before the row goes,
                // so none points at a deleted unit.
                daten.fuehreAus(u"StellplaetzeVonWELoesen", {{u"WEID", id}});
                daten.fuehreAus(u"LoescheBauobjekt", {{u"BauobjektID", id}});
            }
            frei = true;
        });
        geloescht = frei;
    });
    return geloescht;
}

void TInstitut::GrundbucheintragLoeschen(int id) const
{
    nachschlagen([&] {
        TDaten& daten = Daten();
        daten.inTransaktion([&] {
            daten.fuehreAus(u"alleVorrangseinraeumungenLoeschen", {{u"grundbucheintragID", id}});
            daten.fuehreAus(u"alleGrundschuldenLoeschen", {{u"grundbucheintragID", id}});
            // Children go before the entry; no lock or release check is made here.
            daten.fuehreAus(u"GrundbuchLoeschen", {{u"id", id}});
        });
    });
}

bool TInstitut::BauvorhabenLoeschen(int id) const
{
    TDaten& daten = Daten();
    // Decided inside, told after: a run again after a conflict may decide
    // otherwise, and no message may stand while the transaction is open.
    QString hindernis;
    // True only while object rows are being deleted, so a failure in that stretch gets the parking
    // message instead of the project one.
    bool beiDenObjekten = false;
    try {
        if (wartetAufFreigabe())
            return false;
        daten.inTransaktion([&] {
            // Cleared on every run, so a rerun that finds no lock is not refused with an earlier
            // run's reason.
            hindernis.clear();
            // The project's own lock is checked before any of its objects.
            if (gesperrt(daten.oeffne(u"BauvorhabenEinlesen", {{u"BAUVORHABEN_ID", id}}))) {
                hindernis = QStringLiteral("Das Bauvorhaben kann nicht gelöscht werden,\nda es derzeit gesperrt ist");
                return;
            }
            // Every object the deletion reaches counts, whatever its type;
            // locked units are named before locked parking objects.
            const Ergebnis objekte = daten.oeffne(u"BauobjekteDesBauvorhabens", {{u"bauvorhabenid", id}});
            bool einheit = false;
            bool stellplatz = false;
            for (const Zeile z : objekte) {
                if (z.text(u"locking").isEmpty())
                    continue;
                (TBauObjekt::IstWohneinheit(z.text(u"Typ")) ? einheit : stellplatz) = true;
            }
            if (einheit || stellplatz) {
                hindernis = einheit ? QStringLiteral("Es existieren gesperrte (Wohn-)Einheiten in diesem Bauvorhaben!")
                                    : QStringLiteral("Es existieren gesperrte Stellplätze in diesem Bauvorhaben!");
                return;
            }
            beiDenObjekten = true;
            // The same objects that were checked for locks have their dependents removed, then all
            // object rows of the project go in one statement.
            for (const Zeile z : objekte)
                loescheAbhaengige(daten, int(z.ganz(u"ID")));
            daten.fuehreAus(u"AlleBauobjekteLoeschen", {{u"bauvorhabenid", id}});
            beiDenObjekten = false;
            // Project-level rows follow, including the bookings waiting in freigabebuchung, and
            // the project row goes last.
            daten.fuehreAus(u"AlleBTEinzahlungenLoeschen", {{u"bauvorhabenid", id}});
            daten.fuehreAus(u"AlleKostenpositionenLoeschen", {{u"bauvorhabenid", id}});
            daten.fuehreAus(u"AlleSollumsaetzeLoeschen", {{u"bauvorhabenid", id}});
            daten.fuehreAus(u"AlleFreigabebuchungenLoeschen", {{u"bauvorhabenid", id}});
            daten.fuehreAus(u"BauvorhabenLoeschen", {{u"id", id}});
        });
    } catch (const DatenbankFehler& f) {
        // The transaction has ended by now; the text depends on whether the failure came while
        // objects were being deleted.
        meldeAchtung(Fehlertext(f, beiDenObjekten
                                       ? QStringLiteral("Es sind Fehler beim Löschen der Stellplätze aufgetreten!")
                                       : QStringLiteral("Es sind Fehler beim Löschen des Bauvorhabens aufgetreten!")));
        return false;
    }
    // A refusal leaves the transaction without writes; its reason is shown only now, after it has
    // closed.
    if (!hindernis.isEmpty()) {
        meldeAchtung(hindernis);
        return false;
    }
    return true;
}

TInstitut& Institut()
{
    // Made on the first call and shared by every later call.
    static TInstitut institut;
    return institut;
}
