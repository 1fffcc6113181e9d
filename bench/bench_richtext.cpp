// Reading a 100-page RTF (tables, two fonts, umlauts, colours, a page break
// per page) into a document set in A4 pages as preview, print and page count
// do (Seitensatz on a PDF device), and reading it alone, against
// `unrtf --text` on the same file; setting in pages the same letters with
// their table rows as tab-separated paragraphs instead; page count, preview
// and print of one document through one Seitensatz. Prints the ratios. Goals:
// reading and laying out at most 1.0 x unrtf, a table at most 1.2 x the same
// text as paragraphs. Further: a price list of one table over 2,000 pages
// read and set in pages, and the time and peak memory of reading 20 MB of
// table rows (goals: under 5 s, under 3 x the file size), with what the
// finished document holds of it. The repetitions
// of the benchmarks that make a ratio run in turn with one another. Run:
// build-*/bench/bench_richtext

#include "Wechselfolge.h"
#include "platform/richtext/RtfDokument.h"
#include "platform/richtext/RtfLeser.h"
#include "platform/richtext/Seitensatz.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>
#include <map>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString g_datei;
QByteArray g_mitTabellen;
QByteArray g_ohneTabellen;

QByteArray hundertSeiten(bool tabellen = true)
{
    RtfDokument d;
    QTextCharFormat arial;
    arial.setFontFamilies({QStringLiteral("Arial")});
    arial.setFontPointSize(10);
    QTextCharFormat times = arial;
    times.setFontFamilies({QStringLiteral("Times New Roman")});
    times.setFontPointSize(12);
    QTextCharFormat titel = arial;
    titel.setFontWeight(QFont::Bold);
    titel.setFontPointSize(14);
    titel.setForeground(QColor(0, 0, 128));
    for (int seite = 1; seite <= 100; ++seite) {
        if (seite > 1)
            d.fuegeSeitenumbruchEin();
        d.caret().setCharFormat(titel);
        d.fuegeTextEin(QStringLiteral("Freistellungsverpflichtungserklärung Nr. %1\n").arg(seite));
        for (int absatz = 0; absatz < 6; ++absatz) {
            d.caret().setCharFormat(absatz % 2 ? times : arial);
            d.fuegeTextEin(u"Wir verpflichten uns gegenüber dem Erwerber, die Grundstücksfläche nach Maßgabe "
                           "der Bestimmungen freizugeben, sobald der Kaufpreis von 250.000,00 € gezahlt ist. "
                           "Ärger, Öl, Übel, Straße — „Anführung“ und ‚halbe‘.\n"_qs);
        }
        if (tabellen) {
            QTextTable* t = d.fuegeTabelleEin(8);
            for (int zeile = 0; zeile < 8; ++zeile) {
                RtfDokument::schreibeInZelle(t, zeile, 0, QStringLiteral("Wohnung Süd %1 (%1)").arg(zeile + 1));
                RtfDokument::schreibeInZelle(t, zeile, 1, QStringLiteral("%1.500,00 €").arg(100 + zeile),
                                             Absatzstil::Rechts);
            }
            d.caretAnsEnde();
        } else {
            QTextBlockFormat spalten;
            spalten.setTabPositions({QTextOption::Tab(333, QTextOption::RightTab)});
            for (int zeile = 0; zeile < 8; ++zeile) {
                d.caret().setBlockFormat(spalten);
                d.fuegeTextEin(QStringLiteral("Wohnung Süd %1 (%1)\t%2.500,00 €\n").arg(zeile + 1).arg(100 + zeile));
            }
            d.caret().setBlockFormat(QTextBlockFormat());
        }
        d.caret().setCharFormat(arial);
        d.fuegeTextEin(QStringLiteral("Musterstadt, den 10.12.2026"));
    }
    return d.alsRtf();
}

// One table of two cells a row, as LibreOffice writes it: at least `bytes`
// of RTF, or `zeilen` rows.
QByteArray preisliste(qsizetype bytes, int zeilen = 0)
{
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n");
    for (int zeile = 1; rtf.size() < bytes || zeile <= zeilen; ++zeile) {
        rtf += "\\trowd\\trgaph70\\cellx4536\\cellx9072\\pard\\intbl Wohnung S\\u252?d ";
        rtf += QByteArray::number(zeile) + " (" + QByteArray::number(zeile) + ")\\cell\\pard\\intbl\\qr ";
        rtf += QByteArray::number(100 + zeile % 900) + ".500,00 \\u8364?\\cell\\row\n";
    }
    return rtf + "\\pard Musterstadt, den 10.12.2026\\par}";
}

// Setting a document in pages as preview, print and page count do: the
// copy for the layout and its layout on a PDF device.
int setzeSeiten(const QTextDocument& dokument, const Seitenformat& seite)
{
    QPdfWriter geraet(QString{});
    const int seiten = Seitensatz(dokument, seite, geraet).seitenzahl();
    Seitensatz::vergiss();
    return seiten;
}

