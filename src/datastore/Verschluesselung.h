#pragma once
// Encrypted, verified connections to the database server.
//
// Qt's MariaDB driver (Qt 6.4) can hand the client library a CA file, but
// it cannot ask it to check the server's host name, to allow only some TLS
// versions, or to refuse a server that answers without TLS: with what it
// can set, libmariadb goes on in plain text when the server offers no TLS.
// So every connection of the programs is opened through a connection hook
// of our own, registered with libmariadb (a "connection plugin" of its
// public client plugin interface): the driver is given the host as
// "domaro://host", libmariadb calls the hook with the driver's own
// connection handle, and the hook sets the data source's TLS options on it
// before the library connects. libmariadb then checks the certificate chain,
// its dates and the host name itself and refuses a server without TLS, all
// before it sends the login.

#include "datastore/Datenquelle.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The host name to give Qt's driver for `server`.
QString Verbindungshost(const QString& server);

// Holds the TLS settings for the connection that the current thread opens
// while it lives (QSqlDatabase::open runs the hook on the calling thread).
class Verbindungsauftrag {
public:
    explicit Verbindungsauftrag(const TlsVorgaben& tls);
    ~Verbindungsauftrag();
    Verbindungsauftrag(const Verbindungsauftrag&) = delete;
    Verbindungsauftrag& operator=(const Verbindungsauftrag&) = delete;

    const TlsVorgaben& tls() const { return tls_; }
    // Whether the server's greeting offered TLS; known once the hook ran.
    bool serverBietetTls() const { return serverBietetTls_; }
    void setzeServerBietetTls(bool ja) { serverBietetTls_ = ja; }

private:
    TlsVorgaben tls_;
    bool serverBietetTls_ = false;
    Verbindungsauftrag* vorher_;
};

// Checks what can be checked before connecting: the named files can be read
// and TLSVERSION names known versions. A German reason, or empty.
QString TlsVorgabenPruefen(const TlsVorgaben& tls, const QString& datenquelle);

// TLSVERSION as the client library takes it ("TLSv1.2,TLSv1.3"); empty when
// it allows every version, or when it is unknown (TlsVorgabenPruefen says so).
QString TlsVersionen(const QString& tlsversion);

// Why the connection to `ort` (host:port, `server` as the data source names
// it) failed, in German. A refusal of the encrypted connection names the
// server and the reason ("Das Zertifikat des Servers … ist abgelaufen");
// any other failure is "ort: the server's text".
QString Verbindungsgrund(const QString& ort, const QString& server, const Verbindungsauftrag& auftrag,
                         const QSqlError& fehler);

// Whether the failure was the refusal of an encrypted connection.
bool IstTlsAbweisung(const QSqlError& fehler);

// The encryption of an open connection as the client library sees it.
struct TlsZustand {
    bool verschluesselt = false;
    QString version;   // "TLSv1.3"
    QString chiffre;   // "TLS_AES_256_GCM_SHA384"
    QString subjekt;   // of the server's certificate, "CN=db1.bank.example,O=Bank"
    QDateTime ablauf;  // its notAfter
    int restTage = 0;  // whole days until then
};
TlsZustand LiesTlsZustand(const QSqlDatabase& db);

// A certificate that expires in fewer days than this is warned about.
constexpr int tlsWarnTage = 30;

// The lines "verschlüsselt: …", "Zertifikat: …" and, under `tlsWarnTage`
// days, "Warnung: …" for the server `ort`; "unverschlüsselt" for a plain
// connection.
QStringList TlsBeschreibung(const TlsZustand& zustand, const QString& ort);

// The TLS settings as lines of an option file of the server's clients
// (mariadb-dump, mariadb): name and value, "1" for a switch.
QList<std::pair<QString, QString>> TlsOptionszeilen(const TlsVorgaben& tls);
