#include "platform/richtext/Seitensatz.h"

#include "platform/richtext/Satzkopie.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

#include <list>

// The laid-out copy, and the device it measured with: the layout keeps
// asking it, so it lives as long as the layout, whatever device paints.
//
// QTextDocument counts positions in 26.6 fixed point, which at 1200 dpi ends
// after about 2,400 A4 pages: a longer document is laid out at a quarter of
// the resolution (again, until it fits) and painted scaled up.
struct Seitensatz::Satz {
    Satz(const QTextDocument& quelle, const Seitenformat& seite, const QPagedPaintDevice& geraet);
    void richteEin(QTextDocument& kopie, const Seitenformat& seite, int teiler);
    void setze(std::unique_ptr<QTextDocument> kopie);
    bool stetig() const;

    QPdfWriter masstab{QString()};
    std::unique_ptr<QTextDocument> dokument;
    Seitenformat seitenformat;
    int dpi;
    double breite;  // device pixels
    double hoehe;
    double randUnten;
    double faktor = 1;  // device pixels per pixel of the layout
    int seiten;
};

Seitensatz::Satz::Satz(const QTextDocument& quelle, const Seitenformat& seite, const QPagedPaintDevice& geraet)
    : seitenformat(seite), dpi(geraet.logicalDpiY()), breite(geraet.width()), hoehe(geraet.height()),
      randUnten(seite.raenderMm.bottom() / 25.4 * dpi)
{
    for (int teiler = 1;; teiler *= 4) {
        const double masstab = (dpi / teiler) / 96.0;
        const auto einrichten = [&](QTextDocument& kopie) { richteEin(kopie, seite, teiler); };
        Satzkopie kopie = Satzkopie::von(quelle, masstab, einrichten);
        const Tabellenzeilen* zeilen = kopie.zeilen;
        setze(std::move(kopie.dokument));
        // A table row taller than a page would run off it: such a document
        // is set with its tables, which break within a row.
        const double textHoehe = (hoehe - (seite.raenderMm.top() + seite.raenderMm.bottom()) / 25.4 * dpi) / faktor;
        if (zeilen && zeilen->hoechsteZeile() > textHoehe)
            setze(Satzkopie::wortgetreu(quelle, masstab, einrichten).dokument);
        if (stetig())
            return;
        if (dpi / (teiler * 4) < 12) {
            seiten = 0;  // nothing to print rather than pages out of order
            return;
        }
    }
}

void Seitensatz::Satz::richteEin(QTextDocument& kopie, const Seitenformat& seite, int teiler)
{
    masstab.setResolution(dpi / teiler);
    faktor = double(dpi) / masstab.resolution();
    // Margins count in 96 dpi pixels, which the layout scales to the device;
    // the page size is the device's own. The size goes first: a change of
    // margins on a document without one lays all of it out at once.
    kopie.documentLayout()->setPaintDevice(&masstab);
    if (teiler > 1)
        kopie.setUseDesignMetrics(true);  // no hinting for the coarser pixels
    kopie.setPageSize(QSizeF(breite / faktor, hoehe / faktor));
    QTextFrameFormat rahmen = kopie.rootFrame()->frameFormat();
    rahmen.setLeftMargin(masse::mmAlsPixel(seite.raenderMm.left()));
    rahmen.setRightMargin(masse::mmAlsPixel(seite.raenderMm.right()));
    rahmen.setTopMargin(masse::mmAlsPixel(seite.raenderMm.top()));
    rahmen.setBottomMargin(masse::mmAlsPixel(seite.raenderMm.bottom()));
    rahmen.setPadding(0);
    rahmen.setBorder(0);
    kopie.rootFrame()->setFrameFormat(rahmen);
}

void Seitensatz::Satz::setze(std::unique_ptr<QTextDocument> kopie)
{
    dokument = std::move(kopie);
    seiten = dokument->pageCount();
}

// Whether the layout went down the document without running over the end
// of its numbers: the paragraphs and tables stand one below the other.
bool Seitensatz::Satz::stetig() const
{
    const QAbstractTextDocumentLayout* layout = dokument->documentLayout();
    double oben = 0;
    for (auto it = dokument->rootFrame()->begin(); !it.atEnd(); ++it) {
        const double y = it.currentFrame() ? layout->frameBoundingRect(it.currentFrame()).top()
                                           : it.currentBlock().layout()->position().y();
        if (y < oben)
            return false;
        oben = y;
    }
    return seiten > 0 && layout->documentSize().height() >= oben;
}

