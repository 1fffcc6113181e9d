/*
 * Fills the sheets of the disposition screen's two print previews. The screen makes a
 * TDispoDruckGUI or TDispoTabGUI, passes its Blatt to the matching fill method and runs the window
 * modally. DispositionDruckenFuellen builds a six-column landscape page from the texts the
 * screen's figure fields show, adds guarantee and trade-progress data read from the database, and
 * shapes it with the helpers rechts and linie. UmsatzlisteDruckenFuellen copies the booking list's
 * first four columns with their values, so number formats apply.
 */
#include "disposition/Dispositionsdruck.h"

#include "disposition/Dispositionsfelder.h"
#include "disposition/TDispositionGUI.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Kostenposition.h"
#include "domain/Parzo.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QLineEdit>

TDispoDruckGUI::TDispoDruckGUI(QWidget* eltern)
    : TTabellenvoransicht(QStringLiteral("Disposition drucken - Voransicht"), QString(), eltern)
{
    setObjectName(QStringLiteral("TDispoDruckGUI"));
}

TDispoTabGUI::TDispoTabGUI(QWidget* eltern)
    : TTabellenvoransicht(QStringLiteral("Tabellarische Ansicht"), QStringLiteral("Dispositionen"), eltern)
{
    setObjectName(QStringLiteral("TDispoTabGUI"));
}

namespace {

void rechts(Tabelle& t, const Bereich& b)
{
    // Only the alignment is set in the format; its other members keep their defaults.
    t.formatiere(b, Zellformat{.ausrichtung = Ausrichtung::Rechts});
}

void linie(Tabelle& t, int zeile, int spalten)
{
    Zellformat f;
    // A top border on every cell of the row draws the rule above that row across the whole page
    // width.
    f.rahmen = RahmenOben;
    t.formatiere(Bereich(zeile, 1, zeile, spalten), f);
}

}  // namespace

// Two heading rows, then the cost items (rows 3 to n+2) and below them the
// summary, the valued guarantees and the progress of the units' trades.
void TDispositionGUI::DispositionDruckenFuellen(Tabelle& t) const
{
    constexpr int spalten = 6;
    const int n = int(zeilen_.size());
    const int k = 2;  // heading rows
    t.setzeSpaltenzahl(spalten);
    // The last row used is the thirteenth trade at k + n + 24, so the count is exact. With n = 5
    // the sheet has 31 rows.
    t.setzeZeilenzahl(k + n + 24);
    Druckeinstellungen d = t.druck();
    d.kopfzeile = u"Status des Bauvorhabens " + projekt_->Bezeichnung + u" (" + Parzo().GetBautraeger().Name1 + u")";
    d.fusszeile = QStringLiteral("Seite &P");
    d.gitternetz = false;
    d.querformat = true;
    // Marks the two heading rows as the sheet's title rows.
    d.titelzeilen = k;
    d.randOben = d.randUnten = 0.6;  // the trades' lines stay on the page
    d.randLinks = d.randRechts = 0.4;
    t.setzeDruck(d);
    // Wide enough for the first line of each heading.
    const double breiten[] = {30, 16, 15, 19, 19, 25};
    // breiten and the two heading lists each hold six entries, read at s - 1, and must stay in
    // step with spalten.
    for (int s = 1; s <= spalten; ++s)
        t.setzeSpaltenbreite(s, breiten[s - 1]);
    const QStringList oben{QStringLiteral("Kostenpositionen"), QStringLiteral("Bisher gezahlt /"),
                           QStringLiteral("Bisher gezahlt /"), QStringLiteral("Geplant bis Rohbau /"),
                           QStringLiteral("Geplant bis Rohbau /"), QStringLiteral("Geplant bis Fertigstellung /")};
    const QStringList unten{QString(), QStringLiteral("EUR"), QStringLiteral("Prozent"), QStringLiteral("Prozent"),
                            QStringLiteral("EUR"), QStringLiteral("EUR")};
    for (int s = 1; s <= spalten; ++s) {
        t.setzeText(1, s, oben[s - 1]);
        t.setzeText(2, s, unten[s - 1]);
    }
    t.formatiere(Bereich(1, 1, 2, spalten), Zellformat{.fett = true});
    // Starts at column 2, so the labels in column 1 keep their own alignment. The two heading rows
    // are included, so the headings line up with their figures.
    rechts(t, Bereich(1, 2, k + n + 24, spalten));

    // Copies the text each field shows, so the page carries the screen's formatting. Columns 2 to
    // 6 follow the order of Kostenzeile's fields. Every one of the five fields is dereferenced, so
    // none may be null.
    const auto zeile = [&](int r, const QString& text, const Kostenzeile& z) {
        t.setzeText(r, 1, text);
        int s = 2;
        for (const QLineEdit* feld : {z.gezahlt, z.gezahltProzent, z.rohProzent, z.rohEur, z.gesamt})
            t.setzeText(r, s++, feld->text());
    };
    // Item i goes to row k + 1 + i. With n = 4 the items fill rows 3 to 6.
    for (int i = 0; i < n; ++i)
        zeile(k + 1 + i, zeilen_[std::size_t(i)].position->GetKostenBezeichnung(), zeilen_[std::size_t(i)]);
    // The rule sits on the empty row right under the last item, and the sum follows one row lower.
    linie(t, k + n + 1, spalten);
    zeile(k + n + 2, QStringLiteral(" SUMME"), summe_);
    t.formatiere(Bereich(k + n + 2, 1, k + n + 2, spalten), Zellformat{.fett = true});
    // Rows k+n+3 to k+n+5 take the purchase-price receipts and own funds off the sum, ending with
    // the account utilisation. Row k+n+6 stays empty.
    t.setzeText(k + n + 3, 1, QStringLiteral(" .\\. erfasste Kaufpreiseing."));
    t.setzeText(k + n + 3, 2, kaufpreise_->text());
    t.setzeText(k + n + 4, 1, QStringLiteral(" .\\. Eigenfin."));
    t.setzeText(k + n + 4, 2, eigenfin_->text());
    t.setzeText(k + n + 4, 4, efProzent_->text());
    t.setzeText(k + n + 4, 5, efRoh_->text());
    t.setzeText(k + n + 4, 6, efGesamt_->text());
    t.setzeText(k + n + 5, 1, QStringLiteral(" = rechn. Kontoinanspruchnahme"));
    t.setzeText(k + n + 5, 2, konto_->text());

    TDispoDruckdaten druck;
    // The wrapper's result is ignored, so the page is still filled when the read fails. druck then
    // keeps whatever it held before the call.
    mitDatenfehlermeldung([&] { druck = DispoDruckdatenLesen(projekt_->ID, projekt_->Avalprozent); });
    t.setzeText(k + n + 7, 1, QStringLiteral(" + Val. Avale"));
    t.setzeText(k + n + 7, 2, zahlen::formatiere(druck.Avale, u"#,##0"));
    t.setzeText(k + n + 7, 3, u"(Bew.: " + zahlen::formatiere(projekt_->Avalprozent, u"#,##0") + u" %)");
    t.setzeText(k + n + 8, 1, QStringLiteral(" = Bew. Gesamt-GS"));
    // Feldwert reads the utilisation back from its text and treats empty as 0. For example,
    // 100,000 shown plus 20,000 valued guarantees prints 120,000.
    t.setzeText(k + n + 8, 2, zahlen::alsGeld(Feldwert(konto_) + druck.Avale));
    linie(t, k + n + 10, spalten);
    t.setzeText(k + n + 11, 1, QStringLiteral("Bautenstandsübersicht:"));
    t.formatiere(Bereich(k + n + 11, 1, k + n + 11, 1), Zellformat{.fett = true});
    // Thirteen trades are read from positions 0 to 12 of Gewerke and Fertig. They fill rows k+n+12
    // to k+n+24, the last rows reserved above.
    for (int g = 1; g <= 13; ++g) {
        const int r = k + n + 11 + g;
        t.setzeText(r, 1, u"   - " + druck.Gewerke[std::size_t(g - 1)]);
        t.setzeText(r, 2, QString::number(druck.Fertig[std::size_t(g - 1)]));
        // Without units there is no share to show.
        if (druck.AnzahlWE > 0)
            t.setzeText(r, 3, u"( "
                                  + zahlen::formatiere(druck.Fertig[std::size_t(g - 1)] * 100.0 / druck.AnzahlWE, u"0")
                                  + u"% )");
    }
}

