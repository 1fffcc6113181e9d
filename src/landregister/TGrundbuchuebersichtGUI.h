#pragma once
// "Grundbuchdatenübersicht": the location of every object of the current
// project in one sheet, a row per object (units, then parking objects), the
// seven location columns editable in place. It takes no locks: "&OK" writes
// only the rows the clerk changed, and only their seven columns, so what a
// colleague saved meanwhile survives. An object another user has open is
// shown read-only with that user's name. "Abbrechen", Escape and Alt+F4 ask
// before they throw changes away.

#include "domain/Grundbuchlage.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TabellenAnsicht;

class TGrundbuchuebersichtGUI : public QDialog {
    Q_OBJECT

public:
    // Sheet columns; rows from `ersteZeile` on, row 1 holds the headings.
    enum Spalte { Nr = 1, Bezeichnung, Erwerber, Amtsgericht, von, Gemarkung, Band, Blatt, Flur, Flurstueck, ID,
                  GesperrtVon };
    static constexpr int ersteZeile = 2;

    explicit TGrundbuchuebersichtGUI(QWidget* eltern = nullptr);

    // Loads the current project and shows the sheet modally; a load that
    // fails shows its message and opens nothing.
    void Zeige();
    bool Laden();

    TabellenAnsicht* Ansicht() const { return ansicht_; }
    bool IstGeaendert() const { return geaendert_; }
    // Header, footer, landscape and print area as "Drucken" prints the sheet.
    void Drucklayout();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Fuellen();
    bool EingabePruefen(int zeile, int spalte, const QString& text);
    void ZelleGeaendert(int zeile, int spalte);
    void OkButClick();
    void DruckenButClick();
    void PdfButClick();

    TGrundbuchlagen lagen_;
    bool geaendert_ = false;
    QString eingabe_;  // the text as typed, before the sheet reads numbers into it

    TabellenAnsicht* ansicht_;
    QLabel* hinweis_;
    QPushButton* ok_ = nullptr;
};
