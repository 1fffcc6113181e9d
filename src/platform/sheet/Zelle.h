#pragma once
// What one cell holds: a constant or a formula with its last result, and
// its own format.

#include "platform/sheet/Formel.h"
#include "platform/sheet/Wert.h"
#include "platform/sheet/Zellformat.h"

#include <memory>

struct Zelle {
    Wert konstante;                         // when there is no formula
    std::shared_ptr<const Formel> formel;
    Wert ergebnis;                          // the formula's value, kept up to date by the sheet
    // The result is the one a file stored and has not been computed here
    // since. A formula this sheet cannot compute keeps it for good.
    bool gespeichert = false;
    Zellformat format;

    const Wert& wert() const { return formel ? ergebnis : konstante; }
    bool nurGespeichert() const { return formel && gespeichert && !formel->berechenbar(); }
    bool ohneInhalt() const { return !formel && konstante.istLeer(); }
    bool leer() const { return ohneInhalt() && format.leer(); }
};
