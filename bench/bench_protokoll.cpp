// What the audit trail costs. Saving one unit's payments screen (20 payments
// changed) and creating a unit's plan, each with and without the trail's
// triggers in one run, with the ratio printed (goal ≤ 1,15); and reading one
// unit's history in a trail of 10,000 and of 1,000,000 rows (goal: flat),
// with the server's plan for the statement.

#include "Benchumgebung.h"
#include "TestDatenbank.h"
#include "datastore/Anweisungen.h"
#include "datastore/Protokoll.h"
#include "datastore/Protokolleinrichtung.h"
#include "domain/Bauobjekt.h"
#include "domain/Projektvorgaben.h"
#include "domain/Wohneinheit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The bench database is shared by the payment and plan benchmarks, and ausloeser switches its
// triggers. The benchmark order relies on it having the trail switched on between runs.
TestDatenbank* bank = nullptr;
TestDatenbank* kleinesProtokoll = nullptr;
TestDatenbank* grossesProtokoll = nullptr;
constexpr int zahlungsobjekt = 2225;
constexpr int verlaufsobjekt = 100011;

void ausloeser(bool an)
{
    // Switching on runs ProtokollEinrichten again. A failure is only printed, and the benchmark
    // still runs.
    if (an) {
        QString fehler;
        if (!ProtokollEinrichten(bank->daten(), &fehler))
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return;
    }
    // Switching off drops every trigger in the current schema except those on protokoll and
    // protokollarchiv.
    QSqlQuery q(bank->daten().verbindung());
    q.exec(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.triggers WHERE trigger_schema = DATABASE() "
                          "AND event_object_table NOT IN ('protokoll', 'protokollarchiv')"));
    // The names are all read before any DROP runs, so the SELECT's result is finished before the
    // schema changes.
    QStringList namen;
    while (q.next())
        namen.append(q.value(0).toString());
    for (const QString& n : namen)
        bank->daten().fuehreSqlAus(u"DROP TRIGGER " + n);
}

void zahlungenSpeichern(benchmark::State& state, bool mitProtokoll)
{
    setzeDaten(&bank->daten());
    ausloeser(mitProtokoll);
    const auto objekt = TBauObjekt::Laden(zahlungsobjekt);
    // The sign flips every round, so each amount goes 1000 → 1001 → 1000. Every save changes all
    // 20 payments, and the amounts never drift.
    double schritt = 1;
    for (auto _ : state) {
        TEinzahlungenListe liste = objekt->ZahlungenLesen();
        for (TErwerberEinzahlung& e : liste)
            e.Betrag += schritt;
        schritt = -schritt;
        benchmark::DoNotOptimize(objekt->ZahlungenSpeichern(liste));
    }
    // The triggers are put back after each run, so the next benchmark starts from the trail as set
    // up.
    ausloeser(true);
}

void planErstellen(benchmark::State& state, bool mitProtokoll)
{
    setzeDaten(&bank->daten());
    ausloeser(mitProtokoll);
    for (auto _ : state) {
        // Each round inserts a new unit into Bauvorhaben 834, so these rows pile up in the bank
        // over the iterations.
        TWohneinheit e(7, 0, 250000.0, 100, 0, 80, QStringLiteral("DG"),
                       Projektvorgaben{QStringLiteral("n"), QStringLiteral("1234444455667")});
        e.BauvorhabenID = 834;
        benchmark::DoNotOptimize(e.Einfuegen());
    }
    ausloeser(true);
}

void zahlungenMitProtokoll(benchmark::State& s) { zahlungenSpeichern(s, true); }
void zahlungenOhneProtokoll(benchmark::State& s) { zahlungenSpeichern(s, false); }
void planMitProtokoll(benchmark::State& s) { planErstellen(s, true); }
void planOhneProtokoll(benchmark::State& s) { planErstellen(s, false); }

// Only the row count is kept, which keeps the read from being optimized away. Both sizes query the
// same unit, so any difference comes from the size of the trail.
void verlauf(benchmark::State& state, TestDatenbank* db)
{
    Protokollfilter f;
    f.nach = Protokollfilter::Nach::Objekt;
    f.id = verlaufsobjekt;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProtokollLesen(db->daten(), f).size());
}

void verlaufKleinesProtokoll(benchmark::State& s) { verlauf(s, kleinesProtokoll); }
void verlaufGrossesProtokoll(benchmark::State& s) { verlauf(s, grossesProtokoll); }

// Alternating rounds, so that a busy machine weighs on both sides alike.
#define RUNDEN Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly()
BENCHMARK(zahlungenOhneProtokoll)->RUNDEN;
BENCHMARK(zahlungenMitProtokoll)->RUNDEN;
BENCHMARK(planOhneProtokoll)->RUNDEN;
BENCHMARK(planMitProtokoll)->RUNDEN;
BENCHMARK(verlaufKleinesProtokoll)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(verlaufGrossesProtokoll)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();

