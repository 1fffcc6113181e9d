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
    TDaten& daten = Daten();
    const QString ich = AnwenderName();
    const QString vorher = halter(daten, leseAnweisung, id);
    if (!vorher.isEmpty() && vorher != ich)
        return vorher;
    daten.fuehreAus(sperrAnweisung, {{u"user", ich}, {u"id", id}});
    const QString nachher = halter(daten, leseAnweisung, id);
    return nachher == ich ? QString() : nachher;
}

bool Entsperren(QAnyStringView entsperrAnweisung, int id)
{
    try {
        Daten().fuehreAus(entsperrAnweisung, {{u"id", id}});
        return true;
    } catch (const DatenbankFehler&) {
        meldeFehler(QStringLiteral("Fehler beim Entsperren des Datensatzes."));
        return false;
    }
}
