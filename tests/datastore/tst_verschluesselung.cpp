// Encrypted, verified connections: against the second server of
// scripts/test, which takes TLS connections only and whose certificate the
// tests exchange (FLUSH SSL), and against the first, which has no TLS.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/Sicherung.h"
#include "datastore/Verschluesselung.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// This is the port of the TLS server, read from DOMARO_TLS_PORT.
QString tlsPort() { return qEnvironmentVariable("DOMARO_TLS_PORT"); }

// sitzungswert returns the Value column of SHOW SESSION STATUS for one variable, or an empty
// string when the query fails or finds no row. The name is put into a LIKE pattern, and callers
// pass fixed names.
QString sitzungswert(TDaten& daten, const char* variable)
{
    QSqlQuery q(daten.verbindung());
    if (!q.exec(u"SHOW SESSION STATUS LIKE '" + QLatin1StringView(variable) + u"'") || !q.next())
        return QString();
    return q.value(1).toString();
}

// ParzoPro's start with the data source of the test's odbc.ini.
struct Programmstart {
    // ok is the result of oeffneVerbindung, and meldungen holds the messages the recorder caught
    // during the start.
    bool ok = false;
    QList<Meldung> meldungen;
    // The module is kept on the heap, so the struct can be returned and reassigned (start =
    // starte()) without moving the module itself.
    std::unique_ptr<TDaten> daten = std::make_unique<TDaten>();
};

// starte clears the static error flag before the start and again after it. A failed start
// therefore does not carry over to the next start or slot, and only the messages of this start are
// recorded.
Programmstart starte()
{
    Programmstart s;
    MeldungsRekorder rekorder;
    TDaten::setzeVerbindungsfehler(false);
    s.ok = s.daten->oeffneVerbindung();
    s.meldungen = rekorder.gezeigt;
    TDaten::setzeVerbindungsfehler(false);
    return s;
}

}  // namespace

