#pragma once
// A document set in pages for one device (printer, PDF, preview): a copy of
// it laid out on the paper of a Seitenformat with its margins, so that what
// the screen shows is not disturbed, and which keeps the document as it was
// when set, whatever happens to it later. Pages are counted from 1.
//
// The layout is kept while the document stays unchanged: page count, preview
// and print of the same document on the same paper at the same resolution
// lay it out once. Paper and margins are brought into bounds first
// (Seitenformat::begrenzt), the same for every device.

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
    // The paper and margins as set (brought into bounds).
    const Seitenformat& seite() const;

    // "%1" is the page, "%2" the number of pages; empty prints no page numbers.
    void setzeSeitenzahlen(const QString& muster) { m_seitenzahlen = muster; }

    // Paints page `nummer` with a painter that is active on the device.
    void zeichneSeite(QPainter& maler, int nummer) const;

    // Pages `von` to `bis` (0 for the last), each on a new sheet of the device,
    // `kopien` times over. Returns false when the device cannot be painted on
    // or the range holds no page. The device gets this paper; one of another
    // resolution than the device set for gets the same pages, scaled.
    bool drucke(QPagedPaintDevice& geraet, int von = 1, int bis = 0, int kopien = 1) const;

    // Forgets every kept layout (tests, and before the application ends).
    static void vergiss();

    struct Satz;

private:
    // `umrechnung`: pixels of the painter's device per pixel of the one set for.
    void zeichne(QPainter& maler, int nummer, double umrechnung) const;

    std::shared_ptr<const Satz> m_satz;
    QString m_seitenzahlen;
};
