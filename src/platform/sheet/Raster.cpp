/*
 * Turns a sheet's column widths and row heights into running pixel edges at a zoom, and maps a
 * pixel position back to a column or row by binary search over those edges. berechne must run
 * before the lookups mean anything: until then each edge vector holds only 0, so every lookup
 * answers 1.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

int Raster::spaltenpixel(double zeichen, double zoomfaktor)
{
    if (zeichen <= 0)
        return 0;
    // Example: 8.43 characters at zoom 1 give 59.01 + 5 = 64.01, rounded to 64 pixels; a positive
    // width never rounds down to the 0 of a hidden column.
    return std::max(1, int(std::lround((zeichen * 7 + 5) * zoomfaktor)));
}

int Raster::zeilenpixel(double punkte, double zoomfaktor)
{
    if (punkte <= 0)
        return 0;
    // Example: 15 points at zoom 1 give 15 * 96 / 72 = 20 pixels.
    return std::max(1, int(std::lround(punkte * 96.0 / 72.0 * zoomfaktor)));
}

void Raster::berechne(const Tabelle& t, double zoomfaktor)
{
    m_x.resize(t.spaltenzahl() + 1);
    m_y.resize(t.zeilenzahl() + 1);
    m_x[0] = 0;
    for (int s = 1; s <= t.spaltenzahl(); ++s)
        m_x[s] = m_x[s - 1] + spaltenpixel(t.spaltenbreite(s), zoomfaktor);
    // Rows without a height of their own all share this value, computed once.
    const int standard = zeilenpixel(Blattaufbau::standardhoehe, zoomfaktor);
    const auto& hoehen = t.aufbau().zeilenhoehen;
    m_y[0] = 0;
    for (int z = 1; z <= t.zeilenzahl(); ++z) {
        const auto eigene = hoehen.constFind(z);
        m_y[z] = m_y[z - 1] + (eigene == hoehen.constEnd() ? standard : zeilenpixel(*eigene, zoomfaktor));
    }
}

int Raster::finde(const QVector<int>& kanten, int pos)
{
    const int anzahl = int(kanten.size()) - 1;
    if (anzahl < 1)
        return 1;
    // The last edge at or before pos; equal edges belong to hidden ones,
    // so upper_bound skips them.
    const auto it = std::upper_bound(kanten.begin(), kanten.end(), pos);
    // Example: edges {0, 64, 64, 128} and pos 64 give index 3, skipping the 0-wide column 2; a
    // negative pos gives 0, clamped to 1.
    const int index = int(it - kanten.begin());
    return std::clamp(index, 1, anzahl);
}
