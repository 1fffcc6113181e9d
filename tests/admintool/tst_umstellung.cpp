// parzo-db check and upgrade on a database of the earlier installation.

#include "TestDatenbank.h"
#include "admintool/Kommandozeile.h"
#include "datastore/Schemaabgleich.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one run of the tool: the exit code, plus the text written to standard output and to
// the error stream.
struct Aufruf {
    int rc = 0;
    QString aus;
    QString fehler;
};

// Runs the tool in-process with both streams captured. Any prompt is answered with an empty
// string, since these tests give no passwords.
Aufruf parzoDb(const QStringList& argumente)
{
    Aufruf a;
    QTextStream aus(&a.aus);
    QTextStream fehler(&a.fehler);
    a.rc = parzoDb(argumente, aus, fehler, [](const QString&) { return QString(); });
    // Both streams are flushed before returning, so their buffered output reaches the strings.
    aus.flush();
    fehler.flush();
    return a;
}

// Every row of every table as text, read the way the clerk's program reads
// it: floating-point columns to the cent, the rest as the server gives it.
// Equal before and after means no value changed in meaning.
// Columns the upgrade adds ("tabelle.Spalte") are left out, and so are
// tables it adds.
QMap<QString, QStringList> inhalt(TDaten& daten, const QStringList& ohne = {})
{
    QMap<QString, QStringList> tabellen;
    // For each table in SchemaTabellen, the columns are read from information_schema in their
    // defined order, so the SELECT list is the same before and after an upgrade.
    for (const QString& t : SchemaTabellen()) {
        QStringList spalten;
        QSqlQuery s(daten.verbindung());
        s.exec(u"SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
               u"AND TABLE_NAME = '" + t + u"' ORDER BY ORDINAL_POSITION");
        while (s.next()) {
            // A column is skipped when its table.Column name is in ohne, such as anwender.Rolle,
            // which exists only after the upgrade.
            if (ohne.contains(t + u'.' + s.value(0).toString()))
                continue;
            const QString spalte = u"`" + s.value(0).toString() + u"`";
            // Float columns are rounded to two places on the server, so a stored float compares
            // like the decimal it becomes.
            spalten.append(s.value(1).toString() == u"float" ? u"ROUND(" + spalte + u", 2)" : spalte);
        }
        if (spalten.isEmpty())
            continue;  // a table the earlier installation did not have yet
        QSqlQuery q(daten.verbindung());
        // Sorting by the first three selected columns keeps the row order independent of how the
        // table is stored, since an engine change could otherwise reorder the rows.
        if (!q.exec(u"SELECT " + spalten.join(u", ") + u" FROM " + t + u" ORDER BY 1, 2, 3"))
            qFatal("%s", qPrintable(q.lastError().text()));
        QStringList zeilen;
        while (q.next()) {
            QStringList werte;
            for (int i = 0; i < q.record().count(); ++i) {
                // Every value that parses as a number is written with two decimals. A float read
                // as 50000 and a decimal read as 50000.00 both become 50000.00, and an ID 7
                // becomes 7.00 on both sides alike.
                const QString w = q.value(i).toString();
                bool zahl = false;
                const double d = w.toDouble(&zahl);
                werte.append(zahl ? QString::number(d, 'f', 2) : w);
            }
            // One row becomes one string with its values joined by |.
            zeilen.append(werte.join(u'|'));
        }
        tabellen.insert(t, zeilen);
    }
    return tabellen;
}

// Lists each table as name:engine:collation, sorted. Equal lists before and after show that no
// table was rebuilt or converted.
QStringList engines(TestDatenbank& db)
{
    QStringList e;
    QSqlQuery q(db.daten().verbindung());
    q.exec(QStringLiteral("SELECT CONCAT(TABLE_NAME, ':', ENGINE, ':', TABLE_COLLATION) FROM "
                          "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"));
    while (q.next())
        e.append(q.value(0).toString());
    return e;
}

}  // namespace

