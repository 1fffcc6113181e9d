#include "platform/chart/Diagramm.h"

#include <cmath>

namespace {

// Green for what came in, amber for what was asked for, blue for the price:
// the front series is the lightest so that the ones behind stay readable.
const QColor standardfarben[Diagramm::maxReihen] = {
    QColor(0x4c, 0xaf, 0x50),
    QColor(0xff, 0xb3, 0x00),
    QColor(0x1e, 0x63, 0xb4),
};

}  // namespace

void Diagramm::oeffne(int reihen, int punkte)
{
    reihen = qBound(1, reihen, maxReihen);
    punkte = qMax(0, punkte);
    m_reihen.clear();
    for (int r = 0; r < reihen; ++r)
        m_reihen.append(Reihe{QStringLiteral("Reihe %1").arg(r + 1), standardfarben[r],
                              QList<double>(punkte, 0.0)});
    m_beschriftungen = QStringList(punkte, QString());
}

void Diagramm::setzeWert(int reihe, int punkt, double wert)
{
    m_reihen[reihe].werte[punkt] = std::isfinite(wert) ? wert : 0.0;
}

bool Diagramm::setzeAchse(const Wertachse& achse)
{
    if (!achse.gueltig())
        return false;
    m_achse = achse;
    return true;
}

void Diagramm::setzeHintergrund(const QColor& aussen, const QColor& innen)
{
    m_hintergrund = aussen;
    m_innenfarbe = innen;
}
