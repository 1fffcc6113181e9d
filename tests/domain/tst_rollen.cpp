// The roles of the users: read at login, and "Revision" reads everything and
// changes nothing: every write through the domain is refused with its
// message, no record lock is taken, the session itself goes on.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Einzahlung.h"
#include "domain/Institut.h"
#include "platform/core/Datum.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QTest>
#include <functional>

namespace {

const QDateTime jetzt(QDate(2026, 12, 13), QTime(10, 0, 0));

// A user with the password "geheim" and the given role as stored.
void anwenderAnlegen(TestDatenbank& db, const QString& name, const QString& rolle)
{
    db.admin(u"INSERT INTO anwender (Name, Passwort, Rolle) VALUES ('" + name + u"', '"
             + PasswortVerschluesseln(QStringLiteral("geheim")) + u"', '" + rolle + u"')");
}

QString sperren(TestDatenbank& db)
{
    return QString::number(db.zahl(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM bautraeger WHERE locking <> '') + (SELECT COUNT(*) FROM bauvorhaben "
        "WHERE locking <> '') + (SELECT COUNT(*) FROM bauobjekt WHERE locking <> '') + (SELECT COUNT(*) FROM "
        "erwerber WHERE locking <> '')")));
}

}  // namespace

class TestRollen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        SetzeAktuellenAnwender(nullptr);
        SetzeEinstellungen(nullptr);
    }

    void rolleKommtMitDerAnmeldung_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("rolle");
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("Sachbearbeitung") << "Sachbearbeitung" << int(Rolle::Sachbearbeitung) << false;
        QTest::newRow("Kreditentscheidung") << "kreditentscheidung" << int(Rolle::Kreditentscheidung) << false;
        QTest::newRow("Revision") << "Revision" << int(Rolle::Revision) << true;
        // A role nobody knows grants nothing but reading.
        QTest::newRow("unbekannt") << "Chef" << int(Rolle::Revision) << true;
    }

    void rolleKommtMitDerAnmeldung()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, gespeichert);
        QFETCH(int, rolle);
        QFETCH(bool, nurLesen);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        anwenderAnlegen(db, QStringLiteral("rita"), gespeichert);
        QCOMPARE(Anmelden(QStringLiteral("rita"), QStringLiteral("geheim"), jetzt), Anmeldeergebnis::Angemeldet);
        QCOMPARE(int(AktuelleRolle()), rolle);
        QCOMPARE(NurLesen(), nurLesen);
        QCOMPARE(db.daten().nurLesen(), nurLesen);
        // The demo user of the set-up and every user without a role given is a clerk.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Name = 'demo' AND Rolle = "
                                        "'Sachbearbeitung'")),
                 1);
    }

    // Each write of the domain under "Revision": refused with the role's
    // message, and not one row of any table changed.
    void revisionSchreibtNichts_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("Bauträger ändern") << 0;
        QTest::newRow("Buchung der Disposition") << 1;
        QTest::newRow("Bauvorhaben löschen") << 2;
        QTest::newRow("Erwerber löschen") << 3;
        QTest::newRow("Passwort eines anderen") << 4;
    }

    void revisionSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, fall);
        const std::function<bool()> schreiben[] = {
            [] {
                TBautraeger b(212);
                b.Name1 = QStringLiteral("Umbau GmbH");
                return b.Aktualisieren(212);
            },
            [] {
                TSollumsatz s(datum::heute(), 493, 1000, QStringLiteral("Rohbau"), 668500);
                s.SetBauvorhabenID(834);
                return s.Einfuegen();
            },
            [] { return Institut().BauvorhabenLoeschen(834); },
            [] { return Institut().ErwerberLoeschenFallsFrei(900); },
            [] { return PasswortAendern(QStringLiteral("demo"), QStringLiteral("neu")); },
        };
        TestDatenbank db;
        db.admin(QStringLiteral("INSERT INTO erwerber (ID, Name1, Name2) VALUES (900, 'Frei', 'Fritz')"));
        anwenderAnlegen(db, QStringLiteral("rita"), QStringLiteral("Revision"));
        MeldungsRekorder rekorder;
        QCOMPARE(Anmelden(QStringLiteral("rita"), QStringLiteral("geheim"), jetzt), Anmeldeergebnis::Angemeldet);
        const QString vorher = db.stand();
        rekorder.leeren();
        QVERIFY(!schreiben[fall]());
        QCOMPARE(db.stand(), vorher);
        if (fall != 4)  // the password change tells its own screen's message
            QCOMPARE(rekorder.letzterText(), Schreibschutztext());
    }

    // A reader opens what a clerk holds and holds nothing himself.
    void revisionSperrtNicht()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking = 'anna' WHERE ID = 2225"));
        anwenderAnlegen(db, QStringLiteral("rita"), QStringLiteral("Revision"));
        QCOMPARE(Anmelden(QStringLiteral("rita"), QStringLiteral("geheim"), jetzt), Anmeldeergebnis::Angemeldet);
        QCOMPARE(TBautraeger::Sperren(212), QString());
        QCOMPARE(TBauvorhaben::Sperren(834), QString());
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        QCOMPARE(sperren(db), QStringLiteral("1"));
        QVERIFY(TBauObjekt::Entsperren(2225));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID = 2225 AND locking = 'anna'")), 1);
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    // The reader's own session runs: heartbeat, working folder, his own
    // password, logout; the settings row he leaves as it is.
    void revisionSitzungLaeuft()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        anwenderAnlegen(db, QStringLiteral("rita"), QStringLiteral("Revision"));
        QCOMPARE(Anmelden(QStringLiteral("rita"), QStringLiteral("geheim"), jetzt), Anmeldeergebnis::Angemeldet);
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        QVERIFY(AktuellerAnwender()->Herzschlag(jetzt.addSecs(60)));
        QVERIFY(PasswortAendern(QStringLiteral("rita"), QStringLiteral("neu")));
        Einstellungen().SetArbeitsordner(QStringLiteral("/tmp/rita"));
        Einstellungen().SetName2(QStringLiteral("Filiale"));
        Einstellungen().Beenden();
        Abmelden();
        QVERIFY(rekorder.gezeigt.isEmpty());
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen WHERE Name2 = 'Hauptstelle'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Name = 'rita' AND angemeldet = 'n' "
                                        "AND Arbeitsverzeichnis = '/tmp/rita'")),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestRollen)
#include "tst_rollen.moc"
