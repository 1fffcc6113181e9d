// Opening "Grundbuchdaten - Erwerber" for buyer 190 (three objects with
// contracts, land register entries, charges and subordinations) in the demo
// database and in a big bank: the cost must not grow with the size of the
// bank. Prints the ratio big/demo (goal ≤ 1,5) and the number of statements
// one opening runs.

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "domain/Anwender.h"
#include "editing/TErwerberGUI.h"

#include <QApplication>

namespace {

TestDatenbank* demo = nullptr;
TestDatenbank* gross = nullptr;

bool oeffne()
{
    TErwerberGUI fenster;
    return fenster.Oeffnen(190);
}

void demoErwerber(benchmark::State& state)
{
    setzeDaten(&demo->daten());
    for (auto _ : state)
        benchmark::DoNotOptimize(oeffne());
}

void grosseBankErwerber(benchmark::State& state)
{
    setzeDaten(&gross->daten());
    for (auto _ : state)
        benchmark::DoNotOptimize(oeffne());
}

BENCHMARK(demoErwerber)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(grosseBankErwerber)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank demoDb;
    TestDatenbank grossDb;
    erzeugeGrossbank(grossDb);
    demo = &demoDb;
    gross = &grossDb;
    setzeDaten(&grossDb.daten());
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));

    oeffne();  // the locks stay the user's own: the next opening takes them again
    const int anweisungen = zaehleAnweisungen(grossDb, oeffne);

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    std::printf("Anweisungen je Öffnen: %d\n", anweisungen);
    bericht.druckeVerhaeltnis("Verhältnis groß/demo (Ziel ≤ 1,5)", "grosseBankErwerber", "demoErwerber");
    SetzeAktuellenAnwender(nullptr);
    return 0;
}
