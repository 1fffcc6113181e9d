// The payment overview of the project's units, as a sheet (tab 0) and as a
// bar chart (tab 1).

#include "reports/TTabellenGUI.h"

#include "domain/Analyse.h"
#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "platform/chart/DiagrammAnsicht.h"
#include "platform/core/Datum.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "reports/Zellname.h"

#include <QCheckBox>
#include <algorithm>

namespace {

// Columns of the overview sheet, counted from 1 (column A). spalten takes the value of ProQm, so
// the sheet is 13 columns wide, with Kaufpreis in column D and Flaeche in column L, as the totals
// formula below expects.
enum Spalte { Nummer = 1, Bezeichnung, Erwerber, Kaufpreis, Fertig, Angefordert, Gezahlt, Offen, Restlich,
              Nominal, Valuta, Flaeche, ProQm, spalten = ProQm };

void MeldeKeineObjekte()
{
    meldeAchtung(QStringLiteral("Es wurden noch keine Bauobjekte zu diesem Bauvorhaben angegeben"));
}

}  // namespace

// Builds the whole sheet from one ZahlungsuebersichtBerechnen result. Row 1 is the heading, rows 2
// to n+1 hold the units and rows n+2 to n+4 the three totals lines. For n = 3 the units fill rows
// 2 to 4, the totals fill rows 5 to 7, and the print range ends at row 7.
void TTabellenGUI::Zahlungsuebersicht()
{
    const TZahlungsuebersichtausgabe daten = analyse_->ZahlungsuebersichtBerechnen();
    const int n = int(daten.Zeilen.size());
    Tabelle& t = Inhalt(Zahlungen);
    // With no units the sheet is hidden, and ersteZeile_ and einheiten_ keep their previous
    // values.
    if (n == 0) {
        blaetter_[Zahlungen]->setVisible(false);
        MeldeKeineObjekte();
        return;
    }

    Druckeinstellungen druck = t.druck();
    druck.kopfzeile = zellname::kopfzeile(u"Zahlungsübersicht zum Bauvorhaben " + Parzo().GetBauvorhaben().Bezeichnung
                               + u" In EUR per " + datum::heute());
    druck.druckbereich = Bereich(1, 1, n + 4, spalten);
    t.setzeDruck(druck);
    t.setzeZeilenzahl(n + 4);

    // The rows go in as one change of the sheet: set cell by cell, each
    // value would recompute and repaint on its own.
    QVector<std::pair<Adresse, Wert>> werte;
    werte.reserve(qsizetype(n) * spalten);
    const auto zahl = [&werte](int zeile, int spalte, double wert) { werte.append({Adresse{zeile, spalte}, wert}); };
    // as setzeText: an empty text empties the cell
    const auto text = [&werte](int zeile, int spalte, const QString& wert) {
        werte.append({Adresse{zeile, spalte}, wert.isEmpty() ? Wert() : Wert(wert)});
    };
    int verkauft = 0, unverkauft = 0;
    double verkauftSumme = 0, unverkauftSumme = 0;
    for (int i = 0; i < n; ++i) {
        const TZahlungsuebersichtZeile& z = daten.Zeilen[i];
        const int r = i + 2;
        zahl(r, Nummer, z.Nr);
        text(r, Bezeichnung, z.Bezeichnung);
        zahl(r, Kaufpreis, z.Kaufpreis);
        zahl(r, Fertig, z.FertigeGewerke);
        zahl(r, Angefordert, z.AngeforderteRaten);
        zahl(r, Gezahlt, z.Gezahlt);
        zahl(r, Offen, z.AngeforderteRaten - z.Gezahlt);
        zahl(r, Nominal, z.Buergschaft);
        zahl(r, Valuta, z.AngerechneteBuergschaft);
        zahl(r, Flaeche, z.Flaeche);
        // A unit with area 0 gets no price per square metre, so nothing is divided by zero.
        if (z.Flaeche != 0)
            zahl(r, ProQm, z.Kaufpreis / z.Flaeche);
        // a unit without a buyer keeps what the template has there
        if (!z.Erwerber.isEmpty() || !t.text(r, Erwerber).isEmpty()) {
            if (!z.Erwerber.isEmpty())
                text(r, Erwerber, z.Erwerber);
            // The remaining price is the part not yet requested, e.g. 300000 − 120000 = 180000.
            zahl(r, Restlich, z.Kaufpreis - z.AngeforderteRaten);
            ++verkauft;
            verkauftSumme += z.Kaufpreis;
        } else {
            ++unverkauft;
            unverkauftSumme += z.Kaufpreis;
        }
    }
    t.setzeWerte(werte);

    // The totals go below the last unit: sold units, unsold units and unsold parking spaces, with
    // their counts in Erwerber and their sums in Kaufpreis.
    const int r = n + 2;
    t.setzeText(r, Erwerber, QString::number(verkauft) + u" verk. Einh.");
    t.setzeZahl(r, Kaufpreis, verkauftSumme);
    t.setzeText(r + 1, Erwerber, QString::number(unverkauft) + u" nicht verk. Einh.");
    t.setzeZahl(r + 1, Kaufpreis, unverkauftSumme);
    t.setzeText(r + 2, Erwerber, QString::number(daten.AnzahlStellplaetzeUnverkauft) + u" nicht verk. Stellpl.");
    t.setzeZahl(r + 2, Kaufpreis, daten.KaufpreiseStellplaetzeUnverkauft);
    for (int s = Fertig; s <= Flaeche; ++s) {
        const QString spalte = spaltenName(s);
        // Each column from Fertig to Flaeche sums the unit rows; for n = 3, column E gets
        // Sum(E2:E4).
        t.setzeFormel(r, s, u"Sum(" + spalte + u"2:" + spalte + QString::number(n + 1) + u')');
    }
    // The price per square metre of the whole project is sold plus unsold purchase prices over the
    // summed area, e.g. (D5+D6)/ L5 for n = 3.
    t.setzeFormel(r, ProQm, QStringLiteral("(D%1+D%2)/ L%1").arg(r).arg(r + 1));

    ersteZeile_ = 2;
    einheiten_ = n;
    ZeichneRahmen();
    t.waehle(1, 1, 1, 1);
}

