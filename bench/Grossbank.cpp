/*
 * Fills the test database with a large generated bank. ersetze turns each SQL template's %BV%,
 * %JE% and %WE% into the project count, the units per project and their product. erzeugeGrossbank
 * runs the templates in order through db.admin, times them and prints the row counts. Later steps
 * select their source rows by ID ≥ 100000, so they build only on rows the earlier steps made.
 */
#include "Grossbank.h"

#include "TestDatenbank.h"

#include <QElapsedTimer>

#include <cstdio>
#include <iterator>

namespace {

// replace changes sql in place and returns it, so the chain applies all three substitutions to the
// same copy.
QString ersetze(QString sql, const Grossbankumfang& u)
{
    // Example {2, 1000}: %WE% becomes 2000, and seq_0_to_2000 with seq < 2000 yields 2000 units.
    const int einheiten = u.bauvorhaben * u.einheitenJeBauvorhaben;
    return sql.replace(QStringLiteral("%BV%"), QString::number(u.bauvorhaben))
        .replace(QStringLiteral("%JE%"), QString::number(u.einheitenJeBauvorhaben))
        .replace(QStringLiteral("%WE%"), QString::number(einheiten));
}

}  // namespace

// Units get IDs 100000.., projects 100000.., developers 100000.., buyers
// 100000..; every third unit is unsold. The plan rows follow the demo's
// assignment 1234444455667 without regard to cents.
void erzeugeGrossbank(TestDatenbank& db, const Grossbankumfang& u)
{
    // seq_0_to_N yields 0 to N, so 'WHERE seq < N' keeps N rows. Unit seq goes to project 100000 +
    // seq DIV JE with Nr seq MOD JE + 1 (JE 1000, seq 1500: project 100001, Nr 501); seq MOD 3 = 0
    // leaves it without buyer, and project seq MOD 7 = 0 is closed. The thirteen trade percentages
    // add up to 100, so a unit's trades sum to its price; SUBSTRING gives each trade its rate,
    // e.g. trade 5 goes to rate 4, which collects trades 4 to 8, 17.5 %. The two payments, 30 %
    // and 28 %, match rates 1 and 2.
    const char* const schritte[] = {
        "INSERT INTO bautraeger (ID, Name1, Kurzbezeichnung, GewerkzuRate) "
        "SELECT 100000 + seq, CONCAT('Bauträger ', seq), CONCAT('BT', seq), '1234444455667' "
        "FROM seq_0_to_%BV% WHERE seq < %BV% / 10 + 1",
        "INSERT INTO bauvorhaben (ID, Bezeichnung, Einheiten, Erbbau, BV_Konto, Avalprozent, MEDivisor, "
        "GZR, Eigenfinanzierung, EigenfinanzierungProRoh, BautraegerID, abgeschlossen) "
        "SELECT 100000 + seq, CONCAT('Bauvorhaben ', seq), %JE%, 'n', CONCAT('BV', seq), 80, 900, "
        "'1234444455667', 100000, 60, 100000 + seq DIV 10, IF(seq MOD 7 = 0, 'j', 'n') "
        "FROM seq_0_to_%BV% WHERE seq < %BV%",
        "INSERT INTO erwerber (ID, Anrede, Name1, Name2, Kundennummer) "
        "SELECT 100000 + seq, 'Herr', CONCAT('Käufer', seq), 'Max', CONCAT('K', seq) "
        "FROM seq_0_to_%WE% WHERE seq < %WE%",
        "INSERT INTO bauobjekt (ID, Nr, Bezeichnung, Typ, Kaufpreis, Flaeche, ErwerberID, WEID, MEAnteil, "
        "Buergschaft, Valuta, MaBV, BauvorhabenID, RatenplanErstellt) "
        "SELECT 100000 + seq, seq MOD %JE% + 1, CONCAT('Wohnung ', seq MOD %JE% + 1), 'WE', "
        "200000 + (seq MOD 13) * 1000, 80, IF(seq MOD 3 = 0, 0, 100000 + seq), 0, 30, 0, 0, 'j', "
        "100000 + seq DIV %JE%, 'j' FROM seq_0_to_%WE% WHERE seq < %WE%",
        "INSERT INTO gewerk (Name, Ratennummer, Betrag, Fertig, BauobjektID, Nummer, GewerkProzent) "
        "SELECT ELT(g.seq, 'Erdarbeiten', 'Rohbau', 'Dach', 'Heizung', 'Sanitär', 'Elektro', 'Fenster', "
        "'Innenputz', 'Estrich', 'Fliesen', 'Bezug', 'Fassade', 'Fertigstellung'), "
        "SUBSTRING('1234444455667', g.seq, 1), o.Kaufpreis * ELT(g.seq, 30, 28, 5.6, 2.1, 2.1, 2.1, 7, "
        "4.2, 2.1, 2.8, 8.4, 2.1, 3.5) / 100, IF(g.seq <= 3, 'j', 'n'), o.ID, g.seq, 0 "
        "FROM bauobjekt o JOIN seq_1_to_13 g WHERE o.ID >= 100000",
        "INSERT INTO rate (Betrag, Nummer, Angefordert, BauobjektID) "
        "SELECT SUM(g.Betrag), g.Ratennummer, IF(g.Ratennummer <= 3 AND o.ErwerberID <> 0, 'j', 'n'), o.ID "
        "FROM gewerk g JOIN bauobjekt o ON g.BauobjektID = o.ID WHERE o.ID >= 100000 "
        "GROUP BY o.ID, g.Ratennummer",
        "INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
        "SELECT o.Kaufpreis * IF(z.seq = 1, 0.3, 0.28), IF(z.seq = 1, '01.10.2002', '02.12.2002'), "
        "CONCAT(z.seq, '. Rate'), o.ID FROM bauobjekt o JOIN seq_1_to_2 z "
        "WHERE o.ID >= 100000 AND o.ErwerberID <> 0",
        "INSERT INTO kaufvertrag (Datum, Nr, Notar, BauobjektID, Notaranderkonto, MABValt) "
        "SELECT '14.08.2002', CONCAT(ID, '/2002'), 'Notar Dr. Beispiel', ID, '400 118 552', 'n' "
        "FROM bauobjekt WHERE ID >= 100000",
        "INSERT INTO grundbucheintrag (Von, Blatt, Band, Gemarkung, Flur, Flurstueck, BauobjektID, "
        "Amtsgericht, Freistellungsverpflichtungsdatum, Pfandfreigabe, Bausonderkonto) "
        "SELECT 'Kassel', ID MOD 100000, '344', 'Wehlheiden', '85', '6', ID, 'Kassel', '02.09.2002', "
        "'', '' FROM bauobjekt WHERE ID >= 100000",
        "INSERT INTO grundschuld (Nr, Betrag, GrundbucheintragID, Bemerkung) "
        "SELECT 1, 900000, e.ID, 'Gesamtgrundschuld' FROM grundbucheintrag e WHERE e.BauobjektID >= 100000",
        "INSERT INTO kostenposition (Kostenbezeichnung, Kosten, bisRohPro, BauvorhabenID) "
        "SELECT ELT(k.seq, 'Grundstück u. NK', 'Zinsen u. Geb./Fin.', 'Rohbau', 'Ausbau'), "
        "ELT(k.seq, 1000000, 200000, 2000000, 1500000), ELT(k.seq, 100, 60, 100, 10), p.ID "
        "FROM bauvorhaben p JOIN seq_1_to_4 k WHERE p.ID >= 100000",
        "INSERT INTO sollumsatz (Betrag, Datum, Lim, BauvorhabenID, KostenpositionsID, Bezeichnung) "
        "SELECT 50000 * s.seq, '14.05.2002', 25000 * s.seq * (s.seq + 1), k.BauvorhabenID, k.ID, "
        "k.Kostenbezeichnung FROM kostenposition k JOIN seq_1_to_3 s WHERE k.BauvorhabenID >= 100000",
    };
    // The first four make the developers, projects, buyers and units.
    const std::size_t anzahl = u.nurStammdaten ? 4 : std::size(schritte);
    QElapsedTimer uhr;
    uhr.start();
    // Runs in template order, which later steps rely on: trades read unit prices, rates sum
    // trades, payments, contracts and land register rows read units, land charges read land
    // register rows, cost items read projects and target turnovers read cost items.
    for (std::size_t i = 0; i < anzahl; ++i)
        db.admin(ersetze(QString::fromUtf8(schritte[i]), u));
    // The counts cover whole tables, so rows outside the generated ID range are counted as well.
    std::printf("Große Bank erzeugt in %.1f s: %lld Bauvorhaben, %lld Objekte, %lld Erwerber, %lld Gewerke, "
                "%lld Raten\n",
                double(uhr.elapsed()) / 1000.0, db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben")),
                db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")),
                db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber")),
                db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk")),
                db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate")));
}
