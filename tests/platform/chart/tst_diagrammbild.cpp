/*
 * Renders the sample chart from Beispieldiagramm.h, and variants of it in several styles, with
 * DiagrammAnsicht into an 800×500 image. It checks the result against regions that
 * DiagrammAufteilung computes for the same chart and size: bar faces, the legend band, label
 * fields and the front of the floor. The static helpers lead from chart to image (male) to counted
 * pixels (zaehle, dunkle, linkeKante) or scanned lines (reihenfolge, deckung), and each test
 * combines them. Two further tests compare the clipboard copy with a grab of the widget and read a
 * printed PDF back as text.
 */
#include "Beispieldiagramm.h"
#include "platform/chart/DiagrammAnsicht.h"
#include "platform/chart/DiagrammAufteilung.h"

#include <QClipboard>
#include <QPrinter>
#include <QtTest>

// The chart is judged by its pixels: the renders go to the test's folder as
// PNG files (diagramm_*.png; the print as diagramm_druck.pdf) for a look, and
// the checks count the exact colours the painter uses for bar faces, depth
// sides and walls.
class TestDiagrammBild : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each _data function fills the rows of the test of the same name, which reads them with
    // QFETCH; the row tag also names the saved PNG.
    void dreiReihenMitBeschriftungen_data();
    void dreiReihenMitBeschriftungen();
    void dreiDZeigtTiefe();
    void anordnungHinterOderNebeneinander_data();
    void anordnungHinterOderNebeneinander();
    void balkenabstand_data();
    void balkenabstand();
    void zuGrosseWerteBleibenImKasten();
    void leeresDiagrammZeigtSeineAchse();
    void zwischenablageZeigtDasDiagramm();
    void druckAlsPdf();

private:
    // The same size is used for rendering and for every DiagrammAufteilung built here; if the two
    // differed, the computed regions would no longer fall on the rendered pixels.
    static constexpr QSize groesse{800, 500};
    // The chart is taken by value, so each call styles its own copy; without a second argument it
    // styles the sample chart.
    static Diagramm mitStil(Stil stil, Diagramm diagramm = beispieldiagramm());
    static Diagramm alleVerkauft();
    static QImage male(const Diagramm& diagramm, const QString& name);
    static int zaehle(const QImage& bild, const QColor& farbe, const QRect& bereich);
    static int dunkle(const QImage& bild, const QRect& bereich);
    static int linkeKante(const QImage& bild, const QColor& farbe);
    static double sichtbar(const QImage& bild, const Diagramm& diagramm, int reihe);
    static QList<int> reihenfolge(const QImage& bild, const Diagramm& diagramm, int y);
    static double deckung(const QImage& bild, const Diagramm& diagramm, int y);
    static int grundlinie(const Diagramm& diagramm);
};

Diagramm TestDiagrammBild::mitStil(Stil stil, Diagramm diagramm)
{
    diagramm.setzeStil(stil);
    return diagramm;
}

// Every bar present, so that a line near the floor crosses all of them.
Diagramm TestDiagrammBild::alleVerkauft()
{
    // Point 2 of the sample (unit 3, not sold) has 0 paid and 0 requested, so series 0 and 1 would
    // have no bar there; 10000 and 20000 give it small bars.
    Diagramm diagramm = beispieldiagramm();
    diagramm.setzeWert(0, 2, 10000);
    diagramm.setzeWert(1, 2, 20000);
    return diagramm;
}

QImage TestDiagrammBild::male(const Diagramm& diagramm, const QString& name)
{
    DiagrammAnsicht ansicht;
    ansicht.setzeDiagramm(diagramm);
    // Format_RGB32 stores pixels as 0xffRRGGBB, the same form QColor::rgb() returns, so the exact
    // comparisons in the helpers can match.
    const QImage bild = ansicht.bild(groesse).convertToFormat(QImage::Format_RGB32);
    // The saved file only serves a look at the render; the image is returned whether or not saving
    // worked.
    bild.save(QCoreApplication::applicationDirPath() + u"/diagramm_" + name + u".png");
    return bild;
}

