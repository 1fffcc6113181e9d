// Eight clients saving payments in a loop for 30 s, against one server and
// against the cluster of scripts/cluster (DOMARO_CLUSTER): saves per second
// and the 99th percentile of a save, with the ratio cluster/single; then the
// cluster again with node 1 stopped after 10 s: how long the clients stalled.
// Each client is a process of its own (this program started again), with its
// own unit, so that the figures are the servers' and not the clients' locks.

#include "Benchumgebung.h"
#include "Cluster.h"
#include "MeldungsRekorder.h"
#include "domain/Bauobjekt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <memory>

namespace {

constexpr int klienten = 8;
constexpr int sekunden = 30;
constexpr auto aufgabeVariable = "DOMARO_BENCHKLIENT";

// A client: "einzeln|<database>|<unit>" or "cluster|<database>|<unit>|<first node>".
// Saves the unit's payments, each amount a cent up and down in turn, until
// the time is over; writes one line per save: its end (ms since the start),
// its duration (µs) and 1 for saved, 0 for failed.
int klient(const QString& aufgabe)
{
    const QStringList teile = aufgabe.split(u'|');
    Datenquelle quelle;
    if (teile[0] == u"einzeln") {
        quelle.name = QStringLiteral("PARZO");
        quelle.server = QStringLiteral("localhost");
        quelle.socket = qEnvironmentVariable("DOMARO_TEST_SOCKET");
        quelle.benutzer = QStringLiteral("root");
        quelle.datenbank = teile[1];
    } else {
        const int erster = teile[3].toInt();
        quelle = ClusterDatenbank::quelle(teile[1], {erster, erster % 3 + 1, (erster + 1) % 3 + 1});
    }
    TDaten daten;
    if (!daten.verbinde(quelle))
        return 90;
    setzeDaten(&daten);
    MeldungsRekorder stumm;
    const auto objekt = TBauObjekt::Laden(teile[2].toInt());
    if (!objekt)
        return 91;
    const TEinzahlungenListe geladen = objekt->ZahlungenLesen();
    QTextStream aus(stdout);
    QElapsedTimer uhr;
    uhr.start();
    for (double schritt = 0.01; uhr.elapsed() < sekunden * 1000; schritt = -schritt) {
        TEinzahlungenListe liste = geladen;
        for (TErwerberEinzahlung& e : liste)
            e.Betrag += schritt > 0 ? schritt : 0;
        const qint64 anfang = uhr.nsecsElapsed();
        const bool ok = objekt->ZahlungenSpeichern(liste);
        const qint64 ende = uhr.nsecsElapsed();
        aus << ende / 1000000 << ' ' << (ende - anfang) / 1000 << ' ' << int(ok) << '\n';
        if (!ok)
            QThread::msleep(50);  // as a clerk would not retry at once
    }
    return 0;
}

struct Lastergebnis {
    double proSekunde = 0;
    double p99ms = 0;
    int fehler = 0;
    double laengsteStockungMs = 0;  // the longest time a client saved nothing
};

Lastergebnis lauf(const QString& art, const QString& datenbank, const QList<int>& objekte, bool knotenAusfall)
{
    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (int i = 0; i < klienten; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(aufgabeVariable), art + u'|' + datenbank + u'|'
                                                                  + QString::number(objekte[i]) + u'|'
                                                                  + QString::number(i % 3 + 1));
        p->setProcessEnvironment(umgebung);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        prozesse.push_back(std::move(p));
    }
    if (knotenAusfall) {
        QThread::sleep(10);
        std::printf("  Knoten 1 wird gestoppt …\n");
        ClusterDatenbank::stoppeKnoten(1);
    }
    Lastergebnis e;
    std::vector<qint64> dauern;
    int gespeichert = 0;
    for (auto& p : prozesse) {
        p->waitForFinished((sekunden + 60) * 1000);
        qint64 letzte = 0;
        for (const QByteArray& zeile : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = zeile.split(' ');
            if (f.size() != 3)
                continue;
            const qint64 ende = f[0].toLongLong();
            if (f[2] == "1") {
                ++gespeichert;
                dauern.push_back(f[1].toLongLong());
                e.laengsteStockungMs = std::max(e.laengsteStockungMs, double(ende - letzte));
                letzte = ende;
            } else {
                ++e.fehler;
            }
        }
        if (p->exitCode() != 0)
            std::printf("  Klient endete mit %d\n", p->exitCode());
    }
    std::sort(dauern.begin(), dauern.end());
    e.proSekunde = double(gespeichert) / sekunden;
    if (!dauern.empty())
        e.p99ms = double(dauern[std::min(dauern.size() - 1, size_t(double(dauern.size()) * 0.99))]) / 1000.0;
    std::printf("%-34s %7.1f Speicherungen/s  99. Perzentil %7.2f ms  gescheitert %3d  längste Stockung %7.0f ms\n",
                qPrintable(art + (knotenAusfall ? QStringLiteral(" mit Ausfall") : QString())), e.proSekunde,
                e.p99ms, e.fehler, e.laengsteStockungMs);
    std::fflush(stdout);
    return e;
}

// The first `klienten` units, each with three payments.
QList<int> objekteVorbereiten(const std::function<qint64(const QString&)>& zahl,
                              const std::function<void(const QString&)>& admin)
{
    QList<int> objekte;
    for (int i = 0; i < klienten; ++i)
        objekte.append(int(zahl(QStringLiteral("SELECT ID FROM bauobjekt ORDER BY ID LIMIT 1 OFFSET %1").arg(i))));
    for (int id : objekte)
        for (int z = 0; z < 3; ++z)
            admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) VALUES "
                                 "(1000, '01.03.2003', 'Lasttest', %1)")
                      .arg(id));
    return objekte;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(aufgabeVariable))
        return klient(qEnvironmentVariable(aufgabeVariable));
    if (!BenchServerDa())
        return 1;
    if (!ClusterDatenbank::verfuegbar()) {
        std::fprintf(stderr, "Kein Cluster: bench_cluster läuft mit DOMARO_CLUSTER (scripts/cluster start)\n");
        return 1;
    }
    std::printf("%d Klienten speichern je %d s die Zahlungen ihrer Einheit\n", klienten, sekunden);
    TestDatenbank einzeln;
    const QList<int> objekte1 = objekteVorbereiten([&](const QString& s) { return einzeln.zahl(s); },
                                                   [&](const QString& s) { einzeln.admin(s); });
    const Lastergebnis e = lauf(QStringLiteral("einzeln"), einzeln.name(), objekte1, false);

    ClusterDatenbank cluster;
    const QList<int> objekte3 = objekteVorbereiten([&](const QString& s) { return cluster.zahl(1, s); },
                                                   [&](const QString& s) { cluster.admin(1, s); });
    const Lastergebnis c = lauf(QStringLiteral("cluster"), cluster.name(), objekte3, false);
    std::printf("Cluster/Einzelserver: Speicherungen/s %.2f, 99. Perzentil %.2f\n", c.proSekunde / e.proSekunde,
                c.p99ms / e.p99ms);
    std::fflush(stdout);

    lauf(QStringLiteral("cluster"), cluster.name(), objekte3, true);
    std::printf("  Knoten 1 wird wieder gestartet …\n");
    std::fflush(stdout);
    ClusterDatenbank::starteKnoten();
    return 0;
}
