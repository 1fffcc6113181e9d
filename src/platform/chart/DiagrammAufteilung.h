#pragma once
// Where everything of a bar chart goes on a given area: the legend band at the
// top, the axis labels at the left, the point labels at the bottom and the
// plot between them. In 3D the plot is a box: its front face carries the
// value scale, its back wall lies up and to the right by `tiefe`, and with
// the series one behind the other each series has a depth row of its own,
// the first series in front.
//
// Sizes are in the units of the area; fonts are sized in pixels of the same
// units, so the same layout serves a widget, an image and a printed page.

#include "platform/chart/Diagramm.h"

#include <QFont>
#include <QPointF>
#include <QRectF>

class DiagrammAufteilung {
public:
    DiagrammAufteilung(const Diagramm& diagramm, const QRectF& flaeche);

    const QFont& schrift() const { return m_schrift; }
    const QFont& beschriftungsschrift() const { return m_beschriftungsschrift; }

    QRectF legendenband() const { return m_legendenband; }
    QRectF vorne() const { return m_vorne; }
    QPointF tiefe() const { return m_tiefe; }
    double yFuer(double wert) const;

    // The front face of a bar, already moved back to its depth row, and the
    // offset from that face to the bar's back face (nothing in 2D).
    QRectF balken(int reihe, int punkt) const;
    QPointF balkentiefe() const { return m_richtung * m_balkentiefe; }

    // Labels wider than a point run upwards, read from below.
    bool beschriftungGedreht() const { return m_gedreht; }
    QRectF beschriftungsfeld(int punkt) const;

    // A label's lines; "\r", "\n" and "\r\n" all break a line.
    static QStringList zeilenVon(const QString& beschriftung);

private:
    void legeBeschriftungenFest(const QRectF& flaeche);

    const Diagramm& m_diagramm;
    QFont m_schrift;
    QFont m_beschriftungsschrift;
    QRectF m_legendenband;
    QRectF m_vorne;
    QPointF m_tiefe;
    QPointF m_richtung;         // one unit of depth on the page
    double m_punktbreite = 0;
    double m_balkenbreite = 0;
    double m_zeilentiefe = 0;   // depth of one row of bars
    double m_balkentiefe = 0;   // depth of a bar within its row
    bool m_gedreht = false;
    double m_beschriftungshoehe = 0;
};
