/*
 * A recursive-descent parser that appends nodes to a shared vector and refers to children by
 * index. A node is therefore stored after its children, and the root comes last. Each precedence
 * level calls the next tighter level for its operands and loops over its own operators, which
 * makes the binary operators left-associative. Every node passes through neu, which keeps
 * evaluation depth in m_tiefe, while parentheses, calls, signs and percent signs are bounded by
 * maxVerschachtelung. A failure returns -1 up the chain, and the table of functions also fixes how
 * many arguments each call takes.
 */
#include "FormelParser.h"

#include <algorithm>

namespace {

// A function's spreadsheet name, the Funktion it maps to, and the fewest and most arguments a call
// may pass.
struct Signatur {
    const char16_t* name;
    Funktion funktion;
    int min;
    int max;
};

constexpr Signatur signaturen[] = {
    {u"SUM", Funktion::Summe, 1, 255},          {u"MIN", Funktion::Min, 1, 255},
    {u"MAX", Funktion::Max, 1, 255},            {u"AVERAGE", Funktion::Mittelwert, 1, 255},
    {u"COUNT", Funktion::Anzahl, 1, 255},       {u"COUNTA", Funktion::Anzahl2, 1, 255},
    {u"COUNTIF", Funktion::ZaehlenWenn, 2, 2},  {u"SUMIF", Funktion::SummeWenn, 2, 3},
    {u"SUMPRODUCT", Funktion::Summenprodukt, 1, 255},
    {u"ROUND", Funktion::Runden, 2, 2},         {u"ROUNDUP", Funktion::Aufrunden, 2, 2},
    {u"ROUNDDOWN", Funktion::Abrunden, 2, 2},   {u"INT", Funktion::Ganzzahl, 1, 1},
    {u"MOD", Funktion::Rest, 2, 2},             {u"ABS", Funktion::Abs, 1, 1},
    {u"POWER", Funktion::Potenz, 2, 2},         {u"SQRT", Funktion::Wurzel, 1, 1},
    {u"IF", Funktion::Wenn, 2, 3},              {u"IFERROR", Funktion::Wennfehler, 2, 2},
    {u"AND", Funktion::Und, 1, 255},            {u"OR", Funktion::Oder, 1, 255},
    {u"NOT", Funktion::Nicht, 1, 1},            {u"ISBLANK", Funktion::IstLeer, 1, 1},
    {u"ISNUMBER", Funktion::IstZahl, 1, 1},     {u"TODAY", Funktion::Heute, 0, 0},
    {u"DATE", Funktion::Datum, 3, 3},           {u"YEAR", Funktion::Jahr, 1, 1},
    {u"MONTH", Funktion::Monat, 1, 1},          {u"DAY", Funktion::Tag, 1, 1},
    {u"TEXT", Funktion::Text, 2, 2},            {u"LEFT", Funktion::Links, 1, 2},
    {u"RIGHT", Funktion::Rechts, 1, 2},         {u"MID", Funktion::Teil, 3, 3},
    {u"LEN", Funktion::Laenge, 1, 1},           {u"UPPER", Funktion::Gross, 1, 1},
    {u"LOWER", Funktion::Klein, 1, 1},          {u"TRIM", Funktion::Glaetten, 1, 1},
    {u"CONCATENATE", Funktion::Verketten, 1, 255},
    {u"VLOOKUP", Funktion::SVerweis, 3, 4},     {u"MATCH", Funktion::Vergleich, 2, 3},
    {u"INDEX", Funktion::Index, 2, 3},
};

// Unbekannt has no entry and gives nullptr, so calls to unknown functions skip the argument count
// check.
const Signatur* signaturVon(Funktion f)
{
    for (const auto& s : signaturen)
        if (s.funktion == f)
            return &s;
    return nullptr;
}

}  // namespace

// Matching ignores case, so "Sum" and "SUM" both give Summe. Any other name gives Unbekannt: the
// formula still parses but is not computable.
Funktion funktionNamens(QStringView name)
{
    for (const auto& s : signaturen)
        if (name.compare(QStringView(s.name), Qt::CaseInsensitive) == 0)
            return s.funktion;
    return Funktion::Unbekannt;
}

int FormelParser::parse()
{
    // Only the Ende token is left when the text is empty or holds nothing but spaces.
    if (aktuell().art == Token::Art::Ende)
        return scheitere(QStringLiteral("Die Formel ist leer."));
    const int wurzel = vergleich();
    if (wurzel < 0)
        return -1;
    // Tokens left after a complete expression, as in "1 2" or "A1)", are refused with their
    // 1-based position.
    if (aktuell().art != Token::Art::Ende)
        return scheitere(QStringLiteral("Unerwartetes Zeichen an Stelle %1.").arg(aktuell().anfang + 1));
    return wurzel;
}

// Keeps the first reason. The innermost failure is recorded first, and the outer levels that fail
// with it do not overwrite it.
int FormelParser::scheitere(const QString& grund)
{
    if (m_fehler.isEmpty())
        m_fehler = grund;
    return -1;
}

