// Printing: header and footer codes, the split into pages, and the PDF as
// pdftotext reads it.

#include "platform/sheet/Blattvorschau.h"
#include "platform/sheet/Seitenaufteilung.h"
#include "platform/sheet/Seitentext.h"
#include "platform/sheet/TabellenDruck.h"

#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Tests printing a Tabelle in three ways: header and footer codes through Seitentext::fuer, the
// page split through Seitenaufteilung::teile, and the PDF that TabellenDruck::druckeAlsPdf writes.
// The PDF is read back with the poppler command-line tools, and those tests skip when the tools
// are not on the PATH. zahlungsuebersicht fills a sheet with a title row, landscape settings,
// margins, a grid and header and footer codes. The PDF and preview tests compare what they find
// against a page plan computed for that same sheet. Each test writes its PDFs and images under its
// own names in the shared m_ordner.
class TestDruck : public QObject {
    Q_OBJECT

private:
    // Directory for every PDF and PNG the tests write; it lives as long as the test object.
    QTemporaryDir m_ordner;

    // The payment overview's size: a title row and 120 rows of 13 columns.
    static void zahlungsuebersicht(Tabelle& t, int zeilen = 120, int spalten = 13)
    {
        // Row 1 is the title row, matching titelzeilen = 1. Column 1 holds "Nummer" and every
        // other column holds "Titel" plus its column name, which the PDF test searches for on each
        // page.
        for (int s = 1; s <= spalten; ++s) {
            t.setzeText(1, s, s == 1 ? QStringLiteral("Nummer") : QStringLiteral("Titel%1").arg(spaltenName(s)));
            t.setzeSpaltenbreite(s, 11);
        }
        // Data rows run from 2 to zeilen+1, so the default gives 120 data rows. Each cell text
        // "Z<row>S<column>" is unique, so a page's first and last cell can be found in extracted
        // text.
        for (int z = 2; z <= zeilen + 1; ++z)
            for (int s = 1; s <= spalten; ++s)
                t.setzeText(z, s, QStringLiteral("Z%1S%2").arg(z).arg(s));
        // The PDF tests subtract these margins, left+right = 0.7 and top+bottom = 1.6, each times
        // 72, from the page size in points.
        Druckeinstellungen d;
        d.querformat = true;
        d.randLinks = 0.5;
        d.randRechts = 0.2;
        d.randOben = 1.0;
        d.randUnten = 0.6;
        d.gitternetz = true;
        d.titelzeilen = 1;
        // &L, &C and &R start the left, centre and right parts; &P is the page number and &N the
        // page count, as the seitentext rows check.
        d.kopfzeile = QStringLiteral("&LZahlungsübersicht&RSeite &P von &N");
        d.fusszeile = QStringLiteral("&CBlatt &P");
        t.setzeDruck(d);
    }

