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

    // The paper between 30 mm and 22 in (the largest RTF describes), the
    // margins at most as wide as to leave 20 mm of text each way: whatever a
    // file says, layout, preview, print and PDF get pages with room for text.
    Seitenformat begrenzt() const
    {
        constexpr double minPapier = 30.0, maxPapier = 558.8, minText = 20.0;
        Seitenformat s;
        s.papierMm = QSizeF(qBound(minPapier, papierMm.width(), maxPapier), qBound(minPapier, papierMm.height(), maxPapier));
        auto teile = [](double& a, double& b, double papier) {
            a = qMax(0.0, a);
            b = qMax(0.0, b);
            const double platz = papier - minText;
            if (a + b > platz) {
                const double faktor = platz / (a + b);
                a *= faktor;
                b *= faktor;
            }
        };
        double links = raenderMm.left(), rechts = raenderMm.right(), oben = raenderMm.top(), unten = raenderMm.bottom();
        teile(links, rechts, s.papierMm.width());
        teile(oben, unten, s.papierMm.height());
        s.raenderMm = QMarginsF(links, oben, rechts, unten);
        return s;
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
