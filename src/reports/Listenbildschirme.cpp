/*
 * Sets three entries of the screen table; each callback builds its dialog over the active window
 * and shows it, and the dialog lives only for that call.
 */
#include "reports/Listenbildschirme.h"

#include "reports/TBTStatusGUI.h"
#include "reports/TBautenstandberichtGUI.h"
#include "reports/TKundenlisteGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>

void ListenbildschirmeAnmelden()
{
    TBildschirme& b = Bildschirme();
    b.Bautenstandbericht = [] {
        TBautenstandberichtGUI bericht(QApplication::activeWindow());
        bericht.Zeige();
    };
    b.Kundenliste = [] {
        TKundenlisteGUI liste(QApplication::activeWindow());
        liste.Zeige();
    };
    b.BTStatus = [] {
        TBTStatusGUI status(QApplication::activeWindow());
        status.Zeige();
    };
}
