#include "platform/richtext/RtfTabellenbau.h"

#include "platform/richtext/Seitenformat.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

void RtfTabellenbau::neueZeilendefinition()
{
    m_grenzen.clear();
    m_abstand = 0;
    m_einzug = 0;
    m_rahmen = 0;
}

void RtfTabellenbau::zellgrenze(int twips)
{
    if (m_grenzen.size() < maxSpalten)
        m_grenzen.append(qBound(-31680, twips, 31680));
}

void RtfTabellenbau::zellabstand(int twips)
{
    m_abstand = qMax(m_abstand, qBound(0, twips, 14400));
}

void RtfTabellenbau::rahmen(int breiteTwips)
{
    m_rahmen = qMax(m_rahmen, qBound(1, breiteTwips, 300));
}

// A format equal to one seen lately, as that one (sharing its data).
template <class Format>
Format RtfTabellenbau::geteilt(QList<Format>& bekannte, const Format& format)
{
    constexpr qsizetype behalten = 8;
    for (qsizetype i = 0; i < bekannte.size(); ++i) {
        if (bekannte[i] == format) {
            bekannte.move(i, 0);
            return bekannte.first();
        }
    }
    bekannte.prepend(format);
    if (bekannte.size() > behalten)
        bekannte.removeLast();
    return format;
}

void RtfTabellenbau::text(const QString& text, const QTextCharFormat& format)
{
    if (!m_absatz.laeufe.isEmpty() && m_absatz.laeufe.last().format == format)
        m_absatz.laeufe.last().text += text;
    else
        m_absatz.laeufe.append({text, geteilt(m_zeichenformate, format)});
}

void RtfTabellenbau::absatzEnde(const QTextBlockFormat& format, const QTextCharFormat& zeichen)
{
    m_absatz.format = geteilt(m_absatzformate, format);
    m_absatz.zeichen = geteilt(m_zeichenformate, zeichen);
    m_zelle.append(std::move(m_absatz));
    m_absatz = {};
}

void RtfTabellenbau::zellenEnde(const QTextBlockFormat& format, const QTextCharFormat& zeichen)
{
    absatzEnde(format, zeichen);
    m_zellen.append(std::move(m_zelle));
    m_zelle = {};
}

void RtfTabellenbau::zeileEnde()
{
    if (!m_absatz.laeufe.isEmpty() || !m_zelle.isEmpty())
        zellenEnde(m_absatz.format, m_absatz.zeichen);
    if (m_zellen.isEmpty())
        return;
    // Cells beyond the last column keep their text as paragraphs of the last cell.
    if (m_zellen.size() > maxSpalten) {
        Zelle& letzte = m_zellen[maxSpalten - 1];
        for (qsizetype i = maxSpalten; i < m_zellen.size(); ++i)
            letzte.append(std::move(m_zellen[i]));
        m_zellen.resize(maxSpalten);
    }
    if (m_zeilen.isEmpty()) {
        m_tabellenGrenzen = m_grenzen;
        m_tabellenAbstand = m_abstand;
        m_tabellenEinzug = m_einzug;
        m_tabellenRahmen = m_rahmen;
    }
    m_zeilen.append(std::move(m_zellen));
    m_zellen = {};
}

void RtfTabellenbau::setzeTabelle(QTextCursor& cursor, bool umbruchVor, bool absatzAufnehmen)
{
    zeileEnde();
    if (m_zeilen.isEmpty())
        return;
    int spalten = 1;
    for (const QList<Zelle>& zeile : std::as_const(m_zeilen))
        spalten = qMax(spalten, int(zeile.size()));

    // LibreOffice and Word put a table's page break on its first paragraph.
    QTextBlockFormat& erster = m_zeilen.first().first().first().format;
    umbruchVor = umbruchVor || (erster.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    erster.clearProperty(QTextFormat::PageBreakPolicy);

    QTextTable* tabelle = neueTabelle(cursor, int(m_zeilen.size()), spalten, umbruchVor, absatzAufnehmen);
    // Each row goes as it is filled in: the document grows into its memory.
    for (int zeile = 0; zeile < m_zeilen.size(); ++zeile) {
        for (int spalte = 0; spalte < m_zeilen[zeile].size(); ++spalte)
            fuelle(tabelle->cellAt(zeile, spalte).firstCursorPosition(), m_zeilen[zeile][spalte]);
        m_zeilen[zeile] = {};
    }
    m_zeilen.clear();
    m_absatzformate.clear();
    m_zeichenformate.clear();
    cursor.movePosition(QTextCursor::End);
}

QTextTable* RtfTabellenbau::neueTabelle(QTextCursor& cursor, int zeilen, int spalten, bool umbruchVor,
                                        bool absatzAufnehmen)
{
    // The paragraph that \par opened before the table is not part of the
    // document: QTextDocument keeps a block before every table by itself.
    const QTextBlock block = cursor.block();
    if (block.length() == 1) {
        umbruchVor = umbruchVor || (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        if (absatzAufnehmen && block.previous().isValid()) {
            cursor.deletePreviousChar();
        } else {
            QTextBlockFormat ohneUmbruch = block.blockFormat();
            ohneUmbruch.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            cursor.setBlockFormat(ohneUmbruch);
        }
    }

    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(masse::twipsAlsPixel(m_tabellenAbstand));
    format.setBorder(masse::twipsAlsPixel(m_tabellenRahmen));
    format.setBorderStyle(m_tabellenRahmen > 0 ? QTextFrameFormat::BorderStyle_Solid
                                               : QTextFrameFormat::BorderStyle_None);
    format.setBorderCollapse(true);
    format.setLeftMargin(qMax(0.0, masse::twipsAlsPixel(m_tabellenEinzug)));
    if (umbruchVor)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (m_tabellenGrenzen.size() == spalten) {
        QList<QTextLength> breiten;
        int links = m_tabellenEinzug;
        for (int grenze : std::as_const(m_tabellenGrenzen)) {
            const int breite = grenze - links;
            breiten.append(breite > 0 ? QTextLength(QTextLength::FixedLength, masse::twipsAlsPixel(breite))
                                      : QTextLength());
            links = grenze;
        }
        format.setColumnWidthConstraints(breiten);
    }
    format.setAlignment(Qt::AlignLeft);
    return cursor.insertTable(zeilen, spalten, format);
}

void RtfTabellenbau::fuelle(QTextCursor zelle, const Zelle& inhalt)
{
    bool erster = true;
    for (const Absatz& absatz : inhalt) {
        if (erster)
            zelle.setBlockFormat(absatz.format);
        else
            zelle.insertBlock(absatz.format);
        erster = false;
        if (absatz.laeufe.isEmpty())
            zelle.setBlockCharFormat(absatz.zeichen);
        for (const Lauf& lauf : absatz.laeufe)
            zelle.insertText(lauf.text, lauf.format);
    }
}
