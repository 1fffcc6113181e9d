#pragma once
// Which formulas read which cells. A single-cell reference is found by a
// hash lookup; a range is kept once per column it spans, so that a change
// looks only at the ranges of its own column.

#include "platform/sheet/Bereich.h"

#include <QHash>
#include <QVector>

class Abhaengigkeiten {
public:
    void trageEin(Adresse formel, const QVector<Bereich>& bezuege);
    void trageAus(Adresse formel, const QVector<Bereich>& bezuege);

    // Calls `tue` once per reference of a formula to `zelle`: a formula that
    // reads the cell twice is named twice.
    template <typename F>
    void fuerJedenLeser(Adresse zelle, F&& tue) const
    {
        const auto einzeln = m_einzeln.constFind(zelle);
        if (einzeln != m_einzeln.constEnd())
            for (const Adresse& f : *einzeln)
                tue(f);
        const auto spalte = m_spalten.constFind(zelle.spalte);
        if (spalte != m_spalten.constEnd())
            for (const Bereichsleser& b : *spalte)
                if (b.bereich.enthaelt(zelle))
                    tue(b.formel);
    }

private:
    struct Bereichsleser {
        Bereich bereich;
        Adresse formel;
    };
    QHash<Adresse, QVector<Adresse>> m_einzeln;
    QHash<int, QVector<Bereichsleser>> m_spalten;
};
