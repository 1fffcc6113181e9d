/*
 * Draws a bar chart onto a QPainter inside a given rectangle, taking every position and size from
 * the DiagrammAufteilung built in the constructor, and every value, colour and style flag from the
 * Diagramm. The Diagramm is held by reference, so it must outlive this object. male paints the
 * layers in a fixed order: background, plot box and grid, bars, axis, point labels, legend. Each
 * later layer paints over the earlier ones. All painter changes sit between save and restore, so
 * the caller's painter comes back as it went in.
 */
#include "platform/chart/DiagrammMaler.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

namespace {

const QColor schriftfarbe(0x20, 0x20, 0x20);
const QColor achsfarbe(0x50, 0x50, 0x50);

QPolygonF viereck(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
}

// An outline one unit wide that grows with the painter's scale, so that a
// printed chart has the same lines as the one on screen.
QPen strich(const QColor& farbe)
{
    QPen stift(farbe, 1.0);
    stift.setJoinStyle(Qt::MiterJoin);
    return stift;
}

}  // namespace

DiagrammMaler::DiagrammMaler(const Diagramm& diagramm, const QRectF& flaeche)
    : m_diagramm(diagramm), m_flaeche(flaeche), m_aufteilung(diagramm, flaeche)
{
}

void DiagrammMaler::male(QPainter& maler) const
{
    maler.save();
    // Clipping to the area keeps anything the layout places past its edge from spilling onto the
    // rest of the widget or page.
    maler.setClipRect(m_flaeche);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.fillRect(m_flaeche, m_diagramm.hintergrund());
    maleKasten(maler);
    maleBalken(maler);
    maleAchse(maler);
    maleBeschriftungen(maler);
    maleLegende(maler);
    maler.restore();
}

// The plot's background and grid: a flat rectangle, or in 3D the back wall,
// the floor and the left wall of a box, the grid running along both walls.
void DiagrammMaler::maleKasten(QPainter& maler) const
{
    const QRectF vorne = m_aufteilung.vorne();
    const QPointF tiefe = m_aufteilung.tiefe();
    const QColor innen = m_diagramm.innenfarbe();
    const bool dreiD = m_diagramm.stil().dreiD;

    maler.setPen(Qt::NoPen);
    if (dreiD) {
        // In 3D the floor is shaded darker than the left wall (factor 112 against 106), so the two
        // faces read apart. Both reach back by the depth vector.
        maler.setBrush(innen.darker(112));
        maler.drawPolygon(viereck(vorne.bottomLeft(), vorne.bottomRight(), vorne.bottomRight() + tiefe,
                                  vorne.bottomLeft() + tiefe));
        maler.setBrush(innen.darker(106));
        maler.drawPolygon(viereck(vorne.topLeft(), vorne.bottomLeft(), vorne.bottomLeft() + tiefe,
                                  vorne.topLeft() + tiefe));
    }
    // The back wall is the front rectangle shifted by tiefe. It is filled after the floor and the
    // wall.
    maler.setBrush(innen);
    maler.drawRect(vorne.translated(tiefe));

    maler.setPen(strich(innen.darker(135)));
    // Each grid line sits at the height of one axis tick. In 3D it first runs back along the left
    // wall, then across the back wall. An axis that fails gueltig yields no ticks, and so no grid.
    for (double strichwert : m_diagramm.achse().teilstriche()) {
        const QPointF links(vorne.left(), m_aufteilung.yFuer(strichwert));
        if (dreiD)
            maler.drawLine(links, links + tiefe);
        maler.drawLine(links + tiefe, QPointF(vorne.right(), links.y()) + tiefe);
    }
    // The outlines come after all fills, so the fills cannot cover them. They use a darker pen
    // than the grid.
    maler.setPen(strich(innen.darker(160)));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(vorne.translated(tiefe));
    if (dreiD) {
        maler.drawLine(vorne.bottomRight(), vorne.bottomRight() + tiefe);
        maler.drawLine(vorne.topLeft(), vorne.topLeft() + tiefe);
    }
}

// Back to front and left to right, so that nearer faces cover farther ones:
// one behind the other, the last series is the back row; side by side, the
// series of a point stand left to right.
void DiagrammMaler::maleBalken(QPainter& maler) const
{
    const int reihen = m_diagramm.reihen();
    if (m_diagramm.stil().hintereinander) {
        for (int r = reihen - 1; r >= 0; --r)
            for (int p = 0; p < m_diagramm.punkte(); ++p)
                maleQuader(maler, m_aufteilung.balken(r, p), m_diagramm.farbe(r));
    } else {
        for (int p = 0; p < m_diagramm.punkte(); ++p)
            for (int r = 0; r < reihen; ++r)
                maleQuader(maler, m_aufteilung.balken(r, p), m_diagramm.farbe(r));
    }
}

void DiagrammMaler::maleQuader(QPainter& maler, const QRectF& vorne, const QColor& farbe) const
{
    // A bar of zero or negative height draws nothing, not even an outline at the base.
    if (vorne.height() <= 0)
        return;
    maler.setPen(strich(farbe.darker(170)));
    // The side and top faces come before the front face, so the front covers the edges where they
    // meet. The side is darker than the front, the top lighter.
    if (m_diagramm.stil().dreiD) {
        const QPointF tiefe = m_aufteilung.balkentiefe();
        maler.setBrush(farbe.darker(135));
        maler.drawPolygon(viereck(vorne.topRight(), vorne.bottomRight(), vorne.bottomRight() + tiefe,
                                  vorne.topRight() + tiefe));
        maler.setBrush(farbe.lighter(130));
        maler.drawPolygon(viereck(vorne.topLeft(), vorne.topRight(), vorne.topRight() + tiefe,
                                  vorne.topLeft() + tiefe));
    }
    maler.setBrush(farbe);
    maler.drawRect(vorne);
}

