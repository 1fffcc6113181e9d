#include "platform/richtext/Satzkopie.h"

#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <utility>

namespace {

// Latin script needs no shaping engine, and without it text is set in half
// the time (scripts that need one keep it). What it costs in print: fonts
// that keep their kerning in OpenType tables only, as DejaVu does, print
// without it; Arial and Times New Roman, which the templates use, print as
// before.
QFont ohneFormung(QFont schrift)
{
    schrift.setStyleStrategy(QFont::StyleStrategy(schrift.styleStrategy() | QFont::PreferNoShaping));
    return schrift;
}

// QTextDocument's layout (Qt 6.4) takes a paragraph's left and right margins
// and its first-line indent as device pixels, where every other length
// counts in pixels of 96 dpi: the copy for a device has them in its pixels.
// tst_seitensatz measures the printed indents, should Qt change this.
QTextBlockFormat geraetegerecht(QTextBlockFormat format, double masstab)
{
    for (int eigenschaft : {QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin, QTextFormat::TextIndent}) {
        if (format.hasProperty(eigenschaft))
            format.setProperty(eigenschaft, format.doubleProperty(eigenschaft) * masstab);
    }
    return format;
}

class Kopierer {
public:
    Kopierer(const QTextDocument& quelle, double masstab) : m_quelle(quelle), m_masstab(masstab) {}

    // False when the document holds what only a plain copy shows.
    bool kopiere(QTextDocument& ziel, Tabellenzeilen& zeilen);

private:
    void neuerAbsatz(const QTextBlockFormat& format, const QTextCharFormat& zeichen);
    bool absatz(const QTextBlock& block);
    bool tabelle(const QTextTable& tabelle, QTextFormat::PageBreakFlags umbruch);
    bool zelle(const QTextTableCell& quelle, QTextBlock& block, int grenze, Tabellenzeilen::Zelle& zelle);
    bool zellabsatz(const QTextBlock& block, Tabellenzeilen::Absatz& absatz);
    const QTextCharFormat& vollstaendig(int index, const QTextCharFormat& format);
    const QTextBlockFormat& absatzformat(int index, const QTextBlockFormat& format);
    static std::shared_ptr<const Tabellenzeilen::Form> form(const QTextTable& tabelle);

    const QTextDocument& m_quelle;
    const double m_masstab;
    QTextCursor m_cursor;
    Tabellenzeilen* m_zeilen = nullptr;
    bool m_erster = true;
    QHash<int, QTextCharFormat> m_vollstaendig;
    QHash<int, QTextBlockFormat> m_absatzformate;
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
    neuerAbsatz(absatzformat(block.blockFormatIndex(), block.blockFormat()),
                vollstaendig(block.charFormatIndex(), block.charFormat()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment teil = it.fragment();
        const QString text = teil.text();
        if (text.contains(QChar::ObjectReplacementCharacter))
            return false;
        m_cursor.insertText(text, vollstaendig(teil.charFormatIndex(), teil.charFormat()));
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

// A cell's paragraphs are the blocks from `block` up to `grenze`; `block`
// ends as the first block after them.
bool Kopierer::zelle(const QTextTableCell& quelle, QTextBlock& block, int grenze, Tabellenzeilen::Zelle& zelle)
{
    const QTextTableCellFormat f = quelle.format().toTableCellFormat();
    for (int eigenschaft : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                            QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                            QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                            QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder}) {
        if (f.hasProperty(eigenschaft))
            return false;
    }
    if (f.tableCellRowSpan() != 1 || f.tableCellColumnSpan() != 1
        || (f.hasProperty(QTextFormat::TextVerticalAlignment) && f.verticalAlignment() != QTextCharFormat::AlignTop))
        return false;
    zelle.hintergrund = f.background();
    for (; block.isValid() && block.position() < grenze; block = block.next()) {
        zelle.absaetze.append(Tabellenzeilen::Absatz());
        if (!zellabsatz(block, zelle.absaetze.last()))
            return false;
    }
    return true;
}

bool Kopierer::zellabsatz(const QTextBlock& block, Tabellenzeilen::Absatz& absatz)
{
    absatz.text = block.text();
    if (block.textList() || absatz.text.contains(QChar::ObjectReplacementCharacter))
        return false;
    absatz.format = block.blockFormat();
    absatz.zeichen = vollstaendig(block.charFormatIndex(), block.charFormat());
    const int anfang = block.position();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment teil = it.fragment();
        absatz.formate.append({teil.position() - anfang, teil.length(),
                               vollstaendig(teil.charFormatIndex(), teil.charFormat())});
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
    if (it == m_vollstaendig.end())
        it = m_vollstaendig.insert(index, Satzkopie::zeilenformat(format));
    return *it;
}

const QTextBlockFormat& Kopierer::absatzformat(int index, const QTextBlockFormat& format)
{
    auto it = m_absatzformate.find(index);
    if (it == m_absatzformate.end())
        it = m_absatzformate.insert(index, geraetegerecht(format, m_masstab));
    return *it;
}

bool Kopierer::tabelle(const QTextTable& tabelle, QTextFormat::PageBreakFlags umbruch)
{
    const auto f = form(tabelle);
    if (!f || !tabelle.childFrames().isEmpty())
        return false;
    const QTextTableFormat format = tabelle.format();
    umbruch |= format.pageBreakPolicy();
    // the paragraph of every row, and those of the first and the last
    QTextBlockFormat mitte;
    mitte.setLeftMargin(format.leftMargin() * m_masstab);
    QTextBlockFormat erste = mitte;
    erste.setTopMargin(format.topMargin());
    if (umbruch & QTextFormat::PageBreak_AlwaysBefore)
        erste.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextBlockFormat letzte = tabelle.rows() == 1 ? erste : mitte;
    letzte.setBottomMargin(format.bottomMargin());
    if (umbruch & QTextFormat::PageBreak_AlwaysAfter)
        letzte.setPageBreakPolicy(letzte.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);

    // Cells follow one another row by row: each ends where the next begins.
    const int spalten = tabelle.columns();
    const int anzahl = tabelle.rows() * spalten;
    QTextTableCell naechste = tabelle.cellAt(0, 0);
    QTextBlock block = m_quelle.findBlock(naechste.firstPosition());
    QList<Tabellenzeilen::Zelle> zellen(spalten);
    for (int i = 0; i < anzahl; ++i) {
        const QTextTableCell diese = naechste;
        int grenze = tabelle.lastPosition() + 1;
        if (i + 1 < anzahl) {
            naechste = tabelle.cellAt((i + 1) / spalten, (i + 1) % spalten);
            grenze = naechste.firstPosition();
        }
        if (!zelle(diese, block, grenze, zellen[i % spalten]))
            return false;
        if (i % spalten < spalten - 1)
            continue;
        const int zeile = i / spalten;
        const bool ende = zeile == tabelle.rows() - 1;
        neuerAbsatz(ende ? letzte : zeile == 0 ? erste : mitte, QTextCharFormat());
        m_zeilen->neueZeile(m_cursor.position(), f, std::exchange(zellen, QList<Tabellenzeilen::Zelle>(spalten)), ende);
        m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), Tabellenzeilen::zeichenformat());
    }
    return true;
}

}  // namespace

