// Units, parking objects, buyers and their links: contracts, land register
// entries, payments, and the write-back when they are released.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Erwerber.h"
#include "domain/Garage.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Institut.h"
#include "domain/Kaufvertrag.h"
#include "domain/Rate.h"
#include "domain/Speicherschalter.h"
#include "domain/Wohneinheit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <limits>

namespace {

// The rows `sql` reads, each as its columns joined by "|", in the order read
// (decimals as the server writes them).
QStringList zeilen(TestDatenbank& db, const QString& sql)
{
    // Reads through the connection the domain itself writes on.
    QSqlQuery q(db.daten().verbindung());
    // HighPrecision keeps decimal columns as the server's text, so 2.22 compares as "2.22" and not
    // as a double.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A failed query gives a one-line list naming the statement, so a comparison fails visibly
    // instead of matching an empty result.
    if (!q.exec(sql))
        return {u"Fehler: " + sql};
    QStringList liste;
    while (q.next()) {
        QStringList spalten;
        for (int i = 0; i < q.record().count(); ++i)
            spalten << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        liste << spalten.join(u'|');
    }
    return liste;
}

QStringList zahlungenVon(TestDatenbank& db, int objekt)
{
    return zeilen(db, QStringLiteral("SELECT ID, Datum, Betrag, Bemerkung FROM einzahlung WHERE BauobjektID = %1 "
                                     "ORDER BY ID").arg(objekt));
}

// The trail rows written after row `nach`, without their time and number,
// sorted: what a save recorded, whatever order its statements ran in.
QStringList spurNach(TestDatenbank& db, qint64 nach)
{
    QStringList spur = zeilen(db, QStringLiteral("SELECT Anwender, Tabelle, Datensatz, Spalte, Alt, Neu, Art, "
                                                 "ObjektID, BauvorhabenID FROM protokoll WHERE ID > %1").arg(nach));
    spur.sort();
    return spur;
}

}  // namespace

class TestObjekte : public QObject {
    Q_OBJECT

    static void alleSchalter(bool an)
    {
        // The four switches decide whether buyer, object, trade and installment objects write
        // their changes when released. Tests turn them on just before their objects leave scope.
        Speicherschalter().SetErwerberSpeichern(an);
        Speicherschalter().SetBauobjektSpeichern(an);
        Speicherschalter().SetGewerkSpeichern(an);
        Speicherschalter().SetRateSpeichern(an);
    }

private Q_SLOTS:
    // All switches go off after each test, so objects released in a later test write nothing
    // unless that test turns them on.
    void cleanup() { alleSchalter(false); }

