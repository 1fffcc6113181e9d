#include "platform/richtext/RtfEditor.h"

#include "platform/richtext/Satzkopie.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <utility>

namespace {
constexpr int seitenabstand = 12;  // grey band between two pages, in pixels
}

RtfEditor::RtfEditor(QWidget* eltern) : QTextEdit(eltern)
{
    anzeigen();
    setAcceptRichText(true);
}

RtfEditor::~RtfEditor()
{
    // The document belongs to m_dokument, which goes before QTextEdit does.
    setDocument(nullptr);
}

RtfDokument& RtfEditor::rtfDokument()
{
    if (m_bauen) {
        RtfDokument gebaut;
        std::exchange(m_bauen, nullptr)(gebaut);
        gebaut.setzeSeite(m_dokument.seite());
        m_dokument.tausche(gebaut);
    }
    return m_dokument;
}

void RtfEditor::zeigeDokument(const RtfDokument& quelle)
{
    m_bauen = nullptr;
    m_dokument.uebernehme(quelle);
    neuGeladen();
}

void RtfEditor::uebernimmDokument(RtfDokument& quelle)
{
    m_bauen = nullptr;
    m_dokument.tausche(quelle);
    neuGeladen();
}

void RtfEditor::zeigeDruckbild(std::unique_ptr<QTextDocument> druckbild, const Seitenformat& seite,
                               std::function<void(RtfDokument&)> bauen)
{
    m_dokument.leeren();
    m_dokument.setzeSeite(seite);
    m_bauen = std::move(bauen);
    m_alsDruckbild = true;
    setReadOnly(true);
    neuGeladen(std::move(druckbild));
}

void RtfEditor::setzeDruckbild(bool an)
{
    if (an == m_alsDruckbild)
        return;
    m_alsDruckbild = an;
    if (an)
        setReadOnly(true);
    neuGeladen();
}

// Puts the document, or the copy of it that print would set, into the
// widget. The copy is made for the screen: its layout has no paint device
// and counts in the screen's pixels. A copy shown before goes only once the
// widget shows the new one.
void RtfEditor::anzeigen(std::unique_ptr<QTextDocument> druckbild)
{
    std::unique_ptr<QTextDocument> alt = std::move(m_druckbild);
    m_wortgetreu = false;
    if (m_alsDruckbild)
        m_druckbild = druckbild ? std::move(druckbild) : Satzkopie::von(*rtfDokument().dokument(), 1.0).dokument;
    QTextDocument* zeigen = m_alsDruckbild ? m_druckbild.get() : rtfDokument().dokument();
    if (document() == zeigen)
        return;
    m_gesetzt = 0;
    setDocument(zeigen);
    connect(zeigen->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& groesse) {
                m_gesetzt = groesse.height();
                zeilenPruefen();
            });
    // QTextEdit gives the document its own font whenever the widget's font changes.
    setFont(zeigen->defaultFont());
}

// A row taller than a page would run off it, where print breaks it between
// its lines (Seitensatz): the print image then shows the document with its
// tables, as print sets it.
void RtfEditor::zeilenPruefen()
{
    const auto* zeilen = m_druckbild ? m_druckbild->findChild<Tabellenzeilen*>() : nullptr;
    if (!m_seitenansicht || !zeilen || m_wortgetreu)
        return;
    const Seitenformat& seite = m_dokument.seite();
    if (zeilen->hoechsteZeile() <= masse::mmAlsPixel(seite.papierMm.height() - seite.raenderMm.top()
                                                     - seite.raenderMm.bottom()))
        return;
    m_wortgetreu = true;
    QMetaObject::invokeMethod(
        this,
        [this, bild = m_druckbild.get()] {
            if (m_druckbild.get() == bild)
                neuGeladen(Satzkopie::wortgetreu(*rtfDokument().dokument(), 1.0).dokument);
        },
        Qt::QueuedConnection);
}

bool RtfEditor::ladeDatei(const QString& pfad, QString* fehler)
{
    if (!rtfDokument().ladeDatei(pfad, fehler))
        return false;
    neuGeladen();
    return true;
}

