#pragma once
// Splits RTF bytes into groups, control words, control symbols and text.
// Every token is a view into the input, so nothing is copied; a parameter
// is clamped to int, whatever number of digits the input has.

#include <QByteArrayView>

struct RtfToken {
    enum class Art { GruppeAuf, GruppeZu, Steuerwort, Steuerzeichen, HexZeichen, Text, Ende };
    Art art = Art::Ende;
    QByteArrayView wort;  // name of the control word, the symbol, or the text
    bool hatZahl = false;
    int zahl = 0;         // parameter; for HexZeichen the byte
};

class RtfZerleger {
public:
    explicit RtfZerleger(QByteArrayView daten) : m_daten(daten) {}

    RtfToken naechstes();

    // The raw bytes after \binN; fewer when the input ends first.
    QByteArrayView binaer(qsizetype anzahl);

    // The input not yet split, and the same bytes elsewhere to go on in.
    QByteArrayView rest() const { return m_daten.sliced(m_pos); }
    void weiterIn(QByteArrayView rest)
    {
        m_daten = rest;
        m_pos = 0;
    }

private:
    RtfToken steuerfolge();
    RtfToken text();

    QByteArrayView m_daten;
    qsizetype m_pos = 0;
};
