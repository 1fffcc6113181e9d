#include "editing/Bearbeitungsbildschirme.h"
#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    BearbeitungsbildschirmeAnmelden();
    return ParzoPro(argc, argv);
}
