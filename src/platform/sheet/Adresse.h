#pragma once
// A cell's place: row and column counted from 1, as the screens address
// cells. "B3" is row 3, column 2.

#include <QHashFunctions>
#include <QString>
#include <optional>

struct Adresse {
    static constexpr int maxZeile = 1048576;  // the limits of an xlsx sheet
    static constexpr int maxSpalte = 16384;

    int zeile = 0;
    int spalte = 0;

    bool gueltig() const
    {
        return zeile >= 1 && zeile <= maxZeile && spalte >= 1 && spalte <= maxSpalte;
    }
    QString text() const;  // "B3"

    friend bool operator==(const Adresse&, const Adresse&) = default;
};

inline size_t qHash(const Adresse& a, size_t seed = 0)
{
    return qHashMulti(seed, a.zeile, a.spalte);
}

QString spaltenName(int spalte);                    // 1 → "A", 27 → "AA"
std::optional<int> leseSpaltenName(QStringView name);  // case-insensitive
std::optional<Adresse> leseAdresse(QStringView text);  // "B3", "$B$3", "b3"
