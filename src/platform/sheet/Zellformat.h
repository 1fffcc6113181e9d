#pragma once
// How a cell looks. Every field is optional: a cell's own setting wins over
// its column's, and what neither sets comes from the sheet's defaults.

#include "platform/sheet/Farbe.h"

#include <QString>
#include <optional>

enum class Ausrichtung { Standard, Links, Mitte, Rechts };  // Standard: numbers right, texts left

enum Rahmenseite : int { KeinRahmen = 0, RahmenOben = 1, RahmenUnten = 2, RahmenLinks = 4, RahmenRechts = 8 };

struct Zellformat {
    std::optional<QString> zahlenformat = std::nullopt;
    std::optional<QString> schriftart = std::nullopt;
    std::optional<double> schriftgroesse = std::nullopt;  // points
    std::optional<bool> fett = std::nullopt;
    std::optional<Farbe> fuellung = std::nullopt;  // a solid fill
    std::optional<bool> gesperrt = std::nullopt;
    std::optional<Ausrichtung> ausrichtung = std::nullopt;
    int rahmen = KeinRahmen;  // thin lines on these sides

    // This format with the fields it leaves open taken from `basis`.
    Zellformat ueber(const Zellformat& basis) const;
    bool leer() const;

    friend bool operator==(const Zellformat&, const Zellformat&) = default;
};
