// Reading a 100-page RTF (tables, two fonts, umlauts, colours, a page break
// per page) into a document laid out on A4 pages, and reading it alone,
// against `unrtf --text` on the same file; prints the ratios. Goal: not
// slower than unrtf. Run: build-*/bench/bench_richtext

#include "platform/richtext/RtfDokument.h"
#include "platform/richtext/RtfLeser.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>
#include <map>

namespace {

QString g_datei;

QByteArray hundertSeiten()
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
        QTextTable* t = d.fuegeTabelleEin(8);
        for (int zeile = 0; zeile < 8; ++zeile) {
            RtfDokument::schreibeInZelle(t, zeile, 0, QStringLiteral("Wohnung Süd %1 (%1)").arg(zeile + 1));
            RtfDokument::schreibeInZelle(t, zeile, 1, QStringLiteral("%1.500,00 €").arg(100 + zeile), Absatzstil::Rechts);
        }
        d.caretAnsEnde();
        d.caret().setCharFormat(arial);
        d.fuegeTextEin(QStringLiteral("Musterstadt, den 10.12.2026"));
    }
    return d.alsRtf();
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
        QTextFrameFormat rahmen = dokument.rootFrame()->frameFormat();
        rahmen.setMargin(masse::mmAlsPixel(20));
        dokument.rootFrame()->setFrameFormat(rahmen);
        dokument.setPageSize(QSizeF(masse::mmAlsPixel(210), masse::mmAlsPixel(297)));
        seiten = dokument.pageCount();
        benchmark::DoNotOptimize(seiten);
    }
    state.counters["Seiten"] = seiten;
    state.counters["KB"] = rtf.size() / 1024.0;
}
BENCHMARK(RtfLesenUndSetzen)->Unit(benchmark::kMillisecond)->UseRealTime();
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
BENCHMARK(RtfLesen)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(UnrtfText)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints as usual and keeps each benchmark's time for the ratio.
class Zeiten : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred)
                ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir ordner;
    g_datei = ordner.filePath(QStringLiteral("hundert.rtf"));
    QFile datei(g_datei);
    datei.open(QIODevice::WriteOnly);
    datei.write(hundertSeiten());
    datei.close();

    Zeiten zeiten;
    benchmark::RunSpecifiedBenchmarks(&zeiten);
    const auto unrtf = zeiten.ms.find("UnrtfText/real_time");
    for (const char* name : {"RtfLesenUndSetzen", "RtfLesen"}) {
        const auto wir = zeiten.ms.find(std::string(name) + "/real_time");
        if (wir != zeiten.ms.end() && unrtf != zeiten.ms.end())
            std::printf("Verhältnis %s / unrtf --text: %.2f (unter 1 ist schneller als unrtf)\n", name,
                        wir->second / unrtf->second);
    }
    benchmark::Shutdown();
    return 0;
}
