#include "datastore/Verschluesselung.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTimeZone>
#include <algorithm>
#include <mysql.h>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

// The installed ma_pvio.h (the connection's I/O layer, which holds the TLS
// session) expects these from the library's own build.
typedef unsigned char uchar;
#define _global_h
#define HAVE_TLS
#include <ma_pvio.h>

namespace {

constexpr auto schema = QLatin1StringView("domaro://");
constexpr int tlsFehlercode = 2026;  // CR_SSL_CONNECTION_ERROR

// Orders stack per thread. Each constructor saves the previous pointer and each destructor
// restores it, so nested orders must end in reverse order.
thread_local Verbindungsauftrag* aktuellerAuftrag = nullptr;

// MARIADB_CONNECTION_PLUGIN of <mysql/client_plugin.h>, interface 0x0100.
// The header itself cannot be included: Debian's libmariadb-dev leaves out
// the ma_compress.h it includes.
struct Verbindungsaufsatz {
    // The library reads this struct through the cast in meldeAufsatzAn, so fields must keep this
    // order and these types.
    int type;
    unsigned int interface_version;
    const char* name;
    const char* author;
    const char* desc;
    unsigned int version[3];
    const char* license;
    void* mysql_api;
    int (*init)(char*, size_t, int, va_list);
    int (*deinit)();
    int (*options)(const char*, const void*);
    MYSQL* (*connect)(MYSQL*, const char*, const char*, const char*, const char*, unsigned int, const char*,
                      unsigned long);
    void (*close)(MYSQL*);
    int (*set_optionsv)(MYSQL*, unsigned int, ...);
    int (*set_connection)(MYSQL*, enum enum_server_command, const char*, size_t, my_bool, void*);
    my_bool (*reconnect)(MYSQL*);
    int (*reset)(MYSQL*);
};
constexpr int verbindungsaufsatzTyp = 103;  // MARIADB_CLIENT_CONNECTION_PLUGIN

void setzeText(MYSQL* m, mysql_option option, const QString& wert)
{
    // An empty setting leaves the option unset. Paths are passed in the file-system encoding.
    if (!wert.isEmpty())
        mysql_optionsv(m, option, QFile::encodeName(wert).constData());
}

MYSQL* verbinde(MYSQL* m, const char* host, const char* benutzer, const char* passwort, const char* datenbank,
                unsigned int port, const char* socket, unsigned long schalter)
{
    Verbindungsauftrag* auftrag = aktuellerAuftrag;
    if (!auftrag)
        return nullptr;  // only TDaten names this host, and always with an order
    const TlsVorgaben& tls = auftrag->tls();
    // Without demanded TLS, no option is set and the library's defaults apply.
    if (tls.verlangt()) {
        const my_bool ja = 1;
        mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &ja);
        mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &ja);
        setzeText(m, MYSQL_OPT_SSL_CA, tls.ca);
        setzeText(m, MYSQL_OPT_SSL_CAPATH, tls.caPfad);
        setzeText(m, MYSQL_OPT_SSL_CERT, tls.zertifikat);
        setzeText(m, MYSQL_OPT_SSL_KEY, tls.schluessel);
        if (!tls.chiffren.isEmpty())
            mysql_optionsv(m, MYSQL_OPT_SSL_CIPHER, tls.chiffren.toUtf8().constData());
        const QString versionen = TlsVersionen(tls.versionen);
        if (!versionen.isEmpty())
            mysql_optionsv(m, MARIADB_OPT_TLS_VERSION, versionen.toLatin1().constData());
    }
    // The hook only adds options. The connect itself is the library's own, reached through the
    // handle's method table.
    MYSQL* ergebnis = m->methods->db_connect(m, host, benutzer, passwort, datenbank, port, socket, schalter);
    // This is read after the attempt, whether it succeeded or not, so Verbindungsgrund can add its
    // hint to a failure.
    auftrag->setzeServerBietetTls((m->server_capabilities & CLIENT_SSL) != 0);
    return ergebnis;
}

