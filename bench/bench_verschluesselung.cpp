// What encryption costs. Saving one unit's payments screen (20 payments
// changed) over TLS against the same over plain TCP on 127.0.0.1, with the
// ratio printed (goal ≤ 1,2), the cost of one trip to the server and back, and
// the time to connect, verified, with TLS
// (goal < 100 ms) and without. The TLS server of scripts/bench runs with the
// same settings as the plain one. The two sides take turns save by save, so
// that a busy machine weighs on both alike; the medians are compared, and
// for the save also the fastest tenth of each side.

#include "Benchumgebung.h"
#include "TestDatenbank.h"
#include "domain/Bauobjekt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int zahlungsobjekt = 2225;
constexpr int speicherRunden = 300;
constexpr int verbindungsRunden = 60;
constexpr int abfrageRunden = 2000;

// The time below which the share `anteil` of the runs stayed, in ms.
double quantil(std::vector<double> werte, double anteil)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[size_t(double(werte.size() - 1) * anteil)];
}

// Medians of both sides, and their fastest tenth: on a machine that others
// share, a burst of their work can shift a whole side's median; the fastest
// runs show what the work itself costs.
struct Vergleich {
    double ohne, mit, ohneZehntel, mitZehntel;
};

// Runs `a` and `b` in turn, `runden` times each (which goes first changes
// every round), and compares their times.
Vergleich imWechsel(int runden, const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> zeitenA, zeitenB;
    QElapsedTimer uhr;
    const auto miss = [&](const std::function<void()>& arbeit, std::vector<double>& zeiten) {
        uhr.start();
        arbeit();
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
    };
    for (int i = 0; i < runden; ++i) {
        if (i % 2 == 0) {
            miss(a, zeitenA);
            miss(b, zeitenB);
        } else {
            miss(b, zeitenB);
            miss(a, zeitenA);
        }
    }
    return {quantil(zeitenA, 0.5), quantil(zeitenB, 0.5), quantil(zeitenA, 0.1), quantil(zeitenB, 0.1)};
}

// One save of the unit's payments on `db`'s connection, each amount a euro
// up and down in turn.
std::function<void()> zahlungenSpeichern(TestDatenbank& db)
{
    setzeDaten(&db.daten());
    auto objekt = std::shared_ptr<TBauObjekt>(TBauObjekt::Laden(zahlungsobjekt));
    auto schritt = std::make_shared<double>(1);
    return [&db, objekt, schritt] {
        setzeDaten(&db.daten());
        TEinzahlungenListe liste = objekt->ZahlungenLesen();
        for (TErwerberEinzahlung& e : liste)
            e.Betrag += *schritt;
        *schritt = -*schritt;
        if (!objekt->ZahlungenSpeichern(liste))
            std::fprintf(stderr, "Speichern gescheitert\n");
    };
}

std::function<void()> verbinden(const TestDatenbank& db)
{
    return [quelle = db.quelle()] {
        TDaten daten;
        if (!daten.verbinde(quelle))
            std::fprintf(stderr, "Keine Verbindung\n");
    };
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa() || !TestDatenbank::verfuegbar(TestDatenbank::Server::Tls))
        return 1;
    TestDatenbank ohneTls(TestDatenbank::MitDemo, TestDatenbank::Server::Tcp);
    TestDatenbank mitTls(TestDatenbank::MitDemo, TestDatenbank::Server::Tls);
    // The unit's payments screen holds 20 payments.
    for (TestDatenbank* db : {&ohneTls, &mitTls})
        for (int i = 0; i < 17; ++i)
            db->admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
                                     "VALUES (1000, '01.03.2003', 'Teilzahlung', %1)")
                          .arg(zahlungsobjekt));
    const TlsZustand tls = mitTls.daten().verschluesselung();
    double last = 0;
    getloadavg(&last, 1);
    std::printf("TLS: %s, %s; Last der Maschine: %.1f\n", qPrintable(tls.version), qPrintable(tls.chiffre), last);

    // One statement, one trip to the server and back: what TLS adds to each
    // trip, which a save pays once for every statement it sends.
    const auto abfrage = [](TestDatenbank& db) {
        return [&db] { db.daten().oeffne(u"LetzteInsertIDAbfragen"); };
    };
    const auto einzeln = imWechsel(abfrageRunden, abfrage(ohneTls), abfrage(mitTls));
    std::printf("Eine Abfrage, Median über %d: ohne TLS %.3f ms, mit TLS %.3f ms\n", abfrageRunden,
                einzeln.ohne, einzeln.mit);
    const std::function<void()> ohne = zahlungenSpeichern(ohneTls);
    std::printf("Anweisungen je Speichern: %d\n", zaehleAnweisungen(ohneTls, ohne));
    const auto speichern = imWechsel(speicherRunden, ohne, zahlungenSpeichern(mitTls));
    std::printf("Zahlungen speichern, Median über %d: ohne TLS %.2f ms, mit TLS %.2f ms\n", speicherRunden,
                speichern.ohne, speichern.mit);
    std::printf("Zahlungen speichern, schnellstes Zehntel: ohne TLS %.2f ms, mit TLS %.2f ms\n",
                speichern.ohneZehntel, speichern.mitZehntel);
    std::printf("Zahlungen speichern mit/ohne TLS (Ziel ≤ 1,2): Median %.3f, schnellstes Zehntel %.3f\n",
                speichern.mit / speichern.ohne, speichern.mitZehntel / speichern.ohneZehntel);

    const auto verbindung = imWechsel(verbindungsRunden, verbinden(ohneTls), verbinden(mitTls));
    std::printf("Verbinden, Median über %d: ohne TLS %.1f ms, mit TLS %.1f ms (Ziel < 100 ms)\n",
                verbindungsRunden, verbindung.ohne, verbindung.mit);
    setzeDaten(nullptr);
    return 0;
}
