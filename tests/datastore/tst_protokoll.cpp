// The audit trail: what the triggers write for the program's user and for
// any other client, what they never write, and who may remove it.

#include "TestDatenbank.h"
#include "datastore/Einrichtung.h"
#include "datastore/Protokoll.h"
#include "datastore/Protokolleinrichtung.h"

#include <QProcess>
#include <QSet>
#include <QTest>

namespace {

// One payment at a time through the statements that write a unit's payments.
void zahlungen(TDaten& daten, QAnyStringView anweisung, const Werte& zahlung, qint64 objekt = 2225)
{
    // The statement takes its rows as a JSON list under "Zahlungen" plus the unit's ID. Here that
    // list holds exactly the one given row, so each call inserts, changes or deletes one payment
    // of unit 2225 unless another unit is passed.
    daten.fuehreAus(anweisung, {{u"Zahlungen", JsonZeilen(anweisung, {zahlung})}, {u"BauobjektID", objekt}});
}

// Inserts one payment dated 01.02.2003 with the remark "Test" and returns its ID. The ID is read
// through LastInsertId straight after the insert, so nothing may run on this connection between
// the two calls.
qint64 zahlungEinfuegen(TDaten& daten, double betrag, qint64 objekt = 2225)
{
    zahlungen(daten, u"EinzahlungenEinfuegen",
              {{u"Datum", QStringLiteral("01.02.2003")}, {u"Betrag", betrag}, {u"Bemerkung", QStringLiteral("Test")}},
              objekt);
    return daten.LastInsertId().toLongLong();
}

// The date stays fixed and the remark defaults to "Test", so a call that passes only a new amount
// leaves the amount as the one changed value.
void zahlungAendern(TDaten& daten, qint64 id, double betrag, const QString& bemerkung = QStringLiteral("Test"))
{
    zahlungen(daten, u"EinzahlungenAktualisieren",
              {{u"Datum", QStringLiteral("01.02.2003")}, {u"Betrag", betrag}, {u"Bemerkung", bemerkung}, {u"ID", id}});
}

// "Art: Spalte Alt → Neu (Anwender)" for a compact comparison.
QStringList kurz(const QList<Protokolleintrag>& liste)
{
    // Formats each entry as "Art: Spalte Alt → Neu (Anwender)". An empty side leaves a double
    // space: a new payment of 1000 reads "Neu: Betrag  → 1000.00 (demo)", and a deletion ends in
    // "→  (demo)".
    QStringList k;
    for (const Protokolleintrag& e : liste)
        k.append(e.art + u": " + e.spalte + u' ' + e.alt + u" → " + e.neu + u" (" + e.anwender + u')');
    return k;
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies rows for the slot of the same
// name, which QFETCH reads back. Only csv runs without a database.
class TestProtokoll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One payment goes through insert, three updates and delete, all under the name "demo". Four
    // entries come back, because the update that changes only the remark leaves no entry; the
    // amount is the payment column that gets recorded.
    void zahlungVomAnlegenBisZumLoeschen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDaten& daten = db.daten();
        daten.setzeAnwender(QStringLiteral("demo"));
        const qint64 id = zahlungEinfuegen(daten, 1000);
        zahlungAendern(daten, id, 1500.5);
        zahlungAendern(daten, id, 1500.5, QStringLiteral("nur die Bemerkung"));  // no money changed
        zahlungAendern(daten, id, 1750);
        zahlungen(daten, u"EinzahlungenLoeschen", {{u"ID", id}});

        // VerlaufLesen returns the entries of one record of one table, and kurz turns them into
        // strings. Comparing whole lists checks both the content and the order.
        const QList<Protokolleintrag> verlauf = VerlaufLesen(daten, QStringLiteral("einzahlung"), id);
        QCOMPARE(kurz(verlauf), (QStringList{QStringLiteral("Neu: Betrag  → 1000.00 (demo)"),
                                             QStringLiteral("Änderung: Betrag 1000.00 → 1500.50 (demo)"),
                                             QStringLiteral("Änderung: Betrag 1500.50 → 1750.00 (demo)"),
                                             QStringLiteral("Löschung: Betrag 1750.00 →  (demo)")}));
        // IDs must rise strictly and times must never fall, so reading by ID and reading by time
        // give the same order here.
        for (qsizetype i = 1; i < verlauf.size(); ++i) {
            QVERIFY(verlauf[i].id > verlauf[i - 1].id);
            QVERIFY(verlauf[i].zeit >= verlauf[i - 1].zeit);
        }
        for (const Protokolleintrag& e : verlauf) {
            QVERIFY(e.zeit.isValid());
            // The time must lie within 300 seconds of the test's own clock. This catches entries
            // stamped in another time zone or with a fixed value.
            QVERIFY(qAbs(e.zeit.secsTo(QDateTime::currentDateTime())) < 300);
            QCOMPARE(e.objekt, 2225);
            QCOMPARE(e.bauvorhaben, 834);
            // konto holds the database account of the connection, while anwender holds the name
            // given through setzeAnwender. The test connects as root, so every konto here begins
            // with "root@".
            QVERIFY(e.konto.startsWith(u"root@"));
        }
    }

