#pragma once
// The value axis of a bar chart: it runs from 0 to `maximum`, has a grid line
// every `schritt` and shows its labels divided by `skala` (1000 shows
// thousands), with `einheit` written above them.

#include <QList>
#include <QString>

struct Wertachse {
    double maximum = 100.0;
    double schritt = 10.0;
    double skala = 1.0;
    QString einheit;

    // An axis for values up to `hoechstwert` (the highest unit price): the
    // maximum is that value rounded up to whole hundreds, the step the
    // smallest of 1, 2 or 5 times a power of ten that needs at most ten
    // steps, and the labels count thousands of euros.
    static Wertachse fuerHoechstwert(double hoechstwert);

    // All numbers finite and positive, and no more grid lines than a chart
    // can show; a painter never sees an axis that fails this.
    bool gueltig() const;

    // 0, schritt, 2·schritt, … up to the maximum.
    QList<double> teilstriche() const;

    // The label of a grid line in German notation, with as many decimals as
    // the step needs after scaling ("50", "2,5").
    QString beschriftung(double wert) const;

    bool operator==(const Wertachse&) const = default;
};
