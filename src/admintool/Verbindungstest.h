#pragma once
// "Verbindung testen": each server of the data source, asked on a connection
// of its own, with its state as a cluster node and its encryption; the one
// the program works on is marked.

#include "datastore/Datenquelle.h"

#include <QStringList>

// One line per server: "127.0.0.1:3306 – Synced, Clustergröße 3 (in Benutzung)",
// "… – einzelner Server, kein Cluster", "… – nicht erreichbar: <reason>",
// "… – abgewiesen: <reason>" for a server that failed the checks of TLS;
// under each reachable one, indented, its encryption (TlsBeschreibung).
QStringList Verbindungsbericht(const Datenquelle& quelle, const QString& knotenInBenutzung);
