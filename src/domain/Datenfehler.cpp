#include "domain/Datenfehler.h"

#include "domain/Speicherschalter.h"

void MeldeDatenfehler()
{
    meldeAchtung(QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
}

TSpeicherschalter& Speicherschalter()
{
    static TSpeicherschalter schalter;
    return schalter;
}
