/*
 * Reads the TSollumsatz and TBTEinzahlung lists anew on each call, and counts the project's
 * bookings.
 */
#include "domain/DispoBaukonto.h"

#include "domain/Datenfehler.h"

namespace {

const QString erzeugungsfehler = QStringLiteral("Fehler beim Erzeugen der Dispositionen!");

template <typename Eintrag>
void lade(std::vector<Eintrag>& liste, QAnyStringView anweisung, int bauvorhabenID)
{
    // The list is cleared before reading, so rows from an earlier call never remain. Each row
    // builds one entry through the entry's constructor that takes a Zeile.
    liste.clear();
    mitFehlermeldung(erzeugungsfehler, [&] {
        const Ergebnis e = Daten().oeffne(anweisung, {{u"BauvorhabenID", bauvorhabenID}});
        liste.reserve(std::size_t(e.anzahl()));
        for (const Zeile z : e)
            liste.emplace_back(z);
    });
}

}  // namespace

std::vector<TSollumsatz>& TDispoBaukonto::Sollumsaetze()
{
    lade(sollumsaetze_, u"Sollumsatz_BauvorhabenEinlesen", bauvorhabenID_);
    return sollumsaetze_;
}

std::vector<TBTEinzahlung>& TDispoBaukonto::BTEinzahlungen()
{
    lade(btEinzahlungen_, u"BTEinzahlung_BauvorhabenEinlesen", bauvorhabenID_);
    return btEinzahlungen_;
}

int TDispoBaukonto::AnzahlBuchungen() const
{
    int anzahl = 0;
    mitDatenfehlermeldung([&] {
        // The count is the Summe column of the statement's first row. When the statement fails,
        // anzahl stays 0.
        anzahl = int(Daten().oeffne(u"GesAnzahlDispoUmsaetze", {{u"BauvorhabenID", bauvorhabenID_}})
                         .erste()
                         .ganz(u"Summe"));
    });
    return anzahl;
}
