#pragma once
// German number notation, independent of the machine's locale: "." groups
// thousands, "," separates decimals. Every rounding rounds halves to even.

#include <QString>
#include <optional>

namespace zahlen {

// Rounds to `stellen` (≥ 0) decimals, halves to the even neighbour, judged by
// the shortest decimal of `wert`: 2101.365 is a half cent and gives 2101.36.
// Sums of money are better kept in cents (Geld.h), which uses this for the
// one step from a double to cents.
double rundeHalbGerade(double wert, int stellen = 0);
inline double aufCent(double wert) { return rundeHalbGerade(wert, 2); }
inline double aufEuro(double wert) { return rundeHalbGerade(wert, 0); }

// Formats with a pattern of the kind spreadsheets and the screens use:
// "#,##0.00", "#,##0", "#,####", "0.00", "0", "0%", "0.00%". A "," in the
// pattern asks for thousands groups; digits after "." are the decimals; a
// pattern without any "0" shows zero as an empty text.
QString formatiere(double wert, QStringView muster);
inline QString alsGeld(double wert) { return formatiere(wert, u"#,##0.00"); }
inline QString alsGanzzahl(double wert) { return formatiere(wert, u"#,####"); }

// Removes every "." from a typed number before it is converted.
QString StripThousandsPoints(QString text);

// Reads a number typed in German notation ("1.500.000,5", "-3", "12,"),
// thousands points anywhere are ignored. Blanks around it are allowed.
std::optional<double> leseZahl(const QString& text);
std::optional<qint64> leseGanzzahl(const QString& text);

}  // namespace zahlen
