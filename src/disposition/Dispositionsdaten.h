#pragma once
// What the disposition screen reads and writes beside the project's lists:
// the sums it shows, the figures of its printed overview, the maximum limit,
// and the save of all bookings in one transaction. Every function here lets
// a database failure go to the caller (DatenbankFehler).

#include "domain/Einzahlung.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class TBauvorhaben;

struct TDispositionsstand {
    double Gebucht = 0;                  // all bookings of the project
    QHash<int, double> JeKostenposition;  // bookings per cost item ID
    double Eigenfinanziert = 0;          // the developer's payments
    double Kaufpreiseingaenge = 0;       // the buyers' payments of every object
    double LetztesLimit = 0;             // the limit of the last booking; 0 without one
};
TDispositionsstand DispositionsstandLesen(int bauvorhabenID);

// The lower part of the printed overview.
struct TDispoDruckdaten {
    double Avale = 0;  // the guarantees valued with the project's percentage
    std::array<QString, 13> Gewerke;  // trade names by number
    std::array<int, 13> Fertig{};     // units whose trade is finished
    int AnzahlWE = 0;
};
TDispoDruckdaten DispoDruckdatenLesen(int bauvorhabenID, double avalprozent);

// The maximum limit as "Limit berechnen" computes it: the credit after the
// shell under rule 1, else after or up to the shell as the shell stands.
double BerechneMaxLimit();
// The one the menu hands to the screen: 0 when the limit is computed only on
// request or with neither rule. A failure is reported and gives 0.
double VorgabeMaxLimit();

// One save of the screen: what changed, nothing else.
struct TDispoAenderungen {
    std::optional<QString> Bemerkung;  // set when the remark changed
    std::vector<TSollumsatz> Buchungen;       // new (ID 0) or changed
    std::vector<TBTEinzahlung> Einzahlungen;  // likewise
    std::vector<TSollumsatz> BuchungenLoeschen;
    std::vector<TBTEinzahlung> EinzahlungenLoeschen;
    QString FreigabeBemerkung;  // goes with a limit request, if the save makes one

    bool leer() const;
};
// All of it in one transaction: on a failure nothing is written. While four
// eyes are on, new bookings that raise the limit beyond the threshold are
// stored as a request instead (Freigabe.h); the limit that then waits for
// its release is returned.
std::optional<double> DispositionSchreiben(TBauvorhaben& projekt, TDispoAenderungen aenderungen);
// "Limiterhöhung auf 700.000,00 EUR wartet auf Freigabe"
QString Freigabehinweis(double limit);
