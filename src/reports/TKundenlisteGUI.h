#pragma once
// "Erwerberliste des Bauvorhabens": the current project's units with their
// buyers and customer numbers, ready for printing.

#include "reports/Listenfenster.h"

struct TKundenliste;

class TKundenlisteGUI : public TListenfenster {
    Q_OBJECT

public:
    explicit TKundenlisteGUI(QWidget* eltern = nullptr);

    // Computes the list of the current project, fills the sheet and shows
    // the window modally.
    void Zeige();
    void FachkonzeptZuGUI(const TKundenliste& liste);
};
