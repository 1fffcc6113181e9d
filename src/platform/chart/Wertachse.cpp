/*
 * Builds and evaluates a value axis. fuerHoechstwert derives the maximum and the step from the
 * highest value, and gueltig guards the other uses. teilstriche lists the grid values, and
 * beschriftung formats one of them with the decimals the scaled step needs.
 */
#include "platform/chart/Wertachse.h"

#include "platform/core/Zahlen.h"

#include <cmath>

namespace {

constexpr int maxTeilstriche = 200;

bool ganzzahlig(double wert)
{
    // The tolerance grows with the value, so large numbers that are whole apart from rounding
    // still count as whole.
    return std::fabs(wert - std::round(wert)) < 1e-9 * std::max(1.0, std::fabs(wert));
}

}  // namespace

Wertachse Wertachse::fuerHoechstwert(double hoechstwert)
{
    // A missing, infinite or non-positive value falls back to an axis for 100.
    if (!std::isfinite(hoechstwert) || hoechstwert <= 0.0)
        hoechstwert = 100.0;
    Wertachse achse;
    // Example: 412350 rounds up to 412400, so roh is 41240 and the power of ten is 10000. Factors
    // 1 and 2 fall short, and 5 gives a step of 50000, with ticks 0 to 400000.
    achse.maximum = std::ceil(hoechstwert / 100.0) * 100.0;
    const double roh = achse.maximum / 10.0;
    const double zehnerpotenz = std::pow(10.0, std::floor(std::log10(roh)));
    for (double faktor : {1.0, 2.0, 5.0, 10.0}) {
        achse.schritt = faktor * zehnerpotenz;
        if (achse.schritt >= roh * (1.0 - 1e-12))
            break;
    }
    achse.skala = 1000.0;
    achse.einheit = QStringLiteral("Tsd. EUR");
    return achse;
}

bool Wertachse::gueltig() const
{
    for (double zahl : {maximum, schritt, skala})
        if (!std::isfinite(zahl) || zahl <= 0.0)
            return false;
    // More than 200 steps counts as invalid, which keeps the grid and label loops small.
    return maximum / schritt <= maxTeilstriche;
}

QList<double> Wertachse::teilstriche() const
{
    QList<double> striche;
    if (!gueltig())
        return striche;
    // Counting steps instead of adding them up keeps 0.1-steps from
    // drifting past the maximum.
    const int anzahl = int(std::floor(maximum / schritt * (1.0 + 1e-12)));
    for (int i = 0; i <= anzahl; ++i)
        striche.append(i * schritt);
    return striche;
}

QString Wertachse::beschriftung(double wert) const
{
    const double skaliert = schritt / skala;
    // Example: a step of 2500 at scale 1000 gives 2.5. That is not whole, but 25 is, so the labels
    // get one decimal.
    if (ganzzahlig(skaliert))
        return zahlen::formatiere(wert / skala, u"#,##0");
    if (ganzzahlig(skaliert * 10.0))
        return zahlen::formatiere(wert / skala, u"#,##0.0");
    return zahlen::formatiere(wert / skala, u"#,##0.00");
}
