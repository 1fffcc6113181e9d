// The progress and request matrices of a project: reading, saving only what
// changed in one transaction, propagating, and leaving alone the units that
// another user holds.

#include "Bautenstaende834.h"
#include "FortschrittsRekorder.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "platform/core/Fortschritt.h"

#include <QTest>

// Checks how TBauvorhaben 834 reads and writes the trade status matrix and the installment request
// matrix of its six units against a test database. Each test skips when no database is available,
// builds a fresh TestDatenbank and signs in as demo. An observer set on db.daten() sees every
// statement by name, so a test can count statements, cut the connection or throw a conflict in the
// middle of a save. Status strings hold one letter per trade or installment and one string per
// unit, and bautenstaende reads them back from the database. Saving and transferring return the
// labels of units skipped because another user holds them, and they report progress to
// FortschrittsRekorder.
class TestStatusmatrix : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears the current user after each test, so no test inherits the previous one's sign-in.
    void cleanup() { SetzeAktuellenAnwender(nullptr); }

    void bautenstaendeMitZweiAnweisungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        int anweisungen = 0;
        db.daten().setzeBeobachter([&](const Anweisung&) { ++anweisungen; });
        TBauvorhaben bv(834);
        // Constructing bv issues statements of its own. Resetting the count here counts only the
        // read, which takes two statements for all six units.
        anweisungen = 0;
        const TBautenstandMatrix m = bv.BautenstaendeLesen();
        QCOMPARE(anweisungen, 2);
        QCOMPARE(m.Bezeichnung, (QStringList{"1 - EG rechts", "2 - EG links", "3 - 1.OG rechts", "4 - 1.OG links",
                                             "5 - 2.OG rechts", "6 - 2.OG links"}));
        QCOMPARE(m.ID.first(), QStringLiteral("2225"));
        QCOMPARE(m.Nr.last(), QStringLiteral("6"));
        QCOMPARE(m.Status, (QStringList{"fffnnnnnnnnnn", "fffnnnnnnnnnn", "fffnnnnnnnnnn", "fffnnnnnnnnnn",
                                        "fffffnnnnnnnn", "fffffnnnnnnnn"}));
    }

    // Missing trade rows and odd flags read as "+"; numbers outside 1..13 are ignored.
    void fehlendeUndFremdeZeilen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        // Unit 2226 loses trades 4 and 13, gets a flag on trade 5 that is neither f nor n, and
        // gains a trade 14. Unit 2804 loses every row.
        db.admin(QStringLiteral("DELETE FROM gewerk WHERE BauobjektID=2226 AND Nummer IN (4, 13)"));
        db.admin(QStringLiteral("UPDATE gewerk SET Fertig='x' WHERE BauobjektID=2226 AND Nummer=5"));
        db.admin(QStringLiteral("INSERT INTO gewerk (Nummer, Fertig, BauobjektID) VALUES (14, 'j', 2226)"));
        db.admin(QStringLiteral("DELETE FROM gewerk WHERE BauobjektID=2804"));
        TBauvorhaben bv(834);
        const TBautenstandMatrix m = bv.BautenstaendeLesen();
        // Trades 4, 5 and 13 show +, and trade 14 is dropped.
        QCOMPARE(m.Status[1], QStringLiteral("fff++nnnnnnn+"));
        QCOMPARE(m.Status[2], QStringLiteral("+++++++++++++"));
    }

    void speichernSchreibtNurAbweichungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        FortschrittsRekorder protokoll;
        TBauvorhaben bv(834);
        TBautenstandMatrix m = bv.BautenstaendeLesen();
        // Unit 1 changes trades 2, 3 and 13, and unit 5 changes trade 6. That is four cells, so
        // four BautenstandAendern statements.
        m.Status[0] = QStringLiteral("fnnnnnnnnnnnf");
        m.Status[4] = QStringLiteral("ffffffnnnnnnn");
        QList<QString> geschrieben;
        db.daten().setzeBeobachter([&](const Anweisung& a) { geschrieben << a.name; });
        QCOMPARE(bv.BautenstaendeSpeichern(m), QStringList());
        QCOMPARE(geschrieben.count(QStringLiteral("BautenstandAendern")), 4);
        QCOMPARE(bautenstaende(db), QStringLiteral("fnnnnnnnnnnnf fffnnnnnnnnnn fffnnnnnnnnnn fffnnnnnnnnnn "
                                                   "ffffffnnnnnnn fffffnnnnnnnn"));
        // The recorder sees these progress reports in this order and must end closed.
        QCOMPARE(protokoll.werte, (QList<int>{1, 0, 16, 33, 50, 66, 83}));
        QVERIFY(protokoll.geschlossen);
    }

    // A lost connection in the middle leaves every trade as it was, and the
    // same matrix saved again writes everything once.
    void abbruchSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        MeldungsRekorder rekorder;
        FortschrittsRekorder protokoll;
        TBauvorhaben bv(834);
        TBautenstandMatrix m = bv.BautenstaendeLesen();
        // Clearing every unit takes 22 changes: three finished trades in each of units 1 to 4 and
        // five in each of units 5 and 6. The seventh change therefore falls in the middle of the
        // save.
        for (QString& s : m.Status)
            s = QStringLiteral("nnnnnnnnnnnnn");
        const QString vorher = bautenstaende(db);
        int aenderungen = 0;
        db.daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name == u"BautenstandAendern" && ++aenderungen == 7)
                db.trenneVerbindung(db.daten());
        });
        // The save throws but still closes progress. The transaction is rolled back, so none of
        // the six earlier changes remains.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, bv.BautenstaendeSpeichern(m));
        QVERIFY(protokoll.geschlossen);
        // Without the observer, the repeated save runs through with the same matrix.
        db.daten().setzeBeobachter({});
        QCOMPARE(bautenstaende(db), vorher);
        QCOMPARE(bv.BautenstaendeSpeichern(m), QStringList());
        QCOMPARE(bautenstaende(db), QStringLiteral("nnnnnnnnnnnnn nnnnnnnnnnnnn nnnnnnnnnnnnn nnnnnnnnnnnnn "
                                                   "nnnnnnnnnnnnn nnnnnnnnnnnnn"));
    }

    // Bernd has unit 2 open in the payments screen: its row is marked when
    // read, and a unit he opened after the read is left alone when saving.
    void fremdGesperrteEinheiten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking='bernd' WHERE ID=2226"));
        // A lock held by the current user does not mark the row: GesperrtVon stays empty for 2225.
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking='demo' WHERE ID=2225"));
        TBauvorhaben bv(834);
        TBautenstandMatrix m = bv.BautenstaendeLesen();
        QCOMPARE(m.GesperrtVon, (QStringList{"", "bernd", "", "", "", ""}));
        // Locked only after the read, unit 2804 has to be caught at save time.
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking='carla' WHERE ID=2804"));
        for (QString& s : m.Status)
            s[3] = u'f';
        // Units 2 and 3 keep trade 4 unfinished. Units 5 and 6 already had it finished, so only
        // units 1 and 4 change.
        QCOMPARE(bv.BautenstaendeSpeichern(m), (QStringList{"2 - EG links (bernd)", "3 - 1.OG rechts (carla)"}));
        QCOMPARE(bautenstaende(db), QStringLiteral("ffffnnnnnnnnn fffnnnnnnnnnn fffnnnnnnnnnn ffffnnnnnnnnn "
                                                   "fffffnnnnnnnn fffffnnnnnnnn"));
    }

    void uebertragenNachMuster()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        FortschrittsRekorder protokoll;
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking='bernd' WHERE ID=2297"));
        TBauvorhaben bv(834);
        // In the pattern, - keeps a trade as it is, while n and f set it. Trade 2 becomes n and
        // trade 6 becomes f in every unit except 2297, which bernd holds.
        QCOMPARE(bv.BautenstandUebertragen(QStringLiteral("-n---f-------")), QStringList{"6 - 2.OG links (bernd)"});
        QCOMPARE(bautenstaende(db), QStringLiteral("fnfnnfnnnnnnn fnfnnfnnnnnnn fnfnnfnnnnnnn fnfnnfnnnnnnn "
                                                   "fnffffnnnnnnn fffffnnnnnnnn"));
        // Here progress reaches 100 after the six units.
        QCOMPARE(protokoll.werte, (QList<int>{1, 16, 33, 50, 66, 83, 100}));
        const QString vorher = bautenstaende(db);
        // A pattern of dashes only changes nothing.
        bv.BautenstandUebertragen(QStringLiteral("-------------"));
        QCOMPARE(bautenstaende(db), vorher);
    }

    // Lost to another node's write at the fourth unit, the transfer runs again
    // whole: the unit Carla opened meanwhile is left alone, each skipped unit
    // is named once. (Carla's unit is one the first run had not reached: the
    // trail's triggers hold the units already written.)
    void uebertragenNachKonflikt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking='bernd' WHERE ID=2297"));
        TBauvorhaben bv(834);
        int aenderungen = 0;
        // The 52nd change, the last trade of the fourth unit, locks unit 2229 for carla and then
        // throws.
        db.daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name != u"BautenstandAendern" || ++aenderungen != 4 * 13)
                return;
            db.admin(QStringLiteral("UPDATE bauobjekt SET locking='carla' WHERE ID=2229"));
            DatenbankFehler f(a.name, QStringLiteral("Deadlock found when trying to get lock"), false);
            // The conflict flag makes the transfer start over instead of failing, since the call
            // below is expected to return normally.
            f.konflikt = true;
            throw f;
        });
        QCOMPARE(bv.BautenstandUebertragen(QStringLiteral("fffffffffffff")),
                 (QStringList{"5 - 2.OG rechts (carla)", "6 - 2.OG links (bernd)"}));
        db.daten().setzeBeobachter({});
        QCOMPARE(bautenstaende(db), QStringLiteral("fffffffffffff fffffffffffff fffffffffffff fffffffffffff "
                                                   "fffffnnnnnnnn fffffnnnnnnnn"));
    }

    void anforderungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        TBauvorhaben bv(834);
        int anweisungen = 0;
        db.daten().setzeBeobachter([&](const Anweisung&) { ++anweisungen; });
        // Reading the requests also takes two statements.
        TAnforderungsMatrix m = bv.RatenanforderungenLesen();
        QCOMPARE(anweisungen, 2);
        QCOMPARE(m.Bezeichnung[2], QStringLiteral("3 - 1.OG rechts"));
        QCOMPARE(m.Status[0], QStringLiteral("jjjnnnn"));
        // The unsold unit: nothing to request, also where rows are missing.
        QCOMPARE(m.Status[2], QStringLiteral("0000000"));
        db.admin(QStringLiteral("DELETE FROM rate WHERE BauobjektID=2226"));
        m = bv.RatenanforderungenLesen();
        // For unit 2, left without rate rows, every installment reads as -.
        QCOMPARE(m.Status[1], QStringLiteral("-------"));

        // Unit 1 goes from jjjnnnn to njjjnnn: installment 4 is requested and installment 1 is
        // withdrawn.
        m.Status[0][3] = u'j';
        m.Status[0][0] = u'n';
        anweisungen = 0;
        QCOMPARE(bv.RatenanforderungenSpeichern(m), QStringList());
        QCOMPARE(anweisungen, 3);  // the lock check and two changes
        // Three installments stay requested, and one of them is number 4.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID=2225 AND Angefordert='j'")), 3);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID=2225 AND Nummer=4 AND "
                                        "Angefordert='j'")), 1);
    }
};

QTEST_GUILESS_MAIN(TestStatusmatrix)
#include "tst_statusmatrix.moc"
