#pragma once
// A cost item as the analyses see it, and the selection of items the
// loan-to-value sheet takes into account (the user ticks them in a chooser).

#include <QString>
#include <vector>

struct TKoPo {
    QString Bezeichnung;
    bool Beruecksichtigt = false;
    double Kosten = 0;
};

struct TKoPoAuswahl {
    std::vector<TKoPo> KoPos;
};
