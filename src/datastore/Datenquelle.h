#pragma once
// The ODBC data source "PARZO" of the unixODBC configuration, read with the
// odbcinst API: first the user's file ($ODBCINI, else ~/.odbc.ini), and only
// when it names no such data source the system's ($ODBCSYSINI/odbc.ini, else
// /etc/odbc.ini). When neither names one, the local server that scripts/run
// sets up is used: odbc.ini in domaro/ under $XDG_DATA_HOME (else
// ~/.local/share). All three programs take their connection values from it.

#include <QList>
#include <QString>
#include <optional>

// The TLS keys of a data source, spelt as the MariaDB ODBC driver spells
// them. Any of them asks for an encrypted connection, and that connection is
// then always verified: the server's certificate must come from the CA, be
// valid today and name the server as the data source names it.
struct TlsVorgaben {
    QString ca;          // SSLCA: file of the CA certificates
    QString caPfad;      // SSLCAPATH: folder of them
    QString zertifikat;  // SSLCERT: client certificate, for servers that require one
    QString schluessel;  // SSLKEY: its key
    QString chiffren;    // SSLCIPHER
    QString versionen;   // TLSVERSION as written: "TLSv1.2,TLSv1.3", or the driver's bits 1, 2, 4
    bool pruefen = false;  // SSLVERIFY
    bool verlangt() const;
    bool operator==(const TlsVorgaben&) const = default;
};

// One database server of a data source.
struct ServerAdresse {
    QString server;
    int port = 3306;
    bool operator==(const ServerAdresse&) const = default;
};

struct Datenquelle {
    QString name;        // as written in the configuration
    QString datei;       // the odbc.ini that holds it
    QString treiber;
    QString server;      // one server or several: "h1,h2:3307,h3"
    QString portText;    // as configured; `port` is 3306 when it is not a number
    int port = 3306;
    QString datenbank;
    QString benutzer;    // UID, else User
    QString passwort;    // PWD, else Password
    QString socket;      // SOCKET, for a server on this machine
    TlsVorgaben tls;

    // The servers of `server` in their order, each with its own port when
    // written "host:port", else with `port`. Empty entries are skipped.
    QList<ServerAdresse> knoten() const;
};

struct DatenquellenSuche {
    std::optional<Datenquelle> quelle;
    int fehlercode = 0;  // 3: no data source "PARZO"; 4: its values cannot be read
};

// Looks for a data source named "PARZO" in any letter case; within one file
// the last match wins.
DatenquellenSuche sucheDatenquelle();

// "Die Datei … mit dem Passwort der Datenquelle … ist für andere lesbar. …"
// when the data source holds a password and its file may be read by anyone
// but its owner (as ssh refuses a key file others can read); else empty.
QString PasswortLesbarWarnung(const Datenquelle& quelle);

// The files looked at, in this order, with the home folder written "~", for
// messages that tell the user where to look: "~/.odbc.ini, /etc/odbc.ini, …".
QString Datenquellenorte();
