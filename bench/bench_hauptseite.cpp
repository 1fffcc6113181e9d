// ParzoPro's start up to the login dialog, and the main window over a big
// bank: 5.000 developers, one of them with 300 running projects. Prints the
// times; the start includes the 1,5 s splash and reports the time to the
// splash as a counter of its own.

#include "MeldungsRekorder.h"
#include "Benchumgebung.h"
#include "TestDatenbank.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "shell/Auswahltabelle.h"
#include "shell/Dialoge.h"
#include "shell/Infofenster.h"
#include "shell/Programmstart.h"
#include "shell/THauptseiteGUI.h"
#include "shell/TanmeldungGUI.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Developers generated in addition to those the test bank already holds; fuelleBank inserts viele
// - 1 of them, and their names and short names use the same modulus so they fall out of ID order
// and sorting has work to do.
constexpr int viele = 5000;
constexpr int grosserBautraeger = 212;  // the demo's developer, with 300 projects

// Set by main after fuelleBank and before any benchmark runs; Fenster reads it in its constructor.
TestDatenbank* bank = nullptr;

void fuelleBank(TestDatenbank& db)
{
    // The ".arg" calls fill %1 with the modulus and %2 with the last sequence number, so seq runs
    // from 1 to 4999.
    db.admin(QStringLiteral("INSERT INTO bautraeger (Name1, Kurzbezeichnung, GewerkzuRate) "
                            "SELECT CONCAT('Bauträger ', LPAD((seq * 7919) MOD %1, 5, '0')), "
                            "CONCAT('K', LPAD((seq * 104729) MOD %1, 5, '0')), '' FROM seq_1_to_%2")
                 .arg(viele)
                 .arg(viele - 1));
    // Adds 299 open projects ('n') to grosserBautraeger, with unit counts from 0 to 39.
    db.admin(QStringLiteral("INSERT INTO bauvorhaben (Bezeichnung, Einheiten, BV_Konto, BautraegerID, abgeschlossen) "
                            "SELECT CONCAT('Bauvorhaben ', LPAD((seq * 31) MOD 300, 3, '0')), seq MOD 40, "
                            "CONCAT(LPAD(seq * 977 MOD 1000, 3, '0'), '.441.930'), %1, 'n' FROM seq_1_to_299")
                 .arg(grosserBautraeger));
}

// A main window as after the login, lists empty.
struct Fenster {
    // Each Fenster points the data at the big bank and installs fresh settings, so every benchmark
    // starts from the same state.
    Fenster()
    {
        setzeDaten(&bank->daten());
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        hauptseite.SetStartupStatus(false);
        hauptseite.show();
    }
    THauptseiteGUI hauptseite;
    // Looks the developer table up by object name on each call and gives null if the window has
    // none.
    TAuswahltabelle* bt() { return hauptseite.findChild<TAuswahltabelle*>("BTTabelle"); }
};

void startBisAnmeldung(benchmark::State& state)
{
    // Only the time set by SetIterationTime counts (UseManualTime). Tearing down the program at
    // the end of the inner block is not measured.
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        qint64 startbild = -1;
        qint64 anmeldung = -1;
        {
            TParzoPro programm;
            // A failed start ends the benchmark with an error instead of waiting forever for a
            // dialog.
            if (!programm.Starten()) {
                state.SkipWithError("keine Verbindung");
                return;
            }
            // Watches from inside the splash's and the dialog's own loops.
            QTimer takt;
            takt.setInterval(1);
            QObject::connect(&takt, &QTimer::timeout, [&] {
                // If the splash is never seen, startbild stays -1 and the counter reports a
                // negative value.
                if (startbild < 0 && Infofenster().isVisible())
                    startbild = uhr.nsecsElapsed();
                auto* dialog = programm.Hauptseite().findChild<TanmeldungGUI*>();
                if (dialog && dialog->isVisible()) {
                    anmeldung = uhr.nsecsElapsed();
                    takt.stop();
                    // Rejecting the login dialog lets it return, so the start can finish.
                    dialog->reject();
                }
            });
            takt.start();
            programm.Hauptseite().show();
            // Blocks in the event loop until the timer has seen the dialog. Without this wait, the
            // round would end before the login appears.
            while (anmeldung < 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            programm.Hauptseite().close();
        }
        state.SetIterationTime(double(anmeldung) / 1e9);
        state.counters["bis_Startbild_ms"] = double(startbild) / 1e6;
    }
}

void bautraegerlisteFuellen(benchmark::State& state)
{
    Fenster f;
    for (auto _ : state)
        f.hauptseite.BTAktualisieren();
    state.counters["Zeilen"] = f.bt()->rowCount();
}

// A click on the developer: loading him, his 300 projects into the lower
// list, sorted, and the first project loaded as the current one.
void bautraegerMitProjektenWaehlen(benchmark::State& state)
{
    Fenster f;
    f.hauptseite.BTAktualisieren();
    // Finds the table row of developer 212. If it is not listed, row 0 is used and a different
    // developer is measured.
    const int zeile = [&] {
        for (int z = 0; z < f.bt()->rowCount(); ++z)
            if (f.bt()->id(z) == grosserBautraeger)
                return z;
        return 0;
    }();
    for (auto _ : state) {
        f.bt()->setzeAktiveZeile(zeile);
        f.hauptseite.BautraegerAuswaehlen();
    }
    state.counters["Projekte"] = f.hauptseite.findChild<TAuswahltabelle*>("BVTabelle")->rowCount();
}

void bautraegerlisteSortieren(benchmark::State& state)
{
    Fenster f;
    f.hauptseite.BTAktualisieren();
    auto* box = f.hauptseite.findChild<QComboBox*>("SortierungBT");
    int eintrag = 0;
    for (auto _ : state) {
        // Alternates between entries 0 and 1. Setting the same index again does not change the
        // combo box, so the list would not be re-sorted.
        eintrag = 1 - eintrag;
        box->setCurrentIndex(eintrag);
    }
}

BENCHMARK(startBisAnmeldung)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(bautraegerlisteFuellen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(bautraegerMitProjektenWaehlen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(bautraegerlisteSortieren)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without this, closing the main window at the end of each start round could quit the
    // application before the other benchmarks run.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!BenchServerDa())
        return 1;
    // Records messages shown during the run. Only the last one is printed, after all benchmarks
    // have finished.
    MeldungsRekorder meldungen;
    TestDatenbank db;
    fuelleBank(db);
    bank = &db;
    // Shows the sizes the benchmarks actually met, for checking them against viele and the 300
    // projects.
    std::printf("Bank: %lld Bauträger, %lld Bauvorhaben des Bauträgers %d\n",
                db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger")),
                db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE BautraegerID = 212")),
                grosserBautraeger);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!meldungen.gezeigt.isEmpty())
        std::printf("Meldung während der Messung: %s\n", qPrintable(meldungen.letzterText()));
    return 0;
}