// `zeilen` trail rows spread over as many units that each has 20, the
// history's unit among them; the server makes them itself.
void fuelleProtokoll(TestDatenbank& db, int zeilen)
{
    // ObjektID is (verlaufsobjekt - 11) + seq MOD (zeilen/20). For 10,000 rows that gives 500
    // units, 100000 to 100499, with 20 rows each. For 1,000,000 rows it gives 50,000 units. Each
    // range includes 100011 because 11 is below the unit count. Zeit goes back one second per row.
    db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, "
                            "Art, ObjektID, BauvorhabenID) SELECT NOW(6) - INTERVAL seq SECOND, 'demo', "
                            "'parzo@localhost', 'einzahlung', seq, 'Betrag', '1.00', '2.00', 'Änderung', "
                            "%1 + seq MOD %2, 1000 + seq MOD 2000 FROM seq_1_to_%3")
                 .arg(verlaufsobjekt - 11)
                 .arg(zeilen / 20)
                 .arg(zeilen));
}

// The server's plan for the statement the history runs.
void druckePlan(TestDatenbank& db)
{
    // The statement's placeholders are replaced with literals so EXPLAIN can run it without
    // binding.
    QString sql = findeAnweisung(u"ProtokollDesObjekts")->sql;
    // ":abID" must be replaced before ":ab". Otherwise its prefix would become "'1000-01-01'ID".
    // The date range and the limit are wide enough that no row is cut off by them.
    sql.replace(QStringLiteral(":id"), QString::number(verlaufsobjekt))
        .replace(QStringLiteral(":abID"), QStringLiteral("0"))
        .replace(QStringLiteral(":ab"), QStringLiteral("'1000-01-01'"))
        .replace(QStringLiteral(":bis"), QStringLiteral("'9999-12-31'"))
        .replace(QStringLiteral(":anzahl"), QStringLiteral("5000"));
    // The statistics are refreshed after the bulk insert, so EXPLAIN's rows estimate reflects the
    // filled table.
    db.admin(QStringLiteral("ANALYZE TABLE protokoll"));
    QSqlQuery q(db.daten().verbindung());
    q.exec(u"EXPLAIN " + sql);
    while (q.next()) {
        const QSqlRecord r = q.record();
        // The columns are looked up by name, so the print does not depend on their position in
        // EXPLAIN's output.
        std::printf("EXPLAIN: type=%s key=%s rows=%s Extra=%s\n", qPrintable(q.value(r.indexOf("type")).toString()),
                    qPrintable(q.value(r.indexOf("key")).toString()),
                    qPrintable(q.value(r.indexOf("rows")).toString()),
                    qPrintable(q.value(r.indexOf("Extra")).toString()));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank bankDb;
    // The two trail banks get their rows only from fuelleProtokoll below.
    TestDatenbank kleinDb(TestDatenbank::NurTabellen);
    TestDatenbank grossDb(TestDatenbank::NurTabellen);
    bank = &bankDb;
    kleinesProtokoll = &kleinDb;
    grossesProtokoll = &grossDb;

    // The unit's payments screen holds 20 payments.
    for (int i = 0; i < 17; ++i)
        bankDb.admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
                                    "VALUES (1000, '01.03.2003', 'Teilzahlung', %1)")
                         .arg(zahlungsobjekt));

    // The timer covers both fills, the million-row one being most of it.
    QElapsedTimer uhr;
    uhr.start();
    fuelleProtokoll(kleinDb, 10000);
    fuelleProtokoll(grossDb, 1000000);
    // The count for the history's unit shows that the large trail holds its expected 20 rows.
    std::printf("Protokolle erzeugt in %.1f s: %lld und %lld Zeilen, %lld Einträge für Objekt %d\n",
                double(uhr.elapsed()) / 1000.0, kleinDb.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")),
                grossDb.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")),
                grossDb.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE ObjektID = %1").arg(verlaufsobjekt)),
                verlaufsobjekt);
    // The plan is printed for the large trail only, before any benchmark runs.
    druckePlan(grossDb);

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    // The ratios come from the medians Medianbericht keeps under each benchmark's registered name.
    // A mismatched name here would find no value.
    bericht.druckeVerhaeltnis("Zahlungen speichern mit/ohne Protokoll (Ziel ≤ 1,15)", "zahlungenMitProtokoll",
                              "zahlungenOhneProtokoll");
    bericht.druckeVerhaeltnis("Ratenplan erstellen mit/ohne Protokoll (Ziel ≤ 1,15)", "planMitProtokoll",
                              "planOhneProtokoll");
    bericht.druckeVerhaeltnis("Verlauf eines Objekts, 1.000.000/10.000 Protokollzeilen (Ziel: flach)",
                              "verlaufGrossesProtokoll", "verlaufKleinesProtokoll");
    return 0;
}
