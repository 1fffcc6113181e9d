#pragma once
// Where rows and columns of a sheet lie, in pixels at a zoom: widths of
// 7-pixel digits plus 5 pixels padding as spreadsheets measure them,
// heights in points at 96 dpi. Hidden rows and columns are 0 wide.

#include "platform/sheet/Tabelle.h"

#include <QVector>

class Raster {
public:
    void berechne(const Tabelle& t, double zoomfaktor);

    int spaltenzahl() const { return int(m_x.size()) - 1; }
    int zeilenzahl() const { return int(m_y.size()) - 1; }
    // Left and top edges, counted from the first column and row; x(s + 1)
    // is the right edge of column s.
    int x(int spalte) const { return m_x[std::clamp(spalte, 1, spaltenzahl() + 1) - 1]; }
    int y(int zeile) const { return m_y[std::clamp(zeile, 1, zeilenzahl() + 1) - 1]; }
    int breite(int spalte) const { return x(spalte + 1) - x(spalte); }
    int hoehe(int zeile) const { return y(zeile + 1) - y(zeile); }
    int gesamtbreite() const { return m_x.last(); }
    int gesamthoehe() const { return m_y.last(); }

    // The column or row under a position; beyond the ends the last one,
    // before the start the first. Hidden ones are never hit.
    int spalteBei(int px) const { return finde(m_x, px); }
    int zeileBei(int py) const { return finde(m_y, py); }

    static int spaltenpixel(double zeichen, double zoomfaktor);
    static int zeilenpixel(double punkte, double zoomfaktor);

private:
    static int finde(const QVector<int>& kanten, int pos);

    QVector<int> m_x{0};
    QVector<int> m_y{0};
};
