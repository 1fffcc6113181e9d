/*
 * Turns a QTextDocument into plain strings that tests compare with QCOMPARE, and reads test files
 * from the richtext folder under DOMARO_TESTDATA. beschreibe walks the root frame's top-level
 * items in order: a table gives a header line and then the paragraphs of each cell, row by row,
 * while a plain block gives one paragraph line. absatz writes each paragraph line and lets lauf
 * add one line per formatted run beneath it, prefixing cell lines with their row and column. The
 * functions keep no state and only read the document.
 */
#pragma once
// Views on a QTextDocument that tests compare: the raw text of the
// paragraphs, and a description of every paragraph, run and table.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace rtftest {

inline QByteArray datei(const QString& name)
{
    QFile f(QStringLiteral(DOMARO_TESTDATA "/richtext/") + name);
    // A missing or unreadable file gives an empty byte array instead of failing here, so the test
    // then sees empty input.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paragraph texts joined by "\n", every character as stored (toPlainText
// would turn a non-breaking space into a blank).
inline QString text(const QTextDocument& dokument)
{
    QStringList absaetze;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next())
        absaetze.append(b.text());
    return absaetze.join(QLatin1Char('\n'));
}

inline bool umbruchVor(const QTextFormat& format)
{
    // Both the block view and the frame view are asked, so one helper serves a paragraph's format
    // and a table's.
    return format.toBlockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore
        || format.toFrameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

inline QString lauf(const QTextFragment& f, const QFont& standard)
{
    const QTextCharFormat c = f.charFormat();
    const QStringList familien = c.fontFamilies().toStringList();
    // Unset values fall back to the document's default font: no family gives the default family,
    // and an unset size reads as 0 and gives the default point size. DemiBold and heavier count as
    // bold. A colour is written only when a brush is set, so text in the default colour adds
    // nothing.
    return QStringLiteral("    «%1» %2 %3pt%4%5%6%7%8%9")
        .arg(f.text(), familien.value(0, standard.family()))
        .arg(c.fontPointSize() > 0 ? c.fontPointSize() : standard.pointSizeF())
        .arg(c.fontWeight() >= QFont::DemiBold ? " fett" : "", c.fontItalic() ? " kursiv" : "",
             c.fontUnderline() ? " unterstrichen" : "", c.fontStrikeOut() ? " durch" : "",
             c.foreground().style() != Qt::NoBrush ? " farbe " + c.foreground().color().name() : QString(),
             c.background().style() != Qt::NoBrush ? " grund " + c.background().color().name() : QString());
}

inline void absatz(QStringList& aus, const QTextBlock& b, const QFont& standard, const QString& vorn = {})
{
    const QTextBlockFormat f = b.blockFormat();
    // Only the horizontal alignment bits are printed, as a number; line height is written as type,
    // then "/", then value.
    aus.append(QStringLiteral("%1Absatz %2 li=%3 re=%4 erste=%5 vor=%6 nach=%7 zeile=%8/%9%10")
                   .arg(vorn)
                   .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(f.leftMargin()).arg(f.rightMargin()).arg(f.textIndent())
                   .arg(f.topMargin()).arg(f.bottomMargin()).arg(f.lineHeightType()).arg(f.lineHeight())
                   .arg(umbruchVor(f) ? " Seitenumbruch" : ""));
    // Runs get the same prefix as their paragraph, so the lines from a cell carry its
    // "[row,column]".
    for (auto it = b.begin(); !it.atEnd(); ++it)
        aus.append(vorn + lauf(it.fragment(), standard));
}

// One line per paragraph, run and table cell, in document order.
inline QStringList beschreibe(const QTextDocument& dokument)
{
    QStringList aus;
    const QFont standard = dokument.defaultFont();
    for (auto it = dokument.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            const QTextTableFormat f = t->format();
            QStringList breiten;
            // Each width is written as type and raw value: a fixed width of 198 points gives
            // "1:198", since FixedLength is 1 in QTextLength.
            for (const QTextLength& l : f.columnWidthConstraints())
                breiten.append(QString::number(l.type()) + ":" + QString::number(l.rawValue()));
            aus.append(QStringLiteral("Tabelle %1x%2 breiten=%3 rand=%4 abstand=%5%6")
                           .arg(t->rows()).arg(t->columns()).arg(breiten.join(','))
                           .arg(f.border()).arg(f.cellPadding()).arg(umbruchVor(f) ? " Seitenumbruch" : ""));
            for (int r = 0; r < t->rows(); ++r) {
                for (int s = 0; s < t->columns(); ++s) {
                    const QTextTableCell zelle = t->cellAt(r, s);
                    // Starts at the block holding the cell's first position and stops at the first
                    // block that begins after its last, so every paragraph of a cell is listed.
                    for (QTextBlock b = dokument.findBlock(zelle.firstPosition());
                         b.isValid() && b.position() <= zelle.lastPosition(); b = b.next())
                        absatz(aus, b, standard, QStringLiteral("  [%1,%2] ").arg(r).arg(s));
                }
            }
        } else if (it.currentBlock().isValid()) {
            absatz(aus, it.currentBlock(), standard);
        }
    }
    return aus;
}

inline QList<QTextTable*> tabellen(const QTextDocument& dokument)
{
    QList<QTextTable*> liste;
    // Only direct children of the root frame are listed; a table inside a cell is not.
    for (QTextFrame* f : dokument.rootFrame()->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f))
            liste.append(t);
    }
    return liste;
}

inline QString zelle(QTextTable* t, int zeile, int spalte)
{
    QTextCursor c = t->cellAt(zeile, spalte).firstCursorPosition();
    c.setPosition(t->cellAt(zeile, spalte).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // The selection spans the whole cell. toRawText keeps characters such as non-breaking spaces
    // as stored, and the paragraph separators between the cell's paragraphs become "\n".
    return c.selection().toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

}  // namespace rtftest
