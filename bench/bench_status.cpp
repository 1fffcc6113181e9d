// The status screens on a big bank. First the construction progress of a
// project of 1.000 units: loaded, "alle" on one trade, saved — time and
// statements. Then one unit's payments screen opened and saved with "OK",
// in the demo database and in a big bank of 60.000 units: the cost must not
// grow with the size of the bank (ratio big/demo, goal ≤ 1,5).

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "monitoring/TErwerberzahlungenGUI.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

namespace {

TestDatenbank* demo = nullptr;
TestDatenbank* gross = nullptr;
constexpr int grosseEinheit = 100000 + 45001;

// Opens the screen and presses "&OK" as soon as it shows.
void zahlungenOeffnenUndSpeichern(int id)
{
    TErwerberzahlungenGUI gui;
    QTimer::singleShot(0, &gui, [&gui] {
        for (QPushButton* k : gui.findChildren<QPushButton*>())
            if (k->text() == u"&OK")
                k->click();
    });
    gui.Zeige(id);
}

void anmelden(TestDatenbank& db)
{
    setzeDaten(&db.daten());
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
}

void demoZahlungen(benchmark::State& state)
{
    anmelden(*demo);
    for (auto _ : state)
        zahlungenOeffnenUndSpeichern(2225);
}

void grosseBankZahlungen(benchmark::State& state)
{
    anmelden(*gross);
    for (auto _ : state)
        zahlungenOeffnenUndSpeichern(grosseEinheit);
}

BENCHMARK(demoZahlungen)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(grosseBankZahlungen)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly();

// Loads the progress of the project, changes trade 4 of every unit as "alle"
// does and saves; prints time and statements of each step.
void bautenstaendeTausend(TestDatenbank& db, int bauvorhabenID)
{
    anmelden(db);
    TBauvorhaben bv(bauvorhabenID);
    int anweisungen = 0;
    db.daten().setzeBeobachter([&](const Anweisung&) { ++anweisungen; });
    for (int runde = 1; runde <= 3; ++runde) {
        QElapsedTimer uhr;
        uhr.start();
        anweisungen = 0;
        TBautenstandMatrix m = bv.BautenstaendeLesen();
        const qint64 lesen = uhr.nsecsElapsed();
        const int leseAnweisungen = anweisungen;
        const QChar neu = m.Status[0][3] == u'f' ? u'n' : u'f';
        for (QString& s : m.Status)
            s[3] = neu;
        uhr.restart();
        anweisungen = 0;
        bv.BautenstaendeSpeichern(m);
        std::printf("Bautenstände %lld Einheiten: lesen %.1f ms (%d Anweisungen), nach „alle“ speichern %.1f ms "
                    "(%d Anweisungen)\n",
                    qint64(m.Anzahl()), double(lesen) / 1e6, leseAnweisungen, double(uhr.nsecsElapsed()) / 1e6,
                    anweisungen);
    }
    db.daten().setzeBeobachter(nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    MeldungsRekorder meldungen;

    {
        TestDatenbank tausend;
        erzeugeGrossbank(tausend, {1, 1000});
        bautenstaendeTausend(tausend, ersteGrossbankBauvorhabenID);
        SetzeEinstellungen(nullptr);
    }

    TestDatenbank demoDb;
    TestDatenbank grossDb;
    erzeugeGrossbank(grossDb);
    demo = &demoDb;
    gross = &grossDb;

    anmelden(grossDb);
    zahlungenOeffnenUndSpeichern(grosseEinheit);  // the first opening may add missing plan rows
    const int anweisungen = zaehleAnweisungen(grossDb, [] { zahlungenOeffnenUndSpeichern(grosseEinheit); });

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    std::printf("Anweisungen je Öffnen und Speichern: %d\n", anweisungen);
    bericht.druckeVerhaeltnis("Verhältnis groß/demo (Ziel ≤ 1,5)", "grosseBankZahlungen", "demoZahlungen");
    SetzeEinstellungen(nullptr);
    SetzeAktuellenAnwender(nullptr);
    return 0;
}
