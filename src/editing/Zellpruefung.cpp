/*
 * Checks typed cell text against the decimal-comma and integer entry rules and converts it, and
 * reads a table cell's number by the same rules. A regular expression decides the form, zahlen
 * reads the value, and a bound refuses what the column cannot hold.
 */
#include "editing/Zellpruefung.h"

#include "platform/core/Zahlen.h"
#include "platform/sheet/Tabelle.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zellpruefung {

std::optional<double> kommazahl(const QString& text, double grenze)
{
    // Accepts an optional minus, digits and at most one comma followed by digits. There are no
    // thousands points: "12,5" and "-," pass, "1.000" fails.
    static const QRegularExpression form(QStringLiteral("^\\s*-?[0-9]*(,[0-9]*)?\\s*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    // The check appends "0"; the value is read from what was typed, an empty
    // entry or a lone sign being 0.
    QString t = text.trimmed();
    if (t.isEmpty() || t == u"-" || t.endsWith(u','))
        t += u'0';
    const std::optional<double> wert = zahlen::leseZahl(t);
    // With the default bound, 9999999999,99 passes and 10000000000 is refused.
    if (!wert || std::abs(*wert) >= grenze)
        return std::nullopt;
    // The value is rounded to cents, so more than two typed decimals are not kept.
    return zahlen::aufCent(*wert);
}

std::optional<int> ganzzahl(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*-?[0-9]*\\s*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    QString t = text.trimmed();
    if (t.isEmpty() || t == u"-")
        t += u'0';
    const std::optional<qint64> wert = zahlen::leseGanzzahl(t);
    // A value beyond the int range, such as "3000000000", is refused.
    if (!wert || std::abs(*wert) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*wert);
}

double zahl(const Tabelle& t, int zeile, int spalte)
{
    const Wert w = t.wert(zeile, spalte);
    if (w.istZahl())
        return w.zahl();
    return w.istText() ? kommazahl(w.text()).value_or(0) : 0;
}

int nummer(const Tabelle& t, int zeile, int spalte)
{
    const Wert w = t.wert(zeile, spalte);
    if (w.istZahl() && std::abs(w.zahl()) <= std::numeric_limits<int>::max())
        return int(std::lround(w.zahl()));
    return w.istText() ? ganzzahl(w.text()).value_or(0) : 0;
}

}  // namespace zellpruefung
