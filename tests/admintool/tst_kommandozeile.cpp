// parzo-db as an administrator or a script uses it.

#include "TestDatenbank.h"
#include "admintool/Kommandozeile.h"
#include "datastore/Einrichtung.h"
#include "datastore/Protokolleinrichtung.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one run of the tool: the exit code, plus everything it wrote to standard output and to
// the error stream, each captured as a string.
struct Aufruf {
    int rc = 0;
    QString aus;
    QString fehler;
};

// Runs the tool's entry point in-process, with both streams writing into the returned Aufruf. Each
// password prompt takes the next entry from passwoerter, in order, so a run that asks twice needs
// two entries, such as a password and its repetition. The list is a by-value parameter captured by
// reference, so every call starts from its own copy.
Aufruf parzoDb(const QStringList& argumente, QStringList passwoerter = {})
{
    Aufruf a;
    QTextStream aus(&a.aus);
    QTextStream fehler(&a.fehler);
    a.rc = parzoDb(argumente, aus, fehler, [&](const QString&) { return passwoerter.takeFirst(); });
    // QTextStream buffers its output, so both streams are flushed before a is returned; without
    // this the strings could lack the tail of the output.
    aus.flush();
    fehler.flush();
    return a;
}

}  // namespace

class TestKommandozeile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is an argument list that the tool must reject as a wrong call.
    void falscherAufruf_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("nichts") << QStringList();
        QTest::newRow("unbekannt") << QStringList{QStringLiteral("drop")};
        QTest::newRow("setup mit Unsinn") << QStringList{QStringLiteral("setup"), QStringLiteral("--alles")};
        QTest::newRow("adduser ohne Namen") << QStringList{QStringLiteral("adduser")};
        QTest::newRow("adduser, Rolle fehlt") << QStringList{"adduser", "anna", "--rolle"};
        QTest::newRow("rolle ohne Rolle") << QStringList{"rolle", "anna"};
        QTest::newRow("protokoll, zwei Filter") << QStringList{"protokoll", "--objekt", "1", "--anwender", "demo"};
        QTest::newRow("protokoll, Objekt keine Zahl") << QStringList{"protokoll", "--objekt", "x"};
        // The 31st of February is no calendar date, so the date is refused even though its digits
        // are well formed.
        QTest::newRow("protokoll, Datum ungültig") << QStringList{"protokoll", "--von", "31.02.2020"};
        // Here --bis lies one day before --von, so the range is empty and the call is refused.
        QTest::newRow("protokoll, bis vor von") << QStringList{"protokoll", "--von", "2.1.2020", "--bis", "1.1.2020"};
        QTest::newRow("protokoll, Wert fehlt") << QStringList{"protokoll", "--bis"};
        QTest::newRow("protokoll, unbekannt") << QStringList{"protokoll", "--alles"};
        // A retention of 9 years counts as a wrong call, while 10 years is accepted in
        // protokoll().
        QTest::newRow("aufbewahren 9 Jahre") << QStringList{"protokoll", "--aufbewahren", "9"};
        // Retention cannot be combined with an output option such as --csv.
        QTest::newRow("aufbewahren mit Filter") << QStringList{"protokoll", "--aufbewahren", "10", "--csv"};
    }

    // Every wrong call must end with exit code 1 and the usage text on the error stream, and must
    // write nothing to standard output.
    void falscherAufruf()
    {
        QFETCH(QStringList, argumente);
        const Aufruf a = parzoDb(argumente);
        QCOMPARE(a.rc, 1);
        QVERIFY2(a.fehler.contains(u"Aufruf: parzo-db"), qPrintable(a.fehler));
        QCOMPARE(a.aus, QString());
    }

    // The data source file holds only a section with another name, so the tool finds no entry to
    // connect with. It must end with exit code 2 and name the entry it looked for.
    void ohneDatenquelle()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        db.schreibeOdbcIni(QStringLiteral("[ANDERE]\nSERVER=x\n"));
        const Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 2);
        QVERIFY(a.fehler.contains(u"PARZO"));
    }

    void einrichtenUndPruefen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        // A plain setup on an empty database creates no users and exactly one settings row.
        Aufruf a = parzoDb({QStringLiteral("setup")});
        QCOMPARE(a.rc, 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen")), 1);

        // setup --demo runs on the database the previous step already set up. It prints the demo
        // login and loads 12 construction objects.
        a = parzoDb({QStringLiteral("setup"), QStringLiteral("--demo")});
        QCOMPARE(a.rc, 0);
        QVERIFY(a.aus.contains(u"demo / demo"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), 12);

        a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 0);
        // check reports the table count and the name of the database it reached.
        QVERIFY2(a.aus.contains(u"Tabellen: 22"), qPrintable(a.aus));
        QVERIFY(a.aus.contains(u"Datenbank: " + db.name()));
    }

    // A server list whose first node shows a certificate for another name,
    // in a data source file that others can read: check names both and
    // shows the encryption; backup and restore take the node in use.
    void pruefenUndSichernUeberTls()
    {
        BRAUCHT_TLS_SERVER();
        // The TLS server is started with the demo data, so the restore at the end can be counted
        // against the 12 objects.
        TestDatenbank db(TestDatenbank::MitDemo, TestDatenbank::Server::Tls);
        const QString p = qEnvironmentVariable("DOMARO_TLS_PORT");
        db.schreibeOdbcIni(db.odbcAbschnitt().replace(QStringLiteral("SERVER=127.0.0.1"),
                                                      u"SERVER=127.0.0.2:" + p + u",127.0.0.1:" + p),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        // The first node's certificate is rejected, but the second node connects, so check still
        // ends with 0. The error stream then names the node in use and the rejected one.
        Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 0);
        const QString abgewiesen = u"Das Zertifikat des Servers 127.0.0.2:" + p
            + u" gehört nicht zu „127.0.0.2“. Die Anmeldung wurde nicht versucht.";
        QCOMPARE(a.fehler, u"Warnung: Die Verbindung läuft über 127.0.0.1:" + p + u". Übergangen wurde:\n"
                               + abgewiesen + u'\n');
        // The warning about the readable file is the first thing on standard output.
        QVERIFY2(a.aus.startsWith(u"Warnung: Die Datei " + qEnvironmentVariable("ODBCINI")), qPrintable(a.aus));
        QVERIFY2(a.aus.contains(u"ist für andere lesbar."), qPrintable(a.aus));
        // The connection section lists each node with its outcome. The rejected node repeats the
        // rejection text, and the node in use is marked as such, along with its TLS version.
        QVERIFY2(a.aus.contains(u"\nVerbindung:\n  127.0.0.2:" + p + u" – abgewiesen: " + abgewiesen + u"\n  127.0.0.1:"
                                + p + u" – einzelner Server, kein Cluster (in Benutzung)\n      verschlüsselt: TLSv1.3, "),
                 qPrintable(a.aus));
        QVERIFY2(a.aus.contains(u"      Zertifikat: CN=localhost,O=Domaro, gültig bis "), qPrintable(a.aus));

        // backup and restore go through the same server list, so both must get past the rejected
        // first node.
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("s.sql.gz"));
        a = parzoDb({QStringLiteral("backup"), datei});
        QVERIFY2(a.rc == 0, qPrintable(a.fehler));
        // Deleting every object between backup and restore shows that the restore brings all 12
        // back.
        db.admin(QStringLiteral("DELETE FROM bauobjekt"));
        a = parzoDb({QStringLiteral("restore"), datei});
        QVERIFY2(a.rc == 0, qPrintable(a.fehler));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), 12);
    }

    void anwenderAnlegen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // The two answers are the password and its repetition, taken in that order by the prompt
        // callback.
        Aufruf a = parzoDb({QStringLiteral("adduser"), QStringLiteral("Jörg")},
                           {QStringLiteral("s3cret"), QStringLiteral("s3cret")});
        QCOMPARE(a.rc, 0);
        const Ergebnis e = db.daten().oeffne(u"PasswortAbfrage", {{u"name", QStringLiteral("Jörg")}});
        QCOMPARE(e.anzahl(), 1);
        // The stored Passwort field is checked through PasswortPruefen instead of being compared
        // with the plain text.
        QVERIFY(PasswortPruefen(QStringLiteral("s3cret"), e.erste().text(u"Passwort")));

        // The collation treats "DEMO" as the existing "demo".
        a = parzoDb({QStringLiteral("adduser"), QStringLiteral("DEMO")});
        QCOMPARE(a.rc, 4);
        QVERIFY(a.fehler.contains(u"existiert bereits"));

        // The two answers differ, so the user is refused with exit code 1.
        a = parzoDb({QStringLiteral("adduser"), QStringLiteral("neu")},
                    {QStringLiteral("eins"), QStringLiteral("zwei")});
        QCOMPARE(a.rc, 1);
        QVERIFY(a.fehler.contains(u"Passwörter stimmen nicht überein"));

        // A name of 21 characters is refused with exit code 1. The count of 2 shows that only Jörg
        // joined the user that already existed, and that DEMO, neu and the long name were never
        // written.
        a = parzoDb({QStringLiteral("adduser"), QString(21, u'x')});
        QCOMPARE(a.rc, 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 2);
    }

    // A role is given when the user is made or later; an unknown one is
    // refused before anything is asked or written.
    void rollen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Reads a user's role through the AnwenderEinlesen query, or returns an empty string when
        // there is no such user. The empty string lets the test tell apart a user who was never
        // created.
        const auto rolle = [&](const QString& name) {
            const Ergebnis e = db.daten().oeffne(u"AnwenderEinlesen", {{u"Name", name}});
            return e.leer() ? QString() : e.erste().text(u"Rolle");
        };
        // The role is given in lower case, but it is stored and reported in its listed spelling,
        // Revision.
        Aufruf a = parzoDb({"adduser", "rita", "--rolle", "revision"}, {"pw", "pw"});
        QCOMPARE(a.rc, 0);
        QCOMPARE(a.aus, QStringLiteral("Anwender rita angelegt (Rolle Revision).\n"));
        QCOMPARE(rolle(u"rita"_qs), QStringLiteral("Revision"));
        // Without --rolle, the new user gets Sachbearbeitung.
        a = parzoDb({"adduser", "sven"}, {"pw", "pw"});
        QCOMPARE(rolle(u"sven"_qs), QStringLiteral("Sachbearbeitung"));

        a = parzoDb({"rolle", "sven", "Kreditentscheidung"});
        QCOMPARE(a.rc, 0);
        QCOMPARE(rolle(u"sven"_qs), QStringLiteral("Kreditentscheidung"));
        // A role change for a user who does not exist ends with exit code 4, not with the usage
        // error code 1.
        a = parzoDb({"rolle", "niemand", "Revision"});
        QCOMPARE(a.rc, 4);
        QVERIFY(a.fehler.contains(u"Einen Anwender niemand gibt es nicht."));
        // Both calls use the unknown role Chef, once on a role change and once on adduser. Each
        // ends with exit code 1 and the exact message listing the three possible roles.
        for (const QStringList& aufruf : {QStringList{"rolle", "sven", "Chef"}, QStringList{"adduser", "tom", "--rolle", "Chef"}}) {
            a = parzoDb(aufruf, {"pw", "pw"});
            QCOMPARE(a.rc, 1);
            QCOMPARE(a.fehler, QStringLiteral("Unbekannte Rolle: Chef (möglich sind Sachbearbeitung, "
                                              "Kreditentscheidung, Revision)\n"));
        }
        // After the refused calls, sven keeps his role and tom was never created.
        QCOMPARE(rolle(u"sven"_qs), QStringLiteral("Kreditentscheidung"));
        QCOMPARE(rolle(u"tom"_qs), QString());
    }

    void protokoll()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Sets demo as the acting user, so the trail rows below record demo as the user and the
        // server login as the account.
        db.daten().setzeAnwender(QStringLiteral("demo"));
        // Payment 501 goes from 50000 to 51000 and payment 504 from 45000 to 46000, giving two
        // trail rows with known old and new values.
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = 51000 WHERE ID = 501"));
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = 46000 WHERE ID = 504"));

        // The CSV output has a header line and then one line per trail row of object 2225. The
        // change to 501 is its last line.
        Aufruf a = parzoDb({QStringLiteral("protokoll"), QStringLiteral("--objekt"), QStringLiteral("2225"),
                            QStringLiteral("--csv")});
        QCOMPARE(a.rc, 0);
        QStringList zeilen = a.aus.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(zeilen.first(), QStringLiteral("Zeit;Anwender;Konto;Tabelle;Datensatz;Spalte;Alt;Neu;Art;Objekt;"
                                                "Bauvorhaben"));
        QVERIFY2(zeilen.last().contains(u";demo;root@localhost;einzahlung;501;Betrag;50000.00;51000.00;Änderung;"
                                        u"2225;834"),
                 qPrintable(zeilen.last()));
        // Payment 504 belongs to another object, so no CSV line of object 2225 may mention it.
        QVERIFY(!a.aus.contains(u";504;"));

        // Filtering by user demo gives two lines, the two changes made as demo. The second line
        // holds 504's change, shown as old → new.
        a = parzoDb({QStringLiteral("protokoll"), QStringLiteral("--anwender"), QStringLiteral("demo")});
        QCOMPARE(a.rc, 0);
        zeilen = a.aus.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 2);
        QVERIFY2(zeilen[1].contains(u"einzahlung 504") && zeilen[1].contains(u"45000.00 → 46000.00"),
                 qPrintable(zeilen[1]));

        // With an end date in 2002, no row of project 834 is left, and the tool prints a message
        // instead of an empty list.
        a = parzoDb({QStringLiteral("protokoll"), QStringLiteral("--bauvorhaben"), QStringLiteral("834"),
                     QStringLiteral("--bis"), QStringLiteral("31.12.2002")});
        QCOMPARE(a.aus, QStringLiteral("Keine Protokolleinträge.\n"));

        // The trail holds nothing older than 10 years yet, so retention moves 0 rows and still
        // ends with 0.
        a = parzoDb({QStringLiteral("protokoll"), QStringLiteral("--aufbewahren"), QStringLiteral("10")});
        QCOMPARE(a.rc, 0);
        QCOMPARE(a.aus, QStringLiteral("0 Protokolleinträge älter als 10 Jahre ins Archiv verschoben.\n"));
    }

    // What the trail's check finds, each with exit code 5.
    void protokollPruefen_data()
    {
        // Each row holds admin SQL that damages the trail's setup, and the finding that check must
        // print for it. A $ in the SQL stands for the test database's name.
        QTest::addColumn<QStringList>("aenderung");
        QTest::addColumn<QString>("befund");
        QTest::newRow("Auslöser der Zahlungen gelöscht")
            << QStringList{"DROP TRIGGER protokoll_einzahlung_aenderung"}
            << "Protokoll: Auslöser protokoll_einzahlung_aenderung (einzahlung) fehlt";
        // The archive is recreated with a non-transactional engine, so check must report the
        // engine rather than a missing table.
        QTest::newRow("Archiv ohne Transaktionen")
            << QStringList{"DROP TABLE protokollarchiv", "CREATE TABLE protokollarchiv (ID bigint PRIMARY KEY) "
                                                         "ENGINE=MyISAM"}
            << "Protokoll: Tabelle protokollarchiv: Speicher-Engine MyISAM statt InnoDB (keine Transaktionen)";
        QTest::newRow("Archiv fehlt") << QStringList{"DROP TABLE protokollarchiv"}
                                      << "Protokoll: Tabelle protokollarchiv fehlt";
        // The programs' account as an earlier README set it up.
        QTest::newRow("Programmkonto darf einfügen")
            << QStringList{"CREATE USER 'pzpruef'@'localhost'", "GRANT SELECT, INSERT ON $.protokoll TO "
                                                                 "'pzpruef'@'localhost'"}
            << "Protokoll: Konto 'pzpruef'@'localhost' hat am Protokoll mehr als SELECT: INSERT";
        QTest::newRow("Konto mit Rechten an der ganzen Datenbank")
            << QStringList{"CREATE USER 'pzpruef'@'localhost'", "GRANT ALL ON $.* TO 'pzpruef'@'localhost'"}
            << "Protokoll: Konto 'pzpruef'@'localhost' hat am Protokoll mehr als SELECT: ALTER, DELETE, DROP, "
               "INSERT, TRIGGER, UPDATE";
    }

    void protokollPruefen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QStringList, aenderung);
        QFETCH(QString, befund);
        TestDatenbank db;
        // The account is dropped before the row runs, so one left by an earlier row cannot change
        // the result. It is dropped again right after check and before any comparison, so a failed
        // comparison cannot leave it behind.
        db.admin(QStringLiteral("DROP USER IF EXISTS 'pzpruef'@'localhost'"));
        for (const QString& sql : aenderung)
            db.admin(QString(sql).replace(u'$', db.name()));
        const Aufruf a = parzoDb({QStringLiteral("check")});
        db.admin(QStringLiteral("DROP USER IF EXISTS 'pzpruef'@'localhost'"));
        // Every finding in the trail's setup ends with exit code 5 and the closing sentence about
        // the trail.
        QCOMPARE(a.rc, 5);
        QVERIFY2(a.aus.contains(befund), qPrintable(a.aus));
        QVERIFY(a.aus.contains(u"Das Änderungsprotokoll ist nicht in Ordnung."));
        // The upgrade sets up missing tables and triggers again.
        if (befund.endsWith(u"fehlt")) {
            QTemporaryDir ordner;
            QCOMPARE(parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"),
                              ordner.filePath(QStringLiteral("s.sql.gz"))}).rc,
                     0);
            const Aufruf wieder = parzoDb({QStringLiteral("check")});
            QVERIFY2(wieder.rc == 0, qPrintable(wieder.aus));
        }
    }

    // A trigger whose definer was dropped fails every write of its table;
    // the check names the definer.
    void definiererFehlt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // The account pzdef is given every right on the test database, so it can set up the
        // trail's triggers itself.
        db.admin(QStringLiteral("DROP USER IF EXISTS 'pzdef'@'localhost'"));
        db.admin(QStringLiteral("CREATE USER 'pzdef'@'localhost' IDENTIFIED BY 'd'"));
        db.admin(u"GRANT ALL ON " + db.name() + u".* TO 'pzdef'@'localhost'");
        Datenquelle quelle = db.quelle();
        quelle.benutzer = QStringLiteral("pzdef");
        quelle.passwort = QStringLiteral("d");
        {
            TDaten definierer;
            QString fehler;
            QVERIFY2(definierer.verbinde(quelle, &fehler), qPrintable(fehler));
            // The trail is set up over pzdef's connection, which makes pzdef the definer of the
            // triggers.
            QVERIFY2(ProtokollEinrichten(definierer, &fehler), qPrintable(fehler));
        }
        db.admin(QStringLiteral("DROP USER 'pzdef'@'localhost'"));
        // Once the definer is gone, an update on einzahlung throws DatenbankFehler, because the
        // trigger no longer runs.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.daten().fuehreSqlAus(QStringLiteral(
                                                      "UPDATE einzahlung SET Betrag = 1 WHERE ID = 501")));
        const Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 5);
        QVERIFY2(a.aus.contains(u"Protokoll: Definierer pzdef@localhost der Auslöser gibt es nicht; jede Änderung "
                                u"von "),
                 qPrintable(a.aus));
        QVERIFY(a.aus.contains(u"einzahlung"));
        // The tables themselves are intact, so check must not report the trail table as missing.
        QVERIFY(!a.aus.contains(u"Tabelle protokoll"));
    }

    // A backup, three payments changed, a restore: the three changes stay in
    // the trail beside the restore's own row, and the unit's trail lists them.
    void wiederherstellenBehaeltProtokoll()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("vorher.sql.gz"));
        // The backup is taken before any change, so the restore brings back the original amounts.
        Aufruf a = parzoDb({QStringLiteral("backup"), datei});
        QVERIFY2(a.rc == 0, qPrintable(a.fehler));
        db.daten().setzeAnwender(QStringLiteral("demo"));
        // The three payments are set to 1000 each as demo, which writes three trail rows.
        for (const char* id : {"501", "502", "503"})
            db.daten().fuehreSqlAus(u"UPDATE einzahlung SET Betrag = 1000 WHERE ID = " + QLatin1StringView(id));
        a = parzoDb({QStringLiteral("restore"), datei});
        QVERIFY2(a.rc == 0, qPrintable(a.fehler));
        // The restored sum is 95560, which is 50000 + 20000 + 25560, the three original amounts
        // that appear as old values in the CSV below.
        QCOMPARE(db.zahl(QStringLiteral("SELECT SUM(Betrag) FROM einzahlung WHERE ID IN (501, 502, 503)")), 95560);

        a = parzoDb({QStringLiteral("protokoll"), QStringLiteral("--objekt"), QStringLiteral("2225"),
                     QStringLiteral("--csv")});
        QCOMPARE(a.rc, 0);
        const QStringList zeilen = a.aus.split(u'\n', Qt::SkipEmptyParts);
        // The last four CSV lines are the three changes followed by the restore's own row.
        QStringList neueste = zeilen.mid(zeilen.size() - 4);
        for (QString& z : neueste)
            z = z.section(u';', 1);  // without the time
        // The restore row records the login as both user and account, table datenbank and record
        // 0. Its old value is a timestamp copied from the row itself, its new value is the
        // backup's absolute path, and object and project are empty.
        QCOMPARE(neueste, (QStringList{
                              QStringLiteral("demo;root@localhost;einzahlung;501;Betrag;50000.00;1000.00;Änderung;2225;834"),
                              QStringLiteral("demo;root@localhost;einzahlung;502;Betrag;20000.00;1000.00;Änderung;2225;834"),
                              QStringLiteral("demo;root@localhost;einzahlung;503;Betrag;25560.00;1000.00;Änderung;2225;834"),
                              u"root@localhost;root@localhost;datenbank;0;Wiederherstellung;"
                                  + neueste.last().section(u';', 5, 5) + u';' + QFileInfo(datei).absoluteFilePath()
                                  + u";Einspielen;;"}));
        // The expected list copies the timestamp from the output instead of fixing it, so this
        // check makes sure it really parses as a date and time.
        QVERIFY(QDateTime::fromString(neueste.last().section(u';', 5, 5), u"dd.MM.yyyy HH:mm:ss").isValid());
    }

    // A retention the server cannot carry out ends with its reason and exit
    // code 4, and the trail keeps every row.
    void protokollAufbewahrenScheitert()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // A trail row dated 11 years back gives retention of 10 years a row to move.
        db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, "
                                "Art) VALUES (NOW(6) - INTERVAL 11 YEAR, 'alt', 'x', 'einzahlung', 1, 'Betrag', "
                                "NULL, '1.00', 'Neu')"));
        const qint64 vorher = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        // Dropping the archive makes the move fail on the server.
        db.admin(QStringLiteral("DROP TABLE protokollarchiv"));

        const Aufruf a = parzoDb({QStringLiteral("protokoll"), QStringLiteral("--aufbewahren"), QStringLiteral("10")});
        // A failure on the server ends with exit code 4. The message begins with its fixed prefix
        // and names the missing archive table.
        QCOMPARE(a.rc, 4);
        QVERIFY2(a.fehler.startsWith(u"Fehler beim Lesen oder Archivieren des Protokolls: "), qPrintable(a.fehler));
        QVERIFY2(a.fehler.contains(u"protokollarchiv"), qPrintable(a.fehler));
        // The trail count is unchanged, so no row was deleted even though the move failed.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), vorher);
    }

    void bankname()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        // Reads the bank name from the settings row, or a marker text when that row is missing, so
        // a missing row cannot pass for an empty name.
        const auto name1 = [&] {
            QSqlQuery q(db.daten().verbindung());
            q.exec(QStringLiteral("SELECT Name1 FROM einstellungen"));
            return q.next() ? q.value(0).toString() : QStringLiteral("<keine Zeile>");
        };
        Aufruf a = parzoDb({QStringLiteral("setup"), QStringLiteral("--bank"), QStringLiteral("Sparkasse Fürth-Süd"),
                            QStringLiteral("--demo")});
        QVERIFY2(a.rc == 0, qPrintable(a.fehler));
        QCOMPARE(name1(), QStringLiteral("Sparkasse Fürth-Süd"));

        // Blanks at both ends are trimmed before the name is stored, while the blanks inside are
        // kept.
        a = parzoDb({QStringLiteral("bankname"), QStringLiteral("  Volksbank Kassel & Göttingen eG ")});
        QCOMPARE(a.rc, 0);
        QCOMPARE(name1(), QStringLiteral("Volksbank Kassel & Göttingen eG"));

        // Refused before anything is written.
        for (const QString& falsch : {QStringLiteral(" "), QString(121, u'x')}) {
            a = parzoDb({QStringLiteral("bankname"), falsch});
            QCOMPARE(a.rc, 1);
            QVERIFY(a.fehler.contains(u"1 bis 120 Zeichen"));
        }
        // --bank without a value is a wrong call and leaves the stored name unchanged.
        a = parzoDb({QStringLiteral("setup"), QStringLiteral("--bank")});
        QCOMPARE(a.rc, 1);
        QCOMPARE(name1(), QStringLiteral("Volksbank Kassel & Göttingen eG"));

        // The demo set brings a bank of its own.
        a = parzoDb({QStringLiteral("setup"), QStringLiteral("--demo")});
        QCOMPARE(name1(), QString::fromUtf8(demoBank));
    }
};

QTEST_GUILESS_MAIN(TestKommandozeile)
#include "tst_kommandozeile.moc"
