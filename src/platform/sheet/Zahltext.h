#pragma once
// Numbers written as texts in the sheet's German form: what a user types
// into a cell, what a text in arithmetic must look like to count as a
// number, and how a number reads when it is joined to a text.

#include <QString>
#include <optional>

// "12,5", "-1.234,5", "1500": thousands points count only in groups of
// three, so "12.5" and the date "1.2.2003" stay texts.
std::optional<double> leseTextzahl(const QString& text);

// Up to 15 significant digits with a decimal comma, as the editor shows a
// number and as "&" joins it to a text: 123456789,12.
QString zahlAlsText(double wert);
