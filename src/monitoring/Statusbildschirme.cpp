/*
 * Fills the shell's screen table with three entries, each of which opens its status dialog when
 * the menu or object choice calls it.
 */
#include "monitoring/Statusbildschirme.h"

#include "monitoring/TBautenstanduebersichtGUI.h"
#include "monitoring/TErwerberzahlungenGUI.h"
#include "monitoring/TRatenanforderungenGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>

void StatusbildschirmeAnmelden()
{
    TBildschirme& b = Bildschirme();
    // Each dialog is a local object, parented to the current active window, and lives only for the
    // call.
    b.Bautenstanduebersicht = [] {
        TBautenstanduebersichtGUI uebersicht(QApplication::activeWindow());
        uebersicht.Zeige();
    };
    // The object ID from the caller is passed on to the payments screen.
    b.Erwerberzahlungen = [](int bauobjektID) {
        TErwerberzahlungenGUI zahlungen(QApplication::activeWindow());
        zahlungen.Zeige(bauobjektID);
    };
    b.Ratenanforderungen = [] {
        TRatenanforderungenGUI uebersicht(QApplication::activeWindow());
        uebersicht.Zeige();
    };
}
