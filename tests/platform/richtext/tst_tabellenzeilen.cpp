// Row paragraphs judged to stay on one line without being laid out, as the
// rows of a list filled from a template are: judged so only where that is
// sure, with the height the real layout gives, at the screen's resolution
// and at the printer's, for paragraphs just below, at and above the width.

#include "platform/richtext/Einzeiler.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

using Bereiche = QList<QTextLayout::FormatRange>;

QTextCharFormat schrift(bool fett = false)
{
    QFont s(QStringLiteral("Arial"));
    s.setPointSizeF(10);
    s.setBold(fett);
    QTextCharFormat f;
    f.setFont(s, QTextCharFormat::FontPropertiesAll);
    return f;
}

// The paragraphs of a template: a label in bold before a left tab, a number
// after a right tab, a centred title.
enum class Vorlage { LinksTab, RechtsTab, Mittig };

QTextBlockFormat absatzformat(Vorlage v)
{
    QTextBlockFormat f;
    if (v == Vorlage::LinksTab)
        f.setTabPositions({QTextOption::Tab(186.67, QTextOption::LeftTab)});
    if (v == Vorlage::RechtsTab)
        f.setTabPositions({QTextOption::Tab(306.67, QTextOption::RightTab)});
    if (v == Vorlage::Mittig)
        f.setAlignment(Qt::AlignHCenter);
    return f;
}

// The template's paragraph with `wert` where its value stands; the value in
// bold when `fett`.
Tabellenzeilen::Absatz absatz(Vorlage v, const QString& wert, bool fett = false)
{
    const QString vorn = v == Vorlage::LinksTab ? u"Name:\t"_qs : v == Vorlage::RechtsTab ? u"1.\t"_qs : QString();
    const QString text = vorn + wert;
    Bereiche formate;
    if (v == Vorlage::LinksTab) {
        formate.append({0, 5, schrift(true)});
        formate.append({5, int(text.size()) - 5, schrift(fett)});
    } else {
        formate.append({0, int(text.size()), schrift(fett)});
    }
    return {text, formate, absatzformat(v), schrift()};
}

QString gemessenerWert(Vorlage v)
{
    return v == Vorlage::LinksTab ? u"Käufer1 Max"_qs
                                  : v == Vorlage::RechtsTab ? u"12.000,00 EUR"_qs : u"Bauträger 1 – Bauvorhaben 1"_qs;
}

// A paragraph laid out as a row lays it out, at `breite` device pixels.
std::unique_ptr<QTextLayout> gesetzt(const Tabellenzeilen::Absatz& a, double breite, QPaintDevice* geraet)
{
    auto layout = std::make_unique<QTextLayout>(a.text, geraet ? QFont(a.zeichen.font(), geraet) : a.zeichen.font(),
                                                geraet);
    layout->setFormats(a.formate);
    QTextOption option;
    option.setAlignment(a.format.alignment());
    // (a layout on a device puts its tabs at the device's pixels itself)
    option.setTabs(a.format.tabPositions());
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine zeile = layout->createLine(); zeile.isValid(); zeile = layout->createLine())
        zeile.setLineWidth(breite);
    layout->endLayout();
    return layout;
}

// The least width (device pixels, to 1/64) at which the paragraph keeps to
// one line.
double knappsteBreite(const Tabellenzeilen::Absatz& a, QPaintDevice* geraet)
{
    double zuKlein = 1, reicht = 20000;
    while (reicht - zuKlein > 1.0 / 64) {
        const double mitte = (zuKlein + reicht) / 2;
        (gesetzt(a, mitte, geraet)->lineCount() == 1 ? reicht : zuKlein) = mitte;
    }
    return reicht;
}

// The heights of the rows of one column `breite` wide (96 dpi pixels), each
// holding one paragraph, measured one after the other as the viewer does.
QList<double> zeilenhoehen(const QList<Tabellenzeilen::Absatz>& absaetze, double breite, QPaintDevice* geraet)
{
    QTextDocument dokument;
    if (geraet)
        dokument.documentLayout()->setPaintDevice(geraet);
    Tabellenzeilen zeilen;
    auto form = std::make_shared<Tabellenzeilen::Form>();
    form->spalten = {breite};
    QList<double> hoehen;
    for (int i = 0; i < absaetze.size(); ++i) {
        Tabellenzeilen::Zelle zelle;
        zelle.absaetze = {absaetze[i]};
        zeilen.neueZeile(i, form, QList{zelle}, false);
    }
    for (int i = 0; i < absaetze.size(); ++i)
        hoehen.append(zeilen.intrinsicSize(&dokument, i, Tabellenzeilen::zeichenformat()).height());
    return hoehen;
}

}  // namespace

class TstTabellenzeilen : public QObject {
    Q_OBJECT

    QImage m_drucker{1, 1, QImage::Format_RGB32};

private Q_SLOTS:
    void initTestCase()
    {
        // a printer's resolution: 1,200 dpi
        m_drucker.setDotsPerMeterX(47244);
        m_drucker.setDotsPerMeterY(47244);
    }

