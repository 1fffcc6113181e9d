/*
 * Holds a QTextDocument with its page format and one caret cursor, through which every edit goes.
 * The edits are loading and inserting RTF, appending other documents with or without a page break,
 * inserting text, tables and page breaks, search and replace, and saving back to RTF. Files are
 * read whole by leseDatei, which enforces a size limit, and are parsed by RtfLeser. Every
 * insertion of another document goes through fuegeEin, which repairs the format of the paragraph
 * the inserted part merges into. Bulk replacement searches a case-folded copy of the text, with
 * Anfaenge indexing the places where a word can start, and then applies each hit through the caret
 * in the same order.
 */
#include "platform/richtext/RtfDokument.h"

#include "platform/core/Dateirechte.h"
#include "platform/richtext/RtfLeser.h"
#include "platform/richtext/RtfSchreiber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace {
// A paragraph split off one that starts with a page break must not start a new page as well, so
// every paragraph created after the caret's drops the break.
QTextBlockFormat ohneUmbruch(QTextBlockFormat format)
{
    format.clearProperty(QTextFormat::PageBreakPolicy);
    return format;
}

// Every reading fault names the file: a clerk with a wrong template in the
// folder must learn which one it is.
QString lesefehler(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: %2").arg(QDir::toNativeSeparators(pfad), grund);
}

// The places of a folded text where one of the words may begin, those that
// hold the first sign of one, kept as replacements change the text: a word
// is compared there only. Placeholders begin with "$", which a text seldom
// holds, where QString's search for a word of a few signs looks at every
// place of the text.
class Anfaenge {
public:
    // Collects the distinct folded first signs of the non-empty words, then every place in the
    // already folded text that holds one of them, sorted. For example, the words "$Name" and
    // "$Ort" give the single sign "$" and every place where "$" occurs.
    Anfaenge(const QString& text, const RtfDokument::Ersetzungen& woerter)
    {
        for (const auto& [wort, wert] : woerter) {
            if (!wort.isEmpty() && !m_zeichen.contains(RtfDokument::gefaltet(wort.first(1))))
                m_zeichen += RtfDokument::gefaltet(wort.first(1));
        }
        for (const QChar zeichen : std::as_const(m_zeichen)) {
            for (qsizetype i = 0; (i = text.indexOf(zeichen, i)) >= 0; ++i)
                m_orte.push_back(i);
        }
        std::sort(m_orte.begin(), m_orte.end());
    }

    // Looks only at places from von on. Because the places are sorted, the first match is the
    // earliest one; a word is compared only where enough text is left for it.
    qsizetype finde(QStringView text, QStringView wort, qsizetype von) const
    {
        for (auto it = std::lower_bound(m_orte.begin(), m_orte.end(), von); it != m_orte.end(); ++it) {
            if (text.size() - *it >= wort.size() && std::equal(wort.begin(), wort.end(), text.begin() + *it))
                return *it;
        }
        return -1;
    }

    // `laenge` signs at `stelle` became `neu`.
    void ersetzt(qsizetype stelle, qsizetype laenge, QStringView neu)
    {
        // Drops the places inside the replaced span, shifts the later ones by the change in
        // length, and adds the places where the new text holds a start sign. For example,
        // replacing 5 signs at 10 with 3 signs moves a place at 20 to 18.
        auto von = std::lower_bound(m_orte.begin(), m_orte.end(), stelle);
        auto it = m_orte.erase(von, std::lower_bound(von, m_orte.end(), stelle + laenge));
        for (auto danach = it; danach != m_orte.end(); ++danach)
            *danach += neu.size() - laenge;
        std::vector<qsizetype> dazu;
        for (qsizetype i = 0; i < neu.size(); ++i) {
            if (m_zeichen.contains(neu[i]))
                dazu.push_back(stelle + i);
        }
        m_orte.insert(it, dazu.begin(), dazu.end());
    }

private:
    QString m_zeichen;
    std::vector<qsizetype> m_orte;
};

// New documents default to 10-point Arial, the same as the normal text style.
QTextDocument* neuesDokument()
{
    auto* dokument = new QTextDocument;
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(10);
    dokument->setDefaultFont(schrift);
    return dokument;
}
}  // namespace

