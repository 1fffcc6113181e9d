#pragma once
// What an RTF group carries: every group starts as a copy of its parent's
// state and the parent's state comes back when it closes.

#include <QList>
#include <Qt>

struct RtfZustand {
    enum class Ziel { Text, Schriften, Farben, Formatvorlagen, Formatvorlage, Ueberspringen };
    enum class Hoehe { Normal, Hoch, Tief };

    // A tab stop as RTF gives it: twips from the left margin, 'l', 'r', 'c'
    // or 'd' (decimal), and whether dots lead up to it.
    struct Tabstopp {
        int twips = 0;
        char art = 'l';
        bool punkte = false;
        bool operator==(const Tabstopp&) const = default;
    };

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
    int vorlage = 0;  // \sN, the paragraph style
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
    QList<Tabstopp> tabs;
    Tabstopp naechsterTab;  // kind and leader wait for the \txN that places them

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

    // The formats of a style: its characters, or its paragraph (not whether
    // the paragraph stands in a table, nor the style's number).
    void zeichenVon(const RtfZustand& vorlage)
    {
        schrift = vorlage.schrift;
        groesse = vorlage.groesse;
        fett = vorlage.fett;
        kursiv = vorlage.kursiv;
        unterstrichen = vorlage.unterstrichen;
        durchgestrichen = vorlage.durchgestrichen;
        versteckt = vorlage.versteckt;
        hoehe = vorlage.hoehe;
        farbe = vorlage.farbe;
        hintergrund = vorlage.hintergrund;
    }

    void absatzVon(const RtfZustand& vorlage)
    {
        ausrichtung = vorlage.ausrichtung;
        einzugLinks = vorlage.einzugLinks;
        einzugRechts = vorlage.einzugRechts;
        ersteZeile = vorlage.ersteZeile;
        abstandVor = vorlage.abstandVor;
        abstandNach = vorlage.abstandNach;
        zeilenabstand = vorlage.zeilenabstand;
        zeilenMehrfach = vorlage.zeilenMehrfach;
        umbruchVor = vorlage.umbruchVor;
        tabs = vorlage.tabs;
        naechsterTab = vorlage.naechsterTab;
    }

    // Whether the formats made from both are the same: those of their
    // characters, and of their paragraphs.
    bool gleicheZeichen(const RtfZustand& b) const
    {
        return schrift == b.schrift && groesse == b.groesse && fett == b.fett && kursiv == b.kursiv
               && unterstrichen == b.unterstrichen && durchgestrichen == b.durchgestrichen && hoehe == b.hoehe
               && farbe == b.farbe && hintergrund == b.hintergrund;
    }
    bool gleicherAbsatz(const RtfZustand& b) const
    {
        return vorlage == b.vorlage && ausrichtung == b.ausrichtung && einzugLinks == b.einzugLinks
               && einzugRechts == b.einzugRechts && ersteZeile == b.ersteZeile && abstandVor == b.abstandVor
               && abstandNach == b.abstandNach && zeilenabstand == b.zeilenabstand
               && zeilenMehrfach == b.zeilenMehrfach && umbruchVor == b.umbruchVor && tabs == b.tabs;
    }

    void absatzZuruecksetzen()
    {
        vorlage = 0;
        ausrichtung = Qt::AlignLeft;
        einzugLinks = einzugRechts = ersteZeile = 0;
        abstandVor = abstandNach = zeilenabstand = 0;
        zeilenMehrfach = false;
        inTabelle = false;
        umbruchVor = false;
        tabs.clear();
        naechsterTab = {};
    }
};
