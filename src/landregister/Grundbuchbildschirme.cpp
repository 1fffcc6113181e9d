/*
 * Fills the screen registry's land register entries. Each function builds its window as a child of
 * the active window and runs it modally, so the window exists only while it is shown.
 */
#include "landregister/Grundbuchbildschirme.h"

#include "landregister/TGrundbuchGUI.h"
#include "landregister/TGrundbuchListeGUI.h"
#include "landregister/TGrundbuchuebersichtGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>

void GrundbuchbildschirmeAnmelden()
{
    TBildschirme& b = Bildschirme();
    b.Grundbuch = [](int bauobjektID) {
        TGrundbuchGUI fenster(QApplication::activeWindow());
        fenster.Zeige(bauobjektID);
    };
    b.Grundbuchuebersicht = [] {
        TGrundbuchuebersichtGUI uebersicht(QApplication::activeWindow());
        uebersicht.Zeige();
    };
    b.GrundbuchListe = [] {
        TGrundbuchListeGUI liste(QApplication::activeWindow());
        liste.Zeige();
    };
}