void TTabellenGUI::ZeichneRahmen()
{
    Tabelle& t = Inhalt(Zahlungen);
    const int letzte = ersteZeile_ + einheiten_ - 1;
    // Old borders over the unit lines and the three totals lines are cleared first; then the units
    // and the totals each get their own frame. SortierungChange redraws them after every sort.
    t.entferneRahmen(Bereich(ersteZeile_, 1, letzte + 3, spalten));
    t.umrande(Bereich(ersteZeile_, 1, letzte, spalten));
    t.umrande(Bereich(letzte + 1, 1, letzte + 3, spalten));
}

// Item k sorts the unit lines by column k + 1, ties by the number; the
// totals below stay where they are.
void TTabellenGUI::SortierungChange(int eintrag)
{
    // There is nothing to sort before a fill with units, and -1 means no item is chosen. Item 0
    // sorts by number alone; item 2 sorts by column 3 (Erwerber), then by number.
    if (einheiten_ == 0 || eintrag < 0)
        return;
    Tabelle& t = Inhalt(Zahlungen);
    const QVector<int> schluessel = eintrag == 0 ? QVector<int>{Nummer} : QVector<int>{eintrag + 1, Nummer};
    t.sortiere(Bereich(ersteZeile_, 1, ersteZeile_ + einheiten_ - 1, spalten), schluessel);
    ZeichneRahmen();
}

void TTabellenGUI::ZahlungsuebersichtGrafisch()
{
    const TZahlungsuebersichtausgabe daten = analyse_->ZahlungsuebersichtBerechnen();
    const int n = int(daten.Zeilen.size());
    if (n == 0) {
        diagramm_->setVisible(false);
        MeldeKeineObjekte();
        return;
    }
    ::Diagramm d = diagramm_->diagramm();
    // Three series (paid, requested, price) over n bars, one bar per unit in the order the
    // analysis gives.
    d.oeffne(3, n);
    d.setzeLegende(0, QStringLiteral("Zahlungen"));
    d.setzeLegende(1, QStringLiteral("angef.Raten"));
    d.setzeLegende(2, QStringLiteral("Kaufpreis"));
    double hoechsterPreis = 0;
    for (int i = 0; i < n; ++i) {
        const TZahlungsuebersichtZeile& z = daten.Zeilen[i];
        d.setzeWert(0, i, z.Gezahlt);
        d.setzeWert(1, i, z.AngeforderteRaten);
        d.setzeWert(2, i, z.Kaufpreis);
        // Each bar's label is the unit's name and number, then, after a \r, the buyer or "(nicht
        // verk.)".
        d.setzeBeschriftung(i, z.Bezeichnung + u" (" + QString::number(z.Nr) + u")\r"
                                   + (z.Erwerber.isEmpty() ? QStringLiteral("(nicht verk.)") : u'(' + z.Erwerber + u')'));
        hoechsterPreis = std::max(hoechsterPreis, z.Kaufpreis);
    }
    // The value axis is scaled from the highest purchase price found in the loop.
    d.setzeAchse(Wertachse::fuerHoechstwert(hoechsterPreis));
    // The style takes the current state of the three check boxes, in the order 3D, Untereinander,
    // Balkenabstand.
    d.setzeStil(Stil{dreiD_->isChecked(), untereinander_->isChecked(), abstand_->isChecked()});
    diagramm_->setzeDiagramm(d);
}
