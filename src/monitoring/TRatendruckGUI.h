#pragma once
// "Ratendruck": the installment plan of one unit on a read-only sheet that
// the payments screen fills, with "Drucken", "Als PDF speichern…" and "zurück".

#include <QDialog>

class Tabelle;
class TabellenAnsicht;

class TRatendruckGUI : public QDialog {
    Q_OBJECT

public:
    explicit TRatendruckGUI(QWidget* eltern = nullptr);

    Tabelle& Blatt();
    void Zeige() { exec(); }

private:
    TabellenAnsicht* ansicht_;
};
