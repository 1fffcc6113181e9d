#pragma once
// Splits a formula's text into tokens. Every token remembers where it
// stands, so that shifting references (sorting, copying) rewrites only the
// references and keeps the rest of the text as it was typed.

#include "platform/sheet/Adresse.h"
#include "platform/sheet/Wert.h"

#include <QString>
#include <vector>

struct Token {
    enum class Art {
        Zahl, Text, Fehlerwert, Zelle, Wort,  // Wort: a function or other name
        Operator, KlammerAuf, KlammerZu, Trenner, Doppelpunkt, Ende,
    };
    Art art = Art::Ende;
    qsizetype anfang = 0;  // position in the formula text
    qsizetype laenge = 0;
    double zahl = 0;       // Zahl
    QString text;          // Text (without quotes), Wort, Operator
    Fehler fehler = Fehler::Wert;  // Fehlerwert
    Adresse zelle;         // Zelle
    bool zeileFest = false;   // "$" before the row
    bool spalteFest = false;  // "$" before the column
};

class FormelLexer {
public:
    explicit FormelLexer(QStringView formel) : m_formel(formel) {}

    // On a character that no formula may hold, returns false and leaves
    // the reason in fehler().
    bool zerlege(std::vector<Token>& tokens);
    QString fehler() const { return m_fehler; }

private:
    bool liesZahl(Token& t);
    bool liesText(Token& t);
    bool liesFehlerwert(Token& t);
    void liesWort(Token& t);
    bool liesOperator(Token& t);

    QStringView m_formel;
    qsizetype m_pos = 0;
    QString m_fehler;
};

// A reference as it is written: "B3", "$B3", "B$3", "$B$3".
QString bezugText(Adresse a, bool spalteFest, bool zeileFest);