// A document just loaded is unchanged and has nothing to undo, and shows
// from its beginning: QTextEdit scrolls to the caret, and a widget not laid
// out yet is too small for the first line below the page's top margin.
void RtfEditor::neuGeladen(std::unique_ptr<QTextDocument> druckbild)
{
    anzeigen(std::move(druckbild));
    seitenAnwenden();
    setTextCursor(QTextCursor(document()));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

bool RtfEditor::speichereRtf(const QString& pfad, QString* fehler)
{
    if (!rtfDokument().speichereRtf(pfad, fehler))
        return false;
    document()->setModified(false);
    return true;
}

void RtfEditor::setzeSeitenansicht(bool an)
{
    m_seitenansicht = an;
    seitenAnwenden();
}

void RtfEditor::setzeSeite(const Seitenformat& seite)
{
    m_dokument.setzeSeite(seite);
    seitenAnwenden();
}

// QTextEdit sets the page width only and lays the document out endlessly;
// with a page height the layout breaks pages, honours page breaks and
// repeats the root frame's margins on every page. QTextEdit drops the height
// whenever the viewport's width changes, as it does when the vertical scroll
// bar comes or goes, so in page view that scroll bar stays.
void RtfEditor::seitenAnwenden()
{
    QTextDocument* d = document();
    QTextFrameFormat rahmen = d->rootFrame()->frameFormat();
    QPalette farben = viewport()->palette();
    if (m_seitenansicht) {
        const Seitenformat& seite = m_dokument.seite();
        m_seitengroesse = QSizeF(masse::mmAlsPixel(seite.papierMm.width()), masse::mmAlsPixel(seite.papierMm.height()));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(qRound(m_seitengroesse.width()));
        rahmen.setLeftMargin(masse::mmAlsPixel(seite.raenderMm.left()));
        rahmen.setRightMargin(masse::mmAlsPixel(seite.raenderMm.right()));
        rahmen.setTopMargin(masse::mmAlsPixel(seite.raenderMm.top()));
        rahmen.setBottomMargin(masse::mmAlsPixel(seite.raenderMm.bottom()));
        // New margins lay the whole document out at once, a new page size a
        // few pages at a time: the margins come while the document has none.
        if (rahmen != d->rootFrame()->frameFormat()) {
            d->setPageSize(QSizeF(0, 0));
            d->rootFrame()->setFrameFormat(rahmen);
        }
        d->setPageSize(m_seitengroesse);
        farben.setColor(QPalette::Base, QColor(160, 160, 160));
    } else {
        const QTextFrameFormat standard = QTextDocument().rootFrame()->frameFormat();
        rahmen.setLeftMargin(standard.leftMargin());
        rahmen.setRightMargin(standard.rightMargin());
        rahmen.setTopMargin(standard.topMargin());
        rahmen.setBottomMargin(standard.bottomMargin());
        d->rootFrame()->setFrameFormat(rahmen);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        farben.setColor(QPalette::Base, palette().color(QPalette::Base));
    }
    viewport()->setPalette(farben);
    viewport()->update();
}

void RtfEditor::resizeEvent(QResizeEvent* ereignis)
{
    QTextEdit::resizeEvent(ereignis);
    if (m_seitenansicht && document()->pageSize() != m_seitengroesse)
        document()->setPageSize(m_seitengroesse);
}

void RtfEditor::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(viewport());
    const QPointF versatz(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    if (m_seitenansicht) {
        // The pages in sight of those laid out so far: asking for the page
        // count would lay out the whole document first.
        const QSizeF seite = document()->pageSize();
        const int seiten = qMax(1, int(std::ceil(m_gesetzt / seite.height() - 1e-6)));
        const int erste = qMax(0, int(-versatz.y() / seite.height()));
        const int letzte = qMin(seiten - 1, int((viewport()->height() - versatz.y()) / seite.height()));
        for (int i = erste; i <= letzte; ++i) {
            const QRectF blatt(QPointF(0, i * seite.height()) + versatz,
                               QSizeF(seite.width(), seite.height() - (i + 1 < seiten ? seitenabstand : 0)));
            maler.fillRect(blatt, Qt::white);
        }
    } else {
        // Without pages a page break shows as a dashed line above its paragraph.
        maler.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (!(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            const qreal y = document()->documentLayout()->blockBoundingRect(b).top() + versatz.y();
            maler.drawLine(QPointF(0, y), QPointF(viewport()->width(), y));
        }
    }
    maler.end();
    QTextEdit::paintEvent(ereignis);
}

QMimeData* RtfEditor::createMimeDataFromSelection() const
{
    const auto* zeilen = document()->findChild<Tabellenzeilen*>();
    if (!m_alsDruckbild || !zeilen)
        return QTextEdit::createMimeDataFromSelection();
    const QTextCursor auswahl = textCursor();
    QString text;
    for (int i = auswahl.selectionStart(); i < auswahl.selectionEnd(); ++i) {
        const QChar zeichen = document()->characterAt(i);
        if (zeichen == QChar::ObjectReplacementCharacter)
            text += zeilen->text(i);
        else if (zeichen == QChar::ParagraphSeparator || zeichen == QChar::LineSeparator)
            text += u'\n';
        else
            text += zeichen;
    }
    auto* daten = new QMimeData;
    daten->setText(text);
    return daten;
}

void RtfEditor::zeichenformatAnwenden(const QTextCharFormat& format)
{
    mergeCurrentCharFormat(format);
}

void RtfEditor::setzeSchriftart(const QString& familie)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{familie});
    zeichenformatAnwenden(f);
}

