/*
 * Stores and loads the two kinds of account entries. The Zeile constructors read a row into the
 * fields, and each write sends the fields as named values to a stored statement through Daten().
 * An insert runs the statement and then reads LastInsertId into id_, so a later Schreiben takes
 * the update path. Updates add that ID under the name DispoID. The bool methods wrap the work in
 * mitDatenfehlermeldung, while Schreiben, Beantragen and Loeschen let failures reach the caller.
 * Only bookings pass PruefeLimitfreigabe before an insert.
 */
#include "domain/Einzahlung.h"

#include "domain/Datenfehler.h"
#include "domain/Freigabe.h"

TEinzahlung::TEinzahlung(QString datum, double betrag, QString bezeichnung)
    : betrag_(betrag)
    , bezeichnung_(std::move(bezeichnung))
    , datum_(std::move(datum))
{
}

// Columns are read by name; ID and BauvorhabenID are cast to int.
TEinzahlung::TEinzahlung(const Zeile& zeile)
    : id_(int(zeile.ganz(u"ID")))
    , betrag_(zeile.zahl(u"Betrag"))
    , bezeichnung_(zeile.text(u"Bezeichnung"))
    , datum_(zeile.text(u"Datum"))
    , bauvorhabenID_(int(zeile.ganz(u"BauvorhabenID")))
{
}

bool TEinzahlung::einfuegen(QAnyStringView anweisung, const Werte& werte)
{
    return mitDatenfehlermeldung([&] { fuegeEin(anweisung, werte); });
}

Werte TEinzahlung::mitID(Werte werte) const
{
    // Update statements find the row by DispoID, appended after the insert values; werte is taken
    // by value, so the caller's list is left unchanged.
    werte.push_back({u"DispoID", id_});
    return werte;
}

void TEinzahlung::fuegeEin(QAnyStringView anweisung, const Werte& werte)
{
    Daten().fuehreAus(anweisung, werte);
    // The ID is read immediately after the insert it belongs to; once id_ is set, Schreiben
    // updates instead of inserting again.
    id_ = Daten().LastInsertId().toInt();
}

TSollumsatz::TSollumsatz(const Zeile& zeile)
    : TEinzahlung(zeile)
    , kostenpositionsID_(int(zeile.ganz(u"KostenpositionsID")))
    , lim_(zeile.zahl(u"Lim"))
{
}

TSollumsatz::TSollumsatz(QString datum, int kostenpositionsID, double betrag, QString bezeichnung, double lim)
    : TEinzahlung(std::move(datum), betrag, std::move(bezeichnung))
    , kostenpositionsID_(kostenpositionsID)
    , lim_(lim)
{
}

Werte TSollumsatz::werte() const
{
    return {{u"Bezeichnung", bezeichnung_}, {u"Betrag", betrag_},
            {u"Datum", datum_},             {u"Limit", lim_},
            {u"BauvorhabenID", bauvorhabenID_}, {u"KostenpositionsID", kostenpositionsID_}};
}

bool TSollumsatz::Einfuegen()
{
    return mitDatenfehlermeldung([&] {
        // When four eyes demand a release, the check throws a refused DatenbankFehler, so nothing
        // is inserted and mitDatenfehlermeldung reports the refusal.
        PruefeLimitfreigabe(bauvorhabenID_, lim_);
        fuegeEin(u"SollumsatzEinfuegen", werte());
    });
}

bool TSollumsatz::Aktualisieren()
{
    // Unlike the insert, the update runs no limit check.
    return mitDatenfehlermeldung([&] { Daten().fuehreAus(u"SollumsatzAktualisieren", mitID(werte())); });
}

void TSollumsatz::Schreiben()
{
    // ID 0 means not yet stored. This repeats Einfuegen and Aktualisieren without their error
    // report, so a failure reaches the caller's transaction.
    if (id_ == 0) {
        PruefeLimitfreigabe(bauvorhabenID_, lim_);
        fuegeEin(u"SollumsatzEinfuegen", werte());
    } else
        Daten().fuehreAus(u"SollumsatzAktualisieren", mitID(werte()));
}

void TSollumsatz::Beantragen(int freigabeID) const
{
    // The request rows get the insert values plus FreigabeID but no DispoID; id_ stays 0 and no
    // limit check runs.
    Werte w = werte();
    w.push_back({u"FreigabeID", freigabeID});
    Daten().fuehreAus(u"FreigabebuchungEinfuegen", w);
}

void TSollumsatz::Loeschen() const
{
    Daten().fuehreAus(u"LoescheSollumsatz", {{u"DispoID", id_}});
}

TBTEinzahlung::TBTEinzahlung(const Zeile& zeile) : TEinzahlung(zeile) {}

TBTEinzahlung::TBTEinzahlung(QString datum, double betrag, QString bezeichnung)
    : TEinzahlung(std::move(datum), betrag, std::move(bezeichnung))
{
}

Werte TBTEinzahlung::werte() const
{
    return {{u"Bezeichnung", bezeichnung_}, {u"Betrag", betrag_}, {u"Datum", datum_},
            {u"BauvorhabenID", bauvorhabenID_}};
}

bool TBTEinzahlung::Einfuegen()
{
    return einfuegen(u"BTEinzahlungEinfuegen", werte());
}

bool TBTEinzahlung::Aktualisieren()
{
    return mitDatenfehlermeldung([&] { Daten().fuehreAus(u"BTEinzahlungAktualisieren", mitID(werte())); });
}

void TBTEinzahlung::Schreiben()
{
    // Developer payments carry no limit, so their insert runs no release check.
    if (id_ == 0)
        fuegeEin(u"BTEinzahlungEinfuegen", werte());
    else
        Daten().fuehreAus(u"BTEinzahlungAktualisieren", mitID(werte()));
}

void TBTEinzahlung::Loeschen() const
{
    // The row is found by DispoID; with id_ 0 the statement gets the ID 0.
    Daten().fuehreAus(u"LoescheBTEinzahlung", {{u"DispoID", id_}});
}
