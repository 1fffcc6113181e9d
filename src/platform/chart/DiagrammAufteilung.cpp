#include "platform/chart/DiagrammAufteilung.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Depth runs up and to the right at about 37 degrees.
const QPointF tiefenrichtung(0.8, -0.6);

// A bar is about as deep as it is wide; the depth of the whole box is held
// to a share of the plot so that many series and few points stay a chart.
constexpr double tiefeJeBreite = 0.8;
constexpr double hoechsteTiefeQuer = 0.22;
constexpr double hoechsteTiefeHoch = 0.2;

// With a gap, the bars of one point take this share of its width.
constexpr double anteilMitAbstand = 0.6;

QFont schriftInPixeln(double pixel)
{
    QFont schrift;
    schrift.setPixelSize(std::max(5, int(std::lround(pixel))));
    return schrift;
}

}  // namespace

QStringList DiagrammAufteilung::zeilenVon(const QString& beschriftung)
{
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return beschriftung.split(umbruch);
}

DiagrammAufteilung::DiagrammAufteilung(const Diagramm& diagramm, const QRectF& flaeche)
    : m_diagramm(diagramm)
{
    const double kante = std::min(flaeche.width(), flaeche.height());
    const double rand = std::clamp(kante * 0.02, 4.0, 12.0);
    m_schrift = schriftInPixeln(std::clamp(kante / 38.0, 8.0, 14.0));
    const QFontMetricsF masse(m_schrift);
    const double px = m_schrift.pixelSize();

    m_legendenband = QRectF(flaeche.left() + rand, flaeche.top() + rand,
                            flaeche.width() - 2 * rand, masse.height() * 1.8);

    double achsbreite = 0;
    for (double strich : diagramm.achse().teilstriche())
        achsbreite = std::max(achsbreite, masse.horizontalAdvance(diagramm.achse().beschriftung(strich)));
    const double links = flaeche.left() + rand + achsbreite + px * 0.6;
    const double verfuegbar = std::max(1.0, flaeche.right() - rand - links);

    // The width of a point and the depth of the box depend on each other:
    // point width w, bar width k·w, depth rows·0.8·k·w across, all in the
    // available width. The caps then take depth away, never width.
    const Stil& stil = diagramm.stil();
    const int reihen = std::max(1, diagramm.reihen());
    const int punkte = std::max(1, diagramm.punkte());
    const int zeilen = stil.dreiD && stil.hintereinander ? reihen : 1;
    const double balkenanteil = (stil.mitAbstand ? anteilMitAbstand : 1.0) / (stil.hintereinander ? 1 : reihen);
    const double tiefenanteil = stil.dreiD ? tiefeJeBreite * balkenanteil : 0.0;
    m_richtung = tiefenrichtung;
    m_punktbreite = verfuegbar / (punkte + zeilen * tiefenanteil * tiefenrichtung.x());
    m_zeilentiefe = tiefenanteil * m_punktbreite;
    const double hoehe = flaeche.height() - m_legendenband.height() - 2 * rand;
    m_zeilentiefe = std::max(0.0, std::min({m_zeilentiefe,
                                            hoechsteTiefeQuer * verfuegbar / (zeilen * tiefenrichtung.x()),
                                            hoechsteTiefeHoch * hoehe / (zeilen * -tiefenrichtung.y())}));
    m_tiefe = tiefenrichtung * (zeilen * m_zeilentiefe);
    m_punktbreite = (verfuegbar - m_tiefe.x()) / punkte;
    m_balkenbreite = m_punktbreite * balkenanteil;
    // Rows of several keep a little air behind each bar; the front row stands
    // on the front edge of the floor.
    m_balkentiefe = zeilen > 1 ? m_zeilentiefe * 0.8 : m_zeilentiefe;

    legeBeschriftungenFest(flaeche);
    const double oben = m_legendenband.bottom() - m_tiefe.y() + px * 0.6;
    const double unten = flaeche.bottom() - rand - m_beschriftungshoehe;
    m_vorne = QRectF(links, oben, m_punktbreite * punkte, std::max(1.0, unten - oben));
}

void DiagrammAufteilung::legeBeschriftungenFest(const QRectF& flaeche)
{
    int zeilen = 1;
    double breiteste = 0;
    m_beschriftungsschrift = m_schrift;
    const QFontMetricsF masse(m_schrift);
    for (int p = 0; p < m_diagramm.punkte(); ++p) {
        const QStringList teile = zeilenVon(m_diagramm.beschriftung(p));
        zeilen = std::max(zeilen, int(teile.size()));
        for (const QString& teil : teile)
            breiteste = std::max(breiteste, masse.horizontalAdvance(teil));
    }
    const double luft = m_schrift.pixelSize() * 0.4;
    m_gedreht = breiteste > m_punktbreite - luft;
    if (!m_gedreht) {
        m_beschriftungshoehe = zeilen * masse.lineSpacing() + luft;
        return;
    }
    // Upright lines stand side by side within a point; a smaller font keeps
    // them from running into the neighbour's.
    const double zeilenabstand = std::min(masse.lineSpacing(), (m_punktbreite - luft) / zeilen);
    m_beschriftungsschrift = schriftInPixeln(m_schrift.pixelSize() * zeilenabstand / masse.lineSpacing());
    const double verkleinert = double(m_beschriftungsschrift.pixelSize()) / m_schrift.pixelSize();
    m_beschriftungshoehe = std::min(breiteste * verkleinert + luft, flaeche.height() * 0.3);
}

double DiagrammAufteilung::yFuer(double wert) const
{
    const double maximum = m_diagramm.achse().maximum;
    return m_vorne.bottom() - std::clamp(wert, 0.0, maximum) / maximum * m_vorne.height();
}

QRectF DiagrammAufteilung::balken(int reihe, int punkt) const
{
    const Stil& stil = m_diagramm.stil();
    const double gruppe = stil.hintereinander ? m_balkenbreite : m_balkenbreite * m_diagramm.reihen();
    double x = m_vorne.left() + punkt * m_punktbreite + (m_punktbreite - gruppe) / 2;
    if (!stil.hintereinander)
        x += reihe * m_balkenbreite;
    const int zeile = stil.dreiD && stil.hintereinander ? reihe : 0;
    const double y = yFuer(m_diagramm.wert(reihe, punkt));
    return QRectF(x, y, m_balkenbreite, m_vorne.bottom() - y).translated(m_richtung * (zeile * m_zeilentiefe));
}

QRectF DiagrammAufteilung::beschriftungsfeld(int punkt) const
{
    const double luft = m_schrift.pixelSize() * 0.3;
    return QRectF(m_vorne.left() + punkt * m_punktbreite, m_vorne.bottom() + luft, m_punktbreite,
                  m_beschriftungshoehe - luft);
}
