#pragma once
// Reading the audit trail and moving its old rows to the archive.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDaten;

struct Protokolleintrag {
    qint64 id = 0;
    QDateTime zeit;
    QString anwender;  // the user the program named, else the server account
    QString konto;     // the server account that wrote
    QString tabelle;   // "datenbank" for a restore
    qint64 datensatz = 0;
    QString spalte;
    QString alt;
    QString neu;
    QString art;       // "Neu", "Änderung", "Löschung", "Einspielen"
    qint64 objekt = 0;       // 0: not a unit's row
    qint64 bauvorhaben = 0;  // 0: no project
};

struct Protokollfilter {
    enum class Nach { Alle, Objekt, Bauvorhaben, Anwender };
    Nach nach = Nach::Alle;
    qint64 id = 0;     // unit or project
    QString anwender;
    std::optional<QDate> von;
    std::optional<QDate> bis;  // including that day
};

// Oldest first. Throws DatenbankFehler.
QList<Protokolleintrag> ProtokollLesen(TDaten& daten, const Protokollfilter& filter);
// The same row by row, read from the server page by page: however large the
// trail, only one page is held at a time.
void ProtokollLesen(TDaten& daten, const Protokollfilter& filter,
                    const std::function<void(const Protokolleintrag&)>& jeEintrag);
// One row's history, oldest first (e.g. table "einzahlung", its ID).
QList<Protokolleintrag> VerlaufLesen(TDaten& daten, const QString& tabelle, qint64 id);

// Moves every row older than `jahre` years into the archive in one
// transaction and returns how many moved. Fewer than the minimum
// retention years are refused with std::invalid_argument; the server
// refuses to delete a younger row on its own as well.
qint64 ProtokollArchivieren(TDaten& daten, int jahre);

// Semicolon-separated with a header line, as a German spreadsheet opens it,
// written row by row.
QString ProtokollCsvKopf();
QString ProtokollCsvZeile(const Protokolleintrag& e);  // with its line break
