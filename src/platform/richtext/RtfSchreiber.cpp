/*
 * Writes a QTextDocument and its page format as RTF bytes. schreibe first gathers every font and
 * colour used by the stored style sheet and the document's fragments, then writes the header (font
 * table, colour table, style sheet, paper and margins, default tab) and then the body in document
 * order: plain paragraphs, tables row by row, and the paragraphs of any other frame. All output
 * goes into one buffer, m_aus. The font and colour lists must be complete before the header is
 * written, because later words refer to entries only by their position in those lists.
 * m_umbruchVorTabelle carries a table's page break over to the table's first cell paragraph.
 */
#include "platform/richtext/RtfSchreiber.h"

#include "platform/core/Cp1252.h"
#include "platform/richtext/RtfFormate.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The kind of a font, so that a machine without it substitutes one alike;
// fonts made without a kind are known by their names.
QByteArray familie(QFont::StyleHint art, bool festeBreite, const QString& name)
{
    // Fonts saved without a kind get one guessed from their names; an empty name stays AnyStyle
    // and becomes \fnil.
    if (art == QFont::AnyStyle) {
        static const QStringList serifen = {"Times", "Georgia", "Cambria", "Garamond", "Book Antiqua", "Palatino",
                                            "Serif"};
        static const QStringList fest = {"Courier", "Consolas", "Lucida Console", "Mono"};
        auto kennt = [&name](const QStringList& namen) {
            return std::any_of(namen.begin(), namen.end(),
                               [&name](const QString& teil) { return name.contains(teil, Qt::CaseInsensitive); });
        };
        // "Sans" is checked before the serif names, so a name holding both "Sans" and "Serif"
        // counts as sans serif.
        if (name.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
            art = QFont::SansSerif;
        else if (kennt(fest))
            art = QFont::TypeWriter;
        else if (kennt(serifen))
            art = QFont::Serif;
        else if (name.contains(QLatin1String("Symbol"), Qt::CaseInsensitive)
                 || name.contains(QLatin1String("Wingdings"), Qt::CaseInsensitive))
            art = QFont::AnyStyle;
        else if (!name.isEmpty())
            art = QFont::SansSerif;  // Arial, Helvetica, Verdana, Calibri, ...
    }
    // A typewriter or monospace kind always gives \fprq1, even when the fixed-pitch flag is unset.
    festeBreite = festeBreite || art == QFont::TypeWriter || art == QFont::Monospace;
    QByteArray wort;
    switch (art) {
    case QFont::Serif:
        wort = "\\froman";
        break;
    case QFont::SansSerif:
        wort = "\\fswiss";
        break;
    case QFont::TypeWriter:
    case QFont::Monospace:
        wort = "\\fmodern";
        break;
    case QFont::Cursive:
        wort = "\\fscript";
        break;
    case QFont::Decorative:
    case QFont::Fantasy:
        wort = "\\fdecor";
        break;
    default:
        wort = "\\fnil";
        break;
    }
    // Example: a font named "Courier New" with no kind becomes TypeWriter, which gives
    // "\fmodern\fprq1".
    return wort + (festeBreite ? "\\fprq1" : "\\fprq2");
}

}  // namespace

// The order matters: the header needs the collected fonts and colours, and the body looks up their
// indexes. The closing brace ends the group that kopf opens with {\rtf1.
QByteArray RtfSchreiber::schreibe(const QTextDocument& dokument, const Seitenformat& seite)
{
    RtfSchreiber schreiber(dokument, seite);
    schreiber.sammleSchriftenUndFarben();
    schreiber.kopf();
    schreiber.rumpf();
    schreiber.m_aus += "}\n";
    return schreiber.m_aus;
}

// The document's default font is font 0, which \deff0 in the header names. m_schriften and
// m_familien are kept parallel, one entry each per font.
RtfSchreiber::RtfSchreiber(const QTextDocument& dokument, const Seitenformat& seite)
    : m_dokument(dokument), m_seite(seite), m_vorlagen(dokument.property(rtfformat::formatvorlagen).toList())
{
    const QFont standard = dokument.defaultFont();
    m_schriften.append(standard.family());
    m_familien.append(familie(standard.styleHint(), standard.fixedPitch(), standard.family()));
}

