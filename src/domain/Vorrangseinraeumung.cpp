/*
 * Maps one vorrangseinraeumung row to an object and back. The object is built either from a read
 * row or from given values. It writes its date, amount and name back when destroyed, as long as
 * the object switch allows saving. GrundbucheintragID is read but not written by Speichern.
 */
#include "domain/Vorrangseinraeumung.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Speicherschalter.h"
#include "platform/core/Textlaenge.h"

TVorrangseinraeumung::TVorrangseinraeumung(const Zeile& z)
    : ID(int(z.ganz(u"ID")))
    , Datum(z.text(u"Datum"))
    , Betrag(z.zahl(u"Betrag"))
    , Name(z.text(u"Name"))
    , GrundbucheintragID(int(z.ganz(u"GrundbucheintragID")))
{
}

TVorrangseinraeumung::TVorrangseinraeumung(int id, QString datum, double betrag, QString name,
                                           int grundbucheintragID)
    : ID(id)
    , Datum(std::move(datum))
    , Betrag(betrag)
    , Name(textlaenge::kuerze(name, nameLaenge))
    , GrundbucheintragID(grundbucheintragID)
{
}

TVorrangseinraeumung::~TVorrangseinraeumung()
{
    // Only a stored row (ID > 0) is written back, since a new object with ID 0 has no row to
    // update. A failure goes through mitDatenfehlermeldung.
    if (Speicherschalter().GetBauobjektSpeichern() && ID > 0)
        mitDatenfehlermeldung([&] { Speichern(); });
}

void TVorrangseinraeumung::Speichern() const
{
    Daten().fuehreAus(u"VorrangseinraeumungAktualisieren", {{u"Datum", Datum},
                                                            {u"Betrag", Betrag},
                                                            {u"Name", textlaenge::kuerze(Name, nameLaenge)},
                                                            {u"id", ID}});
}
