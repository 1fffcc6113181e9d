// The small shared windows: the wait window as the progress door, the
// information window as splash and as "Info", the printer choice, and the
// shared instances that start-up creates.

#include "Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Einstellungen.h"
#include "platform/core/Fortschritt.h"
#include "shell/Dialoge.h"
#include "shell/Druckerauswahl.h"
#include "shell/ErwerberAuswahl.h"
#include "shell/Infofenster.h"
#include "shell/Wartefenster.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPrinterInfo>
#include <QProgressBar>
#include <stdexcept>

// Tests the small shared windows: the wait window, which stands behind fortschritt() as the
// progress door, the information window as splash and as menu "Info", the printer choice, and the
// shared instances that DialogeErzeugen creates and DialogeFreigeben frees. init always creates a
// message recorder and a recording main window, and creates a database and settings only when a
// database is reachable, because the windows take their colours from the settings. Every test
// begins with BRAUCHT_DATENBANK. Modal windows are driven through ImDialog, which is given the
// steps to run while the dialog is open; its gesehen flag is checked afterwards to show that the
// dialog appeared at all.
class TestKleineFenster : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    std::unique_ptr<AufzeichnendesHauptfenster> hauptfenster;

private Q_SLOTS:
    void init()
    {
        meldungen = std::make_unique<MeldungsRekorder>();
        hauptfenster = std::make_unique<AufzeichnendesHauptfenster>();
        if (!TestDatenbank::verfuegbar())
            return;
        // The windows take their colours from the settings.
        db = std::make_unique<TestDatenbank>(TestDatenbank::NurTabellen);
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
    }

    void cleanup()
    {
        SetzeEinstellungen(nullptr);
        db.reset();
        hauptfenster.reset();
        meldungen.reset();
    }

    void wartefensterZeigtDieProzente()
    {
        BRAUCHT_DATENBANK();
        {
            TwartenGUI warten;
            QProgressBar* balken = warten.Balken();
            // Progress 0 shows the window with its text alone. Any later percentage adds the bar,
            // labelled like "17 %".
            fortschritt().zeige(0);
            QVERIFY(warten.isVisible());
            QVERIFY(!balken->isVisible());
            for (const int prozent : {17, 33, 100}) {
                fortschritt().zeige(prozent);
                QVERIFY(balken->isVisible());
                QCOMPARE(balken->value(), prozent);
                QCOMPARE(balken->text(), QStringLiteral("%1 %").arg(prozent));
            }
            // Painting lets no timer in: the heartbeat waits for the caller.
            bool timerLief = false;
            QTimer herzschlag;
            // A 1 ms timer is overdue after the 20 ms sleep. If the repaint in zeige(100)
            // processed events, the timeout would run and set timerLief.
            herzschlag.setInterval(1);
            QObject::connect(&herzschlag, &QTimer::timeout, [&timerLief] { timerLief = true; });
            herzschlag.start();
            QTest::qSleep(20);
            fortschritt().zeige(100);
            QVERIFY(!timerLief);
            fortschritt().schliesse();
            QVERIFY(!warten.isVisible());
            // The next use starts with the text alone again.
            warten.Zeige(0);
            QVERIFY(warten.isVisible() && !balken->isVisible());
            warten.schliesse();
        }
        // Gone, the window is no longer the door.
        fortschritt().zeige(50);
        fortschritt().schliesse();
    }

    void startbildSchliesstSichNachAnderthalbSekunden()
    {
        BRAUCHT_DATENBANK();
        // The main window is marked as starting up. The splash must clear the mark when it ends.
        hauptfenster->startup = true;
        TAboutGUI info;
        bool linkSichtbar = true;
        ImDialog schritte([&](QDialog* d) {
            linkSichtbar = info.Zurueck()->isVisible();
            // The steps wait up to 5 s for the splash to close by itself; ZeigeAlsStartbild
            // returns only after that.
            QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 5000);
        });
        QElapsedTimer uhr;
        uhr.start();
        info.ZeigeAlsStartbild();
        const qint64 dauer = uhr.elapsed();
        QVERIFY(schritte.gesehen);
        QVERIFY(!linkSichtbar);
        // The splash must stay at least 1400 ms and close well before 5000 ms.
        QVERIFY2(dauer >= 1400 && dauer < 5000, qPrintable(QString::number(dauer)));
        QVERIFY(!hauptfenster->startup);
        // Ready for the menu's "Info": the link shows again.
        QVERIFY(!info.Zurueck()->isHidden());
        QCOMPARE(info.result(), int(QDialog::Accepted));
    }

    void infoBleibtOffenBisZurueck()
    {
        BRAUCHT_DATENBANK();
        TAboutGUI info;
        // Both ways out are tried on the same window: the "zurueck" link and Escape.
        for (const bool mitEscape : {false, true}) {
            bool offenNachZweiSekunden = false;
            ImDialog schritte([&](QDialog* d) {
                QVERIFY(info.Zurueck()->isVisible());
                // Open after two seconds shows that, unlike the splash, "Info" has no timer of its
                // own.
                QTest::qWait(2000);
                offenNachZweiSekunden = d->isVisible();
                if (mitEscape)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    Q_EMIT info.Zurueck()->linkActivated(QStringLiteral("zurueck"));
                QVERIFY(!d->isVisible());
            });
            info.Zeige();
            QVERIFY(schritte.gesehen);
            QVERIFY(offenNachZweiSekunden);
        }
        QVERIFY(!hauptfenster->startup);
    }

    void infoLaesstSichZiehen()
    {
        BRAUCHT_DATENBANK();
        TAboutGUI info;
        ImDialog schritte([&](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const QPoint vorher = d->pos();
            // A drag from (20,20) to (70,50) must move the frameless window by the same (50,30).
            QTest::mousePress(d, Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseMove(d, QPoint(70, 50));
            QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(70, 50));
            QCOMPARE(d->pos(), vorher + QPoint(50, 30));
        });
        info.Zeige();
        QVERIFY(schritte.gesehen);
    }

    void ohneDruckerKeinDialog()
    {
        BRAUCHT_DATENBANK();
        TDruckerauswahl auswahl;
        const QStringList drucker = QPrinterInfo::availablePrinterNames();
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(auswahl.Liste()->count(), int(drucker.size()));
            QCOMPARE(auswahl.windowTitle(), QStringLiteral("Druckerauswahl"));
        });
        // With the machine's real printers: -2 and no dialog when there are none, otherwise -1 for
        // a dialog left without a choice.
        const int ergebnis = auswahl.Zeige();
        if (drucker.isEmpty()) {
            QCOMPARE(ergebnis, -2);
            QVERIFY(!schritte.gesehen);
        } else {
            QCOMPARE(ergebnis, -1);
            QVERIFY(schritte.gesehen);
        }
    }

    void druckerauswahl_data()
    {
        QTest::addColumn<QStringList>("drucker");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<int>("vorgewaehlt");
        // The result is the chosen index, -1 for "Abbrechen" and -2 without printers. An unknown
        // default preselects row 0.
        QTest::addColumn<int>("waehle");       // -1: keep the preselection
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("ergebnis");
        const QStringList drei = {"Buchhaltung", "Empfang", "Kreditabteilung"};
        QTest::newRow("Standard vorgewählt") << drei << "Empfang" << 1 << -1 << "OK" << 1;
        QTest::newRow("unbekannter Standard") << drei << "Keller" << 0 << -1 << "OK" << 0;
        QTest::newRow("anderer gewählt") << drei << "Empfang" << 1 << 2 << "OK" << 2;
        QTest::newRow("Abbrechen") << drei << "Empfang" << 1 << 2 << "Abbrechen" << -1;
        QTest::newRow("keine Drucker") << QStringList() << "" << -1 << -1 << "" << -2;
    }

    void druckerauswahl()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QStringList, drucker);
        QFETCH(QString, standard);
        QFETCH(int, vorgewaehlt);
        QFETCH(int, waehle);
        QFETCH(QString, knopf);
        QFETCH(int, ergebnis);
        TDruckerauswahl auswahl;
        int gesehenVorgewaehlt = -1;
        ImDialog schritte([&](QDialog* d) {
            gesehenVorgewaehlt = auswahl.Liste()->currentIndex();
            if (waehle >= 0)
                auswahl.Liste()->setCurrentIndex(waehle);
            klicke(d, knopf);
        });
        QCOMPARE(auswahl.Zeige(drucker, standard), ergebnis);
        QCOMPARE(schritte.gesehen, !drucker.isEmpty());
        QCOMPARE(gesehenVorgewaehlt, vorgewaehlt);
    }

    void gemeinsameDialoge()
    {
        BRAUCHT_DATENBANK();
        // Before DialogeErzeugen the shared accessors throw std::logic_error instead of returning
        // a missing window.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Erwerberauswahl());
        DialogeErzeugen(nullptr);
        // After creation, fortschritt() is the shared wait window itself, so the 40 reaches its
        // bar.
        QCOMPARE(&fortschritt(), static_cast<Fortschritt*>(&Wartefenster()));
        fortschritt().zeige(40);
        QCOMPARE(Wartefenster().Balken()->value(), 40);
        fortschritt().schliesse();
        QCOMPARE(Erwerberauswahl().windowTitle(), QString());
        DialogeFreigeben();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Wartefenster());
        // The door no longer leads to the freed window.
        fortschritt().zeige(60);
    }
};

QTEST_MAIN(TestKleineFenster)
#include "tst_kleinefenster.moc"
