/*
 * Scans a formula from left to right and picks a reader by the first character. Digits, or a dot
 * before a digit, start a number; a quote starts a text; "#" starts an error value; a letter, "_"
 * or "$" starts a word or reference; anything else is read as an operator. Each token records its
 * start and length, and the list always ends with an Ende token. A reader that fails leaves a
 * German message in m_fehler and stops the scan.
 */
#include "FormelLexer.h"

#include <QLocale>

namespace {

// Only ASCII digits count. Any other digit is not a letter either, so it reaches liesOperator and
// is refused.
bool istZiffer(QChar c) { return c >= u'0' && c <= u'9'; }
bool istBuchstabe(QChar c) { return c.isLetter() || c == u'_'; }

}  // namespace

// "$" goes before the column name when spalteFest is set and before the row number when zeileFest
// is set.
QString bezugText(Adresse a, bool spalteFest, bool zeileFest)
{
    return (spalteFest ? QStringLiteral("$") : QString()) + spaltenName(a.spalte)
        + (zeileFest ? QStringLiteral("$") : QString()) + QString::number(a.zeile);
}

bool FormelLexer::zerlege(std::vector<Token>& tokens)
{
    while (true) {
        while (m_pos < m_formel.size() && m_formel[m_pos].isSpace())
            ++m_pos;
        Token t;
        t.anfang = m_pos;
        // The Ende token has length 0 and starts after any trailing spaces, so the parser can
        // report where the formula stops.
        if (m_pos >= m_formel.size()) {
            tokens.push_back(t);
            return true;
        }
        const QChar c = m_formel[m_pos];
        bool ok = true;
        // ".5" is read as a number. A lone "." goes to liesOperator and is refused.
        if (istZiffer(c) || (c == u'.' && m_pos + 1 < m_formel.size() && istZiffer(m_formel[m_pos + 1])))
            ok = liesZahl(t);
        else if (c == u'"')
            ok = liesText(t);
        else if (c == u'#')
            ok = liesFehlerwert(t);
        else if (istBuchstabe(c) || c == u'$')
            liesWort(t);
        else
            ok = liesOperator(t);
        if (!ok)
            return false;
        // The length covers only the token: leading spaces were skipped before anfang was set.
        t.laenge = m_pos - t.anfang;
        tokens.push_back(t);
    }
}

bool FormelLexer::liesZahl(Token& t)
{
    const qsizetype anfang = m_pos;
    while (m_pos < m_formel.size() && istZiffer(m_formel[m_pos]))
        ++m_pos;
    if (m_pos < m_formel.size() && m_formel[m_pos] == u'.') {
        ++m_pos;
        while (m_pos < m_formel.size() && istZiffer(m_formel[m_pos]))
            ++m_pos;
    }
    // An exponent is taken only when a digit follows it. In "2E" or "2e+" the "E" stays unread and
    // starts the next token, a word.
    if (m_pos < m_formel.size() && (m_formel[m_pos] == u'e' || m_formel[m_pos] == u'E')) {
        qsizetype p = m_pos + 1;
        if (p < m_formel.size() && (m_formel[p] == u'+' || m_formel[p] == u'-'))
            ++p;
        if (p < m_formel.size() && istZiffer(m_formel[p])) {
            while (p < m_formel.size() && istZiffer(m_formel[p]))
                ++p;
            m_pos = p;
        }
    }
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's locale. A value beyond the
    // range of double, such as 1e999, fails here.
    t.zahl = QLocale::c().toDouble(m_formel.mid(anfang, m_pos - anfang), &ok);
    if (!ok) {
        m_fehler = QStringLiteral("Die Zahl „%1“ ist zu groß.").arg(m_formel.mid(anfang, m_pos - anfang));
        return false;
    }
    t.art = Token::Art::Zahl;
    return true;
}

