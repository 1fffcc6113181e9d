/*
 * Maps a cost item between its database row or a screen's values and the statements that insert,
 * update, delete it and count its bookings. Insert and update run inside mitDatenfehlermeldung and
 * return its result, while deletion lets failures reach the caller.
 */
#include "domain/Kostenposition.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"

TKostenposition::TKostenposition(const Zeile& zeile)
    : kosten_(zeile.zahl(u"Kosten"))
    , kostenBezeichnung_(zeile.text(u"Kostenbezeichnung"))
    , bisRohPro_(zeile.zahl(u"bisRohPro"))
    , id_(int(zeile.ganz(u"ID")))
    , bauvorhabenID_(int(zeile.ganz(u"BauvorhabenID")))
{
}

TKostenposition::TKostenposition(QString bezeichnung) : kostenBezeichnung_(std::move(bezeichnung)) {}

TKostenposition::TKostenposition(int id, QString bezeichnung, double kosten, double bisRohPro, int bauvorhabenID)
    : kosten_(kosten)
    , kostenBezeichnung_(std::move(bezeichnung))
    , bisRohPro_(bisRohPro)
    , id_(id)
    , bauvorhabenID_(bauvorhabenID)
{
}

bool TKostenposition::IstGrundstueck() const
{
    // The prefix test is case-sensitive: "grundstück …" in lower case does not count as the land
    // cost.
    return kostenBezeichnung_.startsWith(u"Grundstück");
}

bool TKostenposition::IstZinsen() const
{
    // Only the first six characters are compared, upper-cased, so "Zinsen", "ZINSEN" and
    // "zinsenaufwand" all count, while "Zins", shorter than six, does not.
    return kostenBezeichnung_.left(6).toUpper() == u"ZINSEN";
}

bool TKostenposition::Einfuegen()
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"KostenpositionEinfuegen", {{u"KostenBezeichnung", kostenBezeichnung_},
                                                       {u"KostenBetrag", kosten_},
                                                       {u"Bis_RohBauKosten_Pro", bisRohPro_},
                                                       {u"BauvorhabenID", bauvorhabenID_}});
        // The new row's ID is taken right after the insert; without it a later Aktualisieren or
        // Loeschen would still pass ID 0.
        id_ = Daten().LastInsertId().toInt();
    });
}

bool TKostenposition::Aktualisieren()
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"KostenpositionAktualisieren", {{u"KostenBezeichnung", kostenBezeichnung_},
                                                           {u"KostenBetrag", kosten_},
                                                           {u"BauvorhabenID", bauvorhabenID_},
                                                           {u"Bis_RohBauKosten_Pro", bisRohPro_},
                                                           {u"KostenpositionID", id_}});
    });
}

void TKostenposition::Loeschen() const
{
    Daten().fuehreAus(u"LoescheKostenposition", {{u"kostenpositionId", id_}});
}

int TKostenposition::AnzahlBuchungen() const
{
    // Stays 0 when the query fails, because the lambda never reaches its assignment then.
    int anzahl = 0;
    mitDatenfehlermeldung([&] {
        anzahl = int(Daten().oeffne(u"AnzahlDispoUmsaetze", {{u"KostenpositionsID", id_}}).erste().ganz(u"Summe"));
    });
    return anzahl;
}
