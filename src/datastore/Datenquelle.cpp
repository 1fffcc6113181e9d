/*
 * Finds the ODBC data source whose section name is PARZO, ignoring case and surrounding blanks, by
 * searching the user file, the system odbc.ini and a local odbc.ini in that order. Its connection
 * keys and TLS keys are read through odbcinst. sucheDatenquelle reports code 0 with the source, 3
 * when no file holds the section, and 4 when a file or key cannot be read. The remaining functions
 * work on a found source: a warning about a readable password, the searched locations for display,
 * and the server list split into nodes.
 */
#include "datastore/Datenquelle.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <odbcinst.h>
#include <vector>

namespace {

// The files are named by their full path: odbcinst caches values by the file
// name it was given for 20 seconds, and a plain "odbc.ini" would hand a
// process the values of a configuration it no longer has.
QStringList konfigurationsdateien()
{
    // ODBCINI names the user file itself, while ODBCSYSINI names only the directory that holds the
    // system odbc.ini.
    QString benutzer = qEnvironmentVariable("ODBCINI");
    if (benutzer.isEmpty())
        benutzer = QDir::homePath() + u"/.odbc.ini";
    QString system = qEnvironmentVariable("ODBCSYSINI");
    if (system.isEmpty())
        system = QStringLiteral("/etc");
    QString lokal = qEnvironmentVariable("XDG_DATA_HOME");
    if (lokal.isEmpty())
        lokal = QDir::homePath() + u"/.local/share";
    return {benutzer, system + u"/odbc.ini", lokal + u"/domaro/odbc.ini"};
}

// All section names of one file, in file order; nullopt when it cannot be read.
std::optional<QStringList> abschnitte(const QByteArray& datei)
{
    // With no section given, the buffer is filled with zero-terminated names ended by an empty
    // one. For example, "A\0B\0\0" yields A and B, and the loop stops at the buffer's end even
    // without a final terminator.
    std::vector<char> puffer(64 * 1024);
    const int n = SQLGetPrivateProfileString(nullptr, nullptr, "", puffer.data(),
                                             int(puffer.size()), datei.constData());
    if (n < 0)
        return std::nullopt;
    QStringList namen;
    const char* p = puffer.data();
    const char* ende = puffer.data() + puffer.size();
    while (p < ende && *p) {
        namen.append(QString::fromLocal8Bit(p));
        p += qstrnlen(p, size_t(ende - p)) + 1;
    }
    return namen;
}

std::optional<QString> wert(const QByteArray& datei, const QString& abschnitt, const char* schluessel)
{
    // The buffer is zero-filled, so it still reads as a terminated string if the call writes
    // nothing.
    char puffer[1024] = {};
    const QByteArray a = abschnitt.toLocal8Bit();
    const int n = SQLGetPrivateProfileString(a.constData(), schluessel, "", puffer,
                                             int(sizeof puffer), datei.constData());
    if (n < 0)
        return std::nullopt;
    return QString::fromLocal8Bit(puffer).trimmed();
}

bool istJa(const QString& wert)
{
    static const QStringList ja = {QStringLiteral("1"), QStringLiteral("on"), QStringLiteral("yes"),
                                   QStringLiteral("true"), QStringLiteral("ja")};
    // The value is trimmed and compared without regard to case. For example, " Yes" counts as
    // true, while "2" or "y" count as false.
    return ja.contains(wert.trimmed(), Qt::CaseInsensitive);
}

// The TLS keys; nullopt when one of them cannot be read.
std::optional<TlsVorgaben> tlsVorgaben(const QByteArray& datei, const QString& abschnitt)
{
    TlsVorgaben t;
    const std::pair<const char*, QString*> texte[] = {
        {"SSLCA", &t.ca},          {"SSLCAPATH", &t.caPfad},  {"SSLCERT", &t.zertifikat},
        {"SSLKEY", &t.schluessel}, {"SSLCIPHER", &t.chiffren}, {"TLSVERSION", &t.versionen}};
    // A missing key yields the default empty string, but a failed read discards every TLS value
    // read so far.
    for (const auto& [schluessel, ziel] : texte) {
        const auto w = wert(datei, abschnitt, schluessel);
        if (!w)
            return std::nullopt;
        *ziel = *w;
    }
    const auto pruefen = wert(datei, abschnitt, "SSLVERIFY");
    if (!pruefen)
        return std::nullopt;
    t.pruefen = istJa(*pruefen);
    return t;
}

}  // namespace

