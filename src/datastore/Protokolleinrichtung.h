#pragma once
// The audit trail's set-up: the table `protokoll` (and its archive) and the
// triggers that fill it on every change of a money or status column,
// whichever client makes the change. The program names its user to the
// session (TDaten::setzeAnwender); a write from any other client is
// recorded with the server account that made it.

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDaten;

// Creates the two tables where they are missing and (re)creates every
// trigger; rows already in the trail stay. Safe to run again on a database
// that has them, which is how an older database gets its trail.
bool ProtokollEinrichten(TDaten& daten, QString* fehler = nullptr);

// The GRANT statements that give the programs' own server account what
// they need and no more: every table read and written, the trail and its
// archive only read (the triggers write the trail as their definer, so a
// client with the programs' password cannot add a row that looks like a
// clerk's). `konto` is written as the server expects it, e.g. 'parzo'@'%'.
QStringList programmkontoRechte(const QString& datenbank, const QString& konto);

// Every trigger the set-up creates, with the table it watches.
struct Protokollausloeser {
    QString name;
    QString tabelle;
};
QList<Protokollausloeser> ProtokollAusloeser();

// A restore keeps the trail: of the trail's tables that exist here and that
// the backup loaded as twins (`tabellen`, see Umstellung.h), the twins' rows
// the trail lacks are added, none twice by ID. Returns those tables: their
// twins are dropped instead of swapped in. Throws DatenbankFehler.
QStringList ProtokollAusZwillingenErgaenzen(TDaten& daten, const QStringList& tabellen);

// Records a restore in the trail: who (the program's user, else the server
// account), when, the backup's file and the date it was written.
// Throws DatenbankFehler.
void WiederherstellungProtokollieren(TDaten& daten, const QString& datei, const QDateTime& stand);

// Rows younger than this are never removed from the trail, by anyone.
inline constexpr int protokollMindestJahre = 10;
