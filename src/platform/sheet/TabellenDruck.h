#pragma once
// Prints a sheet with its print settings: the print area over as many pages
// as it needs across and down, title rows on every page, header and footer
// per page with the page number filled in, landscape or portrait, margins,
// horizontal centring and grid lines as set.

#include "platform/sheet/Tabelle.h"

#include <optional>

class QPrinter;
class QWidget;

class TabellenDruck {
public:
    // Asks with the print dialog; false when the user cancelled.
    static bool druckeMitDialog(const Tabelle& t, QWidget* eltern);
    // Returns the German message when the file cannot be written.
    static std::optional<QString> druckeAlsPdf(const Tabelle& t, const QString& pfad);
    // Prints onto a printer that is set up already; page size and
    // orientation are set here from the sheet.
    static std::optional<QString> drucke(const Tabelle& t, QPrinter& drucker);

    static void richteEin(const Tabelle& t, QPrinter& drucker);
};
