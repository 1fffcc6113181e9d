#pragma once
// Writes a sheet as an .xlsx workbook with libxlsxwriter: values, formulas
// together with their computed results (a reader that does not compute
// shows those), number formats, fonts, fills, borders, widths, hidden
// columns and rows, locked cells and the print settings.

#include "platform/sheet/Tabelle.h"
#include "platform/sheet/XlsxFormate.h"

#include <QByteArray>
#include <QHash>
#include <optional>

class XlsxSchreiber {
public:
    // Writes to a temporary file beside `pfad` and puts it in place only
    // when complete: a failure leaves an existing file as it was. Returns
    // the German message on failure.
    static std::optional<QString> speichere(const Tabelle& tabelle, const QString& pfad,
                                            const QString& blattname = QStringLiteral("Tabelle1"));

private:
    XlsxSchreiber(const Tabelle& t, lxw_workbook* mappe, lxw_worksheet* blatt);
    void schreibe();
    void merke(lxw_error e);  // keeps the first failure
    void schreibeZelle(Adresse a, const Zelle& z);
    // libxlsxwriter writes a number with 16 significant digits, which do not
    // always read back as the same number (3298.4573643410854 comes back
    // ending in …849): such a cell is given the shortest text that does.
    void merkeZahl(lxw_row_t r, lxw_col_t c, double zahl);
    void schreibeSpaltenUndZeilen();
    void schreibeDruck();
    void schreibeAnsicht();

    const Tabelle& m_t;
    lxw_worksheet* m_blatt;
    XlsxFormate m_formate;
    lxw_error m_fehler = LXW_NO_ERROR;
    bool m_markiert = false;  // results written as XlsxPaket::markiert
    QHash<QByteArray, QByteArray> m_zahlen;  // cell name ("B3") → its number's exact text
};
