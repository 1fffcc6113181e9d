#pragma once
// The audit trail's set-up: the table `protokoll` (and its archive) and the
// triggers that fill it on every change of a money or status column,
// whichever client makes the change. The program names its user to the
// session (TDaten::setzeAnwender); a write from any other client is
// recorded with the server account that made it.

#include <QString>
#include <QStringList>

class TDaten;

// Creates the two tables where they are missing and (re)creates every
// trigger; rows already in the trail stay. Safe to run again on a database
// that has them, which is how an older database gets its trail.
bool ProtokollEinrichten(TDaten& daten, QString* fehler = nullptr);

// The GRANT statements that give the programs' own server account what
// they need and no more: every table read and written, the trail only read
// and appended to, the archive only read. `konto` is written as the server
// expects it, e.g. 'parzo'@'%'.
QStringList programmkontoRechte(const QString& datenbank, const QString& konto);

// Rows younger than this are never removed from the trail, by anyone.
inline constexpr int protokollMindestJahre = 10;
