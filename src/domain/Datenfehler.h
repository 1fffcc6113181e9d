#pragma once
// How domain operations report a failed statement: the user reads "Daten
// nicht vollständig oder Verbindung zur Datenbank unterbrochen" (caption
// "Achtung") and the operation returns what it has. A write refused by a
// rule (the user may only read, a limit waits for its release) is told with
// its own reason, whatever the caller's text.

#include "datastore/TDaten.h"
#include "platform/core/Meldung.h"

// Called while a DatenbankFehler is being handled (inside its catch).
void MeldeDatenfehler();
// `text`, or the reason of a refused write.
QString Fehlertext(const DatenbankFehler& fehler, const QString& text);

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
    } catch (const DatenbankFehler& f) {
        meldeAchtung(Fehlertext(f, text));
        return false;
    }
}
