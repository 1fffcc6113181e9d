// Money in cents: the half-cent ties of the MaBV plan, decimals read from
// doubles, and the text a statement binds.

#include "platform/core/Geld.h"

#include <QTest>

class TestGeld : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anteil_data()
    {
        QTest::addColumn<double>("preis");
        QTest::addColumn<double>("prozent");
        QTest::addColumn<qint64>("cent");
        // Each of these is an exact half cent that a double lies on either side of.
        QTest::newRow("100065,00 × 2,1 %") << 100065.00 << 2.1 << qint64(210136);
        // Ties round to the even cent: 100065.00 × 3.5 % = 350227.5 cents gives 350228, and × 2.1
        // % = 210136.5 gives 210136.
        QTest::newRow("100065,00 × 3,5 %") << 100065.00 << 3.5 << qint64(350228);
        QTest::newRow("100002,55 × 30 %") << 100002.55 << 30.0 << qint64(3000076);
        QTest::newRow("100014,50 × 7 %") << 100014.50 << 7.0 << qint64(700102);
        QTest::newRow("100001,25 × 8,4 %") << 100001.25 << 8.4 << qint64(840010);
        // 150250 × 2.1 % = 3155.25 EUR, an exact 315525 cents with no tie.
        QTest::newRow("kein Halbes") << 150250.00 << 2.1 << qint64(315525);
        // The negative tie also goes to even, -210136.5 giving -210136.
        QTest::newRow("negativ") << -100065.00 << 2.1 << qint64(-210136);
        // The largest price at 100 % must still come out to the exact cent.
        QTest::newRow("höchster Preis") << 99999999999.99 << 100.0 << qint64(9999999999999);
    }

    void anteil()
    {
        QFETCH(double, preis);
        QFETCH(double, prozent);
        QFETCH(qint64, cent);
        QCOMPARE(geld::anteil(geld::cent(preis), geld::hundertstel(prozent)), cent);
    }

    void teileHalbGerade_data()
    {
        QTest::addColumn<qint64>("zaehler");
        QTest::addColumn<qint64>("nenner");
        QTest::addColumn<qint64>("ergebnis");
        // Half to even: 5/2 = 2.5 gives 2, 7/2 = 3.5 gives 4, -6/4 = -1.5 gives -2. Non-ties round
        // to nearest: 251/100 gives 3, -249/100 gives -2.
        QTest::newRow("5/2") << qint64(5) << qint64(2) << qint64(2);
        QTest::newRow("7/2") << qint64(7) << qint64(2) << qint64(4);
        QTest::newRow("-5/2") << qint64(-5) << qint64(2) << qint64(-2);
        QTest::newRow("-7/2") << qint64(-7) << qint64(2) << qint64(-4);
        QTest::newRow("-6/4") << qint64(-6) << qint64(4) << qint64(-2);
        QTest::newRow("über der Hälfte") << qint64(251) << qint64(100) << qint64(3);
        QTest::newRow("unter der Hälfte") << qint64(-249) << qint64(100) << qint64(-2);
        QTest::newRow("glatt") << qint64(-300) << qint64(100) << qint64(-3);
    }

    void teileHalbGerade()
    {
        QFETCH(qint64, zaehler);
        QFETCH(qint64, nenner);
        QFETCH(qint64, ergebnis);
        QCOMPARE(geld::teileHalbGerade(zaehler, nenner), ergebnis);
    }

    void cent_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<qint64>("cent");
        // 182616.35 is not exact as a double but must give exactly 18261635 cents.
        QTest::newRow("float-Fehler der Einzahlungen") << 182616.35 << qint64(18261635);
        QTest::newRow("3333333,33") << 3333333.33 << qint64(333333333);
        // The decimal half cent counts as a tie even where the double lies below it: 210136.5 goes
        // to even 210136.
        QTest::newRow("halber Cent, Double darunter") << 2101.365 << qint64(210136);
        // 1.5 cents goes to even 2, and 12.5 below goes to 12.
        QTest::newRow("halber Cent, ungerade") << 0.015 << qint64(2);
        QTest::newRow("halber Cent, exakt binär") << 0.125 << qint64(12);
        QTest::newRow("knapp über dem Halben") << 0.12500001 << qint64(13);
        QTest::newRow("negativ") << -2101.365 << qint64(-210136);
        // 999999.5 cents goes to even 1000000, carrying into the next euro.
        QTest::newRow("Übertrag") << 9999.995 << qint64(1000000);
        QTest::newRow("null") << 0.0 << qint64(0);
    }

    void cent()
    {
        QFETCH(double, betrag);
        QFETCH(qint64, cent);
        QCOMPARE(geld::cent(betrag), cent);
    }

    void euro()
    {
        // Whole euros, half to even: 12345.50 gives 12346, 12344.50 gives 12344, -0.50 gives 0,
        // -1.50 gives -2.
        QCOMPARE(geld::aufEuro(1234550), qint64(1234600));
        QCOMPARE(geld::aufEuro(1234450), qint64(1234400));
        QCOMPARE(geld::aufEuro(-50), qint64(0));
        QCOMPARE(geld::aufEuro(-150), qint64(-200));
        QCOMPARE(geld::euro(18261635), 182616.35);
    }

    void alsDezimaltext()
    {
        // A dot and always two decimals, with the sign kept for amounts under one euro.
        QCOMPARE(geld::alsDezimaltext(18261635), QStringLiteral("182616.35"));
        QCOMPARE(geld::alsDezimaltext(5), QStringLiteral("0.05"));
        QCOMPARE(geld::alsDezimaltext(-5), QStringLiteral("-0.05"));
        QCOMPARE(geld::alsDezimaltext(0), QStringLiteral("0.00"));
        QCOMPARE(geld::alsDezimaltext(-123400), QStringLiteral("-1234.00"));
    }
};

QTEST_GUILESS_MAIN(TestGeld)
#include "tst_geld.moc"
