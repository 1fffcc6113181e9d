#pragma once
// Choosing one of the current developer's projects (running or closed, as
// the main window shows them): to make it the current project, or to delete
// it with everything that hangs from it.

#include "shell/Auswahldialog.h"

class TBauvorhabenauswahlGUI : public TAuswahlDialog {
    Q_OBJECT

public:
    enum Modus { Auswahl = 1, Loeschen = 2 };

    explicit TBauvorhabenauswahlGUI(QWidget* eltern = nullptr);

    // Lists the projects and runs modally; "OK" acts as `modus` says.
    // Without a current developer or without projects it says so and opens nothing.
    void Zeige(int modus);

private:
    void OkButClick() override;
    void BauvorhabenLoeschen(int id);

    int modus_ = Auswahl;
};
