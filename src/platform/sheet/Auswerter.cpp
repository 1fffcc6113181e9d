#include "Auswerter.h"

#include <cmath>

namespace {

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
    if (x.istLeer())
        x = y.istText() ? Wert(QString()) : y.istWahrheit() ? Wert(false) : Wert(0.0);
    if (y.istLeer())
        y = x.istText() ? Wert(QString()) : x.istWahrheit() ? Wert(false) : Wert(0.0);
    if (rang(x) != rang(y))
        return rang(x) - rang(y);
    if (x.istText())
        return x.text().compare(y.text(), Qt::CaseInsensitive);
    const double p = x.istWahrheit() ? double(x.wahrheit()) : x.zahl();
    const double q = y.istWahrheit() ? double(y.wahrheit()) : y.zahl();
    return p < q ? -1 : (p > q ? 1 : 0);
}

Wert Auswerter::ergebnis() const
{
    if (!m_formel.gueltig())
        return Fehler::Name;
    Wert w = werte(m_formel.wurzel());
    if (w.istLeer())
        return 0.0;
    return w;
}

Wert Auswerter::werte(int index) const
{
    const Knoten& k = m_formel.knoten()[size_t(index)];
    switch (k.art) {
    case Knoten::Art::Leer:
        return Wert();
    case Knoten::Art::Konstante:
        return k.konstante;
    case Knoten::Art::Bezug:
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
        return k.art == Knoten::Art::Negation ? -*z : *z / 100.0;
    }
    case Knoten::Art::Verknuepfung: {
        const Wert a = werte(k.kinder[0]);
        if (a.istFehler())
            return a;
        const Wert b = werte(k.kinder[1]);
        if (b.istFehler())
            return b;
        return verknuepfe(k.op, a, b);
    }
    case Knoten::Art::Aufruf:
        return k.funktion == Funktion::Wenn ? wenn(k) : rufe(k);
    }
    return Fehler::Wert;
}

Wert Auswerter::verknuepfe(Operator op, const Wert& a, const Wert& b) const
{
    switch (op) {
    case Operator::Verkettung:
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
    case Operator::Durch:
        if (*y == 0.0)
            return Fehler::DivNull;
        return pruefeZahl(*x / *y);
    case Operator::Hoch:
        if (*x == 0.0 && *y == 0.0)
            return Fehler::Zahl;
        if (*x == 0.0 && *y < 0.0)
            return Fehler::DivNull;
        return pruefeZahl(std::pow(*x, *y));
    default:
        return Fehler::Wert;
    }
}

Wert Auswerter::wenn(const Knoten& k) const
{
    const Wert bedingung = werte(k.kinder[0]);
    if (bedingung.istFehler())
        return bedingung;
    bool wahr;
    if (bedingung.istText()) {
        if (bedingung.text().compare(u"TRUE", Qt::CaseInsensitive) == 0)
            wahr = true;
        else if (bedingung.text().compare(u"FALSE", Qt::CaseInsensitive) == 0)
            wahr = false;
        else
            return Fehler::Wert;
    } else {
        wahr = alsZahl(bedingung).value_or(0.0) != 0.0;
    }
    if (wahr)
        return werte(k.kinder[1]);
    if (k.kinder.size() < 3)
        return false;
    return werte(k.kinder[2]);
}

Wert Auswerter::rufe(const Knoten& k) const
{
    if (k.funktion == Funktion::Unbekannt)
        return Fehler::Name;
    QVector<Argument> argumente;
    argumente.reserve(k.kinder.size());
    for (int kind : k.kinder) {
        const Knoten& a = m_formel.knoten()[size_t(kind)];
        if (a.art == Knoten::Art::Bezug)
            argumente.append({a.bereich, Wert()});
        else
            argumente.append({std::nullopt, werte(kind)});
    }
    return m_funktionen.rufe(k.funktion, argumente);
}
