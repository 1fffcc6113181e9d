// The project screen on a generated project of 1,000 units and 500 parking
// objects beside the demo's project 834 (6 units): opening the window, and
// opening it and saving one changed price with "OK". Prints the times and
// the statements a save runs for 10 and for 1,000 units (goal: equal).

#include "Benchumgebung.h"
#include "TestDatenbank.h"

#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "editing/Einheitenseite.h"
#include "editing/Objekttabelle.h"
#include "editing/TBauvorhabenGUI.h"

#include <QApplication>

namespace {

// Fixed IDs of the two generated projects; the small one serves only for the statement count.
constexpr int grossesBV = 50000;
constexpr int kleinesBV = 50001;

void erzeugeProjekt(TestDatenbank& db, int id, int einheiten, int stellplaetze)
{
    // Both projects belong to developer 212, the one main makes current.
    db.admin(QStringLiteral("INSERT INTO bauvorhaben (ID, Bezeichnung, Einheiten, Erbbau, GZR, BautraegerID, "
                            "abgeschlossen) VALUES (%1, 'Groß %1', %2, 'n', '1234444455667', 212, 'n')")
                 .arg(id)
                 .arg(einheiten));
    db.admin(QStringLiteral("INSERT INTO kostenposition (Kostenbezeichnung, Kosten, bisRohPro, BauvorhabenID) "
                            "VALUES ('Grundstück u. NK', 100000, 100, %1), ('Zinsen u. Geb./Fin.', 20000, 40, %1)")
                 .arg(id));
    // seq_1_to_N yields 1 to N, so units get Nr 1 to einheiten; every third (seq MOD 3 = 0) has no
    // buyer, the others buyer 175, and each price is 200000 + Nr.
    db.admin(QStringLiteral("INSERT INTO bauobjekt (Nr, Bezeichnung, Typ, Kaufpreis, Flaeche, ErwerberID, WEID, "
                            "MEAnteil, BauvorhabenID) SELECT seq, CONCAT('Wohnung ', seq), 'WE', 200000 + seq, 80, "
                            "IF(seq MOD 3 = 0, 0, 175), 0, 30, %1 FROM seq_1_to_%2")
                 .arg(id)
                 .arg(einheiten));
    // Each garage s is tied through WEID to the unit with Nr s of this project, so this needs the
    // units inserted above; with more garages than units, the surplus seq rows find no unit and
    // insert nothing.
    if (stellplaetze > 0)
        db.admin(QStringLiteral("INSERT INTO bauobjekt (Nr, Bezeichnung, Typ, Kaufpreis, ErwerberID, WEID, "
                                "BauvorhabenID) SELECT s.seq, CONCAT('Garage ', s.seq), 'GA', 9500, 175, w.ID, %1 "
                                "FROM seq_1_to_%2 s JOIN bauobjekt w ON w.BauvorhabenID = %1 AND w.Typ = 'WE' AND "
                                "w.Nr = s.seq")
                     .arg(id)
                     .arg(stellplaetze));
}

// Incremented before each write, so every save stores a price that no earlier save in this run
// stored.
int preis = 100000;

void oeffneUndSpeichere(int id, bool speichern)
{
    Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(id));
    TBauvorhabenGUI gui;
    gui.Oeffne(id);
    if (!speichern) {
        // Closes without saving, so the opening benchmarks time loading only.
        gui.reject();
        return;
    }
    TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
    we->tabelle().setzeZahl(TObjekttabelle::ersteZeile + 3, TEinheitenSeite::Kaufpreis, ++preis);
    gui.OkButClick();
}

int anweisungenDesSpeicherns(TestDatenbank& db, int id)
{
    Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(id));
    TBauvorhabenGUI gui;
    gui.Oeffne(id);
    gui.Einheiten()->ErwerberTabelle()->tabelle().setzeZahl(TObjekttabelle::ersteZeile + 3, TEinheitenSeite::Kaufpreis,
                                                            ++preis);
    // The window is opened and the price set before counting starts, so only the statements of the
    // save itself are counted.
    return zaehleAnweisungen(db, [&] { gui.OkButClick(); });
}

void oeffnen834(benchmark::State& state)
{
    for (auto _ : state)
        oeffneUndSpeichere(834, false);
}
void oeffnen1000(benchmark::State& state)
{
    for (auto _ : state)
        oeffneUndSpeichere(grossesBV, false);
}
void speichern834(benchmark::State& state)
{
    for (auto _ : state)
        oeffneUndSpeichere(834, true);
}
void speichern1000(benchmark::State& state)
{
    for (auto _ : state)
        oeffneUndSpeichere(grossesBV, true);
}

// Several repetitions give the median aggregate that Medianbericht records; without it
// druckeVerhaeltnis would print nothing.
BENCHMARK(oeffnen834)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(oeffnen1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(speichern834)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(speichern1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    TestDatenbank db;
    erzeugeProjekt(db, grossesBV, 1000, 500);
    erzeugeProjekt(db, kleinesBV, 10, 5);
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("bench")));
    Parzo().SetzeBautraeger(212);

    // Both counts are taken on the freshly generated projects before any benchmark saves.
    const int klein = anweisungenDesSpeicherns(db, kleinesBV);
    const int gross = anweisungenDesSpeicherns(db, grossesBV);

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    std::printf("Anweisungen beim Speichern eines geänderten Preises: 10 Einheiten %d, 1.000 Einheiten %d\n", klein,
                gross);
    bericht.druckeVerhaeltnis("Öffnen 1.000 Einheiten / 834", "oeffnen1000", "oeffnen834");
    bericht.druckeVerhaeltnis("Öffnen und Speichern 1.000 Einheiten / 834", "speichern1000", "speichern834");
    // Releases the project the last save left current, then removes the user before the objects
    // go.
    Parzo().GibBauvorhabenFrei();
    SetzeAktuellenAnwender(nullptr);
    return 0;
}
