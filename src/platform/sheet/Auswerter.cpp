/*
 * Evaluates a parsed formula tree to a single Wert. ergebnis starts at the root node and werte
 * dispatches on each node's kind. Left-nested operator chains go to kette and then verknuepfe, IF
 * goes to wenn, and other calls go to rufe. rufe turns each child into an Argument through
 * argument, so that cell references reach the function table as ranges. In operators and IF, an
 * error operand becomes the result, and vergleiche orders values for the comparison operators.
 */
#include "Auswerter.h"

#include <cmath>

namespace {

// Gives the kind rank that vergleiche orders by. Texts rank 1, truth values 2, and anything else
// (numbers) 0, so 5 against "a" gives 0 - 1 = -1.
int rang(const Wert& w)
{
    if (w.istText())
        return 1;
    if (w.istWahrheit())
        return 2;
    return 0;
}

}  // namespace

int vergleiche(const Wert& a, const Wert& b)
{
    Wert x = a;
    Wert y = b;
    // An empty side takes the empty form of its partner's kind, so an empty cell equals "" or 0.
    // When both are empty, x first becomes 0.0 and then y follows it to 0.0.
    if (x.istLeer())
        x = y.istText() ? Wert(QString()) : y.istWahrheit() ? Wert(false) : Wert(0.0);
    if (y.istLeer())
        y = x.istText() ? Wert(QString()) : x.istWahrheit() ? Wert(false) : Wert(0.0);
    // Values of different kinds are ordered by rank alone. For example, TRUE against "x" gives 2 -
    // 1 = 1.
    if (rang(x) != rang(y))
        return rang(x) - rang(y);
    if (x.istText())
        return x.text().compare(y.text(), Qt::CaseInsensitive);
    // Both sides have the same rank here, so truth values compare as 0 and 1 among themselves.
    const double p = x.istWahrheit() ? double(x.wahrheit()) : x.zahl();
    const double q = y.istWahrheit() ? double(y.wahrheit()) : y.zahl();
    return p < q ? -1 : (p > q ? 1 : 0);
}

Wert Auswerter::ergebnis() const
{
    // A formula that failed to parse gives Fehler::Name without evaluating any node.
    if (!m_formel.gueltig())
        return Fehler::Name;
    Wert w = werte(m_formel.wurzel());
    if (w.istLeer())
        return 0.0;
    return w;
}

Wert Auswerter::werte(int index) const
{
    // Nodes live in one flat array, and children are referred to by their index into it.
    const Knoten& k = m_formel.knoten()[size_t(index)];
    switch (k.art) {
    case Knoten::Art::Leer:
        return Wert();
    case Knoten::Art::Konstante:
        return k.konstante;
    case Knoten::Art::Bezug:
        // A single cell, or a range covering exactly one cell, reads the value at its top-left
        // corner. Functions see larger ranges through argument instead.
        if (k.istBereich && k.bereich.zellen() != 1)
            return Fehler::Wert;  // a range where one value is wanted
        return m_quelle.wert(k.bereich.von);
    case Knoten::Art::Name:
        return Fehler::Name;
    case Knoten::Art::Negation:
    case Knoten::Art::Prozent: {
        const Wert w = werte(k.kinder[0]);
        if (w.istFehler())
            return w;
        const auto z = alsZahl(w);
        if (!z)
            return Fehler::Wert;
        // Percent divides by 100, so 50% gives 0.5. A Negation node flips the sign only for Minus;
        // any other operator keeps the number.
        if (k.art == Knoten::Art::Prozent)
            return *z / 100.0;
        return k.op == Operator::Minus ? -*z : *z;
    }
    case Knoten::Art::Verknuepfung:
        return kette(index);
    case Knoten::Art::Aufruf:
        return k.funktion == Funktion::Wenn ? wenn(k) : rufe(k);
    }
    return Fehler::Wert;
}

Wert Auswerter::kette(int index) const
{
    // "A1+A2+…+A4000" nests to the left; walking down in a loop keeps the
    // stack flat however long the chain.
    QVarLengthArray<int, 16> oben;
    // For "A1+A2+A3", parsed as ((A1+A2)+A3), oben gets the outer node and then the inner one, and
    // index ends on A1.
    while (m_formel.knoten()[size_t(index)].art == Knoten::Art::Verknuepfung) {
        oben.append(index);
        index = m_formel.knoten()[size_t(index)].kinder[0];
    }
    Wert a = werte(index);
    // Applies the operators from the innermost outwards. An error on the left stops the loop
    // before the next right operand is evaluated; an error on the right replaces the result.
    for (qsizetype i = oben.size() - 1; i >= 0; --i) {
        if (a.istFehler())
            return a;
        const Knoten& k = m_formel.knoten()[size_t(oben[i])];
        const Wert b = werte(k.kinder[1]);
        a = b.istFehler() ? b : verknuepfe(k.op, a, b);
    }
    return a;
}

