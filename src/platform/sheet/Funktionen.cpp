/*
 * Evaluates the built-in functions on arguments that are already computed; each argument is either
 * a plain value or a reference that m_quelle reads. rufe dispatches by Funktion. Single-value
 * arguments go through einzelwert, while aggregates walk whole ranges with fuerJedenWert. alsZahl
 * and alsText convert values between kinds, and pruefeZahl turns infinite or NaN results into
 * Fehler::Zahl.
 */
#include "Funktionen.h"

#include "platform/sheet/Zahlenformat.h"
#include "platform/sheet/Zahltext.h"

#include <cmath>

// Empty counts as 0 and TRUE as 1, and text is parsed by leseTextzahl; any other value, such as an
// error, gives nothing.
std::optional<double> alsZahl(const Wert& w)
{
    if (w.istLeer())
        return 0.0;
    if (w.istZahl())
        return w.zahl();
    if (w.istWahrheit())
        return w.wahrheit() ? 1.0 : 0.0;
    if (w.istText()) {
        // "300%" is 3, as TEXT(…;"0%") writes it.
        const QString t = w.text().trimmed();
        // "300%" strips to "300", which gives 300 / 100 = 3. If the part before "%" does not
        // parse, the whole text is tried instead.
        if (t.endsWith(u'%'))
            if (const auto z = leseTextzahl(t.chopped(1)))
                return *z / 100.0;
        return leseTextzahl(w.text());
    }
    return std::nullopt;
}

QString alsText(const Wert& w)
{
    if (w.istZahl())
        return zahlAlsText(w.zahl());
    // Numbers use zahlAlsText. Every other value takes the text that Zahlenformat::stelleDar gives
    // it under an empty format.
    return Zahlenformat::stelleDar(w, QString()).text;
}

Wert pruefeZahl(double z)
{
    return std::isfinite(z) ? Wert(z) : Wert(Fehler::Zahl);
}

Wert Funktionen::rufe(Funktion f, const QVector<Argument>& a) const
{
    switch (f) {
    case Funktion::Summe: return summe(a);
    case Funktion::Min: return minimum(a, false);
    case Funktion::Max: return minimum(a, true);
    case Funktion::Mittelwert: return mittelwert(a);
    case Funktion::Anzahl: return anzahl(a);
    case Funktion::Anzahl2: return anzahl2(a);
    case Funktion::ZaehlenWenn: return zaehlenWenn(a);
    case Funktion::SummeWenn: return summeWenn(a);
    case Funktion::Summenprodukt: return summenprodukt(a);
    case Funktion::Runden:
    case Funktion::Aufrunden:
    case Funktion::Abrunden: return runden(a, f);
    case Funktion::Ganzzahl:
    case Funktion::Rest:
    case Funktion::Abs:
    case Funktion::Potenz:
    case Funktion::Wurzel: return rechne(f, a);
    case Funktion::Wennfehler: {
        // The second argument is used only when the first is an error.
        const Wert w = einzelwert(a.value(0));
        return w.istFehler() ? einzelwert(a.value(1)) : w;
    }
    case Funktion::Und: return logisch(a, true);
    case Funktion::Oder: return logisch(a, false);
    case Funktion::Nicht: return nicht(a.value(0));
    case Funktion::IstLeer: return istLeer(a.value(0));
    case Funktion::IstZahl: return einzelwert(a.value(0)).istZahl();
    case Funktion::Heute:
    case Funktion::Datum:
    case Funktion::Jahr:
    case Funktion::Monat:
    case Funktion::Tag: return datumsfunktion(f, a);
    case Funktion::Text: return textformat(a.value(0), a.value(1));
    case Funktion::Links:
    case Funktion::Rechts:
    case Funktion::Teil:
    case Funktion::Laenge:
    case Funktion::Gross:
    case Funktion::Klein:
    case Funktion::Glaetten:
    case Funktion::Verketten: return textfunktion(f, a);
    case Funktion::SVerweis: return sverweis(a);
    case Funktion::Vergleich: return vergleich(a);
    case Funktion::Index: return index(a);
    case Funktion::Wenn:
    case Funktion::Unbekannt:
        break;
    }
    // Wenn and Unbekannt end here with Fehler::Name.
    return Fehler::Name;
}

// A reference passed where one value is needed must cover exactly one cell; "A1:A3" gives
// Fehler::Wert.
Wert Funktionen::einzelwert(const Argument& a) const
{
    if (!a.bezug)
        return a.wert;
    if (a.bezug->zellen() != 1)
        return Fehler::Wert;
    return m_quelle.wert(a.bezug->von);
}