    // Every watched table finds its unit and project, also through the
    // land register for land charges and priority notes.
    void zuordnung_data()
    {
        // Each row gives one direct SQL change and the table it touches. It also gives the changed
        // columns, joined in the order the trail returns them, and the expected unit and project,
        // where 0 means none.
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("spalten");
        QTest::addColumn<qint64>("objekt");
        QTest::addColumn<qint64>("bauvorhaben");
        // Both rate columns are set in one statement, and each gets its own entry, in the order
        // Betrag then Angefordert.
        QTest::newRow("Rate") << "UPDATE rate SET Betrag = 1, Angefordert = 'n' WHERE ID = 1201" << "rate"
                              << "Betrag,Angefordert" << qint64(2225) << qint64(834);
        QTest::newRow("Gewerk fertig") << "UPDATE gewerk SET Fertig = 'j' WHERE ID = 1004" << "gewerk" << "Fertig"
                                       << qint64(2225) << qint64(834);
        QTest::newRow("Objekt") << "UPDATE bauobjekt SET Valuta = 1, ErwerberID = 191 WHERE ID = 2226"
                                << "bauobjekt" << "Valuta,ErwerberID" << qint64(2226) << qint64(834);
        // A land charge is tied to a unit only through its land register entry, yet it must still
        // resolve to unit 2226 and project 834.
        QTest::newRow("Grundschuld") << "UPDATE grundschuld SET Betrag = 2 WHERE ID = 802" << "grundschuld"
                                     << "Betrag" << qint64(2226) << qint64(834);
        QTest::newRow("Vorrang") << "UPDATE vorrangseinraeumung SET Betrag = 3 WHERE ID = 901"
                                 << "vorrangseinraeumung" << "Betrag" << qint64(2225) << qint64(834);
        // Sales targets, cost items and the project itself resolve to a project but to no unit, so
        // the expected unit is 0.
        QTest::newRow("Sollumsatz") << "UPDATE sollumsatz SET Lim = 4 WHERE ID = 1101" << "sollumsatz" << "Lim"
                                    << qint64(0) << qint64(834);
        QTest::newRow("Kostenposition") << "UPDATE kostenposition SET Kosten = 5 WHERE ID = 490"
                                        << "kostenposition" << "Kosten" << qint64(0) << qint64(834);
        QTest::newRow("Bauvorhaben abgeschlossen") << "UPDATE bauvorhaben SET abgeschlossen = 'j' WHERE ID = 834"
                                                   << "bauvorhaben" << "abgeschlossen" << qint64(0) << qint64(834);
        // The settings table belongs to no unit and no project, so both values are 0.
        QTest::newRow("Bewertung") << "UPDATE einstellungen SET BewertungGrundschuld = 90" << "einstellungen"
                                   << "BewertungGrundschuld" << qint64(0) << qint64(0);
        // Changing only the name of a unit writes no entry. The loop below then never runs,
        // leaving only the empty column list to compare, and the 0s are never checked.
        QTest::newRow("Bemerkung allein") << "UPDATE bauobjekt SET Bezeichnung = 'x' WHERE ID = 2226"
                                          << "bauobjekt" << "" << qint64(0) << qint64(0);
    }