// Example: for "A1+A2+A3" each reference has depth 1. A1+A2 takes max(1 - 1, 1) + 1 = 2, and
// adding A3 takes max(2 - 1, 1) + 1 = 2, so a long chain stays at depth 2.
int FormelParser::neu(Knoten k)
{
    // The evaluator walks down the left operands of a chain ("A1+A2+…")
    // in a loop, so only the other children add to the depth it recurses.
    int tiefe = 0;
    for (qsizetype i = 0; i < k.kinder.size(); ++i)
        tiefe = std::max(tiefe, m_tiefe[size_t(k.kinder[i])] + (k.art == Knoten::Art::Verknuepfung && i == 0 ? -1 : 0));
    // A refused node is not stored, so the indices already handed out stay valid.
    if (tiefe + 1 > maxTiefe)
        return scheitere(QStringLiteral("Die Formel ist zu tief verschachtelt."));
    m_knoten.push_back(std::move(k));
    m_tiefe.push_back(tiefe + 1);
    return int(m_knoten.size()) - 1;
}

int FormelParser::verknuepfe(Operator op, int links, int rechts)
{
    if (links < 0 || rechts < 0)
        return -1;
    Knoten k;
    k.art = Knoten::Art::Verknuepfung;
    k.op = op;
    k.kinder = {links, rechts};
    return neu(std::move(k));
}

bool FormelParser::istOperator(const char16_t* text) const
{
    return aktuell().art == Token::Art::Operator && aktuell().text == QStringView(text);
}

int FormelParser::vergleich()
{
    // Order does not matter here: the lexer already joined "<=" and ">=" into single tokens, and
    // istOperator compares the whole text.
    static const std::pair<const char16_t*, Operator> ops[] = {
        {u"=", Operator::Gleich},         {u"<>", Operator::Ungleich},
        {u"<", Operator::Kleiner},        {u">", Operator::Groesser},
        {u"<=", Operator::KleinerGleich}, {u">=", Operator::GroesserGleich},
    };
    int links = verkettung();
    while (links >= 0) {
        const auto* treffer = std::find_if(std::begin(ops), std::end(ops),
                                           [this](const auto& o) { return istOperator(o.first); });
        if (treffer == std::end(ops))
            break;
        ++m_pos;
        // Comparisons chain from the left: "1<2<3" is parsed as (1<2)<3. If the right operand
        // fails, verknuepfe passes the -1 through.
        links = verknuepfe(treffer->second, links, verkettung());
    }
    return links;
}

int FormelParser::verkettung()
{
    int links = summe();
    while (links >= 0 && istOperator(u"&")) {
        ++m_pos;
        links = verknuepfe(Operator::Verkettung, links, summe());
    }
    return links;
}

int FormelParser::summe()
{
    int links = produkt();
    while (links >= 0 && (istOperator(u"+") || istOperator(u"-"))) {
        // "+" and "-" share one level and group from the left, so "5-2+1" is (5-2)+1.
        const Operator op = istOperator(u"+") ? Operator::Plus : Operator::Minus;
        ++m_pos;
        links = verknuepfe(op, links, produkt());
    }
    return links;
}

int FormelParser::produkt()
{
    int links = potenz();
    while (links >= 0 && (istOperator(u"*") || istOperator(u"/"))) {
        const Operator op = istOperator(u"*") ? Operator::Mal : Operator::Durch;
        ++m_pos;
        links = verknuepfe(op, links, potenz());
    }
    return links;
}

int FormelParser::potenz()
{
    int links = prozent();
    // "^" also groups from the left: "2^3^2" is parsed as (2^3)^2.
    while (links >= 0 && istOperator(u"^")) {
        ++m_pos;
        links = verknuepfe(Operator::Hoch, links, prozent());
    }
    return links;
}

int FormelParser::prozent()
{
    int wert = vorzeichen();
    int zeichen = 0;
    // Each "%" wraps the value so far, so "50%%" is a Prozent of a Prozent. The counter bounds how
    // deep such a run can nest.
    while (wert >= 0 && istOperator(u"%")) {
        if (++zeichen > maxVerschachtelung)
            return scheitere(QStringLiteral("Die Formel hat zu viele Prozentzeichen hintereinander."));
        ++m_pos;
        Knoten k;
        k.art = Knoten::Art::Prozent;
        k.kinder = {wert};
        wert = neu(std::move(k));
    }
    return wert;
}

int FormelParser::vorzeichen()
{
    int minusse = 0;
    int zeichen = 0;
    // A run of signs is counted, not nested, and costs one node at most: "--5" gives one Negation
    // with Plus, and "---5" gives one with Minus.
    while (istOperator(u"-") || istOperator(u"+")) {
        minusse += istOperator(u"-") ? 1 : 0;
        ++zeichen;
        ++m_pos;
    }
    // The limit applies to the length of the run even though it yields a single node.
    if (zeichen > maxVerschachtelung)
        return scheitere(QStringLiteral("Die Formel hat zu viele Vorzeichen hintereinander."));
    int wert = primaer();
    if (wert >= 0 && minusse > 0) {
        // "--" cancels the sign but still asks for a number: --"5" is 5.
        Knoten k;
        k.art = Knoten::Art::Negation;
        k.op = minusse % 2 == 1 ? Operator::Minus : Operator::Plus;
        k.kinder = {wert};
        wert = neu(std::move(k));
    }
    return wert;
}