Wert Auswerter::verknuepfe(Operator op, const Wert& a, const Wert& b) const
{
    switch (op) {
    case Operator::Verkettung:
        // Concatenation and the comparisons accept any kinds; only the arithmetic below needs both
        // operands to pass alsZahl.
        return QString(alsText(a) + alsText(b));
    case Operator::Gleich: return vergleiche(a, b) == 0;
    case Operator::Ungleich: return vergleiche(a, b) != 0;
    case Operator::Kleiner: return vergleiche(a, b) < 0;
    case Operator::Groesser: return vergleiche(a, b) > 0;
    case Operator::KleinerGleich: return vergleiche(a, b) <= 0;
    case Operator::GroesserGleich: return vergleiche(a, b) >= 0;
    default:
        break;
    }
    const auto x = alsZahl(a);
    const auto y = alsZahl(b);
    if (!x || !y)
        return Fehler::Wert;
    switch (op) {
    case Operator::Plus: return pruefeZahl(*x + *y);
    case Operator::Minus: return pruefeZahl(*x - *y);
    case Operator::Mal: return pruefeZahl(*x * *y);
    // Division by zero gives Fehler::DivNull; every other arithmetic result goes through
    // pruefeZahl.
    case Operator::Durch:
        if (*y == 0.0)
            return Fehler::DivNull;
        return pruefeZahl(*x / *y);
    case Operator::Hoch:
        // 0^0 gives Fehler::Zahl and 0 to a negative power gives Fehler::DivNull, before std::pow
        // is reached.
        if (*x == 0.0 && *y == 0.0)
            return Fehler::Zahl;
        if (*x == 0.0 && *y < 0.0)
            return Fehler::DivNull;
        return pruefeZahl(std::pow(*x, *y));
    default:
        return Fehler::Wert;
    }
}

// Turns the first child into a truth value, or returns nullopt with the error written to fehler.
// The texts TRUE/WAHR and FALSE/FALSCH in any case count as truth values; any other text is
// Fehler::Wert. A value alsZahl cannot convert counts as false.
std::optional<bool> Auswerter::bedingung(const Knoten& k, Wert& fehler) const
{
    const Wert b = werte(k.kinder[0]);
    if (b.istFehler()) {
        fehler = b;
        return std::nullopt;
    }
    if (b.istText()) {
        if (b.text().compare(u"TRUE", Qt::CaseInsensitive) == 0 || b.text().compare(u"WAHR", Qt::CaseInsensitive) == 0)
            return true;
        if (b.text().compare(u"FALSE", Qt::CaseInsensitive) == 0 || b.text().compare(u"FALSCH", Qt::CaseInsensitive) == 0)
            return false;
        fehler = Fehler::Wert;
        return std::nullopt;
    }
    return alsZahl(b).value_or(0.0) != 0.0;
}

Wert Auswerter::wenn(const Knoten& k) const
{
    Wert fehler;
    const auto wahr = bedingung(k, fehler);
    if (!wahr)
        return fehler;
    if (*wahr)
        return werte(k.kinder[1]);
    // IF with no else-branch gives FALSE when the condition fails.
    if (k.kinder.size() < 3)
        return false;
    return werte(k.kinder[2]);
}

// Cell and range nodes come back as a Bereich with an empty Wert. IF is resolved like wenn but
// recurses through argument, so the chosen branch stays a reference. INDEX is resolved by
// indexBereich to either a range or a value. Every other node is evaluated to a value.
Argument Auswerter::argument(int index) const
{
    const Knoten& k = m_formel.knoten()[size_t(index)];
    if (k.art == Knoten::Art::Bezug)
        return {k.bereich, Wert()};
    if (k.art == Knoten::Art::Aufruf && k.funktion == Funktion::Wenn) {
        Wert fehler;
        const auto wahr = bedingung(k, fehler);
        if (!wahr)
            return {std::nullopt, fehler};
        if (*wahr)
            return argument(k.kinder[1]);
        if (k.kinder.size() < 3)
            return {std::nullopt, false};
        return argument(k.kinder[2]);
    }
    if (k.art == Knoten::Art::Aufruf && k.funktion == Funktion::Index) {
        QVector<Argument> argumente;
        for (int kind : k.kinder)
            argumente.append(argument(kind));
        const auto ziel = m_funktionen.indexBereich(argumente);
        if (const Bereich* b = std::get_if<Bereich>(&ziel))
            return {*b, Wert()};
        return {std::nullopt, std::get<Wert>(ziel)};
    }
    return {std::nullopt, werte(index)};
}

Wert Auswerter::rufe(const Knoten& k) const
{
    // An unknown function gives Fehler::Name before any of its arguments is evaluated.
    if (k.funktion == Funktion::Unbekannt)
        return Fehler::Name;
    QVector<Argument> argumente;
    argumente.reserve(k.kinder.size());
    for (int kind : k.kinder)
        argumente.append(argument(kind));
    return m_funktionen.rufe(k.funktion, argumente);
}
