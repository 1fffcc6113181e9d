#include "domain/Einzahlung.h"

#include "domain/Datenfehler.h"

TEinzahlung::TEinzahlung(QString datum, double betrag, QString bezeichnung)
    : betrag_(betrag)
    , bezeichnung_(std::move(bezeichnung))
    , datum_(std::move(datum))
{
}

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
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(anweisung, werte);
        id_ = Daten().LastInsertId().toInt();
    });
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

bool TSollumsatz::Einfuegen()
{
    return einfuegen(u"SollumsatzEinfuegen", {{u"Bezeichnung", bezeichnung_},
                                              {u"Betrag", betrag_},
                                              {u"Datum", datum_},
                                              {u"Limit", lim_},
                                              {u"BauvorhabenID", bauvorhabenID_},
                                              {u"KostenpositionsID", kostenpositionsID_}});
}

bool TSollumsatz::Aktualisieren()
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"SollumsatzAktualisieren", {{u"Datum", datum_},
                                                       {u"Bezeichnung", bezeichnung_},
                                                       {u"Betrag", betrag_},
                                                       {u"BauvorhabenID", bauvorhabenID_},
                                                       {u"Limit", lim_},
                                                       {u"KostenpositionsID", kostenpositionsID_},
                                                       {u"DispoID", id_}});
    });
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

bool TBTEinzahlung::Einfuegen()
{
    return einfuegen(u"BTEinzahlungEinfuegen", {{u"Bezeichnung", bezeichnung_},
                                                {u"Betrag", betrag_},
                                                {u"Datum", datum_},
                                                {u"BauvorhabenID", bauvorhabenID_}});
}

bool TBTEinzahlung::Aktualisieren()
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"BTEinzahlungAktualisieren", {{u"Datum", datum_},
                                                         {u"Bezeichnung", bezeichnung_},
                                                         {u"Betrag", betrag_},
                                                         {u"BauvorhabenID", bauvorhabenID_},
                                                         {u"DispoID", id_}});
    });
}

void TBTEinzahlung::Loeschen() const
{
    Daten().fuehreAus(u"LoescheBTEinzahlung", {{u"DispoID", id_}});
}
