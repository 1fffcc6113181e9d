#pragma once
// Computes a formula's value from the values its references hold now. The
// caller makes sure those are up to date (dependency order).

#include "platform/sheet/Formel.h"
#include "platform/sheet/Funktionen.h"

class Auswerter {
public:
    Auswerter(const Formel& formel, const Wertquelle& quelle)
        : m_formel(formel), m_quelle(quelle), m_funktionen(quelle) {}

    // An empty result ("=A1" with A1 empty) counts as 0, as spreadsheets show it.
    Wert ergebnis() const;

private:
    Wert werte(int knoten) const;
    Wert kette(int knoten) const;
    Wert verknuepfe(Operator op, const Wert& a, const Wert& b) const;
    std::optional<bool> bedingung(const Knoten& k, Wert& fehler) const;
    Wert wenn(const Knoten& k) const;
    Wert rufe(const Knoten& k) const;
    // A cell or range argument stays a reference, also when an IF chooses
    // it or INDEX points at it: SUM(IF(1,B3),1) skips a text in B3 as
    // SUM(B3,1) does.
    Argument argument(int knoten) const;

    const Formel& m_formel;
    const Wertquelle& m_quelle;
    Funktionen m_funktionen;
};

// How spreadsheets order two values: numbers before texts before truth
// values; texts without regard to case; an empty value is 0, "" or FALSE
// as its partner needs. Negative, zero or positive.
int vergleiche(const Wert& a, const Wert& b);
