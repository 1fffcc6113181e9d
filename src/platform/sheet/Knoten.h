#pragma once
// One node of a parsed formula. The nodes of a formula live side by side in
// one vector and name their children by index, so that neither evaluating
// nor freeing a long formula recurses through heap pointers.

#include "platform/sheet/Bereich.h"
#include "platform/sheet/Wert.h"

#include <QString>
#include <QVarLengthArray>

enum class Operator {
    Plus, Minus, Mal, Durch, Hoch, Verkettung,
    Gleich, Ungleich, Kleiner, Groesser, KleinerGleich, GroesserGleich,
};

enum class Funktion {
    Unbekannt,
    // numbers and ranges
    Summe, Min, Max, Mittelwert, Anzahl, Anzahl2, ZaehlenWenn, SummeWenn, Summenprodukt,
    Runden, Aufrunden, Abrunden, Ganzzahl, Rest, Abs, Potenz, Wurzel,
    // logic and kinds
    Wenn, Wennfehler, Und, Oder, Nicht, IstLeer, IstZahl,
    // dates as serial numbers
    Heute, Datum, Jahr, Monat, Tag,
    // texts
    Text, Links, Rechts, Teil, Laenge, Gross, Klein, Glaetten, Verketten,
    // lookups
    SVerweis, Vergleich, Index,
};

struct Knoten {
    enum class Art {
        Leer,        // an argument left out: "IF(A1,,2)"
        Konstante,   // number, text, truth value or error written in the formula
        Bezug,       // a cell or a range
        Name,        // a name no sheet defines: #NAME?
        Negation,    // op Minus negates; op Plus ("--A1") only makes a number
        Prozent, Verknuepfung, Aufruf,
    };
    Art art = Art::Leer;
    Wert konstante;
    Bereich bereich;
    bool istBereich = false;  // "A1:A1" counts as a range
    Operator op = Operator::Plus;
    Funktion funktion = Funktion::Unbekannt;
    QVarLengthArray<int, 2> kinder;
};
