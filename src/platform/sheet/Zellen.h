#pragma once
// The cells of a sheet that hold something, by address.

#include "platform/sheet/Wertquelle.h"
#include "platform/sheet/Zelle.h"

#include <QHash>

class Zellen : public Wertquelle {
public:
    const Zelle* finde(Adresse a) const;
    Zelle* finde(Adresse a);
    void setze(Adresse a, Zelle z);  // an empty cell is removed
    const QHash<Adresse, Zelle>& alle() const { return m_zellen; }

    Wert wert(Adresse a) const override;
    void fuerJedenWert(const Bereich& b, const std::function<void(Adresse, const Wert&)>& tue) const override;

    // The addresses of the cells inside `b` that hold anything, formats included.
    QVector<Adresse> belegteIn(const Bereich& b) const;

private:
    QHash<Adresse, Zelle> m_zellen;
};
