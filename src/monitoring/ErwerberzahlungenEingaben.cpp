// The payments screen's entries: the checks of the three tables, what an
// accepted entry changes, leaving the trade table, and the figures of the
// payments tab and the guarantee.

#include "monitoring/TErwerberzahlungenGUI.h"

#include "domain/Einstellungen.h"
#include "domain/Wohneinheit.h"
#include "monitoring/TBautenstandAenderung.h"
#include "monitoring/TMeldungMaBV.h"
#include "platform/core/Datum.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Trade rows run from 2 to anzahlGewerke + 1, with trade k in row k + 1. Rate rows start one row
// lower, with rate r in row r + 2.
bool istGewerkzeile(int zeile) { return zeile >= 2 && zeile <= TRatenplan::anzahlGewerke + 1; }
bool istRatenzeile(int zeile) { return zeile >= 3 && zeile <= TRatenplan::anzahlRaten + 2; }

// An amount as the tables take it: empty means 0; negative amounts are refused.
std::optional<double> betrag(const QString& text)
{
    // Blank or whitespace-only text counts as 0. Text that leseZahl cannot read, or a negative
    // number, gives no value.
    if (text.trimmed().isEmpty())
        return 0.0;
    const auto zahl = zahlen::leseZahl(text);
    if (!zahl || *zahl < 0)
        return std::nullopt;
    return zahl;
}

bool jaOderNein(const QString& text)
{
    // Only lower-case j and n pass.
    return text == u"j" || text == u"n";
}

void faerben(QLabel* text, QLabel* zahl, const QString& beschriftung, qint64 cent, bool rot)
{
    // Red or green as the caller's rot decides: the callers pass red for amounts still owed and
    // green for overpayments.
    const QString farbe = rot ? QStringLiteral("color: #c00000") : QStringLiteral("color: #008000");
    text->setText(beschriftung);
    zahl->setText(zahlen::alsGeld(geld::euro(cent)));
    text->setStyleSheet(farbe);
    zahl->setStyleSheet(farbe);
}

}  // namespace

bool TErwerberzahlungenGUI::Abgelehnt(TabellenAnsicht* tabelle, int zeile)
{
    // Places the error panel just below the rejected row, right-aligned in the table's viewport,
    // in this window's coordinates. It always returns false, so each check can end with return
    // Abgelehnt(...).
    const QRect zelle = tabelle->zellRechteck(zeile, 1);
    const QPoint ort = tabelle->viewport()->mapTo(this, QPoint(tabelle->viewport()->width() - fehlerpanel_->width(),
                                                               zelle.bottom() + 2));
    fehlerpanel_->move(ort);
    fehlerpanel_->raise();
    fehlerpanel_->show();
    return false;
}

void TErwerberzahlungenGUI::Angenommen()
{
    fehlerpanel_->hide();
}

bool TErwerberzahlungenGUI::GewerkPruefen(int zeile, int spalte, const QString& text)
{
    // frage_ carries the answer to a total question from the check on to GewerkGeaendert; each
    // check starts without one.
    frage_ = Frage::Keine;
    // An entry of e or E is always refused, and it does not mark the screen as changed.
    if (text == u"e" || text == u"E")
        return Abgelehnt(gewerke_, zeile);
    geaendert_ = true;
    if (istGewerkzeile(zeile)) {
        // Column 1 takes j or n, column 4 an amount, and column 5 a rate number from 1 to
        // anzahlRaten. Other columns take anything.
        const bool gut = spalte == 1 ? jaOderNein(text)
            : spalte == 4            ? betrag(text).has_value()
            : spalte == 5            ? [&] {
                  const auto n = zahlen::leseGanzzahl(text);
                  return n && *n >= 1 && *n <= TRatenplan::anzahlRaten;
              }()
                                     : true;
        if (!gut)
            return Abgelehnt(gewerke_, zeile);
    } else if (zeile == summenZeile && spalte == 4) {
        if (!betrag(text))
            return Abgelehnt(gewerke_, zeile);
        // A new total asks whether the rates follow. Ja adjusts both trades and rates, Nein only
        // the trades, and Abbrechen refuses the entry.
        const Knopf antwort = meldungen().zeige({QStringLiteral("Achtung"),
                                                 QStringLiteral("Sie haben die Endsumme geändert. Die Gewerkeraten "
                                                                "müssen nun angepasst werden\nSollen auch die "
                                                                "Erwerberraten angepaßt werden?"),
                                                 Symbol::Frage, Ja | Nein | Abbrechen, Ja});
        if (antwort == Abbrechen)
            return Abgelehnt(gewerke_, zeile);
        frage_ = antwort == Ja ? Frage::SummeMitRaten : Frage::SummeOhneRaten;
    }
    eingabe_ = text;
    Angenommen();
    return true;
}

