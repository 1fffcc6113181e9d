#include "editing/Bearbeitungsbildschirme.h"

#include "editing/TBauvorhabenGUI.h"
#include "shell/Bildschirme.h"

// Registers the project screen's opener with the shell; the mode is passed on unchanged.
void BearbeitungsbildschirmeAnmelden()
{
    Bildschirme().Bauvorhaben = [](int modus) { TBauvorhabenGUI::Zeige(modus); };
}
