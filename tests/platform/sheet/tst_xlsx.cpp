// Excel files: what we write comes back, LibreOffice reads what we write,
// we read what LibreOffice writes, and bad files change nothing.

#include "../../support/Fremdprogramme.h"
#include "platform/sheet/Blattvorlage.h"
#include "platform/sheet/XlsxLeser.h"
#include "platform/sheet/XlsxSchreiber.h"

#include <QFile>
#include <QProcess>
#include <clocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

class TestXlsx : public QObject {
    Q_OBJECT

private:
    // Holds every file the tests write; QTemporaryDir deletes it with its contents when the test
    // object is destroyed.
    QTemporaryDir m_ordner;

    // A sheet with something of everything a file has to carry.
    static void fuelle(Tabelle& t)
    {
        t.setzeText(1, 1, "Bezeichnung");
        t.setzeText(1, 2, "Betrag");
        t.setzeText(2, 1, "Müller, Straße & Söhne");
        t.setzeZahl(2, 2, 1234.5);
        t.setzeZahl(3, 2, -250);
        // 0.1 + 0.2 is not exactly 0.3 in double, so the file must keep every digit to give it
        // back.
        t.setzeZahl(4, 2, 0.1 + 0.2);
        // Written in lower case; it comes back as =SUM(B2:B4).
        t.setzeFormel(5, 2, "=Sum(B2:B4)");
        t.setzeFormel(5, 1, "=IF(B5>=0,\"Kredit\",\"Guthaben\")");
        // Division by zero gives #DIV/0!.
        t.setzeFormel(6, 2, "=B2/0");
        t.setzeFormel(7, 2, "=ROUND(B2*1.19,2)");
        // A text beginning with = stays a text, not a formula.
        t.setzeText(8, 1, "=kein Formelbeginn");
        t.setzeFormel(2, 14, "=A2");  // the hidden identifier column
        t.formatiereSpalte(2, {.zahlenformat = QStringLiteral("#,##0.00")});
        // A negative number shows in the second section, so -250 shows as -250 EUR.
        t.formatiere(Bereich(Adresse{3, 2}), {.zahlenformat = QStringLiteral("#,##0;[Red]-#,##0\" EUR\"")});
        t.formatiere(Bereich(1, 1, 1, 2), {.schriftart = QStringLiteral("Arial"), .schriftgroesse = 12.0, .fett = true});
        t.setzeFuellung(Bereich(Adresse{2, 1}), Farbe{244, 0, 0});
        // Frames the range A2:B4 on its outside: A2 gets the top and left lines, B4 the bottom and
        // right.
        t.umrande(Bereich(2, 1, 4, 2));
        t.formatiere(Bereich(Adresse{4, 2}), {.gesperrt = false, .ausrichtung = Ausrichtung::Mitte});
        t.setzeSpaltenbreite(1, 30);
        t.setzeSpaltenbreite(14, 0);
        t.setzeSpaltenebene(14, 1);
        // A height of 0 hides row 6.
        t.setzeZeilenhoehe(6, 0);
        t.setzeFixierteZeilen(1);
        t.setzeSchutz(true);
        Druckeinstellungen d;
        d.querformat = true;
        // &C is the header's centre section and &P the page number.
        d.kopfzeile = QStringLiteral("&CSeite &P");
        t.setzeDruck(d);
    }

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

