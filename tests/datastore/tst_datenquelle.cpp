// Finding the data source "PARZO" in the ODBC configuration.

#include "datastore/Datenquelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers TlsVorgaben with Qt's meta-type system so that QTest::addColumn<TlsVorgaben> and
// QFETCH can carry it through the rows of liestTlsSchluessel. QCOMPARE then compares two values
// with the type's own equality operator.
Q_DECLARE_METATYPE(TlsVorgaben)

class TestDatenquelle : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;
    // Gives each written configuration its own name: the first call writes odbc1.ini, the next
    // odbc2.ini. It is never reset, so names stay unique across every test function of one run.
    int nummer = 0;

    // A fresh file each time: odbcinst must see every new configuration.
    void schreibe(const QByteArray& ini)
    {
        // The pre-increment means the first file is odbc1.ini. Writing to a new name each time
        // keeps odbcinst from reusing the contents it read from an earlier file under the same
        // path.
        const QString pfad = ordner.filePath(QStringLiteral("odbc%1.ini").arg(++nummer));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
        f.close();
        // ODBCINI points at the file just written, so it is the user configuration that
        // sucheDatenquelle reads.
        qputenv("ODBCINI", pfad.toLocal8Bit());
        // ODBCSYSINI points at the temporary folder, which only holds odbcN.ini files and no
        // odbc.ini. The system configuration is therefore empty, and the machine's own file cannot
        // leak into a test.
        qputenv("ODBCSYSINI", ordner.path().toLocal8Bit());
    }

