/*
 * Collects the cell formats that liborcus reports while it reads an xlsx file, so that format(xf)
 * can hand back one Zellformat per cell xf entry. Each kind of record follows the same pattern:
 * setter calls fill one pending member, and the matching commit call ends that record. The pending
 * members are m_schrift, m_solide and m_farbe, m_seiten, m_gesperrt, m_formatId and m_formatCode,
 * and m_xf. Each xf record keeps indices into the other kinds (font, fill, border, protection,
 * number format) rather than copies of them. The setters for a kind must therefore come before its
 * commit, and the records an xf names must be committed before it. Every setter with an empty body
 * drops its attribute: italics, underline, font colour, strikethrough, background fill colour,
 * vertical alignment and named cell styles never reach the result.
 */
#pragma once
// The cell formats of an xlsx file, collected from liborcus's calls and
// turned into one Zellformat per "xf" entry: font, solid fill, borders,
// locking, number format and alignment.

#include "platform/sheet/Zellformat.h"

#include <QHash>
#include <QVector>
#include <orcus/spreadsheet/import_interface.hpp>

class XlsxImportStile : public orcus::spreadsheet::iface::import_styles {
public:
    Zellformat format(size_t xf) const;

    // Counts are not needed for reserving, because each record is appended when it is committed.
    void set_font_count(size_t) override {}
    // Bold is the only font flag kept; the other font setters below leave m_schrift unchanged.
    void set_font_bold(bool b) override { m_schrift.fett = b; }
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view s) override;
    void set_font_size(double punkte) override { m_schrift.groesse = punkte; }
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                  orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    void set_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                        orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    size_t commit_font() override;

    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t fp) override;
    void set_fill_fg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t r,
                           orcus::spreadsheet::color_elem_t g, orcus::spreadsheet::color_elem_t b) override;
    void set_fill_bg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    size_t commit_fill() override;

    void set_border_count(size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t richtung,
                          orcus::spreadsheet::border_style_t stil) override;
    void set_border_color(orcus::spreadsheet::border_direction_t, orcus::spreadsheet::color_elem_t,
                          orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                          orcus::spreadsheet::color_elem_t) override {}
    void set_border_width(orcus::spreadsheet::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override;

    void set_cell_hidden(bool) override {}
    // Only locking is taken from the protection record; hidden, print and formula-hidden flags are
    // dropped.
    void set_cell_locked(bool b) override { m_gesperrt = b; }
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override;

    void set_number_format_count(size_t) override {}
    // The file's own id for the pending number format, which m_zahlenformate is keyed by, not a
    // running index.
    void set_number_format_identifier(size_t id) override { m_formatId = id; }
    void set_number_format_code(std::string_view s) override;
    size_t commit_number_format() override;

    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    // These record, for the pending xf, the index of the committed font, fill, border, protection
    // and number format it uses.
    void set_xf_font(size_t index) override { m_xf.schrift = index; }
    void set_xf_fill(size_t index) override { m_xf.fuellung = index; }
    void set_xf_border(size_t index) override { m_xf.rahmen = index; }
    void set_xf_protection(size_t index) override { m_xf.schutz = index; }
    void set_xf_number_format(size_t index) override { m_xf.zahlenformat = index; }
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t a) override;
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    size_t commit_cell_xf() override;
    size_t commit_cell_style_xf() override;
    size_t commit_dxf() override;

    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    // Named cell styles are not kept, so every one reports index 0.
    size_t commit_cell_style() override { return 0; }

private:
    // Font attributes that survive import: the family name, the size in points and bold.
    struct Schrift {
        QString name;
        double groesse = 0;
        bool fett = false;
    };
    // One cell xf as indices into m_schriften, m_fuellungen, m_rahmen, m_schutz and the number
    // format id, plus its own alignment.
    struct Xf {
        size_t schrift = 0;
        size_t fuellung = 0;
        size_t rahmen = 0;
        size_t schutz = SIZE_MAX;  // none: locked, as by default
        size_t zahlenformat = 0;
        Ausrichtung ausrichtung = Ausrichtung::Standard;
    };

    Schrift m_schrift;
    QVector<Schrift> m_schriften;
    // The pending fill: whether its pattern is solid, and the foreground colour given for it.
    bool m_solide = false;
    std::optional<Farbe> m_farbe;
    // One entry per committed fill, where an empty entry means no colour.
    QVector<std::optional<Farbe>> m_fuellungen;
    // The border sides of the pending border, reset to KeinRahmen for an entry that names no
    // style.
    int m_seiten = KeinRahmen;
    QVector<int> m_rahmen;
    // Starts as locked, matching what an xf without a protection index stands for.
    bool m_gesperrt = true;
    QVector<bool> m_schutz;
    size_t m_formatId = 0;
    QString m_formatCode;
    QHash<size_t, QString> m_zahlenformate;  // by the file's format id
    Xf m_xf;
    // Committed cell xfs in file order; format(xf) looks records up here by position.
    QVector<Xf> m_xfs;
};
