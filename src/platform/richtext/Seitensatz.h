#pragma once
// A document set in pages for one device (printer, PDF, preview): a copy of
// it laid out on the paper of a Seitenformat with its margins, so that what
// the screen shows is not disturbed. Pages are counted from 1.

#include "platform/richtext/Seitenformat.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

class Seitensatz {
public:
    Seitensatz(const QTextDocument& quelle, const Seitenformat& seite, QPagedPaintDevice& geraet);
    ~Seitensatz();

    int seitenzahl() const;

    // "%1" is the page, "%2" the number of pages; empty prints no page numbers.
    void setzeSeitenzahlen(const QString& muster) { m_seitenzahlen = muster; }

    // Paints page `nummer` with a painter that is active on the device.
    void zeichneSeite(QPainter& maler, int nummer) const;

    // Pages `von` to `bis` (0 for the last), each on a new sheet of the device,
    // `kopien` times over. Returns false when the device cannot be painted on.
    bool drucke(QPagedPaintDevice& geraet, int von = 1, int bis = 0, int kopien = 1) const;

private:
    std::unique_ptr<QTextDocument> m_satz;
    double m_breite;  // device pixels
    double m_hoehe;
    double m_randUnten;
    QString m_seitenzahlen;
};