int FormelParser::primaer()
{
    const Token t = aktuell();
    Knoten k;
    switch (t.art) {
    case Token::Art::Zahl:
        ++m_pos;
        k.art = Knoten::Art::Konstante;
        k.konstante = t.zahl;
        return neu(std::move(k));
    case Token::Art::Text:
        ++m_pos;
        k.art = Knoten::Art::Konstante;
        k.konstante = t.text;
        return neu(std::move(k));
    case Token::Art::Fehlerwert:
        ++m_pos;
        k.art = Knoten::Art::Konstante;
        k.konstante = t.fehler;
        return neu(std::move(k));
    case Token::Art::Zelle:
        ++m_pos;
        return bezug(t);
    case Token::Art::Wort:
        ++m_pos;
        if (aktuell().art == Token::Art::KlammerAuf)
            return aufruf(t);
        k.art = Knoten::Art::Konstante;
        // TRUE and FALSE in any case become constants. Every other bare word becomes a Name node,
        // which makes the formula not computable.
        if (t.text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            k.konstante = true;
        else if (t.text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            k.konstante = false;
        else
            k.art = Knoten::Art::Name;
        return neu(std::move(k));
    case Token::Art::KlammerAuf: {
        ++m_pos;
        // Parentheses add no node. They count toward the nesting limit, and the counter is
        // restored once the inner expression is parsed.
        if (++m_verschachtelung > maxVerschachtelung)
            return scheitere(QStringLiteral("Die Formel ist zu tief verschachtelt."));
        const int innen = vergleich();
        --m_verschachtelung;
        if (innen < 0)
            return -1;
        if (aktuell().art != Token::Art::KlammerZu)
            return scheitere(QStringLiteral("Eine schließende Klammer fehlt."));
        ++m_pos;
        return innen;
    }
    case Token::Art::Ende:
        return scheitere(QStringLiteral("Die Formel endet unvollständig."));
    default:
        return scheitere(QStringLiteral("Unerwartetes Zeichen an Stelle %1.").arg(t.anfang + 1));
    }
}

int FormelParser::bezug(const Token& erstes)
{
    Knoten k;
    k.art = Knoten::Art::Bezug;
    // A lone cell gives a one-cell Bereich with istBereich left false.
    k.bereich = Bereich(erstes.zelle);
    if (aktuell().art == Token::Art::Doppelpunkt) {
        ++m_pos;
        // A colon must be followed by a cell, so "B2:" and "B2:Name" fail.
        if (aktuell().art != Token::Art::Zelle)
            return scheitere(QStringLiteral("Nach „:“ fehlt die zweite Zelle des Bereichs."));
        k.bereich = Bereich(erstes.zelle, aktuell().zelle);
        k.istBereich = true;
        ++m_pos;
    }
    return neu(std::move(k));
}

int FormelParser::aufruf(const Token& name)
{
    ++m_pos;  // "("
    if (++m_verschachtelung > maxVerschachtelung)
        return scheitere(QStringLiteral("Die Formel ist zu tief verschachtelt."));
    Knoten k;
    k.art = Knoten::Art::Aufruf;
    k.funktion = funktionNamens(name.text);
    // Empty parentheses give no arguments. "SUM()" then fails the count check with "SUM erwartet 1
    // bis 255 Argumente."
    if (aktuell().art != Token::Art::KlammerZu) {
        while (true) {
            int argument;
            // A missing argument, as in "IF(A1,,2)" or before a trailing ",", becomes a node built
            // from Knoten{}, so that call has three children.
            if (aktuell().art == Token::Art::Trenner || aktuell().art == Token::Art::KlammerZu)
                argument = neu(Knoten{});
            else
                argument = vergleich();
            if (argument < 0)
                return -1;
            k.kinder.append(argument);
            // Counting after each append stops the call at its 256th argument.
            if (k.kinder.size() > 255)
                return scheitere(QStringLiteral("%1 hat zu viele Argumente.").arg(name.text));
            if (aktuell().art != Token::Art::Trenner)
                break;
            ++m_pos;
        }
    }
    if (aktuell().art != Token::Art::KlammerZu)
        return scheitere(QStringLiteral("Nach den Argumenten von %1 fehlt „)“.").arg(name.text));
    ++m_pos;
    --m_verschachtelung;
    if (const Signatur* s = signaturVon(k.funktion)) {
        // Example: "round(A1)" has one child against a minimum of 2, so it fails with "ROUND
        // erwartet 2 Argument(e)."
        if (k.kinder.size() < s->min || k.kinder.size() > s->max)
            return scheitere(s->min == s->max
                                 ? QStringLiteral("%1 erwartet %2 Argument(e).").arg(name.text.toUpper()).arg(s->min)
                                 : QStringLiteral("%1 erwartet %2 bis %3 Argumente.")
                                       .arg(name.text.toUpper()).arg(s->min).arg(s->max));
    }
    return neu(std::move(k));
}
