#pragma once
// A rectangle of cells, both corners included; "A1:M7" or a single "B3".

#include "platform/sheet/Adresse.h"

struct Bereich {
    Adresse von;
    Adresse bis;

    Bereich() = default;
    Bereich(Adresse a) : von(a), bis(a) {}
    Bereich(Adresse a, Adresse b);  // any two corners
    Bereich(int zeile1, int spalte1, int zeile2, int spalte2)
        : Bereich(Adresse{zeile1, spalte1}, Adresse{zeile2, spalte2}) {}

    bool gueltig() const { return von.gueltig() && bis.gueltig(); }
    bool enthaelt(Adresse a) const
    {
        return a.zeile >= von.zeile && a.zeile <= bis.zeile && a.spalte >= von.spalte
            && a.spalte <= bis.spalte;
    }
    int zeilen() const { return bis.zeile - von.zeile + 1; }
    int spalten() const { return bis.spalte - von.spalte + 1; }
    qint64 zellen() const { return qint64(zeilen()) * spalten(); }
    QString text() const;  // "A1:M7", or "B3" for one cell

    friend bool operator==(const Bereich&, const Bereich&) = default;
};

std::optional<Bereich> leseBereich(QStringView text);
