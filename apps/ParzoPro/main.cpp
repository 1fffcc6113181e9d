#include "editing/StammdatenBildschirme.h"
#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    StammdatenBildschirmeAnmelden();
    return ParzoPro(argc, argv);
}
