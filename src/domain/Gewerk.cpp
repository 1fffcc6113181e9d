/*
 * Maps one trade row to TGewerk and back: an object built from a query row, a bare insert, an
 * insert wrapped in an object, and a write-back that the destructor triggers while the trade
 * switch is on. Neu fills the fields and then inserts, so the object ends up carrying the new
 * row's ID. The name always comes from mabv::gewerkName, never from the caller. Speichern writes
 * neither Name nor BauobjektID, so both stay as inserted.
 */
#include "domain/Gewerk.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/MaBVPlan.h"
#include "domain/Speicherschalter.h"

TGewerk::TGewerk(const Zeile& z)
    : ID(int(z.ganz(u"ID")))
    , Nummer(int(z.ganz(u"Nummer")))
    , Name(z.text(u"Name"))
    , Ratennummer(int(z.ganz(u"Ratennummer")))
    , Betrag(z.zahl(u"Betrag"))
    , Fertig(z.flag(u"Fertig"))
    , GewerkProzent(z.zahl(u"GewerkProzent"))
    , BauobjektID(int(z.ganz(u"BauobjektID")))
{
}

int TGewerk::Einfuegen(int nummer, int bauobjektID, double betrag, int ratennummer, double prozent)
{
    // Every inserted trade starts unfinished (Fertig false).
    Daten().fuehreAus(u"GewerkEinfuegen", {{u"Nummer", nummer},
                                           {u"Name", mabv::gewerkName(nummer)},
                                           {u"Ratennummer", ratennummer},
                                           {u"Betrag", betrag},
                                           {u"Fertig", Flag(false)},
                                           {u"GewerkProzent", prozent},
                                           {u"BauobjektID", bauobjektID}});
    return Daten().LastInsertId().toInt();
}

std::unique_ptr<TGewerk> TGewerk::Neu(int nummer, int bauobjektID, double betrag, int ratennummer,
                                      double prozent)
{
    // The private default constructor is used, since the public one needs a Zeile.
    std::unique_ptr<TGewerk> g(new TGewerk);
    g->Nummer = nummer;
    g->Name = mabv::gewerkName(nummer);
    g->Ratennummer = ratennummer;
    g->Betrag = betrag;
    g->GewerkProzent = prozent;
    g->BauobjektID = bauobjektID;
    // ID is set last: if the insert throws, the object is released with ID 0 and its destructor
    // writes nothing back.
    g->ID = Einfuegen(nummer, bauobjektID, betrag, ratennummer, prozent);
    return g;
}

TGewerk::~TGewerk()
{
    // The ID check keeps a never-inserted object from updating any row; a failure is shown to the
    // user instead of leaving the destructor as an exception.
    if (Speicherschalter().GetGewerkSpeichern() && ID > 0)
        mitDatenfehlermeldung([&] { Speichern(); });
}

void TGewerk::Speichern() const
{
    // The update keys on ID and leaves Name and BauobjektID untouched.
    Daten().fuehreAus(u"GewerkAktualisieren", {{u"Nummer", Nummer},
                                               {u"Ratennummer", Ratennummer},
                                               {u"Betrag", Betrag},
                                               {u"Fertig", Flag(Fertig)},
                                               {u"GewerkProzent", GewerkProzent},
                                               {u"ID", ID}});
}
