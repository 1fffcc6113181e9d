// German numbers and dates as the clerks type and read them, whatever the
// machine's locale; every rounding rounds halves to even.

#include "platform/core/Datum.h"
#include "platform/core/Zahlen.h"

#include <QLocale>
#include <QTest>

class TestZahlen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // US English swaps the German separators, so any formatting or reading that consulted the
    // default locale would give different text from what the rows expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void formatiere_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("text");
        QTest::newRow("Geld") << 1500000.5 << "#,##0.00" << "1.500.000,50";
        QTest::newRow("Geld negativ") << -1234.567 << "#,##0.00" << "-1.234,57";
        // -0.001 rounds to zero at two places, and the expected text has no minus sign.
        QTest::newRow("kein -0,00") << -0.001 << "#,##0.00" << "0,00";
        QTest::newRow("ganz gruppiert") << 1234.0 << "#,####" << "1.234";
        // With only optional "#" digits a zero gives an empty text; the "0" in "#,##0" on the next
        // row forces one digit.
        QTest::newRow("ganz Null leer") << 0.0 << "#,####" << "";
        QTest::newRow("Tausender Null") << 0.0 << "#,##0" << "0";
        // 0.125 and 0.375 are exact in binary, so they are true halves: 0.125 goes down to the
        // even 2 and 0.375 up to the even 8.
        QTest::newRow("halbe Cent gerade ab") << 0.125 << "0.00" << "0,12";
        QTest::newRow("halbe Cent gerade auf") << 0.375 << "0.00" << "0,38";
        QTest::newRow("halber Euro ab") << 2.5 << "0" << "2";
        QTest::newRow("halber Euro auf") << 3.5 << "0" << "4";
        QTest::newRow("Prozent") << 0.5 << "0%" << "50%";
        // "%" multiplies by 100 first: 0.1234 becomes 12.34 and is shown as "12,34%".
        QTest::newRow("Prozent zweistellig") << 0.1234 << "0.00%" << "12,34%";
        QTest::newRow("große Zahl") << 98765432.1 << "#,##0.00" << "98.765.432,10";
    }

    void formatiere()
    {
        QFETCH(double, wert);
        QFETCH(QString, muster);
        QFETCH(QString, text);
        QCOMPARE(zahlen::formatiere(wert, muster), text);
    }

    void leseZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<double>("wert");
        QTest::newRow("Tausenderpunkte") << "1.500.000,5" << true << 1500000.5;
        // A dot is read only as a thousands separator, so "12.5" is 125, not twelve and a half.
        QTest::newRow("Punkt zählt nicht als Komma") << "12.5" << true << 125.0;
        QTest::newRow("Blanks") << " 3,25 " << true << 3.25;
        QTest::newRow("negativ") << "-7" << true << -7.0;
        QTest::newRow("leer") << "" << false << 0.0;
        QTest::newRow("Buchstaben") << "abc" << false << 0.0;
        QTest::newRow("zwei Kommas") << "1,2,3" << false << 0.0;
        // Blanks around the number are accepted; a currency sign is not.
        QTest::newRow("Euro-Zeichen") << "5 €" << false << 0.0;
    }

    void leseZahl()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(double, wert);
        const auto z = zahlen::leseZahl(text);
        QCOMPARE(z.has_value(), gueltig);
        if (gueltig)
            QCOMPARE(*z, wert);
    }

    void leseGanzzahl()
    {
        QCOMPARE(zahlen::leseGanzzahl(QStringLiteral("12.5")), std::optional<qint64>(125));
        QCOMPARE(zahlen::leseGanzzahl(QStringLiteral("1.234.567")), std::optional<qint64>(1234567));
        // A comma would start decimals, which an integer cannot have, so "1,5" gives nothing; the
        // dots in the lines above are dropped as grouping.
        QVERIFY(!zahlen::leseGanzzahl(QStringLiteral("1,5")));
        QVERIFY(!zahlen::leseGanzzahl(QString()));
    }

    void rundeHalbGerade_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("stellen");
        QTest::addColumn<double>("ergebnis");
        QTest::newRow("2,5") << 2.5 << 0 << 2.0;
        QTest::newRow("3,5") << 3.5 << 0 << 4.0;
        QTest::newRow("-2,5") << -2.5 << 0 << -2.0;
        QTest::newRow("0,125") << 0.125 << 2 << 0.12;
        // 100000 / 7 = 14285.714…, which is not a half, so it simply rounds up to 14286.
        QTest::newRow("Siebtel") << 100000.0 / 7 << 0 << 14286.0;
        QTest::newRow("Gewerk") << 150250.0 / 100 * 2.1 << 2 << 3155.25;
        // Halves judged by the decimal, not by the double just below or above it.
        QTest::newRow("2101,365") << 2101.365 << 2 << 2101.36;
        // None of these decimals is exact in binary, and the expected values round the written
        // decimal: 7001.015 goes up to the even 2, while 2101.365, 8400.105 and 30000.765 go down
        // to the even 6, 0 and 6.
        QTest::newRow("7001,015") << 7001.015 << 2 << 7001.02;
        QTest::newRow("8400,105") << 8400.105 << 2 << 8400.10;
        QTest::newRow("30000,765") << 30000.765 << 2 << 30000.76;
        // At one place, 99.95 is a half above the odd 9, so it goes to the even 0 and carries
        // through to 100.0.
        QTest::newRow("Übertrag") << 99.95 << 1 << 100.0;
        QTest::newRow("schon gerundet") << 182616.35 << 2 << 182616.35;
    }

    void rundeHalbGerade()
    {
        QFETCH(double, wert);
        QFETCH(int, stellen);
        QFETCH(double, ergebnis);
        QCOMPARE(zahlen::rundeHalbGerade(wert, stellen), ergebnis);
    }

    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");  // empty: no date
        QTest::newRow("gültig") << "12.09.2002" << "12.09.2002";
        QTest::newRow("einstellig") << "1.2.2009" << "01.02.2009";
        // A two-digit year can fall in either century: 09 reads as 2009 and 75 as 1975.
        QTest::newRow("zweistelliges Jahr") << "01.02.09" << "01.02.2009";
        QTest::newRow("altes Jahr") << "01.02.75" << "01.02.1975";
        QTest::newRow("Schaltjahr") << "29.02.2008" << "29.02.2008";
        // Impossible days and months give no date at all.
        QTest::newRow("31. Februar") << "31.02.2009" << "";
        QTest::newRow("kein Schaltjahr") << "29.02.2009" << "";
        QTest::newRow("Monat 13") << "01.13.2009" << "";
        QTest::newRow("Text") << "morgen" << "";
        QTest::newRow("leer") << "" << "";
        // Without a year the current one is taken; the expected text is built at run time so that
        // the row holds in any year.
        QTest::newRow("ohne Jahr") << "12.9." << QStringLiteral("12.09.%1").arg(QDate::currentDate().year());
    }

    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        const auto d = datum::lese(text);
        // Comparing the text lets an empty string stand for no date and checks the zero-padded
        // output in the same step, e.g. "1.2.2009" comes out as "01.02.2009".
        QCOMPARE(d ? datum::alsText(*d) : QString(), ergebnis);
    }

    void zeitpunkt()
    {
        const QDateTime z(QDate(2010, 10, 16), QTime(9, 35, 12));
        QCOMPARE(datum::alsText(z), QStringLiteral("16.10.2010 09:35:12"));
        QCOMPARE(datum::leseZeitpunkt(QStringLiteral("16.10.2010 09:35:12")), std::optional<QDateTime>(z));
        // A date without its time is not accepted as a time stamp.
        QVERIFY(!datum::leseZeitpunkt(QStringLiteral("16.10.2010")));
    }
};

QTEST_GUILESS_MAIN(TestZahlen)
#include "tst_zahlen.moc"
