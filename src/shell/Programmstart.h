#pragma once
// ParzoPro from start to end. The data module comes first: without a
// connection the program ends after the module's message. Then the settings,
// the main window and the dialogs every screen shares; the main window's
// first activation shows the splash and the login. At the end the user is
// logged out and the settings are written back.

#include "datastore/TDaten.h"

#include <memory>

class THauptseiteGUI;

class TParzoPro {
public:
    TParzoPro();
    ~TParzoPro();
    TParzoPro(const TParzoPro&) = delete;
    TParzoPro& operator=(const TParzoPro&) = delete;

    // False when the connection failed; nothing else is created then.
    bool Starten();
    THauptseiteGUI& Hauptseite() { return *hauptseite_; }
    void Beenden();

private:
    TDaten daten_;
    std::unique_ptr<THauptseiteGUI> hauptseite_;
};

// The whole program: application object, German dialogs, message boxes,
// start, message loop, end. Returns the exit code.
int ParzoPro(int argc, char** argv);
