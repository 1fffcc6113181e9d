// Every analysis of a generated project of 1,000 units: the time it takes
// and the statements it runs, printed beside the statements the same
// analysis runs for a project of 10 units (they must be the same number).

#include "Grossbank.h"
#include "Benchumgebung.h"
#include "TestDatenbank.h"
#include "domain/Analyse.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// The first generated project is closed; its developer lists it among the closed ones.
constexpr int projekt = ersteGrossbankBauvorhabenID;
// The developer of generated project seq is 100000 + seq DIV 10, so both generated projects belong
// to this one.
constexpr int bautraeger = 100000;

struct Operation {
    const char* name;
    // Each result is turned into a double so that DoNotOptimize has a value to keep and the work
    // is not dropped.
    std::function<double(const TAnalyse&)> lauf;
};

const Operation operationen[] = {
    {"KreditBisRohbau", [](const TAnalyse& a) { return a.KreditBisRohbau(); }},
    {"KreditNachRohbau", [](const TAnalyse& a) { return a.KreditNachRohbau(); }},
    {"RohbauFertig", [](const TAnalyse& a) { return double(a.RohbauFertig()); }},
    {"ZahlungsuebersichtBerechnen", [](const TAnalyse& a) { return double(a.ZahlungsuebersichtBerechnen().Zeilen.size()); }},
    {"KreditbedarfBerechnen(-1)", [](const TAnalyse& a) { return a.KreditbedarfBerechnen(-1).Erwerberraten1; }},
    {"KreditbedarfBerechnen(50)", [](const TAnalyse& a) { return a.KreditbedarfBerechnen(50).Erwerberraten1; }},
    {"KreditNachRohbauDaten(voll)", [](const TAnalyse& a) { return a.KreditNachRohbauDaten(true).Saldo; }},
    {"BreakEvenDaten", [](const TAnalyse& a) { return a.BreakEvenDaten().Gesamtkosten; }},
    {"GrundschuldbewertungDaten", [](const TAnalyse& a) { return a.GrundschuldbewertungDaten().Grundschulden; }},
    {"BeleihungswertDaten(-1)", [](const TAnalyse& a) { return a.BeleihungswertDaten(-1).Bautenstand; }},
    {"MindestVerkaufDaten", [](const TAnalyse& a) { return a.MindestVerkaufDaten().Kaufpreise; }},
    {"BTStatusBerechnen", [](const TAnalyse& a) { return a.BTStatusBerechnen(true).front().Gezahlt; }},
    {"GrundbuchlisteBerechnen", [](const TAnalyse& a) { return double(a.GrundbuchlisteBerechnen().size()); }},
    {"KundenlisteBerechnen", [](const TAnalyse& a) { return double(a.KundenlisteBerechnen().Anzahl); }},
};

TAnalyse neueAnalyse()
{
    return TAnalyse(TBautraeger(bautraeger), TBauvorhaben(projekt));
}

int anweisungen(TestDatenbank& db, const Operation& operation)
{
    // Points the domain code at this database before the analysis is built, so one function serves
    // both sizes; only operation.lauf is counted, not the construction.
    setzeDaten(&db.daten());
    const TAnalyse analyse = neueAnalyse();
    return zaehleAnweisungen(db, [&] { operation.lauf(analyse); });
}

std::unique_ptr<TestDatenbank> erzeuge(int einheiten)
{
    auto db = std::make_unique<TestDatenbank>();
    // Two generated projects of `einheiten` units each; the analyses use the first.
    erzeugeGrossbank(*db, {2, einheiten});
    return db;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    const auto klein = erzeuge(10);
    // Both databases stay alive until main ends, so the statement table can switch between them.
    const auto gross = erzeuge(1000);
    // Installed before any analysis runs and removed again before main returns.
    SetzeEinstellungen(std::make_unique<TEinstellungen>());

    std::printf("%-30s %12s %12s\n", "Anweisungen", "1.000 WE", "10 WE");
    for (const Operation& o : operationen)
        std::printf("%-30s %12d %12d\n", o.name, anweisungen(*gross, o), anweisungen(*klein, o));

    // The timed runs all use the large database; the analysis below is built once and shared, so
    // only "Erzeugen" times construction.
    setzeDaten(&gross->daten());
    const TAnalyse analyse = neueAnalyse();
    benchmark::RegisterBenchmark("Erzeugen", [](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(neueAnalyse());
    })->Unit(benchmark::kMillisecond);
    for (const Operation& o : operationen)
        benchmark::RegisterBenchmark(o.name, [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(o.lauf(analyse));
        })->Unit(benchmark::kMillisecond);

    // Initialize comes after registration and reads the benchmark flags from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SetzeEinstellungen(nullptr);
    return 0;
}