// Columns 1 to 4 of every row of the list, marked ones included, under the
// headings of the table view; the export writes the same sheet.
void TDispositionGUI::UmsatzlisteDruckenFuellen(Tabelle& t) const
{
    const Tabelle& q = umsaetze_->tabelle();
    const int letzte = GetLetzteZeile();
    // Betrag is the fourth enum value, so the sheet gets exactly the columns Datum to Betrag.
    t.setzeSpaltenzahl(Betrag);
    // An empty list has last row 1, so the sheet still gets row 2. The copy loop below then runs
    // zero times.
    t.setzeZeilenzahl(std::max(letzte, ersteZeile));
    const double breiten[] = {12, 15, 44, 15};
    const QStringList koepfe{QStringLiteral("Datum"), QStringLiteral("Limit"), QStringLiteral("Kostenbezeichnung"),
                             QStringLiteral("Betrag")};
    for (int s = 1; s <= Betrag; ++s) {
        t.setzeSpaltenbreite(s, breiten[s - 1]);
        t.setzeText(1, s, koepfe[s - 1]);
    }
    t.formatiere(Bereich(1, 1, 1, Betrag), Zellformat{.fett = true});
    for (int s : {Limit, Betrag})
        t.formatiereSpalte(s, Zellformat{.zahlenformat = QStringLiteral("#,##0.00")});
    // Values rather than texts are copied, so the number format set above applies to Limit and
    // Betrag. Columns past Betrag, such as Marke and the IDs, are left out.
    for (int r = ersteZeile; r <= letzte; ++r)
        for (int s = 1; s <= Betrag; ++s)
            t.setzeWert(r, s, q.wert(r, s));
    Druckeinstellungen d = t.druck();
    d.kopfzeile = QStringLiteral("Dispositionen");
    d.fusszeile = QStringLiteral("Seite &P");
    // The single heading row is the title row here.
    d.titelzeilen = 1;
    t.setzeDruck(d);
}
