/*
 * Keeps one global progress receiver, a do-nothing one by default. A Fortschrittsabschnitt
 * installs itself while it lives and maps its own 0..100 onto von..bis of the receiver it
 * replaced. Sections must therefore end in the reverse order of their creation.
 */
#include "platform/core/Fortschritt.h"

#include "platform/core/Zahlen.h"

namespace {

class Stumm final : public Fortschritt {
public:
    void zeige(int) override {}
    void schliesse() override {}
};

Stumm stumm;
Fortschritt* anzeige = &stumm;

}  // namespace

Fortschritt& fortschritt() { return *anzeige; }

// A null pointer brings back the do-nothing receiver.
void setzeFortschritt(Fortschritt* neu) { anzeige = neu ? neu : &stumm; }

Fortschrittsabschnitt::Fortschrittsabschnitt(int von, int bis) : ganzes_(fortschritt()), von_(von), bis_(bis)
{
    setzeFortschritt(this);
}

Fortschrittsabschnitt::~Fortschrittsabschnitt()
{
    setzeFortschritt(&ganzes_);
}

void Fortschrittsabschnitt::zeige(int prozent)
{
    // Example: von 20, bis 60 and 50 percent report 40 to the whole run.
    ganzes_.zeige(int(zahlen::rundeHalbGerade(von_ + (bis_ - von_) * prozent / 100.0)));
}
