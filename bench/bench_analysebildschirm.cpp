// The analysis window on a project of 1.000 units: opening it on the payment
// overview and on the chart, each against ZahlungsuebersichtBerechnen alone.
// The ratios tell what the window adds to the computation (the seven sheet
// templates it loads, the sheet or chart it fills and shows).

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Analyse.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "reports/TTabellenGUI.h"

#include <QApplication>
#include <QTimer>

namespace {

// Opens the window in `modus` and closes it as soon as it shows.
void oeffneUndSchliesse(int modus)
{
    TTabellenGUI gui;
    QTimer::singleShot(0, &gui, [&gui] { gui.Beenden(); });
    gui.Zeige(modus);
}

void zahlungsuebersichtBerechnen(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TAnalyse().ZahlungsuebersichtBerechnen());
}

void zahlungsstaendeNumerisch(benchmark::State& state)
{
    for (auto _ : state)
        oeffneUndSchliesse(1);
}

void zahlungsstaendeGrafisch(benchmark::State& state)
{
    for (auto _ : state)
        oeffneUndSchliesse(8);
}

BENCHMARK(zahlungsuebersichtBerechnen)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(zahlungsstaendeNumerisch)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(zahlungsstaendeGrafisch)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    MeldungsRekorder meldungen;
    TestDatenbank db;
    erzeugeGrossbank(db, {1, 1000});
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(ersteGrossbankBauvorhabenID));
    Parzo().SetzeBautraeger(Parzo().GetBauvorhaben().BautraegerID);
    std::printf("Einheiten der Zahlungsübersicht: %zu\n", TAnalyse().ZahlungsuebersichtBerechnen().Zeilen.size());

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    bericht.druckeVerhaeltnis("Zahlungsstände numerisch / ZahlungsuebersichtBerechnen", "zahlungsstaendeNumerisch",
                              "zahlungsuebersichtBerechnen");
    bericht.druckeVerhaeltnis("Zahlungsstände grafisch / ZahlungsuebersichtBerechnen", "zahlungsstaendeGrafisch",
                              "zahlungsuebersichtBerechnen");
    Parzo().GibBauvorhabenFrei();
    SetzeEinstellungen(nullptr);
    SetzeAktuellenAnwender(nullptr);
    return 0;
}