// The first paragraph's format is kept separately, because inserting merges that paragraph into
// the caret's paragraph and would lose its format without it (see fuegeEin).
RtfBaustein::RtfBaustein(const RtfDokument& quelle)
    : m_inhalt(quelle.dokument()), m_erstesFormat(quelle.dokument()->begin().blockFormat())
{
}

RtfDokument::RtfDokument() : m_dokument(neuesDokument()), m_caret(m_dokument.get()) {}

RtfDokument::~RtfDokument() = default;

// If the file cannot be read, leseDatei has already written the message. If parsing fails, the
// reader's reason is wrapped in a sentence that names the file.
bool RtfDokument::ladeDatei(const QString& pfad, QString* fehler)
{
    QByteArray daten;
    if (!leseDatei(pfad, daten, fehler))
        return false;
    QString grund;
    if (RtfLeser::lese(std::move(daten), *m_dokument, m_seite, &grund)) {
        caretAnAnfang();
        return true;
    }
    if (fehler)
        *fehler = lesefehler(pfad, grund);
    return false;
}

// Here fehler receives the reader's reason as it is, without a file name.
bool RtfDokument::ladeRtf(QByteArrayView daten, QString* fehler)
{
    if (!RtfLeser::lese(daten, *m_dokument, m_seite, fehler))
        return false;
    caretAnAnfang();
    return true;
}

void RtfDokument::leeren()
{
    m_dokument->clear();
    caretAnAnfang();
}

// The page format is taken from the source along with its content; the caret ends at the start.
void RtfDokument::uebernehme(const RtfDokument& quelle)
{
    leeren();
    fuegeDokumentEin(*quelle.dokument());
    m_seite = quelle.seite();
    caretAnAnfang();
}

// The caret is swapped along with its document, so each object's caret keeps pointing into the
// document it now owns.
void RtfDokument::tausche(RtfDokument& anderes) noexcept
{
    std::swap(m_dokument, anderes.m_dokument);
    std::swap(m_caret, anderes.m_caret);
    std::swap(m_seite, anderes.m_seite);
}

bool RtfDokument::fuegeDateiEin(const QString& pfad, QString* fehler)
{
    QByteArray daten;
    if (!leseDatei(pfad, daten, fehler))
        return false;
    QTextDocument eingelesen;
    Seitenformat seite;
    if (QString grund; !RtfLeser::lese(daten, eingelesen, seite, &grund)) {
        if (fehler)
            *fehler = lesefehler(pfad, grund);
        return false;
    }
    fuegeDokumentEin(eingelesen);
    return true;
}

void RtfDokument::fuegeDokumentEin(const QTextDocument& anderes)
{
    fuegeEin(QTextDocumentFragment(&anderes), anderes.begin().blockFormat());
}

void RtfDokument::fuegeEin(const QTextDocumentFragment& teil, const QTextBlockFormat& erstesFormat)
{
    // The first inserted paragraph merges into the caret's paragraph and keeps
    // its format; into an empty one it should bring its own, and a page break
    // the caret's paragraph starts with must stay.
    const int blocknummer = m_caret.blockNumber();
    // A paragraph of length 1 holds only its paragraph end, so it is empty.
    const bool leer = m_caret.block().length() == 1;
    const bool umbruch = m_caret.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    m_caret.clearSelection();
    m_caret.insertFragment(teil);
    // blocknummer is the paragraph the first inserted paragraph merged into. If it was empty, it
    // takes the fragment's first format. If it was not, it keeps its own format. In both cases a
    // page break it started with is set again.
    if (leer || umbruch) {
        QTextCursor block(m_dokument->findBlockByNumber(blocknummer));
        QTextBlockFormat format = leer ? erstesFormat : block.blockFormat();
        if (umbruch)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        block.setBlockFormat(format);
    }
}

void RtfDokument::anhaengen(const RtfDokument& anderes, bool neueSeite)
{
    anhaengen(QTextDocumentFragment(anderes.dokument()), anderes.dokument()->begin().blockFormat(), neueSeite);
}

void RtfDokument::anhaengenZumFuellen(const RtfBaustein& baustein, bool neueSeite)
{
    // The caret goes to the start of the appended part, so replacements that start at the caret
    // fill only this part.
    m_caret.setPosition(anhaengen(baustein.m_inhalt, baustein.m_erstesFormat, neueSeite));
}

