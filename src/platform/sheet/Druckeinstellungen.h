#pragma once
// How a sheet prints. Header and footer texts use the codes spreadsheets
// use: "&L", "&C", "&R" start the left, centred and right part (centred
// when none is given), "&P" is the page number, "&N" the number of pages,
// "&D" today's date, "&T" the time, "&&" a single "&".

#include "platform/sheet/Bereich.h"

#include <QString>
#include <optional>

struct Druckeinstellungen {
    std::optional<Bereich> druckbereich;  // none: everything that is filled
    QString kopfzeile;
    QString fusszeile;
    bool querformat = false;
    // Margins in inches, as spreadsheet page set-ups give them.
    double randLinks = 0.75;
    double randRechts = 0.75;
    double randOben = 1.0;
    double randUnten = 1.0;
    bool horizontalZentriert = false;
    bool gitternetz = false;
    int titelzeilen = 0;  // rows from the top printed again on every page
};
