// Login, heartbeat and logout of the current user.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "Wettlauf.h"
#include "datastore/Einrichtung.h"
#include "datastore/Protokoll.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "platform/core/Datum.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QTest>

namespace {

// A fixed clock is passed to Anmelden and Herzschlag, so the stored Zeit can be compared as text,
// for example '13.12.2026 10:00:00'.
const QDateTime jetzt(QDate(2026, 12, 13), QTime(10, 0, 0));
// This is the exact text doppelteAnmeldung expects when a second login is refused.
const QString bereitsAngemeldet = QStringLiteral(
    "Anwender ist bereits angemeldet!\nEventuell ist Parzo nicht ordnungsgemäß beendet worden.\n"
    "Warten Sie in diesem Fall zwei Minuten und versuchen Sie\ndann, sich erneut anzumelden.");

// The other program of the double-login race: logs in as demo; the exit
// code is the result.
int anmeldeprobe()
{
    // This runs in a child process started by wettlauf and opens its own connection. Exit code 90
    // reports that no connection could be opened.
    TDaten daten;
    if (!daten.oeffneVerbindung())
        return 90;
    setzeDaten(&daten);
    wettlaufStart();
    // The result is cast to int so the parent can count exit codes against Anmeldeergebnis values.
    // This call passes no clock, unlike the tests.
    return int(Anmelden(QStringLiteral("demo"), QStringLiteral("demo")));
}

}  // namespace

