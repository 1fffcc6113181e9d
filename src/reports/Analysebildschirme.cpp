/*
 * Sets the screen table's Tabellen entry: each call builds the analysis dialog over the active
 * window, adds the main window's first two status texts to its title when there is one, and shows
 * the given mode.
 */
#include "reports/Analysebildschirme.h"

#include "reports/TTabellenGUI.h"
#include "shell/Bildschirme.h"
#include "shell/Hauptfenster.h"

#include <QApplication>

void AnalysebildschirmeAnmelden()
{
    Bildschirme().Tabellen = [](int modus) {
        TTabellenGUI tabellen(QApplication::activeWindow());
        if (const THauptfenster* haupt = Hauptfenster())
            tabellen.setWindowTitle(u"Analysen und Berechnungen - " + haupt->StatusleistenText(0) + u" / "
                                    + haupt->StatusleistenText(1));
        tabellen.Zeige(modus);
    };
}
