// Opening the disposition screen of project 834 with its 14 demo bookings
// and with 2,000 bookings: loading the lists, filling every figure and the
// sorted booking list. Prints the time per booking of each and the ratio
// big/demo of the whole opening, and the statements one opening runs.

#include "Benchumgebung.h"
#include "disposition/TDispositionGUI.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"

#include <QApplication>

namespace {

TestDatenbank* demo = nullptr;
TestDatenbank* gross = nullptr;

void oeffne(TestDatenbank* db)
{
    setzeDaten(&db->daten());
    Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    TDispositionGUI fenster;
    fenster.Laden(0);
    benchmark::DoNotOptimize(fenster.GetLetzteZeile());
}

void demoDisposition(benchmark::State& state)
{
    for (auto _ : state)
        oeffne(demo);
}

void grosseDisposition(benchmark::State& state)
{
    for (auto _ : state)
        oeffne(gross);
}

BENCHMARK(demoDisposition)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(grosseDisposition)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();

int anweisungen(TestDatenbank& db)
{
    int n = 0;
    db.daten().setzeBeobachter([&](const Anweisung&) { ++n; });
    oeffne(&db);
    db.daten().setzeBeobachter(nullptr);
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank demoDb;
    TestDatenbank grossDb;
    // 1,986 bookings more, one a day, spread over the project's ten cost items.
    grossDb.admin(QStringLiteral(
        "INSERT INTO sollumsatz (Betrag, Datum, Lim, BauvorhabenID, KostenpositionsID, Bezeichnung) "
        "SELECT 100 + seq, DATE_FORMAT(DATE_ADD('2003-01-01', INTERVAL seq DAY), '%d.%m.%Y'), 668500 + seq * 100, "
        "834, 490 + seq % 10, CONCAT('Buchung ', seq) FROM seq_1_to_1986"));
    const qint64 buchungen = grossDb.zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834"));
    std::printf("Buchungen des Bauvorhabens: demo 14, groß %lld\n", buchungen);
    demo = &demoDb;
    gross = &grossDb;
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    Parzo().SetzeBautraeger(212);
    oeffne(gross);
    const int anweisungenDemo = anweisungen(demoDb);
    const int anweisungenGross = anweisungen(grossDb);

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    std::printf("Anweisungen je Öffnen: demo %d, groß %d\n", anweisungenDemo, anweisungenGross);
    bericht.druckeVerhaeltnis("Verhältnis groß/demo (2.000 zu 14 Buchungen)", "grosseDisposition", "demoDisposition");
    if (bericht.median("grosseDisposition") > 0)
        std::printf("je Buchung: demo %.3f ms, groß %.3f ms\n", bericht.median("demoDisposition") / 14,
                    bericht.median("grosseDisposition") / double(buchungen));
    Parzo().GibBauvorhabenFrei();
    SetzeEinstellungen(nullptr);
    SetzeAktuellenAnwender(nullptr);
    return 0;
}
