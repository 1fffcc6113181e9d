/*
 * A read-only list with single-row selection, whose visible headings are followed by one hidden ID
 * column. Callers size it with setzeZeilenzahl and fill cells with schreibe or schreibeZahl.
 * Because the headings cannot be clicked, rows are reordered only through sortiere. Numeric cells
 * carry their value under sortwertRolle beside the text shown. id, zeileMitId and zeileMitText
 * find rows again after filling or sorting.
 */
#include "shell/Auswahltabelle.h"

#include <QCollator>
#include <QHeaderView>
#include <algorithm>
#include <vector>

namespace {

constexpr int sortwertRolle = Qt::UserRole;

}  // namespace

TAuswahltabelle::TAuswahltabelle(const QStringList& ueberschriften, QWidget* eltern)
    : QTableWidget(0, int(ueberschriften.size()) + 1, eltern)
{
    setHorizontalHeaderLabels(ueberschriften + QStringList{QStringLiteral("ID")});
    setColumnHidden(idSpalte(), true);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // The last visible column takes the rest of the width.
    horizontalHeader()->setStretchLastSection(true);
}

void TAuswahltabelle::setzeZeilenzahl(int zeilen)
{
    // clearContents drops the old items but keeps the headings.
    clearContents();
    setRowCount(zeilen);
}

void TAuswahltabelle::schreibe(int zeile, int spalte, const QString& text)
{
    setItem(zeile, spalte, new QTableWidgetItem(text));
}

void TAuswahltabelle::schreibeZahl(int zeile, int spalte, double wert, const QString& text)
{
    auto* zelle = new QTableWidgetItem(text);
    // The number is kept beside the formatted text, so sortiere compares values and not strings: 9
    // comes before 10.
    zelle->setData(sortwertRolle, wert);
    zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(zeile, spalte, zelle);
}

void TAuswahltabelle::sortiere(int spalte)
{
    const int zeilen = rowCount();
    const int spalten = columnCount();
    std::vector<std::vector<QTableWidgetItem*>> inhalt(zeilen, std::vector<QTableWidgetItem*>(spalten));
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s)
            inhalt[z][s] = takeItem(z, s);

    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    const auto vergleiche = [&](const QTableWidgetItem* a, const QTableWidgetItem* b) {
        // A missing item sorts before a present one; two missing ones count as equal.
        if (!a || !b)
            return int(bool(a)) - int(bool(b));
        const QVariant wa = a->data(sortwertRolle);
        const QVariant wb = b->data(sortwertRolle);
        // Only when both cells carry a number do they compare numerically; otherwise German,
        // case-insensitive text order decides.
        if (wa.isValid() && wb.isValid()) {
            const double da = wa.toDouble();
            const double db = wb.toDouble();
            return da < db ? -1 : (db < da ? 1 : 0);
        }
        return deutsch.compare(a->text(), b->text());
    };
    // Equal keys fall back to column 0, and the stable sort keeps the old order beyond that.
    std::stable_sort(inhalt.begin(), inhalt.end(), [&](const auto& a, const auto& b) {
        const int erst = vergleiche(a[spalte], b[spalte]);
        return erst != 0 ? erst < 0 : vergleiche(a[0], b[0]) < 0;
    });

    // The highlighted position is restored, not its entry, so after the sort that row may hold
    // another entry.
    const int aktiv = currentRow();
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s)
            setItem(z, s, inhalt[z][s]);
    if (aktiv >= 0)
        setzeAktiveZeile(aktiv);
}

void TAuswahltabelle::setzeAktiveZeile(int zeile)
{
    if (zeile < 0 || zeile >= rowCount())
        return;
    setCurrentCell(zeile, 0);
    scrollToItem(item(zeile, 0));
}

int TAuswahltabelle::id(int zeile) const
{
    const QTableWidgetItem* zelle = item(zeile, idSpalte());
    return zelle ? zelle->text().toInt() : 0;
}

int TAuswahltabelle::zeileMitId(int gesucht) const
{
    for (int z = 0; z < rowCount(); ++z)
        if (id(z) == gesucht)
            return z;
    return -1;
}

int TAuswahltabelle::zeileMitText(const QString& gesucht) const
{
    for (int z = 0; z < rowCount(); ++z)
        if (text(z, 0) == gesucht)
            return z;
    // Without a match the last row is returned, and -1 for an empty table.
    return rowCount() - 1;
}

QString TAuswahltabelle::text(int zeile, int spalte) const
{
    const QTableWidgetItem* zelle = item(zeile, spalte);
    return zelle ? zelle->text() : QString();
}
