#pragma once
// The four save-on-release switches. Buyers, installments, trades and the
// object's contract, land register entry, land charges and subordinations
// write their row back when they are destroyed, but only while their switch
// is on. A screen turns a switch on before it releases objects whose changes
// the user saved, and off before it releases objects whose changes the user
// cancelled. All start off. The main window exposes them under these names.

class TSpeicherschalter {
public:
    void SetErwerberSpeichern(bool an) { erwerber_ = an; }
    bool GetErwerberSpeichern() const { return erwerber_; }
    void SetRateSpeichern(bool an) { rate_ = an; }
    bool GetRateSpeichern() const { return rate_; }
    void SetGewerkSpeichern(bool an) { gewerk_ = an; }
    bool GetGewerkSpeichern() const { return gewerk_; }
    void SetBauobjektSpeichern(bool an) { bauobjekt_ = an; }
    bool GetBauobjektSpeichern() const { return bauobjekt_; }

private:
    bool erwerber_ = false;
    bool rate_ = false;
    bool gewerk_ = false;
    bool bauobjekt_ = false;
};

TSpeicherschalter& Speicherschalter();
