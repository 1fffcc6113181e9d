#pragma once
// The files a clerk chooses: camt.053 documents, or zip archives of them as
// banks deliver them. Each file is read whole or not at all; a file that is
// too large, unpacks beyond the limits, is broken or hostile is named with
// its reason and contributes nothing.

#include "platform/kontoauszug/CamtLeser.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Kontoauszugdateien {
    QList<CamtUmsatz> umsaetze;  // in the order of the files and their documents
    QStringList fehler;          // one German message per file or document not read
    int dokumente = 0;           // documents read
};

inline constexpr qint64 kontoauszugHoechstgroesse = 100LL * 1024 * 1024;  // a file, or a document in a zip
inline constexpr qint64 kontoauszugZipEntpackt = 200LL * 1024 * 1024;     // all documents of a zip
inline constexpr qint64 kontoauszugZipVerhaeltnis = 200;                  // unpacked : packed, per part
inline constexpr qint64 kontoauszugZipTeile = 1000;

Kontoauszugdateien KontoauszuegeLesen(const QStringList& pfade);
