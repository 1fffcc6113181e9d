// The credit requirement up to and after the shell (tab 2) and the maximum
// credit line after the shell installments (tab 3).

#include "reports/TTabellenGUI.h"

#include "domain/Analyse.h"
#include "domain/Einstellungen.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "reports/Zellname.h"

using namespace zellname;

namespace {

// A whole number, halves to even, as the sheets' labels show figures.
QString ganz(double wert)
{
    // Rounds before converting, so 2.5 shows "2" and 3.5 shows "4" instead of being cut off.
    return QString::number(qint64(zahlen::rundeHalbGerade(wert)));
}

void SchreibeKosten(Tabelle& t, int zeile, const TKostenpositionen& k)
{
    // Columns 1 to 3 hold the percent label, the item's name and the amount.
    t.setzeText(zeile, 1, ganz(k.Prozent) + u'%');
    t.setzeText(zeile, 2, k.Bezeichnung);
    t.setzeZahl(zeile, 3, k.Betrag);
}

QString SollOderHaben(double saldo)
{
    // A zero balance counts as (H) here, whereas MaxKreditNachRohbau marks zero as (S).
    return saldo > 0 ? QStringLiteral("(S)") : QStringLiteral("(H)");
}

}  // namespace

void TTabellenGUI::Kreditbedarfsrechnung(int q)
{
    // q is a sales share in percent, or -1 for none; it also decides the B1 heading below.
    const TKreditbedarfsAusgabe k = analyse_->KreditbedarfBerechnen(q);
    const int n = int(k.KostenBisRohbau.size());
    Tabelle& t = Inhalt(Kreditbedarf);
    // Only the list of pre-shell items is checked: without any, the sheet is hidden, a warning is
    // shown and nothing is written.
    if (n == 0) {
        blaetter_[Kreditbedarf]->setVisible(false);
        meldeAchtung(QStringLiteral("Es wurden noch keine Kostenpositionen zu diesem Bauvorhaben angegeben"));
        return;
    }
    // With 4 items, rows 22 to 25 take them, row 26 stays blank, row 27 holds the second heading
    // and the post-shell items start at row 28; 3·4+25 gives 37 rows.
    t.setzeZeilenzahl(3 * n + 25);
    for (int i = 0; i < n; ++i)
        SchreibeKosten(t, 22 + i, k.KostenBisRohbau[i]);
    Zellformat ueberschrift;
    ueberschrift.fett = true;
    ueberschrift.schriftart = QStringLiteral("Arial");
    ueberschrift.schriftgroesse = 10;
    t.formatiere(Bereich(n + 23, 1, n + 23, t.spaltenzahl()), ueberschrift);
    t.setzeText(n + 23, 2, QStringLiteral("Investitionen nach Rohbaufertigstellung laut Plan"));
    for (int i = 0; i < int(k.KostenNachRohbau.size()); ++i)
        SchreibeKosten(t, n + 24 + i, k.KostenNachRohbau[i]);

    // -1 clears the simulation mark; any share writes it.
    if (q == -1)
        t.leere(bereich(u"B1"), Leeren::NurWerte);
    else
        text(t, u"B1", QStringLiteral("Simulation!"));
    const QString quote = QString::number(k.Verkaufsquote);
    zahl(t, u"C3", k.Grundstueck);
    zahl(t, u"C4", k.EigenmittelBisRohbau);
    text(t, u"B5", u"1. Gewerk (30% der Kaufpreise der verkauften Einheiten [" + quote + u"%] )");
    zahl(t, u"C5", k.Erwerberraten1);
    zahl(t, u"C7", k.BaukostenBisRohbau);
    zahl(t, u"C10", k.EigenmittelNachRohbau);
    text(t, u"B11", u"2. Gewerk (28% der Kaufpreise der verkauften Einheiten [" + quote + u"%] )");
    zahl(t, u"C11", k.Erwerberraten2);
    zahl(t, u"C13", k.BaukostenNachRohbau);
    text(t, u"B15", u"restl. Gewerke (42% der Kaufpreise der verk. Einheiten [" + quote + u"%] )");
    zahl(t, u"C15", k.Erwerberraten3);

    // The valuation percent of unsold units comes from the settings: at 70 percent, 1,000,000 of
    // unsold prices puts 700,000 in C18.
    const double v = Einstellungen().GetBewertungNichtVerkaufterWE();
    text(t, u"B18", ganz(v) + u"% der kalkulierten Kaufpreise der nicht verkauften Einheiten");
    zahl(t, u"C18", zahlen::rundeHalbGerade(v * k.KaufpreiseUnverkauft / 100));
    text(t, u"B19", ganz(v) + u"% der kalkulierten Kaufpreise der nicht verkauften Stellplätze");
    zahl(t, u"C19", zahlen::rundeHalbGerade(v * k.KaufpreiseStellplaetzeUnverkauft / 100));

    // C8 and C16 are read back from the sheet after the inputs above are written, and are marked
    // (S) only when positive.
    text(t, u"D8", SollOderHaben(zahl(t, u"C8")));
    text(t, u"D16", SollOderHaben(zahl(t, u"C16")));
    // Selecting A1 leaves the view at the sheet's top-left corner.
    t.waehle(1, 1, 1, 1);
}

void TTabellenGUI::MaxKreditNachRohbau()
{
    const TKreditNachRohbauDaten d = analyse_->KreditNachRohbauDaten(true);
    Tabelle& t = Inhalt(NachRohbau);
    zahl(t, u"C3", d.Saldo);
    text(t, u"D3", d.Saldo >= 0 ? QStringLiteral("(S)") : QStringLiteral("(H)"));
    zahl(t, u"C4", d.BTEinzahlungen);
    zahl(t, u"C5", d.RestlicheKosten);
    zahl(t, u"C6", d.OffeneKaufpreise);
    zahl(t, u"C10", d.AngeforderteRaten);
    zahl(t, u"C11", d.NaechsteRatenVerkauft);
    // Shared tail of three labels, for example " * 70 %)" for a 70 percent valuation.
    const QString bewertung = u" * " + ganz(d.BewertungNichtVerkaufterWE) + u" %)";
    // The label gives the amount in thousands, halves to even: 1,250,000 prints "TEUR 1250".
    text(t, u"B12", u"fertige Gewerke (Bautenstand) nicht verk. Einh. (TEUR " + ganz(d.FertigeGewerkeUnverkauft / 1000)
                         + bewertung);
    // Dividing by 100 first: 1,000,000 at 70 percent gives 700,000.
    zahl(t, u"C12", d.FertigeGewerkeUnverkauft / 100 * d.BewertungNichtVerkaufterWE);
    text(t, u"B13", u"nächste Gewerke (Bautenstand) nicht verk. Einh. (TEUR "
                         + ganz(d.NaechsteGewerkeUnverkauft / 1000) + bewertung);
    zahl(t, u"C13", d.NaechsteGewerkeUnverkauft / 100 * d.BewertungNichtVerkaufterWE);
    text(t, u"B14", u"nicht verk. Stellplätze (TEUR " + ganz(d.StellplaetzeUnverkauft / 1000) + bewertung);
    zahl(t, u"C14", d.StellplaetzeUnverkauft / 100 * d.BewertungNichtVerkaufterWE);
    zahl(t, u"C15", d.Gezahlt);
    zahl(t, u"C16", d.Eigenfinanzierung);
}
