#pragma once
// Reads RTF into a QTextDocument. Forgiving like the word processors: words
// it does not know are ignored, destinations it does not show are skipped
// as whole groups, missing closing braces are tolerated. Whatever the bytes,
// it returns: groups nest at most `maxTiefe` deep, tables have at most 63
// columns, and nothing grows faster than the input. The style sheet's
// styles are applied where \sN, \csN, \pard and \plain call them.

#include "platform/richtext/RtfTabellenbau.h"
#include "platform/richtext/RtfZerleger.h"
#include "platform/richtext/RtfZustand.h"
#include "platform/richtext/Seitenformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCursor>

#include <vector>

class QTextDocument;

class RtfLeser {
public:
    enum class Befehl : unsigned char;  // the control words the reader knows, in RtfLeser.cpp

    static constexpr qsizetype maxGroesse = 256 * 1024 * 1024;

    // Replaces the content of `ziel`. Fails, leaving `ziel` and `seite`
    // untouched, only for input that is not RTF at all.
    static bool lese(QByteArrayView daten, QTextDocument& ziel, Seitenformat& seite, QString* fehler = nullptr);
    // The same, taking the bytes: what is read of a long file is given back
    // as it goes, so that its memory is free for the tables it holds.
    static bool lese(QByteArray&& daten, QTextDocument& ziel, Seitenformat& seite, QString* fehler = nullptr);

private:
    struct Schrift {
        QString name;
        int zeichensatz = 0;
        QFont::StyleHint art = QFont::AnyStyle;  // \froman, \fswiss, ...
        bool festeBreite = false;                 // \fprq1
    };
    // A style of the style sheet: the words that set its formats, applied
    // after those of the style it is based on.
    struct Wort {
        Befehl befehl;
        bool hatZahl;
        int zahl;
    };
    struct Formatvorlage {
        QString name;
        int basis = -1;
        std::vector<Wort> woerter;
    };

    RtfLeser(QByteArrayView daten, QTextDocument& ziel);
    static bool lese(QByteArrayView daten, QTextDocument& ziel, Seitenformat& seite, QByteArray* eigene,
                     QString* fehler);
    void gibGelesenesFrei();
    void lies();
    void gruppeAuf();
    void gruppeZu();
    void steuerwort(const RtfToken& token);
    void unicode(int zahl);
    void vorlagenwort(Befehl befehl, const RtfToken& token);
    void vorlageEnde();
    std::vector<Wort> kette(const QHash<int, Formatvorlage>& vorlagen, int nummer) const;
    const RtfZustand* absatzvorlage(int nummer) const;
    const std::vector<Wort>& zeichenvorlage(int nummer) const;
    static void eigenschaft(RtfZustand& z, Befehl befehl, bool hatZahl, int n);
    void steuerzeichen(char zeichen);
    void zeichen(unsigned char byte);
    void text(QByteArrayView bytes);
    void ausgeben(QChar zeichen);
    void halbesPaarVerwerfen();
    void schreibeText();
    void absatzEnde();
    void zellenEnde();
    void tabelleSetzen();
    void seitenumbruch(bool leereSeite);
    void hauptText();
    void fertig();
    void schriftEintrag(int nummer);
    void farbEintrag();
    QTextCharFormat zeichenformat() const { return zeichenformat(m_stapel.back()); }
    QTextBlockFormat absatzformat() const { return absatzformat(m_stapel.back()); }
    QTextCharFormat zeichenformat(const RtfZustand& z) const;
    QTextBlockFormat absatzformat(const RtfZustand& z) const;
    void formatvorlagenAblegen(QTextDocument& ziel) const;
    static QTextCharFormat nurGesetztes(QTextCharFormat format, const std::vector<Wort>& woerter);
    QColor farbe(int index) const;
    const Schrift* schrift(const RtfZustand& z) const;
    bool symbolSchrift() const;
    bool wingdings() const;

    static constexpr int maxTiefe = 1000;
    static constexpr int maxTabelleneintraege = 4096;
    static constexpr int maxNamenslaenge = 256;
    static constexpr int maxTabs = 64;
    static constexpr int maxVorlagenwoerter = 256;

    static constexpr qsizetype freigabeAb = 4 * 1024 * 1024;  // bytes read before they are given back

    QByteArray m_eigene;  // the bytes when they are the reader's; empty when it reads a view
    RtfZerleger m_zerleger;
    QTextCursor m_cursor;
    std::vector<RtfZustand> m_stapel;
    int m_ueberTiefe = 0;      // groups opened beyond maxTiefe
    int m_ersatzRest = 0;      // characters still to skip after \u
    bool m_sternGruppe = false;
    bool m_blockUmbruch = false;  // the open paragraph starts a new page
    bool m_nachTabelle = false;   // the open paragraph is the one QTextDocument keeps after a table
    bool m_abschnittSeite = true; // \sect starts a new page
    bool m_ende = false;
    bool m_umbruchBeendet = false; // \page ended the paragraph; a \par right after it adds none
    char16_t m_hoheHaelfte = 0;    // the first half of a surrogate pair, waiting for the second
    int m_standardTab = 720;       // \deftab, twips

    QString m_text;  // characters not yet in the document, all in the current format

    QHash<int, Schrift> m_schriften;
    int m_standardSchrift = -1;
    int m_schriftNummer = -1;
    Schrift m_schrift;

    QHash<int, Formatvorlage> m_absatzvorlagen;
    QHash<int, Formatvorlage> m_zeichenvorlagen;
    Formatvorlage m_vorlage;  // the style being read
    int m_vorlagenNummer = -1;
    bool m_zeichenvorlage = false;
    bool m_vorlagennameZuEnde = false;  // ";" ends a style's name
    // Styles worked out once, so that \pard, \plain, \sN and \csN cost the
    // same whatever the style sheet holds: a paragraph style's formats, and a
    // character style's words with each kind of word once.
    mutable QHash<int, RtfZustand> m_aufgeloest;
    mutable QHash<int, std::vector<Wort>> m_zeichenwoerter;

    QList<QColor> m_farben;
    int m_rot = -1, m_gruen = -1, m_blau = -1;

    bool m_rahmenSeite = false;  // border words now belong to a cell side
    RtfTabellenbau m_tabellen;
    Seitenformat m_seite;

    // Runs and paragraphs in the same format share it instead of holding a
    // copy each, and a state like one of the last few gets its format without
    // making it again: a letter's runs take turns between a few fonts, a
    // table's cells between left and right. The font and colour tables and
    // the style sheet are part of it: an entry added makes the next format
    // anew.
    template <typename Format>
    struct Gemacht {
        RtfZustand zustand;
        Format format;
    };
    mutable std::vector<Gemacht<QTextCharFormat>> m_zeichenformate;  // the newest last
    mutable std::vector<Gemacht<QTextBlockFormat>> m_absatzformate;
};
