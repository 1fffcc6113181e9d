#pragma once
// "Verteilungsmodus": after a trade amount was set to 0, how the rest is to
// be spread. One window for the whole run, keeping the last choice; it
// closes only through its three buttons.

#include <QDialog>

class TMeldungMaBV : public QDialog {
    Q_OBJECT

public:
    enum Wahl { Gewichtet = 1, Siebtel = 2, Keine = 3 };

    // Shows the window modally and returns the choice.
    int Zeige();
    int Ergebnis() const { return ergebnis_; }

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    explicit TMeldungMaBV(QWidget* eltern);
    friend TMeldungMaBV& MeldungMaBV();

    int ergebnis_ = Keine;
};

TMeldungMaBV& MeldungMaBV();
