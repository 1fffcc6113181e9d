#pragma once
// A fresh database per test case on the private server that scripts/test
// starts (DOMARO_TEST_SOCKET). The constructor creates the database, writes a
// data source "PARZO" for it into an odbc.ini of its own, points ODBCINI and
// ODBCSYSINI there, builds the tables (and the demo set) and installs a
// connected data module as the program's Daten(). The destructor drops it.
//
// On the second server of scripts/test (Server::Tls, DOMARO_TLS_SOCKET),
// which takes encrypted connections only, the data source reaches the
// database over TCP on 127.0.0.1 as an account of its own with a password,
// SSLCA and SSLVERIFY=1; Server::Tcp reaches the first server the same way,
// without TLS.

#include "datastore/Datenquelle.h"
#include "datastore/TDaten.h"

#include <QFileDevice>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Skips the test when no test server runs (ctest started without scripts/test).
#define BRAUCHT_DATENBANK()                                                                 \
    do {                                                                                    \
        if (!TestDatenbank::verfuegbar())                                                   \
            QSKIP("Kein Testserver: die Datenbanktests laufen mit ./scripts/test");         \
    } while (false)

#define BRAUCHT_TLS_SERVER()                                                                \
    do {                                                                                    \
        if (!TestDatenbank::verfuegbar(TestDatenbank::Server::Tls))                         \
            QSKIP("Kein TLS-Testserver: die Tests laufen mit ./scripts/test");              \
    } while (false)

class TestDatenbank {
public:
    enum Inhalt { Leer, NurTabellen, MitDemo };
    enum class Server { Standard, Tcp, Tls };
    explicit TestDatenbank(Inhalt inhalt = MitDemo, Server server = Server::Standard);
    ~TestDatenbank();

    static bool verfuegbar(Server server = Server::Standard);
    // A file the test script made for the TLS server: ca.pem, client.pem, …
    static QString zertifikat(const QString& name);

    TDaten& daten() { return *daten_; }
    const QString& name() const { return name_; }
    Datenquelle quelle() const;
    // A second, independent connection to the same database (another user).
    std::unique_ptr<TDaten> weitereVerbindung() const;
    // Writes odbc.ini with the given text (the data source block is the caller's),
    // readable by its owner only unless `rechte` says otherwise.
    void schreibeOdbcIni(const QString& text,
                         QFileDevice::Permissions rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The data source block of quelle() as odbc.ini writes it.
    QString odbcAbschnitt() const;
    // The TLS server shows the certificate `datei` (zertifikat()) to new
    // connections until the destructor, which puts server.pem back.
    void zeigeServerzertifikat(const QString& datei);
    // Cuts the connection of `daten` on the server, as an outage would.
    void trenneVerbindung(TDaten& daten);
    // Runs SQL outside the catalogue on an administrator connection.
    void admin(const QString& sql);
    qint64 zahl(const QString& sql);  // first column of the first row
    // Every table of the schema and the audit trail, as checksums in one
    // text: the same text before and after, and nothing was written.
    QString stand();
    // Replaces the tables with those of an earlier installation (MyISAM,
    // latin1, money in float), made by tests/data/altdatenbank.
    void ladeAltdatenbank(int objekte = 600);

private:
    Server server_;
    QString passwort_;  // of the account on the TLS server
    bool zertifikatGetauscht_ = false;
    int odbcDateien_ = 0;
    QString name_;
    QTemporaryDir ordner_;
    std::unique_ptr<TDaten> daten_;
    std::unique_ptr<TDaten> admin_;
};
