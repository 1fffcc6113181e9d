/*
 * Prints a sheet on A4 through QPrinter, either after a print dialog or into a PDF file. drucke
 * gets page pieces in points from Seitenaufteilung and places each page's columns and rows, title
 * rows first, as point offsets. It hands ZellenMaler a function that turns these offsets into
 * device-pixel rectangles, then draws the header and footer text. Failures come back as message
 * strings, and nullopt means success.
 */
#include "TabellenDruck.h"

#include "platform/sheet/Seitenaufteilung.h"
#include "platform/sheet/Seitentext.h"
#include "platform/sheet/ZellenMaler.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

void maleSeitentext(QPainter& p, const QRectF& platz, const Seitentext& text)
{
    // All three texts share one rectangle and differ only in alignment.
    p.drawText(platz, Qt::AlignLeft | Qt::AlignVCenter, text.links);
    p.drawText(platz, Qt::AlignHCenter | Qt::AlignVCenter, text.mitte);
    p.drawText(platz, Qt::AlignRight | Qt::AlignVCenter, text.rechts);
}

}  // namespace

void TabellenDruck::richteEin(const Tabelle& t, QPrinter& drucker)
{
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(t.druck().querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
    // With zero printer margins the page layout's full rectangle is the whole paper, so drucke
    // applies the sheet's margins itself.
    drucker.setFullPage(true);  // the margins are the sheet's own
    drucker.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

bool TabellenDruck::druckeMitDialog(const Tabelle& t, QWidget* eltern)
{
    QPrinter drucker(QPrinter::HighResolution);
    richteEin(t, drucker);
    QPrintDialog dialog(&drucker, eltern);
    // A cancelled dialog returns false and prints nothing; true means only that the dialog was
    // accepted.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    drucke(t, drucker);
    return true;
}

std::optional<QString> TabellenDruck::druckeAlsPdf(const Tabelle& t, const QString& pfad)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pfad);
    richteEin(t, drucker);
    // drucke's message is prefixed with the file path.
    if (auto fehler = drucke(t, drucker))
        return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(pfad, *fehler);
    return std::nullopt;
}

std::optional<QString> TabellenDruck::drucke(const Tabelle& t, QPrinter& drucker)
{
    const Druckeinstellungen& d = t.druck();
    QPainter p;
    if (!p.begin(&drucker))
        return QStringLiteral("Der Drucker lässt sich nicht öffnen.");

    // Points are 1/72 inch, so at 1200 dpi one point spans about 16.7 device pixels.
    const double ppp = drucker.resolution() / 72.0;  // device pixels per point
    const QSizeF seite = drucker.pageLayout().fullRectPoints().size();
    // The sheet's margins are multiplied by 72, that is, they are taken in inches.
    const double links = d.randLinks * 72, rechts = d.randRechts * 72;
    const double oben = d.randOben * 72, unten = d.randUnten * 72;
    const double breite = seite.width() - links - rechts;
    const QVector<Druckseite> seiten = Seitenaufteilung::teile(t, breite, seite.height() - oben - unten);

    ZellenMaler maler(t, 1.0, drucker.resolution() / 96.0);
    if (d.gitternetz)
        maler.setzeGitter(QColor(0x80, 0x80, 0x80));
    const QFont textschrift(t.aufbau().standardformat.schriftart.value_or(QStringLiteral("Arial")), 9);

    for (qsizetype n = 0; n < seiten.size(); ++n) {
        // Each page after the first needs newPage, and a refusal stops the job.
        if (n > 0 && !drucker.newPage())
            return QStringLiteral("Der Drucker nimmt keine weitere Seite an.");
        const Druckseite& s = seiten[n];

        // The columns of this page, each with its left edge in points.
        QHash<int, double> x;
        double blockbreite = 0;
        for (int spalte = s.spalteVon; spalte <= s.spalteBis; ++spalte) {
            x[spalte] = blockbreite;
            blockbreite += Seitenaufteilung::spaltenbreite(t, spalte);
        }
        // Centring shifts the block by half the free width; a block wider than the area is not
        // shifted.
        const double x0 = links + (d.horizontalZentriert ? std::max(0.0, (breite - blockbreite) / 2) : 0.0);
        QHash<int, double> y;
        double blockhoehe = 0;
        QVector<int> zeilen;
        // The title rows are repeated at the top of every page, above that page's own rows.
        for (int z = 1; z <= d.titelzeilen; ++z)
            zeilen.append(z);
        for (int z = s.zeileVon; z <= s.zeileBis; ++z)
            zeilen.append(z);
        for (int z : zeilen) {
            y[z] = blockhoehe;
            blockhoehe += Seitenaufteilung::zeilenhoehe(t, z);
        }
        const auto rechteck = [&](int zeile, int spalte) {
            const double w = Seitenaufteilung::spaltenbreite(t, spalte);
            const double h = Seitenaufteilung::zeilenhoehe(t, zeile);
            // A column or row of zero size, or one not on this page, gives an empty rectangle.
            if (w <= 0 || h <= 0 || !x.contains(spalte) || !y.contains(zeile))
                return QRect();
            // With a 36 point margin, a column at offset 100 and 300 dpi, the left edge is 136 ×
            // 300/72 ≈ 566.7 pixels, rounded outward by toAlignedRect.
            return QRectF((x0 + x[spalte]) * ppp, (oben + y[zeile]) * ppp, w * ppp, h * ppp).toAlignedRect();
        };

        if (d.titelzeilen > 0)
            maler.male(p, Bereich(1, s.spalteVon, d.titelzeilen, s.spalteBis), rechteck);
        // A page may hold nothing but title rows.
        if (s.zeileVon <= s.zeileBis)
            maler.male(p, Bereich(s.zeileVon, s.spalteVon, s.zeileBis, s.spalteBis), rechteck);
        if (d.gitternetz) {
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
            // Pen width 0 is a cosmetic one-pixel line; these two lines draw the block's top and
            // left outer edges.
            p.drawLine(QPointF(x0 * ppp, oben * ppp), QPointF((x0 + blockbreite) * ppp, oben * ppp));
            p.drawLine(QPointF(x0 * ppp, oben * ppp), QPointF(x0 * ppp, (oben + blockhoehe) * ppp));
        }

        p.setFont(textschrift);
        p.setPen(Qt::black);
        const double texthoehe = 14;
        // The header is 14 points high and centred in the top margin, but never lower than 0.3
        // inch: a 54 point margin gives 20, while a 72 point margin gives 29, which is capped at
        // 21.6.
        const QRectF kopf(links * ppp, std::min(0.3 * 72, std::max(0.0, oben - texthoehe) / 2) * ppp,
                          (seite.width() - links - rechts) * ppp, texthoehe * ppp);
        // The footer mirrors the header, measured up from the bottom edge of the paper.
        const QRectF fuss(links * ppp,
                          (seite.height() - std::min(0.3 * 72, std::max(0.0, unten - texthoehe) / 2) - texthoehe) * ppp,
                          (seite.width() - links - rechts) * ppp, texthoehe * ppp);
        // Page numbers count from 1 and come with the total page count.
        maleSeitentext(p, kopf, Seitentext::fuer(d.kopfzeile, int(n + 1), int(seiten.size())));
        maleSeitentext(p, fuss, Seitentext::fuer(d.fusszeile, int(n + 1), int(seiten.size())));
    }
    // A failure to finish the job, such as a file that cannot be written, is reported here.
    if (!p.end())
        return QStringLiteral("Der Druckauftrag ließ sich nicht abschließen.");
    return std::nullopt;
}
