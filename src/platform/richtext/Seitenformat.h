#pragma once
// Paper size and margins of a document in millimetres. Templates bring their
// own; screens that print lists set theirs (20 mm on every side).

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

struct Seitenformat {
    QSizeF papierMm{210.0, 297.0};
    QMarginsF raenderMm{20.0, 20.0, 20.0, 20.0};  // left, top, right, bottom

    static Seitenformat a4(double randMm)
    {
        return Seitenformat{{210.0, 297.0}, {randMm, randMm, randMm, randMm}};
    }

    QPageLayout alsSeitenlayout() const
    {
        return QPageLayout(QPageSize(papierMm, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(), QPageLayout::Millimeter);
    }

    bool operator==(const Seitenformat&) const = default;
};

// Lengths as QTextDocument measures them: pixels of a 96 dpi device, which
// the layout scales to the device it paints on. RTF counts in twips.
namespace masse {
constexpr double pixelProTwip = 96.0 / 1440.0;
constexpr double mmProTwip = 25.4 / 1440.0;
inline double twipsAlsPixel(double twips) { return twips * pixelProTwip; }
inline int pixelAlsTwips(double pixel) { return qRound(pixel / pixelProTwip); }
inline double mmAlsPixel(double mm) { return mm / 25.4 * 96.0; }
inline double twipsAlsMm(double twips) { return twips * mmProTwip; }
inline int mmAlsTwips(double mm) { return qRound(mm / mmProTwip); }
}  // namespace masse
