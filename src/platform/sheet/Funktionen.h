#pragma once
// The sheet functions. Values that come from references follow the rules
// spreadsheets apply to ranges (texts and empty cells are skipped), values
// written directly into the call are converted or refused with #VALUE!.

#include "platform/sheet/Knoten.h"
#include "platform/sheet/Wertquelle.h"

#include <QVector>
#include <optional>
#include <variant>

struct Argument {
    std::optional<Bereich> bezug;  // the argument is a cell or a range
    Wert wert;                     // otherwise its value
};

class Funktionen {
public:
    explicit Funktionen(const Wertquelle& quelle) : m_quelle(quelle) {}

    // IF is not among them: it evaluates only the branch it takes.
    Wert rufe(Funktion f, const QVector<Argument>& argumente) const;
    // The cell or range INDEX points at, so that SUM(INDEX(B1:C5,0,2)) sums a
    // column; an error value when it points nowhere.
    std::variant<Bereich, Wert> indexBereich(const QVector<Argument>& argumente) const;

private:
    // numbers and ranges
    Wert summe(const QVector<Argument>& argumente) const;
    Wert minimum(const QVector<Argument>& argumente, bool groesstes) const;
    Wert mittelwert(const QVector<Argument>& argumente) const;
    Wert anzahl(const QVector<Argument>& argumente) const;
    Wert anzahl2(const QVector<Argument>& argumente) const;
    Wert logisch(const QVector<Argument>& argumente, bool alle) const;
    Wert nicht(const Argument& a) const;
    Wert istLeer(const Argument& a) const;

    // FunktionenRechnen.cpp
    Wert runden(const QVector<Argument>& argumente, Funktion art) const;
    Wert rechne(Funktion f, const QVector<Argument>& argumente) const;  // INT, MOD, ABS, POWER, SQRT
    Wert datumsfunktion(Funktion f, const QVector<Argument>& argumente) const;
    Wert textfunktion(Funktion f, const QVector<Argument>& argumente) const;
    Wert textformat(const Argument& wert, const Argument& format) const;

    // FunktionenBereiche.cpp
    Wert zaehlenWenn(const QVector<Argument>& argumente) const;
    Wert summeWenn(const QVector<Argument>& argumente) const;
    Wert summenprodukt(const QVector<Argument>& argumente) const;
    Wert sverweis(const QVector<Argument>& argumente) const;
    Wert vergleich(const QVector<Argument>& argumente) const;
    Wert index(const QVector<Argument>& argumente) const;
    // The row or column of `b` where `gesucht` stands (art 0), or the last
    // one not above it in an ascending list (1), or not below it in a
    // descending one (-1); counted from 0.
    std::optional<int> suche(const Bereich& b, const Wert& gesucht, int art) const;

    // Walks the numbers of all arguments; stops at the first error and
    // returns it.
    std::optional<Fehler> fuerJedeZahl(const QVector<Argument>& argumente,
                                       const std::function<void(double)>& tue) const;
    Wert einzelwert(const Argument& a) const;
    // The argument as one number or text; an error, or #VALUE! for what
    // cannot be one, comes back instead and the caller returns it.
    std::optional<Wert> zahlVon(const Argument& a, double& zahl) const;
    std::optional<Wert> textVon(const Argument& a, QString& text) const;

    const Wertquelle& m_quelle;
};

// Conversions the operators share with the functions.
std::optional<double> alsZahl(const Wert& w);  // empty → 0, TRUE → 1, "12,5" → 12.5, "5%" → 0.05, "12.5" → none
QString alsText(const Wert& w);                // 1.5 → "1,5", TRUE → "WAHR"
Wert pruefeZahl(double z);                     // infinite or NaN → #NUM!