void TErwerberzahlungenGUI::GewerkGeaendert(int zeile, int spalte)
{
    const Tabelle& t = gewerke_->tabelle();
    if (istGewerkzeile(zeile)) {
        // Row 2 is trade 1. bautenstandZeile_ counts from 0, hence k - 1.
        const int k = zeile - 1;
        if (spalte == 1) {
            const bool fertig = t.text(zeile, 1) == u"j";
            // Only a real change of the completion flag is recorded for the report shown when the
            // trade table is left.
            if (fertig != plan_.Fertig(k)) {
                bautenstandGeaendert_ = true;
                bautenstandZeile_[k - 1] = true;
            }
            plan_.Fertig(k) = fertig;
        } else if (spalte == 4) {
            const qint64 neu = geld::cent(t.zahl(zeile, 4));
            // A trade set to 0 adds its old amount and percentage to what GewerkeVerlassen later
            // spreads. This must run before the amount is overwritten.
            if (neu == 0) {
                gewerkGenullt_ = true;
                entfernt_ += plan_.Gewerk(k);
                entfernteProzente_ += plan_.Prozent(k).value_or(0);
            }
            plan_.Gewerk(k) = neu;
        } else if (spalte == 5) {
            plan_.Ratennummer(k) = int(t.zahl(zeile, 5));
        }
    } else if (zeile == summenZeile && spalte == 4 && frage_ != Frage::Keine) {
        // The percentages from before the new total.
        plan_.GewerkeKostenanpassen(geld::cent(t.zahl(zeile, 4)), plan_.AlleProzente());
        if (frage_ == Frage::SummeMitRaten)
            plan_.RatenbetraegeBerechnen();
    }
    // Reset after every change, so an answer given once never applies to a later entry.
    frage_ = Frage::Keine;
    PlanZeigen();
}

bool TErwerberzahlungenGUI::RatePruefen(int zeile, int spalte, const QString& text)
{
    frage_ = Frage::Keine;
    if (text == u"e" || text == u"E")
        return Abgelehnt(raten_, zeile);
    geaendert_ = true;
    if (istRatenzeile(zeile)) {
        if ((spalte == 2 && !betrag(text)) || (spalte == 3 && !jaOderNein(text)))
            return Abgelehnt(raten_, zeile);
    } else if (zeile == kaufpreisZeile && spalte == 2) {
        if (!betrag(text))
            return Abgelehnt(raten_, zeile);
        const Knopf antwort = meldungen().zeige({QStringLiteral("Achtung"),
                                                 QStringLiteral("Sie haben die Kaufsumme geändert. Die Gewerk- und\n"
                                                                "Erwerberraten müssen nun angepasst werden"),
                                                 Symbol::Frage, Ok | Abbrechen, Ok});
        // Anything other than Ok refuses the new purchase price.
        if (antwort != Ok)
            return Abgelehnt(raten_, zeile);
        frage_ = Frage::Kaufpreis;
    }
    eingabe_ = text;
    Angenommen();
    return true;
}

void TErwerberzahlungenGUI::RateGeaendert(int zeile, int spalte)
{
    const Tabelle& t = raten_->tabelle();
    if (istRatenzeile(zeile)) {
        // Row 3 is rate 1.
        const int r = zeile - 2;
        if (spalte == 2)
            plan_.Rate(r) = geld::cent(t.zahl(zeile, 2));
        else if (spalte == 3)
            plan_.Angefordert(r) = t.text(zeile, 3) == u"j";
    } else if (zeile == kaufpreisZeile && spalte == 2 && frage_ == Frage::Kaufpreis) {
        // The new price is first spread over the trades, and then the rate amounts are worked out
        // from the plan.
        KaufpreisZuGewerkeKosten(geld::cent(t.zahl(zeile, 2)));
        plan_.RatenbetraegeBerechnen();
    }
    frage_ = Frage::Keine;
    PlanZeigen();
}