// Called before every command; 0 lets it go to the server as it is.
int weiter(MYSQL*, enum enum_server_command, const char*, size_t, my_bool, void*) { return 0; }
// The hook keeps no state of its own, so there is nothing to release when a connection closes.
void schliesse(MYSQL*) {}

void meldeAufsatzAn()
{
    // The name "domaro" is the scheme Verbindungshost puts before the server.
    static Verbindungsaufsatz aufsatz{verbindungsaufsatzTyp, 0x0100, "domaro", "Domaro",
                                      "Verbindung mit den TLS-Vorgaben der Datenquelle", {1, 0, 0},
                                      "GPL", nullptr, nullptr, nullptr, nullptr, verbinde, schliesse,
                                      nullptr, weiter, nullptr, nullptr};
    // Registration runs once per process, through a static's initializer, on a throwaway handle.
    // Its result is kept only to force that single run.
    static const bool angemeldet = [] {
        MYSQL* m = mysql_init(nullptr);
        const bool ok = mysql_client_register_plugin(m, reinterpret_cast<st_mysql_client_plugin*>(&aufsatz));
        mysql_close(m);
        return ok;
    }();
    Q_UNUSED(angemeldet);
}

// The server's name as the data source writes it, without the port.
QString ohnePort(const QString& ort)
{
    // For example, "db1:3306" gives "db1". A name without a colon, or with only a leading one, is
    // kept whole.
    const int doppelpunkt = ort.lastIndexOf(u':');
    return doppelpunkt > 0 ? ort.left(doppelpunkt) : ort;
}

QString datum(const QDateTime& zeit)
{
    return zeit.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString tage(int anzahl)
{
    return QString::number(anzahl) + (anzahl == 1 ? u" Tag" : u" Tage");
}

}  // namespace

QString Verbindungshost(const QString& server)
{
    // Every call ensures the plugin is registered before the driver can be given the scheme.
    meldeAufsatzAn();
    return schema + server;
}

Verbindungsauftrag::Verbindungsauftrag(const TlsVorgaben& tls)
    : tls_(tls)
    , vorher_(aktuellerAuftrag)
{
    aktuellerAuftrag = this;
}

Verbindungsauftrag::~Verbindungsauftrag() { aktuellerAuftrag = vorher_; }