class TestAnmeldung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test function, so a user logged in by one test is never
    // current in the next.
    void cleanup() { SetzeAktuellenAnwender(nullptr); }

    // A wrong case in the password, an unknown name and an empty password must all end with the
    // same result and the same message.
    void falschesPasswort_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("passwort");
        QTest::newRow("falsches Passwort") << "demo" << "Demo";
        QTest::newRow("unbekannter Name") << "niemand" << "demo";
        QTest::newRow("leeres Passwort") << "demo" << "";
    }

    void falschesPasswort()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, name);
        QFETCH(QString, passwort);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        QCOMPARE(Anmelden(name, passwort, jetzt), Anmeldeergebnis::NameOderPasswortFalsch);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Name oder Passwort nicht korrekt"));
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler"));
        QCOMPARE(AktuellerAnwender(), nullptr);
        // A failed login must not leave any row flagged as logged in.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE angemeldet = 'j'")), 0);
    }

    // The earlier installation's scramble cannot be checked: the user learns
    // why the login fails, whatever was typed.
    void altesPasswortMussNeuVergebenWerden()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        db.admin(QStringLiteral("UPDATE anwender SET Passwort = '6937' WHERE Name = 'demo'"));
        // The stored value itself is tried as a password as well, and it must not let the user in
        // either.
        for (const QString& passwort : {QStringLiteral("demo"), QStringLiteral("6937")}) {
            QCOMPARE(Anmelden(QStringLiteral("demo"), passwort, jetzt), Anmeldeergebnis::NameOderPasswortFalsch);
            QVERIFY(rekorder.letzterText().startsWith(u"Passwort muss neu vergeben werden."));
        }
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE angemeldet = 'j'")), 0);
    }

    void anmeldenUndAbmelden()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        db.admin(QStringLiteral("UPDATE anwender SET Arbeitsverzeichnis = '/home/demo/Parzo'"));
        QCOMPARE(Anmelden(QStringLiteral("demo"), QStringLiteral("demo"), jetzt), Anmeldeergebnis::Angemeldet);
        QVERIFY(rekorder.gezeigt.isEmpty());
        QCOMPARE(AnwenderName(), QStringLiteral("demo"));
        QCOMPARE(AktuellerAnwender()->GetArbeitsverzeichnis(), QStringLiteral("/home/demo/Parzo"));
        QCOMPARE(LetzterBenutzer(), QStringLiteral("demo"));
        // Logging in sets angemeldet to 'j' and writes jetzt as text into Zeit.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE angemeldet = 'j' "
                                        "AND Zeit = '13.12.2026 10:00:00'")),
                 1);

        // A heartbeat 60 s later rewrites Zeit, to 10:01:00.
        QVERIFY(AktuellerAnwender()->Herzschlag(jetzt.addSecs(60)));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Zeit = '13.12.2026 10:01:00'")), 1);

        // The new directory reaches the row only through the logout, which also sets angemeldet
        // back to 'n'.
        AktuellerAnwender()->SetArbeitsverzeichnis(QStringLiteral("/tmp/neu"));
        Abmelden();
        QCOMPARE(AktuellerAnwender(), nullptr);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE angemeldet = 'n' "
                                        "AND Arbeitsverzeichnis = '/tmp/neu'")),
                 1);
    }

    // The audit trail names the logged-in user, and nobody after the logout.
    void protokollNenntAnwender()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const QString aendern = QStringLiteral("UPDATE einzahlung SET Betrag = Betrag + 1 WHERE ID = 501");
        // This takes the user named by the newest audit entry for payment 501.
        const auto letzter = [&] { return VerlaufLesen(db.daten(), QStringLiteral("einzahlung"), 501).last().anwender; };
        // The user logs in as "DEMO", yet the audit trail names the stored "demo".
        QCOMPARE(Anmelden(QStringLiteral("DEMO"), QStringLiteral("demo"), jetzt), Anmeldeergebnis::Angemeldet);
        db.daten().fuehreSqlAus(aendern);
        QCOMPARE(letzter(), QStringLiteral("demo"));
        Abmelden();
        db.daten().fuehreSqlAus(aendern);
        // With no user logged in, the entry carries the database account of the connection.
        QCOMPARE(letzter(), QStringLiteral("root@localhost"));
    }

    void doppelteAnmeldung_data()
    {
        // The stale-lock limit is two minutes. 119 s still blocks, exactly 120 s is accepted, and
        // a Zeit 300 s in the future blocks.
        QTest::addColumn<int>("sekundenAlt");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("1:59 alt") << 119 << false;
        QTest::newRow("genau 2 Minuten") << 120 << true;
        QTest::newRow("lange her") << 3600 << true;
        QTest::newRow("in der Zukunft") << -300 << false;
    }

    void doppelteAnmeldung()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, sekundenAlt);
        QFETCH(bool, erlaubt);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // Every user row is marked as logged in at jetzt minus sekundenAlt. For 119 that is
        // '13.12.2026 09:58:01'.
        db.admin(u"UPDATE anwender SET angemeldet = 'j', Zeit = '" + datum::alsText(jetzt.addSecs(-sekundenAlt)) + u"'");
        const Anmeldeergebnis e = Anmelden(QStringLiteral("demo"), QStringLiteral("demo"), jetzt);
        QCOMPARE(e == Anmeldeergebnis::Angemeldet, erlaubt);
        if (!erlaubt)
            QCOMPARE(rekorder.letzterText(), bereitsAngemeldet);
    }

    // The server finds "anna" for "Anna"; the session must carry the stored
    // name, or the user's own stale lock is taken for another user's.
    void nameWieGespeichert()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // The user is stored under lower-case 'anna' with an encrypted password, and object 2225
        // is locked under that stored name.
        db.admin(u"INSERT INTO anwender (Name, Passwort) VALUES ('anna', '"
                 + PasswortVerschluesseln(QStringLiteral("geheim")) + u"')");
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking = 'anna' WHERE ID = 2225"));
        QCOMPARE(Anmelden(QStringLiteral("Anna"), QStringLiteral("geheim"), jetzt), Anmeldeergebnis::Angemeldet);
        QCOMPARE(AnwenderName(), QStringLiteral("anna"));
        QCOMPARE(LetzterBenutzer(), QStringLiteral("anna"));
        // An empty result from Sperren is what the comment above requires: the old lock is not
        // reported as someone else's.
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    // Two programs log in as the same user at the same moment: exactly one
    // gets in, round after round.
    void gleichzeitigZweiProgramme()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Each round resets every row to logged out, so both child programs start from the same
        // state.
        for (int runde = 0; runde < 8; ++runde) {
            db.admin(QStringLiteral("UPDATE anwender SET angemeldet = 'n', Zeit = ''"));
            const auto ergebnis = wettlauf(QStringLiteral("anmelden"), QStringLiteral("anmelden"));
            QVERIFY(ergebnis);
            const QList<int> codes = {ergebnis->first.exitCode, ergebnis->second.exitCode};
            // An exit code of 90 or any other value would fail both counts.
            QCOMPARE(codes.count(int(Anmeldeergebnis::Angemeldet)), 1);
            QCOMPARE(codes.count(int(Anmeldeergebnis::BereitsAngemeldet)), 1);
        }
    }

    void unlesbareZeit()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // A Zeit that cannot be read gives Fehler, not a refusal and not a login.
        db.admin(QStringLiteral("UPDATE anwender SET angemeldet = 'j', Zeit = 'gestern'"));
        QCOMPARE(Anmelden(QStringLiteral("demo"), QStringLiteral("demo"), jetzt), Anmeldeergebnis::Fehler);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Anmeldevorgang!"));
    }

    void herzschlagOhneVerbindung()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        QCOMPARE(Anmelden(QStringLiteral("demo"), QStringLiteral("demo"), jetzt), Anmeldeergebnis::Angemeldet);
        // Dropping the table after login makes the heartbeat fail without any message, while the
        // logout does show one.
        db.admin(QStringLiteral("DROP TABLE anwender"));
        QVERIFY(!AktuellerAnwender()->Herzschlag(jetzt));
        QVERIFY(rekorder.gezeigt.isEmpty());
        Abmelden();
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Abmeldevorgang!"));
    }
};

// A custom main is needed because a process started as a race task must run anmeldeprobe and exit
// with its result instead of running the tests.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (wettlaufAufgabe())
        return anmeldeprobe();
    TestAnmeldung test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_anmeldung.moc"
