#pragma once
// Chart files "*.PZD" ("Parzo Diagramme"): a UTF-8 JSON text, so that a file
// can be read and mended with any editor.
//
//   {
//     "format": "Parzo-Diagramm",          always this text
//     "version": 1,                        a later program writes a higher one
//     "beschriftungen": ["WE 1 (1)\r(Meier)", …],      one per point
//     "reihen": [                          1 to 3 series, front one first
//       { "legende": "Zahlungen", "farbe": "#4caf50",
//         "werte": [125000.5, …] },        one number per point
//       …
//     ],
//     "achse": { "maximum": 412400, "schritt": 50000, "skala": 1000,
//                "einheit": "Tsd. EUR" },  all numbers above 0
//     "stil": { "dreiD": true, "hintereinander": true, "abstand": false },
//     "farben": { "hintergrund": "#d4d0c8", "innen": "#ffffff" }
//   }
//
// Every key shown is required; other keys are ignored, so that a file of
// version 1 may carry more. Colours are "#rrggbb". A reader refuses files of
// a higher version rather than guess at them.

#include "platform/chart/Diagramm.h"

#include <QString>

class DiagrammDatei {
public:
    static constexpr int version = 1;

    struct Gelesen {
        Diagramm diagramm;
        QString fehler;   // empty when the file was read
    };

    // Writes the whole file or nothing: on failure an existing file stays as
    // it was. Returns why it failed, in German, or an empty text.
    static QString schreibe(const Diagramm& diagramm, const QString& pfad);

    static Gelesen lies(const QString& pfad);
};
