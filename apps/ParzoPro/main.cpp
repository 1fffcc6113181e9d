#include "monitoring/Statusbildschirme.h"
#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    StatusbildschirmeAnmelden();
    return ParzoPro(argc, argv);
}
