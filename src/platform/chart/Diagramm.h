#pragma once
// The data of a bar chart: n points of up to three series, a label per point
// (a line break in it starts a second line), a legend text and a colour per
// series, the value axis, the style the user switches and the two background
// colours. A plain value: whoever builds a new chart (the file reader, a
// screen) fills a copy and hands it over whole.

#include "platform/chart/Wertachse.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

struct Reihe {
    QString legende;
    QColor farbe;
    QList<double> werte;

    bool operator==(const Reihe&) const = default;
};

struct Stil {
    bool dreiD = true;            // bars as blocks with depth
    bool hintereinander = true;   // series one behind the other, else side by side
    bool mitAbstand = false;      // a gap between the bars of neighbouring points

    bool operator==(const Stil&) const = default;
};

class Diagramm {
public:
    static constexpr int maxReihen = 3;

    // Starts over with `reihen` series (1 to maxReihen, others are bounded to
    // that) of `punkte` points: all values 0, labels empty, legends
    // "Reihe 1" …, default colours. Axis, style and backgrounds stay.
    void oeffne(int reihen, int punkte);

    int reihen() const { return int(m_reihen.size()); }
    int punkte() const { return int(m_beschriftungen.size()); }

    double wert(int reihe, int punkt) const { return m_reihen[reihe].werte[punkt]; }
    // A value that is no number counts as 0; the bars start at 0, so
    // negative values show no bar, and values above the axis end at its top.
    void setzeWert(int reihe, int punkt, double wert);

    const QString& beschriftung(int punkt) const { return m_beschriftungen[punkt]; }
    void setzeBeschriftung(int punkt, const QString& text) { m_beschriftungen[punkt] = text; }

    const QString& legende(int reihe) const { return m_reihen[reihe].legende; }
    void setzeLegende(int reihe, const QString& text) { m_reihen[reihe].legende = text; }

    const QColor& farbe(int reihe) const { return m_reihen[reihe].farbe; }
    void setzeFarbe(int reihe, const QColor& farbe) { m_reihen[reihe].farbe = farbe; }

    const Wertachse& achse() const { return m_achse; }
    // Refuses (false, old axis kept) an axis that is not `gueltig`.
    bool setzeAchse(const Wertachse& achse);

    const Stil& stil() const { return m_stil; }
    void setzeStil(const Stil& stil) { m_stil = stil; }

    // The area around the plot and the plot's own background.
    const QColor& hintergrund() const { return m_hintergrund; }
    const QColor& innenfarbe() const { return m_innenfarbe; }
    void setzeHintergrund(const QColor& aussen, const QColor& innen);

    bool operator==(const Diagramm&) const = default;

private:
    QList<Reihe> m_reihen;
    QStringList m_beschriftungen;
    Wertachse m_achse;
    Stil m_stil;
    QColor m_hintergrund = Qt::white;
    QColor m_innenfarbe = Qt::white;
};
