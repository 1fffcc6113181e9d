#pragma once
// The grid both tables of the project screen share: a heading row, one row
// per object below it, empty rows waiting at the end, hidden columns that
// carry the identifiers and the deletion mark. It checks every finished cell
// entry with the page's rule and shows the error panel beside a refused one;
// Enter walks to the right and wraps to the next row; four wheel notches
// move it by one row.

#include "platform/sheet/TabellenAnsicht.h"

#include <QHash>
#include <QList>
#include <functional>

class QLabel;

class TObjekttabelle : public TabellenAnsicht {
    Q_OBJECT

public:
    enum class Art { Ganzzahl, Geld, Text, Fest, Versteckt };
    struct Spalte {
        QString kopf;
        double breite;  // characters
        Art art;
        int laenge = 0;  // the most characters its column holds; 0: no limit
    };
    static constexpr int ersteZeile = 2;
    static constexpr int wartendeZeilen = 50;

    // `blank` columns 1..blank decide whether a row is blank; `markspalte`
    // holds the "X"; columns 1..`schattiert` are shaded while marked.
    TObjekttabelle(QList<Spalte> spalten, int blank, int markspalte, int schattiert, QWidget* eltern);

    // A read-only grid of sums beside a table: no heads, no focus, no frame.
    static void alsSummenzeile(TabellenAnsicht* ansicht);

    // The page's extra rule for a text column ("Typ"); numbers are checked here.
    void setzeTextpruefung(std::function<bool(int spalte, const QString& text)> pruefung);
    // "Fehlerhafte Eingabe: ESC oder Neueingabe", on the page beside the table.
    QLabel* Fehlerpanel() const { return fehlerpanel_; }

    // Empties the table and gives it room for `objekte` rows and the waiting ones.
    void leeren(int objekte);
    int letzteZeile() const { return tabelle().zeilenzahl(); }
    // The last row that is not blank; ersteZeile - 1 when there is none.
    int letzteBelegte() const;
    bool istBlank(int zeile, int bisSpalte = 0) const;
    QString text(int zeile, int spalte) const;
    void setzeText(int zeile, int spalte, const QString& text);
    void setzeGeld(int zeile, int spalte, double wert);
    void setzeNummer(int zeile, int spalte, int wert);
    double zahl(int zeile, int spalte) const;
    int nummer(int zeile, int spalte) const;
    int id(int zeile, int spalte) const;  // a hidden identifier column; 0 when empty

    bool markiert(int zeile) const { return text(zeile, markspalte_) == u"X"; }
    void markiere(int zeile, bool markiert);
    // The data rows touched by the selection, top to bottom.
    QList<int> gewaehlteZeilen() const;

    // Marks the selected rows after asking, or unmarks them without asking
    // when the first is marked already.
    void loeschmarkierung();
    // The first row with content but empty columns 1 and `bezeichnung`
    // stops the save: selected, with the message.
    bool pruefeBezeichnungen(int bezeichnung);

    // 1, 2, 3, … into column 1 of every row that is not blank.
    void nummeriere();
    // Sorts the rows by `spalte` and closes the gaps of blank rows.
    void sortiere(int spalte);

    // Rows copied from a spreadsheet (tab between cells, a line per row),
    // from the active cell on. Every cell passes the same check as a typed
    // one, or nothing is taken and the panel stands at the first refused.
    bool fuegeEin(const QString& text);
    // Ctrl+Z: takes back the last cell edit (typed, cleared or pasted).
    bool machRueckgaengig();

Q_SIGNALS:
    void geaendert();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool pruefeEingabe(int zeile, int spalte, const QString& text);
    void zeigeFehlerpanel(int zeile, int spalte);
    void versteckeFehlerpanel();
    void schattiere(int zeile, bool an);

    QList<Spalte> spalten_;
    int blank_;
    int markspalte_;
    int schattiert_;
    std::function<bool(int, const QString&)> textpruefung_;
    QLabel* fehlerpanel_;
    int radrest_ = 0;
    struct Vorher {
        Adresse zelle;
        Wert wert;
    };
    Vorher offen_;           // the cell the editor has open, as it was
    QHash<Adresse, Wert> geleert_;  // the cells Delete empties, as they were
    QList<Vorher> zurueck_;  // the edits to take back, the last at the end
    bool nimmtZurueck_ = false;
};
