/*
 * Shows a document's pages in a QPrintPreviewWidget that draws on m_drucker, a high-resolution
 * printer set to PDF output. zeige sets a Seitensatz for that printer; the preview's
 * paintRequested then reaches zeichnen, which prints only page 1 while m_alle is false. The event
 * filter on the view's viewport posts alleSeiten after each paint; alleSeiten rebuilds the preview
 * with every page and keeps the current one. Navigation, zoom, printing and PDF output all work on
 * the same Seitensatz, and anzeigen refreshes the "Seite n von m" label and the zoom box after
 * each of them.
 */
#include "platform/richtext/Seitenvorschau.h"

#include "platform/core/Meldung.h"
#include "platform/richtext/Druck.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/Seitensatz.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// setzeZoom compares the box's text against these two strings, so the list entries and those
// comparisons must stay the same.
const QString seitenbreite = QStringLiteral("Seitenbreite");
const QString ganzeSeite = QStringLiteral("Ganze Seite");
}

Seitenvorschau::Seitenvorschau(QWidget* eltern)
    : QWidget(eltern),
      m_drucker(QPrinter::HighResolution),
      m_zoom(new QComboBox(this)),
      m_anzeige(new QLabel(this)),
      m_drucken(new QPushButton(QStringLiteral("Drucken"), this)),
      m_pdf(new QPushButton(QStringLiteral("Als PDF speichern…"), this)),
      m_ansicht(nullptr)
{
    // The preview only needs the paper; printing asks for the printer itself.
    m_drucker.setOutputFormat(QPrinter::PdfFormat);
    // With full page on, the painter's coordinates start at the paper's corner, not inside printer
    // margins.
    m_drucker.setFullPage(true);
    // Made after the printer is set up, so the preview uses that paper and resolution.
    m_ansicht = new QPrintPreviewWidget(&m_drucker, this);

    m_zoom->setEditable(true);
    // Typed values never become list entries; setzeZoom checks them and writes the normalised text
    // back.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->addItems({"200%", "150%", "100%", "75%", "50%", "25%", "10%", seitenbreite, ganzeSeite});
    auto* erste = new QPushButton(QStringLiteral("Erste Seite"), this);
    auto* vorherige = new QPushButton(QStringLiteral("Vorherige Seite"), this);
    auto* naechste = new QPushButton(QStringLiteral("Nächste Seite"), this);
    auto* letzte = new QPushButton(QStringLiteral("Letzte Seite"), this);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(m_zoom);
    for (QPushButton* knopf : {erste, vorherige, naechste, letzte})
        leiste->addWidget(knopf);
    leiste->addWidget(m_anzeige);
    leiste->addStretch();
    leiste->addWidget(m_drucken);
    leiste->addWidget(m_pdf);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(leiste);
    ganz->addWidget(m_ansicht, 1);

    connect(erste, &QPushButton::clicked, this, &Seitenvorschau::ersteSeite);
    connect(vorherige, &QPushButton::clicked, this, &Seitenvorschau::vorherigeSeite);
    connect(naechste, &QPushButton::clicked, this, &Seitenvorschau::naechsteSeite);
    connect(letzte, &QPushButton::clicked, this, &Seitenvorschau::letzteSeite);
    connect(m_drucken, &QPushButton::clicked, this, &Seitenvorschau::drucke);
    connect(m_pdf, &QPushButton::clicked, this, &Seitenvorschau::speichereAlsPdf);
    connect(m_zoom, &QComboBox::textActivated, this, &Seitenvorschau::setzeZoom);
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this] { setzeZoom(m_zoom->currentText()); });
    connect(m_ansicht, &QPrintPreviewWidget::paintRequested, this, &Seitenvorschau::zeichnen);
    connect(m_ansicht, &QPrintPreviewWidget::previewChanged, this, &Seitenvorschau::anzeigen);
    // The pages are painted in the viewport of the preview's graphics view, so its paint events
    // are the ones that trigger loading the remaining pages.
    m_ansicht->findChild<QGraphicsView*>()->viewport()->installEventFilter(this);
}

Seitenvorschau::~Seitenvorschau()
{
    // The zoom box may still report as the children go, after the pages.
    disconnect(m_zoom, nullptr, this, nullptr);
    // The line edit belongs to the zoom box, and its editingFinished lambda also calls into this
    // object.
    disconnect(m_zoom->lineEdit(), nullptr, this, nullptr);
}

void Seitenvorschau::zeige(const QTextDocument& dokument, const Seitenformat& seite, const QString& seitenzahlen)
{
    // Replacing m_satz drops the previous layout. A document of several pages sets m_alle false,
    // so the first updatePreview paints page 1 only.
    m_satz = std::make_unique<Seitensatz>(dokument, seite, m_drucker);
    m_satz->setzeSeitenzahlen(seitenzahlen);
    m_alle = m_satz->seitenzahl() <= 1;
    m_ansicht->updatePreview();
    m_ansicht->setCurrentPage(1);
    anzeigen();
}

