/*
 * Reads ErbBau and GZR from the project's row; an unknown project yields both empty.
 */
#include "domain/Projektvorgaben.h"

#include "datastore/TDaten.h"

Projektvorgaben Projektvorgaben::Laden(int bauvorhabenID)
{
    const Ergebnis e = Daten().oeffne(u"BauvorhabenEinlesen", {{u"BAUVORHABEN_ID", bauvorhabenID}});
    if (e.leer())
        return {};
    return {e.erste().text(u"Erbbau"), e.erste().text(u"GZR")};
}
