#pragma once
// The entry rules of the units and parking tables. A cell is typed without
// thousands points and with the decimal comma; "0" appended to what was
// typed must read as a number, so that an empty entry and "12," pass. Saving
// reads a cell by the same rule, so that whatever the check let through
// converts, and a value the column cannot hold is refused at the check.

#include <QString>
#include <optional>

class Tabelle;

namespace zellpruefung {

// The largest amount a decimal(12,2) column holds, plus one cent.
inline constexpr double geldgrenze = 1e10;

std::optional<double> kommazahl(const QString& text, double grenze = geldgrenze);
std::optional<int> ganzzahl(const QString& text);

// A cell's number: a stored number as it is, a typed text by the rules
// above; 0 for what does not convert.
double zahl(const Tabelle& t, int zeile, int spalte);
int nummer(const Tabelle& t, int zeile, int spalte);

}  // namespace zellpruefung
