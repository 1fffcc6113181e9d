#pragma once
// Paints a bar chart onto any QPainter (widget, image, printer) within the
// given area: backgrounds, the plot box with its grid, the bars back to
// front, the value labels, the point labels and the legend.

#include "platform/chart/Diagramm.h"
#include "platform/chart/DiagrammAufteilung.h"

class QPainter;

class DiagrammMaler {
public:
    DiagrammMaler(const Diagramm& diagramm, const QRectF& flaeche);

    void male(QPainter& maler) const;

private:
    void maleKasten(QPainter& maler) const;
    void maleBalken(QPainter& maler) const;
    void maleQuader(QPainter& maler, const QRectF& vorne, const QColor& farbe) const;
    void maleAchse(QPainter& maler) const;
    void maleBeschriftungen(QPainter& maler) const;
    void maleLegende(QPainter& maler) const;

    const Diagramm& m_diagramm;
    QRectF m_flaeche;
    DiagrammAufteilung m_aufteilung;
};