    // A paragraph of the template laid out at a width, then the same with
    // another value at a width `abstand` pixels (96 dpi) more than the least
    // that keeps it on one line: judged to stay on one line only where it
    // clearly does, and in a row as high as laid out alone.
    void einzeilig_data()
    {
        QTest::addColumn<bool>("drucker");
        QTest::addColumn<int>("vorlage");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<double>("abstand");
        QTest::addColumn<bool>("erwartet");
        for (const bool drucker : {false, true}) {
            const auto zeile = [drucker](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromUtf8(name) + (drucker ? " 1200 dpi" : " Bildschirm")))
                       << drucker;
            };
            const int links = int(Vorlage::LinksTab), rechts = int(Vorlage::RechtsTab), mittig = int(Vorlage::Mittig);
            const QString name = u"Käufer Max Mustermann-Lüdenscheid"_qs;
            // longer than the room before the right tab
            const QString lang = u"1.234.567,00 EUR zugunsten der Sparkasse Musterstadt"_qs;
            zeile("klar darunter") << links << name << false << 80.0 << true;
            zeile("knapp darunter") << links << name << false << 0.5 << false;
            zeile("genau an der Breite") << links << name << false << 0.0 << false;
            zeile("darüber") << links << name << false << -0.5 << false;
            zeile("rechter Tab klar darunter") << rechts << u"1.234.567,00 EUR"_qs << false << 80.0 << true;
            zeile("rechter Tab knapp darunter") << rechts << lang << false << 0.5 << false;
            zeile("rechter Tab darüber") << rechts << lang << false << -0.5 << false;
            zeile("mittig klar darunter") << mittig << u"Bauträger 12 – Bauvorhaben Am Park"_qs << false << 80.0
                                           << true;
            // without a tab only its own width counts, not the measured one's near the edge
            zeile("mittig kürzer, gemessener an der Breite") << mittig << u"Bau 1"_qs << false << 0.5 << true;
            zeile("mittig darüber") << mittig << u"Bauträger 12 – Bauvorhaben Am Park"_qs << false << -0.5 << false;
            zeile("nur ein Leerzeichen") << links << u" "_qs << false << 80.0 << true;
            // pairs a font may set closer: measured as the layout sets them
            zeile("Buchstabenpaare") << links << u"AVATAR Wohnung Tür 7, Vöhringen"_qs << false << 80.0 << true;
            zeile("Wert fett") << links << name << true << 80.0 << false;
            // the lari sign, which Arial lacks: another font sets it, and the line is higher
            zeile("Zeichen aus anderer Schrift") << links << u"Käufer 100 ₾"_qs << false << 80.0 << false;
            zeile("Schrift von rechts nach links") << links << u"Käufer שלום"_qs << false << 80.0 << false;
            zeile("Zeilenumbruch im Wert") << links << u"Käufer\u2028Max"_qs << false << 80.0 << false;
            zeile("Tab im Wert") << links << u"Käufer\tMax"_qs << false << 80.0 << false;
        }
    }
    void einzeilig()
    {
        QFETCH(bool, drucker);
        QFETCH(int, vorlage);
        QFETCH(QString, wert);
        QFETCH(bool, fett);
        QFETCH(double, abstand);
        QFETCH(bool, erwartet);
        QPaintDevice* geraet = drucker ? &m_drucker : nullptr;
        const double masstab = drucker ? 12.5 : 1.0;
        const auto v = Vorlage(vorlage);
        const Tabellenzeilen::Absatz neu = absatz(v, wert, fett);
        const Tabellenzeilen::Absatz gemessen = absatz(v, gemessenerWert(v));
        const double breite = qMax(knappsteBreite(neu, geraet), knappsteBreite(gemessen, geraet)) + abstand * masstab;

        const auto layout = gesetzt(gemessen, breite, geraet);
        QCOMPARE(layout->lineCount(), 1);
        const std::optional<Einzeiler> einzeiler =
            Einzeiler::von(*layout, gemessen.text, gemessen.formate, gemessen.zeichen, geraet);
        QVERIFY(einzeiler);
        const bool bleibt = einzeiler->bleibtEinzeilig(neu.text, neu.formate, neu.zeichen);
        QCOMPARE(bleibt, erwartet);
        if (bleibt)
            QCOMPARE(gesetzt(neu, breite, geraet)->lineCount(), 1);

        const QList<double> allein = zeilenhoehen({neu}, breite / masstab, geraet);
        const QList<double> danach = zeilenhoehen({gemessen, neu}, breite / masstab, geraet);
        QCOMPARE(danach[1], allein[0]);
    }

    // Judged only after the layout of one line in hinted metrics: not after
    // two lines, nor where the layout takes design metrics.
    void keinUrteil()
    {
        const Tabellenzeilen::Absatz a = absatz(Vorlage::LinksTab, u"Käufer Max Mustermann-Lüdenscheid"_qs);
        const auto zwei = gesetzt(a, knappsteBreite(a, nullptr) - 1, nullptr);
        QCOMPARE(zwei->lineCount(), 2);
        QVERIFY(!Einzeiler::von(*zwei, a.text, a.formate, a.zeichen, nullptr));

        const auto design = gesetzt(a, 1000, nullptr);
        QTextOption option = design->textOption();
        option.setUseDesignMetrics(true);
        design->setTextOption(option);
        design->beginLayout();
        design->createLine().setLineWidth(1000);
        design->endLayout();
        QVERIFY(!Einzeiler::von(*design, a.text, a.formate, a.zeichen, nullptr));
    }
};

QTEST_MAIN(TstTabellenzeilen)
#include "tst_tabellenzeilen.moc"
