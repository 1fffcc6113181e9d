#pragma once
// Reads the first sheet of an .xlsx file with liborcus: values, texts,
// formulas, number formats, fonts, fills, borders, locking, column widths,
// hidden columns and rows, frozen rows. Formulas are computed anew by this
// sheet; liborcus does not hand over page set-up, so print settings stay
// those of the sheet.

#include "platform/sheet/Tabelle.h"

#include <optional>

class XlsxLeser {
public:
    // Replaces the sheet's contents. A missing, corrupt or truncated file
    // gives a German message and leaves the sheet as it was.
    static std::optional<QString> lade(const QString& pfad, Tabelle& ziel);
};
