#pragma once
// Splits the print area of a sheet into pages: columns across as many pages
// as their widths need, rows down likewise; pages go down first, then
// across, as spreadsheets print. Title rows are set aside and printed
// again at the top of every page. Sizes are in points.

#include "platform/sheet/Tabelle.h"

#include <QVector>

struct Druckseite {
    int zeileVon = 1;
    int zeileBis = 1;
    int spalteVon = 1;
    int spalteBis = 1;
};

class Seitenaufteilung {
public:
    // breite and hoehe: the room for cells on a page.
    static QVector<Druckseite> teile(const Tabelle& t, double breite, double hoehe);

    static Bereich druckbereich(const Tabelle& t);
    static double spaltenbreite(const Tabelle& t, int spalte);
    static double zeilenhoehe(const Tabelle& t, int zeile);
    static double titelhoehe(const Tabelle& t);

private:
    // Greedy blocks [von, bis] whose sizes fit into `platz`; one too large
    // for a page gets a page of its own. Sizes of 0 (hidden) join any block.
    static QVector<std::pair<int, int>> bloecke(int von, int bis, double platz,
                                                const std::function<double(int)>& groesse);
};