void RtfEditor::setzeSchriftgroesse(qreal punkte)
{
    if (punkte <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    zeichenformatAnwenden(f);
}

void RtfEditor::setzeFett(bool an)
{
    QTextCharFormat f;
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    zeichenformatAnwenden(f);
}

void RtfEditor::setzeKursiv(bool an)
{
    QTextCharFormat f;
    f.setFontItalic(an);
    zeichenformatAnwenden(f);
}

void RtfEditor::setzeUnterstrichen(bool an)
{
    QTextCharFormat f;
    f.setFontUnderline(an);
    zeichenformatAnwenden(f);
}

void RtfEditor::setzeFarbe(const QColor& farbe)
{
    QTextCharFormat f;
    f.setForeground(farbe);
    zeichenformatAnwenden(f);
}

void RtfEditor::setzeAusrichtung(Qt::Alignment ausrichtung)
{
    QTextBlockFormat f;
    f.setAlignment(ausrichtung);
    textCursor().mergeBlockFormat(f);
}

void RtfEditor::fuegeSeitenumbruchEin()
{
    m_dokument.caret() = textCursor();
    m_dokument.fuegeSeitenumbruchEin();
    setTextCursor(m_dokument.caret());
}

bool RtfEditor::entferneSeitenumbruch()
{
    QTextCursor cursor = textCursor();
    if (QTextTable* tabelle = cursor.currentTable()) {
        QTextTableFormat f = tabelle->format();
        if (!(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            return false;
        f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        tabelle->setFormat(f);
        return true;
    }
    QTextBlockFormat f = cursor.blockFormat();
    if (!(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        return false;
    f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    cursor.setBlockFormat(f);
    return true;
}

bool RtfEditor::sucheWeiter(const QString& text, QTextDocument::FindFlags optionen)
{
    if (text.isEmpty())
        return false;
    const QTextCursor treffer = document()->find(text, textCursor(), optionen);
    if (treffer.isNull())
        return false;
    setTextCursor(treffer);
    return true;
}

int RtfEditor::ersetzeAlle(const QString& text, const QString& wert, QTextDocument::FindFlags optionen)
{
    int anzahl = 0;
    QTextCursor bearbeitung = textCursor();
    bearbeitung.beginEditBlock();  // one step to undo
    bearbeitung.clearSelection();
    for (QTextCursor treffer = document()->find(text, bearbeitung, optionen); !treffer.isNull() && !text.isEmpty();
         treffer = document()->find(text, treffer, optionen)) {
        treffer.insertText(wert);
        ++anzahl;
        bearbeitung.setPosition(treffer.position());
    }
    bearbeitung.endEditBlock();
    setTextCursor(bearbeitung);
    return anzahl;
}
