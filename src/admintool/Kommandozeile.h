#pragma once
// parzo-db: setting up and checking the database from a shell, for
// administrators and scripts. It reads the same data source "PARZO" as the
// two programs.
//
//   parzo-db setup [--demo] [--bank NAME]  drop and create every table
//   parzo-db check            compare the database with today's schema; each
//                             server's connection and its encryption
//   parzo-db upgrade [--sicherung DATEI]   back up, then convert in place
//   parzo-db backup [DATEI] / restore DATEI
//   parzo-db bankname NAME    the bank's name the form letters print
//   parzo-db adduser NAME [--rolle ROLLE]   ask for a password twice and store its hash
//   parzo-db rolle NAME ROLLE  Sachbearbeitung, Kreditentscheidung or Revision
//   parzo-db protokoll [--objekt ID | --bauvorhaben ID | --anwender NAME]
//            [--von DATUM] [--bis DATUM] [--csv]     read the audit trail
//   parzo-db protokoll --aufbewahren JAHRE           archive its old rows

#include <QStringList>
#include <QTextStream>
#include <functional>

// Exit codes: 0 success, 1 usage, 2 data source, 3 connection, 4 database,
// 5 the database is not current (check).
int parzoDb(const QStringList& argumente, QTextStream& aus, QTextStream& fehler,
            const std::function<QString(const QString& frage)>& passwortLesen);
