// Documents set in pages: the PDF has the right pages, text, margins and page
// numbers, tables stand where their columns say with their lines, and setting
// a document in pages leaves the document alone.

#include "PdfTesthilfe.h"
#include "RtfTesthilfe.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfDokument.h"
#include "platform/richtext/Seitensatz.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <utility>

class TstSeitensatz : public QObject {
    Q_OBJECT

    static void dreiSeiten(RtfDokument& d)
    {
        d.fuegeTextEin(u"Freistellungserklärung für Wohnung Süd\nZweiter Absatz mit 1.234,56 €"_qs);
        d.fuegeSeitenumbruchEin();
        d.fuegeTextEin("Preisliste\n");
        QTextTable* t = d.fuegeTabelleEin(2);
        RtfDokument::schreibeInZelle(t, 0, 0, "Wohnung 1 (1)");
        RtfDokument::schreibeInZelle(t, 0, 1, "250.000,00", Absatzstil::Rechts);
        RtfDokument::schreibeInZelle(t, 1, 0, "Garage 2 (2)");
        RtfDokument::schreibeInZelle(t, 1, 1, "15.000,00", Absatzstil::Rechts);
        d.caretAnsEnde();
        d.fuegeSeitenumbruchEin();
        d.fuegeTextEin("Dritte Seite");
    }

    // A price list of 300 rows after a page break, a cell of two paragraphs
    // in colour, and a right-aligned paragraph after the table.
    static void preisliste(RtfDokument& d)
    {
        d.fuegeTextEin("Preisliste");
        d.fuegeSeitenumbruchEin();
        QTextTable* t = d.fuegeTabelleEin(300);
        for (int zeile = 0; zeile < 300; ++zeile) {
            RtfDokument::schreibeInZelle(t, zeile, 0, QStringLiteral("Zeile %1").arg(zeile + 1));
            RtfDokument::schreibeInZelle(t, zeile, 1, QStringLiteral("%1,00 €").arg(1000 + zeile), Absatzstil::Rechts);
        }
        QTextCursor zelle = t->cellAt(120, 0).lastCursorPosition();
        QTextCharFormat rot;
        rot.setForeground(Qt::red);
        zelle.insertBlock();
        zelle.insertText("zweiter Absatz", rot);
        d.caretAnsEnde();
        QTextBlockFormat rechts;
        rechts.setAlignment(Qt::AlignRight);
        d.caret().setBlockFormat(rechts);
        d.fuegeTextEin("Musterstadt, den 10.12.2026");
    }