// A new price over the trades: by MaBV when there was no price before,
// else in proportion to the trades' shares from before.
void TErwerberzahlungenGUI::KaufpreisZuGewerkeKosten(qint64 kaufpreis)
{
    const auto& mabv = einheit_->MaBVProzente;
    // Kaufpreis() still holds the old price here, so 0 means the unit had no price and the MaBV
    // percentages apply.
    plan_.KaufpreisVerteilen(kaufpreis, plan_.Kaufpreis() == 0 ? mabv : plan_.AlleProzente(), mabv);
}

bool TErwerberzahlungenGUI::ZahlungPruefen(int zeile, int spalte, const QString& text)
{
    if (text == u"e" || text == u"E")
        return Abgelehnt(zahlungen_, zeile);
    geaendert_ = true;
    // An empty date is allowed, but a non-empty one must read as a date. Column 3 takes any text.
    if ((spalte == 1 && !text.trimmed().isEmpty() && !datum::lese(text)) || (spalte == 2 && !betrag(text)))
        return Abgelehnt(zahlungen_, zeile);
    eingabe_ = text;
    Angenommen();
    return true;
}

void TErwerberzahlungenGUI::ZahlungGeaendert(int zeile, int spalte)
{
    Tabelle& t = zahlungen_->tabelle();
    // Dates and remarks stay texts, whatever they look like.
    if ((spalte == 1 || spalte == 3) && !t.eingabeText(zeile, spalte).isEmpty()) {
        // A date that reads is written back in datum::alsText form. A remark, or a date that no
        // longer reads, keeps the typed text.
        const auto tag = spalte == 1 ? datum::lese(eingabe_) : std::nullopt;
        t.setzeText(zeile, spalte, tag ? datum::alsText(*tag) : eingabe_);
    }
    // After every payment entry the table grows if needed, and the totals and the valuta are
    // refreshed.
    ZahlungszeilenSichern(zeile);
    AllgemeineBerechnungen();
    ValutaBerechnen();
}

// The table grows with the payments: there are always empty rows below the
// one just typed, opened for typing.
void TErwerberzahlungenGUI::ZahlungszeilenSichern(int zeile)
{
    Tabelle& t = zahlungen_->tabelle();
    const int bisher = t.zeilenzahl();
    // Nothing to do while at least 10 rows follow the typed one. For example, with 40 rows and row
    // 31 typed, 41 > 40, so the table grows to 61 rows and rows 41 to 61 are unlocked in columns 1
    // to 3.
    if (zeile + 10 <= bisher)
        return;
    t.setzeZeilenzahl(zeile + 30);
    Zellformat offen;
    offen.gesperrt = false;
    t.formatiere(Bereich(Adresse{bisher + 1, 1}, Adresse{t.zeilenzahl(), 3}), offen);
}

qint64 TErwerberzahlungenGUI::BislangGezahlt() const
{
    const Tabelle& t = zahlungen_->tabelle();
    qint64 summe = 0;
    // Sums column 2, in cents, over every row from row 2 on.
    for (int z = 2; z <= t.zeilenzahl(); ++z)
        summe += geld::cent(t.zahl(z, 2));
    return summe;
}

void TErwerberzahlungenGUI::GewerkeBetreten()
{
    // Entering the trade table starts a fresh count of removed trades. It also records the current
    // percentages as the base for the weighted spread in GewerkeVerlassen.
    gewerkGenullt_ = false;
    entfernt_ = 0;
    entfernteProzente_ = 0;
    beimBetreten_ = plan_.AlleProzente();
}

void TErwerberzahlungenGUI::GewerkeVerlassen()
{
    if (gewerkGenullt_) {
        gewerkGenullt_ = false;
        // Gewichtet spreads the removed percentage by the shares recorded on entry; Siebtel raises
        // the rates by the removed amount. Any other answer leaves the plan as it is.
        switch (MeldungMaBV().Zeige()) {
        case TMeldungMaBV::Gewichtet: plan_.RatenProzentualVerteilen(beimBetreten_, entfernteProzente_); break;
        case TMeldungMaBV::Siebtel: plan_.RatenErhoehen(entfernt_); break;
        default: break;
        }
        entfernt_ = 0;
        entfernteProzente_ = 0;
        PlanZeigen();
    }
    if (bautenstandGeaendert_) {
        TBautenstandAenderung::Flags fertig{};
        for (int k = 1; k <= TRatenplan::anzahlGewerke; ++k)
            fertig[k - 1] = plan_.Fertig(k);
        // The changed flags are copied and cleared before the dialog opens, so each change is
        // reported only once.
        const auto geaendert = bautenstandZeile_;
        bautenstandGeaendert_ = false;
        bautenstandZeile_.fill(false);
        TBautenstandAenderung dialog(this);
        dialog.Zeige(fertig, geaendert);
    }
}