// Returns where the appended part begins.
int RtfDokument::anhaengen(const QTextDocumentFragment& teil, const QTextBlockFormat& erstesFormat, bool neueSeite)
{
    // Always appends at the end. Without a new page, a non-empty last paragraph is ended first so
    // that the part starts in a paragraph of its own; an empty last paragraph is reused.
    caretAnsEnde();
    if (neueSeite)
        fuegeSeitenumbruchEin();
    else if (m_caret.positionInBlock() > 0)
        m_caret.insertBlock(ohneUmbruch(m_caret.blockFormat()), m_caret.charFormat());
    const int anfang = m_caret.position();
    fuegeEin(teil, erstesFormat);
    return anfang;
}

void RtfDokument::caretAnAnfang()
{
    m_caret = QTextCursor(m_dokument.get());
}

void RtfDokument::caretAnsEnde()
{
    m_caret = QTextCursor(m_dokument.get());
    m_caret.movePosition(QTextCursor::End);
}

// An empty search text returns false and leaves the caret where it is. On a hit the caret selects
// the match; QTextDocument::find matches without regard to case by default.
bool RtfDokument::suche(const QString& text, bool abCaret)
{
    if (text.isEmpty())
        return false;
    const QTextCursor treffer = m_dokument->find(text, abCaret ? m_caret : QTextCursor(m_dokument.get()));
    if (treffer.isNull())
        return false;
    m_caret = treffer;
    return true;
}

void RtfDokument::ersetzeAuswahl(const QString& wert)
{
    // With a selection charFormat() is the format of its last character.
    const QTextCharFormat format = m_caret.charFormat();
    m_caret.removeSelectedText();
    fuegeTextEin(wert, format);
}

bool RtfDokument::ersetzeAlle(const QString& suchtext, const QString& wert, bool abCaret)
{
    if (!abCaret)
        caretAnAnfang();
    // Returns true when at least one place was replaced.
    return ersetzeAlle(Ersetzungen{{suchtext, wert}}) > 0;
}

// QTextDocument::find reads the text of every paragraph from the caret to
// the end again for each search. The words are looked for instead in one
// copy of that text, kept as the replacements change it, exactly as find
// would see it (each paragraph's text, a non-breaking space as a blank;
// here every paragraph end, table mark included, as U+2029, which no word
// holds). Then the document takes the replacements in the same order.
int RtfDokument::ersetzeAlle(const Ersetzungen& woerter, bool jedesAbCaret)
{
    // The search starts at the end of the selection. basis maps indices in the copy to document
    // positions, and each paragraph adds its length plus one separator, just as its length counts
    // in positions. For example, a caret at 120 in a paragraph starting at 100 gives ab = 20.
    const int anfang = m_caret.selectionEnd();
    QTextBlock block = m_dokument->findBlock(anfang);
    const int basis = block.position();
    QString text;
    for (; block.isValid(); block = block.next())
        text += block.text() + QChar::ParagraphSeparator;
    text.replace(QChar::Nbsp, u' ');

    const std::vector<Treffer> treffer = findeWoerter(text, anfang - basis, woerter, jedesAbCaret);
    // The copy was changed in the same order as the hits, so each stored position already reflects
    // the earlier replacements, and line ends in a value become paragraphs here just as they
    // became separators there.
    for (const Treffer& t : treffer) {
        m_caret.setPosition(basis + int(t.position));
        m_caret.setPosition(basis + int(t.position + t.laenge), QTextCursor::KeepAnchor);
        ersetzeAuswahl(*t.wert);
    }
    return int(treffer.size());
}

// The text and the words looked for are folded once, and searched without
// regard to case after that.
QString RtfDokument::gefaltet(QString text)
{
    for (QChar& c : text)
        c = gefaltet(c);
    return text;
}

// ASCII is lowered by hand and other signs by Unicode case folding; each sign maps to exactly one
// sign, so lengths stay the same and positions keep matching the document.
QChar RtfDokument::gefaltet(QChar c)
{
    if (c.unicode() >= 0x80)
        return QChar(QChar::toCaseFolded(c.unicode()));
    if (c.unicode() >= u'A' && c.unicode() <= u'Z')
        return QChar(c.unicode() + (u'a' - u'A'));
    return c;
}

