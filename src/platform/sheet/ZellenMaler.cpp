/*
 * Paints a range in three passes: fills and grid for every visible cell, then texts, then the
 * borders of stored cells. Texts come after all fills, so a text running over an empty neighbour
 * is not covered by that neighbour's fill, and borders lie on top of both. Formats and displayed
 * values come from the Tabelle, rechteck places each cell, and the painter's state is restored at
 * the end.
 */
#include "ZellenMaler.h"

#include <cmath>

QFont ZellenMaler::schrift(int zeile, int spalte) const
{
    const Zellformat f = m_t.format(zeile, spalte);
    QFont font(f.schriftart.value_or(QStringLiteral("Arial")));
    // Unset fonts fall back to Arial 10 pt. The zoom scales the size, never below 1 pt: 10 pt at
    // 0.5 gives 5 pt.
    font.setPointSizeF(std::max(1.0, f.schriftgroesse.value_or(10.0) * m_schriftfaktor));
    font.setBold(f.fett.value_or(false));
    return font;
}

void ZellenMaler::male(QPainter& p, const Bereich& b, const std::function<QRect(int, int)>& rechteck) const
{
    p.save();
    for (int z = b.von.zeile; z <= b.bis.zeile; ++z)
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s) {
            const QRect r = rechteck(z, s);
            if (r.isEmpty())
                continue;
            if (const auto f = m_t.format(z, s).fuellung)
                p.fillRect(r, QColor(f->rot, f->gruen, f->blau));
            // Only the right and bottom edges are drawn, so each edge shared by two cells is drawn
            // once; pen width 0 draws one device pixel.
            if (m_gitter.isValid()) {
                p.setPen(QPen(m_gitter, 0));
                p.drawLine(r.topRight(), r.bottomRight());
                p.drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
    for (int z = b.von.zeile; z <= b.bis.zeile; ++z)
        for (int s = b.von.spalte; s <= b.bis.spalte; ++s)
            maleText(p, b, rechteck, z, s);
    // Borders come from the cell's own format, so only stored cells are visited.
    for (const Adresse& a : m_t.zellen().belegteIn(b)) {
        const QRect r = rechteck(a.zeile, a.spalte);
        if (!r.isEmpty())
            maleRahmen(p, r, m_t.zelle(a)->format.rahmen);
    }
    p.restore();
}

void ZellenMaler::maleText(QPainter& p, const Bereich& b, const std::function<QRect(int, int)>& rechteck,
                           int zeile, int spalte) const
{
    const Zelle* zelle = m_t.zelle({zeile, spalte});
    if (!zelle || zelle->wert().istLeer())
        return;
    const QRect r = rechteck(zeile, spalte);
    if (r.isEmpty())
        return;
    const Darstellung d = m_t.darstellung(zeile, spalte);
    if (d.text.isEmpty())
        return;
    const Zellformat f = m_t.format(zeile, spalte);
    const QFont font = schrift(zeile, spalte);
    p.setFont(font);
    p.setPen(d.farbe ? QColor(d.farbe->rot, d.farbe->gruen, d.farbe->blau) : QColor(Qt::black));

    const Ausrichtung a = f.ausrichtung.value_or(Ausrichtung::Standard);
    // By default numbers, truth values and errors align right, and texts align left.
    const bool rechts = a == Ausrichtung::Rechts
        || (a == Ausrichtung::Standard && (zelle->wert().istZahl() || zelle->wert().istWahrheit() || zelle->wert().istFehler()));
    // Two screen pixels of padding scaled to the device, at least one: a pixelfaktor of 1.5 gives
    // 3.
    const int rand = std::max(1, int(std::lround(2 * m_pixelfaktor)));
    QRect platz = r;
    const int benoetigt = p.fontMetrics().horizontalAdvance(d.text) + 2 * rand;
    if (!rechts && a != Ausrichtung::Mitte) {
        // Run on over empty neighbours while the text needs the room.
        for (int s = spalte + 1; platz.width() < benoetigt && s <= b.bis.spalte; ++s) {
            const Zelle* nachbar = m_t.zelle({zeile, s});
            if (nachbar && !nachbar->wert().istLeer())
                break;
            // Hidden columns give an empty rectangle and are passed over. The run stops at the
            // range's last column.
            const QRect n = rechteck(zeile, s);
            if (!n.isEmpty())
                platz.setRight(n.right());
        }
    }
    // A line break in the text (a heading over two lines) is honoured.
    const int flags = Qt::AlignVCenter | (d.text.contains(u'\n') ? 0 : Qt::TextSingleLine)
        | (rechts ? Qt::AlignRight : a == Ausrichtung::Mitte ? Qt::AlignHCenter : Qt::AlignLeft);
    p.save();
    p.setClipRect(platz);
    p.drawText(platz.adjusted(rand, 0, -rand, 0), flags, d.text);
    p.restore();
}

void ZellenMaler::maleRahmen(QPainter& p, const QRect& r, int seiten) const
{
    if (seiten == KeinRahmen)
        return;
    p.setPen(QPen(Qt::black, std::max(1.0, m_pixelfaktor)));
    const QRectF f(r);
    if (seiten & RahmenOben)
        p.drawLine(f.topLeft(), f.topRight());
    // QRect's right() and bottom() lie one pixel inside the cell, so +1 puts the bottom and right
    // lines on the first pixel row or column of the neighbouring cell.
    if (seiten & RahmenUnten)
        p.drawLine(QPointF(f.left(), f.bottom() + 1), QPointF(f.right() + 1, f.bottom() + 1));
    if (seiten & RahmenLinks)
        p.drawLine(f.topLeft(), f.bottomLeft());
    if (seiten & RahmenRechts)
        p.drawLine(QPointF(f.right() + 1, f.top()), QPointF(f.right() + 1, f.bottom() + 1));
}
