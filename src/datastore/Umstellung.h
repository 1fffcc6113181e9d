#pragma once
// parzo-db upgrade: brings the database of an earlier installation to the
// tables the set-up creates today, data kept. Each outdated table is copied
// into a new twin of today's shape; only when every copy succeeded are all
// twins swapped in with one RENAME, which the server does atomically. Any
// failure before drops the twins and leaves the database as it was.

#include <QString>
#include <QStringList>
#include <functional>

class TDaten;

struct Umstellungsergebnis {
    bool ok = false;
    bool geaendert = false;
    QString sicherung;          // the backup file written first
    QStringList umgestellt;     // tables converted, in order
    QString fehler;             // German, names the table
};

// `meldung` is told each step as it happens (one German line).
Umstellungsergebnis DatenbankUmstellen(TDaten& daten, const QString& sicherungsdatei,
                                       const std::function<void(const QString&)>& meldung = {});

// The prefix of the twins while they are filled.
inline constexpr auto zwillingsVorsatz = "domaro_neu_";

// Swaps every twin domaro_neu_X in for X in one RENAME and drops the old
// tables; ZwillingeVerwerfen drops what an aborted run left. Both throw
// DatenbankFehler.
void ZwillingeEinsetzen(TDaten& daten, const QStringList& tabellen);
void ZwillingeVerwerfen(TDaten& daten, const QStringList& tabellen);
