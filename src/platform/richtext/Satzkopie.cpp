#include "platform/richtext/Satzkopie.h"

#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Latin letters need no shaping engine: without it text is set in half the
// time, with the kerning of the font still applied.
QFont ohneFormung(QFont schrift)
{
    schrift.setStyleStrategy(QFont::StyleStrategy(schrift.styleStrategy() | QFont::PreferNoShaping));
    return schrift;
}

class Kopierer {
public:
    explicit Kopierer(const QTextDocument& quelle) : m_quelle(quelle) {}

    // False when the document holds what only a plain copy shows.
    bool kopiere(QTextDocument& ziel, Tabellenzeilen& zeilen);

private:
    void neuerAbsatz(const QTextBlockFormat& format, const QTextCharFormat& zeichen);
    bool absatz(const QTextBlock& block);
    bool tabelle(const QTextTable& tabelle, QTextFormat::PageBreakFlags umbruch);
    bool zelle(const QTextTableCell& quelle, Tabellenzeilen::Zelle& zelle);
    bool zellabsatz(const QTextBlock& block, Tabellenzeilen::Absatz& absatz);
    const QTextCharFormat& vollstaendig(int index, const QTextCharFormat& format);
    static std::shared_ptr<const Tabellenzeilen::Form> form(const QTextTable& tabelle);

    const QTextDocument& m_quelle;
    QTextCursor m_cursor;
    Tabellenzeilen* m_zeilen = nullptr;
    bool m_erster = true;
    QHash<int, QTextCharFormat> m_vollstaendig;
};

bool Kopierer::kopiere(QTextDocument& ziel, Tabellenzeilen& zeilen)
{
    m_cursor = QTextCursor(&ziel);
    m_cursor.beginEditBlock();
    m_zeilen = &zeilen;
    for (auto it = m_quelle.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* rahmen = it.currentFrame()) {
            const auto* t = qobject_cast<const QTextTable*>(rahmen);
            if (!t || !tabelle(*t, {}))
                return false;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        // The empty paragraph QTextDocument keeps before a table takes no
        // room in its layout; its page break goes to the table.
        auto danach = it;
        ++danach;
        if (block.length() == 1 && !danach.atEnd() && danach.currentFrame()) {
            const auto* t = qobject_cast<const QTextTable*>(danach.currentFrame());
            if (!t || !tabelle(*t, block.blockFormat().pageBreakPolicy()))
                return false;
            it = danach;
            continue;
        }
        if (!absatz(block))
            return false;
    }
    m_cursor.endEditBlock();
    return true;
}

void Kopierer::neuerAbsatz(const QTextBlockFormat& format, const QTextCharFormat& zeichen)
{
    if (m_erster) {
        m_cursor.setBlockFormat(format);
        m_cursor.setBlockCharFormat(zeichen);
        m_erster = false;
    } else {
        m_cursor.insertBlock(format, zeichen);
    }
}

bool Kopierer::absatz(const QTextBlock& block)
{
    if (block.textList())
        return false;
    neuerAbsatz(block.blockFormat(), vollstaendig(block.charFormatIndex(), block.charFormat()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment teil = it.fragment();
        const QTextCharFormat& format = vollstaendig(teil.charFormatIndex(), teil.charFormat());
        if (format.objectType() != QTextFormat::NoObject)
            return false;
        m_cursor.insertText(teil.text(), format);
    }
    return true;
}

std::shared_ptr<const Tabellenzeilen::Form> Kopierer::form(const QTextTable& tabelle)
{
    const QTextTableFormat f = tabelle.format();
    const Qt::Alignment waagrecht = f.alignment() & Qt::AlignHorizontal_Mask;
    const bool rahmen = f.border() > 0 && f.borderStyle() != QTextFrameFormat::BorderStyle_None;
    const QList<QTextLength> breiten = f.columnWidthConstraints();
    if (f.headerRowCount() > 0 || f.cellSpacing() > 0 || (waagrecht && waagrecht != Qt::AlignLeft)
        || f.position() != QTextFrameFormat::InFlow || f.background().style() != Qt::NoBrush
        || (rahmen && (!f.borderCollapse() || f.borderStyle() != QTextFrameFormat::BorderStyle_Solid))
        || breiten.size() != tabelle.columns())
        return nullptr;
    auto form = std::make_shared<Tabellenzeilen::Form>();
    for (const QTextLength& breite : breiten) {
        if (breite.type() != QTextLength::FixedLength)
            return nullptr;
        form->spalten.append(qMax(0.0, breite.rawValue()));
    }
    form->innenabstand = qMax(0.0, f.cellPadding());
    form->rahmen = rahmen ? f.border() : 0.0;
    form->rahmenfarbe = f.borderBrush().style() == Qt::NoBrush ? QBrush(Qt::black) : f.borderBrush();
    return form;
}

bool Kopierer::zelle(const QTextTableCell& quelle, Tabellenzeilen::Zelle& zelle)
{
    const QTextTableCellFormat f = quelle.format().toTableCellFormat();
    for (int eigenschaft : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                            QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                            QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                            QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder}) {
        if (f.hasProperty(eigenschaft))
            return false;
    }
    if (quelle.rowSpan() != 1 || quelle.columnSpan() != 1
        || (f.hasProperty(QTextFormat::TextVerticalAlignment) && f.verticalAlignment() != QTextCharFormat::AlignTop))
        return false;
    zelle.hintergrund = f.background();
    for (auto it = quelle.begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            return false;
        zelle.absaetze.append(Tabellenzeilen::Absatz());
        if (!zellabsatz(it.currentBlock(), zelle.absaetze.last()))
            return false;
    }
    return true;
}

