#pragma once
// Choosing an object of the current project: residential units, and parking
// objects too while "auch Stellplätze anzeigen" is ticked. In its two modes
// the dialog opens the chosen object's screen and stays open for the next
// object until "Abbrechen"; `Execute` only asks for one object.

#include "shell/Auswahldialog.h"

class QCheckBox;

class TBauobjektAuswahlGUI : public TAuswahlDialog {
    Q_OBJECT

public:
    enum Modus {
        Erwerberzahlungen = 1,  // units only; opens the payments of the object
        Grundbuchdaten = 2,     // opens the land register of the object
    };

    explicit TBauobjektAuswahlGUI(QWidget* eltern = nullptr);

    // Runs modally until "Abbrechen". Without objects it says so and opens nothing.
    void Zeige(int modus);

    // Runs modally; true when closed with "OK" or a double click, then
    // GetGewaehlteBauobjektID names the object. Without objects: false at once.
    bool Execute();
    int GetGewaehlteBauobjektID() const { return gewaehlt_; }

    QCheckBox* StellplaetzeAnzeigen() const { return stellplaetze_; }

private:
    void OkButClick() override;
    // Fills the list from the current project; false when it stays empty.
    bool ListeLaden();

    static constexpr int nurAuswaehlen = 0;

    QCheckBox* stellplaetze_;
    int modus_ = nurAuswaehlen;
    int gewaehlt_ = 0;
};
