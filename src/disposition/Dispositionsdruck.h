#pragma once
// The two print windows of the disposition screen, each a sheet with
// "Drucken", "Als PDF speichern…" and "zurück": the overview of the
// project's account ("Disposition drucken - Voransicht") and the booking
// list ("Tabellarische Ansicht"). The screen fills their sheets.

#include "editing/Tabellenvoransicht.h"

class TDispoDruckGUI : public TTabellenvoransicht {
    Q_OBJECT

public:
    explicit TDispoDruckGUI(QWidget* eltern = nullptr);
};

class TDispoTabGUI : public TTabellenvoransicht {
    Q_OBJECT

public:
    explicit TDispoTabGUI(QWidget* eltern = nullptr);
};
