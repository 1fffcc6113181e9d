// The construction account of the demo project: bookings and developer
// payments are read afresh per call, go in, change and go out again, and
// failures reach the user with the texts the screens rely on.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/DispoBaukonto.h"

#include <QTest>

namespace {

// Every failed write shows this text with the title "Achtung".
const QString datenfehler = QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen");

// This is a linear search that returns nullptr when no entry has the ID. The pointer refers into
// the list, so callers copy the entry at once.
template <typename Eintrag>
const Eintrag* finde(const std::vector<Eintrag>& liste, int id)
{
    for (const Eintrag& e : liste)
        if (e.GetID() == id)
            return &e;
    return nullptr;
}

}  // namespace

class TestDispoBaukonto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void liestDieBuchungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDispoBaukonto konto(834);
        // Demo project 834 has 14 bookings. Entry 1101 has the fields checked below, and entry
        // 1114 has a limit of 668500.
        QCOMPARE(konto.Sollumsaetze().size(), std::size_t(14));
        // A second call rebuilds the list rather than adding to it.
        const std::vector<TSollumsatz>& buchungen = konto.Sollumsaetze();
        QCOMPARE(buchungen.size(), std::size_t(14));
        const TSollumsatz* erste = finde(buchungen, 1101);
        QVERIFY(erste);
        QCOMPARE(erste->GetBetrag(), 200000.0);
        QCOMPARE(erste->GetDatum(), QStringLiteral("14.05.2002"));
        QCOMPARE(erste->GetLim(), 200000.0);
        QCOMPARE(erste->GetKostenpositionsID(), 490);
        QCOMPARE(erste->GetBezeichnung(), QStringLiteral("Grundstück u. NK"));
        QCOMPARE(erste->GetBauvorhabenID(), 834);
        QCOMPARE(finde(buchungen, 1114)->GetLim(), 668500.0);
        QCOMPARE(konto.AnzahlBuchungen(), 14);

        QVERIFY(konto.BTEinzahlungen().empty());
        // An unknown project gives an empty list and a count of 0, without an error.
        TDispoBaukonto leer(999);
        QVERIFY(leer.Sollumsaetze().empty());
        QCOMPARE(leer.AnzahlBuchungen(), 0);
    }

    void buchungEinfuegenAendernLoeschen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TDispoBaukonto konto(834);
        // The constructor takes date, cost item ID, amount, description and limit, as the getters
        // below confirm. The ID stays 0 until Einfuegen stores the new ID, which must be above the
        // highest demo ID, 1114.
        TSollumsatz neu(QStringLiteral("10.01.2003"), 497, 1234.56, QStringLiteral("Fenster – 1. Abschlag"), 669734.56);
        QCOMPARE(neu.GetID(), 0);
        neu.SetBauvorhabenID(834);
        QVERIFY(neu.Einfuegen());
        QVERIFY(neu.GetID() > 1114);
        // The account object was built before the insert and still counts 15, so the count is read
        // from the database, not from a cached list.
        QCOMPARE(konto.AnzahlBuchungen(), 15);

        TSollumsatz gelesen = *finde(konto.Sollumsaetze(), neu.GetID());
        QCOMPARE(gelesen.GetDatum(), QStringLiteral("10.01.2003"));
        QCOMPARE(gelesen.GetKostenpositionsID(), 497);
        QCOMPARE(gelesen.GetBetrag(), 1234.56);
        QCOMPARE(gelesen.GetBezeichnung(), QStringLiteral("Fenster – 1. Abschlag"));
        QCOMPARE(gelesen.GetLim(), 669734.56);

        // Every field is changed and then read back, to show that Aktualisieren writes all of them
        // and keeps the project ID 834.
        gelesen.SetDatum(QStringLiteral("11.01.2003"));
        gelesen.SetKostenpositionsID(498);
        gelesen.SetBetrag(99.99);
        gelesen.SetBezeichnung(QStringLiteral("Estrich"));
        gelesen.SetLim(668599.99);
        QVERIFY(gelesen.Aktualisieren());
        const TSollumsatz geaendert = *finde(konto.Sollumsaetze(), neu.GetID());
        QCOMPARE(geaendert.GetDatum(), QStringLiteral("11.01.2003"));
        QCOMPARE(geaendert.GetKostenpositionsID(), 498);
        QCOMPARE(geaendert.GetBetrag(), 99.99);
        QCOMPARE(geaendert.GetBezeichnung(), QStringLiteral("Estrich"));
        QCOMPARE(geaendert.GetLim(), 668599.99);
        QCOMPARE(geaendert.GetBauvorhabenID(), 834);

        // Deleting works on a const copy, and the count falls back to 14.
        geaendert.Loeschen();
        QVERIFY(!finde(konto.Sollumsaetze(), neu.GetID()));
        QCOMPARE(konto.AnzahlBuchungen(), 14);
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    void einzahlungEinfuegenAendernLoeschen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TDispoBaukonto konto(834);
        // The payment constructor takes date, amount and description.
        TBTEinzahlung neu(QStringLiteral("02.03.2003"), 50000, QStringLiteral("Eigenmittel Müller"));
        neu.SetBauvorhabenID(834);
        QVERIFY(neu.Einfuegen());
        QVERIFY(neu.GetID() > 0);
        QCOMPARE(konto.BTEinzahlungen().size(), std::size_t(1));

        TBTEinzahlung gelesen = konto.BTEinzahlungen().front();
        QCOMPARE(gelesen.GetID(), neu.GetID());
        QCOMPARE(gelesen.GetDatum(), QStringLiteral("02.03.2003"));
        QCOMPARE(gelesen.GetBetrag(), 50000.0);
        QCOMPARE(gelesen.GetBezeichnung(), QStringLiteral("Eigenmittel Müller"));
        QCOMPARE(gelesen.GetBauvorhabenID(), 834);

        // A negative amount and an empty description are accepted and read back unchanged.
        gelesen.SetBetrag(-250.5);
        gelesen.SetDatum(QStringLiteral("03.03.2003"));
        gelesen.SetBezeichnung(QString());
        QVERIFY(gelesen.Aktualisieren());
        const TBTEinzahlung geaendert = konto.BTEinzahlungen().front();
        QCOMPARE(geaendert.GetBetrag(), -250.5);
        QCOMPARE(geaendert.GetDatum(), QStringLiteral("03.03.2003"));
        QCOMPARE(geaendert.GetBezeichnung(), QString());

        geaendert.Loeschen();
        QVERIFY(konto.BTEinzahlungen().empty());
        // Payments are no bookings.
        QCOMPARE(konto.AnzahlBuchungen(), 14);
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    void listenFehler_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::newRow("Buchungen") << QStringLiteral("sollumsatz");
        QTest::newRow("Einzahlungen") << QStringLiteral("bteinzahlung");
    }

    void listenFehler()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, tabelle);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TDispoBaukonto konto(834);
        // The list is loaded once before the drop, so the failure comes from the second read. That
        // read returns an empty list and shows exactly one message.
        QCOMPARE(konto.Sollumsaetze().size(), std::size_t(14));
        db.admin(u"DROP TABLE " + tabelle);
        const std::size_t anzahl = tabelle == u"sollumsatz" ? konto.Sollumsaetze().size()
                                                            : konto.BTEinzahlungen().size();
        QCOMPARE(anzahl, std::size_t(0));
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Erzeugen der Dispositionen!"));
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Achtung"));
    }

    void schreibfehler()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TDispoBaukonto konto(834);
        TSollumsatz buchung = konto.Sollumsaetze().front();
        TBTEinzahlung einzahlung(QStringLiteral("01.01.2003"), 1, QStringLiteral("x"));
        db.admin(QStringLiteral("DROP TABLE sollumsatz"));
        db.admin(QStringLiteral("DROP TABLE bteinzahlung"));

        // Each of the five failing calls from here on shows one message. Even AnzahlBuchungen
        // reports the failure and returns 0.
        QCOMPARE(konto.AnzahlBuchungen(), 0);
        QVERIFY(!buchung.Aktualisieren());
        QVERIFY(!TSollumsatz(QStringLiteral("01.01.2003"), 490, 1, QString(), 1).Einfuegen());
        QVERIFY(!einzahlung.Einfuegen());
        QVERIFY(!einzahlung.Aktualisieren());
        QCOMPARE(rekorder.gezeigt.size(), 5);
        for (const Meldung& m : rekorder.gezeigt) {
            QCOMPARE(m.text, datenfehler);
            QCOMPARE(m.titel, QStringLiteral("Achtung"));
        }
        // A failed insert leaves the ID at 0.
        QCOMPARE(einzahlung.GetID(), 0);
        // Deletions leave the report to the disposition screen.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, buchung.Loeschen());
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, einzahlung.Loeschen());
    }

    void zuLangeBezeichnungWirdGemeldet()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // A description of 101 characters is rejected by the database. The user gets the data
        // message and nothing is stored.
        TBTEinzahlung einzahlung(QStringLiteral("01.01.2003"), 1, QString(101, u'ä'));
        einzahlung.SetBauvorhabenID(834);
        QVERIFY(!einzahlung.Einfuegen());
        QCOMPARE(rekorder.letzterText(), datenfehler);
        QVERIFY(TDispoBaukonto(834).BTEinzahlungen().empty());
    }
};

QTEST_GUILESS_MAIN(TestDispoBaukonto)
#include "tst_dispobaukonto.moc"