void RtfSchreiber::sammleSchriftenUndFarben()
{
    // Each colour goes in once, in the order it is first seen; a NoBrush brush adds nothing.
    auto merke = [this](const QBrush& pinsel) {
        if (pinsel.style() != Qt::NoBrush && !m_farben.contains(pinsel.color()))
            m_farben.append(pinsel.color());
    };
    auto nimm = [&](const QTextCharFormat& format) {
        // A name that is already listed is skipped, so each font appears once in the table.
        if (const QString name = schrift(format); !m_schriften.contains(name)) {
            m_schriften.append(name);
            // without the property fontStyleHint() says Helvetica
            const QFont::StyleHint art = format.hasProperty(QTextFormat::FontStyleHint) ? format.fontStyleHint()
                                                                                        : QFont::AnyStyle;
            m_familien.append(familie(art, format.fontFixedPitch(), name));
        }
        merke(format.foreground());
        merke(format.background());
    };
    // The style sheet's fonts and colours are collected too, because formatvorlagen writes them by
    // index.
    for (const QVariant& vorlage : std::as_const(m_vorlagen))
        nimm(vorlage.toMap().value("schrift").value<QTextFormat>().toCharFormat());
    // This walks every block of the document, including those inside tables and other frames.
    for (QTextBlock block = m_dokument.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            nimm(it.fragment().charFormat());
    }
}

void RtfSchreiber::kopf()
{
    m_aus += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_schriften.size(); ++i) {
        // Each font is numbered by its position in the list, which is the same index zeichenformat
        // finds with indexOf.
        wort("{\\f", i);
        m_aus += m_familien[i];
        m_aus += "\\fcharset0 ";
        text(m_schriften[i]);
        m_aus += ";}";
    }
    // The leading ";" is the automatic colour 0, so the first collected colour is number 1, as
    // farbIndex counts.
    m_aus += "}\n{\\colortbl;";
    for (const QColor& farbe : std::as_const(m_farben)) {
        wort("\\red", farbe.red());
        wort("\\green", farbe.green());
        wort("\\blue", farbe.blue());
        m_aus += ';';
    }
    m_aus += "}\n";
    // The style sheet comes after both tables because its words refer to font and colour numbers.
    formatvorlagen();
    wort("\\paperw", masse::mmAlsTwips(m_seite.papierMm.width()));
    wort("\\paperh", masse::mmAlsTwips(m_seite.papierMm.height()));
    wort("\\margl", masse::mmAlsTwips(m_seite.raenderMm.left()));
    wort("\\margr", masse::mmAlsTwips(m_seite.raenderMm.right()));
    wort("\\margt", masse::mmAlsTwips(m_seite.raenderMm.top()));
    wort("\\margb", masse::mmAlsTwips(m_seite.raenderMm.bottom()));
    wort("\\deftab", masse::pixelAlsTwips(m_dokument.defaultTextOption().tabStopDistance()));
    // \sbknone makes section breaks start no new page.
    m_aus += "\\sectd\\sbknone\n";
}

void RtfSchreiber::rumpf()
{
    QTextFrame* wurzel = m_dokument.rootFrame();
    bool erster = true;
    // This walks only the top level of the root frame: tables, other frames and the blocks between
    // them.
    for (auto it = wurzel->begin(); !it.atEnd(); ++it) {
        if (const auto* gefunden = qobject_cast<const QTextTable*>(it.currentFrame())) {
            tabelle(*gefunden);
        } else if (it.currentFrame()) {
            // Other frames do not occur in our documents; their paragraphs stay.
            for (auto innen = it.currentFrame()->begin(); !innen.atEnd(); ++innen) {
                // Only blocks inside the frame are written; a frame nested deeper is skipped.
                if (innen.currentBlock().isValid())
                    absatz(innen.currentBlock(), false, "\\par\n");
            }
        } else {
            const QTextBlock block = it.currentBlock();
            auto danach = it;
            ++danach;
            // The empty block QTextDocument keeps before a leading table is no paragraph.
            const bool vorTabelle = !danach.atEnd() && danach.currentFrame();
            // Example: for a document that starts with a table, the root frame holds an empty
            // block (length 1, only its separator) before the table, and it is dropped only when
            // it is first.
            if (!(erster && vorTabelle && block.length() == 1))
                absatz(block, false, "\\par\n");
        }
        erster = false;
    }
}

