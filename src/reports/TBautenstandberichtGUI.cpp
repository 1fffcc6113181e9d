/*
 * Fills a read-only list sheet, loaded from a built-in template, with the current project's
 * construction-progress matrix. Each unit gets one row from row 10 on, with an "X" in every trade
 * column it has finished. Row 8 gets an "X" for each trade that is finished in every unit. The
 * constructor reshapes the row-6 headings once. FachkonzeptZuGUI then reads the matrix, sizes rows
 * and print area to the unit count, writes names and marks, draws the grid and appends the closing
 * text and signature lines. Zeige opens the window only when that fill succeeds.
 */
#include "reports/TBautenstandberichtGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/MaBVPlan.h"
#include "domain/Parzo.h"
#include "platform/sheet/Tabelle.h"

namespace {

// Sheet row of the first unit; the heading row 6 and the whole-building row 8 lie above it.
constexpr int ersteEinheit = 10;
// Trade k is written to column k + 4, so trade 1 lands in this column.
constexpr int ersteGewerkspalte = 5;  // E
constexpr int letzteSpalte = 17;      // Q

}  // namespace

TBautenstandberichtGUI::TBautenstandberichtGUI(QWidget* eltern)
    : TListenfenster(QStringLiteral("Bautenstandbericht"), QStringLiteral(":/listen/Bautenstandbericht.blatt"),
                     QStringLiteral("Bautenstandsbericht"), eltern)
{
    // Each space in the row-6 headings of the trade columns becomes a line break, so the words
    // stack inside the narrow columns.
    Tabelle& t = Blatt();
    for (int s = ersteGewerkspalte; s <= letzteSpalte; ++s)
        t.setzeText(6, s, t.text(6, s).replace(u' ', u'\n'));
}

void TBautenstandberichtGUI::Zeige()
{
    if (FachkonzeptZuGUI())
        exec();
}

bool TBautenstandberichtGUI::FachkonzeptZuGUI()
{
    TBauvorhaben& projekt = Parzo().GetBauvorhaben();
    TBautenstandMatrix matrix;
    // When the read fails, the helper's false ends the fill and the window is not shown.
    if (!mitDatenfehlermeldung([&] { matrix = projekt.BautenstaendeLesen(); }))
        return false;
    const int n = int(matrix.Anzahl());
    if (n == 0) {
        meldungen().zeige({QStringLiteral("Fehlende Bauobjekte"),
                           QStringLiteral("Es sind noch keine Bauobjekte zugewiesen worden"), Symbol::Keins});
        return false;
    }
    Tabelle& t = Blatt();
    // Units take rows 10 to n + 9 and the closing lines reach row n + 14. For example, 3 units
    // give 17 rows, and the print area is rows 1 to 17 across columns 1 to 17.
    t.setzeZeilenzahl(n + 14);
    Druckeinstellungen druck = t.druck();
    druck.druckbereich = Bereich(1, 1, n + 14, letzteSpalte);
    t.setzeDruck(druck);
    t.setzeText(3, 4, Parzo().GetBautraeger().Name1);
    t.setzeText(4, 4, projekt.Bezeichnung);

    // Starts as one 'f' per trade; any unit that lacks a trade turns its place into 'n'. For
    // example, units with "ff" and "fn" leave trade 2 unmarked in row 8.
    QString gesamt(mabv::anzahlGewerke, u'f');
    for (int i = 0; i < n; ++i) {
        const int z = ersteEinheit + i;
        const QString& status = matrix.Status[i];
        t.setzeEingabe(z, 2, matrix.Nr[i]);
        // The matrix names a unit "Nr - Bezeichnung"; the sheet has the number in its own column.
        t.setzeText(z, 3, u"  " + matrix.Bezeichnung[i].mid(matrix.Nr[i].size() + 3));
        for (int k = 1; k <= mabv::anzahlGewerke; ++k) {
            // A status string shorter than the trade count counts the missing trades as not
            // finished.
            const bool fertig = k <= status.size() && status[k - 1] == u'f';
            if (fertig)
                t.setzeText(z, k + 4, QStringLiteral("X"));
            else
                gesamt[k - 1] = u'n';
        }
    }
    for (int k = 1; k <= mabv::anzahlGewerke; ++k)
        if (gesamt[k - 1] == u'f')
            t.setzeText(8, k + 4, QStringLiteral("X"));

    Zellformat gitter;
    gitter.rahmen = RahmenOben | RahmenUnten | RahmenLinks | RahmenRechts;
    t.formatiere(Bereich(6, 2, 6, letzteSpalte), gitter);
    t.formatiere(Bereich(8, 2, 8, letzteSpalte), gitter);
    t.formatiere(Bereich(ersteEinheit, 2, ersteEinheit + n - 1, letzteSpalte), gitter);
    // The closing block below the units loses the template's borders and alignment, so the text
    // and signature lines stand without grid.
    const Bereich abschluss(n + 10, 1, n + 15, letzteSpalte);
    t.entferneRahmen(abschluss);
    t.formatiere(abschluss, Zellformat{.ausrichtung = Ausrichtung::Standard});

    t.setzeText(n + 11, 2,
                QStringLiteral("Die für das Gesamtobjekt bzw. bei den einzelnen Einheiten angekreuzten Gewerke "
                               "sind fertiggestellt."));
    t.setzeText(n + 13, 2, QStringLiteral("Datum:"));
    t.setzeText(n + 13, 5, QStringLiteral("Bankmitarbeiter/"));
    t.setzeText(n + 14, 5, QStringLiteral("bzw. bauleitender Architekt"));
    return true;
}