int TestDiagrammBild::zaehle(const QImage& bild, const QColor& farbe, const QRect& bereich)
{
    int anzahl = 0;
    // Clipping to the image lets callers pass regions that reach past the edges, such as the one
    // below the plot with the full height.
    const QRect innen = bereich.intersected(bild.rect());
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            anzahl += bild.pixelColor(x, y).rgb() == farbe.rgb();
    return anzahl;
}

int TestDiagrammBild::dunkle(const QImage& bild, const QRect& bereich)
{
    int anzahl = 0;
    const QRect innen = bereich.intersected(bild.rect());
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            anzahl += qGray(bild.pixel(x, y)) < 100;
    return anzahl;
}

// The first column of pixels that shows the colour.
int TestDiagrammBild::linkeKante(const QImage& bild, const QColor& farbe)
{
    // Scanning column by column makes the first hit the leftmost one; -1 means the colour does not
    // appear.
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixel(x, y) == farbe.rgb())
                return x;
    return -1;
}

// How much of a series' front faces is not covered by other bars.
double TestDiagrammBild::sichtbar(const QImage& bild, const Diagramm& diagramm, int reihe)
{
    const DiagrammAufteilung aufteilung(diagramm, QRectF(QPoint(), groesse));
    double flaeche = 0;
    for (int p = 0; p < diagramm.punkte(); ++p) {
        const QRectF balken = aufteilung.balken(reihe, p);
        // The nominal area of the series' front faces, summed over all points; the ratio is near 1
        // when almost every face pixel is visible.
        flaeche += balken.width() * balken.height();
    }
    // Counting starts below the legend band so the legend swatch of the series, which has the same
    // colour, does not count as bar.
    const int band = aufteilung.legendenband().toAlignedRect().bottom() + 1;
    return zaehle(bild, diagramm.farbe(reihe), QRect(0, band, groesse.width(), groesse.height())) / flaeche;
}

// The series whose front colour a line of pixels crosses, left to right,
// each run once; outlines, walls and gaps in between are skipped.
QList<int> TestDiagrammBild::reihenfolge(const QImage& bild, const Diagramm& diagramm, int y)
{
    QList<int> folge;
    for (int x = 0; x < bild.width(); ++x)
        for (int r = 0; r < diagramm.reihen(); ++r)
            if (bild.pixelColor(x, y).rgb() == diagramm.farbe(r).rgb() && (folge.isEmpty() || folge.last() != r))
                folge.append(r);
    return folge;
}

// The share of the plot's width along a line of pixels that shows a bar.
double TestDiagrammBild::deckung(const QImage& bild, const Diagramm& diagramm, int y)
{
    const QRectF vorne = DiagrammAufteilung(diagramm, QRectF(QPoint(), groesse)).vorne();
    int balken = 0;
    // Only columns strictly inside the front rectangle count, leaving out its outline; with left
    // 80.4 and right 760.7 these are x = 81 to 759, 679 columns, which is also the divisor below.
    for (int x = int(vorne.left()) + 1; x < int(vorne.right()); ++x) {
        const QRgb pixel = bild.pixel(x, y);
        for (int r = 0; r < diagramm.reihen(); ++r)
            balken += pixel == diagramm.farbe(r).rgb();
    }
    return double(balken) / (int(vorne.right()) - int(vorne.left()) - 1);
}

// A line just above the front edge of the plot's floor.
int TestDiagrammBild::grundlinie(const Diagramm& diagramm)
{
    // Three pixels above the front bottom the line lies inside every bar but above the floor edge
    // and its outline.
    return int(DiagrammAufteilung(diagramm, QRectF(QPoint(), groesse)).vorne().bottom()) - 3;
}