bool Seitenvorschau::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // the rest once this paint is done
    if (ereignis->type() == QEvent::Paint && !m_alle)
        QTimer::singleShot(0, this, &Seitenvorschau::alleSeiten);
    // The event is never consumed, so the viewport still paints.
    return QWidget::eventFilter(objekt, ereignis);
}

void Seitenvorschau::alleSeiten()
{
    // Each paint while pages are missing posts a call, and naechsteSeite and letzteSeite call it
    // directly; after the first call, the rest return here.
    if (m_alle)
        return;
    // Set before updatePreview, because zeichnen reads m_alle to choose the page range.
    m_alle = true;
    // The page is saved here and set again after the preview is rebuilt, so the reader stays where
    // they were.
    const int bisher = seite();
    m_ansicht->updatePreview();
    m_ansicht->setCurrentPage(bisher);
    anzeigen();
}

int Seitenvorschau::seite() const
{
    return m_ansicht->currentPage();
}

int Seitenvorschau::seitenzahl() const
{
    return m_satz ? m_satz->seitenzahl() : 0;
}

int Seitenvorschau::zoomProzent() const
{
    // A factor of 1.5 gives 150.
    return qRound(m_ansicht->zoomFactor() * 100);
}

void Seitenvorschau::ersteSeite()
{
    m_ansicht->setCurrentPage(1);
    anzeigen();
}

void Seitenvorschau::vorherigeSeite()
{
    m_ansicht->setCurrentPage(qMax(1, seite() - 1));
    anzeigen();
}

void Seitenvorschau::naechsteSeite()
{
    // The view may hold only page 1 while m_satz already counts 5, so the other pages must be
    // loaded before moving forward.
    alleSeiten();
    // On the last page this stays there.
    m_ansicht->setCurrentPage(qMin(seitenzahl(), seite() + 1));
    anzeigen();
}

void Seitenvorschau::letzteSeite()
{
    alleSeiten();
    m_ansicht->setCurrentPage(seitenzahl());
    anzeigen();
}

bool Seitenvorschau::setzeZoom(const QString& text)
{
    if (text == seitenbreite) {
        m_ansicht->fitToWidth();
    } else if (text == ganzeSeite) {
        m_ansicht->fitInView();
    } else {
        // "150%" becomes "150", then 150, then factor 1.5; "abc" gives 0 and "600" exceeds 500, so
        // both get the message.
        QString zahl = text.trimmed();
        if (zahl.endsWith(QLatin1Char('%')))
            zahl.chop(1);
        const int prozent = zahl.toInt();  // 0 when it is no number
        if (prozent < 10 || prozent > 500) {
            meldeHinweis(QStringLiteral("Bitte Zahl zwischen 10 und 500 eingeben"), QStringLiteral("Skalierung"));
            // Puts the current zoom back into the box unless the user is typing there.
            anzeigen();
            return false;
        }
        // CustomZoom mode is what lets anzeigen keep the box matched to later wheel zooming.
        m_ansicht->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_ansicht->setZoomFactor(prozent / 100.0);
        // "75" becomes "75%".
        m_zoom->setEditText(QStringLiteral("%1%").arg(prozent));
    }
    anzeigen();
    return true;
}

bool Seitenvorschau::drucke()
{
    // Without pages this returns false and shows no dialog.
    return m_satz && druck::mitDialog(this, *m_satz, m_auftrag);
}

void Seitenvorschau::speichereAlsPdf()
{
    if (!m_satz)
        return;
    QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"), QString(),
                                                QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    // "Bericht" becomes "Bericht.pdf"; "x.PDF" is kept as it is.
    if (!pfad.endsWith(u".pdf", Qt::CaseInsensitive))
        pfad += u".pdf";
    QString fehler;
    // schreibe fills `fehler` when writing fails, and the user is shown it.
    if (!pdfausgabe::schreibe(*m_satz, pfad, &fehler))
        meldeFehler(fehler);
}

void Seitenvorschau::zeichnen(QPrinter* drucker)
{
    // bis 0 means up to the last page; bis 1 keeps the preview to the first page until alleSeiten.
    if (m_satz)
        m_satz->drucke(*drucker, 1, m_alle ? 0 : 1);
}

void Seitenvorschau::anzeigen()
{
    // For example "Seite 3 von 7"; with no document set, the count is 0.
    m_anzeige->setText(QStringLiteral("Seite %1 von %2").arg(seite()).arg(seitenzahl()));
    // zoomed by other means (the mouse wheel), unless the user is typing there
    if (m_ansicht->zoomMode() == QPrintPreviewWidget::CustomZoom && !m_zoom->lineEdit()->hasFocus())
        m_zoom->setEditText(QStringLiteral("%1%").arg(zoomProzent()));
}
