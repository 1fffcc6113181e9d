/*
 * Fills the shell's screen table with one opener per master-data screen, each taking the object's
 * ID.
 */
#include "editing/StammdatenBildschirme.h"

#include "editing/TBautraegerGUI.h"
#include "editing/TBauvorhabenGUI.h"
#include "editing/TEinzelErwerberGUI.h"
#include "editing/TErwerberGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>

void StammdatenBildschirmeAnmelden()
{
    TBildschirme& b = Bildschirme();
    // The developer and buyer windows are built on the stack with the active window as parent, so
    // each is destroyed when its lambda returns. The project screen opens through its static
    // Zeige.
    b.Bautraeger = [](int id) {
        TBautraegerGUI fenster(QApplication::activeWindow());
        fenster.Zeige(id);
    };
    b.Bauvorhaben = [](int id) { TBauvorhabenGUI::Zeige(id); };
    b.EinzelErwerber = [](int id) {
        TEinzelErwerberGUI fenster(QApplication::activeWindow());
        fenster.Zeige(id);
    };
    b.Erwerber = [](int id) {
        TErwerberGUI fenster(QApplication::activeWindow());
        fenster.Zeige(id);
    };
}
