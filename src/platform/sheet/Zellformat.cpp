/*
 * Layers a format over a base: unset fields take the base's value, border sides are joined
 * bitwise, and an empty format equals a default-built one.
 */
#include "Zellformat.h"

Zellformat Zellformat::ueber(const Zellformat& basis) const
{
    Zellformat f = *this;
    if (!f.zahlenformat)
        f.zahlenformat = basis.zahlenformat;
    if (!f.schriftart)
        f.schriftart = basis.schriftart;
    if (!f.schriftgroesse)
        f.schriftgroesse = basis.schriftgroesse;
    // Presence is tested, not value: an explicit false for fett stays over a base's true.
    if (!f.fett)
        f.fett = basis.fett;
    if (!f.fuellung)
        f.fuellung = basis.fuellung;
    if (!f.gesperrt)
        f.gesperrt = basis.gesperrt;
    if (!f.ausrichtung)
        f.ausrichtung = basis.ausrichtung;
    f.rahmen |= basis.rahmen;
    return f;
}

bool Zellformat::leer() const
{
    return *this == Zellformat();
}
