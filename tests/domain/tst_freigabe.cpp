// Four eyes on deletions and on the switch itself: with the setting on, a
// project, developer or buyer is deleted only when a second user with the
// role "Kreditentscheidung" releases the request, with the lock checks of
// that moment; only such a user switches four eyes on or off.

#include "Arbeitsplatz.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Protokoll.h"
#include "domain/Anwender.h"
#include "domain/Freigabe.h"
#include "domain/Institut.h"

#include <QTest>

// Each slot gets its own database and two workstations from oeffneBank: anna with the role
// Sachbearbeitung and bernd with Kreditentscheidung. cleanup releases them again.
class TestFreigabe : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatenbank> db;
    // Recreated in init, so letzterText only ever shows messages from the current slot.
    std::unique_ptr<MeldungsRekorder> rekorder;
    std::unique_ptr<Arbeitsplatz> anna;
    std::unique_ptr<Arbeitsplatz> bernd;

    // Seeds the two users and switches four eyes on with VierAugen 'j'. It also adds developer 300
    // and buyer 900, neither with anything attached. anna is made active last, so requests come
    // from her until a test activates bernd.
    void oeffneBank()
    {
        db = std::make_unique<TestDatenbank>();
        db->admin(QStringLiteral("INSERT INTO anwender (Name, Rolle) VALUES ('anna', 'Sachbearbeitung'), "
                                 "('bernd', 'Kreditentscheidung')"));
        db->admin(QStringLiteral("UPDATE einstellungen SET VierAugen = 'j'"));
        db->admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1) VALUES (300, 'Altbau AG')"));
        db->admin(QStringLiteral("INSERT INTO erwerber (ID, Name1, Name2) VALUES (900, 'Frei', 'Fritz')"));
        anna = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("anna"));
        bernd = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("bernd"));
        anna->daten().setzeAnwender(QStringLiteral("anna"));
        bernd->daten().setzeAnwender(QStringLiteral("bernd"));
        anna->aktiv();
    }

    qint64 zahl(const QString& sql) { return db->zahl(sql); }
    // Takes the highest freigabe ID as the request just created.
    int antrag() { return int(zahl(QStringLiteral("SELECT MAX(ID) FROM freigabe"))); }

