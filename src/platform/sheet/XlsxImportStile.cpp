/*
 * Gathers the styles liborcus reads. Fonts, fills, borders, protections and cell xfs each fill a
 * pending entry through setter calls; the matching commit call appends it to a list and returns
 * its index, the number later xfs use to point at it. Number formats are kept by their id instead.
 * format() resolves one cell xf through these lists into a Zellformat and leaves out any index
 * that falls outside its list.
 */
#include "XlsxImportStile.h"

namespace {

// The formats an xlsx file names only by number.
QString eingebautesFormat(size_t id)
{
    // An id not listed here gives an empty code, which format() treats as no number format.
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 37: return QStringLiteral("#,##0;-#,##0");
    case 38: return QStringLiteral("#,##0;[Red]-#,##0");
    case 39: return QStringLiteral("#,##0.00;-#,##0.00");
    case 40: return QStringLiteral("#,##0.00;[Red]-#,##0.00");
    default: return QString();
    }
}

}  // namespace

void XlsxImportStile::set_font_name(std::string_view s)
{
    m_schrift.name = QString::fromUtf8(s.data(), qsizetype(s.size()));
}

size_t XlsxImportStile::commit_font()
{
    m_schriften.append(m_schrift);
    m_schrift = Schrift();
    // The returned index is the font's position in m_schriften, so the first font committed gets
    // 0.
    return size_t(m_schriften.size() - 1);
}

void XlsxImportStile::set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t fp)
{
    m_solide = fp == orcus::spreadsheet::fill_pattern_t::solid;
}

void XlsxImportStile::set_fill_fg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t r,
                                        orcus::spreadsheet::color_elem_t g, orcus::spreadsheet::color_elem_t b)
{
    m_farbe = Farbe{r, g, b};
}

size_t XlsxImportStile::commit_fill()
{
    // A fill counts only with a solid pattern; otherwise nullopt is appended, so fill indices stay
    // in step with the file, and the pending state is reset.
    m_fuellungen.append(m_solide ? m_farbe : std::nullopt);
    m_solide = false;
    m_farbe.reset();
    return size_t(m_fuellungen.size() - 1);
}

void XlsxImportStile::set_border_style(orcus::spreadsheet::border_direction_t richtung,
                                       orcus::spreadsheet::border_style_t stil)
{
    using orcus::spreadsheet::border_direction_t;
    // Only the presence of a line on each side is kept, not its style. none and unknown add
    // nothing, and other directions fall to default.
    if (stil == orcus::spreadsheet::border_style_t::none || stil == orcus::spreadsheet::border_style_t::unknown)
        return;
    switch (richtung) {
    case border_direction_t::top: m_seiten |= RahmenOben; break;
    case border_direction_t::bottom: m_seiten |= RahmenUnten; break;
    case border_direction_t::left: m_seiten |= RahmenLinks; break;
    case border_direction_t::right: m_seiten |= RahmenRechts; break;
    default: break;
    }
}

size_t XlsxImportStile::commit_border()
{
    m_rahmen.append(m_seiten);
    m_seiten = KeinRahmen;
    return size_t(m_rahmen.size() - 1);
}

size_t XlsxImportStile::commit_cell_protection()
{
    m_schutz.append(m_gesperrt);
    // Protection starts as locked for the next entry.
    m_gesperrt = true;
    return size_t(m_schutz.size() - 1);
}

void XlsxImportStile::set_number_format_code(std::string_view s)
{
    m_formatCode = QString::fromUtf8(s.data(), qsizetype(s.size()));
}

size_t XlsxImportStile::commit_number_format()
{
    // Formats are kept under their own id, not their commit order, because xfs refer to them by
    // that id; a later entry with the same id replaces the earlier one.
    m_zahlenformate.insert(m_formatId, m_formatCode);
    const size_t id = m_formatId;
    m_formatId = 0;
    m_formatCode.clear();
    return id;
}

void XlsxImportStile::set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t a)
{
    using orcus::spreadsheet::hor_alignment_t;
    // Any alignment other than left, centre or right reads as the default.
    m_xf.ausrichtung = a == hor_alignment_t::left     ? Ausrichtung::Links
                     : a == hor_alignment_t::center   ? Ausrichtung::Mitte
                     : a == hor_alignment_t::right    ? Ausrichtung::Rechts
                                                      : Ausrichtung::Standard;
}

size_t XlsxImportStile::commit_cell_xf()
{
    m_xfs.append(m_xf);
    m_xf = Xf();
    return size_t(m_xfs.size() - 1);
}

// Cell style xfs are read past: the pending xf is cleared so it does not leak into the next cell
// xf, and 0 is always returned.
size_t XlsxImportStile::commit_cell_style_xf()
{
    m_xf = Xf();
    return 0;
}

size_t XlsxImportStile::commit_dxf()
{
    m_xf = Xf();
    return 0;
}

Zellformat XlsxImportStile::format(size_t index) const
{
    Zellformat f;
    if (index >= size_t(m_xfs.size()))
        return f;
    const Xf& xf = m_xfs[qsizetype(index)];
    if (xf.schrift < size_t(m_schriften.size())) {
        const Schrift& s = m_schriften[qsizetype(xf.schrift)];
        if (!s.name.isEmpty())
            f.schriftart = s.name;
        if (s.groesse > 0)
            f.schriftgroesse = s.groesse;
        f.fett = s.fett;
    }
    if (xf.fuellung < size_t(m_fuellungen.size()))
        f.fuellung = m_fuellungen[qsizetype(xf.fuellung)];
    if (xf.rahmen < size_t(m_rahmen.size()))
        f.rahmen = m_rahmen[qsizetype(xf.rahmen)];
    if (xf.schutz < size_t(m_schutz.size()))
        f.gesperrt = m_schutz[qsizetype(xf.schutz)];
    // A number format the file defines wins over the built-in one with the same id; id 4 without a
    // definition in the file gives "#,##0.00".
    const QString code = m_zahlenformate.contains(xf.zahlenformat) ? m_zahlenformate.value(xf.zahlenformat)
                                                                   : eingebautesFormat(xf.zahlenformat);
    // "General", in any case, counts as no format, so the field stays absent.
    if (!code.isEmpty() && code.compare(u"General", Qt::CaseInsensitive) != 0)
        f.zahlenformat = code;
    if (xf.ausrichtung != Ausrichtung::Standard)
        f.ausrichtung = xf.ausrichtung;
    return f;
}
