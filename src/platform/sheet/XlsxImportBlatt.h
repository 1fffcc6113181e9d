#pragma once
// The first sheet of an xlsx file as liborcus reads it: cell values,
// formulas (shared ones unfolded) with their stored results, cell formats
// by their "xf" number, row heights, hidden rows, frozen rows and the
// selection.
// Everything is collected first and handed to a sheet at the end, once the
// shared strings and styles are known whatever their order in the file.

#include "platform/sheet/Tabelle.h"

#include <QHash>
#include <QString>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>

class XlsxImportStile;
class XlsxImportTexte;

class XlsxImportBlatt : public orcus::spreadsheet::iface::import_sheet,
                        public orcus::spreadsheet::iface::import_sheet_properties,
                        public orcus::spreadsheet::iface::import_formula,
                        public orcus::spreadsheet::iface::import_sheet_view {
public:
    XlsxImportBlatt(const XlsxImportTexte& texte, const XlsxImportStile& stile)
        : m_texte(texte), m_stile(stile) {}

    // Writes what was collected into the (empty) sheet; a number read
    // exactly from the sheet's XML (`zahlen`) replaces liborcus's reading.
    void uebertrage(Tabelle& ziel, const QHash<Adresse, double>& zahlen) const;

    // import_sheet
    orcus::spreadsheet::iface::import_sheet_view* get_sheet_view() override { return this; }
    orcus::spreadsheet::iface::import_sheet_properties* get_sheet_properties() override { return this; }
    orcus::spreadsheet::iface::import_formula* get_formula() override { return this; }
    void set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s) override;
    void set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                    orcus::spreadsheet::string_id_t sindex) override;
    void set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value) override;
    void set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value) override;
    void set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, int year, int month,
                       int day, int hour, int minute, double second) override;
    void set_format(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, size_t xf_index) override;
    void set_format(orcus::spreadsheet::row_t row_start, orcus::spreadsheet::col_t col_start,
                    orcus::spreadsheet::row_t row_end, orcus::spreadsheet::col_t col_end, size_t xf_index) override;
    void fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                         orcus::spreadsheet::row_t range_size) override;
    orcus::spreadsheet::range_size_t get_sheet_size() const override;

    // import_sheet_properties
    // Columns are read from the sheet's XML by XlsxPaket: liborcus drops
    // LibreOffice's hidden="true" and the outline levels.
    void set_column_width(orcus::spreadsheet::col_t, double, orcus::length_unit_t) override {}
    void set_column_hidden(orcus::spreadsheet::col_t, bool) override {}
    void set_row_height(orcus::spreadsheet::row_t row, double height, orcus::length_unit_t unit) override;
    void set_row_hidden(orcus::spreadsheet::row_t row, bool hidden) override;
    void set_merge_cell_range(const orcus::spreadsheet::range_t&) override {}

    // import_formula
    void set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col) override;
    void set_formula(orcus::spreadsheet::formula_grammar_t grammar, std::string_view formula) override;
    void set_shared_formula_index(size_t index) override { m_formel.geteilt = index; }
    void set_result_string(std::string_view value) override;
    void set_result_value(double value) override { m_formel.ergebnis = Wert(value); }
    void set_result_bool(bool value) override { m_formel.ergebnis = Wert(value); }
    void set_result_empty() override { m_formel.ergebnis = Wert(QString()); }
    void commit() override;

    // import_sheet_view
    void set_sheet_active() override {}
    void set_split_pane(double, double, const orcus::spreadsheet::address_t&,
                        orcus::spreadsheet::sheet_pane_t) override {}
    void set_frozen_pane(orcus::spreadsheet::col_t visible_columns, orcus::spreadsheet::row_t visible_rows,
                         const orcus::spreadsheet::address_t&, orcus::spreadsheet::sheet_pane_t) override;
    void set_selected_range(orcus::spreadsheet::sheet_pane_t, orcus::spreadsheet::range_t range) override;

private:
    struct Roh {
        Wert wert;
        std::optional<size_t> text;  // a shared string's number
        QString formel;
        std::optional<size_t> geteilt;  // a shared formula this cell takes over
        std::optional<Wert> ergebnis;   // the formula's result as the file stored it
        std::optional<size_t> xf;
    };
    struct GeteilteFormel {
        QString text;
        Adresse ursprung;
    };
    struct Formelbuffer {
        Adresse zelle;
        QString text;
        std::optional<size_t> geteilt;
        std::optional<Wert> ergebnis;
    };

    Roh* zelle(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col);

    const XlsxImportTexte& m_texte;
    const XlsxImportStile& m_stile;
    QHash<Adresse, Roh> m_zellen;
    QHash<size_t, GeteilteFormel> m_geteilteFormeln;
    Formelbuffer m_formel;
    QHash<int, double> m_hoehen;
    int m_fixiert = 0;
    std::optional<Bereich> m_auswahl;
};