bool TlsVorgaben::verlangt() const
{
    // TLS is required once verification is switched on or any certificate, key, cipher or version
    // text is set.
    return pruefen || !ca.isEmpty() || !caPfad.isEmpty() || !zertifikat.isEmpty() || !schluessel.isEmpty()
        || !chiffren.isEmpty() || !versionen.isEmpty();
}

DatenquellenSuche sucheDatenquelle()
{
    // The first existing file that holds the section decides, and later files are not read.
    for (const QString& pfad : konfigurationsdateien()) {
        if (!QFileInfo::exists(pfad))
            continue;
        const QByteArray datei = QFile::encodeName(pfad);
        const auto namen = abschnitte(datei);
        // An unreadable file ends the whole search with 4 instead of moving on to the next file.
        if (!namen)
            return {std::nullopt, 4};
        QString gefunden;
        // When several section names match, the last one in file order is used.
        for (const QString& name : *namen)
            if (name.trimmed().toUpper() == u"PARZO")
                gefunden = name;
        if (gefunden.isEmpty())
            continue;

        const auto treiber = wert(datei, gefunden, "Driver");
        const auto server = wert(datei, gefunden, "SERVER");
        const auto port = wert(datei, gefunden, "PORT");
        const auto datenbank = wert(datei, gefunden, "DATABASE");
        auto benutzer = wert(datei, gefunden, "UID");
        auto passwort = wert(datei, gefunden, "PWD");
        const auto socket = wert(datei, gefunden, "SOCKET");
        const auto tls = tlsVorgaben(datei, gefunden);
        // An empty UID or PWD falls back to the User or Password key of the same section.
        if (benutzer && benutzer->isEmpty())
            benutzer = wert(datei, gefunden, "User");
        if (passwort && passwort->isEmpty())
            passwort = wert(datei, gefunden, "Password");
        if (!treiber || !server || !port || !datenbank || !benutzer || !passwort || !socket || !tls)
            return {std::nullopt, 4};

        Datenquelle q;
        q.name = gefunden;
        q.datei = pfad;
        q.treiber = *treiber;
        q.server = *server;
        q.portText = *port;
        bool ok = false;
        const int p = port->toInt(&ok);
        // portText keeps the raw value. For example, "3307" gives 3307, while "abc", "0" or
        // "70000" give 3306.
        q.port = ok && p > 0 && p < 65536 ? p : 3306;
        q.datenbank = *datenbank;
        q.benutzer = *benutzer;
        q.passwort = *passwort;
        q.socket = *socket;
        q.tls = *tls;
        return {q, 0};
    }
    return {std::nullopt, 3};
}

QString PasswortLesbarWarnung(const Datenquelle& quelle)
{
    const QFileInfo datei(quelle.datei);
    // A warning is issued only when a password is set and the file grants read permission to its
    // group or to others.
    if (quelle.passwort.isEmpty() || !datei.exists()
        || !(datei.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
        return QString();
    return u"Die Datei " + quelle.datei + u" mit dem Passwort der Datenquelle " + quelle.name
        + u" ist für andere lesbar. Bitte erlauben Sie das Lesen nur ihrem Besitzer (chmod 600 "
        + quelle.datei + u").";
}

QString Datenquellenorte()
{
    const QString heim = QDir::homePath();
    QStringList orte;
    for (QString pfad : konfigurationsdateien()) {
        // For example, /home/u/.odbc.ini with home /home/u is shown as ~/.odbc.ini.
        if (pfad.startsWith(heim + u'/'))
            pfad.replace(0, heim.size(), QStringLiteral("~"));
        orte.append(pfad);
    }
    return orte.join(u", ");
}

QList<ServerAdresse> Datenquelle::knoten() const
{
    QList<ServerAdresse> liste;
    // Each comma-separated entry takes the source's port unless it names its own. For example,
    // "db1:3307, db2" with port 3306 gives db1:3307 and db2:3306, and blank entries are dropped.
    for (const QString& teil : server.split(u',')) {
        const QString eintrag = teil.trimmed();
        if (eintrag.isEmpty())
            continue;
        ServerAdresse k{eintrag, port};
        // One colon separates a port; an IPv6 address has several and no port.
        const int doppelpunkt = eintrag.lastIndexOf(u':');
        // A colon in the first position, or a suffix that is not a port from 1 to 65535, leaves
        // the whole entry as the host with the default port.
        if (doppelpunkt > 0 && eintrag.count(u':') == 1) {
            bool ok = false;
            const int p = eintrag.mid(doppelpunkt + 1).toInt(&ok);
            if (ok && p > 0 && p < 65536)
                k = {eintrag.left(doppelpunkt).trimmed(), p};
        }
        liste.append(k);
    }
    return liste;
}
