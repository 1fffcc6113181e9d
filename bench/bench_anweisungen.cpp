// The named-statement layer against a raw QSqlQuery that runs the same SQL on
// the same connection: the price of names, case-blind parameters and reading
// every row into memory. Prints the ratio; the goal is at most 1.10.

#include "TestDatenbank.h"
#include "datastore/Anweisungen.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include "Benchumgebung.h"

namespace {

TestDatenbank* db = nullptr;

void benanntesStatement(benchmark::State& state)
{
    for (auto _ : state) {
        const Ergebnis e = db->daten().oeffne(u"Wohneinheit_BauvorhabenEinlesen", {{u"BauvorhabenID", 834}});
        benchmark::DoNotOptimize(e.anzahl());
    }
}

void rohesQSqlQuery(benchmark::State& state)
{
    QSqlQuery q(db->daten().verbindung());
    q.setForwardOnly(true);
    q.prepare(findeAnweisung(u"Wohneinheit_BauvorhabenEinlesen")->positionsSql);
    for (auto _ : state) {
        q.bindValue(0, 834);
        q.exec();
        const int spalten = q.record().count();
        QList<QList<QVariant>> zeilen;
        while (q.next()) {
            QList<QVariant> z;
            for (int i = 0; i < spalten; ++i)
                z.append(q.value(i));
            zeilen.append(z);
        }
        benchmark::DoNotOptimize(zeilen.size());
    }
}

// Medians of several rounds, so that a busy machine does not decide the ratio.
BENCHMARK(benanntesStatement)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly();
BENCHMARK(rohesQSqlQuery)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly();


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank datenbank;
    db = &datenbank;
    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    bericht.druckeVerhaeltnis("Verhältnis benannt/roh (Ziel ≤ 1,10)", "benanntesStatement", "rohesQSqlQuery");
    return 0;
}
