#pragma once
// "Bautenstandbericht": for every residential unit of the current project
// the finished trades, a line for the whole building and the signature
// block of the bank's officer or the site architect, ready for printing.

#include "reports/Listenfenster.h"

class TBautenstandberichtGUI : public TListenfenster {
    Q_OBJECT

public:
    explicit TBautenstandberichtGUI(QWidget* eltern = nullptr);

    // Fills the sheet and shows the window modally; a project without units
    // is told and shows nothing.
    void Zeige();
    // Fills the sheet from the current project; false when it has no units.
    bool FachkonzeptZuGUI();
};
