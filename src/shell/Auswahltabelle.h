#pragma once
// A list of the main window: read-only rows chosen whole, one hidden last
// column with each row's ID, and sorting by one column with the first
// column deciding between equal values. Rows are counted from 0.

#include <QTableWidget>

class TAuswahltabelle : public QTableWidget {
    Q_OBJECT

public:
    // The visible columns' headings; the hidden ID column follows them.
    explicit TAuswahltabelle(const QStringList& ueberschriften, QWidget* eltern = nullptr);

    int idSpalte() const { return columnCount() - 1; }

    // Empties the list and makes it `zeilen` rows long.
    void setzeZeilenzahl(int zeilen);
    void schreibe(int zeile, int spalte, const QString& text);
    // A number shown as `text` and sorted by its value.
    void schreibeZahl(int zeile, int spalte, double wert, const QString& text);

    // Ascending by `spalte`, then by column 0; numbers by value, texts in
    // German order regardless of case. The active row stays where it is.
    void sortiere(int spalte);

    int aktiveZeile() const { return currentRow(); }
    // Makes `zeile` the active row and scrolls it into view.
    void setzeAktiveZeile(int zeile);
    int id(int zeile) const;
    // The row with `id`, else -1.
    int zeileMitId(int id) const;
    // The first row whose column 0 reads `text`, else the last row.
    int zeileMitText(const QString& text) const;
    QString text(int zeile, int spalte) const;
};