std::vector<RtfDokument::Treffer> RtfDokument::findeWoerter(QString& text, qsizetype ab, const Ersetzungen& woerter,
                                                            bool jedesAbCaret)
{
    text = gefaltet(std::move(text));
    Anfaenge anfaenge(text, woerter);
    std::vector<Treffer> treffer;
    qsizetype weiter = ab;
    // Words are handled in the order given, each one over the text the earlier ones already
    // changed. Without jedesAbCaret, a later word is sought only after the last replacement: if
    // "$A" was replaced at 50 by 3 signs, "$B" is sought from 53.
    for (const auto& [wort, wert] : woerter) {
        if (wort.isEmpty())
            continue;
        const QString gesuchtesWort = gefaltet(wort);
        // The value's line ends are normalised in the same way fuegeTextEin splits them, so the
        // copy gains one separator for each paragraph the document will gain.
        QString eingefuegt = wert;
        eingefuegt.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        eingefuegt.replace(u'\n', QChar::ParagraphSeparator);
        QString gesucht = gefaltet(eingefuegt);
        gesucht.replace(QChar::Nbsp, u' ');
        qsizetype von = jedesAbCaret ? ab : weiter;
        for (qsizetype stelle; (stelle = anfaenge.finde(text, gesuchtesWort, von)) >= 0;) {
            // The search goes on after the inserted value, so a value that holds its own word is
            // not replaced again.
            text.replace(stelle, wort.size(), gesucht);
            anfaenge.ersetzt(stelle, wort.size(), gesucht);
            // The hit points to the value inside woerter, so the hits are valid only while woerter
            // lives.
            treffer.push_back({stelle, wort.size(), &wert, eingefuegt});
            von = weiter = stelle + gesucht.size();
        }
    }
    return treffer;
}

void RtfDokument::fuegeTextEin(const QString& text)
{
    fuegeTextEin(text, m_caret.charFormat());
}

void RtfDokument::fuegeTextEin(const QString& text, const QTextCharFormat& format)
{
    // CR LF and lone CR become LF. Each line after the first starts a new paragraph in the caret's
    // paragraph format without a page break; an empty line adds only the paragraph.
    QString einheitlich = text;
    einheitlich.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList zeilen = einheitlich.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            m_caret.insertBlock(ohneUmbruch(m_caret.blockFormat()), format);
        if (!zeilen[i].isEmpty())
            m_caret.insertText(zeilen[i], format);
    }
}

void RtfDokument::fuegeSeitenumbruchEin()
{
    m_caret.clearSelection();
    // In the middle of a paragraph the text is split first, so only the rest moves to the new
    // page; at the start of a paragraph, that paragraph itself gets the break.
    if (m_caret.positionInBlock() > 0)
        m_caret.insertBlock(ohneUmbruch(m_caret.blockFormat()), m_caret.charFormat());
    QTextBlockFormat format = m_caret.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_caret.setBlockFormat(format);
}

