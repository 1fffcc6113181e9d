#include "Funktionen.h"

#include "platform/core/Zahlen.h"
#include "platform/sheet/Zahlenformat.h"

#include <cmath>

std::optional<double> alsZahl(const Wert& w)
{
    if (w.istLeer())
        return 0.0;
    if (w.istZahl())
        return w.zahl();
    if (w.istWahrheit())
        return w.wahrheit() ? 1.0 : 0.0;
    if (w.istText())
        return zahlen::leseZahl(w.text());
    return std::nullopt;
}

QString alsText(const Wert& w)
{
    return Zahlenformat::stelleDar(w, QString()).text;
}

Wert pruefeZahl(double z)
{
    return std::isfinite(z) ? Wert(z) : Wert(Fehler::Zahl);
}

Wert Funktionen::rufe(Funktion f, const QVector<Argument>& argumente) const
{
    switch (f) {
    case Funktion::Summe: return summe(argumente);
    case Funktion::Min: return minimum(argumente, false);
    case Funktion::Max: return minimum(argumente, true);
    case Funktion::Und: return logisch(argumente, true);
    case Funktion::Oder: return logisch(argumente, false);
    case Funktion::Runden: return runden(argumente);
    case Funktion::Abs: {
        const Wert w = einzelwert(argumente.value(0));
        if (w.istFehler())
            return w;
        const auto z = alsZahl(w);
        return z ? Wert(std::fabs(*z)) : Wert(Fehler::Wert);
    }
    case Funktion::Nicht: {
        const Wert w = einzelwert(argumente.value(0));
        if (w.istFehler())
            return w;
        const auto z = w.istText() ? std::nullopt : alsZahl(w);
        return z ? Wert(*z == 0.0) : Wert(Fehler::Wert);
    }
    case Funktion::Wenn:
    case Funktion::Unbekannt:
        break;
    }
    return Fehler::Name;
}

Wert Funktionen::einzelwert(const Argument& a) const
{
    if (!a.bezug)
        return a.wert;
    if (a.bezug->zellen() != 1)
        return Fehler::Wert;
    return m_quelle.wert(a.bezug->von);
}

std::optional<Fehler> Funktionen::fuerJedeZahl(const QVector<Argument>& argumente,
                                              const std::function<void(double)>& tue) const
{
    std::optional<Fehler> fehler;
    for (const Argument& a : argumente) {
        if (a.bezug) {
            m_quelle.fuerJedenWert(*a.bezug, [&](const Wert& w) {
                if (fehler)
                    return;
                if (w.istFehler())
                    fehler = w.fehler();
                else if (w.istZahl())
                    tue(w.zahl());
            });
        } else if (a.wert.istFehler()) {
            fehler = a.wert.fehler();
        } else if (const auto z = alsZahl(a.wert)) {
            tue(*z);
        } else {
            fehler = Fehler::Wert;
        }
        if (fehler)
            return fehler;
    }
    return std::nullopt;
}

Wert Funktionen::summe(const QVector<Argument>& argumente) const
{
    double summe = 0.0;
    if (const auto f = fuerJedeZahl(argumente, [&](double z) { summe += z; }))
        return *f;
    return pruefeZahl(summe);
}

Wert Funktionen::minimum(const QVector<Argument>& argumente, bool groesstes) const
{
    std::optional<double> ergebnis;
    const auto f = fuerJedeZahl(argumente, [&](double z) {
        if (!ergebnis || (groesstes ? z > *ergebnis : z < *ergebnis))
            ergebnis = z;
    });
    if (f)
        return *f;
    return ergebnis.value_or(0.0);  // no number at all gives 0
}

Wert Funktionen::logisch(const QVector<Argument>& argumente, bool alle) const
{
    int gezaehlt = 0;
    bool ergebnis = alle;
    std::optional<Fehler> fehler;
    auto nimm = [&](bool b) {
        ++gezaehlt;
        ergebnis = alle ? (ergebnis && b) : (ergebnis || b);
    };
    for (const Argument& a : argumente) {
        if (a.bezug) {
            m_quelle.fuerJedenWert(*a.bezug, [&](const Wert& w) {
                if (w.istFehler() && !fehler)
                    fehler = w.fehler();
                else if (w.istZahl() || w.istWahrheit())
                    nimm(alsZahl(w).value_or(0.0) != 0.0);
            });
        } else if (a.wert.istFehler()) {
            fehler = a.wert.fehler();
        } else if (a.wert.istText()) {
            fehler = Fehler::Wert;
        } else {
            nimm(alsZahl(a.wert).value_or(0.0) != 0.0);
        }
        if (fehler)
            return *fehler;
    }
    if (gezaehlt == 0)
        return Fehler::Wert;
    return ergebnis;
}

Wert Funktionen::runden(const QVector<Argument>& argumente) const
{
    const Wert w = einzelwert(argumente.value(0));
    const Wert s = einzelwert(argumente.value(1));
    if (w.istFehler())
        return w;
    if (s.istFehler())
        return s;
    const auto zahl = alsZahl(w);
    const auto stellen = alsZahl(s);
    if (!zahl || !stellen)
        return Fehler::Wert;
    if (std::fabs(*stellen) > 300)
        return *zahl;
    // Spreadsheet ROUND rounds halves away from zero, and on the decimal
    // value the user sees: 2.675 is 2.67499999… in binary, yet rounds to
    // 2.68. Fifteen significant digits undo the binary representation.
    const double faktor = std::pow(10.0, std::trunc(*stellen));
    const double skaliert = QString::number(*zahl * faktor, 'g', 15).toDouble();
    return pruefeZahl(std::round(skaliert) / faktor);
}
