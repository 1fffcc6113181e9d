/*
 * Calls the registration of each screen group and only then hands argc and argv to ParzoPro, whose
 * return value becomes the exit code, so every group is registered before the shell runs.
 */
#include "disposition/Dispositionsbildschirme.h"
#include "documents/Dokumentbildschirme.h"
#include "editing/StammdatenBildschirme.h"
#include "landregister/Grundbuchbildschirme.h"
#include "monitoring/Statusbildschirme.h"
#include "reports/Analysebildschirme.h"
#include "reports/Listenbildschirme.h"
#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    StammdatenBildschirmeAnmelden();
    StatusbildschirmeAnmelden();
    GrundbuchbildschirmeAnmelden();
    DispositionsbildschirmeAnmelden();
    DokumentbildschirmeAnmelden();
    AnalysebildschirmeAnmelden();
    ListenbildschirmeAnmelden();
    return ParzoPro(argc, argv);
}