    // Returns an empty string when the tool is not on the PATH; the PDF tests skip on that.
    static QString werkzeug(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

    // Waits at most 60 seconds and returns only standard output, decoded as UTF-8. A failing or
    // hanging tool yields whatever it printed, possibly nothing.
    static QString ausgabe(const QString& programm, const QStringList& argumente)
    {
        QProcess p;
        p.start(programm, argumente);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString seitentext(const QString& pdf, int seite)
    {
        // Setting -f and -l to the same number extracts one page; -layout keeps columns side by
        // side, and "-" writes to standard output.
        return ausgabe(werkzeug("pdftotext"), {"-layout", "-f", QString::number(seite), "-l", QString::number(seite), pdf, "-"});
    }

    QString pdf(const Tabelle& t, const QString& name)
    {
        const QString pfad = m_ordner.filePath(name);
        const auto fehler = TabellenDruck::druckeAlsPdf(t, pfad);
        // An empty string signals that druckeAlsPdf returned an error message.
        return fehler ? QString() : pfad;
    }

private Q_SLOTS:
    void seitentext_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("mitte");
        QTest::addColumn<QString>("rechts");
        // A pattern with no part code goes wholly to the centre.
        QTest::newRow("ohne Teil mittig") << "Seite &P" << 2 << "" << "Seite 2" << "";
        QTest::newRow("drei Teile") << "&LZahlungsübersicht&RSeite &P von &N" << 1 << "Zahlungsübersicht" << "" << "Seite 1 von 3";
        // "&&" gives a literal &, and the font and size codes are dropped.
        QTest::newRow("Schrift und Größe fallen weg") << "&C&\"Arial,Fett\"&12Titel && Co" << 1 << "" << "Titel & Co" << "";
        QTest::newRow("Datum") << "Kreditbedarfsrechnung per &D" << 1 << "" << "Kreditbedarfsrechnung per 07.01.2003" << "";
        // A lone & at the end stays as text.
        QTest::newRow("& am Ende") << "A&" << 1 << "" << "A&" << "";
    }

    void seitentext()
    {
        QFETCH(QString, muster);
        QFETCH(int, seite);
        QFETCH(QString, links);
        QFETCH(QString, mitte);
        QFETCH(QString, rechts);
        // The page count is fixed at 3, so &N prints "3", and &D formats the fixed timestamp as
        // day.month.year.
        const Seitentext s = Seitentext::fuer(muster, seite, 3, QDateTime(QDate(2003, 1, 7), QTime(9, 35)));
        QCOMPARE(s.links, links);
        QCOMPARE(s.mitte, mitte);
        QCOMPARE(s.rechts, rechts);
    }

    void seitenDeckenDenBereichGenauEinmal()
    {
        Tabelle t;
        zahlungsuebersicht(t);
        // A zero-height row must still fall on exactly one page, or the cell count below would
        // come out short.
        t.setzeZeilenhoehe(50, 0);
        t.setzeSpaltenbreite(13, 80);  // wider than what is left beside the others
        // Each page area is 500 points wide and 400 high.
        const QVector<Druckseite> seiten = Seitenaufteilung::teile(t, 500, 400);
        // Maps each (row, column) to the number of pages printing it.
        QMap<std::pair<int, int>, int> gedruckt;
        for (const Druckseite& s : seiten) {
            // Each page repeats the title rows, so their height counts against the 400 points on
            // every page.
            double hoehe = Seitenaufteilung::titelhoehe(t);
            for (int z = s.zeileVon; z <= s.zeileBis; ++z)
                hoehe += Seitenaufteilung::zeilenhoehe(t, z);
            QVERIFY(hoehe <= 400);
            double breite = 0;
            for (int sp = s.spalteVon; sp <= s.spalteBis; ++sp)
                breite += Seitenaufteilung::spaltenbreite(t, sp);
            // A single column wider than the page may overflow only when it stands alone on its
            // page.
            QVERIFY(breite <= 500 || s.spalteVon == s.spalteBis);
            for (int z = s.zeileVon; z <= s.zeileBis; ++z)
                for (int sp = s.spalteVon; sp <= s.spalteBis; ++sp)
                    ++gedruckt[{z, sp}];
        }
        QCOMPARE(gedruckt.size(), 120 * 13);  // rows 2 to 121; row 1 prints as title
        for (int anzahl : gedruckt)
            QCOMPARE(anzahl, 1);
        QCOMPARE(seiten.last().spalteVon, 13);  // the wide column alone
        QCOMPARE(seiten[1].spalteVon, seiten[0].spalteVon);  // down first, then across
        QVERIFY(seiten[1].zeileVon > seiten[0].zeileBis);
    }

    void pdfHatKopfUndFussAufJederSeite()
    {
        if (werkzeug("pdftotext").isEmpty() || werkzeug("pdfinfo").isEmpty())
            QSKIP("pdftotext/pdfinfo (poppler-utils) fehlen: die Prüfung des PDF entfällt.");
        Tabelle t;
        zahlungsuebersicht(t);
        const QString datei = pdf(t, "zahlungsuebersicht.pdf");
        QVERIFY(!datei.isEmpty());

        const QString info = ausgabe(werkzeug("pdfinfo"), {datei});
        const auto groesse = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        QVERIFY2(groesse.hasMatch(), qPrintable(info));
        // pdfinfo reports width × height, so a greater width means landscape.
        QVERIFY(groesse.captured(1).toDouble() > groesse.captured(2).toDouble());  // landscape
        const int seiten = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        // Printable area: A4 landscape, 841.89 × 595.28 points, minus 0.7 and 1.6 inches of
        // margins at 72 points each. The PDF must have exactly as many pages as this plan.
        const QVector<Druckseite> geplant = Seitenaufteilung::teile(t, 841.89 - 0.7 * 72, 595.28 - 1.6 * 72);
        QCOMPARE(seiten, int(geplant.size()));
        QVERIFY(seiten >= 4);

        for (int n = 1; n <= seiten; ++n) {
            const QString text = seitentext(datei, n);
            const Druckseite& s = geplant[n - 1];
            QVERIFY2(text.contains(QStringLiteral("Zahlungsübersicht")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Seite %1 von %2").arg(n).arg(seiten)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Blatt %1").arg(n)), qPrintable(text));
            // The repeated title row shows "Nummer" only on pages starting at column 1.
            QVERIFY(text.contains(s.spalteVon == 1 ? QStringLiteral("Nummer") : QStringLiteral("Titel")));
            QVERIFY(text.contains(QStringLiteral("Z%1S%2").arg(s.zeileVon).arg(s.spalteVon)));
            QVERIFY(text.contains(QStringLiteral("Z%1S%2").arg(s.zeileBis).arg(s.spalteBis)));
            QVERIFY(!text.contains(QStringLiteral("Z%1S%2 ").arg(s.zeileBis + 1).arg(s.spalteVon)));
        }
    }

