#include "domain/Sperre.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "platform/core/Meldung.h"

namespace {

QString halter(TDaten& daten, QAnyStringView leseAnweisung, int id)
{
    const Ergebnis e = daten.oeffneMit(leseAnweisung, id);
    return e.leer() ? QString() : e.erste().text(u"locking");
}

}  // namespace

QString Sperren(QAnyStringView leseAnweisung, QAnyStringView sperrAnweisung, int id)
{
    if (NurLesen())
        return QString();
    TDaten& daten = Daten();
    const QString ich = AnwenderName();
    const QString vorher = halter(daten, leseAnweisung, id);
    // Names compare as the server compares them: without letter case.
    if (!vorher.isEmpty() && vorher.compare(ich, Qt::CaseInsensitive) != 0)
        return vorher;
    try {
        daten.fuehreAus(sperrAnweisung, {{u"user", ich}, {u"id", id}});
    } catch (const DatenbankFehler& f) {
        // Another node took the row in the same moment; who holds it now
        // is read again below.
        if (!f.konflikt)
            throw;
    }
    const QString nachher = halter(daten, leseAnweisung, id);
    return nachher.compare(ich, Qt::CaseInsensitive) == 0 ? QString() : nachher;
}

bool Entsperren(QAnyStringView entsperrAnweisung, int id)
{
    if (NurLesen())
        return true;
    try {
        Daten().fuehreAus(entsperrAnweisung, {{u"id", id}, {u"user", AnwenderName()}});
        return true;
    } catch (const DatenbankFehler&) {
        meldeFehler(QStringLiteral("Fehler beim Entsperren des Datensatzes."));
        return false;
    }
}
