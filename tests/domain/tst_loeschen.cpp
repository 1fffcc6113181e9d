// Deleting developers, buyers, projects and objects: afterwards no row of any
// table points to a deleted parent, locked rows are refused whoever holds
// them, and a failure in the middle leaves everything as it was.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Bauvorhaben.h"
#include "domain/Institut.h"

#include <QTest>

namespace {

// Rows whose parent is gone. The demo set holds one on purpose: the land
// register entry of the missing object 2240.
qint64 waisen(TestDatenbank& db)
{
    // Each summand counts the rows of one child table whose key names no existing parent, so one
    // number covers every link from developer down to land charges and priority grants; a deletion
    // that skips any table in the chain raises it.
    return db.zahl(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM gewerk WHERE BauobjektID NOT IN (SELECT ID FROM bauobjekt))"
        " + (SELECT COUNT(*) FROM rate WHERE BauobjektID NOT IN (SELECT ID FROM bauobjekt))"
        " + (SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID NOT IN (SELECT ID FROM bauobjekt))"
        " + (SELECT COUNT(*) FROM einzahlung WHERE BauobjektID NOT IN (SELECT ID FROM bauobjekt))"
        " + (SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID NOT IN (SELECT ID FROM bauobjekt))"
        " + (SELECT COUNT(*) FROM grundschuld WHERE GrundbucheintragID NOT IN (SELECT ID FROM grundbucheintrag))"
        " + (SELECT COUNT(*) FROM vorrangseinraeumung WHERE GrundbucheintragID NOT IN (SELECT ID FROM grundbucheintrag))"
        " + (SELECT COUNT(*) FROM bauobjekt WHERE BauvorhabenID NOT IN (SELECT ID FROM bauvorhaben))"
        " + (SELECT COUNT(*) FROM kostenposition WHERE BauvorhabenID NOT IN (SELECT ID FROM bauvorhaben))"
        " + (SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID NOT IN (SELECT ID FROM bauvorhaben))"
        " + (SELECT COUNT(*) FROM bteinzahlung WHERE BauvorhabenID NOT IN (SELECT ID FROM bauvorhaben))"
        " + (SELECT COUNT(*) FROM bauvorhaben WHERE BautraegerID NOT IN (SELECT ID FROM bautraeger))"));
}

// Total of the rows a project deletion may remove; buyers, developers and developer payments are
// left out. Tests take it before and after a refused or aborted deletion, so any removed row shows
// as a lower sum.
qint64 zeilen(TestDatenbank& db)
{
    return db.zahl(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM bauobjekt) + (SELECT COUNT(*) FROM gewerk) + (SELECT COUNT(*) FROM rate)"
        " + (SELECT COUNT(*) FROM kaufvertrag) + (SELECT COUNT(*) FROM einzahlung)"
        " + (SELECT COUNT(*) FROM grundbucheintrag) + (SELECT COUNT(*) FROM grundschuld)"
        " + (SELECT COUNT(*) FROM vorrangseinraeumung) + (SELECT COUNT(*) FROM kostenposition)"
        " + (SELECT COUNT(*) FROM sollumsatz) + (SELECT COUNT(*) FROM bauvorhaben)"));
}

}  // namespace

