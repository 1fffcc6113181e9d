#pragma once
// Choosing a residential unit of the project that the project screen edits,
// to give it to the selected rows of that screen's parking table.

#include "shell/Auswahldialog.h"

#include <memory>
#include <vector>

class TBauvorhaben;
class TWohneinheit;

class TWEAuswahlGUI : public TAuswahlDialog {
    Q_OBJECT

public:
    explicit TWEAuswahlGUI(QWidget* eltern = nullptr);

    // Lists the units of `neuesProjekt` (a project not stored yet, as the
    // project screen holds it) or, without one, those of the current project,
    // and runs modally. Without units it says so and opens nothing.
    void Zeige(const TBauvorhaben* neuesProjekt = nullptr);

private:
    void OkButClick() override;

    // The units listed, row by row, while the dialog runs.
    const std::vector<std::unique_ptr<TWohneinheit>>* einheiten_ = nullptr;
};
