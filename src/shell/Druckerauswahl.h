#pragma once
// Choosing one of the installed printers from a drop-down list.

#include <QDialog>
#include <QStringList>

class QComboBox;

class TDruckerauswahl : public QDialog {
    Q_OBJECT

public:
    explicit TDruckerauswahl(QWidget* eltern = nullptr);

    // Offers the installed printers (QPrinterInfo::availablePrinterNames),
    // the default one preselected. The index of the chosen printer in that
    // list on "OK", -1 on "Abbrechen", -2 without any printer (nothing shown).
    int Zeige();
    // The same over a given list; `standard` is preselected when it is in it, else the first.
    int Zeige(const QStringList& drucker, const QString& standard);

    QComboBox* Liste() const { return liste_; }

private:
    QComboBox* liste_;
};