private Q_SLOTS:
    void init() { rekorder = std::make_unique<MeldungsRekorder>(); }
    // Resets the workstations before the database, because they were built from *db and would
    // otherwise outlive the TestDatenbank they refer to.
    void cleanup()
    {
        SetzeAktuellenAnwender(nullptr);
        rekorder.reset();
        anna.reset();
        bernd.reset();
        db.reset();
    }

    // One row for each kind of deletion, with its ID, display name, table and expected
    // description. Project 834 comes from the seeded data.
    void loeschungWartetAufFreigabe_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("beschreibung");
        QTest::newRow("Bauträger") << int(Freigabeart::Bautraeger) << 300 << "Altbau AG" << "bautraeger"
                                   << "Löschung des Bauträgers Altbau AG";
        QTest::newRow("Erwerber") << int(Freigabeart::Erwerber) << 900 << "Frei Fritz" << "erwerber"
                                  << "Löschung des Erwerbers Frei Fritz";
        QTest::newRow("Bauvorhaben") << int(Freigabeart::Bauvorhaben) << 834 << "Wohnpark Am Lindenhof"
                                     << "bauvorhaben" << "Löschung des Bauvorhabens Wohnpark Am Lindenhof";
    }

    void loeschungWartetAufFreigabe()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, art);
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, tabelle);
        QFETCH(QString, beschreibung);
        oeffneBank();
        const QString vorhanden = u"SELECT COUNT(*) FROM " + tabelle + u" WHERE ID = " + QString::number(id);
        const Freigabeart a = Freigabeart(art);
        // Only a project deletion passes its own ID as the project; the other kinds pass 0.
        const int projekt = a == Freigabeart::Bauvorhaben ? id : 0;

        QVERIFY(LoeschungZurFreigabe(a, id, name, projekt));
        QCOMPARE(rekorder->letzterText(), u"Die " + beschreibung + u" ist beantragt. Sie wird ausgeführt, sobald "
                                              u"ein Anwender mit der Rolle „Kreditentscheidung“ sie freigibt.");
        // A second identical request still returns true but adds no row, so exactly one open
        // request remains.
        QVERIFY(LoeschungZurFreigabe(a, id, name, projekt));
        QCOMPARE(rekorder->letzterText(), u"Die " + beschreibung + u" ist bereits beantragt und wartet auf Freigabe.");
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabe WHERE Status = 'offen'")), 1);
        // The registry deletes nothing behind the request's back.
        const bool direkt = a == Freigabeart::Bautraeger ? Institut().BautraegerLoeschenFallsLeer(id)
            : a == Freigabeart::Erwerber                 ? Institut().ErwerberLoeschenFallsFrei(id)
                                                         : Institut().BauvorhabenLoeschen(id);
        // While four eyes is on, the direct Institut deletions return false and leave the row in
        // place.
        QVERIFY(!direkt);
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Die Löschung muss beantragt und von einem zweiten Anwender freigegeben werden."));
        QCOMPARE(zahl(vorhanden), 1);

        const std::vector<TFreigabe> offen = OffeneFreigaben();
        QCOMPARE(offen.size(), std::size_t(1));
        QCOMPARE(offen.front().Beschreibung(), beschreibung);
        QCOMPARE(offen.front().Antragsteller, QStringLiteral("anna"));

        bernd->aktiv();
        // The release by the second user performs the deletion.
        QVERIFY(Freigeben(antrag()));
        QCOMPARE(zahl(vorhanden), 0);
        QStringList spur;
        for (const Protokolleintrag& e : ProtokollLesen(db->daten(), {}))
            if (e.tabelle == u"freigabe")
                spur << e.anwender + u": " + e.neu;
        // There are two freigabe log entries, in order: anna's request, then bernd's release
        // naming both users.
        QCOMPARE(spur.size(), 2);
        QVERIFY(spur[0].startsWith(u"anna: Löschung "));
        QVERIFY(spur[0].endsWith(u"beantragt von anna"));
        QCOMPARE(spur[1], QStringLiteral("bernd: freigegeben von bernd, beantragt von anna"));
    }

    // The release checks the locks of its own moment and leaves the request open.
    void freigabeScheitertAnDerSperre()
    {
        // The project is locked by another user after the request was made. The unchanged
        // db->stand() shows that the failed release altered nothing, and once the lock is cleared
        // the same request goes through.
        BRAUCHT_DATENBANK();
        oeffneBank();
        QVERIFY(LoeschungZurFreigabe(Freigabeart::Bauvorhaben, 834, QStringLiteral("Wohnpark Am Lindenhof"), 834));
        db->admin(QStringLiteral("UPDATE bauvorhaben SET locking = 'carl' WHERE ID = 834"));
        bernd->aktiv();
        const QString vorher = db->stand();
        QVERIFY(!Freigeben(antrag()));
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Das Bauvorhaben kann nicht gelöscht werden,\nda es derzeit gesperrt ist"));
        QCOMPARE(db->stand(), vorher);
        db->admin(QStringLiteral("UPDATE bauvorhaben SET locking = '' WHERE ID = 834"));
        QVERIFY(Freigeben(antrag()));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834")), 0);
        // A buyer who still owns objects stays, and so does the request.
        anna->aktiv();
        // The buyer request passes no project. The object is assigned only after the request, so
        // the check must run at release time.
        QVERIFY(LoeschungZurFreigabe(Freigabeart::Erwerber, 175, QStringLiteral("Meier Claudia")));
        db->admin(QStringLiteral("INSERT INTO bauobjekt (ID, Typ, ErwerberID, BauvorhabenID) VALUES (3000, 'WE', 175, 1)"));
        bernd->aktiv();
        QVERIFY(!Freigeben(antrag()));
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Diesem Erwerber sind Objekte zugewiesen. Er kann nicht gelöscht werden!"));
        // A refused release keeps the request open.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabe WHERE Status = 'offen'")), 1);
    }

    // The rows cover a user without the role, a negative threshold, and a valid change by bernd.
    // An empty meldung marks success.
    void nurKreditentscheidungSchaltet_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::addColumn<bool>("an");
        QTest::addColumn<double>("schwelle");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Sachbearbeitung schaltet ab")
            << "anna" << false << 0.0
            << "Das Vier-Augen-Prinzip und seine Schwelle ändern nur Anwender mit der Rolle „Kreditentscheidung“.";
        QTest::newRow("negative Schwelle") << "bernd" << true << -1.0
                                           << "Die Freigabeschwelle muss ein Betrag von 0,00 bis 9.999.999.999,99 EUR sein.";
        QTest::newRow("Kreditentscheidung setzt Schwelle") << "bernd" << true << 25000.5 << "";
    }

    // VierAugenSpeichern returns true exactly when no message is expected. A refused save leaves
    // four eyes on with threshold 0.0, and a successful save stores the given threshold.
    void nurKreditentscheidungSchaltet()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, wer);
        QFETCH(bool, an);
        QFETCH(double, schwelle);
        QFETCH(QString, meldung);
        oeffneBank();
        (wer == u"anna" ? anna : bernd)->aktiv();
        QCOMPARE(VierAugenSpeichern({an, schwelle}), meldung.isEmpty());
        QCOMPARE(rekorder->letzterText(), meldung);
        const TVierAugen v = VierAugenLesen();
        QCOMPARE(v.an, true);
        QCOMPARE(v.schwelle, meldung.isEmpty() ? schwelle : 0.0);
    }
};

QTEST_GUILESS_MAIN(TestFreigabe)
#include "tst_freigabe.moc"
