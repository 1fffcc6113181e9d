/*
 * Holds its own copy of a `Diagramm`; each setter changes that copy and schedules a repaint. The
 * screen, `bild` and `drucke` all paint through a `DiagrammMaler` built from the current copy for
 * a target rectangle. That way the widget, the clipboard image and the paper share one drawing.
 * Saving and loading are passed to `DiagrammDatei`.
 */
#include "platform/chart/DiagrammAnsicht.h"

#include "platform/chart/DiagrammDatei.h"
#include "platform/chart/DiagrammMaler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

namespace {

// The layout is made for about 96 units per inch; a printer with more dots
// gets the same chart scaled up instead of one with tiny lines.
constexpr double einheitenJeZoll = 96.0;

}  // namespace

DiagrammAnsicht::DiagrammAnsicht(QWidget* eltern) : QWidget(eltern)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DiagrammAnsicht::setzeDiagramm(const Diagramm& diagramm)
{
    m_diagramm = diagramm;
    update();
}

void DiagrammAnsicht::setzeStil(const Stil& stil)
{
    m_diagramm.setzeStil(stil);
    update();
}

void DiagrammAnsicht::setzeHintergrund(const QColor& aussen, const QColor& innen)
{
    m_diagramm.setzeHintergrund(aussen, innen);
    update();
}

QImage DiagrammAnsicht::bild(QSize groesse) const
{
    // An empty request falls back to the widget's size; a widget that has no size yet, for example
    // one never shown, uses the 800×500 hint.
    if (groesse.isEmpty())
        groesse = size().isEmpty() ? sizeHint() : size();
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    QPainter maler(&bild);
    DiagrammMaler(m_diagramm, QRectF(QPointF(0, 0), groesse)).male(maler);
    return bild;
}

void DiagrammAnsicht::kopiere() const
{
    QGuiApplication::clipboard()->setImage(bild());
}

bool DiagrammAnsicht::drucke(QPrinter& drucker) const
{
    QPainter maler;
    if (!maler.begin(&drucker))
        return false;
    // At 600 dpi the factor is 6.25, so a printable width of 4800 pixels becomes 768 layout units
    // after scaling.
    const double faktor = drucker.resolution() / einheitenJeZoll;
    const QSizeF seite = QSizeF(drucker.pageLayout().paintRectPixels(drucker.resolution()).size()) / faktor;
    maler.scale(faktor, faktor);
    // Continuing that example, a page 1100 units tall gets a chart 768 wide and min(1100, 576) =
    // 576 high.
    DiagrammMaler(m_diagramm, QRectF(0, 0, seite.width(), std::min(seite.height(), seite.width() * 0.75)))
        .male(maler);
    // `end` reports whether the page was finished, and that result is passed on to the caller.
    return maler.end();
}

QString DiagrammAnsicht::speichere(const QString& pfad) const
{
    return DiagrammDatei::schreibe(m_diagramm, pfad);
}

QString DiagrammAnsicht::lade(const QString& pfad)
{
    DiagrammDatei::Gelesen gelesen = DiagrammDatei::lies(pfad);
    // The chart is replaced only when the read succeeded; otherwise it stays as it was.
    if (gelesen.fehler.isEmpty())
        setzeDiagramm(gelesen.diagramm);
    return gelesen.fehler;
}

QSize DiagrammAnsicht::sizeHint() const
{
    return QSize(800, 500);
}

void DiagrammAnsicht::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    DiagrammMaler(m_diagramm, QRectF(rect())).male(maler);
}