    void zuordnung()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, aenderung);
        QFETCH(QString, tabelle);
        QFETCH(QString, spalten);
        QFETCH(qint64, objekt);
        QFETCH(qint64, bauvorhaben);
        TestDatenbank db;
        // The highest ID before the change marks where the change's own entries begin. Entries
        // that already existed in the data set are skipped below.
        const qint64 vorher = db.zahl(QStringLiteral("SELECT MAX(ID) FROM protokoll"));
        db.daten().fuehreSqlAus(aenderung);
        QStringList gefunden;
        // An empty filter reads the whole trail. Only entries above the mark count, and their
        // columns are collected in reading order.
        for (const Protokolleintrag& e : ProtokollLesen(db.daten(), {})) {
            if (e.id <= vorher)
                continue;
            QCOMPARE(e.tabelle, tabelle);
            QCOMPARE(e.art, QStringLiteral("Änderung"));
            QCOMPARE(e.objekt, objekt);
            QCOMPARE(e.bauvorhaben, bauvorhaben);
            gefunden.append(e.spalte);
        }
        // For the "Rate" row the result must be "Betrag,Angefordert". An extra entry, a missing
        // one or a swapped order all fail here.
        QCOMPARE(gefunden.join(u','), spalten);
    }

    // A write that does not come from the program carries the account.
    void andererClientMitKonto()
    {
        // The mariadb command-line client writes through the test socket as root, in a session of
        // its own. The name set on db.daten() does not reach it, so the trigger falls back to the
        // account.
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.daten().setzeAnwender(QStringLiteral("demo"));
        QProcess mariadb;
        mariadb.start(QStringLiteral("mariadb"),
                      {u"--socket=" + qEnvironmentVariable("DOMARO_TEST_SOCKET"), QStringLiteral("-uroot"), db.name(),
                       QStringLiteral("-e"), QStringLiteral("UPDATE bauobjekt SET Kaufpreis = 160000 WHERE ID = 2225")});
        // The client gets 30 seconds to finish. A non-zero exit code means the UPDATE itself
        // failed.
        QVERIFY(mariadb.waitForFinished(30000));
        QCOMPARE(mariadb.exitCode(), 0);
        // The newest entry of unit 2225 is the last one in the list. The old price 150250.00 and
        // the new 160000 come back with two decimals.
        const QList<Protokolleintrag> p = ProtokollLesen(db.daten(), {Protokollfilter::Nach::Objekt, 2225});
        QVERIFY(!p.isEmpty());
        QCOMPARE(p.last().spalte, QStringLiteral("Kaufpreis"));
        QCOMPARE(p.last().alt, QStringLiteral("150250.00"));
        QCOMPARE(p.last().neu, QStringLiteral("160000.00"));
        QCOMPARE(p.last().anwender, QStringLiteral("root@localhost"));
    }

    // The program's naming survives a lost connection; an empty name ends it.
    void anwenderNachNeuverbindung()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDaten& daten = db.daten();
        // Anna is named, then the connection is cut under the module.
        daten.setzeAnwender(QStringLiteral("Anna"));
        db.trenneVerbindung(daten);
        // The first insert after the cut is the statement that hits the loss, so it throws. The
        // second one reconnects, and its entry still names Anna, so the name is set again on the
        // new connection.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, zahlungEinfuegen(daten, 1));
        const qint64 id = zahlungEinfuegen(daten, 2);
        // An empty name removes the program's naming, so the next change is recorded under the
        // account root@localhost.
        daten.setzeAnwender(QString());
        zahlungAendern(daten, id, 3);
        QCOMPARE(kurz(VerlaufLesen(daten, QStringLiteral("einzahlung"), id)),
                 (QStringList{QStringLiteral("Neu: Betrag  → 2.00 (Anna)"),
                              QStringLiteral("Änderung: Betrag 2.00 → 3.00 (root@localhost)")}));
    }

    void anwenderOhneHash()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDaten& daten = db.daten();
        // Bernd is created, given a new password, has his password emptied, logs in and is
        // deleted, all while admin is the named user.
        daten.setzeAnwender(QStringLiteral("admin"));
        daten.fuehreAus(u"AnwenderEinfuegen", {{u"Name", QStringLiteral("Bernd")},
                                               {u"Passwort", QStringLiteral("$argon2id$v=19$alt")}});
        // LastInsertId right after AnwenderEinfuegen gives Bernd's record ID, which VerlaufLesen
        // below needs.
        const qint64 id = daten.LastInsertId().toLongLong();
        daten.fuehreAus(u"PasswortAendern", {{u"Passwort", QStringLiteral("$argon2id$v=19$neu")},
                                             {u"Anwender", QStringLiteral("Bernd")}});
        // An empty password is recorded as "gesperrt", and a set one as "geändert". The hash value
        // itself never appears on either side.
        daten.fuehreAus(u"PasswortAendern", {{u"Passwort", QString()}, {u"Anwender", QStringLiteral("Bernd")}});
        daten.fuehreAus(u"Anmeldung", {{u"zeit", QStringLiteral("13.12.2026 10:00:00")},
                                       {u"name", QStringLiteral("Bernd")}});  // heartbeat: not recorded
        daten.fuehreAus(u"AnwenderLoeschen", {{u"Anwender", QStringLiteral("Bernd")}});
        // Exactly four entries come back. The login timestamp written by "Anmeldung" adds none,
        // and Name and Passwort are the columns that are recorded.
        QCOMPARE(kurz(VerlaufLesen(daten, QStringLiteral("anwender"), id)),
                 (QStringList{QStringLiteral("Neu: Name  → Bernd (admin)"),
                              QStringLiteral("Änderung: Passwort  → geändert (admin)"),
                              QStringLiteral("Änderung: Passwort  → gesperrt (admin)"),
                              QStringLiteral("Löschung: Name Bernd →  (admin)")}));
        // No entry anywhere in the trail contains the text of either hash, on the old side or the
        // new side.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Alt LIKE '%argon%' "
                                        "OR Neu LIKE '%argon%'")),
                 0);
    }

    // Rolled-back work leaves no entry, because the trigger's rows belong to the same transaction
    // as the change.
    void zurueckgerolltOhneSpur()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDaten& daten = db.daten();
        const qint64 vorher = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        {
            // The Transaktion is never confirmed, so leaving the block rolls back the insert, the
            // amount change and the price change. The entry count must then equal its value from
            // before.
            Transaktion t(daten);
            const qint64 id = zahlungEinfuegen(daten, 100);
            zahlungAendern(daten, id, 200);
            daten.fuehreSqlAus(QStringLiteral("UPDATE bauobjekt SET Kaufpreis = 1 WHERE ID = 2225"));
        }
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), vorher);

        // A connection cut in the middle: neither data nor trail stays.
        daten.beginneTransaktion();
        // The transaction is opened by hand and the connection is cut after one insert. The next
        // insert fails, and verwirfTransaktion ends the transaction on the client side.
        zahlungEinfuegen(daten, 300);
        db.trenneVerbindung(daten);
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, zahlungEinfuegen(daten, 400));
        daten.verwirfTransaktion();
        // Neither amount 300 nor 400 remains in the payments, and the trail count is unchanged.
        // The insert made before the cut was dropped with its entry.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), vorher);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE Betrag IN (300, 400)")), 0);
    }

    // The programs' account writes through the triggers but can neither add
    // to the trail itself (a row that looks like a clerk's), nor delete or
    // rewrite it; the administrator cannot remove a row younger than the
    // retention period, nor rewrite one.
    void programmkontoLiestNur()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // The account is named after the test database and quoted for CREATE USER. It receives
        // exactly the grants that programmkontoRechte produces for it.
        const QString konto = u"'" + db.name() + u"'@'localhost'";
        db.admin(u"CREATE USER " + konto + u" IDENTIFIED BY 'pz'");
        for (const QString& recht : programmkontoRechte(db.name(), konto))
            db.admin(recht);
        Datenquelle quelle = db.quelle();
        quelle.benutzer = db.name();
        quelle.passwort = QStringLiteral("pz");
        TDaten programm;
        QString fehler;
        // The program connects with this account instead of root. Its entry then carries the
        // clerk's name "demo" and the account "<database>@localhost".
        QVERIFY2(programm.verbinde(quelle, &fehler), qPrintable(fehler));
        programm.setzeAnwender(QStringLiteral("demo"));
        const qint64 id = zahlungEinfuegen(programm, 10);
        const QList<Protokolleintrag> v = VerlaufLesen(programm, QStringLiteral("einzahlung"), id);
        QCOMPARE(v.size(), 1);
        QCOMPARE(v[0].anwender, QStringLiteral("demo"));
        QCOMPARE(v[0].konto, db.name() + u"@localhost");

        // Both direct writes must fail with the server's "command denied" text for that statement.
        // The INSERT copies the shape of a clerk's change to payment 501, so a forged entry could
        // not pass as a real one.
        for (const char* art : {"INSERT", "DELETE"}) {
            const QString sql = QLatin1StringView(art) == u"DELETE"
                ? QStringLiteral("DELETE FROM protokoll")
                : QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, "
                                 "Neu, Art, ObjektID) VALUES (NOW(6), 'demo', 'demo@localhost', 'einzahlung', 501, "
                                 "'Betrag', '50000.00', '0.00', 'Änderung', 2225)");
            try {
                programm.fuehreSqlAus(sql);
                QFAIL(qPrintable(QLatin1StringView(art) + u" als Programmkonto angenommen"));
            } catch (const DatenbankFehler& f) {
                QVERIFY2(f.text.contains(QLatin1StringView(art) + u" command denied"), qPrintable(f.text));
            }
        }
        // Rewriting an entry is refused as well, first for the program's account and then for the
        // administrator.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 programm.fuehreSqlAus(QStringLiteral("UPDATE protokoll SET Neu = '0'")));
        // The administrator may not delete here either. Every entry this test wrote is far younger
        // than the retention period.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.admin(QStringLiteral("DELETE FROM protokoll")));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.admin(QStringLiteral("UPDATE protokoll SET Neu = '0'")));
        // The single entry of the payment survives every attempt above.
        QCOMPARE(VerlaufLesen(programm, QStringLiteral("einzahlung"), id).size(), 1);
        db.admin(u"DROP USER " + konto);
    }

    void filter()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDaten& daten = db.daten();
        daten.setzeAnwender(QStringLiteral("Anna"));
        // Anna pays on unit 2225 and Bernd on unit 2226. A backdated entry for Anna on 1 May 2020
        // is then added directly, with unit 2225 and project 834.
        zahlungEinfuegen(daten, 1, 2225);
        daten.setzeAnwender(QStringLiteral("Bernd"));
        zahlungEinfuegen(daten, 2, 2226);
        daten.fuehreSqlAus(QStringLiteral("UPDATE bteinzahlung SET Betrag = 1"));  // no rows in the demo set
        db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, "
                                "Neu, Art, ObjektID, BauvorhabenID) VALUES ('2020-05-01 12:00:00', 'Anna', "
                                "'x', 'einzahlung', 1, 'Betrag', '5.00', '6.00', 'Änderung', 2225, 834)"));

        // Keeps only the entries by Anna or Bernd and joins them as "name new-value". Entries by
        // other names, which are not part of this test, drop out.
        const auto neu = [&](Protokollfilter f) {
            QStringList k;
            for (const Protokolleintrag& e : ProtokollLesen(daten, f))
                if (e.anwender == u"Anna" || e.anwender == u"Bernd")
                    k.append(e.anwender + u' ' + e.neu);
            return k.join(u", ");
        };
        using N = Protokollfilter::Nach;
        // The backdated entry comes first because reading goes by time: "Anna 6.00, Anna 1.00".
        QCOMPARE(neu({N::Objekt, 2225}), QStringLiteral("Anna 6.00, Anna 1.00"));
        QCOMPARE(neu({N::Objekt, 2226}), QStringLiteral("Bernd 2.00"));
        QCOMPARE(neu({N::Bauvorhaben, 834}), QStringLiteral("Anna 6.00, Anna 1.00, Bernd 2.00"));
        QCOMPARE(neu({N::Bauvorhaben, 835}), QString());
        // The name filter "bernd" matches "Bernd", so names are compared without regard to case.
        QCOMPARE(neu({N::Anwender, 0, QStringLiteral("bernd")}), QStringLiteral("Bernd 2.00"));
        // With both dates set to 1 May 2020, the whole day counts and only the backdated entry is
        // inside it.
        QCOMPARE(neu({N::Alle, 0, {}, QDate(2020, 5, 1), QDate(2020, 5, 1)}), QStringLiteral("Anna 6.00"));
        // Only a from-date of 2 May 2020 is given, so the backdated entry falls out and the rest
        // stays.
        QCOMPARE(neu({N::Alle, 0, {}, QDate(2020, 5, 2)}), QStringLiteral("Anna 1.00, Bernd 2.00"));
        // An until-date of 30 April 2020 lies before every entry of unit 2225, so nothing is left.
        QCOMPARE(neu({N::Objekt, 2225, {}, {}, QDate(2020, 4, 30)}), QString());

        // A unit deleted since: its payments still belong to its project.
        daten.setzeAnwender(QStringLiteral("Bernd"));
        // The unit's payments are deleted before the unit itself. All of these deletions are
        // recorded under Bernd.
        daten.fuehreSqlAus(QStringLiteral("DELETE FROM einzahlung WHERE BauobjektID = 2226"));
        daten.fuehreSqlAus(QStringLiteral("DELETE FROM bauobjekt WHERE ID = 2226"));
        const qint64 geloescht = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE ObjektID = 2226 "
                                                        "AND Art = 'Löschung'"));
        // A deletion entry has an empty new value, so each one adds ", Bernd " to the project's
        // list. Five deletions, for example, add that text five times after "Bernd 2.00".
        QVERIFY(geloescht >= 5);  // the unit's four columns and at least the payment
        QCOMPARE(neu({N::Bauvorhaben, 834}),
                 QStringLiteral("Anna 6.00, Anna 1.00, Bernd 2.00") + QStringLiteral(", Bernd ").repeated(int(geloescht)));
        const QList<Protokolleintrag> einheit = ProtokollLesen(daten, {N::Objekt, 2226});
        // Besides its deletions, the unit's list also holds at least the entry from Bernd's
        // insert. Every entry still reports project 834 even though the unit is gone.
        QVERIFY(einheit.size() > geloescht);
        for (const Protokolleintrag& e : einheit)
            QCOMPARE(e.bauvorhaben, 834);
    }

    void aufbewahrung()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Three entries are backdated by eleven years, by ten years and a day, and by nine years.
        for (const char* alter : {"11 YEAR", "10 YEAR - INTERVAL 1 DAY", "9 YEAR"})
            db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, "
                                    "Alt, Neu, Art) VALUES (NOW(6) - INTERVAL %1, 'alt', 'x', 'einzahlung', 1, "
                                    "'Betrag', NULL, '1.00', 'Neu')")
                         .arg(QLatin1StringView(alter)));
        const qint64 vorher = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        // A retention of nine years is refused with std::invalid_argument before anything is
        // moved.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ProtokollArchivieren(db.daten(), 9));

        // With ten years, the eleven-year-old entry and the one of ten years and a day are moved
        // to protokollarchiv. The trail shrinks by exactly those two.
        QCOMPARE(ProtokollArchivieren(db.daten(), 10), 2);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), vorher - 2);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokollarchiv WHERE Anwender = 'alt'")), 2);
        // A second run finds nothing old enough and moves 0 entries.
        QCOMPARE(ProtokollArchivieren(db.daten(), 10), 0);
        // Even the administrator cannot remove the nine-year-old row.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 db.admin(QStringLiteral("DELETE FROM protokoll WHERE Anwender = 'alt'")));
    }

    void csv()
    {
        // Builds one entry by hand, with no database. Konto, alt and the project stay unset.
        Protokolleintrag e;
        e.zeit = QDateTime(QDate(2026, 12, 13), QTime(10, 1, 2, 345));
        e.anwender = QStringLiteral("Müller; \"Chef\"");
        e.tabelle = QStringLiteral("einzahlung");
        e.datensatz = 7;
        e.spalte = QStringLiteral("Betrag");
        e.neu = QStringLiteral("1.00");
        e.art = QStringLiteral("Neu");
        e.objekt = 2225;
        // The header and the row each end in a newline, and fields are separated by semicolons. A
        // name that contains ";" and quotes is put in quotes, with each inner quote doubled. The
        // time is written as dd.MM.yyyy hh:mm:ss.zzz, and every unset field, the project included,
        // comes out empty.
        QCOMPARE(ProtokollCsvKopf() + ProtokollCsvZeile(e),
                 QStringLiteral("Zeit;Anwender;Konto;Tabelle;Datensatz;Spalte;Alt;Neu;Art;Objekt;Bauvorhaben\n"
                                "13.12.2026 10:01:02.345;\"Müller; \"\"Chef\"\"\";;einzahlung;7;Betrag;;1.00;Neu;"
                                "2225;\n"));
    }

    // Setting up the trail again, or every table, keeps its rows.
    void einrichtenWiederholbar()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.daten().setzeAnwender(QStringLiteral("demo"));
        const qint64 id = zahlungEinfuegen(db.daten(), 5);
        QString fehler;
        // Setting up the trail a second time must succeed. The triggers must still work
        // afterwards, because the change that follows adds a second entry to the payment's
        // history.
        QVERIFY2(ProtokollEinrichten(db.daten(), &fehler), qPrintable(fehler));
        zahlungAendern(db.daten(), id, 6);
        QCOMPARE(VerlaufLesen(db.daten(), QStringLiteral("einzahlung"), id).size(), 2);
        const qint64 zeilen = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        // Creating every table again empties the payments but not the trail, whose entry count
        // stays the same.
        QVERIFY2(TabellenErzeugen(db.daten(), &fehler), qPrintable(fehler));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), zeilen);
        // The schema must hold exactly 3 + 3 * 13 + 1 + 2 = 45 triggers, the same number the
        // statement in the next test lists.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.triggers "
                                        "WHERE trigger_schema = DATABASE()")),
                 3 + 3 * 13 + 1 + 2);  // requests: their insert and their decision
    }

    // A trigger writes what its row names and looks nothing up: reading a
    // unit or a project in the trigger held the unit's row until commit.
    void ausloeserLesenNichts()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // The statement AusloeserDerDatenbank must list all 45 triggers. No trigger body may
        // contain SELECT.
        const Ergebnis e = db.daten().oeffne(u"AusloeserDerDatenbank");
        QCOMPARE(e.anzahl(), 45);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                                        "DATABASE() AND ACTION_STATEMENT LIKE '%SELECT%'")),
                 0);
    }

    // Land charges and subordinations are recorded with their land register
    // entry alone; unit and project are found when the trail is read, also
    // after the unit with its entry and charges is gone.
    void grundschuldNachLoeschungDesObjekts()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TDaten& daten = db.daten();
        daten.setzeAnwender(QStringLiteral("demo"));
        // Changing a land charge and a subordination writes their entries with land register entry
        // 701. Unit and project stay NULL, as the count of 2 below checks.
        daten.fuehreSqlAus(QStringLiteral("UPDATE grundschuld SET Betrag = 950000 WHERE ID = 801"));
        daten.fuehreSqlAus(QStringLiteral("UPDATE vorrangseinraeumung SET Betrag = 30000 WHERE ID = 902"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Tabelle IN ('grundschuld', "
                                        "'vorrangseinraeumung') AND GrundbucheintragID = 701 AND ObjektID IS NULL "
                                        "AND BauvorhabenID IS NULL AND Art = 'Änderung'")),
                 2);
        // Keeps only the changes and deletions of land charges and subordinations, as "table kind
        // unit project". Entries of kind "Neu" are left out.
        const auto belastungen = [&](Protokollfilter f) {
            QStringList k;
            for (const Protokolleintrag& e : ProtokollLesen(daten, f))
                if ((e.tabelle == u"grundschuld" || e.tabelle == u"vorrangseinraeumung") && e.art != u"Neu")
                    k.append(e.tabelle + u' ' + e.art + u' ' + QString::number(e.objekt) + u' '
                             + QString::number(e.bauvorhaben));
            return k;
        };
        const QStringList geaendert = {QStringLiteral("grundschuld Änderung 2225 834"),
                                       QStringLiteral("vorrangseinraeumung Änderung 2225 834")};
        // Read through unit 2225, both changes resolve to unit 2225 and project 834 through entry
        // 701.
        QCOMPARE(belastungen({Protokollfilter::Nach::Objekt, 2225}), geaendert);

        // The unit goes, with its land register entry and what hangs from it.
        for (const char* sql : {"DELETE FROM grundschuld WHERE GrundbucheintragID = 701",
                                "DELETE FROM vorrangseinraeumung WHERE GrundbucheintragID = 701",
                                "DELETE FROM grundbucheintrag WHERE ID = 701", "DELETE FROM einzahlung WHERE "
                                "BauobjektID = 2225", "DELETE FROM bauobjekt WHERE ID = 2225"})
            daten.fuehreSqlAus(QString::fromLatin1(sql));
        // The deletions give one land-charge entry and two subordination entries. They still
        // resolve to 2225 and 834 after the entry and the unit are gone.
        const QStringList geloescht = {QStringLiteral("grundschuld Löschung 2225 834"),
                                       QStringLiteral("vorrangseinraeumung Löschung 2225 834"),
                                       QStringLiteral("vorrangseinraeumung Löschung 2225 834")};
        QCOMPARE(belastungen({Protokollfilter::Nach::Objekt, 2225}), geaendert + geloescht);
        QCOMPARE(belastungen({Protokollfilter::Nach::Bauvorhaben, 834}), geaendert + geloescht);
        // Unit 2226 shares none of these entries, so the filter does not match by project alone.
        QCOMPARE(belastungen({Protokollfilter::Nach::Objekt, 2226}), QStringList());
        // Every history entry of land charge 801 still names unit 2225.
        for (const Protokolleintrag& e : VerlaufLesen(daten, QStringLiteral("grundschuld"), 801))
            QCOMPARE(e.objekt, 2225);
    }

    // A trail of an earlier version, without the land register entry's
    // column, gets it; its rows stay.
    void frueheresProtokollWirdErgaenzt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Each of the two tables loses the column and its index, as in the earlier layout.
        for (const char* t : {"protokoll", "protokollarchiv"})
            db.admin(QStringLiteral("ALTER TABLE %1 DROP INDEX GrundbucheintragID, DROP COLUMN GrundbucheintragID")
                         .arg(QLatin1StringView(t)));
        const qint64 zeilen = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        QString fehler;
        // Setting up again must add the index named GrundbucheintragID on that column in both
        // tables, so exactly 2 rows appear in STATISTICS. The existing entries stay.
        QVERIFY2(ProtokollEinrichten(db.daten(), &fehler), qPrintable(fehler));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_NAME LIKE 'protokoll%' AND INDEX_NAME = "
                                        "'GrundbucheintragID' AND COLUMN_NAME = 'GrundbucheintragID'")),
                 2);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), zeilen);
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE grundschuld SET Betrag = 1 WHERE ID = 801"));
        // The next land-charge change fills the restored column with 701.
        QCOMPARE(db.zahl(QStringLiteral("SELECT GrundbucheintragID FROM protokoll ORDER BY ID DESC LIMIT 1")), 701);
        QCOMPARE(ProtokollArchivieren(db.daten(), 10), 0);  // both tables still alike
    }

    // A long trail is read page by page: every row once, in the order of
    // time and ID, also where many rows share one microsecond across a
    // page's end.
    void seitenweise_data()
    {
        // The filter kind is stored as an int because the column holds the enum's value. The ID is
        // 0 for kinds that do not filter by ID.
        QTest::addColumn<int>("filter");
        QTest::addColumn<qint64>("id");
        QTest::newRow("alle") << int(Protokollfilter::Nach::Alle) << qint64(0);
        QTest::newRow("Objekt") << int(Protokollfilter::Nach::Objekt) << qint64(2226);
        QTest::newRow("Bauvorhaben") << int(Protokollfilter::Nach::Bauvorhaben) << qint64(834);
        QTest::newRow("Anwender") << int(Protokollfilter::Nach::Anwender) << qint64(0);
    }

    void seitenweise()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, filter);
        QFETCH(qint64, id);
        TestDatenbank db;
        // 12,001 rows of unit 2226, seven at a time in one microsecond.
        db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, "
                                "Art, ObjektID) SELECT '2020-01-01' + INTERVAL (seq DIV 7) MICROSECOND, 'viel', 'x', "
                                "'einzahlung', seq, 'Betrag', NULL, '1.00', 'Neu', 2226 FROM seq_1_to_12001"));
        // The same name, until-date and ID serve every kind. Together they must leave exactly the
        // 12,001 inserted rows, as the count below checks.
        Protokollfilter f;
        f.nach = Protokollfilter::Nach(filter);
        f.id = id;
        f.anwender = QStringLiteral("viel");
        f.bis = QDate(2020, 1, 1);
        qint64 anzahl = 0;
        Protokolleintrag vorher;
        QSet<qint64> gesehen;
        // This form of ProtokollLesen hands each entry to the callback instead of returning a
        // list. Each entry must come after the one before, by time and, within one microsecond, by
        // ID.
        ProtokollLesen(db.daten(), f, [&](const Protokolleintrag& e) {
            ++anzahl;
            gesehen.insert(e.datensatz);
            if (anzahl > 1)
                QVERIFY(vorher.zeit < e.zeit || (vorher.zeit == e.zeit && vorher.id < e.id));
            vorher = e;
        });
        // Counting the distinct record numbers (seq) as well proves that no entry was skipped or
        // repeated where pages meet.
        QCOMPARE(anzahl, 12001);
        QCOMPARE(gesehen.size(), 12001);
        // The rows were inserted with a unit only, yet the last one reports project 834, found
        // through unit 2226 while reading.
        QCOMPARE(vorher.bauvorhaben, 834);
    }
};

// The test class is declared in this .cpp file with Q_OBJECT, so the moc output included below is
// needed for it. QTEST_GUILESS_MAIN runs it without a GUI application.
QTEST_GUILESS_MAIN(TestProtokoll)
#include "tst_protokoll.moc"
