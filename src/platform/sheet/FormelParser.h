#pragma once
// Builds the nodes of a formula from its tokens with the precedence
// spreadsheets use: comparisons, then "&", then "+ -", then "* /", then
// "^", then "%", then a sign ("-2^2" is 4). Nesting deeper than a
// spreadsheet allows is refused, so no input can exhaust the stack.

#include "platform/sheet/FormelLexer.h"
#include "platform/sheet/Knoten.h"

#include <vector>

class FormelParser {
public:
    FormelParser(const std::vector<Token>& tokens, std::vector<Knoten>& knoten)
        : m_tokens(tokens), m_knoten(knoten) {}

    // The index of the root node, or -1 with the reason in fehler().
    int parse();
    QString fehler() const { return m_fehler; }

    static constexpr int maxVerschachtelung = 100;  // parentheses, calls, signs
    static constexpr int maxTiefe = 1000;           // how deep evaluating recurses

private:
    int vergleich();
    int verkettung();
    int summe();
    int produkt();
    int potenz();
    int prozent();
    int vorzeichen();
    int primaer();
    int aufruf(const Token& name);
    int bezug(const Token& erstes);

    int neu(Knoten k);
    int verknuepfe(Operator op, int links, int rechts);
    const Token& aktuell() const { return m_tokens[m_pos]; }
    bool istOperator(const char16_t* text) const;
    int scheitere(const QString& grund);

    const std::vector<Token>& m_tokens;
    std::vector<Knoten>& m_knoten;
    std::vector<int> m_tiefe;  // per node: the longest path below it
    size_t m_pos = 0;
    int m_verschachtelung = 0;
    QString m_fehler;
};

Funktion funktionNamens(QStringView name);
