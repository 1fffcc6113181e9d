#pragma once
// Reads the first sheet of an .xlsx file with liborcus: values, texts,
// formulas with the results the file stored, number formats, fonts, fills,
// borders, locking, column widths, hidden and grouped columns, row heights,
// hidden rows, frozen rows. Nothing is recomputed on loading: each formula
// shows its stored result until a cell it reads changes. liborcus does not
// hand over page set-up, so print settings stay those of the sheet.

#include "platform/sheet/Tabelle.h"

#include <optional>

class XlsxLeser {
public:
    // Replaces the sheet's contents. A missing, corrupt, truncated or
    // oversized file (a zip bomb) gives a German message and leaves the
    // sheet as it was.
    static std::optional<QString> lade(const QString& pfad, Tabelle& ziel);
};
