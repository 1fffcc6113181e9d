/*
 * Builds the report for "Verbindung testen". Each server of the data source gets its own TDaten,
 * connected to that server alone. A refused or failed connection, or a failing state query, yields
 * one line with the reason. A reachable server yields its cluster state followed by indented TLS
 * lines. The server that matches knotenInBenutzung is marked.
 */
#include "admintool/Verbindungstest.h"

#include "datastore/TDaten.h"

namespace {
constexpr auto einzug = QLatin1StringView("    ");
}

QStringList Verbindungsbericht(const Datenquelle& quelle, const QString& knotenInBenutzung)
{
    QStringList zeilen;
    for (const ServerAdresse& k : quelle.knoten()) {
        // The copy keeps every other setting of the source and replaces only the server, with
        // "host:port".
        Datenquelle einzeln = quelle;
        einzeln.server = k.server + u':' + QString::number(k.port);
        const QString ort = einzeln.server;
        TDaten daten;
        QString fehler;
        QString zeile;
        QStringList tls;
        if (!daten.verbinde(einzeln, &fehler)) {
            // The reason names the server already.
            zeile = ort + (daten.abgewieseneKnoten().isEmpty() ? u" – nicht erreichbar: " : u" – abgewiesen: ")
                + fehler.mid(fehler.startsWith(ort + u": ") ? ort.size() + 2 : 0);
        } else {
            try {
                const KnotenZustand z = daten.knotenZustand();
                zeile = ort + u" – "
                    + (z.imCluster ? z.zustand + u", Clustergröße " + QString::number(z.clustergroesse)
                                   : QStringLiteral("einzelner Server, kein Cluster"));
                tls = TlsBeschreibung(daten.verschluesselung(), ort);
            } catch (const DatenbankFehler& f) {
                // A query that fails after the connection succeeded also counts as unreachable,
                // and no TLS lines are added.
                zeile = ort + u" – nicht erreichbar: " + f.text;
            }
        }
        // The match is on the exact "host:port" text.
        if (ort == knotenInBenutzung)
            zeile += QStringLiteral(" (in Benutzung)");
        zeilen.append(zeile);
        for (const QString& t : tls)
            zeilen.append(einzug + t);
    }
    return zeilen;
}
