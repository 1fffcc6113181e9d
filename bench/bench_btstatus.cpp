// The developer status report of a developer with 300 projects of 10 units
// each: the whole report (computation, the blocks filled from the templates,
// all its pages laid out in the viewer) against the computation alone, their
// repetitions interleaved. The ratio tells what the document costs on top of
// the figures. Then the window as the clerk meets it once the figures are
// computed: how long until the viewer has painted its first page, and how
// much later the last page is laid out.

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "Seitenmessung.h"
#include "TestDatenbank.h"
#include "domain/Analyse.h"
#include "domain/Anwender.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "platform/richtext/RtfEditor.h"
#include "reports/TBTStatusGUI.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

namespace {

constexpr int bauvorhaben = 300;
constexpr int bautraeger = 100000;

TBTStatusAusgabe berechnen()
{
    return TAnalyse(TBautraeger(bautraeger), TBauvorhaben()).BTStatusBerechnen(false);
}

// The document the viewer lays out.
QTextDocument& betrachtet(const TBTStatusGUI& gui)
{
    return *gui.findChild<RtfEditor*>()->document();
}

void BTStatusBerechnen(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(berechnen().size());
}

void Statusbericht(benchmark::State& state)
{
    for (auto _ : state) {
        TBTStatusGUI gui;
        gui.SeitenErzeugen(berechnen(), QStringLiteral("Bemerkung"));
        benchmark::DoNotOptimize(betrachtet(gui).pageCount());
    }
}

BENCHMARK(BTStatusBerechnen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(Statusbericht)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank db;
    QElapsedTimer uhr;
    uhr.start();
    erzeugeGrossbank(db, {bauvorhaben, 10});
    // All projects to one developer, all running.
    db.admin(QStringLiteral("UPDATE bauvorhaben SET BautraegerID = %1, abgeschlossen = 'n' WHERE ID >= 100000")
                 .arg(bautraeger));
    std::printf("Bauträger mit %d Bauvorhaben zu je 10 Einheiten erzeugt in %.1f s\n", bauvorhaben,
                double(uhr.elapsed()) / 1000.0);
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    Einstellungen().SetPfad(QStringLiteral(DOMARO_VORLAGEN));

    Benchmarkumgebung umgebung(argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    bericht.druckeVerhaeltnis("Statusbericht / BTStatusBerechnen", "Statusbericht", "BTStatusBerechnen");

    const TBTStatusAusgabe status = berechnen();
    ersteSeiteUndLetzte("Statusbericht", 5, [&status](ErsteSeite& messung) {
        TBTStatusGUI gui;
        RtfEditor& betrachter = *gui.findChild<RtfEditor*>();
        messung.zeige(
            gui, *betrachter.viewport(), [&] { gui.SeitenErzeugen(status, QStringLiteral("Bemerkung")); },
            [&betrachter] { return betrachter.document()->pageCount(); });
    });
    SetzeEinstellungen(nullptr);
    SetzeAktuellenAnwender(nullptr);
    return 0;
}
