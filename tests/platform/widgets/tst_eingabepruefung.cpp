// The entry checks as a clerk sees them: the text written back, or the short
// red message inside the field and then the typed text again.

#include "platform/widgets/Eingabepruefung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

struct Beobachtung {
    bool ergebnis = false;
    QString blinktext;  // what the field showed during the flash, if any
};

template <typename Pruefung>
Beobachtung beobachte(QLineEdit& feld, Pruefung pruefung)
{
    Beobachtung b;
    QTimer::singleShot(300, &feld, [&] {
        if (feld.palette().color(QPalette::Base) == Qt::red)
            b.blinktext = feld.text();
    });
    b.ergebnis = pruefung();
    QTest::qWait(350);  // let the observer run also when nothing flashed
    return b;
}

}  // namespace

class TestEingabepruefung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void geld_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<double>("grenze");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("blinktext");
        QTest::newRow("unter der Grenze") << "1.500.000,5" << 10000000.0 << true << "1.500.000,50" << "";
        QTest::newRow("Grenze selbst") << "1.500.000,5" << 1500000.5 << false << "1.500.000,5" << "Wert zu groß";
        QTest::newRow("kein Betrag") << "zwölf" << 100.0 << false << "zwölf" << "Ungült.Format";
        QTest::newRow("leer") << "" << 100.0 << false << "" << "";
    }

    void geld()
    {
        QFETCH(QString, eingabe);
        QFETCH(double, grenze);
        QFETCH(bool, ergebnis);
        QFETCH(QString, danach);
        QFETCH(QString, blinktext);
        QLineEdit feld;
        feld.setMaxLength(12);
        feld.setText(eingabe);
        const Beobachtung b = beobachte(feld, [&] { return CheckMoneyEntry(&feld, grenze); });
        QCOMPARE(b.ergebnis, ergebnis);
        QCOMPARE(b.blinktext, blinktext);
        QCOMPARE(feld.text(), danach);
        QCOMPARE(feld.maxLength(), 12);
        QVERIFY(feld.palette().color(QPalette::Base) != Qt::red);
    }

    void ganzzahl_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("formatieren");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("blinktext");
        QTest::newRow("Punkt wird entfernt") << "12.5" << true << true << "125" << "";
        QTest::newRow("gruppiert") << "1234567" << true << true << "1.234.567" << "";
        QTest::newRow("ohne Formatieren") << "12" << false << false << "12" << "";
        QTest::newRow("zu groß") << "101" << true << false << "101" << "Wert zu groß";
        QTest::newRow("Komma") << "1,5" << true << false << "1,5" << "Ungült.Format";
    }

    void ganzzahl()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, formatieren);
        QFETCH(bool, ergebnis);
        QFETCH(QString, danach);
        QFETCH(QString, blinktext);
        const double grenze = eingabe == u"101" ? 100 : 1e9;
        QLineEdit feld(eingabe);
        const Beobachtung b =
            beobachte(feld, [&] { return CheckWholeNumberEntry(&feld, formatieren, grenze); });
        QCOMPARE(b.ergebnis, ergebnis);
        QCOMPARE(b.blinktext, blinktext);
        QCOMPARE(feld.text(), danach);

        QComboBox box;
        box.setEditable(true);
        box.setEditText(eingabe);
        const Beobachtung c =
            beobachte(*box.lineEdit(), [&] { return CheckWholeNumberEntry(&box, formatieren, grenze); });
        QCOMPARE(c.ergebnis, ergebnis);
        QCOMPARE(box.currentText(), danach);
    }

    void datumsfeld_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("blinktext");
        QTest::newRow("31. Februar") << "31.02.2009" << false << "31.02.2009" << "ung.Eingabe";
        QTest::newRow("kurz") << "1.2.09" << true << "01.02.2009" << "";
        QTest::newRow("leer") << "" << false << "" << "";
    }

    void datumsfeld()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, ergebnis);
        QFETCH(QString, danach);
        QFETCH(QString, blinktext);
        QLineEdit feld(eingabe);
        const Beobachtung b = beobachte(feld, [&] { return CheckDateEntry(&feld); });
        QCOMPARE(b.ergebnis, ergebnis);
        QCOMPARE(b.blinktext, blinktext);
        QCOMPARE(feld.text(), danach);
    }

    void bildschirmmassstab()
    {
        // 96 dpi ÷ 96 dpi × 100 + 0,5 = 100,5, halves to even: 100.
        const int prozent = ScreenScalePercent();
        QVERIFY(prozent > 0 && prozent <= 200);
    }
};

QTEST_MAIN(TestEingabepruefung)
#include "tst_eingabepruefung.moc"
