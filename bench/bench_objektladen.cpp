// Loading one unit with its contract, land register entry, 13 trades and 7
// installments, in the demo database and in a big bank: the cost must not
// grow with the size of the bank. Prints the ratio big/demo (goal ≤ 1,5)
// and the number of statements one load runs.

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "domain/Gewerk.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Kaufvertrag.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"

#include <QCoreApplication>

namespace {

TestDatenbank* demo = nullptr;
TestDatenbank* gross = nullptr;

int ladeEinheit(int id)
{
    const auto e = TWohneinheit::Laden(id);
    e->VerknuepfungenLaden(true);
    const auto gewerke = GewerkeHolen(*e);
    const auto raten = RatenHolen(*e);
    return int(gewerke.size() + raten.size()) + e->Kaufvertrag().ID + e->Grundbucheintrag().ID;
}

void demoEinheit(benchmark::State& state)
{
    setzeDaten(&demo->daten());
    for (auto _ : state)
        benchmark::DoNotOptimize(ladeEinheit(2225));
}

void grosseBankEinheit(benchmark::State& state)
{
    setzeDaten(&gross->daten());
    for (auto _ : state)
        benchmark::DoNotOptimize(ladeEinheit(100000 + 45001));
}

BENCHMARK(demoEinheit)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(grosseBankEinheit)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank demoDb;
    TestDatenbank grossDb;
    erzeugeGrossbank(grossDb);
    demo = &demoDb;
    gross = &grossDb;

    setzeDaten(&grossDb.daten());
    ladeEinheit(100000 + 45001);  // a first load inserts nothing more later
    const int anweisungen = zaehleAnweisungen(grossDb, [] { ladeEinheit(100000 + 45001); });

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    std::printf("Anweisungen je Einheit: %d\n", anweisungen);
    bericht.druckeVerhaeltnis("Verhältnis groß/demo (Ziel ≤ 1,5)", "grosseBankEinheit", "demoEinheit");
    return 0;
}
