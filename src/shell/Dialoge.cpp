/*
 * Keeps the shared dialogs in one file-local set of guarded pointers: DialogeErzeugen fills it,
 * the accessors hand out references, and DialogeFreigeben deletes what is left in reverse order.
 * QPointer turns null when the main window, their parent, destroys a dialog first, so freeing
 * skips it and an accessor throws instead of returning a dangling reference.
 */
#include "shell/Dialoge.h"

#include "shell/BauobjektAuswahl.h"
#include "shell/Druckerauswahl.h"
#include "shell/ErwerberAuswahl.h"
#include "shell/Infofenster.h"
#include "shell/WEAuswahl.h"
#include "shell/Wartefenster.h"

#include <QPointer>
#include <stdexcept>

namespace {

struct Gemeinsam {
    QPointer<TDruckerauswahl> drucker;
    QPointer<TErwerberauswahlGUI> erwerber;
    QPointer<TBauobjektAuswahlGUI> bauobjekt;
    QPointer<TWEAuswahlGUI> we;
    QPointer<TAboutGUI> info;
    QPointer<TwartenGUI> warten;
};

Gemeinsam gemeinsam;

template <typename T>
T& vorhanden(const QPointer<T>& dialog)
{
    // A dialog never created and one already destroyed both end here.
    if (!dialog)
        throw std::logic_error("Die gemeinsamen Dialoge sind nicht erzeugt");
    return *dialog;
}

template <typename T>
void freigeben(QPointer<T>& dialog)
{
    // Deleting a null pointer does nothing, so a dialog the main window already took along is
    // passed over.
    delete dialog.data();
    dialog.clear();
}

}  // namespace

void DialogeErzeugen(QWidget* hauptfenster)
{
    gemeinsam.drucker = new TDruckerauswahl(hauptfenster);
    gemeinsam.erwerber = new TErwerberauswahlGUI(hauptfenster);
    gemeinsam.bauobjekt = new TBauobjektAuswahlGUI(hauptfenster);
    gemeinsam.we = new TWEAuswahlGUI(hauptfenster);
    gemeinsam.info = new TAboutGUI(hauptfenster);
    gemeinsam.warten = new TwartenGUI(hauptfenster);
}

void DialogeFreigeben()
{
    // Freed in the reverse of creation order.
    freigeben(gemeinsam.warten);
    freigeben(gemeinsam.info);
    freigeben(gemeinsam.we);
    freigeben(gemeinsam.bauobjekt);
    freigeben(gemeinsam.erwerber);
    freigeben(gemeinsam.drucker);
}

TDruckerauswahl& Druckerauswahl() { return vorhanden(gemeinsam.drucker); }
TErwerberauswahlGUI& Erwerberauswahl() { return vorhanden(gemeinsam.erwerber); }
TBauobjektAuswahlGUI& Bauobjektauswahl() { return vorhanden(gemeinsam.bauobjekt); }
TWEAuswahlGUI& WEAuswahl() { return vorhanden(gemeinsam.we); }
TAboutGUI& Infofenster() { return vorhanden(gemeinsam.info); }
TwartenGUI& Wartefenster() { return vorhanden(gemeinsam.warten); }
