/*
 * Keeps the one registered main-window pointer, null until SetzeHauptfenster sets it.
 */
#include "shell/Hauptfenster.h"

namespace {

THauptfenster* registriert = nullptr;

}  // namespace

THauptfenster* Hauptfenster() { return registriert; }

void SetzeHauptfenster(THauptfenster* fenster) { registriert = fenster; }
