// Recomputing a sheet of 5,000 formulas after one cell edit: a chain (each
// formula reads the one above), a fan (all read one cell) and a fan of
// range sums. Goal: under 16 ms per edit, one frame of the screen.

#include "platform/sheet/Tabelle.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int anzahl = 5000;

void kette(Tabelle& t)
{
    t.setzeZahl(1, 1, 1);
    for (int z = 2; z <= anzahl + 1; ++z)
        t.setzeFormel(z, 1, QStringLiteral("=A%1+1").arg(z - 1));
}

void faecher(Tabelle& t)
{
    t.setzeZahl(1, 1, 1);
    for (int z = 1; z <= anzahl; ++z)
        t.setzeFormel(z, 2, QStringLiteral("=$A$1*%1").arg(z));
}

void bereichsfaecher(Tabelle& t)
{
    for (int z = 1; z <= 100; ++z)
        t.setzeZahl(z, 1, z);
    for (int z = 1; z <= anzahl; ++z)
        t.setzeFormel(z, 2, QStringLiteral("=SUM(A$1:A$100)+%1").arg(z));
}

void eingabe(benchmark::State& state, void (*aufbau)(Tabelle&), Adresse geaendert, Adresse letzte)
{
    Tabelle t;
    aufbau(t);
    double wert = 0;
    for (auto _ : state) {
        t.setzeZahl(geaendert.zeile, geaendert.spalte, ++wert);
        benchmark::DoNotOptimize(t.zahl(letzte.zeile, letzte.spalte));
    }
    state.counters["Formeln"] = anzahl;
}

void BM_Kette(benchmark::State& state) { eingabe(state, kette, {1, 1}, {anzahl + 1, 1}); }
void BM_Faecher(benchmark::State& state) { eingabe(state, faecher, {1, 1}, {anzahl, 2}); }
void BM_Bereichsfaecher(benchmark::State& state) { eingabe(state, bereichsfaecher, {50, 1}, {anzahl, 2}); }
// A cell no formula reads: nothing is recomputed.
void BM_UnbeteiligteZelle(benchmark::State& state) { eingabe(state, kette, {1, 5}, {anzahl + 1, 1}); }

}  // namespace

BENCHMARK(BM_Kette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Faecher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bereichsfaecher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnbeteiligteZelle)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
