/*
 * Builds the character and paragraph formats of the named styles. Every text style starts from
 * 10-point Arial, normal weight and black, and then changes only the weight, slant, underline or
 * colour. Each paragraph style sets nothing but the alignment.
 */
#include "platform/richtext/Formatvorlagen.h"

#include <QColor>
#include <QStringList>

namespace formatvorlagen {

QTextCharFormat zeichen(Textstil stil)
{
    // Family, size, weight and colour are set for every style, not only the ones that differ, so
    // applying a style sets all four.
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QStringLiteral("Arial")});
    format.setFontPointSize(10);
    format.setFontWeight(QFont::Normal);
    format.setForeground(QColor(Qt::black));
    switch (stil) {
    case Textstil::Normal:
        break;
    case Textstil::Ueberschrift:
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(0, 0, 255));
        break;
    case Textstil::Unterueberschrift:
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(0, 0, 128));
        break;
    case Textstil::Schluesselwort:
        format.setFontItalic(true);
        format.setForeground(QColor(128, 0, 0));
        break;
    // Both jump styles get the same look: green and underlined.
    case Textstil::Sprung1:
    case Textstil::Sprung2:
        format.setFontUnderline(true);
        format.setForeground(QColor(0, 128, 0));
        break;
    }
    return format;
}

QTextBlockFormat absatz(Absatzstil stil)
{
    // Only the alignment is set. setzeAbsatzstil takes just that from the result, while
    // schreibeInZelle sets the whole format on the cell's paragraph.
    QTextBlockFormat format;
    switch (stil) {
    case Absatzstil::Links:
        format.setAlignment(Qt::AlignLeft);
        break;
    case Absatzstil::Zentriert:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case Absatzstil::Rechts:
        format.setAlignment(Qt::AlignRight);
        break;
    case Absatzstil::Blocksatz:
        format.setAlignment(Qt::AlignJustify);
        break;
    }
    return format;
}

}  // namespace formatvorlagen
