#pragma once
// The dialogs and small windows that start-up creates once, right after the
// main window, and that every screen reuses. The developer and project
// choices, the settings screen and `Execute` of the object choice are made
// on demand instead.

class QWidget;
class TAboutGUI;
class TBauobjektAuswahlGUI;
class TDruckerauswahl;
class TErwerberauswahlGUI;
class TWEAuswahlGUI;
class TwartenGUI;

// Creates them over `hauptfenster`, in start-up order; from then on the wait
// window is the program's progress door.
void DialogeErzeugen(QWidget* hauptfenster);
// Frees those that still exist (the main window may have taken some along).
void DialogeFreigeben();

// Each throws std::logic_error before DialogeErzeugen.
TDruckerauswahl& Druckerauswahl();
TErwerberauswahlGUI& Erwerberauswahl();
TBauobjektAuswahlGUI& Bauobjektauswahl();
TWEAuswahlGUI& WEAuswahl();
TAboutGUI& Infofenster();
TwartenGUI& Wartefenster();
