#include "monitoring/Statusbildschirme.h"

#include "monitoring/TBautenstanduebersichtGUI.h"
#include "monitoring/TRatenanforderungenGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>

void StatusbildschirmeAnmelden()
{
    TBildschirme& b = Bildschirme();
    b.Bautenstaende = [] {
        TBautenstanduebersichtGUI uebersicht(QApplication::activeWindow());
        uebersicht.Zeige();
    };
    b.Ratenanforderungen = [] {
        TRatenanforderungenGUI uebersicht(QApplication::activeWindow());
        uebersicht.Zeige();
    };
}
