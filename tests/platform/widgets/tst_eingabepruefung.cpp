// The entry checks as a clerk sees them: the text written back, or the short
// red message over the field and then the typed text again; and "OK" running
// every field's check again.

#include "Tastatur.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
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
        feld.setModified(true);  // typed by the clerk
        const Beobachtung b = beobachte(feld, [&] { return CheckMoneyEntry(&feld, grenze); });
        QCOMPARE(b.ergebnis, ergebnis);
        QCOMPARE(b.blinktext, blinktext);
        QCOMPARE(feld.text(), danach);
        QCOMPARE(feld.maxLength(), 12);
        QVERIFY(feld.palette().color(QPalette::Base) != Qt::red);
        QVERIFY2(feld.isModified(), "the clerk's change was forgotten");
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
        feld.setModified(true);
        const Beobachtung b =
            beobachte(feld, [&] { return CheckWholeNumberEntry(&feld, formatieren, grenze); });
        QCOMPARE(b.ergebnis, ergebnis);
        QCOMPARE(b.blinktext, blinktext);
        QCOMPARE(feld.text(), danach);
        QVERIFY(feld.isModified());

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
        feld.setModified(true);
        const Beobachtung b = beobachte(feld, [&] { return CheckDateEntry(&feld); });
        QCOMPARE(b.ergebnis, ergebnis);
        QCOMPARE(b.blinktext, blinktext);
        QCOMPARE(feld.text(), danach);
        QVERIFY(feld.isModified());
    }

    // A narrow field: the message stands whole on a label over the field and
    // beyond, inside the window, and goes with the flash.
    void meldungBreiterAlsDasFeld()
    {
        QWidget fenster;
        fenster.resize(300, 80);
        auto* feld = new QLineEdit(QStringLiteral("101"), &fenster);
        feld->setGeometry(250, 20, 40, 24);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QString text;
        QRect lage;
        QTimer::singleShot(300, &fenster, [&] {
            if (auto* schild = fenster.findChild<QLabel*>(QStringLiteral("Feldmeldung")); schild && schild->isVisible()) {
                text = schild->text();
                lage = schild->geometry();
            }
        });
        QVERIFY(!CheckWholeNumberEntry(feld, false, 100));
        QCOMPARE(text, QStringLiteral("Wert zu groß"));
        QVERIFY(lage.width() >= feld->fontMetrics().horizontalAdvance(text));
        QVERIFY(lage.width() > feld->width());
        QVERIFY2(fenster.rect().contains(lage), "die Meldung ragt aus dem Fenster");
        QCOMPARE(lage.top(), feld->y());
        QVERIFY(!fenster.findChild<QLabel*>(QStringLiteral("Feldmeldung")));
        QCOMPARE(feld->text(), QStringLiteral("101"));
    }

    // "OK" runs every field's check again: tied fields also when never
    // entered, fields checked on leaving with the check they ran. The first
    // refusal stops, on its tab page, with the focus in the field.
    void felderPruefenStopptBeimErstenAbgelehnten()
    {
        QWidget fenster;
        auto* reiter = new QTabWidget(&fenster);
        auto* seite1 = new QWidget;
        auto* seite2 = new QWidget;
        reiter->addTab(seite1, QStringLiteral("Eins"));
        reiter->addTab(seite2, QStringLiteral("Zwei"));
        auto* betrag = new QLineEdit(QStringLiteral("1234,5"), seite1);
        auto* prozent = new QLineEdit(QStringLiteral("100"), seite2);
        auto* datum = new QLineEdit(QStringLiteral("1.2.09"), seite2);
        datum->move(0, 40);
        PruefeBeimVerlassen(prozent, [prozent] { CheckWholeNumberEntry(prozent, false, 100); });
        CheckMoneyEntry(betrag, 1e6);  // as on leaving the field
        PruefeBeimVerlassen(datum, [datum] { CheckDateEntry(datum); });
        reiter->resize(300, 150);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));

        QVERIFY(FelderPruefen(&fenster));
        QCOMPARE(betrag->text(), QStringLiteral("1.234,50"));
        QCOMPARE(datum->text(), QStringLiteral("01.02.2009"));
        QCOMPARE(reiter->currentIndex(), 0);

        // Typed without leaving the field: still refused.
        prozent->setText(QStringLiteral("101"));
        datum->setText(QStringLiteral("31.02.2009"));
        QVERIFY(!FelderPruefen(&fenster));
        QCOMPARE(reiter->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), prozent);
        QCOMPARE(prozent->text(), QStringLiteral("101"));

        prozent->setText(QStringLiteral("99"));
        QVERIFY(!FelderPruefen(&fenster));
        QCOMPARE(QApplication::focusWidget(), datum);

        // A disabled field is not the user's to mend.
        datum->setEnabled(false);
        QVERIFY(FelderPruefen(&fenster));
    }

    // Leaving the field checks it as before; the amount written back
    // formatted is still the clerk's change, for the question on cancelling.
    void pruefeBeimVerlassen()
    {
        QWidget fenster;
        auto* feld = new QLineEdit(&fenster);
        auto* weiter = new QLineEdit(&fenster);
        weiter->move(0, 40);
        PruefeBeimVerlassen(feld, [feld] { CheckMoneyEntry(feld, 1e6); });
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus();
        tastatur::tippe(QStringLiteral("100.000,00"));
        tastatur::taste(Qt::Key_Return);
        QCOMPARE(feld->text(), QStringLiteral("100.000,00"));
        QVERIFY(feld->isModified());
        tastatur::taste(Qt::Key_A, Qt::ControlModifier);
        tastatur::tippe(QStringLiteral("2.005"));
        tastatur::taste(Qt::Key_Tab);
        QCOMPARE(feld->text(), QStringLiteral("2.005,00"));
        QVERIFY(feld->isModified());
    }

    // "OK" finishes a cell entry still open in a grid through its check
    // first, on whatever tab it waits: a refused one stops OK with its tab
    // shown and the focus in its editor, which keeps the text.
    void felderPruefenBeendetOffeneZelleneingabe()
    {
        QWidget fenster;
        auto* reiter = new QTabWidget(&fenster);
        auto* feld = new QLineEdit;
        auto* tabelle = new TabellenAnsicht;
        reiter->addTab(feld, QStringLiteral("Felder"));
        reiter->addTab(tabelle, QStringLiteral("Tabelle"));
        tabelle->setzeEingabepruefung([](int, int, const QString& text) { return !text.contains(u'.'); });
        reiter->resize(400, 300);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        reiter->setCurrentIndex(1);
        tabelle->setFocus();
        tastatur::tippe(QStringLiteral("160.000"));
        reiter->setCurrentIndex(0);
        feld->setFocus();

        QVERIFY(!FelderPruefen(&fenster));
        QCOMPARE(reiter->currentIndex(), 1);
        QVERIFY(tabelle->inEingabe());
        QCOMPARE(tabelle->eingabetext(), QStringLiteral("160.000"));
        QVERIFY(tabelle->tabelle().wert(1, 1).istLeer());
        QVERIFY(tabelle->isAncestorOf(QApplication::focusWidget()));

        tastatur::taste(Qt::Key_A, Qt::ControlModifier);
        tastatur::tippe(QStringLiteral("160000"));
        QVERIFY(FelderPruefen(&fenster));
        QVERIFY(!tabelle->inEingabe());
        QCOMPARE(tabelle->tabelle().zahl(1, 1), 160000.0);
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
