/*
 * Collects an RTF table's cells in flat lists and then builds the whole QTextTable in one step.
 * The caller sets up a row with neueZeilendefinition and the boundary, padding, indent and border
 * calls. It then feeds the cell contents through text, absatzEnde and zellenEnde, and closes each
 * row with zeileEnde. setzeTabelle closes the open row and inserts the table at the cursor. It
 * fills the table from the last row to the first, frees the stored rows as it goes, and finally
 * clears everything with vergiss.
 */
#include "platform/richtext/RtfTabellenbau.h"

#include "platform/richtext/Seitenformat.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

// Resets only the row definition; the cell contents collected so far stay, and zeileEnde copies
// these values into the table-wide ones only for the first row.
void RtfTabellenbau::neueZeilendefinition()
{
    m_grenzen.clear();
    m_abstand = 0;
    m_einzug = 0;
    m_rahmen = 0;
}

void RtfTabellenbau::zellgrenze(int twips)
{
    // Boundaries past the 63rd are dropped; each one is clamped to ±31680 twips.
    if (m_grenzen.size() < maxSpalten)
        m_grenzen.append(qBound(-31680, twips, 31680));
}

void RtfTabellenbau::zellabstand(int twips)
{
    // Keeps the largest value seen, so \trgaph108 followed by \clpad50 leaves 108.
    m_abstand = qMax(m_abstand, qBound(0, twips, 14400));
}

void RtfTabellenbau::rahmen(int breiteTwips)
{
    // Any border call sets at least 1 twip, because 0 in m_rahmen means no border; widths are
    // capped at 300.
    m_rahmen = qMax(m_rahmen, qBound(1, breiteTwips, 300));
}

// The place of a format equal to one used lately, or of the format added.
template <class Format>
int RtfTabellenbau::index(QList<Format>& formate, std::vector<int>& zuletzt, const Format& format)
{
    constexpr std::size_t behalten = 8;
    // Only the 8 most recently used formats are searched, so an equal format that has dropped out
    // is appended again and the list can hold duplicates.
    for (std::size_t i = 0; i < zuletzt.size(); ++i) {
        const int gefunden = zuletzt[i];
        if (formate[gefunden] == format) {
            // Moves the hit to the front, e.g. zuletzt {4,2,7} with a hit on 7 becomes {7,4,2}.
            std::rotate(zuletzt.begin(), zuletzt.begin() + i, zuletzt.begin() + i + 1);
            return gefunden;
        }
    }
    formate.append(format);
    const int neu = int(formate.size() - 1);
    // The new index goes to the front; the oldest one falls off once more than 8 are kept.
    zuletzt.insert(zuletzt.begin(), neu);
    if (zuletzt.size() > behalten)
        zuletzt.pop_back();
    return neu;
}

void RtfTabellenbau::text(const QString& text, const QTextCharFormat& format)
{
    m_text += text;
    // The last run is extended only if it belongs to the open paragraph and has an equal format:
    // "ab" and then "cd", both bold, give one run whose textEnde is 4.
    if (m_laeufe.size() > std::size_t(laeufeOffen()) && m_zeichenformate[m_laeufe.back().format] == format)
        m_laeufe.back().textEnde = qint32(m_text.size());
    else
        m_laeufe.push_back({qint32(m_text.size()), zeichenformat(format)});
}

void RtfTabellenbau::absatzEnde(const QTextBlockFormat& format, const QTextCharFormat& zeichen)
{
    // The character format is kept so that a paragraph without runs still gets a font in fuelle.
    m_absaetze.push_back({qint32(m_laeufe.size()), absatzformat(format), zeichenformat(zeichen)});
}

void RtfTabellenbau::zellenEnde(const QTextBlockFormat& format, const QTextCharFormat& zeichen)
{
    absatzEnde(format, zeichen);
    m_zellen.push_back(qint32(m_absaetze.size()));
}

void RtfTabellenbau::zeileEnde()
{
    // Text or paragraphs left after the last \cell close one more cell with default formats, so
    // they are not lost at \row.
    if (m_laeufe.size() > std::size_t(laeufeOffen()) || m_absaetze.size() > std::size_t(absaetzeOffen()))
        zellenEnde({}, {});
    const qsizetype erste = zellenOffen();
    const qsizetype zellen = qsizetype(m_zellen.size()) - erste;
    if (zellen == 0)
        return;
    // Cells beyond the last column keep their text as paragraphs of the last cell.
    if (zellen > maxSpalten) {
        // With 65 cells, cell 62 takes the end of cell 64 and so spans the paragraphs of cells 62
        // to 64; the list is cut to 63 cells.
        m_zellen[erste + maxSpalten - 1] = m_zellen.back();
        m_zellen.resize(std::size_t(erste + maxSpalten));
    }
    if (m_zeilen.empty()) {
        m_tabellenGrenzen = m_grenzen;
        m_tabellenAbstand = m_abstand;
        m_tabellenEinzug = m_einzug;
        m_tabellenRahmen = m_rahmen;
    }
    m_zeilen.push_back(qint32(m_zellen.size()));
}