private Q_SLOTS:
    // Every configuration is written into ordner. If it could not be created, no later test could
    // write its file, so the run stops here.
    void initTestCase() { QVERIFY(ordner.isValid()); }

    // The rows pin down the matching. The section name matches in any case, but only as the whole
    // name, so "PARZO2" does not count. When two spellings appear, the later section wins. code is
    // the expected fehlercode: 0 with a found source, 3 for a missing section or an empty file,
    // and 4 for the broken bytes.
    void findetNameInJederSchreibweise_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("parzo") << QByteArray("[parzo]\nSERVER=a\n") << 0 << "parzo";
        QTest::newRow("Parzo") << QByteArray("[Parzo]\nSERVER=a\n") << 0 << "Parzo";
        QTest::newRow("PARZO2 zählt nicht") << QByteArray("[PARZO2]\nSERVER=a\n") << 3 << "";
        QTest::newRow("fehlt") << QByteArray("[Andere]\nSERVER=a\n") << 3 << "";
        QTest::newRow("leere Datei") << QByteArray() << 3 << "";
        // The explicit length 30 keeps the embedded NUL bytes in the array; without it, the char*
        // constructor would stop at the first NUL.
        QTest::newRow("kaputte Datei")
            << QByteArray("\x01\xff[[[=\n====\n[PAR\nZO]\n\0\0garbage", 30) << 4 << "";
        QTest::newRow("letzter gewinnt")
            << QByteArray("[parzo]\nSERVER=erster\n[PARZO]\nSERVER=zweiter\n") << 0 << "PARZO";
    }

    void findetNameInJederSchreibweise()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, code);
        QFETCH(QString, name);
        schreibe(ini);
        const DatenquellenSuche s = sucheDatenquelle();
        QCOMPARE(s.fehlercode, code);
        // A source is present exactly when the code is 0, so a failing search never also hands
        // back a source.
        QCOMPARE(s.quelle.has_value(), code == 0);
        if (s.quelle)
            QCOMPARE(s.quelle->name, name);
    }

    // The rows define how SERVER is split. Entries are separated by commas, spaces are trimmed and
    // empty entries are dropped. PORT is the port for entries without their own ":port", and 3306
    // is used when PORT is empty or absent. A suffix that is not a number stays in the host name:
    // "h1:abc" becomes host "h1:abc" on port 3306, and "::1" stays whole as the host.
    void zerlegtServerlisten_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("knoten");
        QTest::newRow("einer") << QByteArray("[PARZO]\nSERVER=db1\nPORT=3307\n") << "db1:3307";
        QTest::newRow("drei mit einem PORT")
            << QByteArray("[PARZO]\nSERVER=h1, h2 ,h3\nPORT=3310\n") << "h1:3310 h2:3310 h3:3310";
        QTest::newRow("je ein Port")
            << QByteArray("[PARZO]\nSERVER=h1:4001,h2,h3:4003\nPORT=\n") << "h1:4001 h2:3306 h3:4003";
        QTest::newRow("leere Einträge") << QByteArray("[PARZO]\nSERVER=,h1,,\n") << "h1:3306";
        QTest::newRow("ungültiger Port bleibt Teil des Namens")
            << QByteArray("[PARZO]\nSERVER=h1:abc\n") << "h1:abc:3306";
        QTest::newRow("IPv6 ohne Port") << QByteArray("[PARZO]\nSERVER=::1\n") << "::1:3306";
    }

    void zerlegtServerlisten()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, knoten);
        schreibe(ini);
        const DatenquellenSuche s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QStringList gelesen;
        // Each node is printed as "server:port" and the list is joined with spaces, so the
        // comparison checks both the order and every port.
        for (const ServerAdresse& k : s.quelle->knoten())
            gelesen.append(k.server + u':' + QString::number(k.port));
        QCOMPARE(gelesen.join(u' '), knoten);
    }

    // The system's file counts only when the user's names no "PARZO".
    void benutzerdateiVorSystemdatei()
    {
        QTemporaryDir system;
        QFile sys(system.filePath(QStringLiteral("odbc.ini")));
        QVERIFY(sys.open(QIODevice::WriteOnly));
        sys.write("[PARZO]\nSERVER=systemweit\n");
        sys.close();

        schreibe("[Andere]\nSERVER=x\n");
        // schreibe has just set ODBCSYSINI to ordner. It must be overwritten after that call,
        // otherwise the system file written above would never be looked at.
        qputenv("ODBCSYSINI", system.path().toLocal8Bit());
        DatenquellenSuche s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QCOMPARE(s.quelle->server, QStringLiteral("systemweit"));

        // The lower-case "parzo" in the user file still counts as a match, and it beats the system
        // file's "PARZO".
        schreibe("[parzo]\nSERVER=eigene\n");
        qputenv("ODBCSYSINI", system.path().toLocal8Bit());
        s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QCOMPARE(s.quelle->server, QStringLiteral("eigene"));
    }

    // The local server of scripts/run serves when nothing else is configured,
    // and only then: a configured "PARZO" always wins.
    void lokalerServerAlsLetztes()
    {
        QTemporaryDir daten;
        QVERIFY(QDir(daten.path()).mkpath(QStringLiteral("domaro")));
        QFile lokal(daten.filePath(QStringLiteral("domaro/odbc.ini")));
        QVERIFY(lokal.open(QIODevice::WriteOnly));
        lokal.write("[PARZO]\nSERVER=lokal\n");
        lokal.close();
        // With XDG_DATA_HOME set to the temporary folder, the local file is looked up as
        // <folder>/domaro/odbc.ini.
        qputenv("XDG_DATA_HOME", daten.path().toLocal8Bit());

        schreibe("[Andere]\nSERVER=x\n");
        DatenquellenSuche s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QCOMPARE(s.quelle->server, QStringLiteral("lokal"));
        // datei reports which file the source was read from, here the local one rather than the
        // user file.
        QCOMPARE(s.quelle->datei, lokal.fileName());
        // Datenquellenorte names the local file as the last place searched.
        QVERIFY(Datenquellenorte().endsWith(u"/domaro/odbc.ini"));

        schreibe("[PARZO]\nSERVER=eigene\n");
        s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QCOMPARE(s.quelle->server, QStringLiteral("eigene"));
        qunsetenv("XDG_DATA_HOME");
    }

    // With the user file in the home folder and ODBCSYSINI=/etc, the places are listed
    // comma-separated in search order: user file, then system file, then local file. The home
    // folder is shortened to "~". Because XDG_DATA_HOME is unset, the local file falls back to
    // ~/.local/share/domaro.
    void ortsangabeKuerztHeimordner()
    {
        qputenv("ODBCINI", (QDir::homePath() + u"/.odbc.ini").toLocal8Bit());
        qputenv("ODBCSYSINI", "/etc");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(Datenquellenorte(),
                 QStringLiteral("~/.odbc.ini, /etc/odbc.ini, ~/.local/share/domaro/odbc.ini"));
    }

    // The rows show that UID/PWD and User/Password are read alike. An empty or non-numeric PORT
    // gives 3306, and a missing password reads as an empty string.
    void liestWerte_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<int>("port");
        QTest::newRow("UID und PWD")
            << QByteArray("[PARZO]\nSERVER=db\nPORT=3307\nDATABASE=parzo\nUID=bank\nPWD=geheim\n")
            << "bank" << "geheim" << 3307;
        QTest::newRow("User und Password")
            << QByteArray("[PARZO]\nSERVER=db\nPORT=3307\nDATABASE=parzo\nUser=bank\nPassword=geheim\n")
            << "bank" << "geheim" << 3307;
        QTest::newRow("leerer Port")
            << QByteArray("[PARZO]\nSERVER=db\nPORT=\nDATABASE=parzo\nUID=bank\n") << "bank" << ""
            << 3306;
        QTest::newRow("Port keine Zahl")
            << QByteArray("[PARZO]\nSERVER=db\nPORT=abc\nDATABASE=parzo\nUID=bank\n") << "bank"
            << "" << 3306;
    }

    void liestWerte()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, benutzer);
        QFETCH(QString, passwort);
        QFETCH(int, port);
        schreibe(ini);
        const DatenquellenSuche s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QCOMPARE(s.quelle->server, QStringLiteral("db"));
        QCOMPARE(s.quelle->datenbank, QStringLiteral("parzo"));
        QCOMPARE(s.quelle->benutzer, benutzer);
        QCOMPARE(s.quelle->passwort, passwort);
        QCOMPARE(s.quelle->port, port);
    }

    // The MariaDB ODBC driver's TLS keys, in its spelling; any of them asks
    // for an encrypted connection.
    void liestTlsSchluessel_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<TlsVorgaben>("tls");
        QTest::addColumn<bool>("verlangt");
        // The fields are in the order of the keys in the "alle" row: CA file, CA folder,
        // certificate, key, cipher, TLS version and the verify flag.
        TlsVorgaben alle{"/etc/ca.pem", "/etc/cas", "/k/client.pem", "/k/client-key.pem", "ECDHE-RSA-AES256-GCM-SHA384",
                         "TLSv1.3", true};
        QTest::newRow("alle") << QByteArray("[PARZO]\nSERVER=db\nSSLCA=/etc/ca.pem\nSSLCAPATH=/etc/cas\n"
                                            "SSLCERT=/k/client.pem\nSSLKEY=/k/client-key.pem\n"
                                            "SSLCIPHER=ECDHE-RSA-AES256-GCM-SHA384\nTLSVERSION=TLSv1.3\nSSLVERIFY=1\n")
                              << alle << true;
        // Key names match in any case, and "On" counts as a set SSLVERIFY.
        QTest::newRow("klein geschrieben") << QByteArray("[PARZO]\nSERVER=db\nSslCa=/etc/ca.pem\nSslVerify=On\n")
                                           << TlsVorgaben{"/etc/ca.pem", "", "", "", "", "", true} << true;
        // SSLVERIFY=1 alone is enough to ask for TLS.
        QTest::newRow("nur SSLVERIFY") << QByteArray("[PARZO]\nSERVER=db\nSSLVERIFY=1\n")
                                       << TlsVorgaben{"", "", "", "", "", "", true} << true;
        // SSLVERIFY=0 on its own reads exactly like no key at all: a default TlsVorgaben and no
        // TLS asked for.
        QTest::newRow("SSLVERIFY=0 allein") << QByteArray("[PARZO]\nSERVER=db\nSSLVERIFY=0\n") << TlsVorgaben{}
                                            << false;
        QTest::newRow("keine") << QByteArray("[PARZO]\nSERVER=db\n") << TlsVorgaben{} << false;
    }

    void liestTlsSchluessel()
    {
        QFETCH(QByteArray, ini);
        QFETCH(TlsVorgaben, tls);
        QFETCH(bool, verlangt);
        schreibe(ini);
        const DatenquellenSuche s = sucheDatenquelle();
        QVERIFY(s.quelle);
        QCOMPARE(s.quelle->tls, tls);
        QCOMPARE(s.quelle->tls.verlangt(), verlangt);
    }

    // As ssh with its keys: a password in a file that others may read.
    void passwortFuerAndereLesbar_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("rechte");
        QTest::addColumn<bool>("warnung");
        const QByteArray mitPasswort("[PARZO]\nSERVER=db\nUID=bank\nPWD=geheim\n");
        // The owner may read and write and nobody else may do anything, which is the 0600 the
        // first row is named after.
        const int eigen = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const int gruppe = QFileDevice::ReadGroup;
        const int andere = QFileDevice::ReadOther;
        QTest::newRow("0600") << mitPasswort << eigen << false;
        QTest::newRow("0644") << mitPasswort << (eigen | gruppe | andere) << true;
        QTest::newRow("0640") << mitPasswort << (eigen | gruppe) << true;
        QTest::newRow("0604") << mitPasswort << (eigen | andere) << true;
        QTest::newRow("Password statt PWD") << QByteArray("[PARZO]\nSERVER=db\nPassword=geheim\n")
                                            << (eigen | gruppe | andere) << true;
        // Without PWD or Password there is no warning, even when the file is readable by group and
        // others.
        QTest::newRow("ohne Passwort") << QByteArray("[PARZO]\nSERVER=db\nUID=bank\n") << (eigen | gruppe | andere)
                                       << false;
    }

    void passwortFuerAndereLesbar()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, rechte);
        QFETCH(bool, warnung);
        schreibe(ini);
        const QString datei = qEnvironmentVariable("ODBCINI");
        // schreibe has just pointed ODBCINI at the new file, so the permissions change the very
        // file the search reads.
        QVERIFY(QFile::setPermissions(datei, QFileDevice::Permissions(rechte)));
        const DatenquellenSuche s = sucheDatenquelle();
        QVERIFY(s.quelle);
        // The expected warning names the file twice, once in the text and once in the chmod
        // advice. An empty QString stands for no warning.
        QCOMPARE(PasswortLesbarWarnung(*s.quelle),
                 warnung ? u"Die Datei " + datei + u" mit dem Passwort der Datenquelle PARZO ist für andere lesbar. "
                               u"Bitte erlauben Sie das Lesen nur ihrem Besitzer (chmod 600 " + datei + u")."
                         : QString());
    }
};

QTEST_GUILESS_MAIN(TestDatenquelle)
#include "tst_datenquelle.moc"
