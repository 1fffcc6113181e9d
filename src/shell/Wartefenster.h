#pragma once
// The wait window of long database work: a text and, once a caller reports
// progress, a bar with the percentage. It stays on top, centred on the
// window it belongs to. While it exists it is the program's progress door.

#include "platform/core/Fortschritt.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TwartenGUI : public QWidget, public Fortschritt {
    Q_OBJECT

public:
    explicit TwartenGUI(QWidget* eltern = nullptr);
    ~TwartenGUI() override;

    // Shows the window unless it shows already; a value above 0 shows the
    // bar at that percentage. Paints at once, as the caller keeps working.
    void Zeige(int prozent);

    void zeige(int prozent) override { Zeige(prozent); }
    void schliesse() override;

    QProgressBar* Balken() const { return balken_; }

private:
    void Zentrieren();

    QLabel* text_;
    QProgressBar* balken_;
};
