/*
 * Reads a sheet into rows of cell texts, from row and column 1 to the end of the used range, so
 * leading empty cells come back as empty strings. A sheet with no used range yields an empty list.
 */
#include "Blattinhalt.h"

#include "platform/sheet/XlsxLeser.h"

QList<QStringList> blattinhalt(const QString& pfad)
{
    Tabelle blatt;
    if (XlsxLeser::lade(pfad, blatt))
        return {};
    const std::optional<Bereich> benutzt = blatt.benutzterBereich();
    QList<QStringList> zeilen;
    if (!benutzt)
        return zeilen;
    for (int z = 1; z <= benutzt->bis.zeile; ++z) {
        QStringList zeile;
        for (int s = 1; s <= benutzt->bis.spalte; ++s)
            zeile.append(blatt.text(z, s));
        zeilen.append(zeile);
    }
    return zeilen;
}