void TestDiagrammBild::dreiReihenMitBeschriftungen_data()
{
    QTest::addColumn<Diagramm>("diagramm");

    QTest::newRow("3D") << beispieldiagramm();
    // The first field of Stil switches 3D off here; the third, mitAbstand, stays false in every
    // style used in this file except the spaced rows of balkenabstand.
    QTest::newRow("flach") << mitStil(Stil{false, true, false});
    Diagramm viele;
    viele.oeffne(3, 30);
    for (int p = 0; p < 30; ++p) {
        viele.setzeBeschriftung(p, QStringLiteral("Wohnung %1 (%1)\r(Erwerberin Nr. %1)").arg(p + 1));
        for (int r = 0; r < 3; ++r)
            viele.setzeWert(r, p, 100000.0 * (r + 1) + 5000.0 * p);
    }
    viele.setzeAchse(Wertachse::fuerHoechstwert(445000));
    QTest::newRow("30 Punkte") << viele;
}

void TestDiagrammBild::dreiReihenMitBeschriftungen()
{
    QFETCH(Diagramm, diagramm);

    // Spaces in the tag become underscores, so "30 Punkte" is saved as diagramm_30_Punkte.png.
    const QImage bild = male(diagramm, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    const DiagrammAufteilung aufteilung(diagramm, QRectF(QPoint(), groesse));
    const QRect band = aufteilung.legendenband().toAlignedRect();
    // The box unites the front rectangle with its copy shifted by the depth, covering the front
    // plane and the back wall of the plot.
    const QRect kasten = aufteilung.vorne().united(aufteilung.vorne().translated(aufteilung.tiefe())).toRect();
    for (int r = 0; r < 3; ++r) {
        QVERIFY2(zaehle(bild, diagramm.farbe(r), kasten) > 500, qPrintable(diagramm.legende(r)));
        QVERIFY2(zaehle(bild, diagramm.farbe(r), band) > 20, "Legendenkästchen fehlt");
    }
    // Only text and axis lines are dark; every point's label field holds text.
    for (int p = 0; p < diagramm.punkte(); ++p)
        QVERIFY2(dunkle(bild, aufteilung.beschriftungsfeld(p).toRect()) > 20, qPrintable(diagramm.beschriftung(p)));
    // The strip left of the box holds the value axis with its labels, which must show as dark
    // pixels.
    QVERIFY(dunkle(bild, QRect(0, kasten.top(), kasten.left(), kasten.height())) > 50);
}

void TestDiagrammBild::dreiDZeigtTiefe()
{
    const Diagramm raeumlich = mitStil(Stil{true, true, false});
    const Diagramm flach = mitStil(Stil{false, true, false});
    const QImage mitTiefe = male(raeumlich, QStringLiteral("3D_an"));
    const QImage ohneTiefe = male(flach, QStringLiteral("3D_aus"));
    QVERIFY(mitTiefe != ohneTiefe);

    for (int r = 0; r < 3; ++r) {
        // The checks expect exactly these shades: side faces darker(135), tops lighter(130) and
        // the floor darker(112) of the inner colour.
        const QColor seite = raeumlich.farbe(r).darker(135);
        const QColor deckel = raeumlich.farbe(r).lighter(130);
        QVERIFY2(zaehle(mitTiefe, seite, mitTiefe.rect()) > 200, qPrintable(raeumlich.legende(r)));
        QVERIFY2(zaehle(mitTiefe, deckel, mitTiefe.rect()) > 200, qPrintable(raeumlich.legende(r)));
        // Edges blended into the background may hit a colour by chance.
        QVERIFY(zaehle(ohneTiefe, seite, ohneTiefe.rect()) < 50);
        QVERIFY(zaehle(ohneTiefe, deckel, ohneTiefe.rect()) < 50);
    }
    const QColor boden = raeumlich.innenfarbe().darker(112);
    QVERIFY(zaehle(mitTiefe, boden, mitTiefe.rect()) > 1000);
    QVERIFY(zaehle(ohneTiefe, boden, ohneTiefe.rect()) < 50);
}

void TestDiagrammBild::anordnungHinterOderNebeneinander_data()
{
    QTest::addColumn<bool>("dreiD");
    QTest::newRow("3D") << true;
    QTest::newRow("flach") << false;
}

// Near the floor every bar stands; one behind the other only the front series
// shows there, side by side all three follow each other for every point.
void TestDiagrammBild::anordnungHinterOderNebeneinander()
{
    QFETCH(bool, dreiD);

    const QString stil = dreiD ? QStringLiteral("3D") : QStringLiteral("flach");
    // Both charts use alleVerkauft so every point has a bar at the floor line; only the second
    // Stil field differs between them.
    const Diagramm hinter = mitStil(Stil{dreiD, true, false}, alleVerkauft());
    const Diagramm neben = mitStil(Stil{dreiD, false, false}, alleVerkauft());
    const QImage hinterBild = male(hinter, u"hintereinander_" + stil);
    const QImage nebenBild = male(neben, u"nebeneinander_" + stil);

    QCOMPARE(reihenfolge(hinterBild, hinter, grundlinie(hinter)), QList<int>({0}));
    QList<int> jePunkt;
    for (int p = 0; p < neben.punkte(); ++p)
        jePunkt << 0 << 1 << 2;
    QCOMPARE(reihenfolge(nebenBild, neben, grundlinie(neben)), jePunkt);

    // Behind the front row the other series still show above it, in 3D
    // each in a depth row of its own, farther right the farther back.
    const QRect oben(0, 0, groesse.width(), grundlinie(hinter) - 40);
    QVERIFY(zaehle(hinterBild, hinter.farbe(1), oben) > 300);
    QVERIFY(zaehle(hinterBild, hinter.farbe(2), oben) > 300);
    // Nearer bars cover farther ones: the front series shows whole, and side
    // by side every series does.
    QVERIFY(sichtbar(hinterBild, hinter, 0) > 0.9);
    for (int r = 0; r < 3; ++r)
        QVERIFY(sichtbar(nebenBild, neben, r) > 0.9);

    const int vorn = linkeKante(hinterBild, hinter.farbe(0));
    const int mitte = linkeKante(hinterBild, hinter.farbe(1));
    const int hinten = linkeKante(hinterBild, hinter.farbe(2));
    // In 3D each series further back starts more than 10 pixels further right; flat, all three
    // share the left edge within one pixel.
    if (dreiD) {
        QVERIFY(vorn + 10 < mitte);
        QVERIFY(mitte + 10 < hinten);
    } else {
        QVERIFY(qAbs(mitte - vorn) <= 1 && qAbs(hinten - vorn) <= 1);
    }
}

void TestDiagrammBild::balkenabstand_data()
{
    QTest::addColumn<Stil>("ohne");
    QTest::newRow("3D hintereinander") << Stil{true, true, false};
    QTest::newRow("3D nebeneinander") << Stil{true, false, false};
    QTest::newRow("flach hintereinander") << Stil{false, true, false};
}

void TestDiagrammBild::balkenabstand()
{
    QFETCH(Stil, ohne);

    Stil mit = ohne;
    // Only the spacing differs between the two charts compared.
    mit.mitAbstand = true;
    const Diagramm dicht = mitStil(ohne, alleVerkauft());
    const Diagramm luftig = mitStil(mit, alleVerkauft());
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const QImage dichtBild = male(dicht, u"ohne_Abstand_" + name);
    const QImage luftigBild = male(luftig, u"mit_Abstand_" + name);

    const double ohneAbstand = deckung(dichtBild, dicht, grundlinie(dicht));
    const double mitAbstand = deckung(luftigBild, luftig, grundlinie(luftig));
    // Without spacing bars fill nearly the whole floor line; with it they cover between half and
    // 65 percent of its width.
    QVERIFY2(ohneAbstand > 0.95, qPrintable(QString::number(ohneAbstand)));
    QVERIFY2(mitAbstand > 0.5 && mitAbstand < 0.65, qPrintable(QString::number(mitAbstand)));
}

void TestDiagrammBild::zuGrosseWerteBleibenImKasten()
{
    Diagramm diagramm = beispieldiagramm();
    // Two values far above the axis built for 612345 and one negative value test clipping at both
    // ends.
    diagramm.setzeWert(0, 0, 1e12);
    diagramm.setzeWert(2, 1, 1e15);
    diagramm.setzeWert(1, 3, -400000);
    const QImage bild = male(diagramm, QStringLiteral("ueberlauf"));

    const DiagrammAufteilung aufteilung(diagramm, QRectF(QPoint(), groesse));
    const int kastenOben = int(aufteilung.vorne().top() + aufteilung.tiefe().y());
    // The region runs from below the legend band to two rows above the box top: with the band
    // ending at row 40 and kastenOben at 60 it covers rows 41 to 58.
    const QRect darueber(0, aufteilung.legendenband().toAlignedRect().bottom() + 1, groesse.width(),
                         kastenOben - 1 - aufteilung.legendenband().toAlignedRect().bottom() - 1);
    // Below the front bottom plus two rows no bar colour may appear, in face, top or side shade.
    const QRect darunter(0, int(aufteilung.vorne().bottom()) + 2, groesse.width(), groesse.height());
    for (int r = 0; r < 3; ++r)
        for (const QColor& farbe :
             {diagramm.farbe(r), diagramm.farbe(r).lighter(130), diagramm.farbe(r).darker(135)}) {
            QCOMPARE(zaehle(bild, farbe, darueber), 0);
            QCOMPARE(zaehle(bild, farbe, darunter), 0);
        }
    // The overflowing bar reaches the top of the axis all the same.
    QVERIFY(zaehle(bild, diagramm.farbe(0), QRect(0, int(aufteilung.vorne().top()) + 1, groesse.width(), 3)) > 0);
}

void TestDiagrammBild::leeresDiagrammZeigtSeineAchse()
{
    // A chart without series or points still gets a plot wider than half the image and an axis
    // with labels to its left.
    const Diagramm leer;
    const QImage bild = male(leer, QStringLiteral("leer"));
    const QRectF vorne = DiagrammAufteilung(leer, QRectF(QPoint(), groesse)).vorne();
    QVERIFY(vorne.width() > groesse.width() / 2);
    QVERIFY(dunkle(bild, QRect(0, 0, int(vorne.left()), groesse.height())) > 30);
}

void TestDiagrammBild::zwischenablageZeigtDasDiagramm()
{
    DiagrammAnsicht ansicht;
    ansicht.setzeDiagramm(beispieldiagramm());
    // The copy must have the widget's own size and be identical to what the widget grabs.
    ansicht.resize(640, 420);
    ansicht.kopiere();
    const QImage kopie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(kopie.size(), QSize(640, 420));
    QCOMPARE(kopie, ansicht.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TestDiagrammBild::druckAlsPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the PDF cannot be read back, so the test is skipped rather than failed.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext ist nicht installiert");
    const QString pdf = QCoreApplication::applicationDirPath() + u"/diagramm_druck.pdf";
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    drucker.setPageOrientation(QPageLayout::Landscape);
    DiagrammAnsicht ansicht;
    ansicht.setzeDiagramm(beispieldiagramm());
    QVERIFY(ansicht.drucke(drucker));

    QProcess umwandler;
    // -layout keeps the arrangement of the text on the page, and "-" sends it to standard output.
    umwandler.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(umwandler.waitForFinished());
    const QStringList zeilen = QString::fromUtf8(umwandler.readAllStandardOutput()).split(u'\n');
    const QString text = zeilen.join(u'\n');
    for (const char* teil : {"Zahlungen", "angef.Raten", "Kaufpreis", "Tsd. EUR", "600", "WE 1 (1)", "(Müller)",
                             "Penthouse (4)", "(Özdemir)", "(nicht verk.)", "(Schmidt-Weber)"})
        QVERIFY2(text.contains(QString::fromUtf8(teil)), teil);
    // Labels carry \r between unit and buyer; no output line may hold both "WE 1 (1)" and
    // "Müller", which shows the label was printed on two lines.
    for (const QString& zeile : zeilen)
        QVERIFY2(!(zeile.contains(u"WE 1 (1)") && zeile.contains(u"Müller")), "Zeilenumbruch fehlt");
}

QTEST_MAIN(TestDiagrammBild)
#include "tst_diagrammbild.moc"
