#include "platform/richtext/Zeilenbloecke.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace {

bool teilbar(const QTextTableFormat& f)
{
    return f.border() == 0 && f.cellSpacing() == 0 && f.headerRowCount() == 0 && f.topMargin() == 0
        && f.bottomMargin() == 0 && f.padding() == 0;
}

// The first row of every block: every `zeilen` rows, or the next row no
// cell from above reaches into.
QList<int> blockanfaenge(QTextTable& tabelle, int zeilen)
{
    QList<int> anfaenge{0};
    auto frei = [&tabelle](int zeile) {
        for (int spalte = 0; spalte < tabelle.columns(); ++spalte) {
            if (tabelle.cellAt(zeile, spalte).row() != zeile)
                return false;
        }
        return true;
    };
    for (int zeile = zeilen; zeile < tabelle.rows(); ++zeile) {
        if (zeile - anfaenge.last() >= zeilen && frei(zeile))
            anfaenge.append(zeile);
    }
    return anfaenge;
}

void teile(QTextDocument& dokument, QTextTable& tabelle, const QList<int>& anfaenge)
{
    const QTextTableFormat format = tabelle.format();
    const QTextBlock danach = dokument.findBlock(tabelle.lastPosition() + 1);
    const QTextBlockFormat danachFormat = danach.blockFormat();
    const QTextCharFormat danachZeichen = danach.charFormat();
    const int anfang = tabelle.firstPosition() - 1;

    // The blocks go after the table, then the table goes: the frames of a
    // document are looked up again after every edit outside an edit block.
    QTextCursor cursor(&dokument);
    cursor.setPosition(tabelle.lastPosition() + 1);
    const int hinter = cursor.position();
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < anfaenge.size(); ++i) {
        const int bis = (i + 1 < anfaenge.size() ? anfaenge[i + 1] : tabelle.rows()) - 1;
        QTextCursor zeilen(&dokument);
        zeilen.setPosition(tabelle.cellAt(anfaenge[i], 0).firstPosition());
        zeilen.setPosition(tabelle.cellAt(bis, tabelle.columns() - 1).lastPosition(), QTextCursor::KeepAnchor);
        cursor.insertFragment(QTextDocumentFragment(zeilen));
    }
    const int ende = cursor.position() - (hinter - anfang);
    QTextCursor weg(&dokument);
    weg.setPosition(anfang);
    weg.setPosition(hinter, QTextCursor::KeepAnchor);
    weg.removeSelectedText();
    cursor.endEditBlock();

    // A fragment of cells forgets the column widths and page breaks, and the
    // paragraph after the table takes the format of the one between blocks.
    QList<QTextTable*> bloecke;
    for (QTextFrame* rahmen : dokument.rootFrame()->childFrames()) {
        if (rahmen->firstPosition() > anfang && rahmen->firstPosition() < ende)
            bloecke.append(qobject_cast<QTextTable*>(rahmen));
    }
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < bloecke.size(); ++i) {
        QTextFormat::PageBreakFlags umbruch = format.pageBreakPolicy();
        if (i > 0)
            umbruch &= ~QTextFormat::PageBreak_AlwaysBefore;
        if (i + 1 < bloecke.size())
            umbruch &= ~QTextFormat::PageBreak_AlwaysAfter;
        QTextTableFormat f = format;
        f.setPageBreakPolicy(umbruch);
        bloecke[i]->setFormat(f);
    }
    cursor.setPosition(bloecke.last()->lastPosition() + 1);
    cursor.setBlockFormat(danachFormat);
    cursor.setBlockCharFormat(danachZeichen);
    cursor.endEditBlock();
}

}  // namespace

void zeilenbloecke::teile(QTextDocument& dokument, int zeilen)
{
    QList<QTextTable*> tabellen;
    for (QTextFrame* rahmen : dokument.rootFrame()->childFrames()) {
        auto* tabelle = qobject_cast<QTextTable*>(rahmen);
        if (tabelle && tabelle->rows() > zeilen && teilbar(tabelle->format()))
            tabellen.append(tabelle);
    }
    for (QTextTable* tabelle : std::as_const(tabellen)) {
        const QList<int> anfaenge = blockanfaenge(*tabelle, zeilen);
        if (anfaenge.size() > 1)
            ::teile(dokument, *tabelle, anfaenge);
    }
}