Satzkopie Satzkopie::von(const QTextDocument& quelle, double masstab, const Einrichtung& einrichten)
{
    Satzkopie kopie;
    kopie.dokument = leer(quelle);
    QTextDocument& ziel = *kopie.dokument;
    auto* zeilen = new Tabellenzeilen(&ziel);
    // With its device and paper the copy is laid out at once as its text goes
    // in, all of it, as pages need it. Without (for the screen) its layout
    // starts after, and Qt lays out a step at a time, the first page first.
    if (einrichten) {
        ziel.documentLayout()->registerHandler(Tabellenzeilen::objekttyp, zeilen);
        einrichten(ziel);
    }
    if (!Kopierer(quelle, masstab).kopiere(ziel, *zeilen))
        return wortgetreu(quelle, masstab, einrichten);
    if (!einrichten)
        ziel.documentLayout()->registerHandler(Tabellenzeilen::objekttyp, zeilen);
    kopie.zeilen = zeilen;
    return kopie;
}

Satzkopie Satzkopie::wortgetreu(const QTextDocument& quelle, double masstab, const Einrichtung& einrichten)
{
    std::unique_ptr<QTextDocument> kopie(quelle.clone());
    kopie->setUndoRedoEnabled(false);
    QTextCursor cursor(kopie.get());
    cursor.beginEditBlock();
    for (QTextBlock block = kopie->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QTextBlockFormat gerecht = geraetegerecht(format, masstab);
        if (gerecht != format) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(gerecht);
        }
    }
    cursor.endEditBlock();
    if (einrichten)
        einrichten(*kopie);
    return {std::move(kopie), nullptr};
}

std::unique_ptr<QTextDocument> Satzkopie::leer(const QTextDocument& quelle)
{
    auto ziel = std::make_unique<QTextDocument>();
    ziel->setUndoRedoEnabled(false);
    ziel->setDefaultFont(ohneFormung(quelle.defaultFont()));
    ziel->setDefaultTextOption(quelle.defaultTextOption());
    ziel->setIndentWidth(quelle.indentWidth());
    ziel->setDocumentMargin(quelle.documentMargin());
    ziel->setUseDesignMetrics(quelle.useDesignMetrics());
    ziel->rootFrame()->setFrameFormat(quelle.rootFrame()->frameFormat());
    return ziel;
}

QTextCharFormat Satzkopie::zeilenformat(const QTextCharFormat& format)
{
    QTextCharFormat voll = format;
    voll.setFont(ohneFormung(format.font()), QTextCharFormat::FontPropertiesAll);
    return voll;
}
