#pragma once
// The texts of the first sheet of an .xlsx file, row by row (apart from the
// tests' database helpers: both layers name a class `Wert`).

#include <QList>
#include <QStringList>

// Empty when the file cannot be read.
QList<QStringList> blattinhalt(const QString& pfad);
