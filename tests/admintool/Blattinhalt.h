#pragma once
// The texts of the first sheet of an .xlsx file, row by row.

#include <QList>
#include <QStringList>

// Empty when the file cannot be read.
QList<QStringList> blattinhalt(const QString& pfad);