bool FormelLexer::liesText(Token& t)
{
    // Skips the opening quote. The closing quote ends the token and counts in its length.
    ++m_pos;
    while (m_pos < m_formel.size()) {
        const QChar c = m_formel[m_pos++];
        if (c != u'"') {
            t.text += c;
        } else if (m_pos < m_formel.size() && m_formel[m_pos] == u'"') {
            t.text += c;  // "" stands for one quote
            ++m_pos;
        } else {
            t.art = Token::Art::Text;
            return true;
        }
    }
    m_fehler = QStringLiteral("Ein Text in Anführungszeichen ist nicht abgeschlossen.");
    return false;
}

bool FormelLexer::liesFehlerwert(Token& t)
{
    static const Fehler alle[] = {Fehler::DivNull, Fehler::Wert, Fehler::Bezug, Fehler::Name,
                                  Fehler::Zahl, Fehler::NV, Fehler::Zirkel};
    // Each error is tried in its code form and its text form, ignoring case, in table order; the
    // first prefix that matches is consumed.
    for (Fehler f : alle) {
        for (const QString& text : {fehlerCode(f), fehlerText(f)}) {
            if (m_formel.mid(m_pos).startsWith(text, Qt::CaseInsensitive)) {
                m_pos += text.size();
                t.art = Token::Art::Fehlerwert;
                t.fehler = f;
                return true;
            }
        }
    }
    // The position is given counted from 1.
    m_fehler = QStringLiteral("Unbekannter Fehlerwert an Stelle %1.").arg(m_pos + 1);
    return false;
}

void FormelLexer::liesWort(Token& t)
{
    const qsizetype anfang = m_pos;
    // A word may hold letters, digits, "_", "$" and ".", so "$B$3" and dotted names are read
    // whole.
    while (m_pos < m_formel.size()
           && (istBuchstabe(m_formel[m_pos]) || istZiffer(m_formel[m_pos]) || m_formel[m_pos] == u'$'
               || m_formel[m_pos] == u'.'))
        ++m_pos;
    const QStringView wort = m_formel.mid(anfang, m_pos - anfang);
    qsizetype danach = m_pos;
    while (danach < m_formel.size() && m_formel[danach].isSpace())
        ++danach;
    // A word followed by "(", even after spaces, is never taken as a reference, so a call whose
    // name looks like a cell stays a Wort.
    const bool aufruf = danach < m_formel.size() && m_formel[danach] == u'(';
    if (!aufruf) {
        if (const auto a = leseAdresse(wort)) {
            t.art = Token::Art::Zelle;
            t.zelle = *a;
            // A leading "$" fixes the column; any later "$" is taken as fixing the row, so "B$3"
            // has zeileFest only.
            t.spalteFest = wort.startsWith(u'$');
            t.zeileFest = wort.mid(1).contains(u'$');
            return;
        }
    }
    t.art = Token::Art::Wort;
    t.text = wort.toString();
}

bool FormelLexer::liesOperator(Token& t)
{
    const QChar c = m_formel[m_pos];
    // At the end of the text n is a null QChar, which matches no two-character form.
    const QChar n = m_pos + 1 < m_formel.size() ? m_formel[m_pos + 1] : QChar();
    ++m_pos;
    switch (c.unicode()) {
    case u'(': t.art = Token::Art::KlammerAuf; return true;
    case u')': t.art = Token::Art::KlammerZu; return true;
    case u',':
    case u';': t.art = Token::Art::Trenner; return true;
    case u':': t.art = Token::Art::Doppelpunkt; return true;
    case u'+': case u'-': case u'*': case u'/': case u'^': case u'&': case u'%': case u'=':
        t.art = Token::Art::Operator;
        t.text = c;
        return true;
    case u'<':
    case u'>':
        t.art = Token::Art::Operator;
        t.text = c;
        // Joins "<=", ">=" and "<>" into one token. "><" stays as two single operators.
        if (n == u'=' || (c == u'<' && n == u'>')) {
            t.text += n;
            ++m_pos;
        }
        return true;
    default:
        // m_pos was already advanced, so here it equals the 1-based position of c.
        m_fehler = QStringLiteral("Das Zeichen „%1“ an Stelle %2 gehört in keine Formel.").arg(c).arg(m_pos);
        return false;
    }
}
