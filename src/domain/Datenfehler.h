#pragma once
// How domain operations report a failed statement: the user reads "Daten
// nicht vollständig oder Verbindung zur Datenbank unterbrochen" (caption
// "Achtung") and the operation returns what it has.

#include "datastore/TDaten.h"
#include "platform/core/Meldung.h"

void MeldeDatenfehler();

// Runs `arbeit`; a database failure is reported as above. True when it ran through.
template <typename Arbeit>
bool mitDatenfehlermeldung(Arbeit&& arbeit)
{
    try {
        arbeit();
        return true;
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return false;
    }
}

// The same with a message of the caller's own ("Fehler beim Erzeugen der Bauobjekte!").
template <typename Arbeit>
bool mitFehlermeldung(const QString& text, Arbeit&& arbeit)
{
    try {
        arbeit();
        return true;
    } catch (const DatenbankFehler&) {
        meldeAchtung(text);
        return false;
    }
}
