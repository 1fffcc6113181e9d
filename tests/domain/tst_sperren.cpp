// Record locks between two users on two connections.

#include "Arbeitsplatz.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "Wettlauf.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Erwerber.h"

#include <QSqlQuery>
#include <QTest>
#include <QTextStream>
#include <map>

// A program of the lock race: task "anna:einheit" locks unit 2225 as anna,
// "bernd:erwerber" every object of buyer 190 as bernd; it writes the holder
// it was told (empty when it got the lock).
int sperrprobe(const QString& aufgabe)
{
    TDaten daten;
    if (!daten.oeffneVerbindung())
        return 90;
    setzeDaten(&daten);
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(aufgabe.section(u':', 0, 0)));
    wettlaufStart();
    const QString halter = aufgabe.section(u':', 1) == u"erwerber" ? TErwerber::ObjekteSperren(190)
                                                                  : TBauObjekt::Sperren(2225);
    QTextStream(stdout) << halter << Qt::endl;
    return 0;
}

class TestSperren : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { SetzeAktuellenAnwender(nullptr); }

    void zweiAnwender()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));

        anna.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QString());
        bernd.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QStringLiteral("anna"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE locking = 'anna'")), 1);
        // Her own lock (left by a crash, say) does not stop her.
        anna.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QString());
        QVERIFY(TBautraeger::Entsperren(212));
        bernd.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QString());
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    // On a cluster the lock statement can lose to another node's at commit:
    // the clerk is told who holds the row, not shown a database error.
    void konfliktHeisstGesperrt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        Arbeitsplatz bernd(db, QStringLiteral("bernd"));
        bernd.aktiv();
        bernd.daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name != u"BautraegerSperren")
                return;
            db.admin(QStringLiteral("UPDATE bautraeger SET locking = 'anna' WHERE ID = 212"));
            DatenbankFehler f(a.name, QStringLiteral("Deadlock found when trying to get lock"), false);
            f.konflikt = true;
            throw f;
        });
        QCOMPARE(TBautraeger::Sperren(212), QStringLiteral("anna"));
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    void alleSperrbarenTabellen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        anna.aktiv();
        QCOMPARE(TBauvorhaben::Sperren(834), QString());
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        QCOMPARE(TErwerber::Sperren(190), QString());
        QCOMPARE(TBauvorhaben::Sperren(-1), QString());
        bernd.aktiv();
        QCOMPARE(TBauvorhaben::Sperren(834), QStringLiteral("anna"));
        QCOMPARE(TBauObjekt::Sperren(2225), QStringLiteral("anna"));
        QCOMPARE(TErwerber::Sperren(190), QStringLiteral("anna"));
    }

    // Both pass the first read; the conditional lock lets only one through
    // and the second read tells the other who holds the row.
    void wettlauf()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        QString berndErgebnis;
        bool einmal = false;
        anna.daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name != u"BautraegerSperren" || einmal)
                return;
            einmal = true;
            bernd.aktiv();
            berndErgebnis = TBautraeger::Sperren(212);
            anna.aktiv();
        });
        anna.aktiv();
        const QString annaErgebnis = TBautraeger::Sperren(212);
        anna.daten().setzeBeobachter(nullptr);
        QCOMPARE(berndErgebnis, QString());
        QCOMPARE(annaErgebnis, QStringLiteral("bernd"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE locking = 'bernd'")), 1);
    }

    // Unlocking one record releases the clerk's own lock only: another
    // clerk's lock on the same record survives it.
    void entsperrenNurEigeneSperre_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<int>("id");
        QTest::newRow("Bauträger") << "bautraeger" << 212;
        QTest::newRow("Bauvorhaben") << "bauvorhaben" << 834;
        QTest::newRow("Objekt") << "bauobjekt" << 2225;
        QTest::newRow("Erwerber") << "erwerber" << 190;
    }

    void entsperrenNurEigeneSperre()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, tabelle);
        QFETCH(int, id);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        const std::map<QString, std::pair<QString (*)(int), bool (*)(int)>> art = {
            {QStringLiteral("bautraeger"), {&TBautraeger::Sperren, &TBautraeger::Entsperren}},
            {QStringLiteral("bauvorhaben"), {&TBauvorhaben::Sperren, &TBauvorhaben::Entsperren}},
            {QStringLiteral("bauobjekt"), {&TBauObjekt::Sperren, &TBauObjekt::Entsperren}},
            {QStringLiteral("erwerber"), {&TErwerber::Sperren, &TErwerber::Entsperren}},
        };
        const auto [sperren, entsperren] = art.at(tabelle);
        const QString halter = u"SELECT locking FROM " + tabelle + u" WHERE ID = " + QString::number(id);
        const auto gehalten = [&] {
            QSqlQuery q(db.daten().verbindung());
            return q.exec(halter) && q.next() ? q.value(0).toString() : QStringLiteral("?");
        };

        anna.aktiv();
        QCOMPARE(sperren(id), QString());
        bernd.aktiv();
        QCOMPARE(sperren(id), QStringLiteral("anna"));
        QVERIFY(entsperren(id));
        QCOMPARE(gehalten(), QStringLiteral("anna"));
        // Anna, logged in as "ANNA", releases her own lock.
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("ANNA")));
        QVERIFY(entsperren(id));
        QCOMPARE(gehalten(), QString());
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    void entsperrenOhneVerbindung()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        db.admin(QStringLiteral("DROP TABLE bautraeger"));
        QVERIFY(!TBautraeger::Entsperren(212));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Entsperren des Datensatzes."));
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler"));
    }

    void objekteEinesErwerbers()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna"));
        anna.aktiv();
        QCOMPARE(TErwerber::ObjekteSperren(190), QString());
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'")), 3);
        // Taking them again is no conflict with herself.
        QCOMPARE(TErwerber::ObjekteSperren(190), QString());
        TErwerber::ObjekteEntsperren(190);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
    }

    // One object held by another user: the bulk lock names him and takes
    // none of the others; the bulk release leaves his lock alone.
    void objekteEinesErwerbersBelegt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        anna.aktiv();
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        bernd.aktiv();
        QCOMPARE(TErwerber::ObjekteSperren(190), QStringLiteral("anna"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'bernd'")), 0);
        TErwerber::ObjekteEntsperren(190);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE id = 2225 AND locking = 'anna'")), 1);
        anna.aktiv();
        QCOMPARE(TErwerber::ObjekteSperren(190), QString());
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'")), 3);
    }

    // Two programs lock at the same moment, round after round: exactly one
    // gets the rows, the other is told who has them and holds none.
    void zweiProgramme_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("eine Einheit") << "einheit" << 1;
        QTest::newRow("alle Objekte eines Erwerbers") << "erwerber" << 3;
    }

    void zweiProgramme()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, art);
        QFETCH(int, zeilen);
        TestDatenbank db;
        for (int runde = 0; runde < 6; ++runde) {
            db.admin(QStringLiteral("UPDATE bauobjekt SET locking = ''"));
            const auto ergebnis = ::wettlauf(u"anna:" + art, u"bernd:" + art);
            QVERIFY(ergebnis);
            QCOMPARE(ergebnis->first.exitCode, 0);
            QCOMPARE(ergebnis->second.exitCode, 0);
            const QStringList halter = {QString::fromUtf8(ergebnis->first.ausgabe),
                                        QString::fromUtf8(ergebnis->second.ausgabe)};
            QCOMPARE(halter.count(QString()), 1);
            // The first program is anna's: whoever got the lock is named to the other.
            const QString sieger = halter[0].isEmpty() ? QStringLiteral("anna") : QStringLiteral("bernd");
            QCOMPARE(halter[halter[0].isEmpty() ? 1 : 0], sieger);
            QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking = '" + sieger + u"'"), zeilen);
            QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), zeilen);
        }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const auto aufgabe = wettlaufAufgabe())
        return sperrprobe(*aufgabe);
    TestSperren test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sperren.moc"