void RtfTabellenbau::setzeTabelle(QTextCursor& cursor, bool umbruchVor, bool absatzAufnehmen)
{
    zeileEnde();
    // If there is nothing to insert, the formats are cleared as well and the cursor is left
    // untouched.
    if (m_zeilen.empty()) {
        vergiss();
        return;
    }
    // The column count is that of the widest row; shorter rows leave their last cells empty.
    int spalten = 1;
    qsizetype anfang = 0;
    for (qsizetype ende : m_zeilen) {
        spalten = qMax(spalten, int(ende - anfang));
        anfang = ende;
    }

    // LibreOffice and Word put a table's page break on its first paragraph.
    QTextBlockFormat erster = m_absatzformate[m_absaetze.front().format];
    umbruchVor = umbruchVor || (erster.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // The break leaves the first paragraph and goes onto the table format instead; the changed
    // format is registered under a new index, so other paragraphs keep the old one.
    erster.clearProperty(QTextFormat::PageBreakPolicy);
    m_absaetze.front().format = absatzformat(erster);

    QTextTable* tabelle = neueTabelle(cursor, int(m_zeilen.size()), spalten, umbruchVor, absatzAufnehmen);
    // The rows go in from the last to the first, and each time half of them
    // stand in the table what they waited in goes: the document grows into
    // the memory they leave.
    for (qsizetype zeile = qsizetype(m_zeilen.size()) - 1; zeile >= 0; --zeile) {
        const qsizetype erste = zeile == 0 ? 0 : m_zeilen[zeile - 1];
        for (qsizetype zelle = erste; zelle < m_zeilen[zeile]; ++zelle)
            fuelle(tabelle->cellAt(int(zeile), int(zelle - erste)).firstCursorPosition(),
                   zelle == 0 ? 0 : m_zellen[zelle - 1], m_zellen[zelle]);
        // After each trim, m_zeilen.size() equals zeile, so trims happen at halving points. With 8
        // rows, the store is cut to 3 rows after row 3 is filled, and to 0 after row 0.
        if (zeile < qsizetype(m_zeilen.size()) / 2)
            behalteZeilen(zeile);
    }
    vergiss();
    cursor.movePosition(QTextCursor::End);
}

namespace {

template <class T>
void kuerze(std::vector<T>& liste, qsizetype anzahl)
{
    liste.resize(std::size_t(anzahl));
    liste.shrink_to_fit();
}

}  // namespace

void RtfTabellenbau::behalteZeilen(qsizetype zeilen)
{
    // Follows the ends down the chain row → cell → paragraph → run → text, so everything after the
    // kept rows is dropped.
    const qsizetype zellen = zeilen == 0 ? 0 : m_zeilen[zeilen - 1];
    const qsizetype absaetze = zellen == 0 ? 0 : m_zellen[zellen - 1];
    const qsizetype laeufe = absaetze == 0 ? 0 : m_absaetze[absaetze - 1].laufEnde;
    m_text.truncate(laeufe == 0 ? 0 : m_laeufe[laeufe - 1].textEnde);
    // Gives the string's unused capacity back.
    m_text.squeeze();
    kuerze(m_zeilen, zeilen);
    kuerze(m_zellen, zellen);
    kuerze(m_absaetze, absaetze);
    kuerze(m_laeufe, laeufe);
}

void RtfTabellenbau::vergiss()
{
    // Assigning empty values below also releases the buffers, which clear() would keep.
    m_absatzformate.clear();
    m_zeichenformate.clear();
    m_zuletztAbsatz.clear();
    m_zuletztZeichen.clear();
    m_text = QString();
    m_laeufe = {};
    m_absaetze = {};
    m_zellen = {};
    m_zeilen = {};
}

QTextTable* RtfTabellenbau::neueTabelle(QTextCursor& cursor, int zeilen, int spalten, bool umbruchVor,
                                        bool absatzAufnehmen)
{
    // The paragraph that \par opened before the table is not part of the
    // document: QTextDocument keeps a block before every table by itself.
    const QTextBlock block = cursor.block();
    // A length of 1 means the block holds only its separator, so it is empty; its page break is
    // carried over to the table.
    if (block.length() == 1) {
        umbruchVor = umbruchVor || (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        if (absatzAufnehmen && block.previous().isValid()) {
            // Deletes the separator before the empty block, which removes it and leaves the cursor
            // at the end of the previous paragraph.
            cursor.deletePreviousChar();
        } else {
            // The empty block stays as the block before the table, and its break now belongs to
            // the table, so it is removed here.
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
    // A negative row indent gives a margin of 0.
    format.setLeftMargin(qMax(0.0, masse::twipsAlsPixel(m_tabellenEinzug)));
    if (umbruchVor)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Widths are set only if the first row defined one boundary per column. With an indent of 0
    // and boundaries {1440, 4320}, the widths are 1440 and 2880 twips; a width that is not
    // positive becomes a default QTextLength.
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

void RtfTabellenbau::fuelle(QTextCursor zelle, qsizetype von, qsizetype bis) const
{
    for (qsizetype a = von; a < bis; ++a) {
        const Absatz& absatz = m_absaetze[a];
        // The first paragraph reuses the block the new cell already has; later ones open new
        // blocks.
        if (a == von)
            zelle.setBlockFormat(m_absatzformate[absatz.format]);
        else
            zelle.insertBlock(m_absatzformate[absatz.format]);
        const qsizetype ersterLauf = a == 0 ? 0 : m_absaetze[a - 1].laufEnde;
        // A paragraph without runs still carries its character format on its block.
        if (ersterLauf == absatz.laufEnde)
            zelle.setBlockCharFormat(m_zeichenformate[absatz.zeichen]);
        for (qsizetype l = ersterLauf; l < absatz.laufEnde; ++l) {
            // The text of all runs is one string, so a run starts where the one before it ended,
            // even across paragraph and cell ends.
            const qsizetype textAnfang = l == 0 ? 0 : m_laeufe[l - 1].textEnde;
            // the document copies the characters: no string of their own
            zelle.insertText(QString::fromRawData(m_text.constData() + textAnfang, m_laeufe[l].textEnde - textAnfang),
                             m_zeichenformate[m_laeufe[l].format]);
        }
    }
}
