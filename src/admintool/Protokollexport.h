#pragma once
// The trail as ParzoAdmin's view shows it, written as an Excel workbook.

#include <QList>
#include <QStringList>
#include <optional>

// The German message on failure; an existing file stays as it was then.
std::optional<QString> ProtokollAlsXlsx(const QStringList& kopf, const QList<QStringList>& zeilen,
                                        const QString& pfad);
