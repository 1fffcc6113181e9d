/*
 * Holds the one registry of screen openers, created on first use, and runs an opener or tells the
 * user it is missing.
 */
#include "shell/Bildschirme.h"

#include "platform/core/Meldung.h"

TBildschirme& Bildschirme()
{
    static TBildschirme bildschirme;
    return bildschirme;
}

void Oeffne(const std::function<void(int)>& oeffner, int id)
{
    if (oeffner)
        oeffner(id);
    else
        NichtVerfuegbar();
}

void NichtVerfuegbar()
{
    meldeHinweis(QStringLiteral("Diese Funktion steht noch nicht zur Verfügung."));
}
