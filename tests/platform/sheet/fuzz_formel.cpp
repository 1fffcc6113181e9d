// libFuzzer target for the formula parser and engine.

#include "Formelpruefung.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const auto problem = pruefeFormel(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)));
    if (problem) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
