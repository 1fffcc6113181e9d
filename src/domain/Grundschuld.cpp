/*
 * A land charge row as an object, built either from a query row or from values just inserted, and
 * written back by its destructor while the object switch is on.
 */
#include "domain/Grundschuld.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Speicherschalter.h"

TGrundschuld::TGrundschuld(const Zeile& z)
    : ID(int(z.ganz(u"ID")))
    , Nr(int(z.ganz(u"Nr")))
    , Betrag(z.zahl(u"Betrag"))
    , Bemerkung(z.text(u"Bemerkung"))
    , GrundbucheintragID(int(z.ganz(u"GrundbucheintragID")))
{
}

TGrundschuld::TGrundschuld(int id, int nr, double betrag, QString bemerkung, int grundbucheintragID)
    : ID(id), Nr(nr), Betrag(betrag), Bemerkung(std::move(bemerkung)), GrundbucheintragID(grundbucheintragID)
{
}

TGrundschuld::~TGrundschuld()
{
    // ID 0 marks a charge whose row is gone or was never made, so nothing is updated; a failure is
    // shown, not thrown out of the destructor.
    if (Speicherschalter().GetBauobjektSpeichern() && ID > 0)
        mitDatenfehlermeldung([&] { Speichern(); });
}

void TGrundschuld::Speichern() const
{
    // GrundbucheintragID is not written, so a charge stays on its entry.
    Daten().fuehreAus(u"GrundschuldAktualisieren",
                      {{u"Nr", Nr}, {u"Betrag", Betrag}, {u"Bemerkung", Bemerkung}, {u"id", ID}});
}
