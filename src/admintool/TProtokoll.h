#pragma once
// ParzoAdmin's view of the audit trail: filtered by unit, project or user
// and by date, sortable by every column, saved as an Excel workbook or a PDF.

#include "datastore/Protokoll.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TDaten;

class TProtokoll : public QWidget {
    Q_OBJECT

public:
    TProtokoll(TDaten& daten, QWidget* eltern = nullptr);

    // Asks where to save: a title and a file filter in, the chosen path out
    // (empty: cancelled). A file dialog unless a test puts its own answer.
    std::function<QString(const QString& titel, const QString& filter)> dateiWaehlen;

    // Reads the trail with the filters as they stand. False after a message
    // for a refused filter or a database failure.
    bool AnzeigenClick();

private:
    void ExcelClick();
    void PdfClick();
    std::optional<Protokollfilter> filter();
    // The rows as the table shows them now, sorted as the reader chose.
    QList<QStringList> sichtbareZeilen() const;

    TDaten& daten_;
    QComboBox* art_;
    QLineEdit* wert_;
    QLineEdit* von_;
    QLineEdit* bis_;
    QTableWidget* tabelle_;
    QLabel* anzahl_;
};
