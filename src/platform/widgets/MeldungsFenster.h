#pragma once
// The programs' answer to the message door: a modal message box over the
// active window, with German buttons.

#include "platform/core/Meldung.h"

class MeldungsFenster final : public Meldungen {
public:
    Knopf zeige(const Meldung& meldung) override;
};
