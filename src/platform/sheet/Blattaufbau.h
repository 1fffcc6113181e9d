#pragma once
// The shape of a sheet apart from its cells: extent, column widths and row
// heights (0 hides), column formats, frozen rows, zoom and protection.

#include "platform/sheet/Zellformat.h"

#include <QHash>

struct Blattaufbau {
    static constexpr double standardbreite = 10.0;  // characters of the digit "0"
    static constexpr double standardhoehe = 12.75;  // points

    int zeilenzahl = 100;
    int spaltenzahl = 26;
    QHash<int, double> spaltenbreiten;
    QHash<int, int> spaltenebenen;  // outline levels 1 to 7 of grouped columns
    QHash<int, double> zeilenhoehen;
    QHash<int, Zellformat> spaltenformate;
    // What a cell and its column leave open: Arial 10, locked. Locking only
    // takes effect while the sheet is protected, as in every spreadsheet.
    Zellformat standardformat{std::nullopt, QStringLiteral("Arial"), 10.0, false, std::nullopt,
                              true, Ausrichtung::Standard, KeinRahmen};
    int fixierteZeilen = 0;  // rows from the top that stay when scrolling
    int zoom = 100;          // percent
    bool schutz = false;
};
