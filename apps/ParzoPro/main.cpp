#include "shell/Programmstart.h"

int main(int argc, char** argv)
{
    return ParzoPro(argc, argv);
}
