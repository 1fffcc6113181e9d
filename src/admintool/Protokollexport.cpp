/*
 * Turns the audit trail's heading and rows into a one-sheet workbook named "Protokoll". The
 * heading fills row 1 and stays frozen, and the data rows follow below it.
 */
#include "admintool/Protokollexport.h"

#include "platform/sheet/XlsxSchreiber.h"

std::optional<QString> ProtokollAlsXlsx(const QStringList& kopf, const QList<QStringList>& zeilen,
                                        const QString& pfad)
{
    Tabelle blatt;
    // One row more than the data, for the heading.
    blatt.setzeZeilenzahl(int(zeilen.size()) + 1);
    blatt.setzeSpaltenzahl(int(kopf.size()));
    // Rows and columns count from 1; the heading is row 1.
    for (int s = 0; s < kopf.size(); ++s)
        blatt.setzeText(1, s + 1, kopf[s]);
    for (int z = 0; z < zeilen.size(); ++z)
        for (int s = 0; s < zeilen[z].size(); ++s)
            blatt.setzeText(z + 2, s + 1, zeilen[z][s]);
    blatt.setzeFixierteZeilen(1);
    return XlsxSchreiber::speichere(blatt, pfad, QStringLiteral("Protokoll"));
}
