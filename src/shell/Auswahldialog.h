#pragma once
// The form the choice dialogs share: a heading, a list of three columns whose
// third holds the row's ID (hidden), "OK" (Enter or a double click on a row)
// and "Abbrechen" (Escape or Alt+F4). Each dialog fills the list and decides
// what "OK" does.

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class TAuswahlDialog : public QDialog {
    Q_OBJECT

public:
    QTableWidget* Liste() const { return liste_; }
    // The ID in the highlighted row; 0 without a row.
    int GewaehlteID() const;
    // The first column of the highlighted row; empty without a row.
    QString GewaehlteBezeichnung() const;

protected:
    struct Eintrag {
        QString spalte1;
        QString spalte2;
        QString id;
    };

    enum class Rahmen { Werkzeugfenster, Normal };
    enum class Kopfzeile { Gefaerbt, Schlicht };

    // The list is `sichtbareZeilen` rows high; each dialog widens for a
    // scroll bar when it has more.
    TAuswahlDialog(const QString& ueberschrift, const QString& spalte1, const QString& spalte2,
                   int sichtbareZeilen, Rahmen rahmen, Kopfzeile kopfzeile, QWidget* eltern);

    // Replaces the rows and highlights row 1.
    void ListeFuellen(const QList<Eintrag>& eintraege);
    void SetzeBreiten(int liste, int spalte1, int spalte2);
    // Where a dialog puts what it shows below the list.
    QVBoxLayout* Unterbereich() const { return unten_; }

    virtual void OkButClick() = 0;

    void showEvent(QShowEvent* ereignis) override;

private:
    QLabel* ueberschrift_;
    QTableWidget* liste_;
    QVBoxLayout* unten_;
    QPushButton* ok_;
    int sichtbareZeilen_;
    Kopfzeile kopfzeile_;
};
