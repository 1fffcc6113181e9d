/*
 * Collects the callbacks liborcus makes into a hash of raw cells keyed by one-based address. A
 * buffer holds the formula cell being read, and commit folds it into that hash. uebertrage, called
 * after reading, turns the raw cells into Zelle values, unfolds shared formulas relative to their
 * origin and loads them into a Tabelle in batches, with formulas that have no stored result loaded
 * last. Coordinates that Adresse does not accept are dropped throughout.
 */
#include "XlsxImportBlatt.h"

#include "platform/sheet/XlsxImportStile.h"
#include "platform/sheet/XlsxImportTexte.h"
#include "platform/core/Datum.h"

#include <cmath>

namespace {

std::optional<Adresse> adresse(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col)
{
    // Negative coordinates, or ones past the sheet's limits, give nullopt, so callers drop them.
    const Adresse a{int(row) + 1, int(col) + 1};
    return row >= 0 && col >= 0 && a.gueltig() ? std::optional<Adresse>(a) : std::nullopt;
}

}  // namespace

XlsxImportBlatt::Roh* XlsxImportBlatt::zelle(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col)
{
    const auto a = adresse(row, col);
    // operator[] creates an empty raw cell on first touch, so a cell that only gets a format is
    // still transferred.
    return a ? &m_zellen[*a] : nullptr;
}

void XlsxImportBlatt::set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s)
{
    if (Roh* z = zelle(row, col))
        z->wert = QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void XlsxImportBlatt::set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                                 orcus::spreadsheet::string_id_t sindex)
{
    if (Roh* z = zelle(row, col))
        z->text = sindex;
}

void XlsxImportBlatt::set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value)
{
    // Infinite and NaN numbers are not stored; the cell keeps its earlier value, which is empty if
    // it had none.
    if (Roh* z = zelle(row, col); z && std::isfinite(value))
        z->wert = value;
}

void XlsxImportBlatt::set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value)
{
    if (Roh* z = zelle(row, col))
        z->wert = value;
}

void XlsxImportBlatt::set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, int year,
                                    int month, int day, int, int, double)
{
    // The system keeps dates as texts "dd.mm.yyyy".
    if (Roh* z = zelle(row, col))
        z->wert = datum::alsText(QDate(year, month, day));
}

void XlsxImportBlatt::set_format(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, size_t xf_index)
{
    if (Roh* z = zelle(row, col))
        z->xf = xf_index;
}

void XlsxImportBlatt::set_format(orcus::spreadsheet::row_t row_start, orcus::spreadsheet::col_t col_start,
                                 orcus::spreadsheet::row_t row_end, orcus::spreadsheet::col_t col_end,
                                 size_t xf_index)
{
    // The product is taken in 64 bits. Rows 0..9999 over columns 0..99 make exactly 1,000,000
    // cells and are still expanded; one more row skips the whole call.
    if (qint64(row_end - row_start + 1) * (col_end - col_start + 1) > 1000000)
        return;  // whole-sheet styles: the defaults cover them
    for (auto r = row_start; r <= row_end; ++r)
        for (auto c = col_start; c <= col_end; ++c)
            set_format(r, c, xf_index);
}

void XlsxImportBlatt::fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                                      orcus::spreadsheet::row_t range_size)
{
    const Roh* quelle = zelle(src_row, src_col);
    if (!quelle)
        return;
    // A copy is taken because inserting into m_zellen may rehash it and leave quelle dangling.
    const Roh kopie = *quelle;
    // range_size counts the rows below the source: 3 copies the source into the next three rows of
    // the same column.
    for (orcus::spreadsheet::row_t i = 1; i <= range_size; ++i)
        if (Roh* z = zelle(src_row + i, src_col))
            *z = kopie;
}

orcus::spreadsheet::range_size_t XlsxImportBlatt::get_sheet_size() const
{
    return {Adresse::maxZeile, Adresse::maxSpalte};
}

void XlsxImportBlatt::set_row_height(orcus::spreadsheet::row_t row, double height, orcus::length_unit_t unit)
{
    // Only heights in points are kept, and a height never overwrites an entry already there. So a
    // hidden row keeps height 0 whichever of this call and set_row_hidden comes first.
    if (row >= 0 && row < Adresse::maxZeile && unit == orcus::length_unit_t::point && !m_hoehen.contains(row + 1))
        m_hoehen[row + 1] = height;
}

void XlsxImportBlatt::set_row_hidden(orcus::spreadsheet::row_t row, bool hidden)
{
    // Unhiding (false) leaves any stored height alone.
    if (hidden && row >= 0 && row < Adresse::maxZeile)
        m_hoehen[row + 1] = 0;
}

void XlsxImportBlatt::set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col)
{
    // Each formula cell starts from an empty buffer, so the shared index or result of the previous
    // cell cannot carry over; an out-of-range position leaves a default Adresse for commit's
    // validity check.
    m_formel = Formelbuffer();
    m_formel.zelle = adresse(row, col).value_or(Adresse());
}

void XlsxImportBlatt::set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view formula)
{
    m_formel.text = QString::fromUtf8(formula.data(), qsizetype(formula.size()));
}

void XlsxImportBlatt::set_result_string(std::string_view value)
{
    const QString text = QString::fromUtf8(value.data(), qsizetype(value.size()));
    // A result text that spells an error in either form, such as "#WERT!" or "#N/A", becomes that
    // error value; any other text stays text.
    const auto fehler = leseFehler(text);
    m_formel.ergebnis = fehler ? Wert(*fehler) : Wert(text);
}