class TestUmstellung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // BRAUCHT_DATENBANK is called once here, before the first test function, instead of inside
    // each function.
    void initTestCase() { BRAUCHT_DATENBANK(); }

    void neueDatenbankIstAktuell()
    {
        TestDatenbank db;
        const Aufruf a = parzoDb({QStringLiteral("check")});
        QVERIFY2(a.rc == 0, qPrintable(a.aus + a.fehler));
        QVERIFY(a.aus.contains(u"Die Datenbank ist aktuell."));
    }

    void pruefenZeigtJedenUnterschied()
    {
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank(60);
        // A table of the set-up is dropped, so check must report it as missing.
        db.admin(QStringLiteral("DROP TABLE vorrangseinraeumung"));
        // Tables the set-up does not know: a cluster replicates neither of the first two.
        db.admin(QStringLiteral("CREATE TABLE notizen (Text varchar(40)) ENGINE=MyISAM"));
        db.admin(QStringLiteral("CREATE TABLE merkliste (Text varchar(40)) ENGINE=InnoDB"));
        // ablage has both the engine and a primary key, so it must produce no finding at all.
        db.admin(QStringLiteral("CREATE TABLE ablage (ID int PRIMARY KEY) ENGINE=InnoDB"));
        // Any difference makes check end with exit code 5.
        const Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 5);
        for (const QString& erwartet : {
                 u"Tabelle einzahlung: Speicher-Engine MyISAM statt InnoDB (keine Transaktionen)"_qs,
                 u"Tabelle einzahlung: Zeichensatz/Sortierung latin1_swedish_ci statt utf8mb4_german2_ci"_qs,
                 u"Tabelle einzahlung: Spalte Betrag: float(10,2) statt decimal(13,2)"_qs,
                 u"Tabelle erwerber: Spalte Buergschaftshoehe: float statt decimal(12,2)"_qs,
                 u"Tabelle anwender: Spalte Passwort: varchar(20) statt varchar(255)"_qs,
                 u"Tabelle gewerk: Spalte GewerkProzent: float(3,2) statt float(5,2)"_qs,
                 u"Tabelle gewerk: Index BauobjektID (BauobjektID, Nummer) fehlt"_qs,
                 u"Tabelle bauobjekt: Index WEID (WEID) fehlt"_qs,
                 u"Tabelle vorrangseinraeumung: fehlt"_qs,
                 u"Tabelle institut: ohne Primärschlüssel (ein Galera-Cluster braucht einen)"_qs,
                 u"Tabelle institut: Spalte ID fehlt"_qs,
                 u"Tabelle notizen (nicht von Domaro): Speicher-Engine MyISAM statt InnoDB (keine Transaktionen)"_qs,
                 u"Tabelle notizen (nicht von Domaro): ohne Primärschlüssel (ein Galera-Cluster braucht einen)"_qs,
                 u"Tabelle merkliste (nicht von Domaro): ohne Primärschlüssel (ein Galera-Cluster braucht einen)"_qs,
                 u"Anwender Bärbel: Passwort muss neu vergeben werden"_qs,
                 u"Anwender Jürgen: Passwort muss neu vergeben werden"_qs,
                 u"Die Datenbank ist nicht aktuell. Umstellen mit: parzo-db upgrade"_qs})
            QVERIFY2(a.aus.contains(erwartet), qPrintable(erwartet + u"\n---\n" + a.aus));
        // A user without any password is no scramble to replace.
        QVERIFY(!a.aus.contains(u"Anwender admin"));
        QVERIFY(!a.aus.contains(u"Tabelle ablage"));
        QVERIFY(!a.aus.contains(u"Index PRIMARY"));  // said once, as the missing primary key
    }

    void umstellenBehaeltJedenWert()
    {
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank();
        // Deleting the row with the highest ID leaves the AUTO_INCREMENT counter above every
        // remaining ID. If the largest ID was N, the counter stays N+1 while the largest row is
        // N−1, so a copy that reset the counter to the maximum plus one would show up.
        db.admin(QStringLiteral("DELETE FROM einzahlung WHERE ID = (SELECT MAX(ID) FROM einzahlung)"));
        const qint64 naechsteID = db.zahl(QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES "
                                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'einzahlung'"));
        const QMap<QString, QStringList> vorher = inhalt(db.daten());
        // More than 1000 payments make sure the copy works on real volume rather than a few rows.
        QVERIFY(vorher.value(QStringLiteral("einzahlung")).size() > 1000);

        QTemporaryDir ordner;
        const QString sicherung = ordner.filePath(QStringLiteral("vorher.sql.gz"));
        Aufruf a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), sicherung});
        QVERIFY2(a.rc == 0, qPrintable(a.aus + a.fehler));
        QVERIFY(QFile::exists(sicherung));
        QVERIFY(a.aus.contains(u"Tabelle einzahlung umgestellt"));
        // The upgrade reports each converted table and the total of 20 that were put in place.
        QVERIFY(a.aus.contains(u"Alle 20 Tabellen sind eingesetzt."));

        // Columns the upgrade adds are excluded, so only values that existed before are compared.
        const QStringList neueSpalten = {QStringLiteral("institut.ID"), QStringLiteral("anwender.Rolle"),
                                         QStringLiteral("einstellungen.VierAugen"),
                                         QStringLiteral("einstellungen.FreigabeSchwelle")};
        const QMap<QString, QStringList> nachher = inhalt(db.daten(), neueSpalten);
        // Only the tables read before are compared, so tables the upgrade creates are ignored.
        for (auto t = vorher.cbegin(); t != vorher.cend(); ++t)
            QCOMPARE(nachher.value(t.key()), t.value());
        // Every user of the earlier installation works on as a clerk; four
        // eyes stay off until the bank switches them on.
        QVERIFY(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")) > 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Rolle <> 'Sachbearbeitung'")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen WHERE VierAugen = 'n' AND "
                                        "FreigabeSchwelle = 0")),
                 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM freigabe")), 0);
        // The table that had no primary key has one now, a number for each row.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM institut")),
                 qint64(vorher.value(QStringLiteral("institut")).size()));
        QVERIFY(a.aus.contains(u"Tabelle institut umgestellt"));
        // Texts arrive as the same characters, not as their latin1 bytes.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE Bemerkung LIKE '%für Übergabe €'")),
                 qint64(vorher.value(QStringLiteral("einzahlung")).size()));
        // No table may remain on another engine or under a name matching the LIKE pattern once the
        // upgrade is done.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND (ENGINE <> 'InnoDB' OR TABLE_NAME LIKE 'domaro%')")),
                 0);
        // The counter must equal the value read before the upgrade, not the highest remaining ID
        // plus one.
        QCOMPARE(db.zahl(QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE "
                                        "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'einzahlung'")),
                 naechsteID);

        // Users who need a new password are listed, but check still ends with 0.
        a = parzoDb({QStringLiteral("check")});
        QVERIFY2(a.rc == 0, qPrintable(a.aus));
        QVERIFY(a.aus.contains(u"Anwender Ömer: Passwort muss neu vergeben werden"));

        // A second run finds nothing to do, writes no backup and touches no table.
        const QStringList tabellenVorher = engines(db);
        // The second backup path must not exist afterwards, since a run with nothing to do writes
        // no backup.
        const QString zweite = ordner.filePath(QStringLiteral("zweite.sql.gz"));
        a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), zweite});
        QCOMPARE(a.rc, 0);
        QVERIFY(a.aus.contains(u"nichts umzustellen"));
        QVERIFY(!QFile::exists(zweite));
        QCOMPARE(engines(db), tabellenVorher);
        QCOMPARE(inhalt(db.daten(), neueSpalten), nachher);
    }

    // A database of the version before roles and four eyes: its users keep
    // working as clerks, the requests get their tables.
    void rollenKommenMitDerUmstellung()
    {
        TestDatenbank db;
        // Two users are added without a role, before the Rolle column is removed.
        db.admin(QStringLiteral("INSERT INTO anwender (Name) VALUES ('anna'), ('bernd')"));
        // Dropping the request tables and the new columns turns the database back into the version
        // before roles.
        db.admin(QStringLiteral("DROP TABLE freigabe, freigabebuchung"));
        db.admin(QStringLiteral("ALTER TABLE anwender DROP COLUMN Rolle"));
        db.admin(QStringLiteral("ALTER TABLE einstellungen DROP COLUMN VierAugen, DROP COLUMN FreigabeSchwelle"));
        Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 5);
        for (const QString& erwartet : {u"Tabelle anwender: Spalte Rolle fehlt"_qs, u"Tabelle freigabe: fehlt"_qs,
                                        u"Tabelle einstellungen: Spalte VierAugen fehlt"_qs})
            QVERIFY2(a.aus.contains(erwartet), qPrintable(a.aus));
        QTemporaryDir ordner;
        a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), ordner.filePath(u"v.sql.gz"_qs)});
        QVERIFY2(a.rc == 0, qPrintable(a.aus + a.fehler));
        // The count of 3 is the existing user plus anna and bernd, all of them clerks after the
        // upgrade.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Rolle = 'Sachbearbeitung'")), 3);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen WHERE VierAugen = 'n'")), 1);
        QCOMPARE(parzoDb({QStringLiteral("check")}).rc, 0);
        // The trail watches the new columns at once.
        QCOMPARE(parzoDb({QStringLiteral("rolle"), QStringLiteral("bernd"), QStringLiteral("Kreditentscheidung")}).rc, 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Tabelle = 'anwender' AND Spalte = "
                                        "'Rolle' AND Neu = 'Kreditentscheidung'")),
                 1);
    }

    // A database of the previous version, whose installments held eight
    // digits before the point: the amounts of installments, trades and
    // payments get the price's width, every value stays, the trail and its
    // triggers with them.
    void betraegeWieDerKaufpreis()
    {
        TestDatenbank db;
        // Each Betrag column is narrowed to its earlier width and then filled to that width's
        // limit. decimal(10,2) holds at most 99999999.99 and decimal(12,2) at most 9999999999.99,
        // and einzahlung holds the negative limit.
        db.admin(QStringLiteral("ALTER TABLE rate MODIFY Betrag decimal(10,2) default NULL"));
        db.admin(QStringLiteral("ALTER TABLE gewerk MODIFY Betrag decimal(12,2) default NULL"));
        db.admin(QStringLiteral("ALTER TABLE einzahlung MODIFY Betrag decimal(12,2) default NULL"));
        db.admin(QStringLiteral("UPDATE rate SET Betrag = 99999999.99 WHERE ID = 1201"));
        db.admin(QStringLiteral("UPDATE gewerk SET Betrag = 9999999999.99 WHERE ID = 1001"));
        db.admin(QStringLiteral("UPDATE einzahlung SET Betrag = -9999999999.99 WHERE ID = 501"));
        const QMap<QString, QStringList> vorher = inhalt(db.daten());
        // The trail count before the upgrade must match the count after, so copying the tables
        // writes no trail rows.
        const qint64 spur = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll"));

        Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 5);
        for (const QString& erwartet : {u"Tabelle rate: Spalte Betrag: decimal(10,2) statt decimal(13,2)"_qs,
                                        u"Tabelle gewerk: Spalte Betrag: decimal(12,2) statt decimal(13,2)"_qs,
                                        u"Tabelle einzahlung: Spalte Betrag: decimal(12,2) statt decimal(13,2)"_qs})
            QVERIFY2(a.aus.contains(erwartet), qPrintable(erwartet + u"\n---\n" + a.aus));

        QTemporaryDir ordner;
        a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), ordner.filePath(QStringLiteral("v.sql.gz"))});
        QVERIFY2(a.rc == 0, qPrintable(a.aus + a.fehler));
        // Only the three narrowed tables are converted.
        QVERIFY(a.aus.contains(u"Alle 3 Tabellen sind eingesetzt."));
        QCOMPARE(inhalt(db.daten()), vorher);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND COLUMN_NAME = 'Betrag' AND COLUMN_TYPE = 'decimal(13,2)' "
                                        "AND TABLE_NAME IN ('rate', 'gewerk', 'einzahlung')")),
                 3);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")), spur);
        // An installment of the whole price of a unit of 150 million fits now,
        // and the trail records it.
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE rate SET Betrag = 150000000 WHERE ID = 1201"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Tabelle = 'rate' AND Datensatz = 1201 "
                                        "AND Neu = '150000000.00'")),
                 1);
        a = parzoDb({QStringLiteral("check")});
        QVERIFY2(a.rc == 0, qPrintable(a.aus));

        const QMap<QString, QStringList> nachher = inhalt(db.daten());
        // A second upgrade finds nothing to do and leaves every value as it was.
        a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), ordner.filePath(QStringLiteral("z.sql.gz"))});
        QCOMPARE(a.rc, 0);
        QVERIFY(a.aus.contains(u"nichts umzustellen"));
        QCOMPARE(inhalt(db.daten()), nachher);
    }

    // A value that today's column cannot hold stops the run in the middle,
    // after several tables were copied: nothing of it may remain.
    void abbruchLaesstDieDatenbankWieSieWar()
    {
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank(60);
        // 1e12 has 13 digits before the point, more than today's column holds, so copying erwerber
        // fails after einzahlung was already converted.
        db.admin(QStringLiteral("UPDATE erwerber SET Buergschaftshoehe = 1e12 WHERE ID = 7"));
        const QMap<QString, QStringList> vorher = inhalt(db.daten());
        const QStringList enginesVorher = engines(db);

        QTemporaryDir ordner;
        const QString sicherung = ordner.filePath(QStringLiteral("vorher.sql.gz"));
        const Aufruf a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), sicherung});
        // The abort ends with exit code 4. It names the table where the run stopped and the backup
        // file, which stays in place.
        QCOMPARE(a.rc, 4);
        QVERIFY2(a.fehler.contains(u"Die Umstellung brach bei der Tabelle erwerber ab"), qPrintable(a.fehler));
        QVERIFY(a.fehler.contains(u"Keine Tabelle wurde verändert. Die Sicherung liegt in " + sicherung));
        QVERIFY(a.aus.contains(u"Tabelle einzahlung umgestellt"));
        QVERIFY(QFile::exists(sicherung));
        // Engines, collations and every value must equal the state before the run, including those
        // of einzahlung, which had already been converted.
        QCOMPARE(engines(db), enginesVorher);
        QCOMPARE(inhalt(db.daten()), vorher);
    }

    // A table the server cannot read fails the backup, before any change.
    void unlesbareTabelleStopptVorDerUmstellung()
    {
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank(60);
        QSqlQuery q(db.daten().verbindung());
        // The server's data directory gives the path of rate's data file, which is then deleted
        // behind the server's back.
        QVERIFY(q.exec(QStringLiteral("SELECT @@datadir")) && q.next());
        const QString datei = QDir(q.value(0).toString()).filePath(db.name() + u"/rate.MYD");
        // Tables are flushed before and after deleting the file, so the server closes the file and
        // then has to open the table again, where it meets the missing file.
        db.admin(QStringLiteral("FLUSH TABLES"));
        QVERIFY(QFile::remove(datei));
        db.admin(QStringLiteral("FLUSH TABLES"));
        const QStringList enginesVorher = engines(db);

        QTemporaryDir ordner;
        const QString sicherung = ordner.filePath(QStringLiteral("vorher.sql.gz"));
        const Aufruf a = parzoDb({QStringLiteral("upgrade"), QStringLiteral("--sicherung"), sicherung});
        // The failed backup ends with exit code 4, says that nothing was changed, and leaves no
        // backup file behind.
        QCOMPARE(a.rc, 4);
        QVERIFY2(a.fehler.contains(u"Die Sicherung ist gescheitert"), qPrintable(a.fehler));
        QVERIFY(a.fehler.contains(u"Es wurde nichts verändert."));
        QVERIFY(!QFile::exists(sicherung));
        // The table list is unchanged, so no table was converted after the backup failed.
        QCOMPARE(engines(db), enginesVorher);
    }
};

QTEST_GUILESS_MAIN(TestUmstellung)
#include "tst_umstellung.moc"
