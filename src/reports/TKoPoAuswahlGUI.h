#pragma once
// "Kostenpositionen": which cost items the lending value takes into account,
// one check box per item. "OK" hands back the ticks, "Abbrechen" the
// selection as it came.

#include "domain/KoPo.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QVBoxLayout;

class TKoPoAuswahlGUI : public QDialog {
    Q_OBJECT
public:
    explicit TKoPoAuswahlGUI(QWidget* eltern = nullptr);

    TKoPoAuswahl Zeige(const TKoPoAuswahl& auswahl);

    const std::vector<QCheckBox*>& Kaesten() const { return kaesten_; }

private:
    QVBoxLayout* liste_;
    std::vector<QCheckBox*> kaesten_;
};
