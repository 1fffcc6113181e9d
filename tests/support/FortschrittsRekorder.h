#pragma once
// Stands in for the wait window while it lives: records every percentage a
// long operation reports, in order, and when the window was closed.

#include "platform/core/Fortschritt.h"

#include <QList>

class FortschrittsRekorder final : public Fortschritt {
public:
    FortschrittsRekorder() { setzeFortschritt(this); }
    ~FortschrittsRekorder() override { setzeFortschritt(nullptr); }
    FortschrittsRekorder(const FortschrittsRekorder&) = delete;
    FortschrittsRekorder& operator=(const FortschrittsRekorder&) = delete;

    void zeige(int prozent) override
    {
        werte.append(prozent);
        offen = true;
    }
    void schliesse() override
    {
        offen = false;
        geschlossen = true;
        schliessungen.append(werte.size());
    }

    QList<int> werte;
    bool offen = false;        // shown and not closed since
    bool geschlossen = false;  // closed at least once
    QList<qsizetype> schliessungen;  // the number of percentages shown at each closing
};