    // A bordered table of three columns (120, 160 and 120 px at 96 dpi, 1 px
    // lines, 4 px padding) between two paragraphs: a cell of two paragraphs,
    // one whose text wraps, amounts aligned right.
    static QTextTable* rahmentabelle(RtfDokument& d)
    {
        d.fuegeTextEin("Vorher\n");
        QTextTable* t = d.fuegeTabelleEin(3, {120, 160, 120});
        QTextTableFormat f = t->format();
        f.setBorder(1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setBorderCollapse(true);
        f.setCellPadding(4);
        t->setFormat(f);
        RtfDokument::schreibeInZelle(t, 0, 0, "Links");
        RtfDokument::schreibeInZelle(t, 0, 1, "Mitte");
        RtfDokument::schreibeInZelle(t, 0, 2, "Rechts", Absatzstil::Rechts);
        RtfDokument::schreibeInZelle(t, 1, 0, "Erster");
        t->cellAt(1, 0).lastCursorPosition().insertBlock();
        t->cellAt(1, 0).lastCursorPosition().insertText("Zweiter");
        RtfDokument::schreibeInZelle(t, 1, 1, "Umbruch umbricht mehrmals in dieser schmalen Spalte bis zum Ende");
        RtfDokument::schreibeInZelle(t, 1, 2, "1.234,56", Absatzstil::Rechts);
        RtfDokument::schreibeInZelle(t, 2, 0, "Unten");
        d.caretAnsEnde();
        d.fuegeTextEin("Nachher");
        return t;
    }

    // Positions in a PDF within 1 pt.
    static bool nahe(double ist, double soll) { return qAbs(ist - soll) < 1.0; }

    static const pdftest::Wort* wort(const QList<pdftest::Wort>& worte, const QString& text)
    {
        for (const pdftest::Wort& w : worte) {
            if (w.text == text)
                return &w;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdftotext und pdfinfo (poppler-utils) sind nicht installiert.");
    }

    void dreiSeitenAlsPdf()
    {
        RtfDokument d;
        dreiSeiten(d);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("brief.pdf");
        QString fehler;
        QVERIFY2(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf, "Seite %1 von %2", &fehler),
                 qPrintable(fehler));

        QVERIFY(pdftest::poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));
        QVERIFY2(pdftest::poppler("pdfinfo", {pdf}).contains("(A4)"), qPrintable(pdftest::poppler("pdfinfo", {pdf})));
        QStringList seiten = pdftest::poppler("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
        seiten.removeAll(QString());
        QCOMPARE(seiten.size(), 3);
        auto worte = [](const QString& s) { return s.simplified(); };
        QCOMPARE(worte(seiten[0]),
                 u"Freistellungserklärung für Wohnung Süd Zweiter Absatz mit 1.234,56 € Seite 1 von 3"_qs);
        QCOMPARE(worte(seiten[1]), u"Preisliste Wohnung 1 (1) 250.000,00 Garage 2 (2) 15.000,00 Seite 2 von 3"_qs);
        QCOMPARE(worte(seiten[2]), u"Dritte Seite Seite 3 von 3"_qs);

        // the text starts at the left margin: 20 mm are 56.7 pt
        const QString rahmen = pdftest::poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        const QRegularExpressionMatch erstes =
            QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Freistellungs").match(rahmen);
        QVERIFY2(erstes.hasMatch(), qPrintable(rahmen));
        QVERIFY2(qAbs(erstes.captured(1).toDouble() - 56.7) < 1.0, qPrintable(erstes.captured(1)));
        QVERIFY2(qAbs(erstes.captured(2).toDouble() - 56.7) < 6.0, qPrintable(erstes.captured(2)));
    }

    void ohneSeitenzahlenUndFremdeRaender()
    {
        RtfDokument d;
        for (int i = 1; i <= 120; ++i)
            d.fuegeTextEin(QStringLiteral("Zeile %1\n").arg(i));
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("lang.pdf");
        const Seitenformat breit{{210, 297}, {30, 40, 30, 40}};
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), breit, pdf));

        QPdfWriter geraet(ordner.filePath("zaehlen.pdf"));
        const Seitensatz satz(*d.dokument(), breit, geraet);
        QVERIFY(satz.seitenzahl() > 1);
        QVERIFY(pdftest::poppler("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(satz.seitenzahl()))));
        const QString text = pdftest::poppler("pdftotext", {pdf, "-"});
        QVERIFY(!text.contains("Seite"));
        QVERIFY(text.contains("Zeile 1\n") && text.contains("Zeile 120\n"));

        // the document on screen keeps its own layout
        QCOMPARE(d.dokument()->pageSize().height(), -1.0);
        QCOMPARE(d.dokument()->rootFrame()->frameFormat().leftMargin(), QTextDocument().rootFrame()->frameFormat().leftMargin());
    }

    // Paper of one twip, or margins wider than the paper, give the same pages
    // with room for text in the count, the PDF and every layout.
    void winzigesPapier()
    {
        RtfDokument d;
        QVERIFY(d.ladeRtf("{\\rtf1\\paperw1\\paperh1\\margl14400\\margr14400 Sehr geehrte Damen und Herren}"));
        for (const Seitenformat& seite : {d.seite(), Seitenformat{{0.01, 0.01}, {500, 500, 500, 500}}}) {
            QPdfWriter geraet(QString{});
            const Seitensatz satz(*d.dokument(), seite, geraet);
            QVERIFY(satz.seitenzahl() >= 1 && satz.seitenzahl() < 10);
            QTemporaryDir ordner;
            const QString pdf = ordner.filePath("klein.pdf");
            QString fehler;
            QVERIFY2(pdfausgabe::schreibe(*d.dokument(), seite, pdf, {}, &fehler), qPrintable(fehler));
            QVERIFY(pdftest::poppler("pdfinfo", {pdf}).contains(
                QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(satz.seitenzahl()))));
            QVERIFY(pdftest::poppler("pdftotext", {pdf, "-"}).simplified().contains("Sehr"));
        }
    }

    // The layout is kept for the unchanged document only: an edit, a format,
    // other paper or another document gives a new one.
    void gemerkterSatz()
    {
        RtfDokument d;
        d.fuegeTextEin("eins");
        QPdfWriter geraet(QString{});
        QCOMPARE(Seitensatz(*d.dokument(), Seitenformat::a4(20), geraet).seitenzahl(), 1);
        QCOMPARE(Seitensatz(*d.dokument(), Seitenformat::a4(20), geraet).seitenzahl(), 1);
        d.fuegeSeitenumbruchEin();
        d.fuegeTextEin("zwei");
        QCOMPARE(Seitensatz(*d.dokument(), Seitenformat::a4(20), geraet).seitenzahl(), 2);
        QTextBlockFormat ohne;
        QTextCursor(d.dokument()->lastBlock()).setBlockFormat(ohne);
        QCOMPARE(Seitensatz(*d.dokument(), Seitenformat::a4(20), geraet).seitenzahl(), 1);
        QCOMPARE(Seitensatz(*d.dokument(), Seitenformat{{210, 20}, {0, 2, 0, 2}}, geraet).seitenzahl(), 1);

        auto anderes = std::make_unique<RtfDokument>();
        for (int i = 0; i < 3; ++i) {
            anderes->fuegeTextEin("x");
            anderes->fuegeSeitenumbruchEin();
        }
        QCOMPARE(Seitensatz(*anderes->dokument(), Seitenformat::a4(20), geraet).seitenzahl(), 4);
        anderes.reset();
        RtfDokument drittes;  // may live where the other one lived
        QCOMPARE(Seitensatz(*drittes.dokument(), Seitenformat::a4(20), geraet).seitenzahl(), 1);

        const Seitensatz satz(*d.dokument(), Seitenformat::a4(20), geraet);
        QVERIFY(!satz.drucke(geraet, 3, 2));
    }

    // In the PDF every row stands once, in order, across the pages; the
    // document on screen keeps its one table.
    void langeTabelleAlsPdf()
    {
        RtfDokument d;
        preisliste(d);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("preisliste.pdf");
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf, "Seite %1 von %2"));
        QStringList seiten = pdftest::poppler("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
        seiten.removeAll(QString());
        QVERIFY(seiten.size() > 5);
        QVERIFY(seiten.first().contains("Preisliste") && !seiten.first().contains("Zeile"));
        QVERIFY(seiten.last().contains("Musterstadt"));
        QList<int> zeilen;
        for (int i = 0; i < seiten.size(); ++i) {
            QVERIFY(seiten[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size())));
            auto treffer = QRegularExpression("Zeile (\\d+)").globalMatch(seiten[i]);
            while (treffer.hasNext())
                zeilen.append(treffer.next().captured(1).toInt());
        }
        QList<int> erwartet;
        for (int i = 1; i <= 300; ++i)
            erwartet.append(i);
        QCOMPARE(zeilen, erwartet);
        QCOMPARE(rtftest::tabellen(*d.dokument()).size(), 1);
    }

    // Paragraph indents print as wide as they are, also where the document
    // is set as it is (here because of a list).
    void einzuege_data()
    {
        QTest::addColumn<bool>("mitListe");
        QTest::newRow("Absätze") << false;
        QTest::newRow("mit Liste") << true;
    }
    void einzuege()
    {
        QFETCH(bool, mitListe);
        RtfDokument d;
        QVERIFY(d.ladeRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\f0\\fs20 Ohne\\par"
                          "\\pard\\li1440 Links\\par\\pard\\qr\\ri1440 Rechts\\par\\pard\\fi720 Erste\\par}"));
        if (mitListe) {
            QTextCursor ende(d.dokument());
            ende.movePosition(QTextCursor::End);
            ende.insertList(QTextListFormat::ListDisc);
            ende.insertText("Punkt");
        }
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("einzug.pdf");
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf));
        const QList<pdftest::Wort> worte = pdftest::worte(pdf);
        for (const char* text : {"Ohne", "Links", "Rechts", "Erste"})
            QVERIFY2(wort(worte, text), text);
        constexpr double rand = 56.69, rechts = 595.28 - 56.69;
        QVERIFY(nahe(wort(worte, "Ohne")->links, rand));
        QVERIFY2(nahe(wort(worte, "Links")->links, rand + 72), qPrintable(QString::number(wort(worte, "Links")->links)));
        QVERIFY2(nahe(wort(worte, "Rechts")->rechts, rechts - 72), qPrintable(QString::number(wort(worte, "Rechts")->rechts)));
        QVERIFY2(nahe(wort(worte, "Erste")->links, rand + 36), qPrintable(QString::number(wort(worte, "Erste")->links)));
    }

    // Cells stand in their columns: the first at the left margin like the
    // text around it, amounts at the right edge less the padding; the lines
    // of a cell's paragraphs one below the other, each row below the tallest
    // cell of the row before.
    void tabelleInSpalten()
    {
        RtfDokument d;
        rahmentabelle(d);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("tabelle.pdf");
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf));
        const QList<pdftest::Wort> worte = pdftest::worte(pdf);
        for (const char* text : {"Vorher", "Links", "Mitte", "Rechts", "Erster", "Zweiter", "Umbruch", "Ende",
                                 "1.234,56", "Unten", "Nachher"})
            QVERIFY2(wort(worte, text), text);

        constexpr double rand = 56.69, punkt = 0.75;  // 20 mm; pt per px
        QVERIFY2(nahe(wort(worte, "Links")->links, rand + 0.5 * punkt), qPrintable(QString::number(wort(worte, "Links")->links)));
        QVERIFY(nahe(wort(worte, "Vorher")->links, rand));
        QVERIFY2(nahe(wort(worte, "Mitte")->links, rand + 120.5 * punkt), qPrintable(QString::number(wort(worte, "Mitte")->links)));
        const double rechts = rand + (400 - 2 * 4 - 0.5) * punkt;
        QVERIFY2(nahe(wort(worte, "Rechts")->rechts, rechts), qPrintable(QString::number(wort(worte, "Rechts")->rechts)));
        QVERIFY(nahe(wort(worte, "1.234,56")->rechts, rechts));

        QVERIFY(wort(worte, "Zweiter")->oben >= wort(worte, "Erster")->unten);
        double spalteUnten = 0;
        QSet<double> zeilen;
        for (const char* text : {"Umbruch", "umbricht", "mehrmals", "in", "dieser", "schmalen", "Spalte", "bis", "zum", "Ende"}) {
            const pdftest::Wort* w = wort(worte, text);
            QVERIFY2(w && w->links >= rand + 120 * punkt && w->rechts <= rand + 280 * punkt, text);
            zeilen.insert(w->oben);
            spalteUnten = qMax(spalteUnten, w->unten);
        }
        QVERIFY(zeilen.size() >= 3);
        QVERIFY(wort(worte, "Unten")->oben > spalteUnten);
        QVERIFY(wort(worte, "Nachher")->oben > wort(worte, "Unten")->unten);
        QVERIFY(wort(worte, "Links")->oben > wort(worte, "Vorher")->unten);
    }

    // A paragraph with a tab sets the text after it at the same stop in a
    // table's cell as outside one: stops count from the paragraph's left
    // edge in px at 96 dpi, in print as on the screen. Left, right and
    // decimal stops, and the document's default distance when none is set.
    void tabInZelle_data()
    {
        QTest::addColumn<QList<QTextOption::Tab>>("tabs");
        QTest::addColumn<QString>("nach");
        QTest::addColumn<bool>("rechteKante");
        QTest::addColumn<double>("soll");  // pt from the paragraph's left edge; < 0: not known beforehand
        QTest::newRow("links") << QList<QTextOption::Tab>{{96, QTextOption::LeftTab}} << "Betrag" << false << 72.0;
        QTest::newRow("rechts") << QList<QTextOption::Tab>{{288, QTextOption::RightTab}} << "1.234,56" << true << 216.0;
        QTest::newRow("dezimal") << QList<QTextOption::Tab>{{384, QTextOption::DelimiterTab, u','}} << "12,50" << false
                                 << -1.0;
        QTest::newRow("Vorgabeabstand") << QList<QTextOption::Tab>{} << "Vorgabe" << false << 60.0;
    }
    void tabInZelle()
    {
        QFETCH(QList<QTextOption::Tab>, tabs);
        QFETCH(QString, nach);
        QFETCH(bool, rechteKante);
        QFETCH(double, soll);
        RtfDokument d;
        QTextBlockFormat mitTabs;
        mitTabs.setTabPositions(tabs);
        const QString text = "Summe\t" + nach;
        d.caret().setBlockFormat(mitTabs);
        d.fuegeTextEin(text + "\n");
        QTextTable* t = d.fuegeTabelleEin(1, {560});
        RtfDokument::schreibeInZelle(t, 0, 0, "Zelle");
        QTextCursor zelle = t->cellAt(0, 0).lastCursorPosition();
        zelle.insertBlock(mitTabs);
        zelle.insertText(text);
        d.caretAnsEnde();
        d.fuegeTextEin("Nachher");

        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("tabs.pdf");
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf));
        QList<pdftest::Wort> worte = pdftest::worte(pdf);
        std::sort(worte.begin(), worte.end(),  // poppler reads the table's column before the tab's
                  [](const pdftest::Wort& a, const pdftest::Wort& b) { return std::pair(a.oben, a.links) < std::pair(b.oben, b.links); });
        QList<double> abstaende;  // outside the table, then in its cell
        QList<double> zeilen;
        for (const pdftest::Wort& w : worte) {
            if (w.text == "Summe")
                zeilen.append(w.links);
            if (w.text == nach && zeilen.size() > abstaende.size())
                abstaende.append((rechteKante ? w.rechts : w.links) - zeilen.last());
        }
        QCOMPARE(abstaende.size(), 2);
        QVERIFY2(wort(worte, "Zelle")->oben > wort(worte, "Summe")->unten, "die Zelle steht unter dem Absatz");
        if (soll >= 0)
            QVERIFY2(nahe(abstaende[0], soll), qPrintable(QString::number(abstaende[0])));
        QVERIFY2(nahe(abstaende[1], abstaende[0]),
                 qPrintable(QStringLiteral("in der Zelle %1 pt, außerhalb %2 pt").arg(abstaende[1]).arg(abstaende[0])));
    }

    // The lines between the cells: painted at 96 dpi, the column edges (the
    // table reaching into the margin by its padding, as in LibreOffice) are
    // dark beside a row's text and the padding next to them light; between
    // the first two rows lies one line.
    void tabellenlinien()
    {
        RtfDokument d;
        rahmentabelle(d);
        QPdfWriter geraet(QString{});
        geraet.setResolution(96);
        const Seitensatz satz(*d.dokument(), Seitenformat::a4(20), geraet);
        QImage bild(geraet.width(), geraet.height(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            satz.zeichneSeite(maler, 1);
        }
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("tabelle.pdf");
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf));
        const QList<pdftest::Wort> worte = pdftest::worte(pdf);
        auto pixel = [](double pt) { return int(pt / 0.75); };
        const int zeile0 = pixel((wort(worte, "Links")->oben + wort(worte, "Links")->unten) / 2);
        const int zeile1 = pixel((wort(worte, "Erster")->oben + wort(worte, "Erster")->unten) / 2);
        auto dunkel = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 200; };  // lines are dark grey
        const double rand = 20 / 25.4 * 96 - 4;
        for (double kante : {0.0, 120.0, 280.0, 400.0}) {
            const int x = int(rand + kante);
            QVERIFY2(dunkel(x, zeile0) || dunkel(x + 1, zeile0), qPrintable(QString::number(kante)));
            QVERIFY2(!dunkel(x + 3, zeile0) && !dunkel(x - 3, zeile0), qPrintable(QString::number(kante)));
        }
        int linien = 0;
        for (int y = zeile0, vorher = false; y <= zeile1; ++y) {
            const bool jetzt = dunkel(int(rand + 2.5), y);
            linien += jetzt && !vorher;
            vorher = jetzt;
        }
        QCOMPARE(linien, 1);
    }

    // A row taller than a page: its cells break across pages as a table does.
    void zeileHoeherAlsSeite()
    {
        RtfDokument d;
        QTextTable* t = d.fuegeTabelleEin(1, {300});
        QStringList absaetze;
        for (int i = 1; i <= 90; ++i)
            absaetze.append(QStringLiteral("Absatz %1").arg(i));
        RtfDokument::schreibeInZelle(t, 0, 0, absaetze.join('\n'));
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("hoch.pdf");
        QVERIFY(pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), pdf));
        QVERIFY(!pdftest::poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
        QList<int> gelesen;
        auto treffer = QRegularExpression("Absatz (\\d+)").globalMatch(pdftest::poppler("pdftotext", {pdf, "-"}));
        while (treffer.hasNext())
            gelesen.append(treffer.next().captured(1).toInt());
        QList<int> erwartet;
        for (int i = 1; i <= 90; ++i)
            erwartet.append(i);
        QCOMPARE(gelesen, erwartet);
    }

    // Tables the rows do not take (merged cells, columns without a width, a
    // table in a cell) and lists print as QTextDocument sets them: every
    // cell once.
    void andereTabellen_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("verbundene Zellen") << 0;
        QTest::newRow("Spalten ohne Breite") << 1;
        QTest::newRow("Tabelle in der Zelle") << 2;
        QTest::newRow("Liste") << 3;
    }
    void andereTabellen()
    {
        QFETCH(int, fall);
        QTextDocument d;
        QTextCursor c(&d);
        c.insertText("Anfang");
        QTextTableFormat format;
        if (fall != 1)
            format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 150),
                                              QTextLength(QTextLength::FixedLength, 150)});
        QTextTable* t = c.insertTable(2, 2, format);
        t->cellAt(0, 0).firstCursorPosition().insertText("Eins");
        t->cellAt(0, 1).firstCursorPosition().insertText("Zwei");
        t->cellAt(1, 0).firstCursorPosition().insertText("Drei");
        t->cellAt(1, 1).firstCursorPosition().insertText("Vier");
        if (fall == 0)
            t->mergeCells(0, 0, 1, 2);
        if (fall == 2)
            t->cellAt(1, 1).lastCursorPosition().insertTable(1, 1)->cellAt(0, 0).firstCursorPosition().insertText("Innen");
        QTextCursor ende(&d);
        ende.movePosition(QTextCursor::End);
        if (fall == 3)
            ende.insertList(QTextListFormat::ListDisc);
        ende.insertText("Schluss");

        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("andere.pdf");
        QVERIFY(pdfausgabe::schreibe(d, Seitenformat::a4(20), pdf));
        const QString text = pdftest::poppler("pdftotext", {pdf, "-"});
        for (const char* teil : {"Anfang", "Eins", "Zwei", "Drei", "Vier", "Schluss"})
            QVERIFY2(text.count(teil) == 1, qPrintable(text));
        QCOMPARE(text.count("Innen"), fall == 2 ? 1 : 0);
    }

    // Beyond what the layout's numbers reach at 1200 dpi (about 2,400 A4
    // pages) the pages are counted and painted all the same.
    void ueberlangesDokument()
    {
        QTextDocument d;
        QTextCursor c(&d);
        QTextBlockFormat umbruch;
        umbruch.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertText("Blatt 1");
        for (int i = 2; i <= 2600; ++i) {
            c.insertBlock(umbruch);
            c.insertText(QStringLiteral("Blatt %1").arg(i));
        }
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("lang.pdf");
        QPdfWriter geraet(pdf);
        Seitensatz satz(d, Seitenformat::a4(20), geraet);
        QCOMPARE(satz.seitenzahl(), 2600);
        satz.setzeSeitenzahlen("Seite %1 von %2");
        QVERIFY(satz.drucke(geraet, 2599, 2600));
        const QStringList seiten = pdftest::poppler("pdftotext", {pdf, "-"}).split(QLatin1Char('\f'));
        QVERIFY2(seiten.size() >= 2, qPrintable(seiten.join('|')));
        QCOMPARE(seiten[0].simplified(), "Blatt 2599 Seite 2599 von 2600");
        QCOMPARE(seiten[1].simplified(), "Blatt 2600 Seite 2600 von 2600");
    }

    // Pages once set keep the document as it was when set: the preview
    // prints and saves what it showed, though the editor has changed the
    // document since or closed it. A printer of another resolution gets the
    // same pages, scaled: every word where and as large as on the PDF of the
    // document as it was.
    void gesetztBleibtWieGesetzt_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("PDF wie gesetzt") << 0;
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }

    void gesetztBleibtWieGesetzt()
    {
        QFETCH(int, dpi);
        QTemporaryDir ordner;
        const QString vorher = ordner.filePath("vorher.pdf");
        auto d = std::make_unique<RtfDokument>();
        dreiSeiten(*d);
        QVERIFY(pdfausgabe::schreibe(*d->dokument(), Seitenformat::a4(20), vorher, "Seite %1 von %2"));

        QPdfWriter vorschau(QString{});
        Seitensatz satz(*d->dokument(), Seitenformat::a4(20), vorschau);
        satz.setzeSeitenzahlen("Seite %1 von %2");
        d->dokument()->setPlainText("Geändert");
        d.reset();

        const QString pdf = ordner.filePath("gesetzt.pdf");
        if (dpi == 0) {
            QString fehler;
            QVERIFY2(pdfausgabe::schreibe(satz, pdf, &fehler), qPrintable(fehler));
        } else {
            QPdfWriter geraet(pdf);
            geraet.setResolution(dpi);
            QVERIFY(satz.drucke(geraet));
        }
        QVERIFY(pdftest::poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));
        QVERIFY(pdftest::poppler("pdfinfo", {pdf}).contains("(A4)"));
        for (int seite = 1; seite <= 3; ++seite) {
            const QList<pdftest::Wort> erwartet = pdftest::worte(vorher, seite);
            const QList<pdftest::Wort> gedruckt = pdftest::worte(pdf, seite);
            QCOMPARE(gedruckt.size(), erwartet.size());
            for (qsizetype i = 0; i < erwartet.size(); ++i) {
                const pdftest::Wort& e = erwartet[i];
                const pdftest::Wort& g = gedruckt[i];
                QCOMPARE(g.text, e.text);
                QVERIFY2(qAbs(g.links - e.links) < 0.5 && qAbs(g.oben - e.oben) < 0.5 && qAbs(g.rechts - e.rechts) < 0.5
                             && qAbs(g.unten - e.unten) < 0.5,
                         qPrintable(QStringLiteral("Seite %1, „%2“: %3 %4 statt %5 %6")
                                        .arg(seite).arg(g.text).arg(g.links).arg(g.oben).arg(e.links).arg(e.oben)));
            }
        }
    }

    void unschreibbar()
    {
        RtfDokument d;
        d.fuegeTextEin("x");
        QString fehler;
        QVERIFY(!pdfausgabe::schreibe(*d.dokument(), Seitenformat::a4(20), "/gibt/es/nicht/x.pdf", {}, &fehler));
        QVERIFY2(fehler.contains("konnte nicht geschrieben werden"), qPrintable(fehler));
    }
};

QTEST_MAIN(TstSeitensatz)
#include "tst_seitensatz.moc"
