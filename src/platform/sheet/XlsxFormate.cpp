/*
 * Hands out one libxlsxwriter format per distinct cell look. A text key built from every field of
 * a Zellformat finds a format made before; otherwise a new format is added to the workbook, set
 * from the fields that are present, and remembered under that key.
 */
#include "XlsxFormate.h"

QString XlsxFormate::schluessel(const Zellformat& f)
{
    // Absent fields take the values that mean no setting, so an unset field and an explicit
    // default share one key; the fields are joined with the control character 0x1f.
    return QStringList{f.zahlenformat.value_or(QString()),
                       f.schriftart.value_or(QString()),
                       QString::number(f.schriftgroesse.value_or(0)),
                       QString::number(f.fett.value_or(false)),
                       f.fuellung ? f.fuellung->text() : QString(),
                       QString::number(f.gesperrt.value_or(true)),
                       QString::number(int(f.ausrichtung.value_or(Ausrichtung::Standard))),
                       QString::number(f.rahmen)}
        .join(QChar(0x1f));
}

lxw_format* XlsxFormate::fuer(const Zellformat& f)
{
    const QString s = schluessel(f);
    // QHash::value gives nullptr for an unknown key, which drops through to making a new format.
    if (lxw_format* da = m_formate.value(s))
        return da;
    lxw_format* x = workbook_add_format(m_mappe);
    // An empty number format code is left unset, just like an absent one.
    if (f.zahlenformat && !f.zahlenformat->isEmpty())
        format_set_num_format(x, f.zahlenformat->toUtf8().constData());
    if (f.schriftart)
        format_set_font_name(x, f.schriftart->toUtf8().constData());
    if (f.schriftgroesse)
        format_set_font_size(x, *f.schriftgroesse);
    if (f.fett.value_or(false))
        format_set_bold(x);
    if (f.fuellung) {
        // For a solid pattern Excel takes the foreground colour; libxlsxwriter
        // swaps the two for solid fills, so the colour goes in as background.
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, f.fuellung->alsRgb());
    }
    // Cells are locked unless the format says otherwise, so only an explicit false is written.
    if (!f.gesperrt.value_or(true))
        format_set_unlocked(x);
    switch (f.ausrichtung.value_or(Ausrichtung::Standard)) {
    case Ausrichtung::Links: format_set_align(x, LXW_ALIGN_LEFT); break;
    case Ausrichtung::Mitte: format_set_align(x, LXW_ALIGN_CENTER); break;
    case Ausrichtung::Rechts: format_set_align(x, LXW_ALIGN_RIGHT); break;
    case Ausrichtung::Standard: break;
    }
    // Each side is one bit of rahmen, and each set bit gets a thin line.
    if (f.rahmen & RahmenOben)
        format_set_top(x, LXW_BORDER_THIN);
    if (f.rahmen & RahmenUnten)
        format_set_bottom(x, LXW_BORDER_THIN);
    if (f.rahmen & RahmenLinks)
        format_set_left(x, LXW_BORDER_THIN);
    if (f.rahmen & RahmenRechts)
        format_set_right(x, LXW_BORDER_THIN);
    m_formate.insert(s, x);
    return x;
}
