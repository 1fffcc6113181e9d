/*
 * Checks the Wertachse rules and Diagramm's guards. fuerHoechstwert must choose maximum and step
 * from the largest value. Tick labels are divided by skala and written with German separators.
 * Ticks must end on the maximum despite float error. Unusable axes are refused and the current
 * axis kept. NaN and infinity are stored as zero, and oeffne clamps the series and point counts.
 */
#include "platform/chart/Diagramm.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestDiagrammModell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void achseAusHoechstwert_data();
    void achseAusHoechstwert();
    void achsbeschriftung_data();
    void achsbeschriftung();
    void teilstricheTreffenDasMaximum();
    void unbrauchbareAchseWirdAbgelehnt_data();
    void unbrauchbareAchseWirdAbgelehnt();
    void keineZahlZaehltAlsNull();
    void oeffnenBegrenztDieReihen();
};

void TestDiagrammModell::achseAusHoechstwert_data()
{
    QTest::addColumn<double>("hoechstwert");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("schritt");

    // The maximum is raised to the next hundred, here 612345 to 612400, while 412300 already on a
    // hundred stays.
    QTest::newRow("Penthouse") << 612345.0 << 612400.0 << 100000.0;
    QTest::newRow("knapp über Hundert") << 412300.01 << 412400.0 << 50000.0;
    QTest::newRow("genau Hundert") << 412300.0 << 412300.0 << 50000.0;
    // 1e6 with step 100000 gives exactly 11 ticks, 0 through 1e6, the bound checked at the end of
    // the test.
    QTest::newRow("Million") << 1e6 << 1e6 << 100000.0;
    QTest::newRow("Zweierschritt") << 150000.0 << 150000.0 << 20000.0;
    QTest::newRow("klein") << 99.5 << 100.0 << 10.0;
    // Zero, negative and NaN largest values all fall back to a 0..100 axis with step 10.
    QTest::newRow("null") << 0.0 << 100.0 << 10.0;
    QTest::newRow("negativ") << -5.0 << 100.0 << 10.0;
    QTest::newRow("keine Zahl") << std::nan("") << 100.0 << 10.0;
}

void TestDiagrammModell::achseAusHoechstwert()
{
    QFETCH(double, hoechstwert);
    QFETCH(double, maximum);
    QFETCH(double, schritt);

    const Wertachse achse = Wertachse::fuerHoechstwert(hoechstwert);
    QCOMPARE(achse.maximum, maximum);
    QCOMPARE(achse.schritt, schritt);
    QCOMPARE(achse.skala, 1000.0);
    QCOMPARE(achse.einheit, QStringLiteral("Tsd. EUR"));
    QVERIFY(achse.gueltig());
    // No chosen axis may have more than 11 ticks.
    QVERIFY(achse.teilstriche().size() <= 11);
}

void TestDiagrammModell::achsbeschriftung_data()
{
    QTest::addColumn<double>("schritt");
    QTest::addColumn<double>("skala");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");

    // Label decimals follow step/skala: 50000/1000 = 50 needs none (150), 500/1000 = 0.5 one (1,5
    // and 0,0), and 250/1000 = 0.25 two (0,75).
    QTest::newRow("Tausender") << 50000.0 << 1000.0 << 150000.0 << "150";
    QTest::newRow("Tausender gruppiert") << 500000.0 << 1000.0 << 1500000.0 << "1.500";
    QTest::newRow("halbe Tausender") << 500.0 << 1000.0 << 1500.0 << "1,5";
    QTest::newRow("Viertel") << 250.0 << 1000.0 << 750.0 << "0,75";
    QTest::newRow("Null") << 500.0 << 1000.0 << 0.0 << "0,0";
    QTest::newRow("ohne Skala") << 50000.0 << 1.0 << 50000.0 << "50.000";
}

void TestDiagrammModell::achsbeschriftung()
{
    QFETCH(double, schritt);
    QFETCH(double, skala);
    QFETCH(double, wert);
    QFETCH(QString, text);

    Wertachse achse;
    // Ten steps keep the axis at 11 ticks.
    achse.maximum = 10 * schritt;
    achse.schritt = schritt;
    achse.skala = skala;
    QCOMPARE(achse.beschriftung(wert), text);
}

void TestDiagrammModell::teilstricheTreffenDasMaximum()
{
    // Adding 0.1 ten times in binary does not land exactly on 1.0, yet the eleventh tick must be
    // 1.0.
    Wertachse zehntel;
    zehntel.maximum = 1.0;
    zehntel.schritt = 0.1;
    const QList<double> striche = zehntel.teilstriche();
    QCOMPARE(striche.size(), 11);
    QCOMPARE(striche.last(), 1.0);

    // 412345 gives maximum 412400 and step 50000. The ticks 0, 50000, …, 400000 make 9 values and
    // stop at the last step not above the maximum.
    const QList<double> preise = Wertachse::fuerHoechstwert(412345).teilstriche();
    QCOMPARE(preise.size(), 9);
    QCOMPARE(preise.last(), 400000.0);
}

void TestDiagrammModell::unbrauchbareAchseWirdAbgelehnt_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("schritt");
    QTest::addColumn<double>("skala");

    QTest::newRow("Schritt null") << 1000.0 << 0.0 << 1.0;
    QTest::newRow("Maximum negativ") << -1000.0 << 100.0 << 1.0;
    QTest::newRow("Skala unendlich") << 1000.0 << 100.0 << std::numeric_limits<double>::infinity();
    QTest::newRow("Skala null") << 1000.0 << 100.0 << 0.0;
    // Step 1 up to 1e6 would need 1,000,001 ticks.
    QTest::newRow("zu viele Striche") << 1e6 << 1.0 << 1.0;
}

void TestDiagrammModell::unbrauchbareAchseWirdAbgelehnt()
{
    QFETCH(double, maximum);
    QFETCH(double, schritt);
    QFETCH(double, skala);

    Diagramm diagramm;
    // A valid axis is set first, so a refused one can be shown to leave it in place.
    const Wertachse vorher = Wertachse::fuerHoechstwert(300000);
    QVERIFY(diagramm.setzeAchse(vorher));
    QVERIFY(!diagramm.setzeAchse(Wertachse{maximum, schritt, skala, QString()}));
    QCOMPARE(diagramm.achse(), vorher);
}

void TestDiagrammModell::keineZahlZaehltAlsNull()
{
    Diagramm diagramm;
    diagramm.oeffne(1, 2);
    diagramm.setzeWert(0, 0, std::nan(""));
    diagramm.setzeWert(0, 1, std::numeric_limits<double>::infinity());
    QCOMPARE(diagramm.wert(0, 0), 0.0);
    QCOMPARE(diagramm.wert(0, 1), 0.0);
}

void TestDiagrammModell::oeffnenBegrenztDieReihen()
{
    Diagramm diagramm;
    // Five series are clamped to maxReihen; at the next call 0 series become 1 and -1 points
    // become 0.
    diagramm.oeffne(5, 4);
    QCOMPARE(diagramm.reihen(), Diagramm::maxReihen);
    QCOMPARE(diagramm.punkte(), 4);
    diagramm.oeffne(0, -1);
    QCOMPARE(diagramm.reihen(), 1);
    QCOMPARE(diagramm.punkte(), 0);
}

QTEST_GUILESS_MAIN(TestDiagrammModell)
#include "tst_diagrammmodell.moc"
