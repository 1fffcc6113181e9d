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

enum class Funktion { Unbekannt, Summe, Wenn, Min, Max, Runden, Abs, Und, Oder, Nicht };

struct Knoten {
    enum class Art {
        Leer,        // an argument left out: "IF(A1,,2)"
        Konstante,   // number, text, truth value or error written in the formula
        Bezug,       // a cell or a range
        Name,        // a name no sheet defines: #NAME?
        Negation, Prozent, Verknuepfung, Aufruf,
    };
    Art art = Art::Leer;
    Wert konstante;
    Bereich bereich;
    bool istBereich = false;  // "A1:A1" counts as a range
    Operator op = Operator::Plus;
    Funktion funktion = Funktion::Unbekannt;
    QVarLengthArray<int, 2> kinder;
};
