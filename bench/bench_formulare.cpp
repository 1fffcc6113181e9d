// The standard forms with the shipped templates: form 1 for unit 2225 on the
// demo database alone and with a big bank beside it (the cost must not grow
// with the bank: ratio big/demo), and form 2 with its price lists for a
// project of 1,000 units against one of 10 (the cost may grow with the
// rows of the list, not faster). Then form 2 of 1,000 units in the form
// editor's page preview, built and shown with all its pages, against
// building it alone (goal ≤ 2), and how soon the preview shows its first
// page.

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "Seitenmessung.h"
#include "documents/TSeitenAnsichtGUI.h"
#include "documents/TStandardFormular.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "domain/Wohneinheit.h"
#include "platform/richtext/Seitensatz.h"
#include "platform/richtext/Seitenvorschau.h"

#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>

using namespace Formularklassen;

namespace {

TestDatenbank* demo = nullptr;
TestDatenbank* gross = nullptr;
TestDatenbank* tausend = nullptr;
TestDatenbank* zehn = nullptr;

void waehle(TestDatenbank& db, int bautraeger, int bauvorhaben)
{
    setzeDaten(&db.daten());
    Parzo().SetzeBautraeger(bautraeger);
    Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(bauvorhaben));
}

int formular1()
{
    TStandardFormular engine;
    TFreistellungWE inhalt;
    inhalt.Einheitsbezeichnung = QStringLiteral("EG rechts");
    inhalt.StellplaetzeMitGrundbuch = inhalt.GemarkungDrucken = true;
    engine.AllgemeineDatenEinfuegen(QStringLiteral("2225"), inhalt);
    engine.PlatzhalterErsetzen(1, inhalt);
    return engine.GetText().dokument()->characterCount();
}

void formular2(TStandardFormular& engine)
{
    TFreistellungBV inhalt;
    inhalt.MitPreisliste = true;
    engine.AllgemeineDatenEinfuegen(QString::number(engine.GetBauobjektListe().front()->ID), inhalt);
    engine.PlatzhalterErsetzen(2, inhalt);
}

int formular2()
{
    TStandardFormular engine;
    formular2(engine);
    return engine.GetText().dokument()->characterCount();
}

// The preview of the form editor, showing its first page.
void vorschau(TSeitenAnsichtGUI& fenster, const TStandardFormular& engine)
{
    fenster.SetFormular(TSeitenAnsichtGUI::Formulareditor);
    fenster.zeige(*engine.GetText().dokument(), engine.GetText().seite());
}

void vorschauMessen(int runden)
{
    waehle(*tausend, 100000, ersteGrossbankBauvorhabenID);
    const std::vector<double> mediane = abwechselnd(runden, {
        [] { formular2(); },
        [] {
            TStandardFormular engine;
            formular2(engine);
            TSeitenAnsichtGUI fenster;
            vorschau(fenster, engine);
            fenster.vorschau()->alleSeiten();
        },
    });
    std::printf("Formular 2 mit Preislisten von 1.000 Einheiten in der Seitenvorschau %.1f ms, erstellt %.1f ms: "
                "Verhältnis %.3f (Ziel ≤ 2; Median aus %d, abwechselnd)\n",
                mediane[1], mediane[0], mediane[1] / mediane[0], runden);
    TStandardFormular engine;
    formular2(engine);
    ersteSeiteUndLetzte("Seitenvorschau", 3, [&engine](ErsteSeite& messung) {
        Seitensatz::vergiss();  // every round sets the pages anew, as the first preview of a form does
        TSeitenAnsichtGUI fenster;
        QPrintPreviewWidget& ansicht = *fenster.vorschau()->ansicht();
        // the pages are painted into the view inside the preview widget
        messung.zeige(
            fenster, *ansicht.findChild<QGraphicsView*>()->viewport(), [&] { vorschau(fenster, engine); },
            [&] {
                fenster.vorschau()->alleSeiten();
                return ansicht.pageCount();
            });
    });
}

void demoFormular1(benchmark::State& state)
{
    waehle(*demo, 212, 834);
    for (auto _ : state)
        benchmark::DoNotOptimize(formular1());
}

void grosseBankFormular1(benchmark::State& state)
{
    waehle(*gross, 212, 834);
    for (auto _ : state)
        benchmark::DoNotOptimize(formular1());
}

void preisliste10(benchmark::State& state)
{
    waehle(*zehn, 100000, ersteGrossbankBauvorhabenID);
    for (auto _ : state)
        benchmark::DoNotOptimize(formular2());
}

void preisliste1000(benchmark::State& state)
{
    waehle(*tausend, 100000, ersteGrossbankBauvorhabenID);
    for (auto _ : state)
        benchmark::DoNotOptimize(formular2());
}

BENCHMARK(demoFormular1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(grosseBankFormular1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(preisliste10)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(preisliste1000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank demoDb;
    TestDatenbank grossDb;
    TestDatenbank tausendDb;
    TestDatenbank zehnDb;
    // 18,000 units: big enough that a missing index shows, small enough to
    // build within the client's read time-out on a shared machine.
    erzeugeGrossbank(grossDb, {600, 30});
    erzeugeGrossbank(tausendDb, {1, 1000});
    erzeugeGrossbank(zehnDb, {1, 10});
    demo = &demoDb;
    gross = &grossDb;
    tausend = &tausendDb;
    zehn = &zehnDb;

    setzeDaten(&demoDb.daten());
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    Einstellungen().SetPfad(QStringLiteral(DOMARO_VORLAGEN));

    waehle(grossDb, 212, 834);
    formular1();  // a first build inserts nothing more later
    const int anweisungen = zaehleAnweisungen(grossDb, [] { formular1(); });

    Benchmarkumgebung umgebung(argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    std::printf("Anweisungen je Formular 1: %d\n", anweisungen);
    bericht.druckeVerhaeltnis("Formular 1, Verhältnis groß/demo (Ziel ≤ 1,5)", "grosseBankFormular1", "demoFormular1");
    bericht.druckeVerhaeltnis("Formular 2 mit Preislisten, Verhältnis 1.000/10 Einheiten", "preisliste1000", "preisliste10");
    vorschauMessen(5);
    Parzo().GibBauvorhabenFrei();
    SetzeEinstellungen(nullptr);
    return 0;
}
