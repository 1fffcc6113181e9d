#pragma once
// "Änderungsverlauf": the history of one row (a payment, an installment, a
// booking) from the audit trail, in a small window: when, who, old → new.
// A screen offers it on its grid with AenderungsverlaufAnbieten.

#include <QDialog>
#include <functional>

class QAbstractItemView;
class QModelIndex;
class QTableWidget;
class TabellenAnsicht;

class TAenderungsverlauf : public QDialog {
    Q_OBJECT

public:
    // `tabelle` as the database names it ("einzahlung", "rate", "sollumsatz").
    TAenderungsverlauf(const QString& tabelle, qint64 id, QWidget* eltern = nullptr);

    // Reads the history. False after the message when the database failed.
    bool lade();

private:
    QString tabelle_;
    qint64 id_;
    QTableWidget* liste_;
};

// A row of the database: its table as the database names it and its ID, 0
// for a row not yet saved.
struct Verlaufszeile {
    QString tabelle;
    qint64 id = 0;
};

// Adds the context entry "Änderungsverlauf" to `ansicht`. `datensatz` gives
// the row the clerk is on; for a row not yet saved the entry does nothing.
// A grid that mixes rows of two tables names the table per row.
void AenderungsverlaufAnbieten(QWidget* ansicht, std::function<Verlaufszeile()> datensatz);

// The same where every row comes from `tabelle`: `datensatz` gives the ID.
void AenderungsverlaufAnbieten(QWidget* ansicht, const QString& tabelle, std::function<qint64()> datensatz);

// The same on a list: `datensatz` gets the current index.
void AenderungsverlaufAnbieten(QAbstractItemView* ansicht, const QString& tabelle,
                               std::function<qint64(const QModelIndex&)> datensatz);

// The same on a sheet grid: `datensatz` gets the active cell's row (a right
// click makes the cell under the mouse the active one).
void AenderungsverlaufAnbieten(TabellenAnsicht* ansicht, const QString& tabelle,
                               std::function<qint64(int zeile)> datensatz);
