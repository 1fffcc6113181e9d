/*
 * Reads RTF bytes into a QTextDocument and fills in the page size and margins. The static lese
 * overloads check the size and the "{\rtf" start, switch undo off and run one RtfLeser, whose lies
 * loop takes tokens from m_zerleger and hands them to the handlers for groups, control words,
 * control symbols, hex bytes and text. A stack of RtfZustand, one per open group, carries the
 * destination and the character and paragraph state. Text gathers in m_text and goes to the
 * cursor, or to m_tabellen inside tables, whenever a group or a formatting word changes. Font
 * table, color table and style sheet fill hashes that zeichenformat and absatzformat read. fertig
 * sets the default tab, stores the style sheet and drops the last empty block.
 */
#include "platform/richtext/RtfLeser.h"

#include "platform/core/Cp1252.h"

#include "platform/richtext/RtfFormate.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <string_view>
#include <unordered_map>

// Character words first, then paragraph words: styles apply either part.
enum class RtfLeser::Befehl : unsigned char {
    // The order is relied on: istZeichenwort takes every value up to Highlight and istAbsatzwort
    // the run from Ql to TabOhnePunkte, so a value added inside or between these runs changes
    // which words a style keeps.
    Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Super, Sub, NoSuperSub, Fs, F, Cf, Highlight,
    Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, PageBb, Tx, Tqr, Tqc, Tqdec, Tldot, TabOhnePunkte,
    Par, Line, Tab, Page, Sect, Sectd, SbkPage, SbkAndere, Pard, Plain, Intbl, Cell, NestCell, Row,
    Trowd, Cellx, Trgaph, Trleft, RahmenSeite, RahmenLinie, RahmenKeine, RahmenBreite,
    Uc, U, Bin, Deff, Deftab, Fcharset, Fprq, Familie, Red, Green, Blue,
    PaperW, PaperH, MargL, MargR, MargT, MargB,
    FontTbl, ColorTbl, StyleSheet, S, Cs, AndereVorlage, SBasedOn, Ueberspringen, Zeichen,
};