void RtfSchreiber::tabelle(const QTextTable& tabelle)
{
    const QTextTableFormat format = tabelle.format();
    const int abstand = masse::pixelAlsTwips(format.cellPadding());
    // Any visible border is at least 1 twip wide; 0 means no border words are written at all.
    const int rahmen = format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None
                           ? qMax(1, masse::pixelAlsTwips(format.border()))
                           : 0;
    const int links = masse::pixelAlsTwips(format.leftMargin());
    const QList<int> breiten = spaltenbreiten(tabelle);
    // LibreOffice takes a table's page break from its first paragraph, as Word does.
    m_umbruchVorTabelle = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;

    for (int zeile = 0; zeile < tabelle.rows(); ++zeile) {
        // RTF has no table-wide definition, so every row repeats the padding, indent, borders and
        // cell edges.
        wort("\\trowd\\trgaph", abstand);
        wort("\\trleft", links);
        // \cellx gives each cell's right edge, counted from the page margin. Example: an indent of
        // 0 and widths 2000 and 3000 give \cellx2000\cellx5000.
        int kante = links;
        for (int spalte = 0; spalte < tabelle.columns(); ++spalte) {
            if (rahmen > 0) {
                for (const char* seite : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
                    m_aus += seite;
                    wort("\\brdrs\\brdrw", rahmen);
                }
            }
            kante += breiten[spalte];
            wort("\\cellx", kante);
        }
        m_aus += '\n';
        for (int spalte = 0; spalte < tabelle.columns(); ++spalte) {
            const QTextTableCell zelle = tabelle.cellAt(zeile, spalte);
            // A position covered by a merged cell gets an empty cell, so every row still has one
            // \cell for each \cellx.
            if (zelle.row() != zeile || zelle.column() != spalte) {
                m_aus += "\\pard\\plain\\intbl\\cell\n";
                continue;
            }
            // Paragraphs of a nested table become paragraphs of the cell.
            QTextBlock block = m_dokument.findBlock(zelle.firstPosition());
            while (block.isValid()) {
                const QTextBlock naechster = block.next();
                // A block is the cell's last when there is no next block or the next one starts
                // past the cell's last position.
                const bool letzter = !naechster.isValid() || naechster.position() > zelle.lastPosition();
                absatz(block, true, letzter ? "\\cell\n" : "\\par\n");
                if (letzter)
                    break;
                block = naechster;
            }
        }
        m_aus += "\\row\n";
    }
}

// Twips per column: fixed widths as they are, percentages of the text width,
// the rest shared by the columns without a width.
QList<int> RtfSchreiber::spaltenbreiten(const QTextTable& tabelle) const
{
    // The text width is the paper width minus the left and right margins, converted from mm to
    // twips.
    const int textbreite = masse::mmAlsTwips(m_seite.papierMm.width() - m_seite.raenderMm.left()
                                             - m_seite.raenderMm.right());
    const QList<QTextLength> vorgaben = tabelle.format().columnWidthConstraints();
    QList<int> breiten(tabelle.columns(), 0);
    int vergeben = 0;
    int offen = 0;
    for (int i = 0; i < breiten.size(); ++i) {
        // value(i) returns a default length when there are fewer constraints than columns, so such
        // a column counts as open.
        const QTextLength laenge = vorgaben.value(i);
        if (laenge.type() == QTextLength::FixedLength)
            breiten[i] = masse::pixelAlsTwips(laenge.rawValue());
        else if (laenge.type() == QTextLength::PercentageLength)
            breiten[i] = qRound(textbreite * laenge.rawValue() / 100.0);
        else
            ++offen;
        vergeben += breiten[i];
    }
    // Example: a text width of 9000, one fixed column of 3000 and two open columns gives 3000
    // each. When the given widths exceed the text width, each open column still gets 360.
    const int rest = offen > 0 ? qMax(textbreite - vergeben, 360 * offen) / offen : 0;
    for (int& breite : breiten) {
        // A column left at zero or below gets the shared rest, or 360 when no column is open.
        if (breite <= 0)
            breite = offen > 0 ? rest : 360;
    }
    return breiten;
}

