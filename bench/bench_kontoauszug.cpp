// Bank statements on a big bank of 60.000 units. A generated statement of
// 10.000 credits on the accounts of 200 projects is read, matched and shown
// in "Kontoauszüge - Zuordnung" (goal < 1 s); reading alone is compared
// with `xmllint --stream --noout` on the same file (goal ≤ 1,5; xmllint
// comes with Debian's libxml2-utils); 100 and 1.000 entries are booked, with
// the statements each takes (goal: the same number per entry, however many).
// The big bank is made only when a benchmark needs it:
// --benchmark_filter='^lesen/|xmllint' needs none.

#include "Benchumgebung.h"
#include "Camtmuster.h"
#include "Grossbank.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "disposition/TKontoauszugGUI.h"
#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "domain/Kontoauszug.h"
#include "platform/kontoauszug/Kontoauszugdateien.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString grosseDatei;
constexpr int projekte = 200;
constexpr int umsaetzeJeProjekt = 50;
constexpr int einheitenJeProjekt = 30;  // as the big bank has them
constexpr auto bankleitzahl = "36071323";

// The account of generated project `p` (0 …): "Baukonto" 7 followed by its ID.
QString iban(int p)
{
    const QString bban = QString::fromLatin1(bankleitzahl)
        + QStringLiteral("7%1").arg(100000 + p, 8, 10, QChar(u'0')).rightJustified(10, u'0');
    // Check digits: the remainder of the BBAN with "DE00" (1314 00) behind it.
    int rest = 0;
    for (const QChar c : QString(bban + u"131400"))
        rest = (rest * 10 + c.digitValue()) % 97;
    return QStringLiteral("DE%1").arg(98 - rest, 2, 10, QChar(u'0')) + bban;
}

// Credits of the project's buyers, found by customer number, by unit or by
// name in turn; `runde` makes the references new.
std::vector<Musterauszug> erzeugeAuszug(int anzahlProjekte, int jeProjekt, int runde)
{
    std::vector<Musterauszug> auszuege;
    for (int p = 0; p < anzahlProjekte; ++p) {
        Musterauszug a{iban(p), {}};
        for (int i = 0; i < jeProjekt; ++i) {
            const int nr = i % einheitenJeProjekt;
            const int seq = p * einheitenJeProjekt + (nr % 3 == 0 ? nr + 1 : nr);  // every third unit is unsold
            Musterumsatz u;
            u.bankreferenz = QStringLiteral("B%1-%2-%3").arg(runde).arg(p).arg(i);
            u.betrag = QStringLiteral("%1.%2").arg(1000 + i).arg(i % 100, 2, 10, QChar(u'0'));
            switch (i % 3) {
            case 0:
                u.auftraggeber = QStringLiteral("Notariat Anderkonto");
                u.zweck = {QStringLiteral("Kaufpreisrate Kunde K%1").arg(seq)};
                break;
            case 1:
                u.auftraggeber = QStringLiteral("Sparkasse");
                u.zweck = {QStringLiteral("Rate Wohnung %1").arg(seq % einheitenJeProjekt + 1)};
                break;
            default:
                u.auftraggeber = QStringLiteral("Max Käufer%1").arg(seq);
                u.zweck = {QStringLiteral("Kaufpreis"), QStringLiteral("Rate 3")};
            }
            a.umsaetze.push_back(u);
        }
        auszuege.push_back(a);
    }
    return auszuege;
}

// The big bank, made when a benchmark first needs it; the projects get
// accounts of digits.
std::unique_ptr<TestDatenbank> bank;

TestDatenbank& grosseBank()
{
    if (!bank) {
        bank = std::make_unique<TestDatenbank>();
        Grossbankumfang umfang;
        umfang.nurStammdaten = true;  // the statements meet units and buyers, nothing else
        erzeugeGrossbank(*bank, umfang);
        bank->admin(QStringLiteral("UPDATE bauvorhaben SET BV_Konto = CONCAT('7', LPAD(ID, 8, '0')) WHERE ID >= 100000"));
    }
    return *bank;
}

void anmelden()
{
    setzeDaten(&grosseBank().daten());
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
}

void lesen(benchmark::State& state)
{
    for (auto _ : state) {
        const Kontoauszugdateien d = KontoauszuegeLesen({grosseDatei});
        benchmark::DoNotOptimize(d.umsaetze.size());
    }
}

void xmllint(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        state.SkipWithError("xmllint fehlt (Debian: libxml2-utils)");
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--stream"), QStringLiteral("--noout"), grosseDatei});
        p.waitForFinished(-1);
    }
}

void lesenZuordnenZeigen(benchmark::State& state)
{
    anmelden();
    for (auto _ : state) {
        TKontoauszugGUI gui;
        if (!gui.Laden({grosseDatei}))
            state.SkipWithError("nicht geladen");
        gui.show();
        QApplication::processEvents();
        state.PauseTiming();
        gui.reject();  // gives up the locks
        state.ResumeTiming();
    }
}

// Books `range(0)` entries, new ones each round; the statements per entry
// stay the same however many there are.
void buchen(benchmark::State& state)
{
    anmelden();
    static int runde = 0;
    int anweisungen = 0, gebucht = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKontoauszug k;
        const CamtAuszug a = CamtLesen(camtXml(erzeugeAuszug(int(state.range(0)) / 50, 50, ++runde)), QString());
        k.Laden(a.umsaetze, QString::fromLatin1(bankleitzahl));
        grosseBank().daten().setzeBeobachter([&](const Anweisung&) { ++anweisungen; });
        state.ResumeTiming();
        gebucht += k.Buchen().anzahl;
        state.PauseTiming();
        grosseBank().daten().setzeBeobachter(nullptr);
        k.Freigeben();
        state.ResumeTiming();
    }
    state.counters["Gebucht"] = double(gebucht) / double(state.iterations());
    state.counters["AnweisungenJeUmsatz"] = gebucht ? double(anweisungen) / gebucht : 0.0;
}

BENCHMARK(lesen)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(xmllint)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(lesenZuordnenZeigen)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(buchen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    MeldungsRekorder meldungen;
    QTemporaryDir ordner;
    grosseDatei = ordner.filePath(QStringLiteral("gross.xml"));
    const QByteArray xml = camtXml(erzeugeAuszug(projekte, umsaetzeJeProjekt, 0));
    schreibeDatei(grosseDatei, xml);
    std::printf("Datei: %.1f MB, %d Umsätze auf %d Konten\n", double(xml.size()) / 1e6, projekte * umsaetzeJeProjekt,
                projekte);

    benchmark::Initialize(&argc, argv);
    Medianbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    bericht.druckeVerhaeltnis("Lesen im Verhältnis zu xmllint --stream (Ziel ≤ 1,5)", "lesen", "xmllint");
    SetzeEinstellungen(nullptr);
    SetzeAktuellenAnwender(nullptr);
    bank.reset();
    return 0;
}
