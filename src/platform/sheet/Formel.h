#pragma once
// A formula as typed ("=SUM(D1:D13)", "Sum(E2:E11)", "(D12+D13)/ L12"),
// parsed once. A formula that does not parse is kept with its text and
// yields #NAME?, as a spreadsheet shows a formula it cannot read.

#include "platform/sheet/FormelLexer.h"
#include "platform/sheet/Knoten.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class Formel {
public:
    static constexpr qsizetype maxLaenge = 8192;

    // Takes the text with or without its leading "=".
    static std::shared_ptr<const Formel> uebersetze(const QString& text);

    QString text() const { return m_text; }  // without "="
    bool gueltig() const { return m_wurzel >= 0; }
    // Parses and names only functions this engine knows: what it computes
    // is what a spreadsheet program computes.
    bool berechenbar() const { return m_berechenbar; }
    QString fehler() const { return m_fehler; }

    int wurzel() const { return m_wurzel; }
    const std::vector<Knoten>& knoten() const { return m_knoten; }
    const QVector<Bereich>& bezuege() const { return m_bezuege; }

    // The formula moved by rows and columns as copying or sorting moves it:
    // references without "$" follow, those with "$" stay. A reference pushed
    // off the sheet becomes #REF!.
    std::shared_ptr<const Formel> verschoben(int zeilen, int spalten) const;

    // The text for a file: function names and references in capitals,
    // arguments separated by ",", error values in their standard codes.
    QString fuerDatei() const;

private:
    static std::shared_ptr<const Formel> ausText(const QString& text);  // without "=" already

    struct Ersetzung {
        qsizetype anfang;
        qsizetype ende;
        QString text;
    };
    QString ersetze(const QVector<Ersetzung>& ersetzungen) const;
    qsizetype bezugsende(size_t i, size_t& letztes) const;

    QString m_text;
    std::vector<Token> m_tokens;
    std::vector<Knoten> m_knoten;
    QVector<Bereich> m_bezuege;
    int m_wurzel = -1;
    bool m_berechenbar = false;
    QString m_fehler;
};
