/*
 * Records and removes the cells and ranges a formula reads, so that fuerJedenLeser can find them.
 * A one-cell range goes into the per-cell hash. A wider range is stored once for each column it
 * spans. trageAus must get the same ranges that trageEin was given, because it removes only
 * entries that match.
 */
#include "Abhaengigkeiten.h"

void Abhaengigkeiten::trageEin(Adresse formel, const QVector<Bereich>& bezuege)
{
    for (const Bereich& b : bezuege) {
        if (b.zellen() == 1) {
            m_einzeln[b.von].append(formel);
            continue;
        }
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s)
            m_spalten[s].append({b, formel});
    }
}

void Abhaengigkeiten::trageAus(Adresse formel, const QVector<Bereich>& bezuege)
{
    for (const Bereich& b : bezuege) {
        if (b.zellen() == 1) {
            auto it = m_einzeln.find(b.von);
            if (it == m_einzeln.end())
                continue;
            // Removes one entry per reference, just as trageEin appended one per reference. Empty
            // lists are erased so that the hash keeps only cells that are read.
            it->removeOne(formel);
            if (it->isEmpty())
                m_einzeln.erase(it);
            continue;
        }
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s) {
            auto it = m_spalten.find(s);
            if (it == m_spalten.end())
                continue;
            // Only the first matching reader is erased in each column. A formula that reads the
            // same range twice keeps one entry for its other reference.
            const auto treffer = std::find_if(it->begin(), it->end(), [&](const Bereichsleser& l) {
                return l.formel == formel && l.bereich == b;
            });
            if (treffer != it->end())
                it->erase(treffer);
            if (it->isEmpty())
                m_spalten.erase(it);
        }
    }
}
