/*
 * Converts dates and timestamps between QDate or QDateTime and German dd.MM.yyyy text. Input is
 * read day first, two-digit years are expanded, and the result gets a calendar check.
 */
#include "Datum.h"

#include <QRegularExpression>

namespace datum {

std::optional<QDate> lese(const QString& text)
{
    // The year group is optional, so "1.2." matches with an empty year. Three-digit years do not
    // match at all.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{2}|\d{4})?\s*$)"));
    const auto treffer = form.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    const int tag = treffer.captured(1).toInt();
    const int monat = treffer.captured(2).toInt();
    const QString jahrText = treffer.captured(3);
    int jahr = QDate::currentDate().year();
    if (jahrText.size() == 2) {
        const int kurz = jahrText.toInt();
        // Example: "07" becomes 2007 and "63" becomes 1963.
        jahr = kurz < 50 ? 2000 + kurz : 1900 + kurz;
    } else if (jahrText.size() == 4) {
        jahr = jahrText.toInt();
    }
    // QDate marks impossible dates such as 31.02. as invalid, and they are refused here.
    const QDate ergebnis(jahr, monat, tag);
    if (!ergebnis.isValid())
        return std::nullopt;
    return ergebnis;
}

QString alsText(const QDate& tag)
{
    return tag.toString(QStringLiteral("dd.MM.yyyy"));
}

QString alsText(const QDateTime& zeitpunkt)
{
    return zeitpunkt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

std::optional<QDateTime> leseZeitpunkt(const QString& text)
{
    // The timestamp must match exactly, seconds included. Only blanks at either end are removed.
    const QDateTime z = QDateTime::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (!z.isValid())
        return std::nullopt;
    return z;
}

QString heute()
{
    return alsText(QDate::currentDate());
}

}  // namespace datum
