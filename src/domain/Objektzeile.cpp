/*
 * Finds or inserts an object's row by statement name and runs a write against it inside one
 * transaction, restoring the caller's ID when anything throws.
 */
#include "domain/Objektzeile.h"

#include "datastore/TDaten.h"

int Objektzeile(QAnyStringView lesen, int bauobjektID)
{
    const Ergebnis e = Daten().oeffne(lesen, {{u"BauobjektID", bauobjektID}});
    return e.leer() ? 0 : int(e.erste().ganz(u"ID"));
}

void MitObjektzeile(int& id, QAnyStringView lesen, QAnyStringView einfuegen, int bauobjektID,
                    const std::function<void()>& schreiben)
{
    const int vorher = id;
    try {
        Daten().inTransaktion([&] {
            // A conflict runs the whole again, from the row as it was read.
            id = vorher > 0 ? vorher : Objektzeile(lesen, bauobjektID);
            if (id <= 0) {
                Daten().fuehreAus(einfuegen, {{u"BauobjektID", bauobjektID}});
                id = Daten().LastInsertId().toInt();
                // An insert that yields no ID is thrown as a failure, so schreiben never runs
                // without a row.
                if (id <= 0)
                    throw DatenbankFehler(einfuegen.toString(), QStringLiteral("keine neue ID"), false);
            }
            schreiben();
        });
    } catch (...) {
        id = vorher;
        throw;
    }
}
