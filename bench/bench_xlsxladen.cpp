// Loading a large xlsx file of about 20 MB (400,000 rows of numbers,
// distinct texts, dates and formulas with their stored results): the time
// and the peak memory of the loading process. Each load runs in a child
// process, so that the peak is that of loading alone.

#include "platform/sheet/XlsxLeser.h"
#include "platform/sheet/XlsxSchreiber.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int zeilen = 400000;

QString grosseDatei()
{
    // The file is reused across runs when it already exists; only the first run pays for
    // generating it.
    const QString pfad = QDir::temp().filePath(QStringLiteral("domaro-bench-20mb.xlsx"));
    if (QFileInfo::exists(pfad))
        return pfad;
    Tabelle t;
    // A fixed seed gives the same names and amounts each time the file is built.
    QRandomGenerator zufall(42);
    QVector<std::pair<Adresse, Zelle>> zellen;
    zellen.reserve(zeilen * 5);
    for (int z = 1; z <= zeilen; ++z) {
        Zelle id, name, betrag, datum, formel;
        id.konstante = z;
        name.konstante = QStringLiteral("Erwerber %1, Wohnung %2").arg(zufall.bounded(1000000)).arg(z);
        betrag.konstante = zufall.bounded(100000000) / 100.0;
        // Days run 1 to 28 and months 1 to 12, both zero-padded, and years end in 10 to 24, all
        // derived from the row number.
        datum.konstante = QStringLiteral("%1.%2.20%3").arg(1 + z % 28, 2, 10, QChar(u'0')).arg(1 + z % 12, 2, 10, QChar(u'0')).arg(10 + z % 15);
        formel.formel = Formel::uebersetze(QStringLiteral("=C%1*1.19").arg(z));
        // The formula's stored result is filled in, so loading can read it without recalculating.
        formel.ergebnis = betrag.konstante.zahl() * 1.19;
        formel.gespeichert = true;
        for (auto [spalte, zelle] : {std::pair{1, &id}, {2, &name}, {3, &betrag}, {4, &datum}, {5, &formel}})
            zellen.append({Adresse{z, spalte}, *zelle});
    }
    t.ladeZellen(zellen);
    // When speichere returns a true result, an empty path comes back, and BM_XlsxLaden skips the
    // benchmark.
    if (XlsxSchreiber::speichere(t, pfad))
        return QString();
    return pfad;
}

void BM_XlsxLaden(benchmark::State& state)
{
    const QString pfad = grosseDatei();
    if (pfad.isEmpty()) {
        state.SkipWithError("Die Testdatei ließ sich nicht schreiben.");
        return;
    }
    long spitzeKb = 0;
    for (auto _ : state) {
        // Each load runs in a forked child, so ru_maxrss reflects loading alone and not the
        // parent's generation of the file.
        const pid_t kind = fork();
        if (kind == 0) {
            Tabelle t;
            // _exit leaves without running the parent's exit handlers. The exit code is 1 when
            // lade returns a true result or the formula in the last row reads 0.
            _exit(XlsxLeser::lade(pfad, t) || t.zahl(zeilen, 5) == 0 ? 1 : 0);
        }
        int status = 0;
        rusage verbrauch{};
        // wait4 returns the child's resource usage; on Linux, ru_maxrss is in kilobytes.
        wait4(kind, &status, 0, &verbrauch);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("Laden fehlgeschlagen");
        // The largest peak over both iterations is kept.
        spitzeKb = std::max(spitzeKb, verbrauch.ru_maxrss);
    }
    state.counters["DateiMB"] = double(QFileInfo(pfad).size()) / (1024 * 1024);
    state.counters["SpitzeMB"] = double(spitzeKb) / 1024;
    state.counters["Zellen"] = zeilen * 5;
}

}  // namespace

BENCHMARK(BM_XlsxLaden)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
