#pragma once
// The records the analyses hand to the disposition screen, the analysis
// sheets, the status report and the lists. Amounts are EUR, percentages are
// values from 0 to 100 unless a field says it is a fraction. Fields stand in
// the order the sheets have always numbered them (the number in the comment).

#include <QString>
#include <array>
#include <vector>

// One residential unit of the payment overview.
struct TZahlungsuebersichtZeile {
    int Nr = 0;
    QString Typ;
    QString Erwerber;  // Name1, a blank, Name2; empty for an unsold unit
    QString Bezeichnung;
    double Kaufpreis = 0;
    double FertigeGewerke = 0;     // amounts of the finished trades
    double AngeforderteRaten = 0;  // amounts of the requested installments
    double Gezahlt = 0;
    double Buergschaft = 0;
    double AngerechneteBuergschaft = 0;
    double Flaeche = 0;
};

struct TZahlungsuebersichtausgabe {
    std::vector<TZahlungsuebersichtZeile> Zeilen;  // by Nr
    double KaufpreiseStellplaetzeUnverkauft = 0;
    int AnzahlStellplaetzeUnverkauft = 0;
};

// A cost item's share before or after the shell is complete.
struct TKostenpositionen {
    double Prozent = 0;
    QString Bezeichnung;
    double Betrag = 0;
};

// The credit requirement, as it is or with q percent of the units sold.
struct TKreditbedarfsAusgabe {
    double Grundstueck = 0;
    double EigenmittelBisRohbau = 0;
    double Erwerberraten1 = 0;  // 30 % of the prices: the installment after the earthworks
    double BaukostenBisRohbau = 0;
    double EigenmittelNachRohbau = 0;
    double Erwerberraten2 = 0;  // 28 %: the shell installment
    double BaukostenNachRohbau = 0;
    double Erwerberraten3 = 0;  // 42 %: the rest of the price
    int Verkaufsquote = 0;      // sold share in percent
    std::vector<TKostenpositionen> KostenBisRohbau;   // per cost item but the land, in ID order
    std::vector<TKostenpositionen> KostenNachRohbau;
    double KaufpreiseUnverkauft = 0;
    double KaufpreiseStellplaetzeUnverkauft = 0;
};

// The maximum credit line after the shell installments.
struct TKreditNachRohbauDaten {
    double Saldo = 0;                       // 0 disposed − paid − developer payments
    double BTEinzahlungen = 0;              // 1
    double RestlicheKosten = 0;             // 2 planned − disposed, not below 0
    double OffeneKaufpreise = 0;            // 3 units not yet paid in full, unsold parking
    double AngeforderteRaten = 0;           // 4
    double NaechsteRatenVerkauft = 0;       // 5
    double FertigeGewerkeUnverkauft = 0;    // 6
    double NaechsteGewerkeUnverkauft = 0;   // 7
    double StellplaetzeUnverkauft = 0;      // 8 prices of unsold parking objects
    double Gezahlt = 0;                     // 9
    double Eigenfinanzierung = 0;           // 10
    double BewertungNichtVerkaufterWE = 0;  // 11 the setting, percent
};

// The kinds of saleable object the result analysis tells apart, in the order
// of its rows: units, garages, parking spaces, underground spaces, the rest.
namespace objektart {
enum : int { WE, GA, ST, TG, Sonstige, anzahl };
}
using JeObjektart = std::array<double, objektart::anzahl>;

// The result and break-even analysis.
struct TBreakEvenDaten {
    double Gesamtkosten = 0;           // planned costs
    double Kostenueberschreitung = 0;  // disposed beyond plan, summed over the cost items
    std::array<int, objektart::anzahl> AnzahlVerkauft{};
    std::array<int, objektart::anzahl> AnzahlUnverkauft{};
    double FlaecheVerkauft = 0;    // of units
    double FlaecheUnverkauft = 0;
    JeObjektart KaufpreiseVerkauft{};
    JeObjektart KaufpreiseUnverkauft{};
    // Unsold units per m², unsold parking objects per object; 0 where nothing is unsold.
    JeObjektart Durchschnittspreise{};
    double Eigenfinanzierung = 0;
    double BTEinzahlungen = 0;
};

