/*
 * Sorts row numbers rather than rows: each row's key values are read once, the list is
 * stable-sorted key by key, and the numbers are returned in their new order.
 */
#include "Zeilensortierung.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

int rang(const Wert& w)
{
    if (w.istLeer())
        return 0;
    if (w.istZahl())
        return 1;
    if (w.istText())
        return 2;
    if (w.istWahrheit())
        return 3;
    return 4;
}

}  // namespace

QVector<int> Zeilensortierung::reihenfolge() const
{
    // Case-insensitive German collation without numeric mode, so "Teil10" sorts before "Teil2".
    QCollator kollation{QLocale(QLocale::German, QLocale::Germany)};
    kollation.setCaseSensitivity(Qt::CaseInsensitive);
    kollation.setNumericMode(false);

    auto vergleiche = [&](const Wert& a, const Wert& b) {
        // Values of different kinds order by rank alone, so every number comes before every text.
        // Errors, and any other kind, share rank 4 and compare equal.
        if (rang(a) != rang(b))
            return rang(a) - rang(b);
        if (a.istZahl())
            return a.zahl() < b.zahl() ? -1 : (a.zahl() > b.zahl() ? 1 : 0);
        if (a.istText())
            return kollation.compare(a.text(), b.text());
        if (a.istWahrheit())
            return int(a.wahrheit()) - int(b.wahrheit());
        return 0;
    };

    struct Zeile {
        int nummer;
        QVector<Wert> schluessel;
    };
    QVector<Zeile> zeilen;
    for (int z = m_bereich.von.zeile; z <= m_bereich.bis.zeile; ++z) {
        Zeile zeile{z, {}};
        for (int spalte : m_schluessel)
            zeile.schluessel.append(m_zellen.wert({z, spalte}));
        zeilen.append(zeile);
    }
    // A row ties only when all its keys compare equal, and stable_sort then keeps the range's
    // order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
        for (qsizetype k = 0; k < a.schluessel.size(); ++k) {
            const int v = vergleiche(a.schluessel[k], b.schluessel[k]);
            if (v != 0)
                return v < 0;
        }
        return false;
    });
    QVector<int> reihenfolge;
    for (const Zeile& z : zeilen)
        reihenfolge.append(z.nummer);
    return reihenfolge;
}
