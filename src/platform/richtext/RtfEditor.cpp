#include "platform/richtext/RtfEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

namespace {
constexpr int seitenabstand = 12;  // grey band between two pages, in pixels
}

RtfEditor::RtfEditor(QWidget* eltern) : QTextEdit(eltern)
{
    setDocument(m_dokument.dokument());
    // QTextEdit gives the document its own font whenever the widget's font changes.
    setFont(m_dokument.dokument()->defaultFont());
    setAcceptRichText(true);
}

RtfEditor::~RtfEditor()
{
    // The document belongs to m_dokument, which goes before QTextEdit does.
    setDocument(nullptr);
}

void RtfEditor::zeigeDokument(const RtfDokument& quelle)
{
    m_dokument.uebernehme(quelle);
    neuGeladen();
}

void RtfEditor::uebernimmDokument(RtfDokument& quelle)
{
    m_dokument.tausche(quelle);
    setDocument(m_dokument.dokument());
    setFont(m_dokument.dokument()->defaultFont());
    neuGeladen();
}

bool RtfEditor::ladeDatei(const QString& pfad, QString* fehler)
{
    if (!m_dokument.ladeDatei(pfad, fehler))
        return false;
    neuGeladen();
    return true;
}

// A document just loaded is unchanged and has nothing to undo.
void RtfEditor::neuGeladen()
{
    seitenAnwenden();
    setTextCursor(QTextCursor(document()));
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

bool RtfEditor::speichereRtf(const QString& pfad, QString* fehler)
{
    if (!m_dokument.speichereRtf(pfad, fehler))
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
        d->rootFrame()->setFrameFormat(rahmen);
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
        const QSizeF seite = document()->pageSize();
        for (int i = 0; i < document()->pageCount(); ++i) {
            const QRectF blatt(QPointF(0, i * seite.height()) + versatz,
                               QSizeF(seite.width(), seite.height() - (i + 1 < document()->pageCount() ? seitenabstand : 0)));
            if (blatt.bottom() >= 0 && blatt.top() <= viewport()->height())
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