namespace {

using Befehl = RtfLeser::Befehl;

// Both tests compare enum positions, not a list, so they follow the order of the enum's
// declaration.
bool istZeichenwort(Befehl b) { return b <= Befehl::Highlight; }
bool istAbsatzwort(Befehl b) { return b >= Befehl::Ql && b <= Befehl::TabOhnePunkte; }

// What one control word means to the reader; several spellings map to the same entry.
struct Eintrag {
    Befehl befehl;
    char16_t zeichen = 0;  // for Befehl::Zeichen the character, for Befehl::Familie the QFont::StyleHint
};

// Built once, on the first call; the keys view string literals, so they stay valid for the whole
// run. Synonyms share a Befehl: "lin" acts as "li", and "pgwsxn" as "paperw", so a section value
// simply overwrites a document value read before it. steuerwort ignores any word missing here.
const std::unordered_map<std::string_view, Eintrag>& woerter()
{
    static const std::unordered_map<std::string_view, Eintrag> tabelle = {
        {"par", {Befehl::Par}}, {"line", {Befehl::Line}}, {"tab", {Befehl::Tab}},
        {"page", {Befehl::Page}}, {"sect", {Befehl::Sect}}, {"sectd", {Befehl::Sectd}},
        {"sbkpage", {Befehl::SbkPage}}, {"sbknone", {Befehl::SbkAndere}},
        {"sbkcol", {Befehl::SbkAndere}}, {"sbkeven", {Befehl::SbkPage}}, {"sbkodd", {Befehl::SbkPage}},
        {"pard", {Befehl::Pard}}, {"plain", {Befehl::Plain}}, {"intbl", {Befehl::Intbl}},
        {"cell", {Befehl::Cell}}, {"nestcell", {Befehl::NestCell}}, {"row", {Befehl::Row}},
        {"trowd", {Befehl::Trowd}}, {"cellx", {Befehl::Cellx}}, {"trgaph", {Befehl::Trgaph}},
        {"trleft", {Befehl::Trleft}}, {"clpadl", {Befehl::Trgaph}}, {"clpadr", {Befehl::Trgaph}},
        {"clpadt", {Befehl::Trgaph}}, {"clpadb", {Befehl::Trgaph}}, {"trpaddl", {Befehl::Trgaph}},
        {"trpaddr", {Befehl::Trgaph}}, {"trpaddt", {Befehl::Trgaph}}, {"trpaddb", {Befehl::Trgaph}},
        {"clbrdrt", {Befehl::RahmenSeite}}, {"clbrdrb", {Befehl::RahmenSeite}},
        {"clbrdrl", {Befehl::RahmenSeite}}, {"clbrdrr", {Befehl::RahmenSeite}},
        {"trbrdrt", {Befehl::RahmenSeite}}, {"trbrdrb", {Befehl::RahmenSeite}},
        {"trbrdrl", {Befehl::RahmenSeite}}, {"trbrdrr", {Befehl::RahmenSeite}},
        {"brdrs", {Befehl::RahmenLinie}}, {"brdrth", {Befehl::RahmenLinie}},
        {"brdrdb", {Befehl::RahmenLinie}}, {"brdrdot", {Befehl::RahmenLinie}},
        {"brdrdash", {Befehl::RahmenLinie}}, {"brdrsh", {Befehl::RahmenLinie}},
        {"brdrhair", {Befehl::RahmenLinie}}, {"brdrnone", {Befehl::RahmenKeine}},
        {"brdrw", {Befehl::RahmenBreite}},
        {"b", {Befehl::Bold}}, {"i", {Befehl::Italic}}, {"ul", {Befehl::Underline}},
        {"uld", {Befehl::Underline}}, {"uldb", {Befehl::Underline}}, {"ulw", {Befehl::Underline}},
        {"uldash", {Befehl::Underline}}, {"ulth", {Befehl::Underline}}, {"ulwave", {Befehl::Underline}},
        {"ulnone", {Befehl::UnderlineNone}}, {"strike", {Befehl::Strike}}, {"striked", {Befehl::Strike}},
        {"v", {Befehl::Hidden}}, {"super", {Befehl::Super}}, {"sub", {Befehl::Sub}},
        {"nosupersub", {Befehl::NoSuperSub}},
        {"fs", {Befehl::Fs}}, {"f", {Befehl::F}}, {"cf", {Befehl::Cf}},
        {"highlight", {Befehl::Highlight}}, {"cb", {Befehl::Highlight}}, {"chcbpat", {Befehl::Highlight}},
        {"uc", {Befehl::Uc}}, {"u", {Befehl::U}}, {"bin", {Befehl::Bin}}, {"deff", {Befehl::Deff}},
        {"fcharset", {Befehl::Fcharset}}, {"red", {Befehl::Red}}, {"green", {Befehl::Green}},
        {"blue", {Befehl::Blue}},
        {"ql", {Befehl::Ql}}, {"qc", {Befehl::Qc}}, {"qr", {Befehl::Qr}}, {"qj", {Befehl::Qj}},
        {"li", {Befehl::Li}}, {"lin", {Befehl::Li}}, {"ri", {Befehl::Ri}}, {"rin", {Befehl::Ri}},
        {"fi", {Befehl::Fi}}, {"sb", {Befehl::Sb}}, {"sa", {Befehl::Sa}}, {"sl", {Befehl::Sl}},
        {"slmult", {Befehl::SlMult}}, {"pagebb", {Befehl::PageBb}},
        {"tx", {Befehl::Tx}}, {"tqr", {Befehl::Tqr}}, {"tqc", {Befehl::Tqc}}, {"tqdec", {Befehl::Tqdec}},
        {"tldot", {Befehl::Tldot}}, {"tlhyph", {Befehl::TabOhnePunkte}}, {"tlul", {Befehl::TabOhnePunkte}},
        {"tlth", {Befehl::TabOhnePunkte}}, {"tleq", {Befehl::TabOhnePunkte}},
        {"deftab", {Befehl::Deftab}}, {"fprq", {Befehl::Fprq}},
        {"fnil", {Befehl::Familie, QFont::AnyStyle}}, {"froman", {Befehl::Familie, QFont::Serif}},
        {"fswiss", {Befehl::Familie, QFont::SansSerif}}, {"fmodern", {Befehl::Familie, QFont::TypeWriter}},
        {"fscript", {Befehl::Familie, QFont::Cursive}}, {"fdecor", {Befehl::Familie, QFont::Decorative}},
        {"ftech", {Befehl::Familie, QFont::AnyStyle}}, {"fbidi", {Befehl::Familie, QFont::AnyStyle}},
        {"s", {Befehl::S}}, {"cs", {Befehl::Cs}}, {"ds", {Befehl::AndereVorlage}}, {"ts", {Befehl::AndereVorlage}},
        {"sbasedon", {Befehl::SBasedOn}}, {"stylesheet", {Befehl::StyleSheet}},
        {"paperw", {Befehl::PaperW}}, {"paperh", {Befehl::PaperH}},
        {"pgwsxn", {Befehl::PaperW}}, {"pghsxn", {Befehl::PaperH}},
        {"margl", {Befehl::MargL}}, {"margr", {Befehl::MargR}}, {"margt", {Befehl::MargT}},
        {"margb", {Befehl::MargB}}, {"marglsxn", {Befehl::MargL}}, {"margrsxn", {Befehl::MargR}},
        {"margtsxn", {Befehl::MargT}}, {"margbsxn", {Befehl::MargB}},
        {"fonttbl", {Befehl::FontTbl}}, {"colortbl", {Befehl::ColorTbl}},
        // destinations whose text is not part of the body
        {"info", {Befehl::Ueberspringen}},
        {"header", {Befehl::Ueberspringen}}, {"headerl", {Befehl::Ueberspringen}},
        {"headerr", {Befehl::Ueberspringen}}, {"headerf", {Befehl::Ueberspringen}},
        {"footer", {Befehl::Ueberspringen}}, {"footerl", {Befehl::Ueberspringen}},
        {"footerr", {Befehl::Ueberspringen}}, {"footerf", {Befehl::Ueberspringen}},
        {"footnote", {Befehl::Ueberspringen}}, {"pict", {Befehl::Ueberspringen}},
        {"object", {Befehl::Ueberspringen}}, {"nonshppict", {Befehl::Ueberspringen}},
        {"fldinst", {Befehl::Ueberspringen}}, {"xe", {Befehl::Ueberspringen}},
        {"tc", {Befehl::Ueberspringen}}, {"txe", {Befehl::Ueberspringen}},
        {"do", {Befehl::Ueberspringen}}, {"filetbl", {Befehl::Ueberspringen}},
        {"revtbl", {Befehl::Ueberspringen}}, {"listtable", {Befehl::Ueberspringen}},
        {"listoverridetable", {Befehl::Ueberspringen}}, {"shp", {Befehl::Ueberspringen}},
        {"annotation", {Befehl::Ueberspringen}}, {"atnid", {Befehl::Ueberspringen}},
        {"atnauthor", {Befehl::Ueberspringen}}, {"template", {Befehl::Ueberspringen}},
        {"userprops", {Befehl::Ueberspringen}}, {"docvar", {Befehl::Ueberspringen}},
        {"background", {Befehl::Ueberspringen}}, {"pntext", {Befehl::Ueberspringen}},
        // characters
        {"emdash", {Befehl::Zeichen, 0x2014}}, {"endash", {Befehl::Zeichen, 0x2013}},
        {"bullet", {Befehl::Zeichen, 0x2022}}, {"lquote", {Befehl::Zeichen, 0x2018}},
        {"rquote", {Befehl::Zeichen, 0x2019}}, {"ldblquote", {Befehl::Zeichen, 0x201C}},
        {"rdblquote", {Befehl::Zeichen, 0x201D}}, {"emspace", {Befehl::Zeichen, 0x2003}},
        {"enspace", {Befehl::Zeichen, 0x2002}}, {"qmspace", {Befehl::Zeichen, 0x2005}},
    };
    // Callers look up with a string_view over the token's bytes, so no string is built per word.
    return tabelle;
}

// Word writes the bullets of the Symbol and Wingdings fonts as their private
// codes (U+F0B7) or as bytes of the symbol character set; no Linux font has
// them, so the bullets become the Unicode characters that look the same.
char16_t symbolzeichen(char16_t code, bool wingdings)
{
    // Only the low byte counts. Example: U+F0B7 gives 0xB7, which outside Wingdings becomes
    // U+2022; U+F0A7 in Wingdings gives 0xA7 and so U+25AA. Any other byte returns `code`
    // unchanged, private code included.
    const char16_t byte = code & 0xFF;
    if (!wingdings)
        return byte == 0xB7 ? u'\u2022' : code;
    switch (byte) {
    case 0x6C: return u'\u25CF';  // black circle
    case 0x6E: return u'\u25A0';  // black square
    case 0x71: return u'\u2751';  // shadowed white square
    case 0x75: return u'\u25C6';  // black diamond
    case 0x76: return u'\u2756';  // black diamond minus white X
    case 0x9F: return u'\u2022';  // bullet
    case 0xA7: return u'\u25AA';  // small black square
    case 0xA8: return u'\u25FB';  // white square
    case 0xD8: return u'\u27A2';  // arrowhead
    case 0xE0: return u'\u2192';  // arrow
    case 0xE8: return u'\u2794';  // heavy arrow
    case 0xFB: return u'\u2717';  // ballot X
    case 0xFC: return u'\u2713';  // check mark
    default: return code;
    }
}

// RTF counts tab stops from the left margin, Qt from the paragraph's indent.
void setzeTabs(QTextBlockFormat& format, const QList<RtfZustand::Tabstopp>& tabs)
{
    // The indent must already be in `format`: absatzformat sets the left margin before it calls
    // this. Example: a stop at 1440 twips with \li720 lands at twipsAlsPixel(1440) minus
    // twipsAlsPixel(720).
    const double einzug = format.leftMargin();
    QList<QTextOption::Tab> qtTabs;
    QList<qreal> punkte;
    for (const RtfZustand::Tabstopp& tab : tabs) {
        const double position = masse::twipsAlsPixel(tab.twips) - einzug;
        // A stop left of the indent would get a negative position; it is dropped, leader and all.
        if (position < 0)
            continue;
        // The leader positions keep the order of `tabs`; only the Qt stops are sorted below.
        if (tab.punkte)
            punkte.append(position);
        switch (tab.art) {
        case 'r':
            qtTabs.append(QTextOption::Tab(position, QTextOption::RightTab));
            break;
        case 'c':
            qtTabs.append(QTextOption::Tab(position, QTextOption::CenterTab));
            break;
        case 'd':
            // A decimal stop becomes a delimiter stop on the comma, the character Qt aligns the
            // text on.
            qtTabs.append(QTextOption::Tab(position, QTextOption::DelimiterTab, QChar(rtfformat::dezimalzeichen)));
            break;
        default:
            qtTabs.append(QTextOption::Tab(position, QTextOption::LeftTab));
            break;
        }
    }
    // Sorted so the list runs left to right whatever order the RTF gave the stops in.
    std::sort(qtTabs.begin(), qtTabs.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    format.setTabPositions(qtTabs);
    // The leader property is written only when a stop has dots; otherwise the format does not
    // carry it.
    if (!punkte.isEmpty())
        format.setProperty(rtfformat::tabPunkte, QVariant::fromValue(punkte));
}

// Text without a comma after the last tab stands right-aligned on a decimal
// stop in LibreOffice and Word; Qt would start it there.
void dezimalOhneKomma(QTextBlockFormat& format, const QString& text)
{
    // Example: "Summe\t12" has no comma after its last tab, so every decimal stop becomes a right
    // stop; "Summe\t12,50" and text without any tab leave the stops as they are.
    const qsizetype letzterTab = text.lastIndexOf(QLatin1Char('\t'));
    if (letzterTab < 0 || text.indexOf(QChar(rtfformat::dezimalzeichen), letzterTab) >= 0)
        return;
    QList<QTextOption::Tab> tabs = format.tabPositions();
    bool geaendert = false;
    // All delimiter stops of the paragraph change, not only the one the last tab reaches.
    for (QTextOption::Tab& tab : tabs) {
        if (tab.type == QTextOption::DelimiterTab) {
            tab = QTextOption::Tab(tab.position, QTextOption::RightTab);
            geaendert = true;
        }
    }
    if (geaendert)
        format.setTabPositions(tabs);
}

// Keeps `format` made for state `z` among the last few made. One equal to
// one of them takes its data: the document finds a format it holds at once
// when it is the same, and compares it property by property otherwise.
constexpr std::size_t gemerkteFormate = 4;

// A first-in, first-out window: the oldest entry leaves when gemerkteFormate are held. The new
// entry is added even when an equal format was found, so one format can fill several slots under
// different states. Callers search by state, this by format.
template <typename Eintrag, typename Format>
Format merke(std::vector<Eintrag>& gemacht, const RtfZustand& z, Format format)
{
    for (const Eintrag& e : gemacht) {
        if (e.format == format) {
            format = e.format;
            break;
        }
    }
    if (gemacht.size() == gemerkteFormate)
        gemacht.erase(gemacht.begin());
    gemacht.push_back({z, format});
    return format;
}

}  // namespace

// The bytes stay with the caller and must outlive the call; the reader cannot free the part it has
// read.
bool RtfLeser::lese(QByteArrayView daten, QTextDocument& ziel, Seitenformat& seite, QString* fehler)
{
    return lese(daten, ziel, seite, nullptr, fehler);
}

// Owning the bytes lets the reader drop what it has read while the document grows.
bool RtfLeser::lese(QByteArray&& daten, QTextDocument& ziel, Seitenformat& seite, QString* fehler)
{
    // Moving a QByteArray keeps its buffer, so the view made from `eigene` stays valid after the
    // move into the reader as well.
    QByteArray eigene = std::move(daten);
    return lese(eigene, ziel, seite, &eigene, fehler);
}

// `eigene`, when given, holds the bytes `daten` views, and goes to the reader.
bool RtfLeser::lese(QByteArrayView daten, QTextDocument& ziel, Seitenformat& seite, QByteArray* eigene,
                    QString* fehler)
{
    // Writes the message only when the caller asked for one; it always returns false.
    auto scheitern = [fehler](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    // The size check comes before any parsing or any change to `ziel`.
    if (daten.size() > maxGroesse)
        return scheitern(QStringLiteral("Das Dokument ist zu groß (mehr als 256 MB)."));
    qsizetype anfang = 0;
    // Leading white space is skipped, so the view the reader gets starts past it.
    while (anfang < daten.size() && QChar::isSpace(uchar(daten[anfang])))
        ++anfang;
    if (!daten.sliced(anfang).startsWith("{\\rtf"))
        return scheitern(QStringLiteral("Das Dokument ist kein RTF-Dokument (es beginnt nicht mit „{\\rtf“)."));

    // Loading is not an edit the user could undo; recording it would double the work.
    const bool rueckgaengig = ziel.isUndoRedoEnabled();
    // Undo is off for the whole load and set back to what it was afterwards.
    ziel.setUndoRedoEnabled(false);
    // The document is cleared only once the bytes have passed both checks; a rejected file leaves
    // `ziel` untouched.
    ziel.clear();
    RtfLeser leser(daten.sliced(anfang), ziel);
    if (eigene)
        leser.m_eigene = std::move(*eigene);  // the same bytes: the view stays good
    // Once the header matches, the load succeeds whatever follows; broken RTF yields as much
    // document as could be read.
    leser.lies();
    ziel.setUndoRedoEnabled(rueckgaengig);
    // The page comes from the reader through begrenzt, whatever the file said.
    seite = leser.m_seite.begrenzt();
    return true;
}

// The cursor starts on the empty document and every insertion goes through it.
RtfLeser::RtfLeser(QByteArrayView daten, QTextDocument& ziel)
    : m_zerleger(daten), m_cursor(&ziel)
{
    // Room for usual nesting; groups deeper than maxTiefe are only counted and never pushed.
    m_stapel.reserve(64);
}

// The loop runs until the tokenizer reports the end or the document's outermost group closes.
void RtfLeser::lies()
{
    // Within one edit block QTextDocument does not lay out the line of every
    // insertion to remember the caret's x position.
    m_cursor.beginEditBlock();
    // The first "{" opens the document's own group.
    while (!m_ende) {
        // Only owned bytes can be released, between two tokens when no token views them.
        if (!m_eigene.isEmpty())
            gibGelesenesFrei();
        const RtfToken token = m_zerleger.naechstes();
        switch (token.art) {
        case RtfToken::Art::GruppeAuf:
            gruppeAuf();
            break;
        case RtfToken::Art::GruppeZu:
            gruppeZu();
            break;
        case RtfToken::Art::Steuerwort:
            steuerwort(token);
            break;
        case RtfToken::Art::Steuerzeichen:
            // A control symbol's token holds the one character after the backslash.
            steuerzeichen(token.wort[0]);
            break;
        case RtfToken::Art::HexZeichen:
            // A hex token with a negative value is dropped.
            if (token.zahl >= 0)
                zeichen(uchar(token.zahl));
            break;
        case RtfToken::Art::Text:
            text(token.wort);
            break;
        case RtfToken::Art::Ende:
            m_ende = true;
            break;
        }
    }
    // fertig runs inside the same edit block, so its last changes are part of the one load.
    fertig();
    m_cursor.endEditBlock();
}

// Between two tokens nothing views the bytes: the rest moves to a buffer of
// its own once the part read is the larger and worth it, and what was read
// is free for the document (a long table waits for its end before it goes in).
void RtfLeser::gibGelesenesFrei()
{
    // Example: 10 MB owned and 4 MB left unread give 6 MB read; if that reaches freigabeAb the 4
    // MB are copied to a new buffer and the old one is released. Needing the read part to be at
    // least the rest keeps each copy no larger than what it frees.
    const QByteArrayView rest = m_zerleger.rest();
    const qsizetype gelesen = m_eigene.size() - rest.size();
    if (gelesen < freigabeAb || gelesen < rest.size())
        return;
    // The rest is copied before the assignment frees the old buffer it views; then the tokenizer
    // is pointed at the copy.
    m_eigene = rest.toByteArray();
    m_zerleger.weiterIn(m_eigene);
}

void RtfLeser::gruppeAuf()
{
    // Pending text goes out first, so it keeps the formats of the group it was read in.
    schreibeText();
    m_ersatzRest = 0;
    // Groups past maxTiefe are counted, so that their closing braces can be matched in gruppeZu
    // without touching the stack.
    if (m_stapel.size() >= maxTiefe) {
        ++m_ueberTiefe;
        return;
    }
    // A group directly inside the style sheet is one style: it starts from a fresh state, and the
    // collectors for its number, kind and name are reset.
    if (!m_stapel.empty() && m_stapel.back().ziel == RtfZustand::Ziel::Formatvorlagen) {
        // A style starts from nothing; a style without \sN is the normal one.
        RtfZustand vorlage;
        vorlage.ziel = RtfZustand::Ziel::Formatvorlage;
        m_stapel.push_back(vorlage);
        m_vorlage = {};
        m_vorlagenNummer = 0;
        m_zeichenvorlage = false;
        m_vorlagennameZuEnde = false;
    } else {
        // Any other group inherits a copy of its parent's state; popping it undoes whatever the
        // group changed.
        m_stapel.push_back(m_stapel.empty() ? RtfZustand() : m_stapel.back());
    }
    // A "\*" counts only for the word right after its own brace.
    m_sternGruppe = false;
}

void RtfLeser::gruppeZu()
{
    // Text is written before the pop, so it still carries the group's formats.
    schreibeText();
    m_ersatzRest = 0;
    // Braces of groups that were too deep close only their count.
    if (m_ueberTiefe > 0) {
        --m_ueberTiefe;
        return;
    }
    if (m_stapel.empty())
        return;
    const RtfZustand::Ziel ziel = m_stapel.back().ziel;
    // The last font may end without ";"; closing the table stores it, and the -1 keeps it from
    // being stored twice.
    if (ziel == RtfZustand::Ziel::Schriften)
        schriftEintrag(-1);
    if (ziel == RtfZustand::Ziel::Formatvorlage)
        vorlageEnde();
    // The outermost group is not popped, so fertig still finds its state.
    if (m_stapel.size() == 1) {
        m_ende = true;  // the document's group ends; what follows is not RTF
        return;
    }
    m_stapel.pop_back();
    // Text before the first \pard is in the normal style too.
    if (ziel == RtfZustand::Ziel::Formatvorlagen && m_stapel.back().ziel == RtfZustand::Ziel::Text)
        if (const RtfZustand* normal = absatzvorlage(m_stapel.back().vorlage)) {
            m_stapel.back().absatzVon(*normal);
            m_stapel.back().zeichenVon(*normal);
        }
}

void RtfLeser::steuerwort(const RtfToken& token)
{
    // Words outside every group are ignored.
    if (m_stapel.empty())
        return;
    const auto treffer = woerter().find(std::string_view(token.wort.data(), size_t(token.wort.size())));
    const bool bekannt = treffer != woerter().end();
    RtfZustand& z = m_stapel.back();
    if (z.ziel == RtfZustand::Ziel::Ueberspringen) {
        // Even in a skipped destination \bin must pass its raw bytes, or they would be read as
        // RTF.
        if (bekannt && treffer->second.befehl == Befehl::Bin && token.zahl > 0)
            m_zerleger.binaer(token.zahl);
        return;
    }
    // The flag is cleared at the first word after "\*", whatever that word is.
    if (m_sternGruppe) {
        m_sternGruppe = false;
        // {\*\csN ...} is a character style of the style sheet; any other
        // {\*\dest ...} is a destination the reader may ignore, and we show none of them.
        const bool vorlage = z.ziel == RtfZustand::Ziel::Formatvorlage && bekannt
                             && (treffer->second.befehl == Befehl::Cs || treffer->second.befehl == Befehl::AndereVorlage);
        // The group and every group nested in it inherit Ueberspringen until the group closes;
        // unknown starred words reach this point too, since the table check comes later.
        if (!vorlage) {
            schreibeText();
            z.ziel = RtfZustand::Ziel::Ueberspringen;
            return;
        }
    }
    // Unknown words are ignored without flushing the pending text.
    if (!bekannt)
        return;

    const Befehl befehl = treffer->second.befehl;
    const int n = token.zahl;

    // Words that only add characters keep the pending text together.
    switch (befehl) {
    case Befehl::U:
        if (token.hatZahl)
            unicode(n);
        return;
    case Befehl::Tab:
        ausgeben(QLatin1Char('\t'));
        return;
    case Befehl::Line:
        ausgeben(QChar::LineSeparator);
        return;
    case Befehl::Zeichen:
        ausgeben(QChar(treffer->second.zeichen));
        return;
    default:
        break;
    }

    // Any other word may change the formats, so the pending text goes out with the formats in
    // force before it.
    schreibeText();
    switch (z.ziel) {
    // In the font table a \fN starts a new entry and stores the one before it.
    case RtfZustand::Ziel::Schriften:
        if (befehl == Befehl::F)
            schriftEintrag(n);
        else if (befehl == Befehl::Fcharset)
            m_schrift.zeichensatz = n;
        else if (befehl == Befehl::Familie)
            m_schrift.art = QFont::StyleHint(treffer->second.zeichen);
        else if (befehl == Befehl::Fprq)
            m_schrift.festeBreite = n == 1;
        return;
    case RtfZustand::Ziel::Farben:
        // Each component is clamped to 0 to 255; farbEintrag treats the -1 set at \colortbl as not
        // given.
        if (befehl == Befehl::Red)
            m_rot = qBound(0, n, 255);
        else if (befehl == Befehl::Green)
            m_gruen = qBound(0, n, 255);
        else if (befehl == Befehl::Blue)
            m_blau = qBound(0, n, 255);
        return;
    case RtfZustand::Ziel::Formatvorlage:
        vorlagenwort(befehl, token);
        return;
    case RtfZustand::Ziel::Formatvorlagen:
        // Words in the style sheet but outside any style are ignored.
        return;
    default:
        break;
    }

    switch (befehl) {
    case Befehl::Par:
        absatzEnde();
        break;
    // The end of a nested cell only ends a paragraph; no inner table is built.
    case Befehl::NestCell:
        absatzEnde();
        break;
    case Befehl::Cell:
        zellenEnde();
        break;
    case Befehl::Row:
        m_tabellen.zeileEnde();
        break;
    case Befehl::Page:
        seitenumbruch(true);
        break;
    case Befehl::Sect:
        // \sect breaks the page only while the section break is a page break: \sectd, \sbkpage,
        // \sbkeven and \sbkodd set that, \sbknone and \sbkcol clear it.
        if (m_abschnittSeite)
            seitenumbruch(false);
        break;
    case Befehl::Sectd:
    case Befehl::SbkPage:
        m_abschnittSeite = true;
        break;
    case Befehl::SbkAndere:
        m_abschnittSeite = false;
        break;
    case Befehl::Pard:
        // Defaults first, then style 0 when the sheet has it.
        z.absatzZuruecksetzen();
        if (const RtfZustand* normal = absatzvorlage(0))
            z.absatzVon(*normal);
        break;
    case Befehl::Plain:
        // Character defaults, then the character part of the current paragraph style.
        z.zeichenZuruecksetzen();
        if (const RtfZustand* vorlage = absatzvorlage(z.vorlage))
            z.zeichenVon(*vorlage);
        break;
    case Befehl::S:
        // the style's formats are the paragraph's; what follows \sN adds to them
        z.vorlage = qMax(0, n);
        if (const RtfZustand* vorlage = absatzvorlage(z.vorlage)) {
            z.absatzVon(*vorlage);
            z.zeichenVon(*vorlage);
        }
        break;
    case Befehl::Cs:
        // Only the words the character style sets change the state; z.vorlage stays the
        // paragraph's.
        for (const Wort& wort : zeichenvorlage(n))
            eigenschaft(z, wort.befehl, wort.hatZahl, wort.zahl);
        break;
    case Befehl::Intbl:
        // \intbl and \intbl1 turn table mode on, \intbl0 turns it off.
        z.inTabelle = !token.hatZahl || n != 0;
        break;
    case Befehl::Trowd:
        m_tabellen.neueZeilendefinition();
        // Border words count only after a side word; \trowd and each \cellx reset this, so every
        // cell needs its own side word.
        m_rahmenSeite = false;
        break;
    case Befehl::Cellx:
        m_tabellen.zellgrenze(n);
        m_rahmenSeite = false;
        break;
    case Befehl::Trgaph:
        m_tabellen.zellabstand(n);
        break;
    case Befehl::Trleft:
        m_tabellen.zeilenEinzug(n);
        break;
    case Befehl::RahmenSeite:
        m_rahmenSeite = true;
        break;
    case Befehl::RahmenLinie:
        if (m_rahmenSeite)
            m_tabellen.rahmen(15);
        break;
    case Befehl::RahmenBreite:
        if (m_rahmenSeite && n > 0)
            m_tabellen.rahmen(n);
        break;
    case Befehl::Uc:
        z.ersatzzeichen = qBound(0, n, 16);
        break;
    case Befehl::Bin:
        // The tokenizer passes over N raw bytes.
        if (n > 0)
            m_zerleger.binaer(n);
        break;
    case Befehl::Deff:
        // Cached character formats may rest on the old default font, so they go.
        m_standardSchrift = n;
        m_zeichenformate.clear();
        break;
    case Befehl::Deftab:
        if (n > 0)
            m_standardTab = qMin(n, 31680);
        break;
    case Befehl::PaperW:
        // A zero or negative size is ignored and the former size kept.
        if (n > 0)
            m_seite.papierMm.setWidth(masse::twipsAlsMm(qMin(n, 31680)));
        break;
    case Befehl::PaperH:
        if (n > 0)
            m_seite.papierMm.setHeight(masse::twipsAlsMm(qMin(n, 31680)));
        break;
    case Befehl::MargL:
        // Margins are clamped, and 0 is accepted.
        m_seite.raenderMm.setLeft(masse::twipsAlsMm(qBound(0, n, 14400)));
        break;
    case Befehl::MargR:
        m_seite.raenderMm.setRight(masse::twipsAlsMm(qBound(0, n, 14400)));
        break;
    case Befehl::MargT:
        m_seite.raenderMm.setTop(masse::twipsAlsMm(qBound(0, n, 14400)));
        break;
    case Befehl::MargB:
        m_seite.raenderMm.setBottom(masse::twipsAlsMm(qBound(0, n, 14400)));
        break;
    case Befehl::FontTbl:
        // Only this group becomes the font table; the collector starts empty with no number.
        z.ziel = RtfZustand::Ziel::Schriften;
        m_schriftNummer = -1;
        m_schrift = {};
        break;
    case Befehl::ColorTbl:
        z.ziel = RtfZustand::Ziel::Farben;
        m_farben.clear();
        // -1 marks that no component of the next color has been read.
        m_rot = m_gruen = m_blau = -1;
        break;
    case Befehl::StyleSheet:
        z.ziel = RtfZustand::Ziel::Formatvorlagen;
        break;
    case Befehl::Ueberspringen:
        z.ziel = RtfZustand::Ziel::Ueberspringen;
        break;
    default:
        // Every other formatting word takes the same path as the words of a style.
        eigenschaft(z, befehl, token.hatZahl, n);
        break;
    }
}

// The words that set character and paragraph formats, in the text as in a style.
void RtfLeser::eigenschaft(RtfZustand& z, Befehl befehl, bool hatZahl, int n)
{
    // Toggle words are on without a number or with any non-zero number: \b and \b1 turn bold on,
    // \b0 turns it off.
    const bool an = !hatZahl || n != 0;
    switch (befehl) {
    case Befehl::Bold:
        z.fett = an;
        break;
    case Befehl::Italic:
        z.kursiv = an;
        break;
    case Befehl::Underline:
        z.unterstrichen = an;
        break;
    case Befehl::UnderlineNone:
        z.unterstrichen = false;
        break;
    case Befehl::Strike:
        z.durchgestrichen = an;
        break;
    case Befehl::Hidden:
        z.versteckt = an;
        break;
    case Befehl::Super:
        z.hoehe = RtfZustand::Hoehe::Hoch;
        break;
    case Befehl::Sub:
        z.hoehe = RtfZustand::Hoehe::Tief;
        break;
    case Befehl::NoSuperSub:
        z.hoehe = RtfZustand::Hoehe::Normal;
        break;
    case Befehl::Fs:
        // Sizes are half points: \fs21 becomes 10.5 pt in zeichenformat, and a bare \fs means 24,
        // i.e. 12 pt.
        z.groesse = hatZahl ? qBound(2, n, 3276) : 24;
        break;
    case Befehl::F:
        z.schrift = n;
        break;
    case Befehl::Cf:
        // Color indexes are resolved only in zeichenformat; farbe maps 0 and out-of-range indexes
        // to no color.
        z.farbe = n;
        break;
    case Befehl::Highlight:
        z.hintergrund = n;
        break;
    case Befehl::Ql:
        z.ausrichtung = Qt::AlignLeft;
        break;
    case Befehl::Qc:
        z.ausrichtung = Qt::AlignHCenter;
        break;
    case Befehl::Qr:
        z.ausrichtung = Qt::AlignRight;
        break;
    case Befehl::Qj:
        z.ausrichtung = Qt::AlignJustify;
        break;
    case Befehl::Li:
        z.einzugLinks = qBound(-31680, n, 31680);
        break;
    case Befehl::Ri:
        z.einzugRechts = qBound(-31680, n, 31680);
        break;
    case Befehl::Fi:
        z.ersteZeile = qBound(-31680, n, 31680);
        break;
    case Befehl::Sb:
        z.abstandVor = qBound(0, n, 31680);
        break;
    case Befehl::Sa:
        z.abstandNach = qBound(0, n, 31680);
        break;
    case Befehl::Sl:
        // A negative value is kept: absatzformat turns it into an exact line height.
        z.zeilenabstand = qBound(-31680, n, 31680);
        break;
    case Befehl::SlMult:
        z.zeilenMehrfach = an;
        break;
    case Befehl::PageBb:
        z.umbruchVor = an;
        break;
    case Befehl::Tqr:
        // Kind and leader words come before their \tx and collect in naechsterTab until that \tx
        // places the stop.
        z.naechsterTab.art = 'r';
        break;
    case Befehl::Tqc:
        z.naechsterTab.art = 'c';
        break;
    case Befehl::Tqdec:
        z.naechsterTab.art = 'd';
        break;
    case Befehl::Tldot:
        z.naechsterTab.punkte = true;
        break;
    case Befehl::TabOhnePunkte:
        z.naechsterTab.punkte = false;
        break;
    case Befehl::Tx:
        // one stop per position: the paragraph repeats its style's stops
        if (n >= 0) {
            z.naechsterTab.twips = qMin(n, 31680);
            // A stop at the same position replaces the earlier one, so a paragraph repeating its
            // style's stops does not double them; new positions past maxTabs are dropped.
            const auto gleich = std::find_if(z.tabs.begin(), z.tabs.end(), [&z](const RtfZustand::Tabstopp& t) {
                return t.twips == z.naechsterTab.twips;
            });
            if (gleich != z.tabs.end())
                *gleich = z.naechsterTab;
            else if (z.tabs.size() < maxTabs)
                z.tabs.append(z.naechsterTab);
        }
        z.naechsterTab = {};
        break;
    default:
        break;
    }
}

// \uN: a UTF-16 code unit. Pairs of surrogates join into one character;
// a lone half and what is no code unit at all become U+FFFD.
void RtfLeser::unicode(int zahl)
{
    m_ersatzRest = m_stapel.back().ersatzzeichen;
    const int code = zahl < 0 ? zahl + 65536 : zahl;
    if (code < 0 || code > 0xFFFF) {
        ausgeben(QChar::ReplacementCharacter);
        return;
    }
    const QChar c{char16_t(code)};
    // A high half waits for its partner; a high half still waiting before it becomes U+FFFD.
    if (c.isHighSurrogate()) {
        halbesPaarVerwerfen();
        m_hoheHaelfte = c.unicode();
        return;
    }
    if (c.isLowSurrogate()) {
        // A low half with nothing waiting becomes U+FFFD.
        if (m_hoheHaelfte == 0) {
            ausgeben(QChar::ReplacementCharacter);
            return;
        }
        // The waiting half is cleared first, so ausgeben does not discard it again.
        const QChar hoch(m_hoheHaelfte);
        m_hoheHaelfte = 0;
        ausgeben(hoch);
        ausgeben(c);
        return;
    }
    // The symbol fonts' private codes become Unicode characters; everything else passes as it is.
    if (code >= 0xF020 && code <= 0xF0FF)
        ausgeben(QChar(symbolzeichen(char16_t(code), wingdings())));
    else
        ausgeben(c);
}

// Turns a high half left waiting into U+FFFD; nothing happens when none waits.
void RtfLeser::halbesPaarVerwerfen()
{
    if (m_hoheHaelfte == 0)
        return;
    m_hoheHaelfte = 0;
    ausgeben(QChar::ReplacementCharacter);
}

// A word inside one style of the style sheet.
void RtfLeser::vorlagenwort(Befehl befehl, const RtfToken& token)
{
    // The words are only recorded here; their meaning is worked out later, when a style is
    // resolved.
    switch (befehl) {
    case Befehl::S:
        m_vorlagenNummer = qMax(0, token.zahl);
        m_zeichenvorlage = false;
        break;
    case Befehl::Cs:
        m_vorlagenNummer = qMax(0, token.zahl);
        m_zeichenvorlage = true;
        break;
    case Befehl::AndereVorlage:
        // -1 keeps vorlageEnde from storing this style.
        m_vorlagenNummer = -1;  // table and section styles format nothing we show
        break;
    case Befehl::SBasedOn:
        // The base is stored as written; kette stops where it names no style.
        m_vorlage.basis = token.zahl;
        break;
    default:
        // Only character and paragraph words are kept, at most maxVorlagenwoerter of them; words
        // like \par inside a style are dropped.
        if ((istZeichenwort(befehl) || istAbsatzwort(befehl)) && m_vorlage.woerter.size() < maxVorlagenwoerter)
            m_vorlage.woerter.push_back({befehl, token.hatZahl, token.zahl});
        break;
    }
}

void RtfLeser::vorlageEnde()
{
    // A new or replaced style can change any resolved chain, so all three caches are emptied.
    m_absatzformate.clear();
    m_aufgeloest.clear();
    m_zeichenwoerter.clear();
    auto& vorlagen = m_zeichenvorlage ? m_zeichenvorlagen : m_absatzvorlagen;
    // A style is stored while the table has room, or when it replaces one of the same number; a
    // later duplicate number wins.
    if (m_vorlagenNummer >= 0 && (vorlagen.size() < maxTabelleneintraege || vorlagen.contains(m_vorlagenNummer))) {
        m_vorlage.name = m_vorlage.name.trimmed();
        vorlagen.insert(m_vorlagenNummer, std::move(m_vorlage));
    }
    m_vorlage = {};
    m_vorlagenNummer = -1;
    m_zeichenvorlage = false;
}

// The words of a style after those of the styles it is based on; a loop or
// a long chain of bases ends it.
std::vector<RtfLeser::Wort> RtfLeser::kette(const QHash<int, Formatvorlage>& vorlagen, int nummer) const
{
    // Collects the chain from the style to its bases, stopping at a missing base, at the first
    // style met twice, or after maxKette links; a style based on itself ends after one link.
    constexpr int maxKette = 16;
    std::vector<const Formatvorlage*> glieder;
    for (auto it = vorlagen.constFind(nummer); it != vorlagen.constEnd() && glieder.size() < maxKette;
         it = vorlagen.constFind(it->basis)) {
        if (std::find(glieder.begin(), glieder.end(), &*it) != glieder.end())
            break;
        glieder.push_back(&*it);
    }
    std::vector<Wort> woerter;
    // Walking back puts the base's words first, so the style's own words come last and override.
    // Example: 2 based on 1 based on 0 yields the words of 0, then 1, then 2.
    for (auto glied = glieder.rbegin(); glied != glieder.rend(); ++glied)
        woerter.insert(woerter.end(), (*glied)->woerter.begin(), (*glied)->woerter.end());
    return woerter;
}

// The formats of a paragraph style, or none when the sheet has no such style.
const RtfZustand* RtfLeser::absatzvorlage(int nummer) const
{
    // Resolved once per number and cached; vorlageEnde clears the cache. Each caller here uses the
    // pointer at once, before the cache changes again.
    if (!m_absatzvorlagen.contains(nummer))
        return nullptr;
    auto it = m_aufgeloest.find(nummer);
    if (it == m_aufgeloest.end()) {
        RtfZustand z;
        for (const Wort& wort : kette(m_absatzvorlagen, nummer))
            eigenschaft(z, wort.befehl, wort.hatZahl, wort.zahl);
        it = m_aufgeloest.insert(nummer, z);
    }
    return &*it;
}

// A character style's words, only the last of each kind: it changes what
// it sets and leaves the rest of the text's format.
const std::vector<RtfLeser::Wort>& RtfLeser::zeichenvorlage(int nummer) const
{
    // Example: a chain of \b, \i, \b0 is scanned from the back: \b0 and \i are kept, the earlier
    // \b is dropped, and reversing gives \i then \b0.
    auto it = m_zeichenwoerter.find(nummer);
    if (it == m_zeichenwoerter.end()) {
        const std::vector<Wort> alle = kette(m_zeichenvorlagen, nummer);
        std::vector<Wort> letzte;
        for (auto wort = alle.rbegin(); wort != alle.rend(); ++wort) {
            const bool spaeter = std::any_of(letzte.begin(), letzte.end(),
                                             [&wort](const Wort& w) { return w.befehl == wort->befehl; });
            if (istZeichenwort(wort->befehl) && !spaeter)
                letzte.push_back(*wort);
        }
        std::reverse(letzte.begin(), letzte.end());
        it = m_zeichenwoerter.insert(nummer, letzte);
    }
    return *it;
}

void RtfLeser::steuerzeichen(char zeichen)
{
    if (m_stapel.empty())
        return;
    // A "\*" is noted even in skipped groups; the next word clears it again.
    if (zeichen == '*') {
        m_sternGruppe = true;
        return;
    }
    if (m_stapel.back().ziel == RtfZustand::Ziel::Ueberspringen)
        return;
    switch (zeichen) {
    case '~':
        ausgeben(QChar::Nbsp);
        break;
    case '-':
        ausgeben(QChar::SoftHyphen);
        break;
    case '_':
        // U+2011 is the non-breaking hyphen.
        ausgeben(QChar(0x2011));
        break;
    case '{':
    case '}':
    case '\\':
        // An escaped brace or backslash is ordinary text and takes the text path.
        text(QByteArrayView(&zeichen, 1));
        break;
    case '\n':
    case '\r':
        // A backslash before a line break ends a paragraph, but only in the body.
        if (m_stapel.back().ziel == RtfZustand::Ziel::Text) {
            schreibeText();
            absatzEnde();
        }
        break;
    default:
        break;
    }
}

void RtfLeser::zeichen(unsigned char byte)
{
    if (m_stapel.empty() || m_stapel.back().ziel == RtfZustand::Ziel::Ueberspringen)
        return;
    if (m_ersatzRest > 0) {
        --m_ersatzRest;
        return;
    }
    // Bytes in a symbol-set font become the Unicode lookalikes; all others go through code page
    // 1252.
    const QChar c = symbolSchrift() ? QChar(symbolzeichen(byte, wingdings())) : cp1252::alsUnicode(byte);
    if (m_stapel.back().ziel == RtfZustand::Ziel::Formatvorlage) {
        // A style's name ends at its first ";", and the ";" is not part of it.
        m_vorlagennameZuEnde = m_vorlagennameZuEnde || byte == ';';
        if (!m_vorlagennameZuEnde && m_vorlage.name.size() < maxNamenslaenge)
            m_vorlage.name.append(c);
        return;
    }
    if (m_stapel.back().ziel == RtfZustand::Ziel::Schriften) {
        // In the font table ";" ends the entry: schriftEintrag stores it and clears the number.
        if (byte == ';')
            schriftEintrag(-1);
        else if (m_schrift.name.size() < maxNamenslaenge)
            m_schrift.name.append(c);
        return;
    }
    if (m_stapel.back().ziel == RtfZustand::Ziel::Farben) {
        // In the color table only ";" counts; the components come as words.
        if (byte == ';')
            farbEintrag();
        return;
    }
    // In the body only bytes below 0x20 other than the tab are dropped.
    if (byte == '\t')
        ausgeben(QLatin1Char('\t'));
    else if (byte >= 0x20)
        ausgeben(c);
}

void RtfLeser::text(QByteArrayView bytes)
{
    if (m_stapel.empty())
        return;
    const RtfZustand::Ziel ziel = m_stapel.back().ziel;
    if (ziel == RtfZustand::Ziel::Ueberspringen)
        return;
    // The fast path holds only for plain body text: no pending fallback, not hidden, not a symbol
    // font; anything else goes byte by byte through zeichen.
    if (ziel == RtfZustand::Ziel::Text && m_ersatzRest == 0 && !m_stapel.back().versteckt
        && !symbolSchrift()) {
        // the common case, a run of plain characters
        halbesPaarVerwerfen();
        const qsizetype vorher = m_text.size();
        // Grows by the whole run and then shrinks to what was written: five bytes with two control
        // bytes among them add three characters.
        m_text.resize(vorher + bytes.size());
        QChar* ziel = m_text.data() + vorher;
        for (char byte : bytes) {
            const uchar b = uchar(byte);
            if (b >= 0x20)
                *ziel++ = cp1252::alsUnicode(b);
            else if (b == '\t')
                *ziel++ = QLatin1Char('\t');
        }
        m_text.truncate(ziel - m_text.constData());
        return;
    }
    for (char byte : bytes)
        zeichen(uchar(byte));
}

void RtfLeser::ausgeben(QChar zeichen)
{
    // Control characters and the marks QTextDocument uses for frames and
    // objects would corrupt the document's structure.
    const char16_t u = zeichen.unicode();
    // Filtered here for every path: control characters except the tab, and the marks listed, never
    // reach the text.
    if (m_stapel.empty() || (u < 0x20 && u != '\t') || u == 0xFDD0 || u == 0xFDD1
        || u == QChar::ObjectReplacementCharacter)
        return;
    // Anything but a low half ends a waiting high half as U+FFFD before it is added.
    if (m_hoheHaelfte != 0 && !zeichen.isLowSurrogate())
        halbesPaarVerwerfen();
    const RtfZustand& z = m_stapel.back();
    if (z.ziel == RtfZustand::Ziel::Schriften && m_schrift.name.size() < maxNamenslaenge)
        m_schrift.name.append(zeichen);
    if (z.ziel == RtfZustand::Ziel::Formatvorlage && !m_vorlagennameZuEnde && m_vorlage.name.size() < maxNamenslaenge)
        m_vorlage.name.append(zeichen);
    // Hidden text is dropped.
    if (z.ziel == RtfZustand::Ziel::Text && !z.versteckt)
        m_text.append(zeichen);
}

void RtfLeser::schreibeText()
{
    // A high half still waiting when text is written becomes U+FFFD.
    halbesPaarVerwerfen();
    if (m_text.isEmpty())
        return;
    // Inside a table the text goes to the rows being gathered, with the current character format.
    if (m_stapel.back().inTabelle) {
        m_tabellen.text(m_text, zeichenformat());
    } else {
        // Rows still waiting are placed before this text, so the order of the file holds.
        hauptText();
        m_cursor.insertText(m_text, zeichenformat());
    }
    // resize(0) keeps the capacity for the next run.
    m_text.resize(0);  // keeps its room for the next run
}

// Text outside a table: the rows waiting before it become their table.
void RtfLeser::hauptText()
{
    // Any body text or paragraph end places the rows that wait before it.
    if (m_tabellen.hatInhalt())
        tabelleSetzen();
}

void RtfLeser::absatzEnde()
{
    // In a table the paragraph goes to the cell being gathered, with both formats.
    if (m_stapel.back().inTabelle) {
        m_tabellen.absatzEnde(absatzformat(), zeichenformat());
        return;
    }
    hauptText();
    const QTextBlock block = m_cursor.block();
    // Word ends a paragraph with "\page\par": the break ended it already.
    const bool schonBeendet = m_umbruchBeendet && block.length() == 1;
    m_umbruchBeendet = false;
    if (schonBeendet)
        return;
    QTextBlockFormat format = absatzformat();
    // A pending \page goes onto the paragraph that follows it.
    if (m_blockUmbruch)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Only paragraphs with tab stops are checked for decimal text without a comma.
    if (format.hasProperty(QTextFormat::TabPositions))
        dezimalOhneKomma(format, m_cursor.block().text());
    m_cursor.setBlockFormat(format);
    // An empty paragraph has no text to carry the character format, so it goes onto the block.
    if (m_cursor.block().length() == 1)
        m_cursor.setBlockCharFormat(zeichenformat());
    // The new block gets its real format when its own end is read.
    m_cursor.insertBlock(QTextBlockFormat());
    m_blockUmbruch = false;
    m_nachTabelle = false;
}

void RtfLeser::zellenEnde()
{
    m_tabellen.zellenEnde(absatzformat(), zeichenformat());
}

void RtfLeser::tabelleSetzen()
{
    // A pending page break goes to the table; the last argument is true unless the previous thing
    // placed was a table.
    m_tabellen.setzeTabelle(m_cursor, m_blockUmbruch, !m_nachTabelle);
    m_blockUmbruch = false;
    // Stays true until the next paragraph ends in the body.
    m_nachTabelle = true;
}

// A page break splits the paragraph it stands in; the rest starts the page.
// A second \page in a row leaves an empty page, as in Word; a second \sect does not.
void RtfLeser::seitenumbruch(bool leereSeite)
{
    // Breaks inside tables are ignored.
    if (m_stapel.back().inTabelle)
        return;
    // length() counts the block's separator, so above 1 means the paragraph has text; for \page, a
    // break already pending with no table waiting also counts as open, while \sect ends only a
    // paragraph with text.
    const bool absatzOffen = m_cursor.block().length() > 1 || (leereSeite && m_blockUmbruch && !m_tabellen.hatInhalt());
    if (absatzOffen)
        absatzEnde();
    else
        hauptText();
    // The break waits for the next paragraph or table.
    m_blockUmbruch = true;
    // Remembered for the \par that may follow this break.
    m_umbruchBeendet = absatzOffen;
}

void RtfLeser::fertig()
{
    QTextOption tabs = m_cursor.document()->defaultTextOption();
    // The default tab distance is \deftab, or whatever m_standardTab held when the file gave none.
    tabs.setTabStopDistance(masse::twipsAlsPixel(m_standardTab));
    m_cursor.document()->setDefaultTextOption(tabs);
    // The style sheet is stored even when nothing else was read.
    formatvorlagenAblegen(*m_cursor.document());
    if (m_stapel.empty())
        return;
    // Groups left open at the end are dropped, so the last text is written with the outermost
    // state.
    m_stapel.resize(1);
    schreibeText();
    if (m_tabellen.hatInhalt())
        tabelleSetzen();
    // Every paragraph ends with \par, so the last one opened stays empty; it
    // goes unless QTextDocument needs it after a table or as the only block.
    const QTextBlock block = m_cursor.block();
    if (block.length() == 1 && block.previous().isValid() && !m_nachTabelle) {
        // Deleting the previous character removes the block separator, merging the empty last
        // block into the one before.
        m_cursor.deletePreviousChar();
    } else if (block.length() > 1) {
        // A last paragraph that ended without \par still gets its format and any pending break.
        QTextBlockFormat format = absatzformat();
        if (m_blockUmbruch)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.setBlockFormat(format);
    }
}

// A character style changes only what its words (and those of the styles
// it is based on) set; the rest of its format stays the text's own.
QTextCharFormat RtfLeser::nurGesetztes(QTextCharFormat format, const std::vector<Wort>& woerter)
{
    // The words of the chain say which groups of properties the style sets.
    QSet<Befehl> gesetzt;
    for (const Wort& wort : woerter)
        gesetzt.insert(wort.befehl);
    struct Eigenschaft {
        std::vector<Befehl> woerter;
        std::vector<int> properties;
    };
    static const Eigenschaft eigenschaften[] = {
        {{Befehl::F}, {QTextFormat::FontFamilies, QTextFormat::FontStyleHint, QTextFormat::FontFixedPitch}},
        {{Befehl::Fs}, {QTextFormat::FontPointSize}},
        {{Befehl::Bold}, {QTextFormat::FontWeight}},
        {{Befehl::Italic}, {QTextFormat::FontItalic}},
        {{Befehl::Underline, Befehl::UnderlineNone}, {QTextFormat::FontUnderline, QTextFormat::TextUnderlineStyle}},
        {{Befehl::Strike}, {QTextFormat::FontStrikeOut}},
        {{Befehl::Super, Befehl::Sub, Befehl::NoSuperSub}, {QTextFormat::TextVerticalAlignment}},
        {{Befehl::Cf}, {QTextFormat::ForegroundBrush}},
        {{Befehl::Highlight}, {QTextFormat::BackgroundBrush}},
    };
    // Example: a style that sets only \b keeps FontWeight, and font, size, underline, colors and
    // the rest are cleared, so applying it changes only the weight.
    for (const Eigenschaft& e : eigenschaften) {
        if (std::none_of(e.woerter.begin(), e.woerter.end(), [&](Befehl b) { return gesetzt.contains(b); })) {
            for (int property : e.properties)
                format.clearProperty(property);
        }
    }
    return format;
}

// The style sheet goes with the document, its styles with their formats
// resolved, so that writing the document gives it back.
void RtfLeser::formatvorlagenAblegen(QTextDocument& ziel) const
{
    QVariantList liste;
    // Paragraph styles come first, then character styles, each in ascending order of number.
    auto ablegen = [&](const QHash<int, Formatvorlage>& vorlagen, bool zeichenvorlage) {
        QList<int> nummern = vorlagen.keys();
        std::sort(nummern.begin(), nummern.end());
        for (int nummer : std::as_const(nummern)) {
            const Formatvorlage& vorlage = vorlagen[nummer];
            RtfZustand z;
            if (zeichenvorlage) {
                for (const Wort& wort : this->zeichenvorlage(nummer))
                    eigenschaft(z, wort.befehl, wort.hatZahl, wort.zahl);
            } else {
                // The number is a key of m_absatzvorlagen, so absatzvorlage finds it and never
                // returns null here.
                z = *absatzvorlage(nummer);
            }
            // Set so absatzformat records the style's own number in its format.
            z.vorlage = nummer;
            QTextCharFormat schrift = zeichenformat(z);
            if (zeichenvorlage)
                schrift = nurGesetztes(schrift, this->zeichenvorlage(nummer));
            liste.append(QVariantMap{{"nummer", nummer},
                                     {"name", vorlage.name},
                                     {"zeichen", zeichenvorlage},
                                     {"basis", vorlagen.contains(vorlage.basis) ? vorlage.basis : -1},
                                     {"absatz", QVariant::fromValue(QTextFormat(absatzformat(z)))},
                                     {"schrift", QVariant::fromValue(QTextFormat(schrift))}});
        }
    };
    ablegen(m_absatzvorlagen, false);
    ablegen(m_zeichenvorlagen, true);
    // An empty sheet clears the property instead of leaving an empty list.
    ziel.setProperty(rtfformat::formatvorlagen, liste.isEmpty() ? QVariant() : QVariant(liste));
}

void RtfLeser::schriftEintrag(int nummer)
{
    // The pending font is stored only with a valid number and while the table has room or the
    // number is already in it; a later font with the same number replaces the first.
    if (m_schriftNummer >= 0 && (m_schriften.size() < maxTabelleneintraege || m_schriften.contains(m_schriftNummer))) {
        m_schrift.name = m_schrift.name.trimmed();
        m_schriften.insert(m_schriftNummer, m_schrift);
        // Cached character formats may name the font just stored.
        m_zeichenformate.clear();
    }
    m_schriftNummer = nummer;
    m_schrift = {};
}

void RtfLeser::farbEintrag()
{
    if (m_farben.size() >= maxTabelleneintraege)
        return;
    // An entry with no component is the automatic color and is stored as an invalid QColor;
    // missing components count as 0, so "\red255;" gives (255, 0, 0).
    if (m_rot < 0 && m_gruen < 0 && m_blau < 0)
        m_farben.append(QColor());
    else
        m_farben.append(QColor(qMax(0, m_rot), qMax(0, m_gruen), qMax(0, m_blau)));
    m_rot = m_gruen = m_blau = -1;
    // Cached formats may use the index just filled.
    m_zeichenformate.clear();
}

QColor RtfLeser::farbe(int index) const
{
    // Index 0 and indexes past the table yield no color, and so no color is set.
    return index > 0 && index < m_farben.size() ? m_farben[index] : QColor();
}

const RtfLeser::Schrift* RtfLeser::schrift(const RtfZustand& z) const
{
    // A negative font number falls back to the default font from \deff; an unknown number yields
    // null.
    const auto s = m_schriften.constFind(z.schrift >= 0 ? z.schrift : m_standardSchrift);
    return s != m_schriften.constEnd() ? &*s : nullptr;
}

bool RtfLeser::symbolSchrift() const
{
    const Schrift* s = schrift(m_stapel.back());
    // Character set 2 is the symbol set of the fonts table.
    return s && s->zeichensatz == 2;
}

bool RtfLeser::wingdings() const
{
    const Schrift* s = schrift(m_stapel.back());
    // The name test ignores case and accepts any name beginning with Wingdings.
    return s && s->name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive);
}

QTextCharFormat RtfLeser::zeichenformat(const RtfZustand& z) const
{
    // Newest first: the last states seen are compared whole; a match returns its format without
    // building anything.
    for (auto it = m_zeichenformate.rbegin(); it != m_zeichenformate.rend(); ++it) {
        if (z.gleicheZeichen(it->zustand))
            return it->format;
    }
    QTextCharFormat format;
    // A font without a name sets no family and keeps the document's.
    if (const Schrift* s = schrift(z); s && !s->name.isEmpty()) {
        format.setFontFamilies(QStringList{s->name});
        // another machine without the font takes one of the same kind
        if (s->art != QFont::AnyStyle)
            format.setFontStyleHint(s->art);
        if (s->festeBreite)
            format.setFontFixedPitch(true);
    }
    // Half points to points: 24 gives 12 pt.
    format.setFontPointSize(z.groesse / 2.0);
    format.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
    format.setFontItalic(z.kursiv);
    format.setFontUnderline(z.unterstrichen);
    format.setFontStrikeOut(z.durchgestrichen);
    if (z.hoehe == RtfZustand::Hoehe::Hoch)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (z.hoehe == RtfZustand::Hoehe::Tief)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Only valid colors are set, so the automatic color leaves the text's default.
    if (const QColor c = farbe(z.farbe); c.isValid())
        format.setForeground(c);
    if (const QColor c = farbe(z.hintergrund); c.isValid())
        format.setBackground(c);
    return merke(m_zeichenformate, z, format);
}

QTextBlockFormat RtfLeser::absatzformat(const RtfZustand& z) const
{
    // The same cache as for characters, compared on the paragraph part of the state.
    for (auto it = m_absatzformate.rbegin(); it != m_absatzformate.rend(); ++it) {
        if (z.gleicherAbsatz(it->zustand))
            return it->format;
    }
    QTextBlockFormat format;
    format.setAlignment(z.ausrichtung);
    format.setLeftMargin(masse::twipsAlsPixel(z.einzugLinks));
    format.setRightMargin(masse::twipsAlsPixel(z.einzugRechts));
    format.setTextIndent(masse::twipsAlsPixel(z.ersteZeile));
    format.setTopMargin(masse::twipsAlsPixel(z.abstandVor));
    format.setBottomMargin(masse::twipsAlsPixel(z.abstandNach));
    if (z.zeilenabstand != 0) {
        // Example: \sl360\slmult1 gives 360 * 100 / 240 = 150 percent; without \slmult a positive
        // value is a minimum height and a negative one an exact height.
        if (z.zeilenMehrfach)
            format.setLineHeight(qAbs(z.zeilenabstand) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (z.zeilenabstand > 0)
            format.setLineHeight(masse::twipsAlsPixel(z.zeilenabstand), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(masse::twipsAlsPixel(-z.zeilenabstand), QTextBlockFormat::FixedHeight);
    }
    if (z.umbruchVor)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Tab stops come after the left margin, which setzeTabs subtracts.
    if (!z.tabs.isEmpty())
        setzeTabs(format, z.tabs);
    // The style number is recorded only when the sheet has paragraph styles.
    if (!m_absatzvorlagen.isEmpty())
        format.setProperty(rtfformat::absatzvorlage, z.vorlage);
    return merke(m_absatzformate, z, format);
}
