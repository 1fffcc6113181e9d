#pragma once
// A range of a sheet as other programs take it from the clipboard: tab
// separated text and an HTML table, both with the values as shown. Hidden
// rows and columns (the identifiers) are left out.

#include "platform/sheet/Tabelle.h"

class Kopiertext {
public:
    static QString tsv(const Tabelle& t, const Bereich& b);
    static QString html(const Tabelle& t, const Bereich& b);
};
