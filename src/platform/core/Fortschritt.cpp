#include "platform/core/Fortschritt.h"

namespace {

class Stumm final : public Fortschritt {
public:
    void zeige(int) override {}
    void schliesse() override {}
};

Stumm stumm;
Fortschritt* empfaenger = &stumm;

}  // namespace

Fortschritt& fortschritt() { return *empfaenger; }

void setzeFortschritt(Fortschritt* neu) { empfaenger = neu ? neu : &stumm; }
