#pragma once
// The screens that the choice dialogs open and that live in other parts of
// the program. Each registers its opener here when it is built (the project
// screen registers its table actions while it is open); a dialog whose target
// is not registered tells the user so instead of opening anything.

#include <functional>

class TWohneinheit;

struct TBildschirme {
    std::function<void(int bautraegerID)> Bautraeger;         // developer screen
    std::function<void(int bauvorhabenID)> Bauvorhaben;       // project screen
    std::function<void(int erwerberID)> EinzelErwerber;       // single-buyer screen
    std::function<void(int erwerberID)> Erwerber;             // buyer screen (land register data)
    std::function<void(int bauobjektID)> Erwerberzahlungen;   // payments of one object
    std::function<void(int bauobjektID)> Grundbuch;           // land register of one object

    // The project screen's tables: give the chosen buyer to the selected
    // units or parking objects, the chosen unit to the selected parking objects.
    std::function<void(int erwerberID)> WohneinheitenErwerberZuweisen;
    std::function<void(int erwerberID)> StellplaetzenErwerberZuweisen;
    // The unit may be one of a new project, not stored yet (ID 0).
    std::function<void(const TWohneinheit& einheit)> StellplaetzenWohneinheitZuweisen;
};

TBildschirme& Bildschirme();

// Runs `oeffner` with `id`; without one it tells the user (NichtVerfuegbar).
void Oeffne(const std::function<void(int)>& oeffner, int id);
// "Diese Funktion steht noch nicht zur Verfügung." (caption "Hinweis").
void NichtVerfuegbar();
