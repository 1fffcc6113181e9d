#pragma once
// A payment overview of five units as the analysis screen builds it: three
// series, labels of two lines, the axis from the highest price, the window
// colour as both backgrounds.

#include "platform/chart/Diagramm.h"

inline Diagramm beispieldiagramm()
{
    struct Einheit {
        const char16_t* beschriftung;
        double gezahlt, angefordert, kaufpreis;
    };
    const Einheit einheiten[] = {
        {u"WE 1 (1)\r(Müller)", 150000, 180000, 320000},
        {u"WE 2 (2)\r(Schmidt-Weber)", 200000, 285000, 285000},
        {u"WE 3 (3)\r(nicht verk.)", 0, 0, 410000},
        {u"Penthouse (4)\r(Özdemir)", 400000, 400000, 612345},
        {u"WE 5 (5)\r(Krause)", 45000, 90000, 299000},
    };
    Diagramm diagramm;
    diagramm.oeffne(3, 5);
    diagramm.setzeLegende(0, QStringLiteral("Zahlungen"));
    diagramm.setzeLegende(1, QStringLiteral("angef.Raten"));
    diagramm.setzeLegende(2, QStringLiteral("Kaufpreis"));
    for (int p = 0; p < 5; ++p) {
        diagramm.setzeBeschriftung(p, QString::fromUtf16(einheiten[p].beschriftung));
        diagramm.setzeWert(0, p, einheiten[p].gezahlt);
        diagramm.setzeWert(1, p, einheiten[p].angefordert);
        diagramm.setzeWert(2, p, einheiten[p].kaufpreis);
    }
    diagramm.setzeAchse(Wertachse::fuerHoechstwert(612345));
    diagramm.setzeHintergrund(QColor(0xd4, 0xd0, 0xc8), QColor(0xd4, 0xd0, 0xc8));
    return diagramm;
}