    // The preview shows the pages the printout has, without any printer.
    void vorschauZeigtDieDruckseiten()
    {
        Tabelle t;
        zahlungsuebersicht(t);
        const QVector<Druckseite> geplant = Seitenaufteilung::teile(t, 841.89 - 0.7 * 72, 595.28 - 1.6 * 72);
        // The preview takes the same sheet, so it must count the same pages as the PDF plan.
        Blattvorschau vorschau(t, QStringLiteral("Zahlungsübersicht - Voransicht"), QStringLiteral("z.pdf"));
        QCOMPARE(vorschau.windowTitle(), QStringLiteral("Zahlungsübersicht - Voransicht"));
        QCOMPARE(vorschau.seitenzahl(), int(geplant.size()));
        QCOMPARE(vorschau.seitenanzeige()->text(), QStringLiteral("Seite 1 von %1").arg(geplant.size()));
    }

    void zentrierenUndGitternetz()
    {
        if (werkzeug("pdftotext").isEmpty() || werkzeug("pdftoppm").isEmpty())
            QSKIP("pdftotext/pdftoppm (poppler-utils) fehlen: die Prüfung des PDF entfällt.");
        Tabelle t;
        zahlungsuebersicht(t, 5, 2);
        // Reads the x coordinate of the word "Nummer" from pdftotext's bounding-box output, which
        // is the table's left edge in points.
        auto linkeKante = [&](const QString& name) {
            const QString html = ausgabe(werkzeug("pdftotext"), {"-bbox", pdf(t, name), "-"});
            return QRegularExpression(QStringLiteral("xMin=\"([\\d.]+)\"[^>]*>Nummer<")).match(html).captured(1).toDouble();
        };
        auto dunklePunkte = [&](const QString& name) {
            const QString datei = pdf(t, name);
            ausgabe(werkzeug("pdftoppm"), {"-r", "50", "-png", "-singlefile", datei, datei});
            const QImage bild(datei + ".png");
            int n = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    n += qGray(bild.pixel(x, y)) < 200;
            return n;
        };

        const double links = linkeKante("links.pdf");
        // Uncentred, the table starts at the 0.5 inch margin (36 points), with up to 10 points
        // allowed for cell padding.
        QVERIFY(links > 0.5 * 72 - 1 && links < 0.5 * 72 + 10);
        Druckeinstellungen d = t.druck();
        d.horizontalZentriert = true;
        t.setzeDruck(d);
        // Two columns of width 11, centred on a page about 842 points wide, start well right of
        // 300 points.
        QVERIFY(linkeKante("mitte.pdf") > 300);

        const int mitGitter = dunklePunkte("gitter.pdf");
        d.gitternetz = false;
        t.setzeDruck(d);
        // Only the grid lines change between the two files, so turning them off must leave fewer
        // dark pixels.
        QVERIFY(dunklePunkte("ohne.pdf") < mitGitter);
    }

    void pdfInFehlendenOrdner()
    {
        Tabelle t;
        t.setzeText(1, 1, "x");
        // The directory "fehlt" is never created, so the file cannot be opened, and the message
        // names the full path.
        const QString pfad = m_ordner.filePath("fehlt/x.pdf");
        QCOMPARE(TabellenDruck::druckeAlsPdf(t, pfad).value_or(QString()),
                 QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: Der Drucker lässt sich nicht öffnen.").arg(pfad));
    }
};

QTEST_MAIN(TestDruck)
#include "tst_druck.moc"
