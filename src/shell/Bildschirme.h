#pragma once
// The screens that the menu and the choice dialogs open and that live in
// other parts of the program. Each registers its opener here when it is built
// (the project screen registers its table actions while it is open). A menu
// entry is enabled exactly while the opener it leads to is registered; a
// dialog whose target is not registered tells the user so instead of opening
// anything. A screen that takes an ID is given -1 for a new record.

#include <functional>

class TWohneinheit;

struct TBildschirme {
    std::function<void(int bautraegerID)> Bautraeger;         // developer screen
    std::function<void(int bauvorhabenID)> Bauvorhaben;       // project screen
    std::function<void(int erwerberID)> EinzelErwerber;       // single-buyer screen
    std::function<void(int erwerberID)> Erwerber;             // buyer screen (land register data)
    std::function<void(int bauobjektID)> Erwerberzahlungen;   // payments of one object
    std::function<void(int bauobjektID)> Grundbuch;           // land register of one object

    // Screens of the current project or developer, opened from the menu.
    std::function<void()> Grundbuchuebersicht;
    std::function<void()> Disposition;
    std::function<void()> Freigaben;                          // open requests of every project
    std::function<void()> Kontoauszuege;                      // bank statements in, payments booked
    std::function<void()> Bautenstanduebersicht;
    std::function<void()> Ratenanforderungen;
    std::function<void()> Bautenstandbericht;
    std::function<void()> Kundenliste;
    std::function<void()> GrundbuchListe;
    std::function<void()> BTStatus;
    std::function<void(int modus)> Tabellen;                  // analyses, modes 1 to 8
    std::function<void(int formular)> Formulare;              // form letters, 0 to 10
    std::function<void()> Briefkopf;

    // The project screen's tables: give the chosen buyer to the selected
    // units or parking objects, the chosen unit to the selected parking objects.
    std::function<void(int erwerberID)> WohneinheitenErwerberZuweisen;
    std::function<void(int erwerberID)> StellplaetzenErwerberZuweisen;
    // The unit may be one of a new project, not stored yet (ID 0).
    std::function<void(const TWohneinheit& einheit)> StellplaetzenWohneinheitZuweisen;
};

TBildschirme& Bildschirme();

// Whether `oeffner` is registered, asked anew every time: a menu entry's
// "is its screen there".
template <typename Signatur>
std::function<bool()> Registriert(const std::function<Signatur>& oeffner)
{
    return [&oeffner] { return bool(oeffner); };
}

// Runs `oeffner` with `id`; without one it tells the user (NichtVerfuegbar).
void Oeffne(const std::function<void(int)>& oeffner, int id);
// "Diese Funktion steht noch nicht zur Verfügung." (caption "Hinweis").
void NichtVerfuegbar();
