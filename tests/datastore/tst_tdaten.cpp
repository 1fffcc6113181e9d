// The data module against the real server: texts round-trip exactly, matched
// rows are counted, NULL sums read as 0, a lost connection comes back, a
// session that may only read writes nothing, and every start-up failure
// tells the user what is wrong.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Anweisungen.h"

#include <QTcpServer>
#include <QTest>

namespace {

// These are the first two lines of every connection failure message, leading space included.
// startScheitertVerstaendlich compares them line by line.
const QString keineVerbindung = QStringLiteral(" Die Verbindung zur Datenbank\nkonnte nicht hergestellt werden!");

}  // namespace

// Some tests end with the static connection error flag set, so init clears it before every slot.
// Each slot that needs the server checks that with BRAUCHT_DATENBANK itself.
class TestTDaten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { TDaten::setzeVerbindungsfehler(false); }

    void texteBleibenErhalten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Umlaute und Euro") << QStringLiteral("Müller-Lüdenscheidt Straße 5 – 1.000 €");
        QTest::newRow("Anführungszeichen") << QStringLiteral("O'Brien \"Zitat\" `x` \\n");
        QTest::newRow("Tschechisch") << QStringLiteral("Antonín Dvořák");
        QTest::newRow("Einschleusung") << QStringLiteral("'; DROP TABLE bautraeger; --");
        QTest::newRow("Zeilen") << QStringLiteral("Zeile 1\r\nZeile 2");
    }

    void texteBleibenErhalten()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, text);
        TestDatenbank db;
        // BautraegerEinfuegen reports one affected row. LastInsertId returns the new key as text,
        // which is then passed on as the id parameter.
        QCOMPARE(db.daten().fuehreAus(u"BautraegerEinfuegen", {{u"Name1", text}, {u"Bemerkung", text}, {u"GewerkZuRate", QString()}}), 1);
        const QString id = db.daten().LastInsertId();
        QVERIFY(!id.isEmpty());
        const Ergebnis e = db.daten().oeffne(u"BautraegerEinlesen", {{u"id", id}});
        QCOMPARE(e.anzahl(), 1);
        QCOMPARE(e.erste().text(u"Name1"), text);
        // The value is inserted as "Bemerkung" and read here as "BEMERKUNG", so column lookup in
        // the result ignores case.
        QCOMPARE(e.erste().text(u"BEMERKUNG"), text);
        // The query returns two rows: the one builder of the test data plus the row just inserted.
        QCOMPARE(db.daten().oeffne(u"BautraegerAbfragen").anzahl(), 2);
    }

    void gleicheWerteZaehlenAlsTreffer()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const Werte w = {{u"Arbeitsverzeichnis", QStringLiteral("/home/demo")}, {u"Name", QStringLiteral("demo")}};
        QCOMPARE(db.daten().fuehreAus(u"AnwenderSchreiben", w), 1);
        // The second identical call changes nothing and still returns 1, because the count is of
        // matched rows. A name with no row gives 0.
        QCOMPARE(db.daten().fuehreAus(u"AnwenderSchreiben", w), 1);
        QCOMPARE(db.daten().fuehreAus(u"AnwenderSchreiben",
                                      {{u"Arbeitsverzeichnis", QString()}, {u"Name", QStringLiteral("niemand")}}),
                 0);
    }

    // Rows handed over as one JSON list carry each value as a parameter of
    // its own would: amounts as their exact decimal text (never a rounded or
    // exponent form), a null text as an empty one, no value as null.
    void jsonZeilen()
    {
        // The expected output shows several rules. Keys come out in alphabetical order. Betrag
        // doubles become decimal strings (0.1 + 0.2 as "0.30000000000000004", 1e15 as
        // "1000000000000000"). Integers stay numbers, a null QString becomes "", and an invalid
        // QVariant becomes null.
        const QString json = JsonZeilen(
            u"Test", {{{u"ID", 501}, {u"Betrag", 182616.35}, {u"Bemerkung", QString()}},
                      {{u"ID", qint64(7)}, {u"Betrag", 0.1 + 0.2}, {u"Bemerkung", QStringLiteral("\"ä\\ 😀")}},
                      {{u"Betrag", 1e15}, {u"Datum", QVariant()}}});
        QCOMPARE(json, QStringLiteral("[{\"Bemerkung\":\"\",\"Betrag\":\"182616.35\",\"ID\":501},"
                                      "{\"Bemerkung\":\"\\\"ä\\\\ 😀\",\"Betrag\":\"0.30000000000000004\",\"ID\":7},"
                                      "{\"Betrag\":\"1000000000000000\",\"Datum\":null}]"));
        QCOMPARE(JsonZeilen(u"Test", {}), QStringLiteral("[]"));
        // Each of NaN and ±infinity sits in the second row, after a valid first row. Each must
        // throw DatenbankFehler naming the statement and the column, with QVariant's text of the
        // value.
        for (const double kaputt : {qQNaN(), qInf(), -qInf()}) {
            try {
                JsonZeilen(u"EinzahlungenEinfuegen", {{{u"ID", 1}}, {{u"Betrag", kaputt}}});
                QFAIL("nicht endlicher Betrag angenommen");
            } catch (const DatenbankFehler& f) {
                QCOMPARE(f.anweisung, QStringLiteral("EinzahlungenEinfuegen"));
                QCOMPARE(f.text, u"Ungültiger Wert für Betrag: " + QVariant(kaputt).toString());
            }
        }
    }

    // Every statement that writes is refused before it reaches the server,
    // inside a transaction too; reading goes on, and so does the session of
    // the user himself, but not of anyone else.
    void nurLesenSchreibtNichts_data()
    {
        QTest::addColumn<QString>("anweisung");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("laeuft");
        // Columns: the statement, the value given to parameters called name or Anwender, and
        // whether the statement may run for a read-only session.
        QTest::newRow("UPDATE") << "BautraegerAktualisieren" << "" << false;
        QTest::newRow("INSERT") << "SollumsatzEinfuegen" << "" << false;
        QTest::newRow("DELETE") << "LoescheSollumsatz" << "" << false;
        QTest::newRow("Sperre") << "BauvorhabenSperren" << "rita" << false;
        QTest::newRow("eigener Herzschlag") << "Anmeldung" << "rita" << true;
        // "RITA" counts as her own name, so the comparison with the session's user ignores case.
        QTest::newRow("eigenes Passwort") << "PasswortAendern" << "RITA" << true;
        QTest::newRow("Passwort eines anderen") << "PasswortAendern" << "demo" << false;
        QTest::newRow("Abmeldung eines anderen") << "Abmeldung" << "demo" << false;
    }

    void nurLesenSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, anweisung);
        QFETCH(QString, name);
        QFETCH(bool, laeuft);
        TestDatenbank db;
        // The user rita is created here so the session has an existing account to set itself to.
        // The session is then made read-only.
        db.admin(QStringLiteral("INSERT INTO anwender (Name, Rolle) VALUES ('rita', 'Revision')"));
        TDaten& d = db.daten();
        d.setzeAnwender(QStringLiteral("rita"));
        d.setzeNurLesen(true);
        const Anweisung* a = findeAnweisung(anweisung);
        Werte werte;
        // Every parameter of the statement gets a value. Those named name or Anwender, in any
        // case, get the row's name and all others get "1".
        for (const Parameter& p : a->parameter)
            werte.push_back({p.name, p.name.compare(u"name", Qt::CaseInsensitive) == 0
                                             || p.name.compare(u"Anwender", Qt::CaseInsensitive) == 0
                                         ? QVariant(name)
                                         : QVariant(QStringLiteral("1"))});
        // db.stand() is taken as a snapshot of the data, to show that a refused write changed
        // nothing.
        const QString vorher = db.stand();
        try {
            // The statement runs inside a Transaktion, so a refusal is also shown to happen within
            // a transaction. bestaetige is reached only when fuehreAus did not throw.
            Transaktion t(d);
            d.fuehreAus(anweisung, werte);
            t.bestaetige();
            QVERIFY(laeuft);
        } catch (const DatenbankFehler& f) {
            QVERIFY(!laeuft);
            QVERIFY(f.verweigert);
            QCOMPARE(f.text, Schreibschutztext());
            QCOMPARE(db.stand(), vorher);
        }
        // Reading still works after a refused write.
        QCOMPARE(d.oeffne(u"BautraegerEinlesen", {{u"id", 212}}).anzahl(), 1);
        // Allowed to write again, the same data module writes.
        d.setzeNurLesen(false);
        QCOMPARE(d.fuehreAus(u"BautraegerSperren", {{u"id", 212}, {u"user", QStringLiteral("rita")}}), 1);
    }

    void summeOhneZeilenIstNull()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Project 999 has no purchases, so the SUM still returns one row, whose value is NULL.
        const Ergebnis e = db.daten().oeffne(u"SummeKaufpreise", {{u"bauvorhabenid", 999}});
        QCOMPARE(e.anzahl(), 1);
        QVERIFY(e.erste().wert(0).isNull());
        // zahl reads that NULL as 0.0.
        QCOMPARE(e.erste().zahl(0), 0.0);
        // A column the result does not have reads as empty, 0 and false.
        QCOMPARE(e.erste().text(u"GibtEsNicht"), QString());
        QCOMPARE(e.erste().zahl(u"GibtEsNicht"), 0.0);
        // flag returns its second argument for a missing column, here true.
        QCOMPARE(e.erste().flag(u"GibtEsNicht", true), true);
    }

    void parameterNamenOhneRuecksichtAufSchreibweise()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Parameter names match without regard to case, and the id is also accepted as the string
        // "834".
        QCOMPARE(db.daten().oeffne(u"BauvorhabenEinlesen", {{u"bauvorhaben_id", 834}}).anzahl(), 1);
        QCOMPARE(db.daten().oeffne(u"BauvorhabenEinlesen", {{u"BAUVORHABEN_ID", "834"}}).anzahl(), 1);
        // An unknown parameter name or an unknown statement throws std::logic_error. A value like
        // "zwölf" for a numeric id throws DatenbankFehler instead.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 db.daten().oeffne(u"BauvorhabenEinlesen", {{u"Projekt", 834}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, db.daten().oeffne(u"GibtEsNicht"));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 db.daten().oeffne(u"BautraegerEinlesen", {{u"id", "zwölf"}}));
    }

    void verbindungKommtNachAusfallWieder()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // After the cut, the first statement fails with verbindungVerloren set. The next one
        // connects again by itself.
        db.trenneVerbindung(db.daten());
        try {
            db.daten().oeffne(u"BautraegerAbfragen");
            QFAIL("die unterbrochene Anweisung muss scheitern");
        } catch (const DatenbankFehler& f) {
            QVERIFY(f.verbindungVerloren);
        }
        QVERIFY(!db.daten().istVerbunden());
        QCOMPARE(db.daten().oeffne(u"BautraegerAbfragen").anzahl(), 1);
        QVERIFY(db.daten().istVerbunden());
    }

    void transaktionUeberlebtKeinenAusfall()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const qint64 vorher = db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber"));
        {
            // The first insert runs, then the connection is cut. Within the open transaction
            // neither statement reconnects, and once the block ends the row count is back to what
            // it was, so "Halb" was never kept.
            Transaktion t(db.daten());
            db.daten().fuehreAus(u"ErwerberEinfuegen", {{u"Name1", QStringLiteral("Halb")}, {u"Anrede", QString()}});
            db.trenneVerbindung(db.daten());
            QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                     db.daten().fuehreAus(u"ErwerberEinfuegen", {{u"Name1", QStringLiteral("Rest")}}));
            // No new connection inside the transaction: its first half is gone.
            QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.daten().oeffne(u"ErwerberAbfragen"));
        }
        QCOMPARE(db.daten().oeffne(u"ErwerberAbfragen").anzahl(), vorher);
    }

    void startOhneDatenquelle()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        // The odbc.ini has only a [PARZO2] section, so the data source PARZO named in the message
        // is not found. This case's title is "Fehler (3)".
        db.schreibeOdbcIni(QStringLiteral("[PARZO2]\nSERVER=localhost\n"));
        MeldungsRekorder rekorder;
        TDaten daten;
        QVERIFY(!daten.oeffneVerbindung());
        QVERIFY(TDaten::verbindungsfehler());
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler (3)"));
        // The message names the data source and every file it was looked for in.
        const QString text = rekorder.letzterText();
        QVERIFY2(text.startsWith(QStringLiteral("Die ODBC-Einstellungen sind nicht korrekt.\n"
                                                "Bitte überprüfen Sie die Datenquelle \"PARZO\" in\n")),
                 qPrintable(text));
        // The message must name the file from the ODBCINI variable and a path ending in
        // /domaro/odbc.ini.
        QVERIFY2(text.contains(qEnvironmentVariable("ODBCINI")) && text.contains(u"/domaro/odbc.ini"),
                 qPrintable(text));
    }

    void startScheitertVerstaendlich_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grund");  // the server's reason on the last line
        // The %PORT%, %DB% and %SOCKET% placeholders are filled in by ersetze in the test body.
        QTest::newRow("Server steht") << QStringLiteral("SERVER=127.0.0.1\nPORT=%PORT%\nDATABASE=%DB%\nUID=root\n")
                                      << keineVerbindung << QStringLiteral("Can't connect");
        QTest::newRow("falsches Passwort")
            << QStringLiteral("SERVER=localhost\nSOCKET=%SOCKET%\nDATABASE=%DB%\nUID=root\nPWD=falsch\n")
            << keineVerbindung << QStringLiteral("Access denied");
        QTest::newRow("Datenbank fehlt")
            << QStringLiteral("SERVER=localhost\nSOCKET=%SOCKET%\nDATABASE=gibtesnicht\nUID=root\n")
            << keineVerbindung << QStringLiteral("Unknown database 'gibtesnicht'");
        // The connection succeeds, but the database is empty (Leer). The expected text is compared
        // whole, so grund is left empty.
        QTest::newRow("keine Tabellen")
            << QStringLiteral("SERVER=localhost\nSOCKET=%SOCKET%\nDATABASE=%DB%\nUID=root\n")
            << QStringLiteral("Die Datenbank %DB% ist nicht eingerichtet.\n"
                              "Bitte richten Sie sie mit ParzoAdmin ein.")
            << QString();
    }

    void startScheitertVerstaendlich()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, block);
        QFETCH(QString, text);
        QFETCH(QString, grund);
        TestDatenbank db(TestDatenbank::Leer);
        QTcpServer frei;  // a port on which nothing answers once closed again
        QVERIFY(frei.listen(QHostAddress::LocalHost));
        // The port is taken and the listener closed, so a connection to it is refused.
        const QString port = QString::number(frei.serverPort());
        frei.close();
        // The lambda takes the string by value and replaces each placeholder in that copy.
        auto ersetze = [&](QString s) {
            return s.replace(QStringLiteral("%PORT%"), port)
                .replace(QStringLiteral("%DB%"), db.name())
                .replace(QStringLiteral("%SOCKET%"), qEnvironmentVariable("DOMARO_TEST_SOCKET"));
        };
        db.schreibeOdbcIni(u"[PARZO]\n" + ersetze(block));
        MeldungsRekorder rekorder;
        TDaten daten;
        QVERIFY(!daten.oeffneVerbindung());
        QVERIFY(TDaten::verbindungsfehler());
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler"));
        if (grund.isEmpty()) {
            QCOMPARE(rekorder.letzterText(), ersetze(text));
            return;
        }
        // The first two lines must equal the fixed text, and the third must contain the server's
        // reason.
        const QStringList zeilen = rekorder.letzterText().split(u'\n');
        QCOMPARE(zeilen.mid(0, 2).join(u'\n'), text);
        QVERIFY2(zeilen.value(2).contains(grund), qPrintable(zeilen.value(2)));
    }

    // An earlier installation's database opens nothing: the program names
    // the command that converts it instead of writing to MyISAM tables.
    void startMitFruehererDatenbank()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank(20);
        MeldungsRekorder rekorder;
        TDaten daten;
        QVERIFY(!daten.oeffneVerbindung());
        QVERIFY(TDaten::verbindungsfehler());
        QVERIFY(!daten.istVerbunden());
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QVERIFY(rekorder.letzterText().startsWith(u"Die Datenbank " + db.name()
                                                  + u" stammt aus einer früheren Version"));
        // The message must name the conversion command in German quotation marks and the table
        // einzahlung.
        QVERIFY(rekorder.letzterText().contains(u"„parzo-db upgrade“"));
        QVERIFY(rekorder.letzterText().contains(u"einzahlung"));
    }

    // An account without the right to create temporary tables still starts,
    // and is still kept away from a table without transactions.
    void startMitEingeschraenktemKonto()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // The account gets only SELECT, INSERT, UPDATE and DELETE on the database, with no right
        // to create temporary tables.
        db.admin(QStringLiteral("DROP USER IF EXISTS 'sachbearbeiter'@'localhost'"));
        db.admin(QStringLiteral("CREATE USER 'sachbearbeiter'@'localhost' IDENTIFIED BY 'kurz'"));
        db.admin(u"GRANT SELECT, INSERT, UPDATE, DELETE ON " + db.name() + u".* TO 'sachbearbeiter'@'localhost'");
        db.schreibeOdbcIni(QStringLiteral("[PARZO]\nSERVER=localhost\nSOCKET=%1\nDATABASE=%2\nUID=sachbearbeiter\n"
                                          "PWD=kurz\n")
                               .arg(qEnvironmentVariable("DOMARO_TEST_SOCKET"), db.name()));
        MeldungsRekorder rekorder;
        bool ersterStart = false, zweiterStart = true;
        {
            TDaten daten;
            ersterStart = daten.oeffneVerbindung();
        }
        // Converting rate to MyISAM makes the second start refuse and name that table.
        db.admin(QStringLiteral("ALTER TABLE rate ENGINE=MyISAM"));
        {
            TDaten daten;
            zweiterStart = daten.oeffneVerbindung();
        }
        // The account is dropped before any check, so a failing QVERIFY cannot leave it behind.
        db.admin(QStringLiteral("DROP USER 'sachbearbeiter'@'localhost'"));
        QVERIFY(ersterStart);
        QVERIFY(!zweiterStart);
        // Only one message was shown in all, so the first start showed none.
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QVERIFY2(rekorder.letzterText().contains(u"(Tabellen: rate)"), qPrintable(rekorder.letzterText()));
    }

    void startMitUserUndPassword()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // The section is written as [Parzo], and the account is given by the keys User and
        // Password instead of UID and PWD. The start must still succeed with no message shown.
        db.schreibeOdbcIni(QStringLiteral("[Parzo]\nSERVER=localhost\nSOCKET=%1\nDATABASE=%2\nUser=root\nPassword=\n")
                               .arg(qEnvironmentVariable("DOMARO_TEST_SOCKET"), db.name()));
        MeldungsRekorder rekorder;
        TDaten daten;
        QVERIFY(daten.oeffneVerbindung());
        QVERIFY(rekorder.gezeigt.isEmpty());
        QVERIFY(!TDaten::verbindungsfehler());
        QCOMPARE(daten.oeffne(u"BautraegerAbfragen").anzahl(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTDaten)
#include "tst_tdaten.moc"
