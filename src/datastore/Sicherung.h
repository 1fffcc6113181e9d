#pragma once
// Backup and restore of the data source's database with the server's own
// tools (mariadb-dump, mariadb). The password and the TLS keys reach them
// only through an option file readable by this user alone, never on a
// command line; with TLS keys they verify the server as the programs do.
//
// A backup is one gzip file: a header of comment lines naming the program
// version, the schema state and the date, then the dump of every table,
// taken in one transaction while clerks keep working.

#include "datastore/Datenquelle.h"

#include <QDateTime>
#include <QString>
#include <functional>

class TDaten;

struct Sicherungskopf {
    QString programm;
    int schema = 0;
    QDateTime datum;
    QString datenbank;
};

// Told how many bytes have been read or written so far.
using Bytemelder = std::function<void(qint64 bytes)>;

// Writes the backup to `datei` (replaced only when complete); false with a
// German reason in `fehler`. `quelle` names one server (TDaten::quelleDesKnotens).
bool SicherungSchreiben(const Datenquelle& quelle, int schema, const QString& datei, QString* fehler,
                        const Bytemelder& fortschritt = {});

// Reads the whole file and checks it: a damaged, cut or foreign file is
// refused. `dump` gets the SQL text after the header.
bool SicherungLesen(const QString& datei, Sicherungskopf* kopf, QByteArray* dump, QString* fehler);

// Replaces the tables of the database with those of the backup in one step:
// they are loaded beside the current ones first, and swapped only when all
// of them arrived. A backup of another schema state is refused before the
// database is touched. The audit trail is kept, with the backup's rows it
// lacks added, and records the restore.
bool SicherungEinspielen(TDaten& daten, const QString& datei, QString* fehler,
                         const Bytemelder& fortschritt = {});

// The file name a backup gets by default: domaro-DATENBANK-JJJJMMTT-hhmmss.sql.gz.
QString SicherungsdateiVorschlag(const QString& datenbank, const QDateTime& jetzt);
