#pragma once
// The single-buyer window: a buyer's master data alone, for a new buyer or
// one picked in the buyer chooser. An existing buyer is locked while the
// window is open; his objects are not.

#include "domain/Erwerber.h"
#include "editing/Stammdatenfenster.h"

#include <memory>

class TErwerberfelder;

class TEinzelErwerberGUI : public TStammdatenfenster {
    Q_OBJECT

public:
    explicit TEinzelErwerberGUI(QWidget* eltern = nullptr);
    ~TEinzelErwerberGUI() override;

    // -1: a new buyer. Returns when the window has closed, or at once when
    // the buyer is locked by another user or cannot be loaded.
    void Zeige(int id);

protected:
    bool Speichern() override;
    void Verwerfen() override;

private:
    bool FachkonzeptZuGUI(int id);
    // A buyer of the same name, first name and postcode: true when the clerk
    // wants the new one all the same.
    bool DoppeltAnlegenErlaubt() const;

    int id_ = -1;
    TErwerber erwerber_;
    std::unique_ptr<TErwerberfelder> felder_;
};