    void einheitLaden()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2229);
        QVERIFY(e);
        QCOMPARE(e->Bezeichnung, QStringLiteral("2.OG rechts"));
        QCOMPARE(e->Kaufpreis, 213500.0);
        QCOMPARE(e->Flaeche, 115.0);
        QCOMPARE(e->Valuta, 200000.0);
        QVERIFY(e->MaBV);
        QCOMPARE(e->MaBVProzent(1), 30.0);
        QCOMPARE(e->GZR, QStringLiteral("1234444455667"));
        QCOMPARE(e->KaufpreisStellplaetze(), 9500.0);
        QCOMPARE(e->StellplaetzeHolen().size(), size_t(1));
        // An unknown ID loads as null, not as an empty unit.
        QVERIFY(!TWohneinheit::Laden(999999));
        // A unit without parking and a missing MaBV flag.
        db.admin(QStringLiteral("UPDATE bauobjekt SET MaBV = NULL WHERE ID = 2228"));
        const auto ohne = TWohneinheit::Laden(2228);
        QCOMPARE(ohne->KaufpreisStellplaetze(), 0.0);
        // The NULL column still reads as MaBV, and the unit without parking prices its parking at
        // 0.
        QVERIFY(ohne->MaBV);
    }

    // A buyer lists a unit, also one typed "WE " with a blank, among his
    // units and a "PA" object among his parking objects.
    void erwerberMitObjekten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("UPDATE bauobjekt SET Typ = 'PA' WHERE ID = 2231"));
        db.admin(QStringLiteral("UPDATE bauobjekt SET Typ = 'WE ' WHERE ID = 2225"));
        TErwerber erwerber(190);
        QCOMPARE(erwerber.Name1, QStringLiteral("Weißenborn"));
        QCOMPARE(erwerber.Wohneinheiten().size(), size_t(1));
        QCOMPARE(erwerber.Wohneinheiten()[0]->ID, 2225);
        // Two parking objects: 2231 as 'PA' plus the buyer's other one.
        QCOMPARE(erwerber.Stellplaetze().size(), size_t(2));
        // The unit's contract and land register entry are reachable through the buyer's object
        // list.
        QCOMPARE(erwerber.Wohneinheiten()[0]->Kaufvertrag().Nr, QStringLiteral("1123/2002"));
        // Unit 2225's entry carries two priority grants, the ones objektLoeschen sees vanish with
        // it.
        QCOMPARE(erwerber.Wohneinheiten()[0]->Grundbucheintrag().Vorrangseinraeumungen().size(), size_t(2));
    }

    // The buyer screens ask for a name; the domain stores and lists a buyer
    // without one all the same, and nothing trips over the empty texts.
    void erwerberOhneNamen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TErwerber leer;
        // Einfuegen accepts a buyer with every field empty; its ID is then read back through
        // LastInsertId.
        QVERIFY(leer.Einfuegen());
        const int id = Daten().LastInsertId().toInt();
        // With both name parts empty, the list entry is just ", " and the name a single blank; the
        // nameless buyer is expected as the first entry.
        QCOMPARE(Institut().ErwerberListe().value(0).Eintrag, QStringLiteral(", "));
        QCOMPARE(Institut().ErwerberName(id), QStringLiteral(" "));
        TErwerber geladen(id);
        QVERIFY(geladen.Wohneinheiten().empty());
        // A buyer without objects counts as free, so the delete succeeds.
        QVERIFY(Institut().ErwerberLoeschenFallsFrei(id));
    }

    // A missing contract or land register entry reads as empty; loading
    // writes nothing, the first write makes the row, once.
    void kaufvertragEntstehtBeimSchreiben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("DELETE FROM kaufvertrag WHERE BauobjektID = 2804"));
        db.admin(QStringLiteral("DELETE FROM grundbucheintrag WHERE BauobjektID = 2804"));
        int vertrag = 0;
        {
            // The inner block releases the unit before it is loaded again, so the reload sees only
            // what was written.
            const auto e = TWohneinheit::Laden(2804);
            e->VerknuepfungenLaden(true);
            // The missing rows give a contract with ID 0 and the placeholder buyer, not an error.
            QCOMPARE(e->Kaufvertrag().ID, 0);
            QVERIFY(!e->Kaufvertrag().MaBValt);
            QCOMPARE(e->Erwerber().ID, TErwerber::platzhalterID);
            QVERIFY(e->ZahlungenLesen().isEmpty());
            // Loading, even with VerknuepfungenLaden, wrote no row.
            QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2804")), 0);
            QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2804")), 0);
            e->Kaufvertrag().Notar = QStringLiteral("Notarin Kluge");
            // The first Speichern inserts the row and sets the ID. The second must update that
            // row, as the count of 1 below shows.
            e->Kaufvertrag().Speichern();
            vertrag = e->Kaufvertrag().ID;
            QVERIFY(vertrag > 0);
            e->Kaufvertrag().Speichern();
            // Both additions land on one new entry: afterwards there is one entry row with one
            // charge and one grant.
            e->Grundbucheintrag().GrundschuldHinzufuegen(1, QStringLiteral("Gesamtgrundschuld"), 900000);
            e->Grundbucheintrag().VorrangseinraeumungHinzufuegen(QStringLiteral("01.03.2003"),
                                                                 QStringLiteral("Landesbank"), 5000);
        }
        const auto wieder = TWohneinheit::Laden(2804);
        QCOMPARE(wieder->Kaufvertrag().ID, vertrag);
        QCOMPARE(wieder->Kaufvertrag().Notar, QStringLiteral("Notarin Kluge"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2804")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2804")), 1);
        QCOMPARE(wieder->Grundbucheintrag().Grundschulden().size(), size_t(1));
        QCOMPARE(wieder->Grundbucheintrag().Vorrangseinraeumungen().size(), size_t(1));
    }

    // With the switch on, an untouched missing contract stays missing; one
    // that was filled in is made on release.
    void fehlenderVertragBeimFreigeben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("DELETE FROM kaufvertrag WHERE BauobjektID IN (2804, 2805)"));
        {
            const auto leer = TWohneinheit::Laden(2804);
            leer->VerknuepfungenLaden(false);
            const auto gefuellt = TGarage::Laden(2805);
            gefuellt->Kaufvertrag().Nr = QStringLiteral("77/2003");
            // The switches go on before the block ends, so both objects write on release: the unit
            // was never touched, and the garage got a contract number.
            alleSchalter(true);
        }
        alleSchalter(false);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2804")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2805 "
                                        "AND Nr = '77/2003'")),
                 1);
    }

    void zahlungenSpeichern()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2225);
        TEinzahlungenListe liste = e->ZahlungenLesen();
        // Three payments of 95560 in all, IDs 501 to 503 as zahlungenSpurWieEinzeln uses them.
        QCOMPARE(liste.size(), 3);
        QCOMPARE(e->SummeZahlungen(), 95560);
        // A remark of "---" marks an entry for deletion, and ID −1 a new payment.
        liste[0].Betrag = 51000;                       // changed
        liste[1].Bemerkung = QStringLiteral("---");     // deleted
        liste.append({-1, QStringLiteral("01.02.2003"), 1234.5, QStringLiteral("neu")});
        // A new entry already marked "---" is dropped without any write.
        liste.append({-1, QStringLiteral("02.02.2003"), 99, QStringLiteral("---")});  // never stored
        QVERIFY(e->ZahlungenSpeichern(liste));
        const TEinzahlungenListe neu = e->ZahlungenLesen();
        // The changed 501, the untouched 503 and the new payment remain.
        QCOMPARE(neu.size(), 3);
        // 51000 + 25560 + 1234.50 = 77794.50.
        QCOMPARE(e->SummeZahlungen(), 77794);  // 77.794,50 in whole euros, halves to even
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE Bemerkung = '---'")), 0);
    }

    void zahlungenAllesOderNichts()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const auto e = TWohneinheit::Laden(2225);
        TEinzahlungenListe liste = e->ZahlungenLesen();
        liste[0].Betrag = 1;
        // 300 characters is more than the remark column holds (255 pass, 256 fail in the tests
        // below), so the insert fails.
        liste.append({-1, QStringLiteral("01.02.2003"), 5, QString(300, u'x')});  // remark too long
        QVERIFY(!e->ZahlungenSpeichern(liste));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        // The change of 501 to 1, made in the same save, is gone too: the sum is still 95560.
        QCOMPARE(e->SummeZahlungen(), 95560);
    }

    // However many payments change, a save sends one statement of each
    // kind, and ends as writing entry by entry ended: a deletion wins over
    // a change of the same payment, the last change counts, new payments get
    // their numbers in the order of the list. Payments of another unit stay
    // as they are, even when an entry names them.
    void zahlungenJeArtEineAnweisung()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Seventeen more payments of unit 2225, so each kind of statement handles many rows at
        // once.
        for (int i = 0; i < 17; ++i)
            db.admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
                                    "VALUES (1000, '01.03.2003', 'Teilzahlung', 2225)"));
        // The added payments hold IDs hoechsteID − 16 to hoechsteID, and new ones are expected
        // from hoechsteID + 1 on.
        const qint64 hoechsteID = db.zahl(QStringLiteral("SELECT MAX(ID) FROM einzahlung"));
        // Snapshot of unit 2226, to show afterwards that entries naming foreign payments changed
        // nothing there.
        const QStringList fremdeVorher = zahlungenVon(db, 2226);
        const auto e = TWohneinheit::Laden(2225);
        // 503 is changed here and deleted later; 501 is changed here and again later, and the
        // later values must stay.
        TEinzahlungenListe liste = {{503, QStringLiteral("09.09.2009"), 9, QStringLiteral("vor dem Löschen geändert")},
                                    {501, QStringLiteral("01.10.2002"), 1.11, QStringLiteral("zuerst")}};
        for (const TErwerberEinzahlung& z : e->ZahlungenLesen())
            if (z.ID > 503)  // the 17 added, each by as many cents as its place
                liste.append({z.ID, z.Datum, z.Betrag + 0.01 * double(z.ID - hoechsteID + 17), z.Bemerkung});
        // The filter kept exactly the 17 added payments.
        QCOMPARE(liste.size(), 2 + 17);
        liste.append({502, QString(), 0, QStringLiteral("---")});
        liste.append({503, QString(), 0, QStringLiteral("---")});
        liste.append({502, QStringLiteral("09.09.2009"), 9, QStringLiteral("nach dem Löschen geändert")});
        liste.append({501, QStringLiteral("02.10.2002"), 2.22, QStringLiteral("zuletzt")});
        liste.append({504, QStringLiteral("01.01.2001"), 1, QStringLiteral("fremde Einheit")});
        liste.append({505, QString(), 0, QStringLiteral("---")});
        // Twelve new payments, dated 01.04.2003 to 12.04.2003 and worth 101 to 112, expected to
        // get IDs in this order.
        for (int i = 1; i <= 12; ++i)
            liste.append({-1, QStringLiteral("%1.04.2003").arg(i, 2, 10, QLatin1Char('0')), 100.0 + i,
                          u"neu " + QString::number(i)});
        liste.append({-1, QStringLiteral("02.02.2003"), 99, QStringLiteral("---")});  // never stored

        QStringList anweisungen;
        // The observer records each statement name; sorted, exactly one of each kind must appear.
        db.daten().setzeBeobachter([&](const Anweisung& a) { anweisungen << a.name; });
        QVERIFY(e->ZahlungenSpeichern(liste));
        db.daten().setzeBeobachter({});
        anweisungen.sort();
        QCOMPARE(anweisungen, (QStringList{QStringLiteral("EinzahlungenAktualisieren"),
                                           QStringLiteral("EinzahlungenEinfuegen"),
                                           QStringLiteral("EinzahlungenLoeschen")}));

        const QStringList nachher = zahlungenVon(db, 2225);
        // 501, the 17 added and the 12 new remain; 502 and 503 are gone.
        QCOMPARE(nachher.size(), 1 + 17 + 12);
        QCOMPARE(nachher[0], QStringLiteral("501|02.10.2002|2.22|zuletzt"));
        // Added payment i carries its place as cents, 1000.01 to 1000.17, which shows that each
        // change hit its own row.
        for (int i = 1; i <= 17; ++i)
            QCOMPARE(nachher[i], QStringLiteral("%1|01.03.2003|%2|Teilzahlung")
                                     .arg(hoechsteID - 17 + i)
                                     .arg(1000 + 0.01 * i, 0, 'f', 2));
        // New payment i gets ID hoechsteID + i, so IDs follow list order, and its amount comes
        // back as 101.00 to 112.00.
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(nachher[17 + i], QStringLiteral("%1|%2.04.2003|%3.00|neu %4")
                                          .arg(hoechsteID + i)
                                          .arg(i, 2, 10, QLatin1Char('0'))
                                          .arg(100 + i)
                                          .arg(i));
        QCOMPARE(zahlungenVon(db, 2226), fremdeVorher);
    }

    // Texts and amounts arrive as they were typed, on the way in and on
    // the way of a change.
    void zahlungenWerteUnverfaelscht_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("bemerkung");
        QTest::addColumn<QString>("gespeichert");  // the amount as the server holds it
        const QString tag = QStringLiteral("01.02.2003");
        const QString text = QStringLiteral("Rate");
        // Each value goes in twice, as a change of 501 and as a new payment, and is read back both
        // from the raw row and through ZahlungenLesen.
        QTest::newRow("Cent") << tag << 0.01 << text << "0.01";
        QTest::newRow("krummer Betrag") << tag << 182616.35 << text << "182616.35";
        QTest::newRow("Drittel") << tag << 3333333.33 << text << "3333333.33";
        // The server keeps two decimals; 1234.565 comes back as 1234.57.
        QTest::newRow("halber Cent") << tag << 1234.565 << text << "1234.57";
        // The largest amount the column takes; zahlungenFehlerOhneSpur shows that 100000000000 is
        // refused.
        QTest::newRow("größter Betrag") << tag << 99999999999.99 << text << "99999999999.99";
        QTest::newRow("Rückbuchung") << tag << -250.5 << text << "-250.50";
        QTest::newRow("null") << tag << 0.0 << text << "0.00";
        QTest::newRow("Anführungszeichen und Backslash")
            << tag << 1.0 << QStringLiteral("Er sagte \"ja\" \\ 'nein' \\n \\u0041") << "1.00";
        QTest::newRow("Umlaute und Emoji") << tag << 1.0 << QStringLiteral("Müller-Lüdenscheidt – 1.000 € 😀") << "1.00";
        // The remark looks like a list entry naming payment 504; it has to arrive as plain text.
        QTest::newRow("wie die Liste selbst")
            << tag << 1.0 << QStringLiteral("\"},{\"ID\":504,\"Betrag\":\"0\"}]") << "1.00";
        QTest::newRow("Zeilen und Tabulator") << tag << 1.0 << QStringLiteral("Zeile 1\r\nZeile 2\t") << "1.00";
        // Empty date and remark are stored as empty texts, not NULL, since zeilen would print
        // NULL.
        QTest::newRow("leer") << QString() << 1.0 << QString() << "1.00";
        // 255 two-byte characters still fit, so the limit counts characters.
        QTest::newRow("255 Umlaute") << tag << 1.0 << QString(255, u'ä') << "1.00";
    }

    void zahlungenWerteUnverfaelscht()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, datum);
        QFETCH(double, betrag);
        QFETCH(QString, bemerkung);
        QFETCH(QString, gespeichert);
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2225);
        // Changing 501 and inserting a copy in one save checks both paths with the same values.
        QVERIFY(e->ZahlungenSpeichern({{501, datum, betrag, bemerkung}, {-1, datum, betrag, bemerkung}}));
        // The new payment holds the highest ID in the table.
        const QString id = QString::number(db.zahl(QStringLiteral("SELECT MAX(ID) FROM einzahlung")));
        for (const QString& zahlung : {QStringLiteral("501"), id}) {
            QCOMPARE(zeilen(db, u"SELECT Datum, Betrag, Bemerkung FROM einzahlung WHERE ID = " + zahlung),
                     QStringList{datum + u'|' + gespeichert + u'|' + bemerkung});
            const TEinzahlungenListe gelesen = e->ZahlungenLesen();
            const auto z = std::find_if(gelesen.cbegin(), gelesen.cend(),
                                        [&](const TErwerberEinzahlung& z) { return z.ID == zahlung.toInt(); });
            QVERIFY(z != gelesen.cend());
            QCOMPARE(z->Bemerkung, bemerkung);
        }
    }

    // A value the table refuses, in a change or in a new payment, fails the
    // whole save: nothing of it is written, not even to the audit trail.
    void zahlungenFehlerOhneSpur_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("bemerkung");
        const QString tag = QStringLiteral("01.02.2003");
        // Each faulty value is tried both as a new payment and as a change of 503.
        for (const bool neu : {false, true}) {
            const char* art = neu ? "neu: " : "geändert: ";
            // 256 characters, one more than the longest remark that fits.
            QTest::addRow("%sBemerkung zu lang", art) << neu << tag << 5.0 << QString(256, u'ü');
            // A date of 11 characters.
            QTest::addRow("%sDatum zu lang", art) << neu << QStringLiteral("01.02.20033") << 5.0 << QString();
            QTest::addRow("%sBetrag zu groß", art) << neu << tag << 100000000000.0 << QString();
            QTest::addRow("%sBetrag keine Zahl", art)
                << neu << tag << std::numeric_limits<double>::quiet_NaN() << QString();
            QTest::addRow("%sBetrag unendlich", art)
                << neu << tag << std::numeric_limits<double>::infinity() << QString();
        }
    }

    void zahlungenFehlerOhneSpur()
    {
        BRAUCHT_DATENBANK();
        QFETCH(bool, neu);
        QFETCH(QString, datum);
        QFETCH(double, betrag);
        QFETCH(QString, bemerkung);
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const auto e = TWohneinheit::Laden(2225);
        const QString vorher = db.stand();
        // A valid change, deletion and insert stand beside the faulty entry, so a partial write
        // would show in the state.
        const TEinzahlungenListe liste = {{501, QStringLiteral("03.03.2003"), 7, QStringLiteral("gültig")},
                                          {502, QString(), 0, QStringLiteral("---")},
                                          {-1, QStringLiteral("04.04.2004"), 8, QStringLiteral("gültig")},
                                          {neu ? -1 : 503, datum, betrag, bemerkung}};
        QVERIFY(!e->ZahlungenSpeichern(liste));
        QCOMPARE(rekorder.letzterText(),
                 QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        // The state is equal before and after, so the valid entries of the same list were not
        // written either.
        QCOMPARE(db.stand(), vorher);
    }

    // The triggers record a save row by row, as they recorded the entries
    // written one by one: the same rows, user, units and values.
    void zahlungenSpurWieEinzeln()
    {
        BRAUCHT_DATENBANK();
        const TEinzahlungenListe liste = {
            {-1, QStringLiteral("01.05.2003"), 300.25, QStringLiteral("neu A")},
            {501, QStringLiteral("01.10.2002"), 49999.99, QStringLiteral("1. Rate")},  // amount changed
            {502, QString(), 0, QStringLiteral("---")},
            {-1, QStringLiteral("02.05.2003"), 0.5, QString()},
            {503, QStringLiteral("07.01.2003"), 25560, QStringLiteral("nur die Bemerkung")},
        };
        // The first database gets the same changes as separate statements, to record the trail the
        // triggers write for single rows.
        TestDatenbank einzeln;
        const qint64 beginn = einzeln.zahl(QStringLiteral("SELECT MAX(ID) FROM protokoll"));
        // Sets the user "demo" for this session's trail rows; the domain save below runs as "demo"
        // too.
        einzeln.admin(QStringLiteral("SET @parzo_anwender = 'demo'"));
        for (const TErwerberEinzahlung& z : liste) {
            const QString werte = QStringLiteral("'%1', '%2', '%3'")
                                      .arg(z.Datum, QString::number(z.Betrag, 'f', 2), z.Bemerkung);
            // The same markers as ZahlungenSpeichern: "---" deletes, ID −1 inserts, anything else
            // updates.
            if (z.Bemerkung == u"---")
                einzeln.admin(QStringLiteral("DELETE FROM einzahlung WHERE id = %1").arg(z.ID));
            else if (z.ID == -1)
                einzeln.admin(u"INSERT INTO einzahlung (Datum, Betrag, Bemerkung, BauobjektID) VALUES (" + werte
                              + u", 2225)");
            else
                einzeln.admin(QStringLiteral("UPDATE einzahlung SET Datum = '%1', Betrag = '%2', Bemerkung = '%3' "
                                             "WHERE id = %4")
                                  .arg(z.Datum, QString::number(z.Betrag, 'f', 2), z.Bemerkung)
                                  .arg(z.ID));
        }
        // The remark-only change of 503 adds no trail row, which is why the count is four.
        const QStringList erwartet = spurNach(einzeln, beginn);
        QCOMPARE(erwartet.size(), 4);  // two new, one change of an amount, one deletion

        TestDatenbank db;
        // The second database starts from the same trail position, so the rows after `beginn` are
        // comparable.
        QCOMPARE(db.zahl(QStringLiteral("SELECT MAX(ID) FROM protokoll")), beginn);
        db.daten().setzeAnwender(QStringLiteral("demo"));
        QVERIFY(TWohneinheit::Laden(2225)->ZahlungenSpeichern(liste));
        QCOMPARE(spurNach(db, beginn), erwartet);
        // Besides the trail, the resulting payments match as well.
        QCOMPARE(zahlungenVon(db, 2225), zahlungenVon(einzeln, 2225));
    }

    void preisAenderungLaesstRatenStehen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        auto e = TWohneinheit::Laden(2228);
        e->Kaufpreis = 200000;
        e->Buergschaft = 50000;
        QVERIFY(e->Aktualisieren());
        QCOMPARE(db.zahl(QStringLiteral("SELECT Kaufpreis FROM bauobjekt WHERE ID = 2228")), 200000);
        // The installments keep their old amounts; a new price does not rebuild the plan.
        QCOMPARE(db.zahl(QStringLiteral("SELECT SUM(Betrag) FROM rate WHERE BauobjektID = 2228")), 145250);
    }

    void garageEinfuegen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TGarage g(8, 2225, 190, 12000, QStringLiteral("Tiefgarage 1"), QStringLiteral("TG"));
        g.BauvorhabenID = 834;
        // Inserting a garage creates no trades, unlike inserting a unit.
        QVERIFY(g.Einfuegen());
        QVERIFY(g.ID > 0);
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM gewerk WHERE BauobjektID = " + QString::number(g.ID)), 0);
        g.Kaufpreis = 12500;
        QVERIFY(g.Aktualisieren());
        QCOMPARE(TGarage::Laden(g.ID)->Kaufpreis, 12500.0);
        QCOMPARE(TGarage::TypText(QStringLiteral("TG")), QStringLiteral("Tiefgarage"));
    }

    // Released with the switches off, nothing changed is written.
    void ohneSchalterWirdNichtsGeschrieben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        {
            // All changes are made inside the block and released with the switches off.
            TErwerber erwerber(190);
            erwerber.Name1 = QStringLiteral("Geändert");
            erwerber.Wohneinheiten()[0]->Kaufvertrag().Notar = QStringLiteral("Geändert");
            auto raten = RatenHolen(*erwerber.Wohneinheiten()[0]);
            raten[5]->Angefordert = true;
        }
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE Name1 = 'Geändert'")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE Notar = 'Geändert'")), 0);
        // Still three requested installments: the change to raten[5] was dropped on release.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID = 2225 AND Angefordert = 'j'")), 3);
    }

    // With the switches on, one release writes the buyer first, then every
    // contract and land register entry of his objects.
    void mitSchalternErwerberZuerst()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        QStringList reihenfolge;
        {
            TErwerber erwerber(190);
            erwerber.Name1 = QStringLiteral("Weißenborn-Kluge");
            erwerber.Wohneinheiten()[0]->Kaufvertrag().Notar = QStringLiteral("Notarin Kluge");
            erwerber.Stellplaetze()[0]->Grundbucheintrag().Blatt = QStringLiteral("9999");
            // The observer is set before the block ends, so it records the statements sent on
            // release.
            db.daten().setzeBeobachter([&](const Anweisung& a) { reihenfolge.append(a.name); });
            alleSchalter(true);
        }
        db.daten().setzeBeobachter(nullptr);
        // The buyer's own update is the first statement of the release.
        QCOMPARE(reihenfolge.value(0), QStringLiteral("ErwerberAktualisieren"));
        QVERIFY(reihenfolge.contains(u"KaufvertragAktualisieren"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE Name1 = 'Weißenborn-Kluge'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE Notar = 'Notarin Kluge'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE Blatt = '9999'")), 1);
    }

    void grundbucheintragPflegen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2226);
        TGrundbucheintrag& g = e->Grundbucheintrag();
        QCOMPARE(g.Grundschulden().size(), size_t(1));
        QVERIFY(g.Vorrangseinraeumungen().empty());
        // The bank name is cut to 20 characters, "Genossenschaftsbank" plus the blank.
        const int id = g.VorrangseinraeumungHinzufuegen(QStringLiteral("01.03.2003"),
                                                        QStringLiteral("Genossenschaftsbank Nordhessen eG"), 7500);
        QCOMPARE(g.Vorrangseinraeumungen().back()->Name, QStringLiteral("Genossenschaftsbank "));
        QCOMPARE(db.zahl(u"SELECT LENGTH(Name) FROM vorrangseinraeumung WHERE ID = " + QString::number(id)), 20);
        // GrundschuldEntfernen(1) removes the "Zusatz" charge just added, in memory and in the
        // table; the loaded charge stays.
        g.GrundschuldHinzufuegen(2, QStringLiteral("Zusatz"), 1000);
        g.GrundschuldEntfernen(1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld WHERE Bemerkung = 'Zusatz'")), 0);
        QCOMPARE(g.Grundschulden().size(), size_t(1));
    }

    // The column holds 20 characters; an emoji counts as one of them.
    void vorrangNameAufZeichenGekuerzt_data()
    {
        const QString emoji = QString::fromUtf8("🏦");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gespeichert");
        // "Sparkasse Nord ABC " is 19 characters, so the emoji is the twentieth and stays.
        QTest::newRow("20 Zeichen, Emoji am Ende") << QString(u"Sparkasse Nord ABC " + emoji)
                                                    << QString(u"Sparkasse Nord ABC " + emoji);
        // Twenty emoji are 40 UTF-16 units but 20 characters, so all of them are kept.
        QTest::newRow("20 Emoji") << emoji.repeated(20) << emoji.repeated(20);
        // The first emoji is the twentieth character; the second falls behind the cut.
        QTest::newRow("Emoji hinter dem Schnitt") << QString(u"Sparkasse Nord ABCD" + emoji + emoji)
                                                   << QString(u"Sparkasse Nord ABCD" + emoji);
    }

    void vorrangNameAufZeichenGekuerzt()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, name);
        QFETCH(QString, gespeichert);
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2226);
        const int id = e->Grundbucheintrag().VorrangseinraeumungHinzufuegen(QStringLiteral("01.03.2003"), name, 7500);
        // The name in memory already matches the stored one, and a reload gives the same.
        QCOMPARE(e->Grundbucheintrag().Vorrangseinraeumungen().back()->Name, gespeichert);
        const auto wieder = TWohneinheit::Laden(2226);
        QCOMPARE(wieder->Grundbucheintrag().Vorrangseinraeumungen().back()->Name, gespeichert);
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM vorrangseinraeumung WHERE ID = " + QString::number(id)), 1);
    }
};

QTEST_GUILESS_MAIN(TestObjekte)
#include "tst_objekte.moc"