class TestLoeschen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears the current user after each test, so a user set in one test, as in
    // eigeneSperreSchuetztAuch, does not own locks in the next.
    void cleanup() { SetzeAktuellenAnwender(nullptr); }

    void bauvorhabenMitAllemLoeschen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // Rows the screens never make: an object of a foreign type and a developer payment.
        db.admin(QStringLiteral("INSERT INTO bauobjekt (ID, Typ, BauvorhabenID) VALUES (3000, 'XY', 834)"));
        // The contract hangs from object 3000. It disappears only if the deletion also removes
        // children of objects whose type is neither unit nor a known parking type.
        db.admin(QStringLiteral("INSERT INTO kaufvertrag (BauobjektID) VALUES (3000)"));
        db.admin(QStringLiteral("INSERT INTO bteinzahlung (Betrag, BauvorhabenID) VALUES (5000, 834)"));
        // The added rows still have live parents, so the count is unchanged.
        QCOMPARE(waisen(db), 1);

        QVERIFY(Institut().BauvorhabenLoeschen(834));
        QVERIFY(rekorder.gezeigt.isEmpty());
        // Still 1: the contract of object 3000 and the developer payment of project 834 went with
        // their parents; otherwise each would now count as an orphan.
        QCOMPARE(waisen(db), 1);
        // The whole object table is empty, the foreign-typed object 3000 included.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben")), 0);
        // Buyers are never deleted with a project.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber")), 5);
    }

    void gesperrtesWirdNichtGeloescht_data()
    {
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<QString>("meldung");
        // Each row sets a lock through the admin connection, outside the current user. The
        // expected text shows which check stopped the deletion.
        QTest::newRow("Bauvorhaben") << "UPDATE bauvorhaben SET locking = 'anna' WHERE ID = 834"
                                     << "Das Bauvorhaben kann nicht gelöscht werden,\nda es derzeit gesperrt ist";
        QTest::newRow("Einheit") << "UPDATE bauobjekt SET locking = 'anna' WHERE ID = 2226"
                                 << "Es existieren gesperrte (Wohn-)Einheiten in diesem Bauvorhaben!";
        QTest::newRow("Stellplatz") << "UPDATE bauobjekt SET locking = 'anna' WHERE ID = 2805"
                                    << "Es existieren gesperrte Stellplätze in diesem Bauvorhaben!";
        // Every type other than "WE" is a parking object, the empty one too.
        QTest::newRow("Objekt anderer Art")
            << "INSERT INTO bauobjekt (ID, Typ, BauvorhabenID, locking) VALUES (3000, 'XY', 834, 'anna')"
            << "Es existieren gesperrte Stellplätze in diesem Bauvorhaben!";
        QTest::newRow("Objekt ohne Art")
            << "INSERT INTO bauobjekt (ID, Typ, BauvorhabenID, locking) VALUES (3000, '', 834, 'anna')"
            << "Es existieren gesperrte Stellplätze in diesem Bauvorhaben!";
        // A unit is named first, whatever the order of the rows.
        QTest::newRow("Stellplatz vor Einheit")
            << "INSERT INTO bauobjekt (ID, Typ, BauvorhabenID, locking) VALUES (100, 'GA', 834, 'anna'), "
               "(3000, 'WE', 834, 'bernd')"
            << "Es existieren gesperrte (Wohn-)Einheiten in diesem Bauvorhaben!";
    }

    void gesperrtesWirdNichtGeloescht()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, sperre);
        QFETCH(QString, meldung);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // The lock is set before the count, so an inserted locked object 3000 is already part of
        // `vorher` and only the deletion itself is measured.
        db.admin(sperre);
        const qint64 vorher = zeilen(db);
        // Returns false on refusal. The unchanged total below shows that no child row went before
        // the lock was found.
        QVERIFY(!Institut().BauvorhabenLoeschen(834));
        QCOMPARE(rekorder.letzterText(), meldung);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Achtung"));
        QCOMPARE(zeilen(db), vorher);
    }

    // The deleting user's own lock protects the unit as well.
    void eigeneSperreSchuetztAuch()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // The demo user becomes the current user, so the lock taken next belongs to the same user
        // who then tries to delete.
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        // Sperren is expected to return an empty text here; the refusals below show that the lock
        // on unit 2225 is in place.
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        QVERIFY(!Institut().BauvorhabenLoeschen(834));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Es existieren gesperrte (Wohn-)Einheiten in diesem Bauvorhaben!"));
        // Deleting the locked unit on its own is refused too, and the object count keeps its
        // value.
        QVERIFY(!Institut().BauobjektLoeschen(2225, true));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), 12);
    }

    // Losing to another node's write in the middle, the deletion runs again
    // whole and reads the locks anew: the project locked meanwhile stops it,
    // with one message, after the transaction.
    void konfliktLaeuftNeu()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const qint64 vorher = zeilen(db);
        // Only statements named AlleBauobjekteLoeschen are counted; the first one locks the
        // project and fails, and any later one passes untouched.
        int versuche = 0;
        db.daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name != u"AlleBauobjekteLoeschen" || ++versuche > 1)
                return;
            // The lock goes through the admin connection before the throw, so it is already there
            // when the deletion starts over.
            db.admin(QStringLiteral("UPDATE bauvorhaben SET locking = 'anna' WHERE ID = 834"));
            DatenbankFehler f(a.name, QStringLiteral("Deadlock found when trying to get lock"), false);
            // With konflikt set, the failure is expected to lead to a second run rather than a
            // message; the only message checked below is the lock warning of that second run.
            f.konflikt = true;
            throw f;
        });
        QVERIFY(!Institut().BauvorhabenLoeschen(834));
        db.daten().setzeBeobachter(nullptr);
        // Still 1: the second run stops at the project lock before it reaches
        // AlleBauobjekteLoeschen again, so the observer never counts a second call.
        QCOMPARE(versuche, 1);
        // The deadlock of the first run produces no message of its own.
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Das Bauvorhaben kann nicht gelöscht werden,\nda es derzeit gesperrt ist"));
        QCOMPARE(zeilen(db), vorher);
    }

    // A connection lost in the middle: nothing is gone.
    void abbruchLaesstAllesStehen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const qint64 vorher = zeilen(db);
        int gezaehlt = 0;
        db.daten().setzeBeobachter([&](const Anweisung& a) {
            // The third alleGewerkeLoeschen statement cuts the connection, so the deletion breaks
            // off after trades of some objects are already gone inside the open transaction.
            if (a.name == u"alleGewerkeLoeschen" && ++gezaehlt == 3)
                db.trenneVerbindung(db.daten());
        });
        QVERIFY(!Institut().BauvorhabenLoeschen(834));
        db.daten().setzeBeobachter(nullptr);
        // The message names parking objects, so the break fell in the step that deletes them.
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Es sind Fehler beim Löschen der Stellplätze aufgetreten!"));
        // Equal totals and the single known orphan show that the partial work was rolled back, not
        // half kept.
        QCOMPARE(zeilen(db), vorher);
        QCOMPARE(waisen(db), 1);
    }

    void objektLoeschen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // With the flag set, the unit row itself goes as well as everything hanging from it.
        QVERIFY(Institut().BauobjektLoeschen(2225, true));
        QCOMPARE(waisen(db), 1);
        // Its parking objects stay sold to the buyer, but belong to no unit.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE WEID = 2225")), 0);
        // 2231 and 2618 are the two parking objects listed for buyer 190 in erwerberMitObjekten;
        // WEID 0 is how "no unit" is stored, and ErwerberID is not touched.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID IN (2231, 2618) "
                                        "AND WEID = 0 AND ErwerberID = 190")),
                 2);
        // No priority grant is left in the whole table, so all of them hung from the land register
        // entry of unit 2225 and went with it.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM vorrangseinraeumung")), 0);
        // Without the flag only what hangs from the object goes.
        QVERIFY(Institut().BauobjektLoeschen(2226, false));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID = 2226")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk WHERE BauobjektID = 2226")), 0);
    }

    void bautraegerNurOhneBauvorhaben_data()
    {
        // Whatever the closed flag holds, 'n', 'j' or NULL, any project keeps its developer from
        // being deleted.
        QTest::addColumn<QString>("abgeschlossen");
        QTest::newRow("laufend") << "'n'";
        QTest::newRow("nur abgeschlossene") << "'j'";
        QTest::newRow("weder noch") << "NULL";
    }

    void bautraegerNurOhneBauvorhaben()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, abgeschlossen);
        TestDatenbank db;
        // The UPDATE has no WHERE, so every project gets the row's flag.
        db.admin(u"UPDATE bauvorhaben SET abgeschlossen = " + abgeschlossen);
        QVERIFY(!Institut().BautraegerHatKeineBauvorhaben(212));
        QVERIFY(!Institut().BautraegerLoeschenFallsLeer(212));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger")), 1);
        // Project 834 was the developer's only project; once it is gone, the developer counts as
        // empty and is deleted.
        QVERIFY(Institut().BauvorhabenLoeschen(834));
        QVERIFY(Institut().BautraegerLoeschenFallsLeer(212));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger")), 0);
    }

    // Buyer 175 owns flat 2297 and garage 2235.
    void erwerberNurOhneObjekte()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Buyer 175 still owns both objects, so he stays.
        QVERIFY(!Institut().ErwerberLoeschenFallsFrei(175));
        db.admin(QStringLiteral("UPDATE bauobjekt SET ErwerberID = 188 WHERE ID = 2297"));
        // Flat 2297 now belongs to buyer 188, but garage 2235 alone still ties buyer 175.
        QVERIFY(!Institut().ErwerberLoeschenFallsFrei(175));
        db.admin(QStringLiteral("UPDATE bauobjekt SET ErwerberID = 188 WHERE ID = 2235"));
        // With no object left, the delete goes through and the row is gone.
        QVERIFY(Institut().ErwerberLoeschenFallsFrei(175));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE ID = 175")), 0);
    }

    void grundschuldenSetzen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Garage 2231 loses its entry; all amounts 0 still give it a new one.
        db.admin(QStringLiteral("DELETE FROM grundschuld WHERE GrundbucheintragID = 707"));
        // The charges of entry 707 go first, so removing the entry leaves no orphaned charge for
        // waisen to count.
        db.admin(QStringLiteral("DELETE FROM grundbucheintrag WHERE ID = 707"));
        TBauvorhaben projekt(834);
        // Empty presets still make an entry for each object of the project that lacks one, garage
        // 2231 among them, and remove the land charges.
        projekt.GrundschuldenSetzen({});
        const QString objekte834 = QStringLiteral("(SELECT ID FROM bauobjekt WHERE BauvorhabenID = 834)");
        // 12 entries, one per object of the project, the same object count
        // eigeneSperreSchuetztAuch sees.
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID IN " + objekte834), 12);
        // The count runs over the whole table, so no land charge is left anywhere.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld")), 0);

        TGrundschuldVorgaben vorgaben;
        vorgaben[0] = {1, 500000, QStringLiteral("Gesamtgrundschuld")};
        vorgaben[3] = {2, 25000.5, QStringLiteral("Zusatz")};
        // Two presets give each of the 12 entries two rows, 24 in all.
        projekt.GrundschuldenSetzen(vorgaben);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld")), 24);
        // The amount 25000.5 is stored as given, half euro included, on each of the six entries of
        // non-unit objects.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld g JOIN grundbucheintrag e ON "
                                        "g.GrundbucheintragID = e.ID JOIN bauobjekt o ON e.BauobjektID = o.ID "
                                        "WHERE o.Typ <> 'WE' AND g.Betrag = 25000.5")),
                 6);
        // The new entries and charges all point to live parents.
        QCOMPARE(waisen(db), 1);
    }
};

QTEST_GUILESS_MAIN(TestLoeschen)
#include "tst_loeschen.moc"