QString TlsVersionen(const QString& tlsversion)
{
    const QString text = tlsversion.trimmed();
    static const QStringList namen = {QStringLiteral("TLSv1.1"), QStringLiteral("TLSv1.2"),
                                      QStringLiteral("TLSv1.3")};
    QStringList gewaehlt;
    bool zahl = false;
    // A number is read as bits. For example, 3 gives "TLSv1.1,TLSv1.2" and 5 gives
    // "TLSv1.1,TLSv1.3". Zero, negative numbers and values above 7 give an empty text.
    const int bits = text.toInt(&zahl);
    if (zahl) {
        // The ODBC driver's own spelling: 1 TLSv1.1, 2 TLSv1.2, 4 TLSv1.3.
        if (bits <= 0 || bits > 7)
            return QString();
        for (int i = 0; i < namen.size(); ++i)
            if (bits & (1 << i))
                gewaehlt.append(namen[i]);
        return gewaehlt.join(u',');
    }
    // Names are matched case-insensitively and returned in the library's spelling: "tlsv1.2,
    // TLSv1.3" gives "TLSv1.2,TLSv1.3". A single unknown name empties the whole result, and an
    // empty text yields empty.
    for (const QString& teil : text.split(u',', Qt::SkipEmptyParts)) {
        const auto treffer = std::find_if(namen.begin(), namen.end(), [&](const QString& n) {
            return n.compare(teil.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (treffer == namen.end())
            return QString();
        gewaehlt.append(*treffer);
    }
    return gewaehlt.join(u',');
}

QString TlsVorgabenPruefen(const TlsVorgaben& tls, const QString& datenquelle)
{
    const std::pair<const char*, const QString*> dateien[] = {
        {"SSLCA", &tls.ca}, {"SSLCERT", &tls.zertifikat}, {"SSLKEY", &tls.schluessel}};
    // Only the first unreadable file is reported. Empty settings are skipped.
    for (const auto& [schluessel, pfad] : dateien) {
        if (pfad->isEmpty())
            continue;
        const QFileInfo datei(*pfad);
        if (!datei.isFile() || !datei.isReadable())
            return u"Die Datei " + *pfad + u" (" + QLatin1StringView(schluessel) + u" der Datenquelle "
                + datenquelle + u") lässt sich nicht lesen.";
    }
    if (!tls.caPfad.isEmpty() && !QFileInfo(tls.caPfad).isDir())
        return u"Der Ordner " + tls.caPfad + u" (SSLCAPATH der Datenquelle " + datenquelle
            + u") lässt sich nicht lesen.";
    // A blank setting is allowed. A non-blank one that maps to no version is refused.
    if (!tls.versionen.trimmed().isEmpty() && TlsVersionen(tls.versionen).isEmpty())
        return u"TLSVERSION „" + tls.versionen + u"“ der Datenquelle " + datenquelle
            + u" nennt keine bekannte Version (erlaubt: TLSv1.2, TLSv1.3).";
    return QString();
}

bool IstTlsAbweisung(const QSqlError& fehler)
{
    // The native code comes as text, so the number is compared in that form.
    return fehler.nativeErrorCode() == QString::number(tlsFehlercode);
}

QString Verbindungsgrund(const QString& ort, const QString& server, const Verbindungsauftrag& auftrag,
                         const QSqlError& fehler)
{
    const QString text = fehler.databaseText();
    if (IstTlsAbweisung(fehler)) {
        const auto enthaelt = [&](const char* teil) { return text.contains(QLatin1StringView(teil)); };
        QString grund;
        // The first matching library text wins. An expired certificate is therefore named as
        // expired even if other checks would also fail.
        if (enthaelt("certificate has expired"))
            grund = u"Das Zertifikat des Servers " + ort + u" ist abgelaufen.";
        else if (enthaelt("certificate is not yet valid"))
            grund = u"Das Zertifikat des Servers " + ort + u" ist noch nicht gültig.";
        else if (enthaelt("Validation of SSL server certificate failed"))
            grund = u"Das Zertifikat des Servers " + ort + u" gehört nicht zu „" + ohnePort(server) + u"“.";
        else if (enthaelt("server does not support it"))
            grund = u"Der Server " + ort + u" bietet keine verschlüsselte Verbindung an, "
                + u"die Datenquelle verlangt sie.";
        else if (enthaelt("self-signed certificate") || enthaelt("unable to get local issuer certificate")
                 || enthaelt("unable to get issuer certificate") || enthaelt("unable to verify the first certificate")
                 || enthaelt("certificate signature failure"))
            grund = u"Das Zertifikat des Servers " + ort + u" ist von keiner bekannten Stelle ausgestellt.";
        else
            grund = u"Die verschlüsselte Verbindung zum Server " + ort + u" kam nicht zustande: " + text;
        return grund + u" Die Anmeldung wurde nicht versucht.";
    }
    QString grund = ort + u": " + fehler.text();
    // The hint is added only when TLS was not demanded but the server's greeting offered it.
    if (!auftrag.tls().verlangt() && auftrag.serverBietetTls())
        grund += QStringLiteral("\nDer Server bietet eine verschlüsselte Verbindung an. Nimmt er nur solche an "
                                "(require_secure_transport), muss die Datenquelle die TLS-Schlüssel nennen "
                                "(SSLCA, SSLVERIFY).");
    return grund;
}

TlsZustand LiesTlsZustand(const QSqlDatabase& db)
{
    TlsZustand z;
    // Qt 6.4 names the handle's type after the struct behind MYSQL.
    const QVariant griff = db.driver() ? db.driver()->handle() : QVariant();
    // A closed connection, or a handle of another type, yields the default state, which counts as
    // unencrypted.
    if (!db.isOpen() || (qstrcmp(griff.typeName(), "st_mysql*") != 0 && qstrcmp(griff.typeName(), "MYSQL*") != 0))
        return z;
    MYSQL* m = *static_cast<MYSQL* const*>(griff.constData());
    const char* chiffre = m ? mysql_get_ssl_cipher(m) : nullptr;
    if (!chiffre)
        return z;
    z.verschluesselt = true;
    z.chiffre = QString::fromLatin1(chiffre);
    const char* version = nullptr;
    if (mariadb_get_infov(m, MARIADB_CONNECTION_TLS_VERSION, &version) == 0 && version)
        z.version = QString::fromLatin1(version);
    // The OpenSSL session is reached through the connection's I/O layer. Without it no certificate
    // is read, but the version and cipher already set stay.
    SSL* sitzung = m->net.pvio && m->net.pvio->ctls ? static_cast<SSL*>(m->net.pvio->ctls->ssl) : nullptr;
    // The get1 call returns a reference of our own, which X509_free releases at the end.
    X509* zertifikat = sitzung ? SSL_get1_peer_certificate(sitzung) : nullptr;
    if (!zertifikat)
        return z;
    // The memory BIO's data is not terminated, so it is read with its length.
    if (BIO* text = BIO_new(BIO_s_mem())) {
        X509_NAME_print_ex(text, X509_get_subject_name(zertifikat), 0, XN_FLAG_RFC2253);
        char* daten = nullptr;
        const long laenge = BIO_get_mem_data(text, &daten);
        z.subjekt = QString::fromUtf8(daten, laenge);
        BIO_free(text);
    }
    const ASN1_TIME* ende = X509_get0_notAfter(zertifikat);
    tm zeit{};
    // tm counts years from 1900 and months from 0. The certificate time is UTC.
    if (ASN1_TIME_to_tm(ende, &zeit) == 1)
        z.ablauf = QDateTime(QDate(zeit.tm_year + 1900, zeit.tm_mon + 1, zeit.tm_mday),
                             QTime(zeit.tm_hour, zeit.tm_min, zeit.tm_sec), QTimeZone::utc());
    int tage = 0, sekunden = 0;
    // With a null start, the difference is measured from now. Leftover seconds are dropped, and an
    // expired certificate gives a negative count.
    if (ASN1_TIME_diff(&tage, &sekunden, nullptr, ende) == 1)
        z.restTage = tage;
    X509_free(zertifikat);
    return z;
}

QStringList TlsBeschreibung(const TlsZustand& z, const QString& ort)
{
    if (!z.verschluesselt)
        return {QStringLiteral("unverschlüsselt")};
    QStringList zeilen{u"verschlüsselt: " + z.version + u", " + z.chiffre};
    if (!z.subjekt.isEmpty())
        zeilen.append(u"Zertifikat: " + z.subjekt + u", gültig bis " + datum(z.ablauf) + u" (noch "
                      + tage(z.restTage) + u")");
    // The warning needs a read certificate. Thirty days left do not warn, 29 do, and an expired
    // certificate with negative days always warns.
    if (!z.subjekt.isEmpty() && z.restTage < tlsWarnTage)
        zeilen.append(u"Warnung: Das Zertifikat des Servers " + ort + u" läuft am "
                      + datum(z.ablauf) + u" ab (noch " + tage(z.restTage) + u").");
    return zeilen;
}

QList<std::pair<QString, QString>> TlsOptionszeilen(const TlsVorgaben& tls)
{
    // A data source without demanded TLS gives no lines at all, leaving the tools at their
    // defaults.
    if (!tls.verlangt())
        return {};
    QList<std::pair<QString, QString>> zeilen{{QStringLiteral("ssl"), QStringLiteral("1")},
                                              {QStringLiteral("ssl-verify-server-cert"), QStringLiteral("1")}};
    const std::pair<const char*, QString> werte[] = {
        {"ssl-ca", tls.ca},         {"ssl-capath", tls.caPfad},    {"ssl-cert", tls.zertifikat},
        {"ssl-key", tls.schluessel}, {"ssl-cipher", tls.chiffren}, {"tls-version", TlsVersionen(tls.versionen)}};
    // Only named settings become lines. The TLS version uses the library's spelling from
    // TlsVersionen and is left out when empty.
    for (const auto& [name, wert] : werte)
        if (!wert.isEmpty())
            zeilen.append({QLatin1StringView(name), wert});
    return zeilen;
}
