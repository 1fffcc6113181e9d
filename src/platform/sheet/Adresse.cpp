/*
 * Converts between cell addresses and their text. Column numbers become letters counted from 1
 * ("A" is 1, "Z" is 26, "AA" is 27), and text like "B3" or "$B$3" is read back into an Adresse
 * within the sheet limits.
 */
#include "Adresse.h"

QString Adresse::text() const
{
    return spaltenName(spalte) + QString::number(zeile);
}

QString spaltenName(int spalte)
{
    QString name;
    while (spalte > 0) {
        // For example, 28 gives rest 1 ("B") and then 1, which gives rest 0 ("A"), so the name is
        // "AB". A column of zero or below gives an empty name.
        const int rest = (spalte - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        spalte = (spalte - 1) / 26;
    }
    return name;
}

std::optional<int> leseSpaltenName(QStringView name)
{
    // Three letters reach up to ZZZ (18278), which is more than maxSpalte, so the check below is
    // still needed.
    if (name.isEmpty() || name.size() > 3)
        return std::nullopt;
    int spalte = 0;
    for (QChar c : name) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return std::nullopt;
        spalte = spalte * 26 + (u - u'A' + 1);
    }
    if (spalte > Adresse::maxSpalte)
        return std::nullopt;
    return spalte;
}

std::optional<Adresse> leseAdresse(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype buchstaben = i;
    while (i < text.size() && text[i].isLetter())
        ++i;
    const auto spalte = leseSpaltenName(text.mid(buchstaben, i - buchstaben));
    if (!spalte)
        return std::nullopt;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const QStringView ziffern = text.mid(i);
    // Seven digits at most keep the number within int before gueltig checks it against maxZeile. A
    // leading zero, including a bare "0", is refused.
    if (ziffern.isEmpty() || ziffern.size() > 7 || ziffern[0] == u'0')
        return std::nullopt;
    int zeile = 0;
    for (QChar c : ziffern) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        zeile = zeile * 10 + (c.unicode() - u'0');
    }
    const Adresse a{zeile, *spalte};
    if (!a.gueltig())
        return std::nullopt;
    return a;
}
