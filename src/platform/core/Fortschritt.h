#pragma once
// Long operations report their progress in percent through this door; the
// program shows its wait window, tests record the figures.

class Fortschritt {
public:
    virtual ~Fortschritt() = default;
    virtual void zeige(int prozent) = 0;
    virtual void schliesse() = 0;
};

// The program-wide receiver; until one is set, progress goes nowhere.
Fortschritt& fortschritt();
void setzeFortschritt(Fortschritt* empfaenger);
