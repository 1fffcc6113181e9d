/*
 * Gives the administration tool's windows their cream background colour.
 */
#include "admintool/Gestaltung.h"

#include "platform/widgets/Fenster.h"

#include <QColor>

void setzeHintergrund(QWidget* fenster)
{
    SetzeHintergrundfarbe(fenster, AlsWindowsFarbe(QColor(255, 251, 240)));
}
