#pragma once
// Keeps formula results current. After a change only the formulas that
// read the changed cells, directly or through other formulas, are
// computed again, each after everything it reads. Formulas that read
// themselves in a circle get #ZIRKEL!; computing never loops.

#include "platform/sheet/Abhaengigkeiten.h"
#include "platform/sheet/Zellen.h"

class Neuberechnung {
public:
    explicit Neuberechnung(Zellen& zellen) : m_zellen(zellen) {}

    // Call before a cell's formula is replaced or removed and after a new
    // one is in place.
    void meldeAb(Adresse a, const Formel& f) { m_abhaengigkeiten.trageAus(a, f.bezuege()); }
    void meldeAn(Adresse a, const Formel& f) { m_abhaengigkeiten.trageEin(a, f.bezuege()); }
    void meldeAlleAn();  // after the cells were replaced wholesale

    // Recomputes what depends on the changed cells (formulas among them
    // included) and returns the changed cells together with every cell
    // whose formula was computed.
    QVector<Adresse> berechne(const QVector<Adresse>& geaendert);

private:
    Zellen& m_zellen;
    Abhaengigkeiten m_abhaengigkeiten;
};
