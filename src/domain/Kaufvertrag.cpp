/*
 * Loads the contract row of one object when the contract is created and writes it back when the
 * contract is destroyed, so callers only edit the public fields. FuerObjekt fills the fields from
 * the first row read. The destructor decides whether a write is worth doing, and Speichern
 * performs it through MitObjektzeile.
 */
#include "domain/Kaufvertrag.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Objektzeile.h"
#include "domain/Speicherschalter.h"

std::unique_ptr<TKaufvertrag> TKaufvertrag::FuerObjekt(int bauobjektID)
{
    std::unique_ptr<TKaufvertrag> k(new TKaufvertrag);
    k->BauobjektID = bauobjektID;
    const Ergebnis r = Daten().oeffne(u"KaufvertragEinlesen", {{u"BauobjektID", bauobjektID}});
    if (r.leer())
        return k;
    const Zeile z = r.erste();
    k->ID = int(z.ganz(u"ID"));
    // A null number reads as "0"; only a contract with no row keeps an empty Nr.
    k->Nr = z.istNull(u"Nr") ? QStringLiteral("0") : z.text(u"Nr");
    k->Datum = z.text(u"Datum");
    k->Notar = z.text(u"Notar");
    k->Notaranderkonto = z.text(u"Notaranderkonto");
    k->MaBValt = z.flag(u"MABValt");
    return k;
}

TKaufvertrag::~TKaufvertrag()
{
    // Nothing entered at all: together with ID 0 the destructor writes nothing, so opening an
    // object without a contract adds no empty row.
    const bool leer = Nr.isEmpty() && Datum.isEmpty() && Notar.isEmpty() && Notaranderkonto.isEmpty() && !MaBValt;
    if (Speicherschalter().GetBauobjektSpeichern() && (ID > 0 || !leer))
        mitDatenfehlermeldung([&] { Speichern(); });
}

void TKaufvertrag::Speichern()
{
    MitObjektzeile(ID, u"KaufvertragEinlesen", u"KaufvertragEinfuegen", BauobjektID, [&] {
        // The lambda captures by reference, so the update reads ID as it stands when the callback
        // runs.
        Daten().fuehreAus(u"KaufvertragAktualisieren", {{u"Nr", Nr},
                                                        {u"Datum", Datum},
                                                        {u"Notar", Notar},
                                                        {u"NotaranderKonto", Notaranderkonto},
                                                        {u"MaBValt", Flag(MaBValt)},
                                                        {u"id", ID}});
    });
}