namespace {

// Layouts kept, the newest first. A change of the document, or its end,
// drops its layouts.
struct Gemerkt {
    const QTextDocument* quelle;
    Seitenformat seite;
    QSizeF groesse;
    int dpiX;
    int dpiY;
    std::shared_ptr<const Seitensatz::Satz> satz;
    QMetaObject::Connection aenderung;
    QMetaObject::Connection ende;
};
constexpr std::size_t maxGemerkt = 2;

std::list<Gemerkt>& gemerkt()
{
    static std::list<Gemerkt> liste;
    return liste;
}

void vergiss(const QTextDocument* quelle)
{
    gemerkt().remove_if([quelle](const Gemerkt& g) {
        if (g.quelle != quelle)
            return false;
        QObject::disconnect(g.aenderung);
        QObject::disconnect(g.ende);
        return true;
    });
}

}  // namespace

Seitensatz::Seitensatz(const QTextDocument& quelle, const Seitenformat& angefragt, QPagedPaintDevice& geraet)
{
    const Seitenformat seite = angefragt.begrenzt();
    geraet.setPageLayout(seite.alsSeitenlayout());
    const QSizeF groesse(geraet.width(), geraet.height());
    const int dpiX = geraet.logicalDpiX();
    const int dpiY = geraet.logicalDpiY();

    auto& liste = gemerkt();
    for (auto it = liste.begin(); it != liste.end(); ++it) {
        if (it->quelle == &quelle && it->seite == seite && it->groesse == groesse && it->dpiX == dpiX
            && it->dpiY == dpiY) {
            m_satz = it->satz;
            liste.splice(liste.begin(), liste, it);
            return;
        }
    }

    auto satz = std::make_shared<const Satz>(quelle, seite, geraet);
    m_satz = satz;
    static const bool aufraeumen = [] {
        qAddPostRoutine(&Seitensatz::vergiss);  // before the fonts go
        return true;
    }();
    Q_UNUSED(aufraeumen);
    const QTextDocument* schluessel = &quelle;
    Gemerkt neu{schluessel, seite, groesse, dpiX, dpiY, satz, {}, {}};
    neu.aenderung = QObject::connect(&quelle, &QTextDocument::contentsChanged, [schluessel] { ::vergiss(schluessel); });
    neu.ende = QObject::connect(&quelle, &QObject::destroyed, [schluessel] { ::vergiss(schluessel); });
    liste.push_front(std::move(neu));
    while (liste.size() > maxGemerkt) {
        QObject::disconnect(liste.back().aenderung);
        QObject::disconnect(liste.back().ende);
        liste.pop_back();
    }
}

Seitensatz::~Seitensatz() = default;

void Seitensatz::vergiss()
{
    for (const Gemerkt& g : gemerkt()) {
        QObject::disconnect(g.aenderung);
        QObject::disconnect(g.ende);
    }
    gemerkt().clear();
}

int Seitensatz::seitenzahl() const
{
    return m_satz->seiten;
}

const Seitenformat& Seitensatz::seite() const
{
    return m_satz->seitenformat;
}

void Seitensatz::zeichneSeite(QPainter& maler, int nummer) const
{
    zeichne(maler, nummer, 1.0);
}

void Seitensatz::zeichne(QPainter& maler, int nummer, double umrechnung) const
{
    const Satz& satz = *m_satz;
    const double hoehe = satz.hoehe / satz.faktor;
    const QRectF ausschnitt(0, (nummer - 1) * hoehe, satz.breite / satz.faktor, hoehe);
    maler.save();
    maler.scale(satz.faktor * umrechnung, satz.faktor * umrechnung);
    maler.translate(0, -ausschnitt.top());
    maler.setClipRect(ausschnitt);
    QAbstractTextDocumentLayout::PaintContext kontext;
    kontext.clip = ausschnitt;
    kontext.palette.setColor(QPalette::Text, Qt::black);
    satz.dokument->documentLayout()->draw(&maler, kontext);
    maler.restore();

    if (m_seitenzahlen.isEmpty())
        return;
    maler.save();
    maler.setFont(QFont(satz.dokument->defaultFont(), maler.device()));
    maler.setPen(Qt::black);
    const QRectF fuss(0, (satz.hoehe - satz.randUnten) * umrechnung, satz.breite * umrechnung,
                      satz.randUnten * umrechnung);
    QString text = m_seitenzahlen;
    text.replace(QLatin1String("%1"), QString::number(nummer)).replace(QLatin1String("%2"), QString::number(seitenzahl()));
    maler.drawText(fuss, Qt::AlignCenter, text);
    maler.restore();
}

bool Seitensatz::drucke(QPagedPaintDevice& geraet, int von, int bis, int kopien) const
{
    von = qMax(1, von);
    bis = bis <= 0 ? seitenzahl() : qMin(bis, seitenzahl());
    if (von > bis)
        return false;
    geraet.setPageLayout(m_satz->seitenformat.alsSeitenlayout());
    const double umrechnung = double(geraet.logicalDpiY()) / m_satz->dpi;
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    bool erste = true;
    for (int kopie = 0; kopie < kopien; ++kopie) {
        for (int nummer = von; nummer <= bis; ++nummer) {
            if (!erste)
                geraet.newPage();
            erste = false;
            zeichne(maler, nummer, umrechnung);
        }
    }
    return maler.end();
}
