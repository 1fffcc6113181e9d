#pragma once
// What an RTF group carries: every group starts as a copy of its parent's
// state and the parent's state comes back when it closes.

#include <Qt>

struct RtfZustand {
    enum class Ziel { Text, Schriften, Farben, Ueberspringen };
    enum class Hoehe { Normal, Hoch, Tief };

    Ziel ziel = Ziel::Text;

    // characters
    int schrift = -1;  // number in the font table; -1 is the document's default font
    int groesse = 24;  // half points
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    bool versteckt = false;
    Hoehe hoehe = Hoehe::Normal;
    int farbe = 0;        // index in the colour table; 0 is automatic
    int hintergrund = 0;
    int ersatzzeichen = 1;  // \ucN: characters that stand in for each \u

    // paragraphs
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    int einzugLinks = 0;  // twips
    int einzugRechts = 0;
    int ersteZeile = 0;
    int abstandVor = 0;
    int abstandNach = 0;
    int zeilenabstand = 0;  // \sl, 0 is single
    bool zeilenMehrfach = false;
    bool inTabelle = false;
    bool umbruchVor = false;

    void zeichenZuruecksetzen()
    {
        const Ziel z = ziel;
        const int uc = ersatzzeichen;
        const RtfZustand neu;
        schrift = neu.schrift;
        groesse = neu.groesse;
        fett = kursiv = unterstrichen = durchgestrichen = versteckt = false;
        hoehe = Hoehe::Normal;
        farbe = hintergrund = 0;
        ziel = z;
        ersatzzeichen = uc;
    }

    void absatzZuruecksetzen()
    {
        ausrichtung = Qt::AlignLeft;
        einzugLinks = einzugRechts = ersteZeile = 0;
        abstandVor = abstandNach = zeilenabstand = 0;
        zeilenMehrfach = false;
        inTabelle = false;
        umbruchVor = false;
    }
};
