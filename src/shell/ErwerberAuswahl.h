#pragma once
// Choosing a buyer from all the bank's buyers, with a search field below the
// list. Made once at start-up and reused by the main window and the project
// screen; the mode says what the chosen buyer is for.

#include "shell/Auswahldialog.h"

class QLineEdit;

class TErwerberauswahlGUI : public TAuswahlDialog {
    Q_OBJECT

public:
    enum Modus {
        Stammdaten = 1,           // single-buyer screen
        Grundbuchdaten = 2,       // buyer screen
        Loeschen = 3,
        WohneinheitZuweisen = 4,  // the project screen's selected units
        StellplatzZuweisen = 5,   // the project screen's selected parking objects
    };

    explicit TErwerberauswahlGUI(QWidget* eltern = nullptr);

    // Lists every buyer and runs modally; "OK" acts as `modus` says.
    // Without buyers it says so and opens nothing.
    void Zeige(int modus);

    QLineEdit* Suchfeld() const { return suchfeld_; }

private:
    void OkButClick() override;
    // Highlights the first buyer whose name contains `text`, else row 1.
    void Suchen(const QString& text);
    void ErwerberLoeschen(int id);

    QLineEdit* suchfeld_;
    int modus_ = Stammdaten;
};
