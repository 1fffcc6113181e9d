#include "platform/richtext/Seitensatz.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

Seitensatz::Seitensatz(const QTextDocument& quelle, const Seitenformat& seite, QPagedPaintDevice& geraet)
    : m_satz(quelle.clone())
{
    geraet.setPageLayout(seite.alsSeitenlayout());
    m_breite = geraet.width();
    m_hoehe = geraet.height();
    m_randUnten = seite.raenderMm.bottom() / 25.4 * geraet.logicalDpiY();

    // Margins count in 96 dpi pixels, which the layout scales to the device;
    // the page size is the device's own.
    m_satz->documentLayout()->setPaintDevice(&geraet);
    QTextFrameFormat rahmen = m_satz->rootFrame()->frameFormat();
    rahmen.setLeftMargin(masse::mmAlsPixel(seite.raenderMm.left()));
    rahmen.setRightMargin(masse::mmAlsPixel(seite.raenderMm.right()));
    rahmen.setTopMargin(masse::mmAlsPixel(seite.raenderMm.top()));
    rahmen.setBottomMargin(masse::mmAlsPixel(seite.raenderMm.bottom()));
    rahmen.setPadding(0);
    rahmen.setBorder(0);
    m_satz->rootFrame()->setFrameFormat(rahmen);
    m_satz->setPageSize(QSizeF(m_breite, m_hoehe));
}

Seitensatz::~Seitensatz() = default;

int Seitensatz::seitenzahl() const
{
    return m_satz->pageCount();
}

void Seitensatz::zeichneSeite(QPainter& maler, int nummer) const
{
    const QRectF ausschnitt(0, (nummer - 1) * m_hoehe, m_breite, m_hoehe);
    maler.save();
    maler.translate(0, -ausschnitt.top());
    maler.setClipRect(ausschnitt);
    QAbstractTextDocumentLayout::PaintContext kontext;
    kontext.clip = ausschnitt;
    kontext.palette.setColor(QPalette::Text, Qt::black);
    m_satz->documentLayout()->draw(&maler, kontext);
    maler.restore();

    if (m_seitenzahlen.isEmpty())
        return;
    maler.save();
    maler.setFont(QFont(m_satz->defaultFont(), maler.device()));
    maler.setPen(Qt::black);
    const QRectF fuss(0, m_hoehe - m_randUnten, m_breite, m_randUnten);
    QString text = m_seitenzahlen;
    text.replace(QLatin1String("%1"), QString::number(nummer)).replace(QLatin1String("%2"), QString::number(seitenzahl()));
    maler.drawText(fuss, Qt::AlignCenter, text);
    maler.restore();
}

bool Seitensatz::drucke(QPagedPaintDevice& geraet, int von, int bis, int kopien) const
{
    von = qMax(1, von);
    bis = bis <= 0 ? seitenzahl() : qMin(bis, seitenzahl());
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    bool erste = true;
    for (int kopie = 0; kopie < kopien; ++kopie) {
        for (int nummer = von; nummer <= bis; ++nummer) {
            if (!erste)
                geraet.newPage();
            erste = false;
            zeichneSeite(maler, nummer);
        }
    }
    return maler.end();
}