void RtfSchreiber::absatz(const QTextBlock& block, bool inTabelle, const char* ende)
{
    const QTextBlockFormat format = block.blockFormat();
    // \pard\plain reset the paragraph and character formats, so nothing carries over from the
    // paragraph before.
    m_aus += "\\pard\\plain";
    // \s is written only when a style sheet was written, so the number always refers to a listed
    // style.
    if (!m_vorlagen.isEmpty() && format.hasProperty(rtfformat::absatzvorlage))
        wort("\\s", format.intProperty(rtfformat::absatzvorlage));
    if (inTabelle)
        m_aus += "\\intbl";
    absatzeigenschaften(format);
    // Inside a table the page break comes from the table's format, not from the cell's block.
    const bool umbruch = inTabelle ? m_umbruchVorTabelle
                                   : bool(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    if (umbruch)
        m_aus += "\\pagebb";
    m_umbruchVorTabelle = false;

    // An empty paragraph has no fragments, so its own character format is written to keep its font
    // and size.
    if (block.length() == 1)
        zeichenformat(block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        zeichenformat(it.fragment().charFormat());
        text(it.fragment().text());
    }
    m_aus += ende;
}

// Alignment, indents, spacing, line height and tab stops of a paragraph or a style.
void RtfSchreiber::absatzeigenschaften(const QTextBlockFormat& format)
{
    // Centre is checked first; AlignTrailing counts as right whatever the text direction, and
    // anything else is written as left.
    const Qt::Alignment ausrichtung = format.alignment() & Qt::AlignHorizontal_Mask;
    if (ausrichtung & Qt::AlignHCenter)
        m_aus += "\\qc";
    else if (ausrichtung & (Qt::AlignRight | Qt::AlignTrailing))
        m_aus += "\\qr";
    else if (ausrichtung & Qt::AlignJustify)
        m_aus += "\\qj";
    else
        m_aus += "\\ql";
    if (format.leftMargin() != 0)
        wort("\\li", masse::pixelAlsTwips(format.leftMargin()));
    if (format.rightMargin() != 0)
        wort("\\ri", masse::pixelAlsTwips(format.rightMargin()));
    if (format.textIndent() != 0)
        wort("\\fi", masse::pixelAlsTwips(format.textIndent()));
    if (format.topMargin() != 0)
        wort("\\sb", masse::pixelAlsTwips(format.topMargin()));
    if (format.bottomMargin() != 0)
        wort("\\sa", masse::pixelAlsTwips(format.bottomMargin()));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // RTF counts multiple line spacing in 240ths of a line: 150 percent gives \sl360\slmult1.
        wort("\\sl", qRound(format.lineHeight() * 240.0 / 100.0));
        m_aus += "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        wort("\\sl", masse::pixelAlsTwips(format.lineHeight()));
        m_aus += "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl value marks an exact line height, as opposed to an at-least height.
        wort("\\sl", -masse::pixelAlsTwips(format.lineHeight()));
        m_aus += "\\slmult0";
        break;
    default:
        break;
    }
    tabs(format);
}

// The style sheet read with the document, each style with its formats.
void RtfSchreiber::formatvorlagen()
{
    // With no styles stored, no style sheet group is written, and absatz writes no \s words.
    if (m_vorlagen.isEmpty())
        return;
    m_aus += "{\\stylesheet";
    for (const QVariant& eintrag : std::as_const(m_vorlagen)) {
        const QVariantMap vorlage = eintrag.toMap();
        const bool zeichen = vorlage.value("zeichen").toBool();
        // Character styles sit in a \* destination as \cs, paragraph styles as \s, each under its
        // stored number.
        wort(zeichen ? "\n{\\*\\cs" : "\n{\\s", vorlage.value("nummer").toInt());
        // A negative basis means the style is based on none, and no \sbasedon is written.
        if (const int basis = vorlage.value("basis").toInt(); basis >= 0)
            wort("\\sbasedon", basis);
        if (!zeichen)
            absatzeigenschaften(vorlage.value("absatz").value<QTextFormat>().toBlockFormat());
        // Passing false writes only the font and size the style sets, with no \plain before them.
        zeichenformat(vorlage.value("schrift").value<QTextFormat>().toCharFormat(), false);
        // The name comes last, and ";" ends the entry.
        text(vorlage.value("name").toString());
        m_aus += ";}";
    }
    m_aus += "}\n";
}

// Qt counts tab stops from the paragraph's indent, RTF from the left margin.
void RtfSchreiber::tabs(const QTextBlockFormat& format)
{
    // Dot-leader tabs are known by their positions, which are stored as a property and compared by
    // exact value.
    const QList<qreal> punkte = format.property(rtfformat::tabPunkte).value<QList<qreal>>();
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        const double position = tab.position;
        switch (tab.type) {
        case QTextOption::RightTab:
            m_aus += "\\tqr";
            break;
        case QTextOption::CenterTab:
            m_aus += "\\tqc";
            break;
        case QTextOption::DelimiterTab:
            m_aus += "\\tqdec";
            break;
        default:
            break;
        }
        if (punkte.contains(position))
            m_aus += "\\tldot";
        // Example: a tab at 100 px in a paragraph indented by 20 px is written at 120 px,
        // converted to twips.
        wort("\\tx", masse::pixelAlsTwips(position + format.leftMargin()));
    }
}

