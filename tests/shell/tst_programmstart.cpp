// ParzoPro's start and end against the demo database, as the program runs
// them: data source, main window, splash, login, lists, logout. And the
// program-wide error handler, with ParzoPro's own application object.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "shell/Auswahltabelle.h"
#include "shell/Dialoge.h"
#include "shell/Fehlerbehandlung.h"
#include "shell/Infofenster.h"
#include "shell/Programmstart.h"
#include "shell/THauptseiteGUI.h"
#include "shell/TanmeldungGUI.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Throws what it is told to whenever it receives a user event.
class Werfer : public QObject {
    Q_OBJECT

public:
    // Called by event() for each user event. The test assigns it before posting or sending one,
    // and can assign it again to change what the next event does.
    std::function<void()> wirf;

protected:
    // Runs wirf() before the base class sees the event. Anything wirf throws leaves this method at
    // once and travels up through the event delivery, which is the path fehlerbehandlung checks.
    bool event(QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::User)
            wirf();
        return QObject::event(ereignis);
    }
};

}  // namespace

class TestProgrammstart : public QObject {
    Q_OBJECT

private:
    // Answers the login dialog as soon as it shows, from inside the loops
    // of the splash and the dialog: with `knopf` after typing the entries.
    struct Anmelder {
        // Polls every 20 ms. The timer also fires inside the modal loops of the splash and the
        // login dialog, so it can answer a dialog that blocks the caller.
        QTimer takt;
        // Stays -1 until the dialog is first seen visible, then holds the milliseconds of uhr at
        // that moment. The tests check it for >= 0, meaning the dialog appeared, or for >= 1400.
        qint64 erschienenNachMs = -1;
    };

    // knopf is the object name of the button to click: "LMDButton1" when the start should succeed,
    // "LMDButton2" when the login is cancelled. The lambda keeps references to a, fenster and uhr,
    // so all three must outlive the timer. Using fenster as the context object drops the
    // connection if the window goes.
    void beantworteAnmeldung(Anmelder& a, THauptseiteGUI& fenster, const QElapsedTimer& uhr, const char* knopf)
    {
        a.takt.setInterval(20);
        connect(&a.takt, &QTimer::timeout, &fenster, [&a, &fenster, &uhr, knopf] {
            // The dialog is found among the window's children, so it is only answered once it
            // exists as a child of fenster and is visible.
            auto* dialog = fenster.findChild<TanmeldungGUI*>();
            if (!dialog || !dialog->isVisible())
                return;
            // The timer stops before the click, so a timeout that fires inside a loop started by
            // the click cannot type and click a second time.
            a.takt.stop();
            a.erschienenNachMs = uhr.elapsed();
            dialog->findChild<QLineEdit*>("User")->setText(QStringLiteral("demo"));
            dialog->findChild<QLineEdit*>("passwort")->setText(QStringLiteral("geheim"));
            dialog->findChild<QPushButton*>(knopf)->click();
        });
        a.takt.start();
    }

private Q_SLOTS:
    // Stops the application from quitting when a test closes the main window.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // ohneDatenquelle sets the connection error flag. Clearing it before each test keeps it from
    // carrying over.
    void init() { TDaten::setzeVerbindungsfehler(false); }

    // Logs the user out, so the next test starts with no user; anmeldungAbgebrochen relies on
    // this.
    void cleanup() { SetzeAktuellenAnwender(nullptr); }

    void startBisZuDenListen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder meldungen;
        // Sets the password before the start so that the "geheim" typed into the dialog matches.
        QVERIFY(PasswortAendern(QStringLiteral("demo"), QStringLiteral("geheim")));
        TParzoPro programm;
        QVERIFY(programm.Starten());
        THauptseiteGUI& fenster = programm.Hauptseite();
        QCOMPARE(Hauptfenster(), &fenster);
        QVERIFY(fenster.GetStartupStatus());

        bool startbild = false;
        bool ohneZurueck = false;
        // Samples the splash 500 ms after the start, while it should still be showing. The lambda
        // runs inside whichever loop is active at that moment.
        QTimer::singleShot(500, [&] {
            startbild = Infofenster().isVisible();
            ohneZurueck = !Infofenster().Zurueck()->isVisible();
        });
        QElapsedTimer uhr;
        uhr.start();
        Anmelder anmelder;
        beantworteAnmeldung(anmelder, fenster, uhr, "LMDButton1");
        fenster.show();

        // The title only gets the user's name after login. The 10 s timeout covers the splash and
        // the time to load the lists.
        QTRY_COMPARE_WITH_TIMEOUT(fenster.windowTitle(), QStringLiteral("Domaro - demo"), 10000);
        QVERIFY(startbild);
        QVERIFY(ohneZurueck);
        // Asserts that the login dialog came at least 1400 ms after the window was shown. On
        // failure the measured time is printed.
        QVERIFY2(anmelder.erschienenNachMs >= 1400, qPrintable(QString::number(anmelder.erschienenNachMs)));
        QVERIFY(!Infofenster().isVisible());
        QVERIFY(!fenster.GetStartupStatus());
        auto* bt = fenster.findChild<TAuswahltabelle*>("BTTabelle");
        QCOMPARE(bt->rowCount(), 1);
        QCOMPARE(bt->text(0, 0), QStringLiteral("Neubau GmbH"));
        QTRY_VERIFY(bt->hasFocus());
        QCOMPARE(db.zahl(QStringLiteral("SELECT angemeldet = 'j' FROM anwender WHERE Name = 'demo'")), 1);