    static QByteArray datei(const QString& name)
    {
        // A missing or unreadable test file yields an empty array.
        QFile f(QStringLiteral(DOMARO_TESTDATA "/sheet/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The sheet's XML as a file holds it.
    QByteArray blattXml(const QString& xlsx)
    {
        // Opens the file as a zip package with libzip; a file that is not one gives an empty
        // result.
        zip_t* paket = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, nullptr);
        if (!paket)
            return {};
        QByteArray xml;
        zip_stat_t groesse;
        // zip_stat gives the part's unpacked size, which sizes the buffer.
        if (zip_stat(paket, "xl/worksheets/sheet1.xml", 0, &groesse) == 0) {
            if (zip_file_t* teil = zip_fopen(paket, "xl/worksheets/sheet1.xml", 0)) {
                xml.resize(qsizetype(groesse.size));
                // A short read empties the result rather than returning part of the XML.
                if (zip_fread(teil, xml.data(), groesse.size) != zip_int64_t(groesse.size))
                    xml.clear();
                zip_fclose(teil);
            }
        }
        zip_close(paket);
        return xml;
    }

    // The figures, the hidden column and the hidden row of erwerberliste.xlsx
    // as LibreOffice computed and saved them.
    static void pruefeErwerberliste(const Tabelle& t)
    {
        QCOMPARE(t.text(5, 2), QStringLiteral("3 Erwerber"));
        // Ten significant digits with a decimal comma.
        QCOMPARE(t.text(5, 3), QStringLiteral("276666,6667"));
        QCOMPARE(t.text(5, 4), QStringLiteral("MÜLLER"));
        QCOMPARE(t.text(6, 2), QStringLiteral("25166,11478"));  // STDEV, unknown here
        QVERIFY(t.nurGespeichert(6, 2));
        // The truth value shows in German.
        QCOMPARE(t.text(6, 3), QStringLiteral("WAHR"));
        QCOMPARE(t.text(6, 4), QStringLiteral("#DIV/0!"));
        QCOMPARE(t.text(2, 1), QStringLiteral("17"));
        QVERIFY(t.spalteVersteckt(1));
        QVERIFY(!t.spalteVersteckt(2));
        QVERIFY(t.zeileVersteckt(4));
        QVERIFY(!t.zeileVersteckt(3));
        QCOMPARE(t.spaltenbreite(2), 21.57);
    }

    // LibreOffice opens the file, computes and saves it as xlsx again.
    QString alsXlsx(const QString& xlsx)
    {
        QProcess p;
        // A profile of its own under the temporary folder keeps LibreOffice from using the user's
        // profile, and its output goes to calc/ under the same file name.
        p.start(soffice(), {"-env:UserInstallation=file://" + m_ordner.filePath("lo-profil"), "--headless",
                            "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", m_ordner.filePath("calc"), xlsx});
        // 180000 ms is three minutes; a timeout gives an empty path.
        if (!p.waitForFinished(180000))
            return {};
        const QString ziel = m_ordner.filePath("calc/" + QFileInfo(xlsx).fileName());
        // An empty string if LibreOffice wrote no file.
        return QFile::exists(ziel) ? ziel : QString();
    }

    static QString soffice() { return fremd::soffice(fremd::LibreOffice::Calc); }

    // LibreOffice's own reading: the cells as raw values, one CSV line per row.
    QStringList alsCsv(const QString& xlsx)
    {
        QProcess p;
        p.setWorkingDirectory(m_ordner.path());
        // The converted file goes to csv/ under the input's base name with .csv.
        p.start(soffice(), {"-env:UserInstallation=file://" + m_ordner.filePath("lo-profil"), "--headless",
                            "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,1031,false,true,false,false",
                            "--outdir", m_ordner.filePath("csv"), xlsx});
        if (!p.waitForFinished(180000))
            return {};
        QFile csv(m_ordner.filePath("csv/" + QFileInfo(xlsx).completeBaseName() + ".csv"));
        if (!csv.open(QIODevice::ReadOnly))
            return {};
        // Splitting on newlines leaves an empty last entry when the text ends with a newline.
        return QString::fromUtf8(csv.readAll()).split(u'\n');
    }

    // Splits one CSV line on commas outside quotes; for the line "a ""b"", c",d it returns a "b",
    // c and d.
    static QStringList csvFelder(const QString& zeile)
    {
        QStringList felder;
        QString feld;
        bool inAnfuehrung = false;
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            const QChar c = zeile[i];
            // Inside quotes a doubled quote stands for one literal quote, and the second is
            // skipped.
            if (c == u'"' && inAnfuehrung && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                // A single quote only opens or closes a quoted stretch and is not kept.
                inAnfuehrung = !inAnfuehrung;
            } else if (c == u',' && !inAnfuehrung) {
                felder << feld;
                feld.clear();
            } else {
                feld += c;
            }
        }
        // The last field is always added, so an empty line gives one empty field and a, gives two.
        felder << feld;
        return felder;
    }

private Q_SLOTS:
    // Every test writes into this folder, so it must exist.
    void initTestCase() { QVERIFY(m_ordner.isValid()); }

    void speichernUndLaden()
    {
        Tabelle t;
        fuelle(t);
        const QString datei = pfad("rundreise.xlsx");
        // An empty optional means saved; otherwise it holds the German message, printed on
        // failure.
        const auto fehler = XlsxSchreiber::speichere(t, datei);
        QVERIFY2(!fehler, qPrintable(fehler.value_or(QString())));

        Tabelle g;
        const auto lesefehler = XlsxLeser::lade(datei, g);
        QVERIFY2(!lesefehler, qPrintable(lesefehler.value_or(QString())));
        // Rows 1 to 8 of columns A, B and N must show the same text after the round trip.
        for (int z = 1; z <= 8; ++z)
            for (int s : {1, 2, 14})
                QCOMPARE(g.text(z, s), t.text(z, s));
        // 1234.5 - 250 + 0.3 is 984.8, formatted #,##0.00 as 984,80.
        QCOMPARE(g.text(5, 2), QStringLiteral("984,80"));
        QCOMPARE(g.text(3, 2), QStringLiteral("-250 EUR"));
        QCOMPARE(g.text(6, 2), QStringLiteral("#DIV/0!"));
        QCOMPARE(g.formel(5, 2), QStringLiteral("=SUM(B2:B4)"));
        QCOMPARE(g.formel(8, 1), QString());  // a text that only looks like a formula
        // Exact equality: not one bit of 0.1 + 0.2 may be lost.
        QCOMPARE(g.zahl(4, 2), 0.1 + 0.2);    // no digit lost

        QVERIFY(g.spalteVersteckt(14));
        QCOMPARE(g.spaltenebene(14), 1);
        // Only the hidden column 14 carries an outline level.
        QCOMPARE(g.spaltenebene(13), 0);
        QVERIFY(g.zeileVersteckt(6));
        QCOMPARE(g.spaltenbreite(1), 30.0);
        QCOMPARE(g.fixierteZeilen(), 1);
        QVERIFY(g.format(1, 2).fett.value());
        QCOMPARE(g.format(1, 2).schriftgroesse, 12.0);
        QCOMPARE(g.format(2, 1).fuellung, (Farbe{244, 0, 0}));
        QCOMPARE(g.format(2, 1).rahmen, RahmenOben | RahmenLinks);
        QCOMPARE(g.format(4, 2).rahmen, RahmenUnten | RahmenRechts);
        QCOMPARE(g.format(4, 2).gesperrt, false);
        QCOMPARE(g.format(3, 2).gesperrt, true);
        QCOMPARE(g.format(4, 2).ausrichtung, Ausrichtung::Mitte);

        // The loaded sheet computes on: its formulas are live.
        g.setzeZahl(2, 2, 0);
        // With B2 at 0 the sum in B5 is -249.7, below 0, so the IF now gives Guthaben.
        QCOMPARE(g.text(5, 1), QStringLiteral("Guthaben"));
    }

    // Every number comes back as the very same double, as a value and as a
    // formula's result: written as the shortest text that reads back the
    // same, read exactly.
    void zahlenKommenGenauZurueck_data()
    {
        QTest::addColumn<double>("zahl");
        QTest::newRow("17 Stellen") << 3298.4573643410854;
        QTest::newRow("halber Cent") << 48431.995;
        QTest::newRow("0,1 + 0,2") << 0.1 + 0.2;
        QTest::newRow("negativ") << -1234.5678901234567;
        QTest::newRow("klein") << 1e-7;
        QTest::newRow("groß") << 123456789012345678.0;
        // The smallest positive double, a subnormal, and at 771 the largest finite one.
        QTest::newRow("kleinste") << 5e-324;
        QTest::newRow("größte") << 1.7976931348623157e308;
    }
    void zahlenKommenGenauZurueck()
    {
        QFETCH(double, zahl);
        Tabelle t;
        t.setzeZahl(1, 1, zahl);
        // The formula's saved result carries the same number, so both paths are checked.
        t.setzeFormel(1, 2, "=A1");
        const QString datei = pfad("zahl.xlsx");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));
        Tabelle g;
        QVERIFY(!XlsxLeser::lade(datei, g));
        for (int spalte : {1, 2}) {
            const double gelesen = g.wert(1, spalte).zahl();
            // Printed with 17 significant digits, enough to tell any two doubles apart.
            QVERIFY2(gelesen == zahl, qPrintable(QStringLiteral("%1 statt %2").arg(gelesen, 0, 'g', 17).arg(zahl, 0, 'g', 17)));
        }
    }

    // Under a German locale printf writes "1234,5": the workbook's numbers,
    // widths and margins are written the C way all the same.
    void deutschesGebietsschema()
    {
        // The current numeric locale is saved to be restored after writing.
        const QByteArray vorher = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("Das Gebietsschema de_DE.UTF-8 ist nicht eingerichtet.");
        Tabelle t;
        fuelle(t);
        const QString datei = pfad("deutsch.xlsx");
        const auto fehler = XlsxSchreiber::speichere(t, datei);
        // Restored before the first check, so a failing check leaves no German locale for later
        // tests.
        std::setlocale(LC_NUMERIC, vorher.constData());
        QVERIFY(!fehler);
        Tabelle g;
        QVERIFY(!XlsxLeser::lade(datei, g));
        QCOMPARE(g.wert(2, 2).zahl(), 1234.5);
        QCOMPARE(g.text(5, 2), QStringLiteral("984,80"));
        QCOMPARE(g.spaltenbreite(1), 30.0);
    }

    void libreOfficeLiestUnsereDatei()
    {
        BRAUCHT_LIBREOFFICE(Calc);
        Tabelle t;
        // Loads the sheet template; an empty result means it loaded.
        QVERIFY(!Blattvorlage::lade(DOMARO_BLAETTER "/mindestverkauf.blatt", t));
        t.setzeZahl(6, 7, 3000000);
        t.setzeZahl(7, 7, 600000);
        t.setzeZahl(9, 7, 1000);
        t.setzeZahl(11, 7, 3000);
        t.setzeZahl(4, 7, 5);
        t.setzeZahl(5, 7, 8);
        t.setzeZahl(19, 5, 400);
        fuelle(t);  // rows 1 to 8 of columns A, B and N on top
        const QString datei = pfad("gegenprobe.xlsx");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));

        const QStringList zeilen = alsCsv(datei);
        // At least 21 lines are needed; on failure the whole CSV is printed.
        QVERIFY2(zeilen.size() >= 21, qPrintable(zeilen.join(u'\n')));
        for (int z = 1; z <= 21; ++z) {
            const QStringList felder = csvFelder(zeilen[z - 1]);
            for (int s = 1; s <= 14; ++s) {
                const Wert w = t.wert(z, s);
                QString erwartet;
                // The expected text by kind of value: a number with 15 significant digits, a text
                // as it stands, an error as its code, and an empty cell as an empty field.
                if (w.istZahl())
                    erwartet = QString::number(w.zahl(), 'g', 15);
                else if (w.istText())
                    erwartet = w.text();
                else if (w.istFehler())
                    erwartet = fehlerCode(w.fehler());
                const QString gelesen = felder.value(s - 1);
                // A trailing % reads as a percentage, so 25% compares as 0.25.
                const double zahl = gelesen.endsWith(u'%') ? gelesen.chopped(1).toDouble() / 100 : gelesen.toDouble();
                // Adding 1 keeps values at or near zero comparable, as qFuzzyCompare's tolerance
                // is relative to the values' size.
                if (w.istZahl())
                    QVERIFY2(qFuzzyCompare(zahl + 1, w.zahl() + 1),
                             qPrintable(QStringLiteral("%1: %2 statt %3").arg(Adresse{z, s}.text(), gelesen, erwartet)));
                else
                    QVERIFY2(gelesen == erwartet,
                             qPrintable(QStringLiteral("%1: %2 statt %3").arg(Adresse{z, s}.text(), gelesen, erwartet)));
            }
        }
    }

    void libreOfficeDateiLesen()
    {
        Tabelle t;
        // A file saved by LibreOffice, shipped with the tests.
        const auto fehler = XlsxLeser::lade(DOMARO_TESTDATA "/sheet/libreoffice.xlsx", t);
        QVERIFY2(!fehler, qPrintable(fehler.value_or(QString())));
        QCOMPARE(t.text(1, 1), QStringLiteral("Nummer"));
        QCOMPARE(t.text(1, 2), QStringLiteral("Bezeichnung"));
        QCOMPARE(t.text(2, 2), QStringLiteral("Whg. 1 – Süd"));
        QCOMPARE(t.text(2, 4), QStringLiteral("300.000"));
        QCOMPARE(t.text(3, 5), QStringLiteral("1.234,57"));
        QCOMPARE(t.text(5, 4), QStringLiteral("830.000"));
        QCOMPARE(t.formel(5, 4), QStringLiteral("=SUM(D2:D4)"));
        QCOMPARE(t.text(5, 3), QStringLiteral("Kredit"));
        QCOMPARE(t.text(6, 4), QStringLiteral("25%"));
        QVERIFY(t.format(1, 1).fett.value());
        QCOMPARE(t.format(2, 3).fuellung, (Farbe{244, 0, 0}));
        QCOMPARE(t.text(2, 6), QStringLiteral("17"));  // the identifier column
        QVERIFY(t.spaltenbreite(2) > 15);
        t.setzeZahl(2, 4, 0);
        // With D2 at 0 the sum falls from 830.000 to 530.000, by the 300.000 that D2 showed.
        QCOMPARE(t.text(5, 4), QStringLiteral("530.000"));
    }

    // A workbook made in LibreOffice: its figures show as saved, also for a
    // function this sheet does not compute, and its hidden identifier
    // column and hidden row stay hidden.
    void libreOfficeErgebnisseBleiben()
    {
        Tabelle t;
        const auto fehler = XlsxLeser::lade(DOMARO_TESTDATA "/sheet/erwerberliste.xlsx", t);
        QVERIFY2(!fehler, qPrintable(fehler.value_or(QString())));
        pruefeErwerberliste(t);

        // A changed cell recomputes what reads it; the unknown STDEV keeps
        // its stored result and its mark.
        t.setzeZahl(2, 3, 330000);
        // Raising C2 from 300000 to 330000 lifts C5 by 10000, from 276666,6667 to 286666,6667.
        QCOMPARE(t.text(5, 3), QStringLiteral("286666,6667"));
        QCOMPARE(t.text(6, 2), QStringLiteral("25166,11478"));
        QVERIFY(t.nurGespeichert(6, 2));
        QVERIFY(!t.nurGespeichert(5, 3));
        // Restores C2 so the saved file again matches pruefeErwerberliste.
        t.setzeZahl(2, 3, 300000);

        // Saved by us, the file keeps all of it for us and for Calc.
        const QString datei = pfad("erwerberliste-neu.xlsx");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));
        Tabelle wieder;
        QVERIFY(!XlsxLeser::lade(datei, wieder));
        pruefeErwerberliste(wieder);

        BRAUCHT_LIBREOFFICE(Calc);
        // A round trip through Calc: our file, computed and saved again by LibreOffice, must still
        // load with the same figures.
        const QString vonCalc = alsXlsx(datei);
        QVERIFY(!vonCalc.isEmpty());
        Tabelle calc;
        QVERIFY(!XlsxLeser::lade(vonCalc, calc));
        pruefeErwerberliste(calc);
    }

    // Truth values and error values go into the file as such, so that a
    // reader that does not compute shows WAHR and #DIV/0!, not 1 and a text.
    void wahrheitswerteUndFehlerMitIhrerArt()
    {
        Tabelle t;
        t.setzeZahl(1, 1, 5);
        t.setzeFormel(1, 2, "=AND(A1>0,A1<10)");
        t.setzeFormel(1, 3, "=A1>7");
        t.setzeFormel(1, 4, "=A1/0");
        t.setzeFormel(1, 5, "=\"Text\"");
        const QString datei = pfad("wahrheit.xlsx");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));
        const QByteArray xml = blattXml(datei);
        // Matched on the raw XML, where > and < appear as &gt; and &lt;; t="b" with 1 since 5 lies
        // between 0 and 10.
        QVERIFY2(xml.contains(R"(t="b"><f>AND(A1&gt;0,A1&lt;10)</f><v>1</v></c>)"), xml.constData());
        // 5 > 7 is false, so the stored value is 0.
        QVERIFY2(xml.contains(R"(t="b"><f>A1&gt;7</f><v>0</v></c>)"), xml.constData());
        // t="e" stores the error itself; t="str" at 922 stores a formula's text result.
        QVERIFY2(xml.contains(R"(t="e"><f>A1/0</f><v>#DIV/0!</v></c>)"), xml.constData());
        QVERIFY2(xml.contains(R"(t="str"><f>"Text"</f><v>Text</v></c>)"), xml.constData());
        Tabelle g;
        QVERIFY(!XlsxLeser::lade(datei, g));
        QCOMPARE(g.text(1, 2), QStringLiteral("WAHR"));
        QCOMPARE(g.text(1, 3), QStringLiteral("FALSCH"));
        QCOMPARE(g.text(1, 4), QStringLiteral("#DIV/0!"));
    }

    void schlechteDateiLaesstBlattUnveraendert_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("grund");
        QFile gut(DOMARO_TESTDATA "/sheet/libreoffice.xlsx");
        QVERIFY(gut.open(QIODevice::ReadOnly));
        const QByteArray xlsx = gut.readAll();
        // The first half of a valid file: a broken zip.
        QTest::newRow("abgeschnitten") << xlsx.left(xlsx.size() / 2) << "beschädigt";
        QTest::newRow("leer") << QByteArray() << "keine Excel-Arbeitsmappe (.xlsx) oder beschädigt";
        QTest::newRow("Text") << QByteArray("Nummer;Bezeichnung\n1;Whg\n") << "keine Excel-Arbeitsmappe";
        QByteArray verdorben = xlsx;
        // XORs one byte in every 97 from offset 200 on, spreading damage across the whole package.
        for (qsizetype i = 200; i < verdorben.size(); i += 97)
            verdorben[i] = char(verdorben[i] ^ 0x5a);
        QTest::newRow("verdorben") << verdorben << "beschädigt";
        // A zip bomb: a part that unpacks 1:1000 …
        QTest::newRow("hoch verdichtet") << datei("verdichtet.xlsx")
            << "Ihr Teil „xl/media/bild.bin“ ist mehr als 200-fach verdichtet";
        // … and a 5 KB file whose headers claim a 4 GB sheet.
        QTest::newRow("behauptet 4 GB") << datei("riesig.xlsx")
            << "Sie würde entpackt mehr als 200 MB belegen und wird nicht geöffnet.";
        // The library's English words only as a detail behind a German reason.
        QTest::newRow("XML abgebrochen") << datei("xml-abgebrochen.xlsx")
            << "Sie ist beschädigt. Ihr Teil „xl/worksheets/sheet1.xml“ ist kein gültiges XML. (Technische Angabe: ";
        // liborcus alone ends the whole program on this one (an assertion).
        QTest::newRow("Kommentar offen") << datei("kommentar-offen.xlsx")
            << "Sie ist beschädigt. Ihr Teil „xl/sharedStrings.xml“ ist kein gültiges XML.";
        // Headers that claim 651 bytes for a part that unpacks to 20 MB.
        QTest::newRow("Größe gelogen") << datei("luege.xlsx")
            << "Sie ist beschädigt. Ihr Teil „xl/sharedStrings.xml“ lässt sich nicht entpacken.";
        // Each reason is matched as a substring, so the rows ending in (Technische Angabe: accept
        // any library detail after it.
        QTest::newRow("Zeile 0") << datei("zeile-null.xlsx")
            << "Sie ist beschädigt. Ein Teil der Arbeitsmappe hat einen unzulässigen Inhalt. (Technische Angabe: ";
    }

    void schlechteDateiLaesstBlattUnveraendert()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, grund);
        // Every row writes the same path; Truncate replaces the previous row's file.
        const QString datei = pfad("schlecht.xlsx");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();

        Tabelle t;
        // A value and a hidden column set before loading show that a failed load leaves the sheet
        // untouched.
        t.setzeZahl(1, 1, 42);
        t.setzeSpaltenbreite(3, 0);
        const auto fehler = XlsxLeser::lade(datei, t);
        QVERIFY(fehler);
        // Every read error starts with the file's path in this sentence.
        QVERIFY2(fehler->startsWith(QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: ").arg(datei)), qPrintable(*fehler));
        QVERIFY2(fehler->contains(grund), qPrintable(*fehler));
        QCOMPARE(t.zahl(1, 1), 42.0);
        QVERIFY(t.spalteVersteckt(3));
    }

    void fehlendeDatei()
    {
        Tabelle t;
        // value_or turns a success into an empty string, which then fails the compare.
        QCOMPARE(XlsxLeser::lade(pfad("gibt-es-nicht.xlsx"), t).value_or(QString()),
                 QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: Sie ist nicht vorhanden oder nicht lesbar.")
                     .arg(pfad("gibt-es-nicht.xlsx")));
    }

    void speichernInFehlendenOrdner()
    {
        Tabelle t;
        // The subfolder fehlt is never created.
        const QString datei = pfad("fehlt/blatt.xlsx");
        const auto fehler = XlsxSchreiber::speichere(t, datei);
        QCOMPARE(fehler.value_or(QString()),
                 QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: Der Ordner ist nicht beschreibbar.").arg(datei));
    }

    void ueberschreibenErsetztDieDatei()
    {
        const QString datei = pfad("zweimal.xlsx");
        Tabelle t;
        t.setzeText(1, 1, "erste");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));
        t.setzeText(1, 1, "zweite");
        QVERIFY(!XlsxSchreiber::speichere(t, datei));
        Tabelle g;
        QVERIFY(!XlsxLeser::lade(datei, g));
        QCOMPARE(g.text(1, 1), QStringLiteral("zweite"));
        // After two saves no hidden file matching .domaro-* may be left in the folder.
        QCOMPARE(QDir(m_ordner.path()).entryList({".domaro-*"}, QDir::Hidden | QDir::Files), QStringList());
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication; reading and writing files needs no widgets.
QTEST_GUILESS_MAIN(TestXlsx)
#include "tst_xlsx.moc"
