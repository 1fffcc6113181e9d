// What encryption costs. Saving one unit's payments screen (20 payments
// changed) over TLS against the same over plain TCP on 127.0.0.1, with the
// ratio printed (goal ≤ 1,2), and the time to connect, verified, with TLS
// (goal < 100 ms) and without. The TLS server of scripts/bench runs with the
// same settings as the plain one.

#include "Benchumgebung.h"
#include "TestDatenbank.h"
#include "domain/Bauobjekt.h"

#include <QCoreApplication>

namespace {

TestDatenbank* ohneTls = nullptr;
TestDatenbank* mitTls = nullptr;
constexpr int zahlungsobjekt = 2225;

void zahlungenSpeichern(benchmark::State& state, TestDatenbank* db)
{
    setzeDaten(&db->daten());
    const auto objekt = TBauObjekt::Laden(zahlungsobjekt);
    double schritt = 1;
    for (auto _ : state) {
        TEinzahlungenListe liste = objekt->ZahlungenLesen();
        for (TErwerberEinzahlung& e : liste)
            e.Betrag += schritt;
        schritt = -schritt;
        benchmark::DoNotOptimize(objekt->ZahlungenSpeichern(liste));
    }
}

void verbinden(benchmark::State& state, TestDatenbank* db)
{
    const Datenquelle quelle = db->quelle();
    for (auto _ : state) {
        TDaten daten;
        if (!daten.verbinde(quelle))
            state.SkipWithError("keine Verbindung");
    }
}

void zahlungenOhneTls(benchmark::State& s) { zahlungenSpeichern(s, ohneTls); }
void zahlungenMitTls(benchmark::State& s) { zahlungenSpeichern(s, mitTls); }
void verbindenOhneTls(benchmark::State& s) { verbinden(s, ohneTls); }
void verbindenMitTls(benchmark::State& s) { verbinden(s, mitTls); }

// Alternating rounds, so that a busy machine weighs on both sides alike.
#define RUNDEN Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly()
BENCHMARK(zahlungenOhneTls)->RUNDEN;
BENCHMARK(zahlungenMitTls)->RUNDEN;
BENCHMARK(verbindenOhneTls)->RUNDEN;
BENCHMARK(verbindenMitTls)->RUNDEN;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa() || !TestDatenbank::verfuegbar(TestDatenbank::Server::Tls))
        return 1;
    TestDatenbank ohneDb(TestDatenbank::MitDemo, TestDatenbank::Server::Tcp);
    TestDatenbank mitDb(TestDatenbank::MitDemo, TestDatenbank::Server::Tls);
    ohneTls = &ohneDb;
    mitTls = &mitDb;
    // The unit's payments screen holds 20 payments.
    for (TestDatenbank* db : {&ohneDb, &mitDb})
        for (int i = 0; i < 17; ++i)
            db->admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
                                     "VALUES (1000, '01.03.2003', 'Teilzahlung', %1)")
                          .arg(zahlungsobjekt));
    const TlsZustand tls = mitDb.daten().verschluesselung();
    std::printf("TLS: %s, %s\n", qPrintable(tls.version), qPrintable(tls.chiffre));

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    bericht.druckeVerhaeltnis("Zahlungen speichern mit/ohne TLS (Ziel ≤ 1,2)", "zahlungenMitTls",
                              "zahlungenOhneTls");
    std::printf("Verbinden mit TLS, Median: %.1f ms (Ziel < 100 ms)\n", bericht.median("verbindenMitTls"));
    return 0;
}
