#include "datastore/Datenquelle.h"

#include <QStringList>
#include <odbcinst.h>
#include <vector>

namespace {

constexpr const char* iniDatei = "odbc.ini";

// All section names of the user's and the system's odbc.ini, in file order.
std::optional<QStringList> abschnitte()
{
    std::vector<char> puffer(64 * 1024);
    const int n = SQLGetPrivateProfileString(nullptr, nullptr, "", puffer.data(),
                                             int(puffer.size()), iniDatei);
    if (n < 0)
        return std::nullopt;
    QStringList namen;
    const char* p = puffer.data();
    const char* ende = puffer.data() + std::min<size_t>(size_t(n), puffer.size());
    while (p < ende && *p) {
        const QString name = QString::fromLocal8Bit(p);
        namen.append(name);
        p += qstrlen(p) + 1;
    }
    return namen;
}

std::optional<QString> wert(const QString& abschnitt, const char* schluessel)
{
    char puffer[1024] = {};
    const QByteArray a = abschnitt.toLocal8Bit();
    const int n = SQLGetPrivateProfileString(a.constData(), schluessel, "", puffer,
                                             int(sizeof puffer), iniDatei);
    if (n < 0)
        return std::nullopt;
    return QString::fromLocal8Bit(puffer).trimmed();
}

}  // namespace

DatenquellenSuche sucheDatenquelle()
{
    SQLSetConfigMode(ODBC_BOTH_DSN);
    const auto namen = abschnitte();
    if (!namen)
        return {std::nullopt, 4};
    QString gefunden;
    for (const QString& name : *namen)
        if (name.trimmed().toUpper() == u"PARZO")
            gefunden = name;
    if (gefunden.isEmpty())
        return {std::nullopt, 3};

    Datenquelle q;
    q.name = gefunden;
    const auto treiber = wert(gefunden, "Driver");
    const auto server = wert(gefunden, "SERVER");
    const auto port = wert(gefunden, "PORT");
    const auto datenbank = wert(gefunden, "DATABASE");
    auto benutzer = wert(gefunden, "UID");
    auto passwort = wert(gefunden, "PWD");
    const auto socket = wert(gefunden, "SOCKET");
    if (benutzer && benutzer->isEmpty())
        benutzer = wert(gefunden, "User");
    if (passwort && passwort->isEmpty())
        passwort = wert(gefunden, "Password");
    if (!treiber || !server || !port || !datenbank || !benutzer || !passwort || !socket)
        return {std::nullopt, 4};

    q.treiber = *treiber;
    q.server = *server;
    q.portText = *port;
    bool ok = false;
    const int p = port->toInt(&ok);
    q.port = ok && p > 0 && p < 65536 ? p : 3306;
    q.datenbank = *datenbank;
    q.benutzer = *benutzer;
    q.passwort = *passwort;
    q.socket = *socket;
    return {q, 0};
}
