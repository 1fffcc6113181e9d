#pragma once
// A sheet: cells addressed by row and column from 1 holding texts, numbers
// or formulas, their formats, the sheet's shape, the selection and the
// print settings. Formula results are current after every change; the
// signals tell a view what to repaint.

#include "platform/sheet/Auswahl.h"
#include "platform/sheet/Blattaufbau.h"
#include "platform/sheet/Druckeinstellungen.h"
#include "platform/sheet/Neuberechnung.h"
#include "platform/sheet/Zahlenformat.h"
#include "platform/sheet/Zellen.h"

#include <QObject>
#include <optional>

enum class Leeren { NurWerte, Alles };

class Tabelle : public QObject {
    Q_OBJECT
public:
    explicit Tabelle(QObject* eltern = nullptr);

    // --- contents
    void setzeText(int zeile, int spalte, const QString& text);
    void setzeZahl(int zeile, int spalte, double zahl);
    void setzeWert(int zeile, int spalte, const Wert& wert);
    // Many values at once, each as setzeWert puts it, recomputed once: a
    // screen filling a sheet of a thousand rows.
    void setzeWerte(const QVector<std::pair<Adresse, Wert>>& werte);
    // Takes "=SUM(D1:D13)" or "Sum(E2:E11)". A formula that does not parse
    // is stored all the same and shows #NAME?; the reason is returned.
    std::optional<QString> setzeFormel(int zeile, int spalte, const QString& formel);
    // Takes what a user typed: "=…" is a formula, "1.500,50" a number,
    // "'123" the text "123", anything else a text; an empty text empties
    // the cell but keeps its format. Returns a formula's parse error.
    std::optional<QString> setzeEingabe(int zeile, int spalte, const QString& eingabe);
    void leere(const Bereich& bereich, Leeren art);

    Wert wert(int zeile, int spalte) const;
    double zahl(int zeile, int spalte) const;        // 0 for anything but a number
    QString text(int zeile, int spalte) const;       // as shown, formatted
    Darstellung darstellung(int zeile, int spalte) const;
    QString formel(int zeile, int spalte) const;     // "=…", or empty
    QString eingabeText(int zeile, int spalte) const;  // what an editor shows: "=…", "1500,5"
    const Zelle* zelle(Adresse a) const { return m_zellen.finde(a); }
    const Zellen& zellen() const { return m_zellen; }
    std::optional<Bereich> benutzterBereich() const;

    // Replaces whole cells (contents and formats) at once and recomputes
    // once; sorting and copying are built on it.
    void ersetzeZellen(const QVector<std::pair<Adresse, Zelle>>& neu);
    // Puts cells as a file holds them: a formula with a stored result
    // (`gespeichert`) shows it and is not computed; only formulas the file
    // stored no result for are. The stored result stays until a cell the
    // formula reads changes, and for good when the formula names a function
    // this sheet does not know.
    void ladeZellen(const QVector<std::pair<Adresse, Zelle>>& neu);
    // The cell shows a result a file stored for a formula this sheet cannot
    // compute; the grid marks such cells.
    bool nurGespeichert(int zeile, int spalte) const;

    // --- formats
    Zellformat format(int zeile, int spalte) const;  // with the column's and the defaults
    // Sets, in every cell of the range, the fields that `aenderung` sets.
    void formatiere(const Bereich& bereich, const Zellformat& aenderung);
    void formatiereSpalte(int spalte, const Zellformat& aenderung);
    void setzeFuellung(const Bereich& bereich, std::optional<Farbe> farbe);  // none removes it
    void umrande(const Bereich& bereich);  // a thin outline around the range
    void entferneRahmen(const Bereich& bereich);
    void setzeStandardschrift(const QString& name, double groesse);

    // --- shape
    const Blattaufbau& aufbau() const { return m_aufbau; }
    void setzeZeilenzahl(int n);  // cells below are removed
    int zeilenzahl() const { return m_aufbau.zeilenzahl; }
    void setzeSpaltenzahl(int n);
    int spaltenzahl() const { return m_aufbau.spaltenzahl; }
    void setzeSpaltenbreite(int spalte, double zeichen);  // 0 hides the column
    double spaltenbreite(int spalte) const;
    bool spalteVersteckt(int spalte) const { return spaltenbreite(spalte) <= 0.0; }
    // The outline level of a grouped column (0 to 7), kept for the file.
    void setzeSpaltenebene(int spalte, int ebene);
    int spaltenebene(int spalte) const { return m_aufbau.spaltenebenen.value(spalte); }
    void setzeZeilenhoehe(int zeile, double punkte);  // 0 hides the row
    double zeilenhoehe(int zeile) const;
    bool zeileVersteckt(int zeile) const { return zeilenhoehe(zeile) <= 0.0; }
    void setzeFixierteZeilen(int n);
    int fixierteZeilen() const { return m_aufbau.fixierteZeilen; }
    void setzeZoom(int prozent);  // 10 to 400
    int zoom() const { return m_aufbau.zoom; }
    void setzeSchutz(bool an);
    bool schutz() const { return m_aufbau.schutz; }
    bool editierbar(int zeile, int spalte) const;

    // --- selection; a column of -1 selects whole rows
    void waehle(int zeile1, int spalte1, int zeile2, int spalte2);
    void waehle(const Bereich& bereich, std::optional<Adresse> aktiv = std::nullopt);
    const Auswahl& auswahl() const { return m_auswahl; }
    // The fill of the selection as its first cell has it (none: no fill).
    std::optional<Farbe> fuellungDerAuswahl() const
    {
        return format(m_auswahl.bereich.von.zeile, m_auswahl.bereich.von.spalte).fuellung;
    }

    // --- rows and ranges
    // Sorts the rows of the range by up to three key columns, ascending,
    // all columns of the range moving together, formulas as spreadsheets
    // move them.
    void sortiere(const Bereich& bereich, const QVector<int>& schluesselspalten);
    // Copies contents and formats; formulas move with the copy.
    void kopiere(const Bereich& quelle, Adresse ziel);

    // --- printing
    const Druckeinstellungen& druck() const { return m_druck; }
    void setzeDruck(const Druckeinstellungen& druck);

    // Takes over everything of another sheet (loading a file into this
    // one), its results as they stand: nothing is recomputed.
    void uebernimm(const Tabelle& andere);

Q_SIGNALS:
    void inhaltGeaendert(const QVector<Adresse>& zellen);  // values or formats
    void aufbauGeaendert();
    void auswahlGeaendert();

private:
    void setzeZelle(int zeile, int spalte, Zelle neu);
    void aendereFormate(const QVector<Adresse>& zellen, const std::function<void(Zellformat&)>& aendere);
    void wachse(Adresse a);
    Zelle zelleOderLeer(Adresse a) const;

    Zellen m_zellen;
    Neuberechnung m_berechnung{m_zellen};
    Blattaufbau m_aufbau;
    Auswahl m_auswahl;
    Druckeinstellungen m_druck;
};
