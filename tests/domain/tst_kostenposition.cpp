// Cost items: the land and interest items are told by their designation,
// items load from their rows, go in, change and go out again, count their
// bookings, and database failures reach the user with the data error text.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Kostenposition.h"

#include <QTest>
#include <optional>

namespace {

// The text every reported data failure in these tests shows.
const QString datenfehler = QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen");

// Runs KostenpositionAbfragen for one project and builds an item from each row in the query's
// order.
std::vector<TKostenposition> kostenpositionen(int bauvorhabenID)
{
    std::vector<TKostenposition> liste;
    for (const Zeile z : Daten().oeffne(u"KostenpositionAbfragen", {{u"BauvorhabenID", bauvorhabenID}}))
        liste.emplace_back(z);
    return liste;
}

// Reloads the whole list on each call, so the result reflects the database, not an item in memory;
// empty when the ID is absent.
std::optional<TKostenposition> finde(int bauvorhabenID, int id)
{
    for (const TKostenposition& k : kostenpositionen(bauvorhabenID))
        if (k.GetID() == id)
            return k;
    return std::nullopt;
}

}  // namespace

class TestKostenposition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bedeutungDerBezeichnung_data()
    {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<bool>("grundstueck");
        QTest::addColumn<bool>("zinsen");
        // A designation counts as interest when it begins with "Zinsen" in any case, even followed
        // by more letters; "Zinse" and a leading space do not count.
        QTest::newRow("Zinsen der Vorgabe") << QStringLiteral("Zinsen u. Geb./Fin.") << false << true;
        QTest::newRow("Zinsen und mehr") << QStringLiteral("Zinsenlast 2003") << false << true;
        QTest::newRow("zinsen klein") << QStringLiteral("zinsen") << false << true;
        QTest::newRow("ZINSEN gross") << QStringLiteral("ZINSEN/Gebühren") << false << true;
        QTest::newRow("Zinse") << QStringLiteral("Zinse") << false << false;
        QTest::newRow("Leerzeichen vorn") << QStringLiteral(" Zinsen") << false << false;
        // Land is recognised only from the exact start "Grundstück" with a capital G and the
        // umlaut; lower case and the ue spelling do not count.
        QTest::newRow("Grundstück der Vorgabe") << QStringLiteral("Grundstück u. NK") << true << false;
        QTest::newRow("Grundstücke") << QStringLiteral("Grundstücke Nord") << true << false;
        QTest::newRow("nur Grundstück") << QStringLiteral("Grundstück") << true << false;
        QTest::newRow("grundstück klein") << QStringLiteral("grundstück") << false << false;
        QTest::newRow("Grundstueck") << QStringLiteral("Grundstueck") << false << false;
        QTest::newRow("leer") << QString() << false << false;
    }

    void bedeutungDerBezeichnung()
    {
        QFETCH(QString, bezeichnung);
        QFETCH(bool, grundstueck);
        QFETCH(bool, zinsen);
        const TKostenposition k(bezeichnung);
        QCOMPARE(k.IstGrundstueck(), grundstueck);
        QCOMPARE(k.IstZinsen(), zinsen);
        // An item made from a designation alone has not been stored, so its ID is 0.
        QCOMPARE(k.GetID(), 0);
    }

    void liestDieZeilen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Project 834 of the demo set has ten items, the land item 490 first and an interest item
        // second.
        const std::vector<TKostenposition> liste = kostenpositionen(834);
        QCOMPARE(liste.size(), std::size_t(10));
        const TKostenposition& grundstueck = liste.front();
        QCOMPARE(grundstueck.GetID(), 490);
        QCOMPARE(grundstueck.GetKostenBezeichnung(), QStringLiteral("Grundstück u. NK"));
        QCOMPARE(grundstueck.GetKosten(), 258500.0);
        QCOMPARE(grundstueck.GetBisRohPro(), 100.0);
        QCOMPARE(grundstueck.GetBauvorhabenID(), 834);
        QVERIFY(grundstueck.IstGrundstueck());
        QVERIFY(liste[1].IstZinsen());
        QCOMPARE(liste[5].GetBisRohPro(), 20.0);
    }

    void einfuegenAendernLoeschen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TKostenposition neu(QStringLiteral("Außenanlagen & Gärten"));
        neu.SetKosten(12345.67);
        neu.SetBisRohPro(12.5);
        neu.SetBauvorhabenID(834);
        QVERIFY(neu.Einfuegen());
        // Insert assigns a new ID beyond the demo set's highest item, 499.
        QVERIFY(neu.GetID() > 499);

        std::optional<TKostenposition> gelesen = finde(834, neu.GetID());
        QVERIFY(gelesen);
        QCOMPARE(gelesen->GetKostenBezeichnung(), QStringLiteral("Außenanlagen & Gärten"));
        QCOMPARE(gelesen->GetKosten(), 12345.67);
        QCOMPARE(gelesen->GetBisRohPro(), 12.5);

        gelesen->SetKostenBezeichnung(QStringLiteral("Außenanlagen"));
        // QCOMPARE on doubles compares fuzzily, so 0.1 + 0.2 against 0.3 checks the stored round
        // trip rather than exact bits.
        gelesen->SetKosten(0.1 + 0.2);
        gelesen->SetBisRohPro(0);
        QVERIFY(gelesen->Aktualisieren());
        const std::optional<TKostenposition> geaendert = finde(834, neu.GetID());
        QCOMPARE(geaendert->GetKostenBezeichnung(), QStringLiteral("Außenanlagen"));
        QCOMPARE(geaendert->GetKosten(), 0.3);
        QCOMPARE(geaendert->GetBisRohPro(), 0.0);
        QCOMPARE(kostenpositionen(834).size(), std::size_t(11));

        // Afterwards a fresh read no longer finds the ID and the count is back to ten.
        geaendert->Loeschen();
        QVERIFY(!finde(834, neu.GetID()));
        QCOMPARE(kostenpositionen(834).size(), std::size_t(10));
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    void anzahlBuchungen_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("Grundstück") << 490 << 2;
        QTest::newRow("Rohbau") << 493 << 4;
        // An item without bookings counts 0, not an error.
        QTest::newRow("Fassade ohne Buchung") << 499 << 0;
    }

    void anzahlBuchungen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, id);
        QFETCH(int, anzahl);
        TestDatenbank db;
        const std::optional<TKostenposition> k = finde(834, id);
        QVERIFY(k);
        QCOMPARE(k->AnzahlBuchungen(), anzahl);
    }

    void zuLangeBezeichnungWirdGemeldet()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // 151 characters are refused by the database; the user sees the data error text and
        // nothing is added.
        TKostenposition k(QString(151, u'x'));
        k.SetBauvorhabenID(834);
        QVERIFY(!k.Einfuegen());
        QCOMPARE(rekorder.letzterText(), datenfehler);
        QCOMPARE(kostenpositionen(834).size(), std::size_t(10));
    }

    void datenbankfehler()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        std::optional<TKostenposition> k = finde(834, 492);
        // Without sollumsatz the booking count fails: it returns 0 and shows the data error under
        // the title "Achtung".
        db.admin(QStringLiteral("DROP TABLE sollumsatz"));
        QCOMPARE(k->AnzahlBuchungen(), 0);
        QCOMPARE(rekorder.letzterText(), datenfehler);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Achtung"));

        // With the item table gone, update and insert each return false and report once, two
        // messages in all.
        db.admin(QStringLiteral("DROP TABLE kostenposition"));
        rekorder.leeren();
        QVERIFY(!k->Aktualisieren());
        QVERIFY(!TKostenposition(QStringLiteral("Neu")).Einfuegen());
        QCOMPARE(rekorder.gezeigt.size(), 2);
        for (const Meldung& m : rekorder.gezeigt) {
            QCOMPARE(m.text, datenfehler);
            QCOMPARE(m.titel, QStringLiteral("Achtung"));
        }
        // Deleting leaves the report to the caller.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, k->Loeschen());
        QCOMPARE(rekorder.gezeigt.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestKostenposition)
#include "tst_kostenposition.moc"