        // At the end the user is logged out and the settings are stored.
        Einstellungen().SetName2(QStringLiteral("Filiale Nord"));
        // Closing the window raises the exit question, which is the single message checked below.
        fenster.close();
        QVERIFY(!fenster.isVisible());
        // Beenden is expected to log out and store the settings; the three checks after it confirm
        // both in the database.
        programm.Beenden();
        // The exit question and nothing else.
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QCOMPARE(meldungen.letzterText(), QStringLiteral("Möchten Sie Parzo wirklich beenden?"));
        QVERIFY(!AktuellerAnwender());
        QCOMPARE(db.zahl(QStringLiteral("SELECT angemeldet = 'n' FROM anwender WHERE Name = 'demo'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen WHERE Name2 = 'Filiale Nord'")), 1);
    }

    void anmeldungAbgebrochen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder meldungen;
        TParzoPro programm;
        QVERIFY(programm.Starten());
        THauptseiteGUI& fenster = programm.Hauptseite();
        QElapsedTimer uhr;
        uhr.start();
        Anmelder anmelder;
        beantworteAnmeldung(anmelder, fenster, uhr, "LMDButton2");
        fenster.show();

        // Waits for two things: the dialog was seen, and the cancel hid the main window.
        QTRY_VERIFY_WITH_TIMEOUT(anmelder.erschienenNachMs >= 0 && !fenster.isVisible(), 10000);
        QVERIFY(meldungen.gezeigt.isEmpty());
        QVERIFY(!AktuellerAnwender());
        QCOMPARE(fenster.findChild<TAuswahltabelle*>("BTTabelle")->rowCount(), 0);
    }

    // Without its data source the program creates no window.
    void ohneDatenquelle()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder meldungen;
        // An empty ODBC configuration, so the connection fails.
        db.schreibeOdbcIni(QString());
        TParzoPro programm;
        QVERIFY(!programm.Starten());
        QVERIFY(TDaten::verbindungsfehler());
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QVERIFY(meldungen.letzterText().startsWith(QStringLiteral("Die ODBC-Einstellungen sind nicht korrekt.")));
        QVERIFY(!Hauptfenster());
    }

    // art picks what wirf throws: 0 a std::runtime_error, 1 a DatenbankFehler, 2 an int. text is
    // the exact message expected for each, including the error type and the sender's class.
    void fehlerbehandlung_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::newRow("Laufzeitfehler")
            << 0 << "Es ist folgender Fehler aufgetreten:\n\nWert ungültig\nFehlertyp: std::runtime_error\nSender: Werfer";
        QTest::newRow("Datenbankfehler") << 1
                                         << "Es ist folgender Fehler aufgetreten:\n\nBautraegerEinlesen: weg\n"
                                            "Fehlertyp: DatenbankFehler\nSender: Werfer";
        QTest::newRow("sonstiges") << 2
                                   << "Es ist folgender Fehler aufgetreten:\n\nUnbekannter Fehler\n"
                                      "Fehlertyp: unbekannt\nSender: Werfer";
    }

    // Whatever escapes an event handler is shown, and the program goes on:
    // the next event is handled as usual.
    void fehlerbehandlung()
    {
        QFETCH(int, art);
        QFETCH(QString, text);
        MeldungsRekorder meldungen;
        Werfer werfer;
        werfer.wirf = [art] {
            if (art == 0)
                throw std::runtime_error("Wert ungültig");
            if (art == 1)
                throw DatenbankFehler(QStringLiteral("BautraegerEinlesen"), QStringLiteral("weg"), true);
            throw 42;
        };
        // Posting and then processing sends the exception through the application's event
        // dispatch, not through a direct call.
        QCoreApplication::postEvent(&werfer, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(meldungen.gezeigt.size(), 1);
        QCOMPARE(meldungen.letzterTitel(), QStringLiteral("Fehlermeldung"));
        QCOMPARE(meldungen.letzterText(), text);
        QCOMPARE(meldungen.gezeigt.last().symbol, Symbol::Warnung);

        bool weiter = false;
        werfer.wirf = [&weiter] { weiter = true; };
        // Sent synchronously to the same object, to show that it still handles events after the
        // exception.
        QEvent naechstes(QEvent::User);
        QCoreApplication::sendEvent(&werfer, &naechstes);
        QVERIFY(weiter);
    }
};

int main(int argc, char** argv)
{
    // The program's own application object, not a plain QApplication, so every event in the tests
    // is delivered through its error handling.
    TParzoAnwendung anwendung(argc, argv);
    TestProgrammstart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programmstart.moc"
