// Backup and restore through the server's own client tools.

#include "TestDatenbank.h"
#include "datastore/Protokoll.h"
#include "datastore/Protokolleinrichtung.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/Sicherung.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <zlib.h>

namespace {

// Money that moves within project 834 in one transaction: a buyer's payment
// in, the same amount out of the developer's account. Any consistent moment
// has the same total.
constexpr auto summe834 = "SELECT (SELECT COALESCE(SUM(e.Betrag), 0) * 100 FROM einzahlung e JOIN bauobjekt o "
                          "ON o.ID = e.BauobjektID WHERE o.BauvorhabenID = 834) + (SELECT COALESCE(SUM(Betrag), 0) "
                          "* 100 FROM bteinzahlung WHERE BauvorhabenID = 834)";

// Writes the given bytes to the path as one gzip stream through zlib, replacing any file there.
// The tests use it to build files that unpack correctly but carry a dump without the header or
// with altered content.
void schreibeGzip(const QString& datei, const QByteArray& inhalt)
{
    // QFile::encodeName turns the path into the local 8-bit form that zlib's C API expects, and
    // "wb" truncates an existing file.
    gzFile f = gzopen(QFile::encodeName(datei).constData(), "wb");
    gzwrite(f, inhalt.constData(), unsigned(inhalt.size()));
    gzclose(f);
}

}  // namespace

