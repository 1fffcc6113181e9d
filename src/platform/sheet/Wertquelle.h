#pragma once
// What a formula reads from its sheet.

#include "platform/sheet/Bereich.h"
#include "platform/sheet/Wert.h"

#include <functional>

class Wertquelle {
public:
    virtual ~Wertquelle() = default;
    virtual Wert wert(Adresse a) const = 0;
    // Calls `tue` for every cell of the range that holds something, in no
    // particular order; empty cells are left out.
    virtual void fuerJedenWert(const Bereich& b, const std::function<void(Adresse, const Wert&)>& tue) const = 0;
};
