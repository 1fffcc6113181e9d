// The lending value with its chosen cost items (tab 6) and the minimum sales
// on a rental basis (tab 7).

#include "reports/TTabellenGUI.h"

#include "domain/Analyse.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "reports/TKoPoAuswahlGUI.h"
#include "reports/Zellname.h"

using namespace zellname;

namespace {

constexpr int ersteKostenzeile = 26;

}  // namespace

void TTabellenGUI::BeleihungswertErmittlung(int p)
{
    const TBeleihungswertDaten b = analyse_->BeleihungswertDaten(p);
    Tabelle& t = Inhalt(Beleihungswert);
    text(t, u"B1", u"Berechnung des Beleihungswertes von im Bau befindlichen Bauträgerobjekten per " + datum::heute());
    text(t, u"B2", u"Bauträger: " + Parzo().GetBautraeger().Name1);
    text(t, u"F2", u"Bauvorhaben: " + Parzo().GetBauvorhaben().Bezeichnung);
    zahl(t, u"B6", b.BeruecksichtigteKosten);
    zahl(t, u"E6", b.Bautenstand);
    zahl(t, u"D8", b.Flaeche);
    zahl(t, u"H7", b.FlaecheUnverkauft);
    zahl(t, u"B12", b.Grundstueck);
    zahl(t, u"E12", b.AnteilUnverkauft);
    zahl(t, u"B16", b.KaufpreiseVerkauft);
    zahl(t, u"J18", b.Gezahlt);
    if (Einstellungen().GetVorgabeBeleihungswert1()) {
        // The lending value without deducting the buyers' payments.
        t.leere(bereich(u"B18:J18"), Leeren::NurWerte);
        text(t, u"B19", QStringLiteral("5. Beleihungswert (Summe aus 1. bis 3.)"));
        text(t, u"B21", QStringLiteral("6. Beleihungsgrenze"));
    }

    int k = 0;
    for (const TKoPo& kopo : analyse_->KostenpositionenLesen().KoPos) {
        if (!kopo.Beruecksichtigt)
            continue;
        t.setzeText(ersteKostenzeile + k, 2, u"  - " + kopo.Bezeichnung);
        t.setzeZahl(ersteKostenzeile + k, 4, kopo.Kosten);
        ++k;
    }
    // Down to the last row an earlier, longer list wrote: its place, date
    // and bank lines must not stay below the new ones.
    const int bis = std::max(ersteKostenzeile + 9 + k, letzteBeleihungszeile_);
    t.leere(Bereich(ersteKostenzeile + k, 2, bis, 5), Leeren::Alles);
    t.setzeText(ersteKostenzeile + 2 + k, 2, u"    " + Einstellungen().GetSitz() + u", den " + datum::heute());
    t.setzeText(ersteKostenzeile + 7 + k, 2, u"    " + Einstellungen().GetName1());
    letzteBeleihungszeile_ = ersteKostenzeile + 7 + k;
}

void TTabellenGUI::KoPoAendern()
{
    TKoPoAuswahlGUI auswahl(this);
    analyse_->KostenpositionenSetzen(auswahl.Zeige(analyse_->KostenpositionenLesen()));
    OhneDatenfehler(Beleihungswert, [this] { BeleihungswertErmittlung(bautenstandWahl_); });
}

// The interest rate and the rent in G4:G5 are the clerk's: never written here.
void TTabellenGUI::MindestVerkauf()
{
    const TMindestVerkaufDaten m = analyse_->MindestVerkaufDaten();
    Tabelle& t = Inhalt(Mindestverkauf);
    zahl(t, u"G6", m.Gesamtkosten);
    zahl(t, u"G7", m.Eigenfinanzierung);
    zahl(t, u"G9", m.Flaeche);
    zahl(t, u"E19", m.FlaecheVerkauft);
    // Without an area there is no price per m².
    if (m.Flaeche != 0)
        zahl(t, u"G11", m.Kaufpreise / m.Flaeche);
    else
        t.leere(bereich(u"G11"), Leeren::NurWerte);
    zahl(t, u"D18", m.AnzahlWE);
    zahl(t, u"D19", m.AnzahlVerkauft);
}
