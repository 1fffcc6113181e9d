#include "documents/Dokumentbildschirme.h"
#include "editing/StammdatenBildschirme.h"
#include "monitoring/Statusbildschirme.h"
#include "reports/Analysebildschirme.h"
#include "reports/Listenbildschirme.h"
#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    StammdatenBildschirmeAnmelden();
    StatusbildschirmeAnmelden();
    DokumentbildschirmeAnmelden();
    AnalysebildschirmeAnmelden();
    ListenbildschirmeAnmelden();
    return ParzoPro(argc, argv);
}
