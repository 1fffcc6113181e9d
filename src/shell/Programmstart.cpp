/*
 * TParzoPro owns the data module and the main window. Starten registers the data module and opens
 * its connection, and only after that creates the settings, the main window and the shared
 * dialogs. The destructor releases them in reverse order: dialogs first, then the main window,
 * then the data module's registration. ParzoPro creates the application and the message window,
 * runs the start, the message loop and the end, and turns any escaping std::exception into a
 * message and exit code 1.
 */
#include "shell/Programmstart.h"

#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"
#include "platform/widgets/MeldungsFenster.h"
#include "shell/Dialoge.h"
#include "shell/Fehlerbehandlung.h"
#include "shell/THauptseiteGUI.h"


TParzoPro::TParzoPro() = default;

TParzoPro::~TParzoPro()
{
    DialogeFreigeben();
    // The main window goes before the data module is unregistered, while the data module can still
    // be reached.
    hauptseite_.reset();
    setzeDaten(nullptr);
}

bool TParzoPro::Starten()
{
    setzeDaten(&daten_);
    if (!daten_.oeffneVerbindung())
        return false;
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    hauptseite_ = std::make_unique<THauptseiteGUI>();
    DialogeErzeugen(hauptseite_.get());
    return true;
}

void TParzoPro::Beenden()
{
    Abmelden();
    try {
        // Only a DatenbankFehler raised while the settings are written back is reported here.
        // Other exceptions reach the catch in ParzoPro.
        Einstellungen().Beenden();
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
    }
}

int ParzoPro(int argc, char** argv)
{
    TParzoAnwendung anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Domaro 6.1"));
    QApplication::setDesktopFileName(QStringLiteral("parzopro"));
    DeutscheQtDialoge();
    // Declared before `programm`, so the message window outlives the program object and can still
    // show messages from its destructor.
    MeldungsFenster meldungsFenster;
    setzeMeldungen(&meldungsFenster);

    try {
        TParzoPro programm;
        // A failed connection ends with exit code 1 and no message loop.
        if (!programm.Starten())
            return 1;
        programm.Hauptseite().show();
        const int ergebnis = QApplication::exec();
        // Runs only after the message loop returns, with the main window closed.
        programm.Beenden();
        return ergebnis;
    } catch (const std::exception& fehler) {
        // Outside the message loop nothing else catches it.
        FehlerMelden(&fehler, nullptr);
        return 1;
    }
}