// The valuation of the project's land charges.
struct TGrundschuldbewertungDaten {
    double Grundschulden = 0;               // 0 of the first unit with an entry
    double DisponiertOhneZinsen = 0;        // 1
    double Gezahlt = 0;                     // 2
    double Kontostand = 0;                  // 3 disposed − paid − developer payments
    double AngerechneteBuergschaften = 0;   // 4
    double KaufpreiseUnverkauft = 0;        // 5 units and parking objects
    double OffeneKaufpreiseVerkauft = 0;    // 6
    double BewertungGrundschuld = 0;        // 7 the settings, percent
    double BewertungVerkaufterWE = 0;       // 8
    double BewertungNichtVerkaufterWE = 0;  // 9
};

// The lending value.
struct TBeleihungswertDaten {
    double BeruecksichtigteKosten = 0;  // 0 the cost items ticked in the selection
    double Bautenstand = 0;             // 1 degree of completion, a fraction
    double Flaeche = 0;                 // 2 of all units
    double FlaecheUnverkauft = 0;       // 3
    double Grundstueck = 0;             // 4
    double AnteilUnverkauft = 0;        // 5 unsold area ÷ area, a fraction
    double KaufpreiseVerkauft = 0;      // 6
    double Gezahlt = 0;                 // 7
};

// Minimum sales on a rental basis.
struct TMindestVerkaufDaten {
    double Gesamtkosten = 0;       // 0 planned costs
    double Eigenfinanzierung = 0;  // 1
    double Flaeche = 0;            // 2 of all units
    double FlaecheVerkauft = 0;    // 3
    double Kaufpreise = 0;         // 4 of all objects
    int AnzahlWE = 0;              // 5
    int AnzahlVerkauft = 0;        // 6
};

// One project of the developer status report.
struct TBTStatus {
    QString Bautraeger;  // Name1, a blank, Name2
    QString Bauvorhaben;
    double GrundschuldBewertung = 0;
    double DisponiertGesamt = 0;
    double Kontostand = 0;
    double AvalBetrag = 0;
    int AvalProzent = 0;
    int AnzahlVerkauft = 0;
    int AnzahlUnverkauft = 0;
    int AnzahlStellplaetzeUnverkauft = 0;
    double KaufpreiseVerkauft = 0;
    double GewerkeVerkauft = 0;
    double RatenAngefordert = 0;
    double Gezahlt = 0;  // each object's payments rounded to whole euros
    double OffeneRaten = 0;
    double NochNichtAngefordert = 0;
    double KaufpreiseUnverkauft = 0;
    double GewerkeUnverkauft = 0;
    double KaufpreiseStellplaetzeUnverkauft = 0;
};
using TBTStatusAusgabe = std::vector<TBTStatus>;

// The land register sheet of one unit: the template's 49 fields. 0 parking
// objects, 1 developer, 2 project, 3 unit, 4 to 6 buyer, 7 to 9 contract,
// 10 to 17 land register entry, 18 to 29 six land charges (number, amount),
// 34 to 45 four subordinations (date, amount, name); 30 to 33 and 46 to 48 empty.
using TErwerberGrundbuch = std::array<QString, 49>;
using TGrundbuchliste = std::vector<TErwerberGrundbuch>;

struct TKunde {
    int Nr = 0;
    QString Bezeichnung;
    QString Name1;
    QString Name2;
    QString Kundennummer;
};

struct TKundenliste {
    QString Bauvorhaben;
    QString Bautraeger;  // Name1, a blank, Name2
    int Anzahl = 0;
    // One per unit; the list ends with one empty entry after the last unit,
    // as the list has always been sized.
    std::vector<TKunde> Kunden;
};
