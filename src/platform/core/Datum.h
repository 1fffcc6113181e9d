#pragma once
// Dates as the system stores and shows them: text dd.mm.yyyy.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace datum {

// Reads "d.m.yyyy", "d.m.yy" (years 00-49 → 20xx, 50-99 → 19xx) and "d.m."
// (the current year), with a real calendar check: 31.02.2009 is no date.
std::optional<QDate> lese(const QString& text);

QString alsText(const QDate& tag);            // "07.01.2003"
QString alsText(const QDateTime& zeitpunkt);  // "16.10.2010 09:35:12"
std::optional<QDateTime> leseZeitpunkt(const QString& text);

QString heute();

}  // namespace datum