void RtfLesenUndSetzen(benchmark::State& state)
{
    QFile datei(g_datei);
    datei.open(QIODevice::ReadOnly);
    const QByteArray rtf = datei.readAll();
    int seiten = 0;
    for (auto _ : state) {
        QTextDocument dokument;
        Seitenformat seite;
        RtfLeser::lese(rtf, dokument, seite);
        seiten = setzeSeiten(dokument, seite);
    }
    state.counters["Seiten"] = seiten;
    state.counters["KB"] = rtf.size() / 1024.0;
}
BENCHMARK(RtfLesenUndSetzen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly();
// Setting in pages alone, the letters with tables and the same letters with
// tab-separated paragraphs in their place.
void Setzen(benchmark::State& state, const QByteArray* rtf)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTextDocument dokument;
        Seitenformat seite;
        RtfLeser::lese(*rtf, dokument, seite);
        state.ResumeTiming();
        benchmark::DoNotOptimize(setzeSeiten(dokument, seite));
    }
}
BENCHMARK_CAPTURE(Setzen, Tabellen, &g_mitTabellen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(Setzen, Absaetze, &g_ohneTabellen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly();

// What the program does with a letter: page count, preview, print, each
// through Seitensatz on a 1200 dpi device; the layout is made once.
void SeitenzahlVorschauDruck(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTextDocument dokument;
        Seitenformat seite;
        RtfLeser::lese(g_mitTabellen, dokument, seite);
        state.ResumeTiming();
        for (int mal = 0; mal < 3; ++mal) {
            QPdfWriter geraet(QString{});
            benchmark::DoNotOptimize(Seitensatz(dokument, seite, geraet).seitenzahl());
        }
    }
}
BENCHMARK(SeitenzahlVorschauDruck)->Unit(benchmark::kMillisecond)->UseRealTime();

// A price list of one table of 75,000 rows (about 2,000 pages), read and set
// in pages as the page count of the preview does.
void Preisliste2000Seiten(benchmark::State& state)
{
    const QByteArray rtf = preisliste(0, 75000);
    int seiten = 0;
    for (auto _ : state) {
        QTextDocument dokument;
        Seitenformat seite;
        RtfLeser::lese(rtf, dokument, seite);
        QPdfWriter geraet(QString{});
        seiten = Seitensatz(dokument, seite, geraet).seitenzahl();
        Seitensatz::vergiss();
    }
    state.counters["Seiten"] = seiten;
    state.counters["MB"] = rtf.size() / 1048576.0;
}
BENCHMARK(Preisliste2000Seiten)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Reading 20 MB of table rows in a process of its own: its peak memory
// beyond that of a process reading a table of one row, against the size of
// the file, and the time it takes beyond that process's. The peak is the one
// the process reports of its own memory (VmHWM): the peak in its rusage
// holds whatever this process had resident when it started it, even through
// posix_spawn, and so rose and fell with the benchmarks run before. What
// stays resident once reading is done and the free memory is given back is
// what the document itself holds: the peak cannot fall below it.
struct Lesung {
    long spitzeKb = -1;
    long bleibtKb = -1;
    double sekunden = 0;  // from the start of the process to its end
    double cpuSekunden = 0;
};

Lesung lesen(const QString& datei)
{
    QByteArray pfad = QFile::encodeName(datei);
    char name[] = "bench_richtext";
    char schalter[] = "--nur-lesen";
    char* argumente[] = {name, schalter, pfad.data(), nullptr};
    int leitung[2];
    if (pipe(leitung) != 0)
        return {};
    posix_spawn_file_actions_t umleitung;
    posix_spawn_file_actions_init(&umleitung);
    posix_spawn_file_actions_adddup2(&umleitung, leitung[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&umleitung, leitung[0]);
    QElapsedTimer uhr;
    uhr.start();
    pid_t kind = 0;
    const bool gestartet = posix_spawn(&kind, "/proc/self/exe", &umleitung, nullptr, argumente, environ) == 0;
    posix_spawn_file_actions_destroy(&umleitung);
    close(leitung[1]);
    QByteArray ausgabe;
    char puffer[256];
    for (ssize_t n; gestartet && (n = read(leitung[0], puffer, sizeof puffer)) > 0;)
        ausgabe.append(puffer, n);
    close(leitung[0]);
    if (!gestartet)
        return {};
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    const QList<QByteArray> zahlen = ausgabe.simplified().split(' ');
    bool spitzeGelesen = false;
    bool bleibtGelesen = false;
    const long spitzeKb = zahlen.value(0).toLong(&spitzeGelesen);
    const long bleibtKb = zahlen.value(1).toLong(&bleibtGelesen);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !spitzeGelesen || !bleibtGelesen)
        return {};
    const auto sekunden = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {spitzeKb, bleibtKb, double(uhr.nsecsElapsed()) / 1e9,
            sekunden(verbrauch.ru_utime) + sekunden(verbrauch.ru_stime)};
}

void RtfLesenSpeicher(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString gross = ordner.filePath(QStringLiteral("gross.rtf"));
    const QString klein = ordner.filePath(QStringLiteral("klein.rtf"));
    for (const auto& [pfad, bytes] : {std::pair{gross, qsizetype(20 * 1048576)}, std::pair{klein, qsizetype(0)}}) {
        QFile datei(pfad);
        datei.open(QIODevice::WriteOnly);
        datei.write(preisliste(bytes, 1));
    }
    Lesung voll;
    Lesung leer;
    for (auto _ : state) {
        voll = lesen(gross);
        leer = lesen(klein);
        if (voll.spitzeKb < 0 || leer.spitzeKb < 0)
            state.SkipWithError("Lesen fehlgeschlagen");
    }
    const double spitzeMb = (voll.spitzeKb - leer.spitzeKb) / 1024.0;
    const double dokumentMb = (voll.bleibtKb - leer.bleibtKb) / 1024.0;
    const double dateiMb = QFileInfo(gross).size() / 1048576.0;
    state.counters["DateiMB"] = dateiMb;
    state.counters["SpitzeMB"] = spitzeMb;
    state.counters["xDatei"] = spitzeMb / dateiMb;
    state.counters["DokumentMB"] = dokumentMb;
    state.counters["DokumentXDatei"] = dokumentMb / dateiMb;
    state.counters["LesenS"] = voll.sekunden - leer.sekunden;
    state.counters["LesenCpuS"] = voll.cpuSekunden - leer.cpuSekunden;
}
BENCHMARK(RtfLesenSpeicher)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same without laying out the pages.
void RtfLesen(benchmark::State& state)
{
    QFile datei(g_datei);
    datei.open(QIODevice::ReadOnly);
    const QByteArray rtf = datei.readAll();
    for (auto _ : state) {
        QTextDocument dokument;
        Seitenformat seite;
        RtfLeser::lese(rtf, dokument, seite);
    }
}
BENCHMARK(RtfLesen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly();

void UnrtfText(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) {
        state.SkipWithError("unrtf ist nicht installiert (Debian-Paket unrtf)");
        return;
    }
    for (auto _ : state) {
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), g_datei});
        unrtf.waitForFinished(-1);
        benchmark::DoNotOptimize(unrtf.readAllStandardOutput());
    }
}
BENCHMARK(UnrtfText)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly();

