#pragma once
// The buyer's master data as both buyer windows show it: ten labelled
// fields and the mail button, in a grid of the window. The single window
// and the land register window differ only in some maximum lengths.

#include <QString>

class QComboBox;
class QGridLayout;
class QLineEdit;
class TErwerber;
class TStammdatenfenster;

class TErwerberfelder {
public:
    enum Fenster { Einzelfenster, Grundbuchfenster };

    // Adds the rows to `raster` from row 0 on; edits set the window's changed flag.
    TErwerberfelder(TStammdatenfenster* fenster, QGridLayout* raster, Fenster art);

    void Leeren();
    void Zeigen(const TErwerber& erwerber);
    void Uebernehmen(TErwerber& erwerber) const;

    QLineEdit* Kundennummer;
    QComboBox* Anrede;
    QLineEdit* Name1;
    QLineEdit* Name2;
    QLineEdit* Strasse;
    QLineEdit* PLZ;
    QLineEdit* Ort;
    QLineEdit* Telefon;
    QLineEdit* Fax;
    QLineEdit* Email;
};
