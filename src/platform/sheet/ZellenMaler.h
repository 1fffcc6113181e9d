#pragma once
// Paints cells as the screen and the printout show them: fill, grid, the
// formatted value in its font and colour, borders. A text wider than its
// cell runs on over empty neighbours to the right, as in spreadsheets.

#include "platform/sheet/Tabelle.h"

#include <QFont>
#include <QPainter>
#include <functional>

class ZellenMaler {
public:
    // schriftfaktor scales the fonts (the zoom); pixelfaktor is the number
    // of device pixels for one pixel of a 96 dpi screen at 100 %.
    ZellenMaler(const Tabelle& t, double schriftfaktor, double pixelfaktor)
        : m_t(t), m_schriftfaktor(schriftfaktor), m_pixelfaktor(pixelfaktor) {}

    void setzeGitter(const QColor& farbe) { m_gitter = farbe; }  // invalid: no grid

    // Paints the cells of the range; `rechteck` gives each cell's place on
    // the device, empty for hidden rows and columns.
    void male(QPainter& p, const Bereich& b, const std::function<QRect(int, int)>& rechteck) const;

    QFont schrift(int zeile, int spalte) const;

private:
    void maleText(QPainter& p, const Bereich& b, const std::function<QRect(int, int)>& rechteck, int zeile,
                  int spalte) const;
    void maleRahmen(QPainter& p, const QRect& r, int seiten) const;

    const Tabelle& m_t;
    double m_schriftfaktor;
    double m_pixelfaktor;
    QColor m_gitter;
};
