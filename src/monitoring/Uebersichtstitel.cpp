/*
 * Builds a title from `name` followed by both status-line texts; with no main window, returns only
 * `name`.
 */
#include "monitoring/Uebersichtstitel.h"

#include "shell/Hauptfenster.h"

QString Uebersichtstitel(const QString& name)
{
    const THauptfenster* haupt = Hauptfenster();
    if (!haupt)
        return name;
    return name + haupt->StatusleistenText(0) + u" / " + haupt->StatusleistenText(1);
}