void XlsxImportBlatt::commit()
{
    if (!m_formel.zelle.gueltig())
        return;
    Roh& z = m_zellen[m_formel.zelle];
    // The buffered result replaces whatever result the cell had, even when it is absent.
    z.ergebnis = m_formel.ergebnis;
    // Formula text together with an index marks the origin of a shared formula, so its text and
    // address are kept for the cells that name only that index; an index without text is recorded
    // to be unfolded in uebertrage.
    if (!m_formel.text.isEmpty()) {
        z.formel = m_formel.text;
        if (m_formel.geteilt)
            m_geteilteFormeln.insert(*m_formel.geteilt, {m_formel.text, m_formel.zelle});
    } else if (m_formel.geteilt) {
        z.geteilt = m_formel.geteilt;
    }
}

void XlsxImportBlatt::set_frozen_pane(orcus::spreadsheet::col_t, orcus::spreadsheet::row_t visible_rows,
                                      const orcus::spreadsheet::address_t&, orcus::spreadsheet::sheet_pane_t)
{
    // Only the frozen row count is kept; columns are ignored, and a negative count becomes 0.
    m_fixiert = std::max(0, int(visible_rows));
}

void XlsxImportBlatt::set_selected_range(orcus::spreadsheet::sheet_pane_t, orcus::spreadsheet::range_t range)
{
    const auto von = adresse(range.first.row, range.first.column);
    const auto bis = adresse(range.last.row, range.last.column);
    // The selection is kept only when both of its corners lie inside the sheet.
    if (von && bis)
        m_auswahl = Bereich(*von, *bis);
}

void XlsxImportBlatt::uebertrage(Tabelle& ziel, const QHash<Adresse, double>& zahlen) const
{
    // Cells go over in portions, so that a large file is not held a third
    // time. A formula the file stored no result for waits until everything
    // it may read is in place.
    constexpr qsizetype portion = 65536;
    QVector<std::pair<Adresse, Zelle>> zellen;
    QVector<std::pair<Adresse, Zelle>> ohneErgebnis;
    // The size starts at 1 by 1, so an empty file still gives a one-cell sheet, and it grows to
    // the largest row and column seen.
    int zeilen = 1;
    int spalten = 1;
    for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it) {
        const Roh& roh = *it;
        // Swaps a number for the exactly parsed one from `zahlen` at this address. Texts, truth
        // values and errors stay as they are, and a number absent from `zahlen` keeps liborcus's
        // reading.
        const auto genau = [&](const Wert& w) {
            const auto zahl = zahlen.constFind(it.key());
            return w.istZahl() && zahl != zahlen.cend() ? Wert(*zahl) : w;
        };
        Zelle z;
        if (roh.xf)
            z.format = m_stile.format(*roh.xf);
        QString formel = roh.formel;
        // The origin's formula is parsed, shifted by this cell's offset from the origin and
        // printed back. Origin B2 and this cell D5 give a shift of 3 rows and 2 columns.
        if (formel.isEmpty() && roh.geteilt && m_geteilteFormeln.contains(*roh.geteilt)) {
            const GeteilteFormel& g = m_geteilteFormeln[*roh.geteilt];
            formel = Formel::uebersetze(g.text)
                         ->verschoben(it.key().zeile - g.ursprung.zeile, it.key().spalte - g.ursprung.spalte)
                         ->text();
        }
        if (!formel.isEmpty()) {
            z.formel = Formel::uebersetze(formel);
            // A cell that only took a shared formula over may carry its
            // result as a plain value.
            const std::optional<Wert> ergebnis = roh.ergebnis ? roh.ergebnis
                : roh.text ? std::optional<Wert>(Wert(m_texte.text(*roh.text)))
                : !roh.wert.istLeer() ? std::optional<Wert>(roh.wert) : std::nullopt;
            if (ergebnis) {
                z.ergebnis = genau(*ergebnis);
                z.gespeichert = true;
            }
        } else if (roh.text)
            z.konstante = m_texte.text(*roh.text);
        else
            z.konstante = genau(roh.wert);
        zeilen = std::max(zeilen, it.key().zeile);
        spalten = std::max(spalten, it.key().spalte);
        (z.formel && !z.gespeichert ? ohneErgebnis : zellen).append({it.key(), std::move(z)});
        // A full batch is handed over and cleared, so zellen never holds more than portion
        // entries.
        if (zellen.size() == portion) {
            ziel.ladeZellen(zellen);
            zellen.clear();
        }
    }
    // The last partial batch, which may be empty, goes in before the waiting formulas.
    ziel.ladeZellen(zellen);
    ziel.ladeZellen(ohneErgebnis);
    // The sheet only grows here: a size it already has that is larger than the file's is kept.
    ziel.setzeZeilenzahl(std::max(zeilen, ziel.zeilenzahl()));
    ziel.setzeSpaltenzahl(std::max(spalten, ziel.spaltenzahl()));
    // A height of 0 stands for a hidden row.
    for (auto it = m_hoehen.cbegin(); it != m_hoehen.cend(); ++it)
        ziel.setzeZeilenhoehe(it.key(), *it);
    ziel.setzeFixierteZeilen(m_fixiert);
    if (m_auswahl)
        ziel.waehle(*m_auswahl);
}
