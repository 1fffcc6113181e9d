// Documents set in pages: the PDF has the right pages, text, margins and page
// numbers, and setting a document in pages leaves the document alone.

#include "RtfTesthilfe.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfDokument.h"
#include "platform/richtext/Seitensatz.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstSeitensatz : public QObject {
    Q_OBJECT

    static QString poppler(const QString& programm, const QStringList& argumente)
    {
        QProcess p;
        p.start(programm, argumente);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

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

        QVERIFY(poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\n")));
        QVERIFY2(poppler("pdfinfo", {pdf}).contains("(A4)"), qPrintable(poppler("pdfinfo", {pdf})));
        QStringList seiten = poppler("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
        seiten.removeAll(QString());
        QCOMPARE(seiten.size(), 3);
        auto worte = [](const QString& s) { return s.simplified(); };
        QCOMPARE(worte(seiten[0]),
                 u"Freistellungserklärung für Wohnung Süd Zweiter Absatz mit 1.234,56 € Seite 1 von 3"_qs);
        QCOMPARE(worte(seiten[1]), u"Preisliste Wohnung 1 (1) 250.000,00 Garage 2 (2) 15.000,00 Seite 2 von 3"_qs);
        QCOMPARE(worte(seiten[2]), u"Dritte Seite Seite 3 von 3"_qs);

        // the text starts at the left margin: 20 mm are 56.7 pt
        const QString rahmen = poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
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
        QVERIFY(poppler("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(satz.seitenzahl()))));
        const QString text = poppler("pdftotext", {pdf, "-"});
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
            QVERIFY(poppler("pdfinfo", {pdf}).contains(
                QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(satz.seitenzahl()))));
            QVERIFY(poppler("pdftotext", {pdf, "-"}).simplified().contains("Sehr"));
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
        QStringList seiten = poppler("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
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
