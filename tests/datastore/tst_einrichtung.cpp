// The set-up lists: a second set-up leaves the same empty structure, and the
// demo set hangs together as the bank's figures need it.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Einrichtung.h"
#include "datastore/Umstellung.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Each test needs a real database, which BRAUCHT_DATENBANK() checks for. The TestDatenbank
// constructor argument chooses the starting contents: MitDemo or NurTabellen, or no argument for
// the demo checks below.
class TestEinrichtung : public QObject {
    Q_OBJECT

    static QStringList tabellen(TestDatenbank& db)
    {
        // Builds "table=count" strings for seventeen tables in a fixed order. Two snapshots then
        // compare as lists, and a wrong entry names its own table.
        QStringList namen;
        for (const char* t : {"anwender", "bauobjekt", "bautraeger", "bauvorhaben", "bteinzahlung",
                              "einstellungen", "einzahlung", "erwerber", "gewerk", "grundbucheintrag",
                              "grundschuld", "institut", "kaufvertrag", "kostenposition", "rate",
                              "sollumsatz", "vorrangseinraeumung"})
            namen.append(QString::fromLatin1(t) + u"="
                         + QString::number(db.zahl(u"SELECT COUNT(*) FROM " + QString::fromLatin1(t))));
        return namen;
    }

    // Returns the first column of the first row as text. On a failed query or an empty result it
    // returns "Fehler: " plus the SQL, so a comparison fails and shows the statement.
    static QString lies(TestDatenbank& db, const QString& sql)
    {
        QSqlQuery q(db.daten().verbindung());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("Fehler: ") + sql;
        return q.value(0).toString();
    }

private Q_SLOTS:
    // Starts from the demo data and runs TabellenErzeugen twice. After the first run, every listed
    // table is empty except einstellungen, which holds one row. The second run must leave the same
    // counts. The schema then holds 22 tables, more than the seventeen counted here.
    void zweiteEinrichtungBeginntLeer()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        QString fehler;
        QVERIFY2(TabellenErzeugen(db.daten(), &fehler), qPrintable(fehler));
        const QStringList leer = tabellen(db);
        QVERIFY2(TabellenErzeugen(db.daten(), &fehler), qPrintable(fehler));
        QCOMPARE(tabellen(db), leer);
        for (const QString& t : leer)
            QVERIFY2(t.endsWith(t.startsWith(u"einstellungen") ? u"=1" : u"=0"), qPrintable(t));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                        "WHERE table_schema = DATABASE()")),
                 22);
    }

    // A database set up before the money columns were decimal: payments in
    // float(10,2), guarantees in float. The conversion keeps every value as
    // it read before, makes the columns exact, and a second run changes nothing.
    void geldspaltenUmstellen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        // Turns the money columns back into float types. The inserted values include 0.05 and
        // -17.3, which binary floats cannot hold exactly, and 9999999.99 at the top of the range.
        db.admin(QStringLiteral("ALTER TABLE einzahlung MODIFY Betrag float(10,2) default NULL"));
        db.admin(QStringLiteral("ALTER TABLE erwerber MODIFY Buergschaftshoehe float default NULL"));
        db.admin(QStringLiteral("INSERT INTO einzahlung (ID, Betrag, BauobjektID) VALUES "
                                "(601, 1234.56, 2804), (602, 0.05, 2804), (603, -17.3, 2804), (604, 9999999.99, 2804)"));
        db.admin(QStringLiteral("UPDATE erwerber SET Buergschaftshoehe = 150250.5 WHERE ID = 190"));
        // Takes a snapshot of every Betrag in ID order and every Buergschaftshoehe, each cast to
        // two decimals. The conversion is thus judged on the cent values the program sees.
        const auto werte = [&]() -> QString {
            // to the cent, as the program reads a float column
            return lies(db, QStringLiteral("SELECT GROUP_CONCAT(CAST(Betrag AS DECIMAL(12,2)) ORDER BY ID) "
                                           "FROM einzahlung"))
                + u" | "
                + lies(db, QStringLiteral("SELECT GROUP_CONCAT(CAST(Buergschaftshoehe AS DECIMAL(12,2)) ORDER BY ID) "
                                          "FROM erwerber"));
        };
        const QString vorher = werte();
        QTemporaryDir ordner;
        // Each run gets its own file name in the temporary folder, so the second run does not
        // write over the first run's file.
        Umstellungsergebnis e = DatenbankUmstellen(db.daten(), ordner.filePath(QStringLiteral("vorher.sql.gz")));
        QVERIFY2(e.ok, qPrintable(e.fehler));
        QVERIFY(e.geaendert);
        QCOMPARE(werte(), vorher);
        // Exactly the two named columns must now be decimal with two places.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND DATA_TYPE = 'decimal' AND NUMERIC_SCALE = 2 AND "
                                        "COLUMN_NAME IN ('Betrag', 'Buergschaftshoehe') "
                                        "AND TABLE_NAME IN ('einzahlung', 'erwerber')")),
                 2);
        // A second run still succeeds but reports geaendert false and leaves every value as it
        // was.
        e = DatenbankUmstellen(db.daten(), ordner.filePath(QStringLiteral("nochmal.sql.gz")));
        QVERIFY2(e.ok, qPrintable(e.fehler));
        QVERIFY(!e.geaendert);
        QCOMPARE(werte(), vorher);

        // Now the cents survive: a payment binds as decimal text and reads back exactly.
        for (const double betrag : {182616.35, 180000.01, 3333333.33}) {
            // These amounts have eight or more significant digits, more than a single-precision
            // float keeps. 180000.01 is one example.
            const Werte zahlung = {{u"Datum", QStringLiteral("01.02.2003")}, {u"Betrag", betrag},
                                   {u"Bemerkung", QStringLiteral("genau")}};
            // The payment goes through the named statement EinzahlungenEinfuegen, with its rows
            // encoded by JsonZeilen for that statement. It is added to object 2804, like the rows
            // inserted above.
            db.daten().fuehreAus(u"EinzahlungenEinfuegen",
                                 {{u"Zahlungen", JsonZeilen(u"EinzahlungenEinfuegen", {zahlung})},
                                  {u"BauobjektID", 2804}});
            const QString id = db.daten().LastInsertId();
            // The stored value must read back as the amount with two decimals, for example
            // "182616.35".
            QCOMPARE(lies(db, u"SELECT Betrag FROM einzahlung WHERE ID = " + id), QString::number(betrag, 'f', 2));
            const Ergebnis e = db.daten().oeffne(u"EinzahlungenEinlesen", {{u"ID", 2804}});
            // Reading back through EinzahlungenEinlesen finds the new row by its ID, and its
            // amount must equal the input double exactly.
            QCOMPARE(e.zeile(e.finde(u"ID", id)).zahl(u"Betrag"), betrag);
        }
    }

    void einstellungenMitVorgaben()
    {
        BRAUCHT_DATENBANK();
        // NurTabellen gives only the freshly set-up tables, so the single einstellungen row holds
        // just the values that the set-up writes.
        TestDatenbank db(TestDatenbank::NurTabellen);
        const Ergebnis e = db.daten().oeffne(u"EinstellungenEinlesen");
        QCOMPARE(e.anzahl(), 1);
        const Zeile z = e.erste();
        QCOMPARE(z.ganz(u"ID"), 1);
        QCOMPARE(z.text(u"Name2"), QStringLiteral("Hauptstelle"));
        QCOMPARE(z.ganz(u"Bankleitzahl"), 36071323);
        QCOMPARE(z.text(u"GZR"), QStringLiteral("1233444455667"));
        QCOMPARE(z.zahl(u"BewertungGrundschuld"), 85.0);
        QVERIFY(z.flag(u"VorgabeAnrechnung1"));
        QVERIFY(!z.flag(u"VorgabeAnrechnung2"));
        QVERIFY(z.flag(u"KaufpreisPfandentlassung"));
    }

    // Per flat, the trades paying into an installment add up to it, and the
    // installments add up to the price.
    void demoPlaeneGehenAuf()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk")), 78);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate")), 42);
        // The subquery counts installments whose amount differs from the sum of their trades,
        // matched by BauobjektID and Ratennummer = Nummer, so 0 means every installment adds up.
        QCOMPARE(db.zahl(QStringLiteral(
                     "SELECT COUNT(*) FROM rate r WHERE r.Betrag <> (SELECT SUM(g.Betrag) FROM gewerk g "
                     "WHERE g.BauobjektID = r.BauobjektID AND g.Ratennummer = r.Nummer)")),
                 0);
        // Likewise, for every object of type 'WE', the price must equal the sum of its
        // installments.
        QCOMPARE(db.zahl(QStringLiteral(
                     "SELECT COUNT(*) FROM bauobjekt o WHERE o.Typ = 'WE' AND o.Kaufpreis <> "
                     "(SELECT SUM(r.Betrag) FROM rate r WHERE r.BauobjektID = o.ID)")),
                 0);
        const Ergebnis raten = db.daten().oeffne(u"RateEinlesen", {{u"BauobjektID", 2225}});
        QList<double> betraege;
        for (const Zeile z : raten)
            betraege.append(z.zahl(u"Betrag"));
        // The seven installments of flat 2225 sum to 150250.00, the total that the check above
        // ties to the flat's price.
        QCOMPARE(betraege, (QList<double>{45075.6, 42070.56, 8414.11, 26292.34, 7362.1, 15776.21, 5259.08}));
    }

    void demoBeziehungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Parking 2231 and 2618 belong to flat 2225; 1.OG rechts is unsold.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE WEID = 2225")), 2);
        // An unsold object has ErwerberID 0.
        QCOMPARE(db.zahl(QStringLiteral("SELECT ErwerberID FROM bauobjekt WHERE Bezeichnung = '1.OG rechts'")), 0);
        // The running limit grows by each planned amount in date order.
        QCOMPARE(db.zahl(QStringLiteral(
                     "SELECT COUNT(*) FROM sollumsatz s WHERE s.Lim <> (SELECT SUM(t.Betrag) FROM "
                     "sollumsatz t WHERE t.ID <= s.ID)")),
                 0);
        // Twelve land charges, one per entry of an existing object; entry 2240 has none.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld g JOIN grundbucheintrag e "
                                        "ON g.GrundbucheintragID = e.ID JOIN bauobjekt o ON e.BauobjektID = o.ID")),
                 12);
        // Entry 2240 exists as one grundbucheintrag row, even though no land charge points to it.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2240")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 10);
        // The demo user is found by name, and its stored Passwort must verify against demoPasswort
        // through PasswortPruefen.
        const Ergebnis anwender = db.daten().oeffne(u"PasswortAbfrage", {{u"name", QStringLiteral("demo")}});
        QCOMPARE(anwender.anzahl(), 1);
        QVERIFY(PasswortPruefen(QString::fromLatin1(demoPasswort), anwender.erste().text(u"Passwort")));
    }
};

QTEST_GUILESS_MAIN(TestEinrichtung)
#include "tst_einrichtung.moc"
