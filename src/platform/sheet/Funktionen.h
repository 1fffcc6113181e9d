#pragma once
// The sheet functions. Values that come from references follow the rules
// spreadsheets apply to ranges (texts and empty cells are skipped), values
// written directly into the call are converted or refused with #VALUE!.

#include "platform/sheet/Knoten.h"
#include "platform/sheet/Wertquelle.h"

#include <QVector>
#include <optional>

struct Argument {
    std::optional<Bereich> bezug;  // the argument is a cell or a range
    Wert wert;                     // otherwise its value
};

class Funktionen {
public:
    explicit Funktionen(const Wertquelle& quelle) : m_quelle(quelle) {}

    // IF is not among them: it evaluates only the branch it takes.
    Wert rufe(Funktion f, const QVector<Argument>& argumente) const;

private:
    Wert summe(const QVector<Argument>& argumente) const;
    Wert minimum(const QVector<Argument>& argumente, bool groesstes) const;
    Wert logisch(const QVector<Argument>& argumente, bool alle) const;
    Wert runden(const QVector<Argument>& argumente) const;

    // Walks the numbers of all arguments; stops at the first error and
    // returns it.
    std::optional<Fehler> fuerJedeZahl(const QVector<Argument>& argumente,
                                       const std::function<void(double)>& tue) const;
    Wert einzelwert(const Argument& a) const;

    const Wertquelle& m_quelle;
};

// Conversions the operators share with the functions.
std::optional<double> alsZahl(const Wert& w);  // empty → 0, TRUE → 1, "12,5" → 12.5
QString alsText(const Wert& w);                // 1.5 → "1,5", TRUE → "WAHR"
Wert pruefeZahl(double z);                     // infinite or NaN → #NUM!