// Prints as usual and keeps each benchmark's time for the ratios: the
// median of those repeated.
class Zeiten : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (median || run.repetitions <= 1))
                ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--nur-lesen") == 0) {
        QGuiApplication anwendung(argc, argv);
        QFile datei(QFile::decodeName(argv[2]));
        if (!datei.open(QIODevice::ReadOnly))
            return 1;
        QTextDocument dokument;
        Seitenformat seite;
        if (!RtfLeser::lese(datei.readAll(), dokument, seite))
            return 1;
        // the peak of this process's own memory and what stays of it with the
        // document, in kB, to the caller
        malloc_trim(0);
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 1;
        QByteArray spitze;
        QByteArray bleibt;
        for (QByteArray zeile = status.readLine(); !zeile.isEmpty(); zeile = status.readLine()) {
            if (zeile.startsWith("VmHWM:"))
                spitze = zeile.mid(6).trimmed().chopped(3);  // without " kB"
            else if (zeile.startsWith("VmRSS:"))
                bleibt = zeile.mid(6).trimmed().chopped(3);
        }
        if (spitze.isEmpty() || bleibt.isEmpty())
            return 1;
        std::printf("%s %s\n", spitze.constData(), bleibt.constData());
        return 0;
    }
    QGuiApplication anwendung(argc, argv);
    Benchmarkumgebung umgebung(argc, argv);

    QTemporaryDir ordner;
    g_datei = ordner.filePath(QStringLiteral("hundert.rtf"));
    QFile datei(g_datei);
    datei.open(QIODevice::WriteOnly);
    g_mitTabellen = hundertSeiten();
    g_ohneTabellen = hundertSeiten(false);
    datei.write(g_mitTabellen);
    datei.close();

    Zeiten zeiten;
    benchmark::RunSpecifiedBenchmarks(&zeiten);
    const auto unrtf = zeiten.ms.find("UnrtfText");
    for (const char* name : {"RtfLesenUndSetzen", "RtfLesen"}) {
        const auto wir = zeiten.ms.find(name);
        if (wir != zeiten.ms.end() && unrtf != zeiten.ms.end())
            std::printf("Verhältnis %s / unrtf --text: %.2f (Ziel beim Lesen und Setzen: höchstens 1,0)\n", name,
                        wir->second / unrtf->second);
    }
    const auto tabellen = zeiten.ms.find("Setzen/Tabellen");
    const auto absaetze = zeiten.ms.find("Setzen/Absaetze");
    if (tabellen != zeiten.ms.end() && absaetze != zeiten.ms.end())
        std::printf("Verhältnis Setzen Tabellen / Absätze: %.2f (Ziel: höchstens 1,2)\n",
                    tabellen->second / absaetze->second);
    benchmark::Shutdown();
    return 0;
}
