#pragma once
// What the other windows of ParzoPro ask of the main window: refilling its
// lists, rewriting its status bar, moving its highlights, and the few
// program-wide states it keeps. The main window registers itself; dialogs
// and screens reach it through Hauptfenster().

#include <QString>

class THauptfenster {
public:
    virtual ~THauptfenster() = default;

    virtual void BTAktualisieren() = 0;                         // refill the developer list
    virtual void BVAktualisieren(bool ersteZeileWaehlen) = 0;   // refill the project list
    virtual void StatusleisteAktualisieren() = 0;
    virtual void Balkensteuern() = 0;                           // highlights follow the selection
    virtual void BautraegerAuswaehlen() = 0;                    // the highlighted developer becomes current
    virtual void BauvorhabenAuswaehlen() = 0;                   // the highlighted project becomes current

    // The developer the developer screen is to open; -1 for none.
    virtual void SetReihe(int id) = 0;
    virtual int GetReihe() const = 0;

    // True while "Abgeschlossen" is chosen above the project list.
    virtual bool ZeigtAbgeschlosseneBauvorhaben() const = 0;

    // "BT: " + developer name and "BV: " + project name, as the status bar shows them.
    virtual QString StatusleistenText(int feld) const = 0;

    virtual bool GetStartupStatus() const = 0;
    virtual void SetStartupStatus(bool status) = 0;
    virtual bool GetFormulareGUIGewaehlt() const = 0;
    virtual void SetFormulareGUIGewaehlt(bool gewaehlt) = 0;
    virtual void AktualisiereFarbeinstellungen() = 0;
};

// The registered main window, or nullptr (in tests of single dialogs).
THauptfenster* Hauptfenster();
void SetzeHauptfenster(THauptfenster* fenster);
