#pragma once
// Fixed sheets described in a text file (usually a Qt resource), so that a
// screen names its labels, formulas, formats, widths, locked cells and
// print settings instead of writing them cell by cell. UTF-8, one statement
// per line; "#" starts a comment line; names are matched without case.
//
//   zeilen: 31                     row count (spalten: column count)
//   schrift: Arial 10              the sheet's default font
//   fixiert: 1                     rows frozen at the top
//   zoom: 100                      percent
//   schutz: ja                     locked cells refuse typing (default: nein)
//   ausrichtung: quer              print landscape (hoch: portrait)
//   raender: 0.5 0.2 1.0 0.2       margins left right top bottom, inches
//   zentriert: ja                  centre horizontally on the page
//   gitternetz: ja                 print grid lines
//   druckbereich: A1:M7
//   titelzeilen: 1                 rows repeated at the top of every page
//   kopfzeile: &CSeite &P          header (fusszeile: footer), with the
//                                  codes of Druckeinstellungen
//   format W: #,##0                name a number format for "format W"
//   spalte D:M: breite 12, format W        columns: breite (characters),
//                                          versteckt, and cell properties
//   zeile 8: hoehe 0               rows: hoehe (points), versteckt, and
//                                  cell properties for the whole row
//   B8 [fett, format W]: =C3-C4    a cell or range, properties, content
//   A2:M4 [rahmen]                 properties only
//
// Cell properties: fett, normal, schrift Arial 12 (or: groesse 12),
// format NAME or format "pattern" (a quote inside doubled), füllung
// #E3E3E3, offen, gesperrt, links, mitte, rechts, rahmen (an outline
// around the range).
// Content: "=…" is a formula; "…" in quotes a text kept exactly (leading
// blanks, "" for a quote); 0.8 or -1 a number; anything else a text. A
// range gets the content in every cell.

#include "platform/sheet/Tabelle.h"

#include <QHash>
#include <QString>
#include <optional>

class Blattvorlage {
public:
    // On an error the sheet is left as it was and the German message says
    // which line is wrong.
    static std::optional<QString> lade(const QString& pfad, Tabelle& ziel);
    static std::optional<QString> lese(const QString& text, Tabelle& ziel);

private:
    explicit Blattvorlage(Tabelle& blatt) : m_blatt(blatt) {}

    std::optional<QString> anweisung(const QString& zeile);
    std::optional<QString> einstellung(const QString& schluessel, const QString& wert);
    std::optional<QString> spaltenOderZeilen(const QString& art, const QString& ziel, const QString& eigenschaften);
    std::optional<QString> zellen(const QString& ziel, const QString& eigenschaften, const QString& inhalt);
    // Reads the cell properties into `format`; breite, hoehe, versteckt and
    // rahmen are handed back through the pointers when the caller takes them.
    std::optional<QString> eigenschaften(const QString& liste, Zellformat& format, double* mass,
                                         bool* versteckt, bool* rahmen) const;
    void setzeInhalt(Adresse a, const QString& inhalt);

    Tabelle& m_blatt;
    Druckeinstellungen m_druck;
    QHash<QString, QString> m_formate;
};