// Each slot builds its own TestDatenbank, so no slot sees another slot's changes.
// BRAUCHT_DATENBANK runs once in initTestCase for the whole class, not in each slot.
class TestSicherung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { BRAUCHT_DATENBANK(); }

    void sichernUndWiederherstellen()
    {
        TestDatenbank db;
        // The name holds umlauts and the euro sign, so the check after the restore shows that
        // multibyte text comes back unchanged.
        db.admin(QStringLiteral("UPDATE einstellungen SET Name1 = 'Bank für Bäcker € eG'"));
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("s.sql.gz"));
        QString fehler;
        QVERIFY2(SicherungSchreiben(db.quelle(), schemaStand, datei, &fehler), qPrintable(fehler));
        // Masking the permissions with the group and other read bits must leave an empty set, so
        // the written backup file is readable by its owner only.
        QCOMPARE(QFile::permissions(datei) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        Sicherungskopf kopf;
        QByteArray dump;
        // SicherungLesen fills the header fields into kopf and the unpacked dump into dump. A
        // failure leaves its reason in fehler.
        QVERIFY2(SicherungLesen(datei, &kopf, &dump, &fehler), qPrintable(fehler));
        QCOMPARE(kopf.programm, QStringLiteral("Domaro 6.1.0"));
        QCOMPARE(kopf.schema, schemaStand);
        QCOMPARE(kopf.datenbank, db.name());
        // The header's date must lie within 60 seconds of now, in either direction, which leaves
        // room for a slow run.
        QVERIFY(qAbs(kopf.datum.secsTo(QDateTime::currentDateTime())) < 60);

        // Three kinds of change after the backup: rows deleted, a value changed, a whole table
        // dropped. The restore below must undo each of them.
        db.admin(QStringLiteral("DELETE FROM bauobjekt WHERE ID > 2300"));
        db.admin(QStringLiteral("UPDATE einstellungen SET Name1 = 'anders'"));
        db.admin(QStringLiteral("DROP TABLE institut"));
        QVERIFY2(SicherungEinspielen(db.daten(), datei, &fehler), qPrintable(fehler));
        // These counts are the state the backup captured: 12 building objects, 3 institutes and
        // the changed settings name.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), 12);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM institut")), 3);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen WHERE Name1 = 'Bank für Bäcker € eG'")), 1);
        // After the restore no table whose name starts with domaro is left in the database.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_NAME LIKE 'domaro%'")), 0);
        QVERIFY(SchemaPruefen(db.daten()).aktuell());
        // The tables swapped in carry the audit trail's triggers again.
        const qint64 spur = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        // One changed column in one row must add exactly one trail row, so the count rises from
        // spur to spur + 1.
        db.admin(QStringLiteral("UPDATE einzahlung SET Betrag = 1 WHERE ID = 501"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), spur + 1);
    }

    // The trail outlives a restore: what was recorded after the backup stays,
    // the backup's rows the trail lost come back, a row archived since is not
    // doubled, and the restore itself is recorded.
    void protokollUeberstehtWiederherstellung()
    {
        TestDatenbank db;
        TDaten& daten = db.daten();
        // This trail row is dated 11 years back under the user 'alt'. That makes it older than the
        // limit of 10 passed to ProtokollArchivieren below, so it is the row that gets archived
        // after the backup.
        db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, "
                                "Art) VALUES (NOW(6) - INTERVAL 11 YEAR, 'alt', 'x', 'einzahlung', 1, 'Betrag', NULL, "
                                "'1.00', 'Neu')"));
        // The count is taken after that insert, so it includes the 'alt' row, which the backup
        // holds as well.
        const qint64 vorDerSicherung = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("s.sql.gz"));
        QString fehler;
        QVERIFY2(SicherungSchreiben(db.quelle(), schemaStand, datei, &fehler), qPrintable(fehler));
        Sicherungskopf kopf;
        QByteArray dump;
        QVERIFY(SicherungLesen(datei, &kopf, &dump, &fehler));

        // The three updates are recorded under 'demo'. The user is cleared again before the
        // restore, whose own entry is checked below to name the database account root@localhost.
        daten.setzeAnwender(QStringLiteral("demo"));
        daten.fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = Betrag + 1 WHERE ID IN (501, 502, 503)"));
        // The 'alt' row is the only one old enough, so exactly 1 row moves to the archive.
        QCOMPARE(ProtokollArchivieren(daten, 10), 1);
        daten.setzeAnwender(QString());
        QVERIFY2(SicherungEinspielen(daten, datei, &fehler), qPrintable(fehler));

        // 95560 is the sum of the three amounts as the backup holds them, so each +1 made after
        // the backup is gone.
        QCOMPARE(db.zahl(QStringLiteral("SELECT SUM(Betrag) FROM einzahlung WHERE ID IN (501, 502, 503)")), 95560);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Anwender = 'demo' AND Tabelle = "
                                        "'einzahlung'")),
                 3);
        // Worked count: vorDerSicherung, minus 1 for the archived 'alt' row that must not return
        // to the trail, plus 3 'demo' rows, plus 1 restore entry. For 40 rows before the backup
        // that gives 43.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), vorDerSicherung - 1 + 3 + 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokollarchiv WHERE Anwender = 'alt'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Anwender = 'alt'")), 0);
        // ProtokollLesen is called with an empty filter. Its last entry must be the record of the
        // restore just made.
        const QList<Protokolleintrag> zuletzt = ProtokollLesen(daten, {});
        const Protokolleintrag& w = zuletzt.last();
        QCOMPARE(w.tabelle, QStringLiteral("datenbank"));
        QCOMPARE(w.spalte, QStringLiteral("Wiederherstellung"));
        QCOMPARE(w.art, QStringLiteral("Einspielen"));
        QCOMPARE(w.anwender, QStringLiteral("root@localhost"));
        // The entry's old value is the backup's header date in dd.MM.yyyy HH:mm:ss form, and its
        // new value is the absolute path of the file.
        QCOMPARE(w.alt, kopf.datum.toString(u"dd.MM.yyyy HH:mm:ss"));
        QCOMPARE(w.neu, QFileInfo(datei).absoluteFilePath());
        QVERIFY(qAbs(w.zeit.secsTo(QDateTime::currentDateTime())) < 60);

        // A trail that lost rows (an administrator took the retention
        // trigger away) gets the backup's back, each once.
        db.admin(QStringLiteral("DROP TRIGGER protokoll_aufbewahrung"));
        // This also deletes the first restore's own entry, leaving only the three 'demo' rows.
        db.admin(QStringLiteral("DELETE FROM protokoll WHERE Anwender <> 'demo'"));
        // The trail set-up runs again before the second restore, because the trigger was dropped
        // just above.
        QVERIFY2(ProtokollEinrichten(daten, &fehler), qPrintable(fehler));
        QVERIFY2(SicherungEinspielen(daten, datei, &fehler), qPrintable(fehler));
        // Worked count: 3 'demo' rows, plus vorDerSicherung - 1 rows back from the backup with the
        // archived row still left out, plus 1 new restore entry. That is the same total as after
        // the first restore.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), vorDerSicherung - 1 + 3 + 1);
        // Counting trail and archive IDs together, no ID may appear twice.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ID) FROM (SELECT ID FROM protokoll "
                                        "UNION ALL SELECT ID FROM protokollarchiv) a")),
                 0);
    }

    void sicherungWaehrendGeschriebenWird()
    {
        TestDatenbank db;
        // summe834 is read before any writer runs. Each writer round leaves it unchanged, so any
        // consistent snapshot yields this total.
        const qint64 summe = db.zahl(QString::fromLatin1(summe834));
        const QString unterschied = QStringLiteral("SELECT (SELECT COUNT(*) FROM einzahlung) - "
                                                   "(SELECT COUNT(*) FROM bteinzahlung)");
        // Each writer round adds one row to each of the two tables, so this difference stays
        // constant across every committed state.
        const qint64 zeilenUnterschied = db.zahl(unterschied);
        // weiter is the stop flag and runden counts finished rounds. Both are atomic because the
        // writer thread and the test thread share them.
        QAtomicInt weiter = 1;
        QAtomicInt runden = 0;
        // The lambda captures this by reference, so it must outlive the thread. The thread is
        // joined before the function can return.
        const Datenquelle quelle = db.quelle();
        QThread* schreiber = QThread::create([&] {
            {
                // The connection is created and used only inside the writer thread, as Qt requires
                // for QSqlDatabase. The inner block ends c and q before removeDatabase, so Qt
                // finds no open handle on that connection.
                QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("schreiber"));
                c.setDatabaseName(quelle.datenbank);
                c.setUserName(quelle.benutzer);
                // The writer logs in as the data source's user through its Unix socket, with no
                // password set.
                c.setConnectOptions(u"UNIX_SOCKET=" + quelle.socket);
                if (c.open()) {
                    QSqlQuery q(c);
                    for (int i = 1; weiter.loadRelaxed(); ++i) {
                        // Worked amounts: i % 977 plus .13 gives values from 0.13 to 976.13, for
                        // example i = 978 gives 1.13. The same amount goes in positive for object
                        // 2225 and negative for project 834, so both terms of summe834 cancel
                        // within one commit.
                        const QString betrag = QString::number(i % 977) + u".13";
                        q.exec(QStringLiteral("START TRANSACTION"));
                        q.exec(u"INSERT INTO einzahlung (Betrag, BauobjektID) VALUES (" + betrag + u", 2225)");
                        q.exec(u"INSERT INTO bteinzahlung (Betrag, BauvorhabenID) VALUES (-" + betrag + u", 834)");
                        q.exec(QStringLiteral("COMMIT"));
                        // The round is counted after COMMIT. The results of the exec calls are not
                        // checked.
                        runden.fetchAndAddRelaxed(1);
                    }
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("schreiber"));
        });
        schreiber->start();
        // QTRY_VERIFY polls until more than 50 rounds have committed, so the backup starts while
        // writing is already under way.
        QTRY_VERIFY(runden.loadRelaxed() > 50);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("s.sql.gz"));
        QString fehler;
        const bool geschrieben = SicherungSchreiben(quelle, schemaStand, datei, &fehler);
        // Rounds are read right after the backup returns, and the test waits 100 ms. The check
        // further down that more rounds followed shows the writer was still running throughout the
        // backup.
        const int waehrendDerSicherung = runden.loadRelaxed();
        QTest::qWait(100);
        weiter = 0;
        schreiber->wait();
        delete schreiber;
        // The result is checked only after the thread has stopped, because an early return from
        // QVERIFY would destroy locals the thread still refers to.
        QVERIFY2(geschrieben, qPrintable(fehler));
        QVERIFY(runden.loadRelaxed() > waehrendDerSicherung);

        // Rows written after the backup's snapshot are missing once the backup is restored, so the
        // count afterwards must be lower than this.
        const qint64 zeilenNachher = db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung"));
        QVERIFY2(SicherungEinspielen(db.daten(), datei, &fehler), qPrintable(fehler));
        QCOMPARE(db.zahl(QString::fromLatin1(summe834)), summe);
        // Both rows of every transaction, or neither.
        QCOMPARE(db.zahl(unterschied), zeilenUnterschied);
        QVERIFY(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")) < zeilenNachher);
    }

    void fremdeOderBeschaedigteDateiWirdAbgewiesen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("abgeschnitten") << "abgeschnitten" << "ist beschädigt oder unvollständig";
        QTest::newRow("kein gzip") << "klartext" << "ist beschädigt oder unvollständig";
        QTest::newRow("fremder Dump") << "fremd" << "ist keine Sicherung von Domaro";
        QTest::newRow("anderer Schemastand")
            << "schema" << u"hat den Schemastand 1, dieses Programm den Stand " + QString::number(schemaStand);
        QTest::newRow("Dump abgebrochen") << "ohneEnde" << "ist beschädigt oder unvollständig";
        QTest::newRow("fremder Tabellenname") << "tabellenname" << "nennt eine unzulässige Tabelle";
    }

    void fremdeOderBeschaedigteDateiWirdAbgewiesen()
    {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        TestDatenbank db;
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("s.sql.gz"));
        QString fehler;
        // Only the "schema" row writes the file with schema level 1. Every other row writes the
        // current level and damages the file afterwards.
        QVERIFY(SicherungSchreiben(db.quelle(), art == u"schema" ? 1 : schemaStand, datei, &fehler));
        Sicherungskopf kopf;
        QByteArray dump;
        // Only the "schema" row may fail to read. Every other row needs the unpacked dump to build
        // its damaged file.
        QVERIFY(SicherungLesen(datei, &kopf, &dump, &fehler) || art == u"schema");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray gepackt = f.readAll();
        f.close();
        // This header text is put in front of the dump for the cases meant to get past the header
        // check and fail on what follows.
        const QByteArray kopfText = "-- Domaro-Sicherung\n-- Programm: Domaro 6.1.0\n-- Schema: " + QByteArray::number(schemaStand) + "\n";
        if (art == u"abgeschnitten") {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Keeping half of the compressed bytes leaves a gzip stream that ends early.
            f.write(gepackt.left(gepackt.size() / 2));
            f.close();
        } else if (art == u"klartext") {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Header and dump are written uncompressed, so the file is not gzip at all.
            f.write(kopfText + dump);
            f.close();
        } else if (art == u"fremd") {
            // This is valid gzip, but the dump has no header in front of it.
            schreibeGzip(datei, dump);
        } else if (art == u"ohneEnde") {
            // The dump is cut just before the "-- Dump completed" marker line, so the gzip stream
            // is intact but the dump's end marker is gone.
            schreibeGzip(datei, kopfText + dump.left(dump.indexOf("-- Dump completed")));
        } else if (art == u"tabellenname") {
            // QByteArray::replace changes dump in place. The renamed table now has a space in its
            // name, which the restore must refuse.
            schreibeGzip(datei, kopfText + dump.replace("CREATE TABLE `anwender`", "CREATE TABLE `an wender`"));
        }

        // This change is made after the backup. It must survive the failed restore, which proves
        // the database was left untouched.
        db.admin(QStringLiteral("UPDATE bautraeger SET Name1 = 'Nach der Sicherung'"));
        QVERIFY(!SicherungEinspielen(db.daten(), datei, &fehler));
        QVERIFY2(fehler.contains(meldung), qPrintable(fehler));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE Name1 = 'Nach der Sicherung'")), 1);
        // Exactly 22 tables are present, so a refused file leaves no extra table behind.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE()")), 22);
    }

    // The password reaches the client tools through the option file only,
    // quotes and backslashes included.
    void passwortMitSonderzeichen()
    {
        TestDatenbank db;
        // The password holds a double quote, a backslash, spaces, a hash sign and a non-ASCII
        // letter.
        const QString passwort = QStringLiteral("ge\"h\\eim #1 ä");
        db.admin(QStringLiteral("DROP USER IF EXISTS 'sicherer'@'localhost'"));
        QSqlQuery q(db.daten().verbindung());
        // The password is bound as a value rather than placed in the SQL text, so the server
        // stores it exactly as written.
        q.prepare(QStringLiteral("CREATE USER 'sicherer'@'localhost' IDENTIFIED BY ?"));
        q.addBindValue(passwort);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        db.admin(u"GRANT ALL ON " + db.name() + u".* TO 'sicherer'@'localhost'");
        Datenquelle quelle = db.quelle();
        quelle.benutzer = QStringLiteral("sicherer");
        quelle.passwort = passwort;
        QTemporaryDir ordner;
        QString fehler;
        // Both backups run before the DROP USER and before any check. A failing QVERIFY would
        // return early, and this order still removes the account.
        const bool ok = SicherungSchreiben(quelle, schemaStand, ordner.filePath(QStringLiteral("s.sql.gz")), &fehler);
        quelle.passwort = QStringLiteral("falsch");
        const bool falsch = SicherungSchreiben(quelle, schemaStand, ordner.filePath(QStringLiteral("f.sql.gz")), &fehler);
        db.admin(QStringLiteral("DROP USER 'sicherer'@'localhost'"));
        QVERIFY(ok);
        QVERIFY(!falsch);
        // fehler comes from the second call: the tool's own message, prefixed with "mariadb-dump
        // meldet: ".
        QVERIFY2(fehler.startsWith(u"mariadb-dump meldet: ") && fehler.contains(u"Access denied"), qPrintable(fehler));
        // A failed backup leaves no file at the target path.
        QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("f.sql.gz"))));
    }
};

QTEST_GUILESS_MAIN(TestSicherung)
#include "tst_sicherung.moc"
