#pragma once
// Choosing a developer from all the bank's developers: to edit him, to make
// him the current developer, or to delete him.

#include "shell/Auswahldialog.h"

class TBautraegerAuswahlGUI : public TAuswahlDialog {
    Q_OBJECT

public:
    enum Modus { Stammdaten = 1, Auswahl = 2, Loeschen = 3 };

    explicit TBautraegerAuswahlGUI(QWidget* eltern = nullptr);

    // Lists every developer and runs modally; "OK" acts as `modus` says.
    // Without developers it says so and opens nothing.
    void Zeige(int modus);

    // "Abbrechen", Escape and Alt+F4 leave the main window without a row to edit.
    void reject() override;

private:
    void OkButClick() override;
    void BautraegerLoeschen(int id);

    int modus_ = Auswahl;
};