// The value scale at the front edge, with the unit above it.
void DiagrammMaler::maleAchse(QPainter& maler) const
{
    const QRectF vorne = m_aufteilung.vorne();
    const Wertachse& achse = m_diagramm.achse();
    maler.setPen(strich(achsfarbe));
    maler.drawLine(vorne.topLeft(), vorne.bottomLeft());
    maler.drawLine(vorne.bottomLeft(), vorne.bottomRight());

    maler.setFont(m_aufteilung.schrift());
    maler.setPen(schriftfarbe);
    const QFontMetricsF masse(m_aufteilung.schrift());
    // luft is 40% of the font's pixel size. It is the gap between the axis and its labels, and
    // each tick sticks out by half of it. Example: at 15 px the tick is 3 px long and the labels
    // end 6 px left of the axis.
    const double luft = m_aufteilung.schrift().pixelSize() * 0.4;
    for (double strichwert : achse.teilstriche()) {
        const double y = m_aufteilung.yFuer(strichwert);
        maler.drawLine(QPointF(vorne.left() - luft / 2, y), QPointF(vorne.left(), y));
        // Each label box runs from the area's left edge to just before the tick. It is one text
        // line high and centred on the grid line, with the text right-aligned inside it.
        const QRectF feld(m_flaeche.left(), y - masse.height() / 2, vorne.left() - luft - m_flaeche.left(),
                          masse.height());
        maler.drawText(feld, Qt::AlignRight | Qt::AlignVCenter, achse.beschriftung(strichwert));
    }
    // The unit goes at the left of the legend band. maleLegende starts its entries after it.
    maler.drawText(m_aufteilung.legendenband(), Qt::AlignLeft | Qt::AlignVCenter, achse.einheit);
}

void DiagrammMaler::maleBeschriftungen(QPainter& maler) const
{
    const QFont& schrift = m_aufteilung.beschriftungsschrift();
    const QFontMetricsF masse(schrift);
    maler.setFont(schrift);
    maler.setPen(schriftfarbe);
    const bool gedreht = m_aufteilung.beschriftungGedreht();
    for (int p = 0; p < m_diagramm.punkte(); ++p) {
        const QRectF feld = m_aufteilung.beschriftungsfeld(p);
        // A rotated label runs up the field, so the length it may take is the field's height, not
        // its width.
        const double laenge = gedreht ? feld.height() : feld.width();
        QStringList zeilen = DiagrammAufteilung::zeilenVon(m_diagramm.beschriftung(p));
        // Each line is cut with an ellipsis to that length on its own, then the lines are joined
        // for one multi-line drawText.
        for (QString& zeile : zeilen)
            zeile = masse.elidedText(zeile, Qt::ElideRight, laenge);
        const QString text = zeilen.join(u'\n');
        if (!gedreht) {
            maler.drawText(feld, Qt::AlignHCenter | Qt::AlignTop, text);
            continue;
        }
        maler.save();
        // After moving to the field's top centre and turning by -90 degrees, local x points up the
        // screen. The local rectangle (-height..0, -width/2..width/2) therefore covers the field
        // exactly, and AlignRight puts the end of the text at the field's top edge, reading
        // upward.
        maler.translate(feld.center().x(), feld.top());
        maler.rotate(-90);
        maler.drawText(QRectF(-feld.height(), -feld.width() / 2, feld.height(), feld.width()),
                       Qt::AlignRight | Qt::AlignVCenter, text);
        maler.restore();
    }
}

// One coloured square and legend text per series, centred in the band at the
// top but clear of the unit on its left.
void DiagrammMaler::maleLegende(QPainter& maler) const
{
    const QRectF band = m_aufteilung.legendenband();
    const QFontMetricsF masse(m_aufteilung.schrift());
    const double px = m_aufteilung.schrift().pixelSize();
    const double kaestchen = px * 0.9;
    const double abstand = px * 1.5;

    // gesamt is the width of all entries: square, a gap of 0.4 font sizes, the text, and abstand
    // between entries. Example at px 10: square 9, gap 4, text 40 give 53 per entry; two entries
    // take 53 + 15 + 53 = 121.
    double gesamt = 0;
    for (int r = 0; r < m_diagramm.reihen(); ++r)
        gesamt += (r > 0 ? abstand : 0) + kaestchen + px * 0.4 + masse.horizontalAdvance(m_diagramm.legende(r));
    const double einheitEnde = band.left() + masse.horizontalAdvance(m_diagramm.achse().einheit) + abstand;
    // The legend is centred in the band but starts no further left than the unit's end plus
    // abstand. Example: band 0..400 and gesamt 121 give a centred start of 139.5. With a unit 150
    // wide, einheitEnde is 165, and the legend starts there.
    double x = std::max(einheitEnde, band.center().x() - gesamt / 2);

    maler.setFont(m_aufteilung.schrift());
    for (int r = 0; r < m_diagramm.reihen(); ++r) {
        const QColor farbe = m_diagramm.farbe(r);
        maler.setPen(strich(farbe.darker(170)));
        maler.setBrush(farbe);
        // Each square is centred vertically in the band.
        maler.drawRect(QRectF(x, band.center().y() - kaestchen / 2, kaestchen, kaestchen));
        x += kaestchen + px * 0.4;
        const double breite = masse.horizontalAdvance(m_diagramm.legende(r));
        maler.setPen(schriftfarbe);
        maler.drawText(QRectF(x, band.top(), breite + 1, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       m_diagramm.legende(r));
        x += breite + abstand;
    }
}
