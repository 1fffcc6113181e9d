#include "editing/StammdatenBildschirme.h"
#include "landregister/Grundbuchbildschirme.h"
#include "monitoring/Statusbildschirme.h"
#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    StammdatenBildschirmeAnmelden();
    StatusbildschirmeAnmelden();
    GrundbuchbildschirmeAnmelden();
    return ParzoPro(argc, argv);
}
