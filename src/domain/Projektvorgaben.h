#pragma once
// What a residential unit takes from its project when it is constructed:
// the variant of the MaBV percentages (ErbBau) and the trade-to-installment
// assignment (GZR).

#include <QString>

struct Projektvorgaben {
    QString ErbBau;
    QString GZR;

    // The values of project `bauvorhabenID` as stored.
    static Projektvorgaben Laden(int bauvorhabenID);
};