QTextTable* RtfDokument::fuegeTabelleEin(int zeilen, const QList<double>& breiten)
{
    // Zero or negative rows insert nothing and return nullptr.
    if (zeilen <= 0)
        return nullptr;
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setMargin(0);
    format.setAlignment(Qt::AlignLeft);
    QList<QTextLength> spalten;
    for (double breite : breiten)
        spalten.append(QTextLength(QTextLength::FixedLength, breite));
    format.setColumnWidthConstraints(spalten);

    // The cells write in the font that stands at the caret.
    const QTextCharFormat zeichen = m_caret.charFormat();
    m_caret.clearSelection();
    // A page break on the caret's paragraph is moved onto the table, so the table still starts the
    // new page.
    if (m_caret.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);

    // QTextDocument keeps a paragraph before and after every table. At the
    // start of a paragraph the table goes after the previous one instead, so
    // that no blank line is left over; an empty paragraph is taken up by it.
    const QTextBlock vorher = m_caret.block().previous();
    const bool zwischenAbsaetzen = m_caret.positionInBlock() == 0 && !m_caret.currentTable() && vorher.isValid()
                                   && QTextCursor(vorher).currentFrame() == m_caret.currentFrame();
    if (zwischenAbsaetzen) {
        // An empty paragraph is deleted; in a non-empty one the caret moves back to the end of the
        // previous paragraph.
        if (m_caret.block().length() == 1)
            m_caret.deletePreviousChar();
        else
            m_caret.movePosition(QTextCursor::PreviousCharacter);
    }
    QTextTable* tabelle = m_caret.insertTable(zeilen, int(breiten.size()), format);
    // Each cell's first paragraph takes the caret's character format, so text written into the
    // cell appears in that font.
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        for (int spalte = 0; spalte < tabelle->columns(); ++spalte)
            tabelle->cellAt(zeile, spalte).firstCursorPosition().setBlockCharFormat(zeichen);
    }
    m_caret = tabelle->lastCursorPosition();
    m_caret.movePosition(QTextCursor::NextBlock);
    const QTextBlock danach = m_caret.block().next();
    // If the paragraph QTextDocument added after the table is empty and another paragraph follows,
    // the empty one is merged away, and the caret's paragraph takes the formats of the one that
    // followed it.
    if (zwischenAbsaetzen && m_caret.block().length() == 1 && danach.isValid()) {
        const QTextBlockFormat absatz = danach.blockFormat();
        const QTextCharFormat zeichenDanach = danach.charFormat();
        m_caret.deleteChar();
        m_caret.setBlockFormat(absatz);
        m_caret.setBlockCharFormat(zeichenDanach);
    }
    return tabelle;
}

void RtfDokument::schreibeInZelle(QTextTable* tabelle, int zeile, int spalte, const QString& text, Absatzstil stil)
{
    const QTextTableCell zelle = tabelle->cellAt(zeile, spalte);
    // An invalid cell position changes nothing.
    if (!zelle.isValid())
        return;
    QTextCursor cursor = zelle.firstCursorPosition();
    // Selects the whole content of the cell, so the new text replaces it entirely and keeps the
    // character format of the paragraph that remains.
    cursor.setPosition(zelle.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(formatvorlagen::absatz(stil));
    cursor.insertText(text, cursor.block().charFormat());
}

void RtfDokument::setzeTextstil(Textstil stil)
{
    // The style's complete character format is set at the caret, replacing the previous one rather
    // than merging with it.
    m_caret.setCharFormat(formatvorlagen::zeichen(stil));
}

void RtfDokument::setzeAbsatzstil(Absatzstil stil)
{
    // Only the alignment changes; other paragraph properties, such as a page break, stay.
    QTextBlockFormat format = m_caret.blockFormat();
    format.setAlignment(formatvorlagen::absatz(stil).alignment());
    m_caret.setBlockFormat(format);
}

QByteArray RtfDokument::alsRtf() const
{
    return RtfSchreiber::schreibe(*m_dokument, m_seite);
}

bool RtfDokument::speichereRtf(const QString& pfad, QString* fehler) const
{
    QSaveFile datei(pfad);
    // A write that returns -1 fails the save as well, and the temporary file is then not
    // committed.
    if (datei.open(QIODevice::WriteOnly) && datei.setPermissions(Dateirechte(pfad, Dateiart::Weitergabe))
        && datei.write(alsRtf()) >= 0 && datei.commit())
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
                      .arg(QDir::toNativeSeparators(pfad), datei.errorString());
    return false;
}

QString RtfDokument::text() const
{
    return m_dokument->toPlainText();
}

bool RtfDokument::leseDatei(const QString& pfad, QByteArray& daten, QString* fehler)
{
    QFile datei(pfad);
    QString grund;
    if (!datei.open(QIODevice::ReadOnly))
        grund = datei.errorString();
    else if (datei.size() > RtfLeser::maxGroesse)
        grund = QStringLiteral("Die Datei ist größer als 256 MB.");
    else
        daten = datei.readAll();
    // A read error after opening shows only in error(), so it is checked after readAll; daten is
    // used only when no reason was found.
    if (grund.isEmpty() && datei.error() != QFileDevice::NoError)
        grund = datei.errorString();
    if (grund.isEmpty())
        return true;
    if (fehler)
        *fehler = lesefehler(pfad, grund);
    return false;
}
