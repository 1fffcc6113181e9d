/*
 * Keeps only cells that hold something, in a hash by address; setze removes a cell that has become
 * empty, format included. Range queries either probe each address of the range or walk the hash,
 * whichever covers fewer entries.
 */
#include "Zellen.h"

#include <algorithm>

const Zelle* Zellen::finde(Adresse a) const
{
    const auto it = m_zellen.constFind(a);
    return it == m_zellen.constEnd() ? nullptr : &*it;
}

Zelle* Zellen::finde(Adresse a)
{
    const auto it = m_zellen.find(a);
    return it == m_zellen.end() ? nullptr : &*it;
}

void Zellen::setze(Adresse a, Zelle z)
{
    // A cell that holds only a format is kept, so belegteIn still finds it.
    if (z.leer())
        m_zellen.remove(a);
    else
        m_zellen.insert(a, std::move(z));
}

Wert Zellen::wert(Adresse a) const
{
    const Zelle* z = finde(a);
    return z ? z->wert() : Wert();
}

QVector<Adresse> Zellen::belegteIn(const Bereich& b) const
{
    QVector<Adresse> treffer;
    // Both branches yield row-major order: the hash walk is sorted afterwards. For example,
    // A1:A1048576 with 50 stored cells walks those 50 and sorts them.
    if (b.zellen() <= m_zellen.size()) {
        for (int zeile = b.von.zeile; zeile <= b.bis.zeile; ++zeile)
            for (int spalte = b.von.spalte; spalte <= b.bis.spalte; ++spalte)
                if (m_zellen.contains({zeile, spalte}))
                    treffer.append({zeile, spalte});
    } else {
        for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it)
            if (b.enthaelt(it.key()))
                treffer.append(it.key());
        std::sort(treffer.begin(), treffer.end(), [](const Adresse& x, const Adresse& y) {
            return std::pair(x.zeile, x.spalte) < std::pair(y.zeile, y.spalte);
        });
    }
    return treffer;
}

void Zellen::fuerJedenWert(const Bereich& b, const std::function<void(Adresse, const Wert&)>& tue) const
{
    // A small range is looked up cell by cell, a large one by walking the
    // few cells that exist: "SUM(A1:A1048576)" costs no million lookups.
    if (b.zellen() <= m_zellen.size()) {
        for (int zeile = b.von.zeile; zeile <= b.bis.zeile; ++zeile)
            for (int spalte = b.von.spalte; spalte <= b.bis.spalte; ++spalte)
                if (const Zelle* z = finde({zeile, spalte}); z && !z->wert().istLeer())
                    tue({zeile, spalte}, z->wert());
        return;
    }
    // This walk follows hash order, so tue sees the cells in no row or column order, unlike the
    // probing branch above.
    for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it)
        if (b.enthaelt(it.key()) && !it->wert().istLeer())
            tue(it.key(), it->wert());
}
