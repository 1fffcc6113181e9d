#pragma once
// The selected cells and, inside them, the active one.

#include "platform/sheet/Bereich.h"

struct Auswahl {
    Bereich bereich{Adresse{1, 1}};
    Adresse aktiv{1, 1};

    friend bool operator==(const Auswahl&, const Auswahl&) = default;
};