// Returns the error to pass back, or nullopt after writing the number. An error value passes
// through, and a text that is no number becomes Fehler::Wert.
std::optional<Wert> Funktionen::zahlVon(const Argument& a, double& zahl) const
{
    const Wert w = einzelwert(a);
    if (w.istFehler())
        return w;
    const auto z = alsZahl(w);
    if (!z)
        return Wert(Fehler::Wert);
    zahl = *z;
    return std::nullopt;
}

std::optional<Wert> Funktionen::textVon(const Argument& a, QString& text) const
{
    const Wert w = einzelwert(a);
    if (w.istFehler())
        return w;
    text = alsText(w);
    return std::nullopt;
}

// In ranges only numbers are passed to tue; errors stop the walk, and other values are skipped. A
// value written into the call goes through alsZahl instead, so TRUE counts as 1 and "5" as 5. The
// first error found is returned.
std::optional<Fehler> Funktionen::fuerJedeZahl(const QVector<Argument>& argumente,
                                              const std::function<void(double)>& tue) const
{
    std::optional<Fehler> fehler;
    for (const Argument& a : argumente) {
        if (a.bezug) {
            m_quelle.fuerJedenWert(*a.bezug, [&](Adresse, const Wert& w) {
                // Once an error is found, later cells are ignored, so the first error in the range
                // wins.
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

Wert Funktionen::mittelwert(const QVector<Argument>& argumente) const
{
    double summe = 0.0;
    int anzahl = 0;
    if (const auto f = fuerJedeZahl(argumente, [&](double z) { summe += z; ++anzahl; }))
        return *f;
    // AVERAGE over arguments with no numbers at all, such as a range of texts, has nothing to
    // divide by.
    if (anzahl == 0)
        return Fehler::DivNull;
    return pruefeZahl(summe / anzahl);
}

Wert Funktionen::anzahl(const QVector<Argument>& argumente) const
{
    // Counts numbers; errors and texts are passed over, not reported.
    int n = 0;
    for (const Argument& a : argumente) {
        if (a.bezug)
            m_quelle.fuerJedenWert(*a.bezug, [&](Adresse, const Wert& w) { n += w.istZahl() ? 1 : 0; });
        else if (!a.wert.istLeer() && !a.wert.istFehler() && alsZahl(a.wert))
            ++n;
    }
    return n;
}

Wert Funktionen::anzahl2(const QVector<Argument>& argumente) const
{
    int n = 0;
    for (const Argument& a : argumente) {
        if (a.bezug)
            m_quelle.fuerJedenWert(*a.bezug, [&](Adresse, const Wert&) { ++n; });
        else if (!a.wert.istLeer())
            ++n;
    }
    return n;
}

Wert Funktionen::logisch(const QVector<Argument>& argumente, bool alle) const
{
    int gezaehlt = 0;
    // alle = true is AND, starting from TRUE; false is OR, starting from FALSE.
    bool ergebnis = alle;
    std::optional<Fehler> fehler;
    auto nimm = [&](bool b) {
        ++gezaehlt;
        ergebnis = alle ? (ergebnis && b) : (ergebnis || b);
    };
    for (const Argument& a : argumente) {
        if (a.bezug) {
            m_quelle.fuerJedenWert(*a.bezug, [&](Adresse, const Wert& w) {
                // In ranges only numbers and truth values are taken and texts are skipped, while
                // the first error is kept. A text written into the call is Fehler::Wert.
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
    // With no value taken at all, as for AND over a range of texts only, the result is
    // Fehler::Wert.
    if (gezaehlt == 0)
        return Fehler::Wert;
    return ergebnis;
}

Wert Funktionen::nicht(const Argument& a) const
{
    const Wert w = einzelwert(a);
    if (w.istFehler())
        return w;
    // Text is refused even when it reads as a number, so NOT("0") is Fehler::Wert. An empty cell
    // counts as 0, so NOT of it is TRUE.
    const auto z = w.istText() ? std::nullopt : alsZahl(w);
    return z ? Wert(*z == 0.0) : Wert(Fehler::Wert);
}

Wert Funktionen::istLeer(const Argument& a) const
{
    // Only a cell can be empty; a value written into the call never is.
    return a.bezug && a.bezug->zellen() == 1 && m_quelle.wert(a.bezug->von).istLeer();
}
