/*
 * Converts a Farbe to and from text. text() writes six upper-case hex digits after "#". leseFarbe
 * accepts three comma-separated decimal parts or six hex digits, with or without "#".
 */
#include "Farbe.h"

#include <QStringList>

QString Farbe::text() const
{
    // Zero-padding keeps dark colours at six digits: rot 0, gruen 0, blau 255 gives "ff", which is
    // written "#0000FF".
    return u'#' + QString::number(alsRgb(), 16).rightJustified(6, u'0').toUpper();
}

std::optional<Farbe> leseFarbe(QStringView text)
{
    text = text.trimmed();
    // A comma selects the decimal form, which needs exactly three parts, each 0 to 255, so "244,0"
    // and "256,0,0" both give nothing.
    if (text.contains(u',')) {
        const auto teile = text.split(u',');
        if (teile.size() != 3)
            return std::nullopt;
        int anteil[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            anteil[i] = teile[i].trimmed().toInt(&ok);
            if (!ok || anteil[i] < 0 || anteil[i] > 255)
                return std::nullopt;
        }
        return Farbe{quint8(anteil[0]), quint8(anteil[1]), quint8(anteil[2])};
    }
    if (text.startsWith(u'#'))
        text = text.mid(1);
    if (text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return Farbe::ausRgb(rgb);
}
