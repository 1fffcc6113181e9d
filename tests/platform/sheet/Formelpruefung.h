#pragma once
// What the formula fuzzer checks for every input, and what the corpus test
// checks again for every file of the corpus: parsing, shifting, writing for
// a file and computing in a sheet never crash or hang, and what is written
// reads back the same.

#include <QByteArray>
#include <QString>
#include <optional>

std::optional<QString> pruefeFormel(const QByteArray& eingabe);
