/*
 * Keeps a cell rectangle normalised, writes it as text and parses "B3" or "A1:M7".
 */
#include "Bereich.h"

#include <algorithm>

// Orders each coordinate separately, so corners A5 and C2 give von A2 and bis C5.
Bereich::Bereich(Adresse a, Adresse b)
    : von{std::min(a.zeile, b.zeile), std::min(a.spalte, b.spalte)},
      bis{std::max(a.zeile, b.zeile), std::max(a.spalte, b.spalte)}
{
}

QString Bereich::text() const
{
    if (von == bis)
        return von.text();
    return von.text() + u':' + bis.text();
}

std::optional<Bereich> leseBereich(QStringView text)
{
    // Only the first colon splits the text; each side is trimmed before parsing.
    const qsizetype doppelpunkt = text.indexOf(u':');
    if (doppelpunkt < 0) {
        const auto a = leseAdresse(text.trimmed());
        return a ? std::optional<Bereich>(Bereich(*a)) : std::nullopt;
    }
    const auto a = leseAdresse(text.left(doppelpunkt).trimmed());
    const auto b = leseAdresse(text.mid(doppelpunkt + 1).trimmed());
    if (!a || !b)
        return std::nullopt;
    return Bereich(*a, *b);
}
