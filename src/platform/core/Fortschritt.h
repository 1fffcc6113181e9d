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

// One stretch of a longer run. While it lives, an operation that reports
// its own progress from 0 to 100 and closes its window at the end shows as
// `von` to `bis` of the whole, and its closing is left to the whole run: the
// clerk sees one wait window go once from 0 to 100 across several steps.
class Fortschrittsabschnitt final : public Fortschritt {
public:
    Fortschrittsabschnitt(int von, int bis);
    ~Fortschrittsabschnitt() override;  // the receiver of the whole run again
    Fortschrittsabschnitt(const Fortschrittsabschnitt&) = delete;
    Fortschrittsabschnitt& operator=(const Fortschrittsabschnitt&) = delete;

    void zeige(int prozent) override;
    void schliesse() override {}

private:
    Fortschritt& ganzes_;
    int von_;
    int bis_;
};