class TestVerschluesselung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Slots point the current user and the global data module at a TDaten that is gone once the
    // slot ends, so both are reset after every slot.
    void cleanup()
    {
        SetzeAktuellenAnwender(nullptr);
        setzeDaten(nullptr);
    }

    // The program's start reads the TLS keys from odbc.ini; login, a save,
    // a backup and a restore all go through the verified connection.
    void anmeldenSpeichernSichernUeberTls()
    {
        BRAUCHT_TLS_SERVER();
        TestDatenbank db(TestDatenbank::MitDemo, TestDatenbank::Server::Tls);
        Programmstart start = starte();
        QVERIFY(start.ok);
        QVERIFY(start.meldungen.isEmpty());
        TDaten& daten = *start.daten;
        setzeDaten(&daten);
        QCOMPARE(daten.knoten(), u"127.0.0.1:" + tlsPort());
        // The session's own status must report a TLS 1.x version, which shows the connection is
        // encrypted.
        QVERIFY2(sitzungswert(daten, "Ssl_version").startsWith(u"TLSv1."), qPrintable(sitzungswert(daten, "Ssl_version")));

        const TlsZustand tls = daten.verschluesselung();
        QVERIFY(tls.verschluesselt);
        QCOMPARE(tls.version, sitzungswert(daten, "Ssl_version"));
        QCOMPARE(tls.chiffre, sitzungswert(daten, "Ssl_cipher"));
        QCOMPARE(tls.subjekt, QStringLiteral("CN=localhost,O=Domaro"));
        // The test's certificate must have 363 to 365 days left.
        QVERIFY2(tls.restTage >= 363 && tls.restTage <= 365, qPrintable(QString::number(tls.restTage)));

        // Anmelden works through the module set with setzeDaten above.
        QCOMPARE(Anmelden(QStringLiteral("demo"), QStringLiteral("demo")), Anmeldeergebnis::Angemeldet);
        const auto objekt = TBauObjekt::Laden(2225);
        QVERIFY(objekt);
        TEinzahlungenListe zahlungen = objekt->ZahlungenLesen();
        QVERIFY(!zahlungen.isEmpty());
        // The first payment is raised by 1000 and saved. gespeichert holds the saved sum in cents,
        // the value the restore must bring back.
        zahlungen.first().Betrag += 1000;
        QVERIFY(objekt->ZahlungenSpeichern(zahlungen));
        const QString summe = QStringLiteral("SELECT ROUND(SUM(Betrag) * 100) FROM einzahlung");
        const qint64 gespeichert = db.zahl(summe);

        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("s.sql.gz"));
        QString fehler;
        // quelleDesKnotens gives the data source for the node in use, so the backup takes the same
        // verified route.
        QVERIFY2(SicherungSchreiben(daten.quelleDesKnotens(), schemaStand, datei, &fehler), qPrintable(fehler));
        db.admin(QStringLiteral("UPDATE einzahlung SET Betrag = 1"));
        QVERIFY2(SicherungEinspielen(daten, datei, &fehler), qPrintable(fehler));
        QCOMPARE(db.zahl(summe), gespeichert);
    }

    // Each refusal comes before the login, with its German message and
    // nothing else: the start stops, the server saw no login attempt.
    void abweisungen_data()
    {
        QTest::addColumn<QString>("zertifikat");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("grund");
        QTest::newRow("fremde Stelle") << "fremd.pem" << "127.0.0.1"
                                       << "Das Zertifikat des Servers 127.0.0.1:%1 ist von keiner bekannten "
                                          "Stelle ausgestellt.";
        QTest::newRow("anderer Name") << "server.pem" << "127.0.0.2"
                                      << "Das Zertifikat des Servers 127.0.0.2:%1 gehört nicht zu „127.0.0.2“.";
        QTest::newRow("abgelaufen") << "abgelaufen.pem" << "127.0.0.1"
                                    << "Das Zertifikat des Servers 127.0.0.1:%1 ist abgelaufen.";
    }

    void abweisungen()
    {
        BRAUCHT_TLS_SERVER();
        QFETCH(QString, zertifikat);
        QFETCH(QString, server);
        QFETCH(QString, grund);
        TestDatenbank db(TestDatenbank::NurTabellen, TestDatenbank::Server::Tls);
        // The TLS server is switched to present the given certificate.
        db.zeigeServerzertifikat(zertifikat);
        db.schreibeOdbcIni(db.odbcAbschnitt().replace(QStringLiteral("SERVER=127.0.0.1"), u"SERVER=" + server));
        // The server's global count of refused logins is read before the start. An unchanged count
        // afterwards shows no login attempt reached the server.
        const qint64 abgelehnt = db.zahl(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                        "WHERE VARIABLE_NAME = 'ACCESS_DENIED_ERRORS'"));
        const Programmstart start = starte();
        QVERIFY(!start.ok);
        QVERIFY(!start.daten->istVerbunden());
        QCOMPARE(start.meldungen.size(), 1);
        QCOMPARE(start.meldungen[0].titel, QStringLiteral("Fehler"));
        // The message is the two fixed lines, a line break, the reason with the TLS port filled
        // in, and " Die Anmeldung wurde nicht versucht."
        QCOMPARE(start.meldungen[0].text, QStringLiteral(" Die Verbindung zur Datenbank\nkonnte nicht hergestellt "
                                                         "werden!\n")
                                              + grund.arg(tlsPort()) + u" Die Anmeldung wurde nicht versucht.");
        QCOMPARE(db.zahl(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                        "WHERE VARIABLE_NAME = 'ACCESS_DENIED_ERRORS'")),
                 abgelehnt);
    }

    // A data source that asks for TLS never talks to a server without it,
    // and one without TLS keys is told why the TLS server refused it.
    void ohneTlsAufEinerSeite()
    {
        BRAUCHT_TLS_SERVER();
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::NurTabellen, TestDatenbank::Server::Tls);
        const QString port = qEnvironmentVariable("DOMARO_TEST_PORT");
        // The source keeps its TLS keys but now points at the port of the first server, which has
        // no TLS.
        db.schreibeOdbcIni(db.odbcAbschnitt().replace(QString(u"PORT=" + tlsPort()), u"PORT=" + port));
        Programmstart start = starte();
        QVERIFY(!start.ok);
        QCOMPARE(start.meldungen.size(), 1);
        QVERIFY2(start.meldungen[0].text.endsWith(u"\nDer Server 127.0.0.1:" + port
                                                  + u" bietet keine verschlüsselte Verbindung an, die Datenquelle "
                                                    u"verlangt sie. Die Anmeldung wurde nicht versucht."),
                 qPrintable(start.meldungen[0].text));

        QString ohneTls = db.odbcAbschnitt();
        // Every SSL…= line is removed, for example SSLCA and SSLVERIFY. The TLS server then
        // refuses the plain login with Access denied, and the message must explain why.
        ohneTls.remove(QRegularExpression(QStringLiteral("SSL[A-Z]*=[^\n]*\n")));
        db.schreibeOdbcIni(ohneTls);
        start = starte();
        QVERIFY(!start.ok);
        QCOMPARE(start.meldungen.size(), 1);
        const QString text = start.meldungen[0].text;
        QVERIFY2(text.contains(u"127.0.0.1:" + tlsPort() + u": Access denied"), qPrintable(text));
        QVERIFY2(text.endsWith(u"Nimmt er nur solche an (require_secure_transport), muss die Datenquelle die "
                               u"TLS-Schlüssel nennen (SSLCA, SSLVERIFY)."),
                 qPrintable(text));
    }

    // Of three servers the first shows a certificate for another name: the
    // second is used, and the start names the first with its reason.
    void serverlisteUebergehtFalschesZertifikat()
    {
        BRAUCHT_TLS_SERVER();
        TestDatenbank db(TestDatenbank::NurTabellen, TestDatenbank::Server::Tls);
        const QString p = tlsPort();
        db.schreibeOdbcIni(db.odbcAbschnitt().replace(
            QStringLiteral("SERVER=127.0.0.1"), u"SERVER=127.0.0.2:" + p + u",127.0.0.1:" + p + u",localhost:" + p));
        const Programmstart start = starte();
        QVERIFY(start.ok);
        QCOMPARE(start.daten->knoten(), u"127.0.0.1:" + p);
        QVERIFY(start.daten->verschluesselung().verschluesselt);
        // Exactly one message was shown: a warning that names the node in use and the node passed
        // over, with its reason.
        QCOMPARE(start.meldungen.size(), 1);
        QCOMPARE(start.meldungen[0].titel, QStringLiteral("Warnung"));
        QCOMPARE(start.meldungen[0].text, u"Die Verbindung läuft über 127.0.0.1:" + p
                                              + u". Übergangen wurde:\nDas Zertifikat des Servers 127.0.0.2:" + p
                                              + u" gehört nicht zu „127.0.0.2“. Die Anmeldung wurde nicht versucht.");

        // The backup takes the node in use, as verified as the program.
        QTemporaryDir ordner;
        QString fehler;
        QVERIFY2(SicherungSchreiben(start.daten->quelleDesKnotens(), schemaStand,
                                    ordner.filePath(QStringLiteral("s.sql.gz")), &fehler),
                 qPrintable(fehler));
    }

    // TLSVERSION limits the versions; a client certificate opens an account
    // that requires one (REQUIRE X509), and without it the server refuses.
    void versionUndClientzertifikat()
    {
        BRAUCHT_TLS_SERVER();
        TestDatenbank db(TestDatenbank::Leer, TestDatenbank::Server::Tls);
        Datenquelle quelle = db.quelle();
        // Limiting the versions to TLSv1.2 must show in both the session status and the module's
        // TLS state.
        quelle.tls.versionen = QStringLiteral("TLSv1.2");
        TDaten daten;
        QString fehler;
        QVERIFY2(daten.verbinde(quelle, &fehler), qPrintable(fehler));
        QCOMPARE(sitzungswert(daten, "Ssl_version"), QStringLiteral("TLSv1.2"));
        QCOMPARE(daten.verschluesselung().version, QStringLiteral("TLSv1.2"));

        // The account now needs a client certificate. With the version limit cleared, the same
        // TDaten is refused without one and connects once certificate and key are set.
        db.admin(u"ALTER USER " + db.name() + u"@'127.0.0.%' REQUIRE X509");
        quelle.tls.versionen.clear();
        QVERIFY(!daten.verbinde(quelle, &fehler));
        QVERIFY2(fehler.contains(u"Access denied"), qPrintable(fehler));
        quelle.tls.zertifikat = TestDatenbank::zertifikat(QStringLiteral("client.pem"));
        quelle.tls.schluessel = TestDatenbank::zertifikat(QStringLiteral("client-key.pem"));
        QVERIFY2(daten.verbinde(quelle, &fehler), qPrintable(fehler));
        QVERIFY(daten.verschluesselung().verschluesselt);
    }

    // The server's tools verify as the program does: a backup from a server
    // with an expired certificate is refused, and neither the password nor
    // a TLS key is ever on their command line.
    void sicherungPrueftWieDasProgramm()
    {
        BRAUCHT_TLS_SERVER();
        TestDatenbank db(TestDatenbank::NurTabellen, TestDatenbank::Server::Tls);
        QTemporaryDir ordner;
        const QString protokoll = ordner.filePath(QStringLiteral("aufrufe"));
        // A script named mariadb-dump in the temporary folder is put first on PATH. It appends
        // each argument list to the log file and then runs the real tool.
        QFile huelle(ordner.filePath(QStringLiteral("mariadb-dump")));
        QVERIFY(huelle.open(QIODevice::WriteOnly));
        huelle.write("#!/bin/sh\necho \"$@\" >> '" + protokoll.toUtf8() + "'\nexec /usr/bin/mariadb-dump \"$@\"\n");
        huelle.close();
        // The owner gets read, write and execute rights, so the shell can run the script.
        huelle.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray pfad = qgetenv("PATH");
        qputenv("PATH", ordner.path().toLocal8Bit() + ':' + pfad);

        QString fehler;
        const bool gesichert = SicherungSchreiben(db.quelle(), schemaStand, ordner.filePath(QStringLiteral("a.sql.gz")), &fehler);
        db.zeigeServerzertifikat(QStringLiteral("abgelaufen.pem"));
        const bool abgelaufen = SicherungSchreiben(db.quelle(), schemaStand, ordner.filePath(QStringLiteral("b.sql.gz")), &fehler);
        // PATH is restored before any check, so a failing QVERIFY cannot leave it changed.
        qputenv("PATH", pfad);
        QVERIFY(gesichert);
        QVERIFY(!abgelaufen);
        QVERIFY2(fehler.startsWith(u"mariadb-dump meldet: ") && fehler.contains(u"certificate has expired"),
                 qPrintable(fehler));
        QFile aufrufe(protokoll);
        QVERIFY(aufrufe.open(QIODevice::ReadOnly));
        const QString zeilen = QString::fromUtf8(aufrufe.readAll());
        // The log has two lines, one for each backup run.
        QCOMPARE(zeilen.count(u'\n'), 2);
        // The pattern matches any argument that starts with --ssl or --tls.
        static const QRegularExpression tlsSchalter(QStringLiteral("(^| )--(ssl|tls)"));
        QVERIFY2(!zeilen.contains(tlsSchalter) && !zeilen.contains(db.quelle().passwort), qPrintable(zeilen));
    }

    void tlsVorgabenPruefen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("tlsversion");
        QTest::addColumn<QString>("grund");
        QTest::newRow("alles da") << "" << "TLSv1.2,TLSv1.3" << "";
        QTest::newRow("Bits des ODBC-Treibers") << "" << "6" << "";
        QTest::newRow("SSLCA fehlt") << "/gibt/es/nicht.pem" << ""
                                     << "Die Datei /gibt/es/nicht.pem (SSLCA der Datenquelle PARZO) lässt sich "
                                        "nicht lesen.";
        QTest::newRow("unbekannte Version") << "" << "TLSv9"
                                            << "TLSVERSION „TLSv9“ der Datenquelle PARZO nennt keine bekannte "
                                               "Version (erlaubt: TLSv1.2, TLSv1.3).";
        QTest::newRow("Bits ohne Version") << "" << "8"
                                           << "TLSVERSION „8“ der Datenquelle PARZO nennt keine bekannte Version "
                                              "(erlaubt: TLSv1.2, TLSv1.3).";
    }

    void tlsVorgabenPruefen()
    {
        QFETCH(QString, datei);
        QFETCH(QString, tlsversion);
        QFETCH(QString, grund);
        // TlsVorgabenPruefen returns an empty string for valid keys and a German reason otherwise.
        TlsVorgaben tls;
        tls.ca = datei;
        tls.versionen = tlsversion;
        QCOMPARE(TlsVorgabenPruefen(tls, QStringLiteral("PARZO")), grund);
        // A data source with such keys is refused before any connection.
        Datenquelle quelle;
        quelle.name = QStringLiteral("PARZO");
        quelle.server = QStringLiteral("127.0.0.1");
        quelle.port = 9;
        quelle.tls = tls;
        TDaten daten;
        QString fehler;
        if (!grund.isEmpty()) {
            QVERIFY(!daten.verbinde(quelle, &fehler));
            // A source with invalid keys must fail with exactly the check's reason, before any
            // connection is made.
            QCOMPARE(fehler, grund);
        }
    }

    void tlsVersionen_data()
    {
        QTest::addColumn<QString>("tlsversion");
        QTest::addColumn<QString>("versionen");
        // Names are trimmed and written in their standard case, and their order is kept.
        QTest::newRow("Namen") << " tlsv1.3 , TLSv1.2" << "TLSv1.3,TLSv1.2";
        QTest::newRow("Bit 4") << "4" << "TLSv1.3";
        // Numbers are read as bits: 2 stands for TLSv1.2 and 4 for TLSv1.3, so 6 gives both.
        QTest::newRow("Bits 2 und 4") << "6" << "TLSv1.2,TLSv1.3";
        QTest::newRow("leer") << "" << "";
        // A single unknown name makes the whole result empty.
        QTest::newRow("unbekannt") << "TLSv1.2,SSLv3" << "";
    }

    void tlsVersionen()
    {
        QFETCH(QString, tlsversion);
        QFETCH(QString, versionen);
        QCOMPARE(TlsVersionen(tlsversion), versionen);
    }

    // The lines of "Verbindung testen" and parzo-db check; a warning from
    // 29 days on.
    void beschreibung_data()
    {
        QTest::addColumn<int>("restTage");
        QTest::addColumn<bool>("warnung");
        QTest::newRow("30 Tage") << 30 << false;
        QTest::newRow("29 Tage") << 29 << true;
        QTest::newRow("abgelaufen am Tag") << 0 << true;
    }

    void beschreibung()
    {
        QFETCH(int, restTage);
        QFETCH(bool, warnung);
        TlsZustand z;
        // A default TlsZustand is not encrypted and is described by the single line
        // "unverschlüsselt".
        QCOMPARE(TlsBeschreibung(z, QStringLiteral("db1:3306")), QStringList{QStringLiteral("unverschlüsselt")});
        z.verschluesselt = true;
        z.version = QStringLiteral("TLSv1.3");
        z.chiffre = QStringLiteral("TLS_AES_256_GCM_SHA384");
        z.subjekt = QStringLiteral("CN=db1");
        // The end date is shown as dd.MM.yyyy. restTage is set on its own and is not derived from
        // this date.
        z.ablauf = QDateTime(QDate(2027, 3, 1), QTime(12, 0), QTimeZone::utc());
        z.restTage = restTage;
        QStringList erwartet{QStringLiteral("verschlüsselt: TLSv1.3, TLS_AES_256_GCM_SHA384"),
                             u"Zertifikat: CN=db1, gültig bis 01.03.2027 (noch " + QString::number(restTage)
                                 + u" Tage)"};
        // The warning line is added only at 29 days or fewer: 30 gives none, while 29 and 0 each
        // give one.
        if (warnung)
            erwartet.append(u"Warnung: Das Zertifikat des Servers db1:3306 läuft am 01.03.2027 ab (noch "
                            + QString::number(restTage) + u" Tage).");
        QCOMPARE(TlsBeschreibung(z, QStringLiteral("db1:3306")), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestVerschluesselung)
#include "tst_verschluesselung.moc"
