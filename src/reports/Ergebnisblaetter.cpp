// The result and break-even analysis with its price simulation (tab 4) and
// the valuation of the land charges (tab 5).

#include "reports/TTabellenGUI.h"

#include "domain/Analyse.h"
#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"
#include "reports/Analyseseite.h"
#include "reports/Zellname.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

using namespace zellname;

namespace {

// One row per object type from row 14, the same cells that SetzeDurchschnittspreise writes.
const Bereich planpreise(14, 10, 18, 10);  // J14:J18

}  // namespace

void TTabellenGUI::BreakEvenAnalyse()
{
    const TBreakEvenDaten b = analyse_->BreakEvenDaten();
    Tabelle& t = Inhalt(Ergebnis);
    zahl(t, u"G4", b.Gesamtkosten);
    zahl(t, u"G5", b.Kostenueberschreitung);
    zahl(t, u"D7", b.FlaecheVerkauft);
    zahl(t, u"D14", b.FlaecheUnverkauft);
    // Sold counts start at row 7 and unsold counts at row 14 in column 2; sold prices start at row
    // 7 in column 7; each object type takes one row.
    for (int art = 0; art < objektart::anzahl; ++art) {
        t.setzeZahl(7 + art, 2, b.AnzahlVerkauft[art]);
        t.setzeZahl(14 + art, 2, b.AnzahlUnverkauft[art]);
        t.setzeZahl(7 + art, 7, b.KaufpreiseVerkauft[art]);
    }
    zahl(t, u"G39", b.Eigenfinanzierung);
    zahl(t, u"G40", b.BTEinzahlungen);
    // The averages are kept in the member, so clearing the simulation can restore them without
    // asking the analysis again.
    std::copy(b.Durchschnittspreise.begin(), b.Durchschnittspreise.end(), durchschnittspreise_.begin());
    SetzeDurchschnittspreise();
}

void TTabellenGUI::SetzeDurchschnittspreise()
{
    Tabelle& t = Inhalt(Ergebnis);
    for (int art = 0; art < objektart::anzahl; ++art)
        t.setzeZahl(14 + art, 10, durchschnittspreise_[art]);
}

// Ticked, the clerk types other plan prices into J14:J18; cleared, the
// computed averages come back, whatever was typed.
void TTabellenGUI::SimulationClick(bool an)
{
    Tabelle& t = Inhalt(Ergebnis);
    Analyseseite* seite = seiten_[Ergebnis];
    // Remembers the panel's place; the page restores it on the next focus-out, click or key
    // release in the sheet.
    seite->MerkePosition(seite->verticalScrollBar()->value());
    Zellformat sperre;
    // The cells are unlocked only while the box is ticked, so the plan prices can be edited only
    // during a simulation.
    sperre.gesperrt = !an;
    t.formatiere(planpreise, sperre);
    if (an) {
        text(t, u"B2", QStringLiteral("Simulation"));
        t.setzeFuellung(planpreise, Farbe{255, 255, 0});
        // Selects J14 and focuses the sheet, so typing starts at the first plan price.
        t.waehle(14, 10, 14, 10);
        blaetter_[Ergebnis]->setFocus();
    } else {
        SetzeDurchschnittspreise();
        t.leere(bereich(u"B2"), Leeren::NurWerte);
        t.setzeFuellung(planpreise, std::nullopt);
        t.waehle(1, 1, 1, 1);
    }
    // setFocus above can suspend drawing through the page's focus filter when the sheet is its
    // quiet content; this call turns drawing back on.
    SuspendRedraw(seite, false);
}

void TTabellenGUI::Grundschuldbewertung()
{
    const TBauvorhaben& projekt = Parzo().GetBauvorhaben();
    Tabelle& t = Inhalt(Grundschulden);
    Druckeinstellungen druck = t.druck();
    druck.kopfzeile = kopfzeile(u"Grundschuldbewertung des Bauvorhabens " + projekt.Bezeichnung);
    t.setzeDruck(druck);

    // Tenths of the project's guarantee percent, clamped to the list: 47 percent gives 4.7,
    // rounded to 5; anything above 100 selects the last entry.
    const int position = std::clamp(int(zahlen::rundeHalbGerade(projekt.Avalprozent / 10)), 0, 10);
    avale_->setCurrentIndex(position);
    // Also called directly, because setCurrentIndex emits no change when the index is already set,
    // and H10 must be written either way.
    BewertungAvaleChange(position);
    text(t, u"B4", u"1. Bewertung Grundschuld(en) per " + datum::heute());

    const TGrundschuldbewertungDaten g = analyse_->GrundschuldbewertungDaten(-1);
    zahl(t, u"J2", g.Grundschulden);
    zahl(t, u"C5", g.DisponiertOhneZinsen);
    zahl(t, u"C6", g.Gezahlt);
    // Percent figures go in as fractions, for example 80 as 0.8.
    zahl(t, u"F7", g.BewertungGrundschuld / 100);
    zahl(t, u"J9", g.Kontostand);
    zahl(t, u"M10", g.AngerechneteBuergschaften);
    zahl(t, u"F16", g.BewertungNichtVerkaufterWE / 100);
    zahl(t, u"F18", g.BewertungVerkaufterWE / 100);
    zahl(t, u"C16", g.KaufpreiseUnverkauft);
    zahl(t, u"C18", g.OffeneKaufpreiseVerkauft);
    // The maximum says nothing when the valuation stays below it.
    if (zahl(t, u"J7") > zahl(t, u"J8"))
        t.setzeZeilenhoehe(8, 0);
}

// Only the sheet's valuation changes; the project keeps its own.
void TTabellenGUI::BewertungAvaleChange(int position)
{
    // Index 3 writes 0.3, that is 30 percent.
    zahl(Inhalt(Grundschulden), u"H10", position / 10.0);
}
