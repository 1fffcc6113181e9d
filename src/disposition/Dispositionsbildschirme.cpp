#include "disposition/Dispositionsbildschirme.h"

#include "disposition/Dispositionsdaten.h"
#include "disposition/TDispositionGUI.h"
#include "disposition/TFreigabenGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>

void DispositionsbildschirmeAnmelden()
{
    Bildschirme().Disposition = [] {
        const double maxLimit = VorgabeMaxLimit();
        TDispositionGUI disposition(QApplication::activeWindow());
        disposition.zeige(maxLimit);
    };
    Bildschirme().Freigaben = [] {
        TFreigabenGUI freigaben(QApplication::activeWindow());
        freigaben.Zeige();
    };
}
