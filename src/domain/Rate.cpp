/*
 * Reads, inserts and writes back installment rows. Neu inserts at once and keeps the new ID, and
 * the destructor saves the row while the installment switch is on.
 */
#include "domain/Rate.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Speicherschalter.h"

TRate::TRate(const Zeile& z)
    : ID(int(z.ganz(u"ID")))
    , Nummer(int(z.ganz(u"Nummer")))
    , Betrag(z.zahl(u"Betrag"))
    , Angefordert(z.flag(u"Angefordert"))
    , BauobjektID(int(z.ganz(u"BauobjektID")))
{
}

int TRate::Einfuegen(int nummer, int bauobjektID, bool angefordert, double betrag)
{
    Daten().fuehreAus(u"RateEinfuegen", {{u"Nummer", nummer},
                                         {u"Betrag", betrag},
                                         {u"Angefordert", Flag(angefordert)},
                                         {u"BauobjektID", bauobjektID}});
    return Daten().LastInsertId().toInt();
}

std::unique_ptr<TRate> TRate::Neu(int nummer, int bauobjektID, bool angefordert, double betrag)
{
    std::unique_ptr<TRate> r(new TRate);
    r->Nummer = nummer;
    r->Betrag = betrag;
    r->Angefordert = angefordert;
    r->BauobjektID = bauobjektID;
    // The object carries the inserted row's ID, so the destructor can write later edits back to
    // that row.
    r->ID = Einfuegen(nummer, bauobjektID, angefordert, betrag);
    return r;
}

TRate::~TRate()
{
    // Failures are reported to the user rather than thrown, which a destructor could not pass on.
    if (Speicherschalter().GetRateSpeichern() && ID > 0)
        mitDatenfehlermeldung([&] { Speichern(); });
}

void TRate::Speichern() const
{
    // Updates by ID; BauobjektID is not written, so this cannot move an installment to another
    // unit.
    Daten().fuehreAus(u"RateAktualisieren", {{u"Nummer", Nummer},
                                             {u"Betrag", Betrag},
                                             {u"Angefordert", Flag(Angefordert)},
                                             {u"ID", ID}});
}
