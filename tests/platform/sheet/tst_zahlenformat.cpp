// Number formats in German notation: sections, colours, literal texts,
// percent, rounding of halves to even.

#include "platform/sheet/Zahlenformat.h"

#include <QTest>

// Registers Wert with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry it as
// a column type.
Q_DECLARE_METATYPE(Wert)

class TestZahlenformat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void darstellung_data()
    {
        // Each row holds the cell value, the format pattern, the expected shown text and whether
        // the shown colour must be pure red.
        QTest::addColumn<Wert>("wert");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rot");

        QTest::newRow("Geld") << Wert(1234.5) << "#,##0.00" << "1.234,50" << false;
        QTest::newRow("Geld negativ") << Wert(-1234.5) << "#,##0.00" << "-1.234,50" << false;
        // Halves round to even: 1234.5 drops to 1.234, while 1235.5 in the next row rises to
        // 1.236; the thousands group is a dot and the decimal mark a comma.
        QTest::newRow("Hälfte zur geraden") << Wert(1234.5) << "#,##0" << "1.234" << false;
        QTest::newRow("Hälfte zur geraden aufwärts") << Wert(1235.5) << "#,##0" << "1.236" << false;
        QTest::newRow("ganzzahlig ohne Null") << Wert(0.0) << "#,####" << "" << false;
        QTest::newRow("ohne Gruppen") << Wert(1234.5) << "#0.00" << "1234,50" << false;
        QTest::newRow("Prozent") << Wert(0.5) << "0%" << "50%" << false;
        QTest::newRow("Prozent zwei Stellen") << Wert(0.1234) << "0.00%" << "12,34%" << false;
        // A percent sign inside quotes is literal text and does not scale, so 5.0 stays 5,00,
        // whereas a bare % multiplies by 100, as 0.1234 giving 12,34%.
        QTest::newRow("Prozentzeichen als Text") << Wert(5.0) << "0.00\" %\"" << "5,00 %" << false;
        QTest::newRow("Stern vorn") << Wert(0.5) << "\"* \"0.00%" << "* 50,00%" << false;
        QTest::newRow("Stern vorn negativ") << Wert(-0.05) << "\"* \"0.00%" << "-* 5,00%" << false;
        QTest::newRow("Euro") << Wert(1500.0) << "#,##0\" EUR\"" << "1.500 EUR" << false;
        QTest::newRow("Klammern") << Wert(12.0) << "(#,##0\" m²\")" << "(12 m²)" << false;
        QTest::newRow("Backslash") << Wert(12.0) << "#,##0\\ \\E\\U\\R" << "12 EUR" << false;
        QTest::newRow("Währung") << Wert(5.0) << "[$EUR-407] #,##0" << "EUR 5" << false;
        // The second section formats negatives without their own minus sign, so -150000 shows as
        // 150.000 (!) in red; a minus written into the pattern, as further down, shows it again.
        QTest::newRow("negativ rot ohne Zeichen") << Wert(-150000.0) << "#,##0;[Red]#,##0\" (!)\"" << "150.000 (!)" << true;
        QTest::newRow("positiv im selben Format") << Wert(150000.0) << "#,##0;[Red]#,##0\" (!)\"" << "150.000" << false;
        QTest::newRow("positiv rot") << Wert(300000.0) << "[Red]#,##0;#,##0" << "300.000" << true;
        QTest::newRow("positiv Strich") << Wert(50.0) << "\"--\";[Red]#,##0\" EUR\"" << "--" << false;
        // Zero falls to the first section when only two sections exist, and to the third when a
        // third is given.
        QTest::newRow("null im ersten Abschnitt") << Wert(0.0) << "\"--\";[Red]#,##0\" EUR\"" << "--" << false;
        QTest::newRow("negativ Strich") << Wert(-5.0) << "#,##0;\"--\"" << "--" << false;
        QTest::newRow("negativ mit Minus") << Wert(-10000.0) << "#,##0;[Red]-#,##0" << "-10.000" << true;
        QTest::newRow("dritter Abschnitt") << Wert(0.0) << "0;-0;\"null\"" << "null" << false;
        // -0.3 rounds to zero and is shown without a sign.
        QTest::newRow("kein -0") << Wert(-0.3) << "0" << "0" << false;
        QTest::newRow("deutsche Farbe") << Wert(-1.0) << "0;[Rot]0" << "1" << true;
        // An empty pattern or General formats plainly: up to ten decimals, exponent form for 1e12,
        // and 0.1 + 0.2 without its binary remainder.
        QTest::newRow("allgemein") << Wert(1234.5) << "" << "1234,5" << false;
        QTest::newRow("General") << Wert(1.0 / 3) << "General" << "0,3333333333" << false;
        QTest::newRow("groß") << Wert(1e12) << "" << "1,00000E+12" << false;
        QTest::newRow("Zehntel ohne Binärrest") << Wert(0.1 + 0.2) << "" << "0,3" << false;
        // Text, errors and the empty value pass through whatever number pattern is given; true
        // shows as WAHR.
        QTest::newRow("Text bleibt") << Wert(QStringLiteral("Müller")) << "#,##0" << "Müller" << false;
        QTest::newRow("Wahrheit") << Wert(true) << "" << "WAHR" << false;
        QTest::newRow("Fehler") << Wert(Fehler::DivNull) << "#,##0" << "#DIV/0!" << false;
        QTest::newRow("leer") << Wert() << "#,##0" << "" << false;
    }

    void darstellung()
    {
        QFETCH(Wert, wert);
        QFETCH(QString, muster);
        QFETCH(QString, text);
        QFETCH(bool, rot);
        const Darstellung d = Zahlenformat::stelleDar(wert, muster);
        QCOMPARE(d.text, text);
        // Only the exact colour {255, 0, 0} counts as red; any other colour satisfies a row marked
        // false.
        QCOMPARE(d.farbe == Farbe({255, 0, 0}), rot);
    }
};

QTEST_GUILESS_MAIN(TestZahlenformat)
#include "tst_zahlenformat.moc"