void TErwerberzahlungenGUI::RatenVerlassen()
{
    AllgemeineBerechnungen();
    ValutaBerechnen();
}

// Where the focus has come to rest decides, not its way there: finishing a
// cell entry passes it through the next widget for a moment. A message box
// or a dialog opened on the way neither leaves nor enters a table.
void TErwerberzahlungenGUI::FokusPruefen()
{
    // Focus in another window, or no focus at all, changes nothing.
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus || fokus->window() != this)
        return;
    const auto in = [fokus](QWidget* tabelle) { return fokus == tabelle || tabelle->isAncestorOf(fokus); };
    // Leaving is handled before entering, so a move straight between the two tables finishes one
    // before starting the other.
    if (inGewerken_ && !in(gewerke_)) {
        inGewerken_ = false;
        GewerkeVerlassen();
    }
    if (inRaten_ && !in(raten_)) {
        inRaten_ = false;
        RatenVerlassen();
    }
    if (!inGewerken_ && in(gewerke_)) {
        inGewerken_ = true;
        GewerkeBetreten();
    }
    // The rate table has no entering step; only its flag follows the focus.
    inRaten_ = in(raten_);
}

void TErwerberzahlungenGUI::AllgemeineBerechnungen()
{
    const int reiter = reiter_->currentIndex();
    const bool verkauft = einheit_ && einheit_->IstVerkauft();
    // For a sold unit, print shows on every tab except index 2 and PDF only on tab 1. For an
    // unsold unit, print shows only on tab 0 and PDF never.
    drucken_->setVisible(verkauft ? reiter != 2 : reiter == 0);
    pdf_->setVisible(verkauft && reiter == 1);
    const qint64 gezahlt = BislangGezahlt();
    const qint64 angefordert = plan_.AngeforderteSumme();
    const qint64 kaufpreis = plan_.Kaufpreis();
    gezahlt_->setText(zahlen::alsGeld(geld::euro(gezahlt)));
    // Amounts stay in cents until they are shown. For example, 1,000.00 requested and 1,200.00
    // paid shows Überbezahlung 200.00 in green.
    if (angefordert - gezahlt >= 0)
        faerben(offeneRatenText_, offeneRaten_, QStringLiteral("offene Raten:"), angefordert - gezahlt, true);
    else
        faerben(offeneRatenText_, offeneRaten_, QStringLiteral("Überbezahlung:"), gezahlt - angefordert, false);
    if (kaufpreis - gezahlt >= 0)
        faerben(offenerPreisText_, offenerPreis_, QStringLiteral("offener Kaufpreis:"), kaufpreis - gezahlt, true);
    else
        faerben(offenerPreisText_, offenerPreis_, QStringLiteral("Kaufpreisüberbez.!"), gezahlt - kaufpreis, false);
}

void TErwerberzahlungenGUI::ValutaBerechnen()
{
    // With original checked the valuta is 0. With GetVorgabeAnrechnung1 set it is the paid sum
    // capped by the guarantee: a guarantee of 50,000 and 30,000 paid give 30,000. Otherwise it is
    // the guarantee as typed.
    if (original_->isChecked()) {
        valuta_->setText(zahlen::alsGeld(0));
    } else if (Einstellungen().GetVorgabeAnrechnung1()) {
        const qint64 buergschaft = geld::cent(zahlen::leseZahl(buergschaft_->text()).value_or(0));
        const qint64 gezahlt = BislangGezahlt();
        valuta_->setText(buergschaft >= gezahlt ? zahlen::alsGeld(geld::euro(gezahlt)) : buergschaft_->text());
    } else {
        valuta_->setText(buergschaft_->text());
    }
    // The bank guarantee field always shows the valuta's text.
    bankbuergschaft_->setText(valuta_->text());
}