void RtfSchreiber::zeichenformat(const QTextCharFormat& format, bool schlicht)
{
    // a character style names only the font and size it sets
    if (schlicht)
        m_aus += "\\plain";
    // In a paragraph the font and size are always written, because \plain has just reset them.
    if (schlicht || format.hasProperty(QTextFormat::FontFamilies))
        wort("\\f", int(m_schriften.indexOf(schrift(format))));
    qreal punkte = format.fontPointSize();
    // A format without a size falls back to the default font's size, or to 12 pt; \fs counts half
    // points, so 11 pt gives \fs22.
    if (punkte <= 0)
        punkte = m_dokument.defaultFont().pointSizeF() > 0 ? m_dokument.defaultFont().pointSizeF() : 12.0;
    if (schlicht || format.hasProperty(QTextFormat::FontPointSize))
        wort("\\fs", qRound(punkte * 2));
    // Demibold and every heavier weight are written as \b.
    if (format.fontWeight() >= QFont::DemiBold)
        m_aus += "\\b";
    if (format.fontItalic())
        m_aus += "\\i";
    if (format.fontUnderline())
        m_aus += "\\ul";
    if (format.fontStrikeOut())
        m_aus += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_aus += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_aus += "\\sub";
    // The colour was collected beforehand, so farbIndex finds it in the table.
    if (format.foreground().style() != Qt::NoBrush)
        wort("\\cf", farbIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        wort("\\highlight", farbIndex(format.background().color()));
    // The space ends the last control word, so text that follows is not read as part of it.
    m_aus += ' ';
}

void RtfSchreiber::text(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar& c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        // These three characters have a meaning in RTF and are written with a backslash before
        // them.
        case '\\':
        case '{':
        case '}':
            m_aus += '\\';
            m_aus += char(u);
            continue;
        case '\t':
            m_aus += "\\tab ";
            continue;
        case 0x2028:
            m_aus += "\\line ";
            continue;
        case 0x00A0:
            m_aus += "\\~";
            continue;
        case 0x00AD:
            m_aus += "\\-";
            continue;
        case 0x2011:
            m_aus += "\\_";
            continue;
        // The object replacement character is dropped.
        case QChar::ObjectReplacementCharacter:
            continue;
        default:
            break;
        }
        // Any other control character below 0x20 is dropped.
        if (u < 0x20)
            continue;
        // Only a whole surrogate pair is a character; a lone half is none.
        if (c.isSurrogate()) {
            // The index comes from the pointer difference, since the loop yields references into
            // the view.
            const qsizetype i = &c - text.data();
            const bool paar = c.isHighSurrogate() ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                                  : i > 0 && text[i - 1].isHighSurrogate();
            if (!paar) {
                m_aus += "\\u-3?";
                continue;
            }
        }
        if (u < 0x80) {
            m_aus += char(u);
            continue;
        }
        // A character that has a code page 1252 byte is written as \'hh, matching \ansicpg1252.
        // Example: 0xE9 gives \'e9.
        const int byte = cp1252::alsByte(u);
        if (byte >= 0) {
            m_aus += "\\'";
            m_aus += hex[byte >> 4];
            m_aus += hex[byte & 0xF];
        } else {
            wort("\\u", qint16(u));
            m_aus += '?';
        }
    }
}

// The number follows the name directly; the caller supplies whatever ends the word, such as a
// space or the next backslash.
void RtfSchreiber::wort(const char* name, int zahl)
{
    m_aus += name;
    m_aus += QByteArray::number(zahl);
}

// The name is the format's first family, or the default font's family when none is given, matching
// the entries collected in m_schriften.
QString RtfSchreiber::schrift(const QTextCharFormat& format) const
{
    const QStringList familien = format.fontFamilies().toStringList();
    return familien.isEmpty() || familien.first().isEmpty() ? m_dokument.defaultFont().family() : familien.first();
}

// A colour that was not collected gives -1 + 1 = 0, the automatic colour.
int RtfSchreiber::farbIndex(const QColor& farbe) const
{
    return int(m_farben.indexOf(farbe)) + 1;
}
