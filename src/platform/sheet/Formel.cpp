/*
 * Turns formula text into tokens, a node list and the referenced ranges, and rewrites the text by
 * splicing replacements at token positions. ausText runs FormelLexer, then FormelParser. On
 * failure it keeps the text, leaves the reason in m_fehler and leaves the root negative.
 * verschoben and fuerDatei collect Ersetzung spans in token order and let ersetze copy everything
 * between them unchanged; verschoben then parses its result again.
 */
#include "Formel.h"

#include "platform/sheet/FormelParser.h"

namespace {

// Only A to Z: other letters may grow into several characters ("ΰ").
QString inGrossbuchstaben(QString name)
{
    for (QChar& c : name)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return name;
}

}  // namespace

std::shared_ptr<const Formel> Formel::uebersetze(const QString& text)
{
    return ausText(text.startsWith(u'=') ? text.mid(1) : text);
}

std::shared_ptr<const Formel> Formel::ausText(const QString& text)
{
    auto f = std::make_shared<Formel>();
    f->m_text = text;
    // Overlong text is refused before lexing, so it has no tokens and no nodes, and gueltig() is
    // false.
    if (f->m_text.size() > maxLaenge) {
        f->m_fehler = QStringLiteral("Die Formel ist länger als %1 Zeichen.").arg(maxLaenge);
        return f;
    }
    FormelLexer lexer(f->m_text);
    // The partial tokens are dropped on a lexer error, so verschoben and fuerDatei find nothing to
    // replace and give the text back as typed.
    if (!lexer.zerlege(f->m_tokens)) {
        f->m_tokens.clear();
        f->m_fehler = lexer.fehler();
        return f;
    }
    FormelParser parser(f->m_tokens, f->m_knoten);
    f->m_wurzel = parser.parse();
    if (f->m_wurzel < 0) {
        f->m_knoten.clear();
        f->m_fehler = parser.fehler();
        return f;
    }
    // A parsed formula is computable unless it holds a bare name or a call to a function missing
    // from the parser's table. m_bezuege gathers every reference node, single cells and ranges
    // alike, in node order.
    f->m_berechenbar = true;
    for (const Knoten& k : f->m_knoten) {
        if (k.art == Knoten::Art::Bezug)
            f->m_bezuege.append(k.bereich);
        if (k.art == Knoten::Art::Name || (k.art == Knoten::Art::Aufruf && k.funktion == Funktion::Unbekannt))
            f->m_berechenbar = false;
    }
    return f;
}

// Sets letztes to the last token of the reference starting at token i and returns the text
// position after it. For "B2:C5" the tokens Zelle, Doppelpunkt, Zelle give letztes = i + 2; for a
// lone cell letztes = i.
qsizetype Formel::bezugsende(size_t i, size_t& letztes) const
{
    letztes = i;
    if (i + 2 < m_tokens.size() && m_tokens[i + 1].art == Token::Art::Doppelpunkt
        && m_tokens[i + 2].art == Token::Art::Zelle)
        letztes = i + 2;
    return m_tokens[letztes].anfang + m_tokens[letztes].laenge;
}

std::shared_ptr<const Formel> Formel::verschoben(int zeilen, int spalten) const
{
    QVector<Ersetzung> ersetzungen;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i].art != Token::Art::Zelle)
            continue;
        size_t letztes;
        const qsizetype ende = bezugsende(i, letztes);
        QVector<Ersetzung> ecken;
        bool abgeschnitten = false;
        // Steps by two to visit both corners and skip the colon. Example: "A1+B$2" moved by one
        // row and one column gives "B2+C$2", because the row of B$2 is fixed.
        for (size_t j = i; j <= letztes; j += 2) {
            const Token& t = m_tokens[j];
            const Adresse a{t.zelle.zeile + (t.zeileFest ? 0 : zeilen),
                            t.zelle.spalte + (t.spalteFest ? 0 : spalten)};
            abgeschnitten = abgeschnitten || !a.gueltig();
            ecken.append({t.anfang, t.anfang + t.laenge, bezugText(a, t.spalteFest, t.zeileFest)});
        }
        // A range with a corner off the sheet is lost as a whole.
        if (abgeschnitten)
            ersetzungen.append({m_tokens[i].anfang, ende, fehlerCode(Fehler::Bezug)});
        else
            ersetzungen += ecken;
        // Jumping to the last corner keeps the second corner of a range from being moved again as
        // a cell of its own.
        i = letztes;
    }
    return ausText(ersetze(ersetzungen));
}

QString Formel::fuerDatei() const
{
    QVector<Ersetzung> ersetzungen;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        const Token& t = m_tokens[i];
        const qsizetype ende = t.anfang + t.laenge;
        // Only references, words, separators and error values are rewritten; numbers, texts,
        // operators and spaces keep their typed form, so "round(2.5; 0)" becomes "ROUND(2.5, 0)".
        if (t.art == Token::Art::Zelle)
            ersetzungen.append({t.anfang, ende, bezugText(t.zelle, t.spalteFest, t.zeileFest)});
        else if (t.art == Token::Art::Wort)
            ersetzungen.append({t.anfang, ende, inGrossbuchstaben(t.text)});
        else if (t.art == Token::Art::Trenner)
            ersetzungen.append({t.anfang, ende, QStringLiteral(",")});
        else if (t.art == Token::Art::Fehlerwert)
            ersetzungen.append({t.anfang, ende, fehlerCode(t.fehler)});
    }
    return ersetze(ersetzungen);
}

// Expects the replacements sorted by position and not overlapping, and copies the text between
// them untouched. Example: the text "A1+1" with {0, 2, "B2"} gives "B2+1".
QString Formel::ersetze(const QVector<Ersetzung>& ersetzungen) const
{
    QString aus;
    qsizetype pos = 0;
    for (const Ersetzung& e : ersetzungen) {
        aus += QStringView(m_text).mid(pos, e.anfang - pos);
        aus += e.text;
        pos = e.ende;
    }
    aus += QStringView(m_text).mid(pos);
    return aus;
}
