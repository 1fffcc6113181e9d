#pragma once
// A colour of a fill or a number format, without QtGui: the model library
// links Qt Core only.

#include <QString>
#include <QtGlobal>
#include <optional>

struct Farbe {
    quint8 rot = 0;
    quint8 gruen = 0;
    quint8 blau = 0;

    quint32 alsRgb() const { return (quint32(rot) << 16) | (quint32(gruen) << 8) | blau; }
    static Farbe ausRgb(quint32 rgb) { return {quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb)}; }
    QString text() const;  // "#F40000"

    friend bool operator==(const Farbe&, const Farbe&) = default;
};

std::optional<Farbe> leseFarbe(QStringView text);  // "#F40000", "F40000" or "244,0,0"