bool Kopierer::zellabsatz(const QTextBlock& block, Tabellenzeilen::Absatz& absatz)
{
    if (block.textList())
        return false;
    absatz.text = block.text();
    absatz.format = block.blockFormat();
    absatz.zeichen = vollstaendig(block.charFormatIndex(), block.charFormat());
    const int anfang = block.position();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment teil = it.fragment();
        const QTextCharFormat& format = vollstaendig(teil.charFormatIndex(), teil.charFormat());
        if (format.objectType() != QTextFormat::NoObject)
            return false;
        absatz.formate.append({teil.position() - anfang, teil.length(), format});
    }
    return true;
}

// A format that names its whole font, so that a cell's paragraph laid out
// on its own shows what it showed in the document, whose default font filled
// in what the format left open; set without shaping. A document repeats a
// few formats: each is made once.
const QTextCharFormat& Kopierer::vollstaendig(int index, const QTextCharFormat& format)
{
    auto it = m_vollstaendig.find(index);
    if (it == m_vollstaendig.end()) {
        QTextCharFormat voll = format;
        voll.setFont(ohneFormung(format.font()), QTextCharFormat::FontPropertiesAll);
        it = m_vollstaendig.insert(index, voll);
    }
    return *it;
}

bool Kopierer::tabelle(const QTextTable& tabelle, QTextFormat::PageBreakFlags umbruch)
{
    const auto f = form(tabelle);
    if (!f)
        return false;
    const QTextTableFormat format = tabelle.format();
    umbruch |= format.pageBreakPolicy();
    for (int zeile = 0; zeile < tabelle.rows(); ++zeile) {
        QList<Tabellenzeilen::Zelle> zellen(tabelle.columns());
        for (int spalte = 0; spalte < tabelle.columns(); ++spalte) {
            if (!zelle(tabelle.cellAt(zeile, spalte), zellen[spalte]))
                return false;
        }
        const bool erste = zeile == 0;
        const bool letzte = zeile == tabelle.rows() - 1;
        QTextBlockFormat absatz;
        absatz.setLeftMargin(format.leftMargin());
        if (erste) {
            absatz.setTopMargin(format.topMargin());
            if (umbruch & QTextFormat::PageBreak_AlwaysBefore)
                absatz.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        if (letzte) {
            absatz.setBottomMargin(format.bottomMargin());
            if (umbruch & QTextFormat::PageBreak_AlwaysAfter)
                absatz.setPageBreakPolicy(absatz.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
        }
        neuerAbsatz(absatz, QTextCharFormat());
        m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), m_zeilen->neueZeile(f, std::move(zellen), letzte));
    }
    return true;
}

}  // namespace

Satzkopie Satzkopie::von(const QTextDocument& quelle)
{
    Satzkopie kopie;
    kopie.dokument = std::make_unique<QTextDocument>();
    QTextDocument& ziel = *kopie.dokument;
    ziel.setUndoRedoEnabled(false);
    ziel.setDefaultFont(ohneFormung(quelle.defaultFont()));
    ziel.setDefaultTextOption(quelle.defaultTextOption());
    ziel.setIndentWidth(quelle.indentWidth());
    ziel.setDocumentMargin(quelle.documentMargin());
    ziel.setUseDesignMetrics(quelle.useDesignMetrics());
    ziel.rootFrame()->setFrameFormat(quelle.rootFrame()->frameFormat());
    auto* zeilen = new Tabellenzeilen(&ziel);
    if (!Kopierer(quelle).kopiere(ziel, *zeilen))
        return wortgetreu(quelle);
    ziel.documentLayout()->registerHandler(Tabellenzeilen::objekttyp, zeilen);
    kopie.zeilen = zeilen;
    return kopie;
}

Satzkopie Satzkopie::wortgetreu(const QTextDocument& quelle)
{
    return {std::unique_ptr<QTextDocument>(quelle.clone()), nullptr};
}
