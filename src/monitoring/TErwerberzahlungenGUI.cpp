// The payments screen's life: opening with the lock, the three tabs, saving
// in one transaction, cancelling, printing. The entries and computations
// are in ErwerberzahlungenEingaben.cpp.

#include "monitoring/TErwerberzahlungenGUI.h"

#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "domain/Gewerk.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"
#include "monitoring/Blattdruck.h"
#include "monitoring/TRatendruckGUI.h"
#include "monitoring/Uebersichtstitel.h"
#include "shell/Aenderungsverlauf.h"
#include "platform/core/Datum.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/Blattvorlage.h"
#include "platform/sheet/Blattvorschau.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Lesemodus.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Builds a table view from a sheet template in the program's resources, with its headers hidden
// and a white background. The view is parented to `eltern`, so Qt deletes it along with the page.
TabellenAnsicht* neueTabelle(QWidget* eltern, const QString& vorlage)
{
    auto* ansicht = new TabellenAnsicht(eltern);
    // `lade` yields an error text only when the template cannot be loaded. The process then stops,
    // because every template named here is built into the resources.
    if (const auto fehler = Blattvorlage::lade(vorlage, ansicht->tabelle()))
        qFatal("%s", qPrintable(*fehler));  // a template shipped with the program: a build fault
    ansicht->setzeKoepfeSichtbar(false);
    ansicht->setzeHintergrund(Qt::white);
    return ansicht;
}

// The ID of the object shown in position `nummer` (1-based) of a table, 0 off it.
template <typename T>
qint64 zeilenID(const std::vector<std::unique_ptr<T>>& objekte, int nummer)
{
    // Positions start at 1 and index `objekte` from 0. Position 1 gives `objekte[0]`. Position 0,
    // a negative one, or one past the end gives 0, the "no object" ID.
    return nummer >= 1 && nummer <= int(objekte.size()) ? objekte[nummer - 1]->ID : 0;
}

// Amount labels are right-aligned with a minimum width of 110, so that the stacked figures and
// their "EUR" captions line up.
QLabel* betragsfeld(QWidget* eltern)
{
    auto* feld = new QLabel(eltern);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setMinimumWidth(110);
    return feld;
}

}  // namespace

TErwerberzahlungenGUI::TErwerberzahlungenGUI(QWidget* eltern) : QDialog(eltern)
{
    // Makes the `:/monitoring/...` sheet templates available before the pages below load them.
    Q_INIT_RESOURCE(monitoring);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    // The error panel must exist before the pages are built. Their `eingabeAbgebrochen`
    // connections use `fehlerpanel_` as context object, and a null context would leave them
    // unconnected.
    fehlerpanel_ = new QLabel(QStringLiteral("Fehlerhafte Eingabe: ESC oder Neueingabe"), this);
    fehlerpanel_->setStyleSheet(QStringLiteral("background: #ffe0e0; color: #c00000; border: 1px solid #c00000; "
                                               "padding: 2px"));
    fehlerpanel_->adjustSize();
    fehlerpanel_->hide();

    reiter_ = new QTabWidget(this);
    reiter_->addTab(RatenplanSeite(), QStringLiteral("Ratenplan"));
    reiter_->addTab(EinzahlungenSeite(), QStringLiteral("Einzahlungen"));
    reiter_->addTab(BuergschaftSeite(), QStringLiteral("Bürgschaft"));
    // Switching tabs recomputes the totals, so that a tab always shows figures matching entries
    // made on another.
    connect(reiter_, &QTabWidget::currentChanged, this, [this] { AllgemeineBerechnungen(); });

    auto* unten = new QGridLayout;
    verkaufsstand_ = new QLabel(this);
    erwerberLabel_ = new QLabel(this);
    bankbuergschaft_ = betragsfeld(this);
    unten->addWidget(new QLabel(QStringLiteral("Verkaufsstand:"), this), 0, 0);
    unten->addWidget(verkaufsstand_, 0, 1);
    unten->addWidget(new QLabel(QStringLiteral("Erwerber:"), this), 1, 0);
    unten->addWidget(erwerberLabel_, 1, 1);
    unten->addWidget(new QLabel(QStringLiteral("Bankbürgschaft:"), this), 2, 0);
    auto* buergschaftZeile = new QHBoxLayout;
    buergschaftZeile->addWidget(bankbuergschaft_);
    buergschaftZeile->addWidget(new QLabel(QStringLiteral("EUR"), this));
    buergschaftZeile->addStretch();
    unten->addLayout(buergschaftZeile, 2, 1);
    unten->setColumnStretch(1, 1);

    auto* knoepfe = new QHBoxLayout;
    auto* ok = ok_ = new QPushButton(QStringLiteral("&OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    drucken_ = new QPushButton(QStringLiteral("Drucken"), this);
    pdf_ = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    knoepfe->addStretch();
    // No button is auto-default, so Enter pressed inside a table cell ends the entry instead of
    // triggering OK or another button.
    for (QPushButton* knopf : {ok, abbrechen, drucken_, pdf_, hilfe}) {
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }
    connect(ok, &QPushButton::clicked, this, &TErwerberzahlungenGUI::OkClick);
    connect(abbrechen, &QPushButton::clicked, this, &TErwerberzahlungenGUI::reject);
    connect(drucken_, &QPushButton::clicked, this, &TErwerberzahlungenGUI::DruckenClick);
    connect(pdf_, &QPushButton::clicked, this, [this] {
        BlattAlsPdf(zahlungen_->tabelle(), this, QStringLiteral("Zahlungen.pdf"));
    });
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("erwerberzahlungen")); });

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(reiter_);
    aufbau->addLayout(unten);
    aufbau->addLayout(knoepfe);

    // The check is queued with a zero timeout. `FokusPruefen` then runs after Qt has finished
    // moving the focus, and not while `focusChanged` is still being delivered.
    connect(qApp, &QApplication::focusChanged, this,
            [this] { QTimer::singleShot(0, this, &TErwerberzahlungenGUI::FokusPruefen); });
}

TErwerberzahlungenGUI::~TErwerberzahlungenGUI()
{
    // Only the explicit save writes: the objects go without writing back.
    gewerkObjekte_.clear();
    // Clearing the objects here discards all unsaved edits.
    ratenObjekte_.clear();
    // The unit is unlocked only if this window still holds the lock. An unlock that failed in
    // `OkClick` or `reject` is retried here.
    if (gesperrt_)
        TBauObjekt::Entsperren(einheit_->ID);
}

QWidget* TErwerberzahlungenGUI::RatenplanSeite()
{
    auto* seite = new QWidget(this);
    einheitLabel_ = new QLabel(seite);
    gewerke_ = neueTabelle(seite, QStringLiteral(":/monitoring/Gewerke.blatt"));
    raten_ = neueTabelle(seite, QStringLiteral(":/monitoring/Raten.blatt"));
    gewerke_->setMinimumSize(430, 360);
    raten_->setMinimumSize(260, 220);
    for (TabellenAnsicht* t : {gewerke_, raten_})
        t->viewport()->installEventFilter(this);
    // Each typed cell text is checked before the table accepts it. A rejected entry stays open,
    // and the panel is hidden again on Escape.
    gewerke_->setzeEingabepruefung([this](int z, int s, const QString& t) { return GewerkPruefen(z, s, t); });
    raten_->setzeEingabepruefung([this](int z, int s, const QString& t) { return RatePruefen(z, s, t); });
    connect(gewerke_, &TabellenAnsicht::zelleGeaendert, this, &TErwerberzahlungenGUI::GewerkGeaendert);
    connect(raten_, &TabellenAnsicht::zelleGeaendert, this, &TErwerberzahlungenGUI::RateGeaendert);
    for (TabellenAnsicht* t : {gewerke_, raten_})
        connect(t, &TabellenAnsicht::eingabeAbgebrochen, fehlerpanel_, [this] { fehlerpanel_->hide(); });
    // The trade table holds trade k in row k+1, so the history is asked about the trade at
    // position `zeile - 1`. Row 2 maps to trade 1, while the header row and the total row map to
    // 0.
    AenderungsverlaufAnbieten(gewerke_, QStringLiteral("gewerk"), [this](int zeile) {
        return zeilenID(gewerkObjekte_, zeile - 1);
    });
    // Installment r sits in row r+2, so row 3 maps to installment 1. The price and garage rows
    // fall outside the installments and map to 0.
    AenderungsverlaufAnbieten(raten_, QStringLiteral("rate"), [this](int zeile) {
        return zeilenID(ratenObjekte_, zeile - 2);
    });

    auto* knoepfe = new QVBoxLayout;
    // Every plan button marks the window as changed and redraws the plan after its action. `knopf`
    // captures `seite` and `knoepfe` by reference, so it is only usable while this function runs.
    const auto knopf = [&](const QString& text, auto wirkung) {
        auto* k = new QPushButton(text, seite);
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [this, wirkung] {
            wirkung();
            geaendert_ = true;
            PlanZeigen();
        });
        knoepfe->addWidget(k);
        return k;
    };
    knopf(QStringLiteral(" Aus Gewerkesumme Raten berechnen "), [this] { plan_.RatenbetraegeBerechnen(); });
    // Spreads the current price over the trades, keeping the plan's present percentages. The MaBV
    // percentages are passed as the second set.
    knopf(QStringLiteral("Kaufpreis übernehmen und auf\nGewerke verteilen"),
          [this] { plan_.KaufpreisVerteilen(plan_.Kaufpreis(), plan_.AlleProzente(), einheit_->MaBVProzente); });
    // Same spreading, but with the unit's MaBV percentages as the shares.
    knopf(QStringLiteral("Gewerkekosten- verteilung nach MaBV "), [this] {
        plan_.KaufpreisVerteilen(plan_.Kaufpreis(), einheit_->MaBVProzente, einheit_->MaBVProzente);
    });
    // Kept as a member so that `FachkonzeptZuGuiRaten` can disable it for an unsold unit.
    anforderbar_ = knopf(QStringLiteral(" Anforderbare Raten zeigen"), [this] {
        const auto anforderbar = plan_.AnforderbareRaten();
        // Overwrites every installment's requested mark with what the plan says may be requested.
        // Marks set by hand are replaced as well.
        for (int r = 1; r <= TRatenplan::anzahlRaten; ++r)
            plan_.Angefordert(r) = anforderbar[r - 1];
    });
    knopf(QStringLiteral("Raten runden"), [this] { plan_.RatenRunden(); });
    knopf(QStringLiteral("Gewerkeraten runden"), [this] { plan_.GewerkeRunden(); });
    knoepfe->addStretch();

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Einheit:"), seite));
    kopf->addWidget(einheitLabel_);
    kopf->addStretch();
    auto* tabellen = new QHBoxLayout;
    tabellen->addWidget(gewerke_, 3);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(raten_);
    rechts->addLayout(knoepfe);
    tabellen->addLayout(rechts, 2);
    auto* aufbau = new QVBoxLayout(seite);
    aufbau->addLayout(kopf);
    aufbau->addLayout(tabellen);
    return seite;
}

QWidget* TErwerberzahlungenGUI::EinzahlungenSeite()
{
    auto* seite = new QWidget(this);
    zahlungen_ = neueTabelle(seite, QStringLiteral(":/monitoring/Zahlungen.blatt"));
    zahlungen_->setMinimumSize(560, 320);
    zahlungen_->viewport()->installEventFilter(this);
    // Only rows 2 to the last row in columns 1 to 3 (date, amount, remark) are unlocked for entry.
    // Column 4 keeps the stored ID out of reach.
    zahlungen_->tabelle().formatiere(Bereich(Adresse{2, 1}, Adresse{zahlungen_->tabelle().zeilenzahl(), 3}),
                                     [] { Zellformat f; f.gesperrt = false; return f; }());
    zahlungen_->setzeEingabepruefung([this](int z, int s, const QString& t) { return ZahlungPruefen(z, s, t); });
    // Enter goes along the row, then to the date of the next one.
    zahlungen_->setzeEnterziel([](Adresse von) {
        // From column 1 or 2, Enter moves one column right; from column 3 it goes to column 1 of
        // the next row. So (5,3) leads to (6,1).
        return von.spalte < 3 ? Adresse{von.zeile, von.spalte + 1} : Adresse{von.zeile + 1, 1};
    });
    connect(zahlungen_, &TabellenAnsicht::zelleGeaendert, this, &TErwerberzahlungenGUI::ZahlungGeaendert);
    connect(zahlungen_, &TabellenAnsicht::eingabeAbgebrochen, fehlerpanel_, [this] { fehlerpanel_->hide(); });
    // A stored payment carries its ID in the hidden fourth column.
    AenderungsverlaufAnbieten(zahlungen_, QStringLiteral("einzahlung"),
                              [this](int zeile) { return zahlungen_->tabelle().text(zeile, 4).toLongLong(); });

    nichtVerkauft_ = new QLabel(
        QStringLiteral("Dieses Objekt ist noch nicht verkauft. Es können noch keine Zahlungen erfasst werden."), seite);
    gezahlt_ = betragsfeld(seite);
    offeneRatenText_ = new QLabel(seite);
    offeneRaten_ = betragsfeld(seite);
    offenerPreisText_ = new QLabel(seite);
    offenerPreis_ = betragsfeld(seite);
    auto* summen = new QGridLayout;
    summen->addWidget(new QLabel(QStringLiteral("bislang gezahlt:"), seite), 0, 0);
    summen->addWidget(offeneRatenText_, 1, 0);
    summen->addWidget(offenerPreisText_, 2, 0);
    // The three amount labels fill rows 0 to 2, matching the captions placed in column 0.
    int zeile = 0;
    for (QLabel* feld : {gezahlt_, offeneRaten_, offenerPreis_}) {
        summen->addWidget(feld, zeile, 1);
        summen->addWidget(new QLabel(QStringLiteral("EUR"), seite), zeile++, 2);
    }
    summen->setColumnStretch(3, 1);
    auto* aufbau = new QVBoxLayout(seite);
    aufbau->addWidget(nichtVerkauft_);
    aufbau->addWidget(zahlungen_);
    aufbau->addLayout(summen);
    return seite;
}

QWidget* TErwerberzahlungenGUI::BuergschaftSeite()
{
    auto* seite = new QWidget(this);
    buergschaft_ = new QLineEdit(seite);
    valuta_ = new QLineEdit(seite);
    // The valuta is only shown. `ValutaBerechnen` derives it, and it is refreshed after each
    // change to the amount or either box.
    valuta_->setReadOnly(true);
    avalkonto_ = new QLineEdit(seite);
    // At most 15 characters, however long the pasted text.
    avalkonto_->setMaxLength(15);
    mabv_ = new QCheckBox(QStringLiteral("§ 3,1 und 2 MaBV erfüllt?"), seite);
    original_ = new QCheckBox(QStringLiteral("Original zurück"), seite);
    for (QLineEdit* feld : {buergschaft_, valuta_})
        feld->setAlignment(Qt::AlignRight);
    auto* raster = new QGridLayout(seite);
    raster->addWidget(new QLabel(QStringLiteral("Bürgschaftsbetrag"), seite), 0, 0);
    raster->addWidget(buergschaft_, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Valuta"), seite), 1, 0);
    raster->addWidget(valuta_, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Avalkontonummer"), seite), 2, 0);
    raster->addWidget(avalkonto_, 2, 1);
    raster->addWidget(mabv_, 3, 1);
    raster->addWidget(original_, 4, 1);
    raster->setRowStretch(5, 1);
    raster->setColumnStretch(2, 1);
    // Tied to the field, so that "&OK" checks the amount again even when the
    // clerk went on after it flashed.
    PruefeBeimVerlassen(buergschaft_, [this] { CheckMoneyEntry(buergschaft_, 999999999); });
    connect(buergschaft_, &QLineEdit::editingFinished, this, [this] {
        // `editingFinished` also fires when the field merely loses focus. `isModified` makes only
        // real typing count as a change.
        if (buergschaft_->isModified())
            geaendert_ = true;
        ValutaBerechnen();
    });
    connect(avalkonto_, &QLineEdit::textEdited, this, [this] { geaendert_ = true; });
    for (QCheckBox* kasten : {mabv_, original_})
        connect(kasten, &QCheckBox::clicked, this, [this] {
            geaendert_ = true;
            ValutaBerechnen();
        });
    return seite;
}

void TErwerberzahlungenGUI::Zeige(int id)
{
    // On a foreign lock or a failed load, `Oeffnen` has already shown its message, and no window
    // opens.
    if (!Oeffnen(id))
        return;
    FachkonzeptZuGuiRaten();
    FachkonzeptZuGuiEinzahlungen();
    // The flags are cleared after both tabs are filled, so filling the tables does not count as an
    // edit by the user.
    geaendert_ = false;
    bautenstandGeaendert_ = false;
    bautenstandZeile_.fill(false);
    setWindowTitle(Uebersichtstitel(QStringLiteral("Erwerberzahlungen/Bürgschaften - ")));
    // Every button of the plan page changes the plan.
    QList<QWidget*> schreibend{ok_};
    // All buttons of the plan page are collected, together with OK, as the widgets that write.
    // They are passed to `Lesemodus` for this window.
    for (QPushButton* k : reiter_->widget(0)->findChildren<QPushButton*>())
        schreibend.append(k);
    Lesemodus(this, schreibend);
    // Blocks until OK, Cancel or Escape ends the window.
    exec();
}

void TErwerberzahlungenGUI::FachkonzeptZuGuiRaten()
{
    const bool verkauft = einheit_->IstVerkauft();
    verkaufsstand_->setText(verkauft ? QStringLiteral("verkauft") : QStringLiteral("Nicht verkauft"));
    nichtVerkauft_->setVisible(!verkauft);
    anforderbar_->setEnabled(verkauft);
    // Tab 1 (payments) and the installment table can be used only for a sold unit.
    reiter_->setTabEnabled(1, verkauft);
    raten_->setEnabled(verkauft);
    erwerberLabel_->setText(erwerber_);
    bankbuergschaft_->setText(zahlen::alsGeld(einheit_->Buergschaft));
    einheitLabel_->setText(Einheitstext());
    buergschaft_->setText(zahlen::alsGeld(einheit_->Buergschaft));
    valuta_->setText(zahlen::alsGeld(einheit_->Valuta));
    avalkonto_->setText(einheit_->AvalKontonummer);
    mabv_->setChecked(einheit_->MaBV);
    original_->setChecked(einheit_->AvalOriginal);
    // The stored trades are copied into the plan, with amounts converted to cents.
    for (int k = 1; k <= TRatenplan::anzahlGewerke; ++k) {
        const TGewerk& g = *gewerkObjekte_[k - 1];
        plan_.Fertig(k) = g.Fertig;
        plan_.Gewerk(k) = geld::cent(g.Betrag);
        plan_.Ratennummer(k) = g.Ratennummer;
    }
    for (int r = 1; r <= TRatenplan::anzahlRaten; ++r) {
        plan_.Rate(r) = geld::cent(ratenObjekte_[r - 1]->Betrag);
        plan_.Angefordert(r) = ratenObjekte_[r - 1]->Angefordert;
    }
    // The price held by the plan, which the question below compares with the unit's stored price
    // in cents.
    const qint64 ratensumme = plan_.Kaufpreis();
    // A reader is shown the plan as stored.
    if (geld::cent(einheit_->Kaufpreis) != ratensumme && !NurLesen()
        && frageJaNein(QStringLiteral("Der Kaufpreis ist geändert worden und entspricht nicht mehr der Summe der Raten.\n"
                                      "Soll der geänderte Kaufpreis übernommen werden und sollen die Raten neu "
                                      "berechnet werden?"),
                       QStringLiteral("Achtung"), Ja)) {
        const auto& mabv = einheit_->MaBVProzente;
        // When the stored installments add up to 0, there are no percentages to keep, so the MaBV
        // percentages are used for both. The installment amounts are then recomputed from the
        // trades.
        plan_.KaufpreisVerteilen(geld::cent(einheit_->Kaufpreis), ratensumme != 0 ? plan_.AlleProzente() : mabv, mabv);
        plan_.RatenbetraegeBerechnen();
    }
    // A unit opened for the first time gets its installments computed from the trade amounts. The
    // created mark is written only on save.
    if (!einheit_->RatenplanErstellt)
        plan_.RatenbetraegeBerechnen();
    einheit_->RatenplanErstellt = true;
    PlanZeigen();
}

void TErwerberzahlungenGUI::FachkonzeptZuGuiEinzahlungen()
{
    // By calendar date, then amount; payments without a date first.
    TEinzahlungenListe liste = geladen_;
    // Undated payments come first, then payments in calendar order. Equal dates sort by amount in
    // cents. `stable_sort` keeps the load order for payments equal in both.
    std::stable_sort(liste.begin(), liste.end(), [](const TErwerberEinzahlung& a, const TErwerberEinzahlung& b) {
        const QDate da = datum::lese(a.Datum).value_or(QDate());
        const QDate db = datum::lese(b.Datum).value_or(QDate());
        if (da != db)
            return !da.isValid() || (db.isValid() && da < db);
        return geld::cent(a.Betrag) < geld::cent(b.Betrag);
    });
    Tabelle& t = zahlungen_->tabelle();
    Druckeinstellungen druck = t.druck();
    druck.kopfzeile = u"Übersicht der eingegangenen Zahlungen zum Objekt : " + Einheitstext();
    t.setzeDruck(druck);
    // Payment i goes in row i+1, so the table must reach row n+1 for n payments.
    ZahlungszeilenSichern(int(liste.size()) + 1);
    int zeile = 2;
    for (const TErwerberEinzahlung& e : liste) {
        t.setzeText(zeile, 1, e.Datum);
        t.setzeZahl(zeile, 2, e.Betrag);
        t.setzeText(zeile, 3, e.Bemerkung);
        // The ID in column 4 is what lets `GUIzuFachkonzeptEinzahlungen` tell stored rows from new
        // ones.
        t.setzeText(zeile, 4, QString::number(e.ID));
        ++zeile;
    }
    // The totals are computed before the valuta, which is derived after them.
    AllgemeineBerechnungen();
    ValutaBerechnen();
}

void TErwerberzahlungenGUI::PlanZeigen()
{
    Tabelle& g = gewerke_->tabelle();
    for (int k = 1; k <= TRatenplan::anzahlGewerke; ++k) {
        // Trade k goes in row k+1: its finished mark ("j"/"n") in column 1, its amount in euros in
        // column 4, and its installment number in column 5.
        g.setzeText(k + 1, 1, plan_.Fertig(k) ? QStringLiteral("j") : QStringLiteral("n"));
        g.setzeZahl(k + 1, 4, geld::euro(plan_.Gewerk(k)));
        g.setzeZahl(k + 1, 5, plan_.Ratennummer(k));
    }
    // Rows 2 to 14 hold the 13 trades. Their sum sits in the total row, which the formula keeps in
    // step with any edit.
    g.setzeFormel(summenZeile, 4, QStringLiteral("=SUM(D2:D14)"));
    Tabelle& r = raten_->tabelle();
    for (int n = 1; n <= TRatenplan::anzahlRaten; ++n) {
        r.setzeZahl(n + 2, 2, geld::euro(plan_.Rate(n)));
        r.setzeText(n + 2, 3, plan_.Angefordert(n) ? QStringLiteral("j") : QStringLiteral("n"));
    }
    // Installments 1 to 7 sit in rows 3 to 9. The price row sums only those, and the garage amount
    // in row 12 is outside that sum.
    r.setzeFormel(kaufpreisZeile, 2, QStringLiteral("=SUM(B3:B9)"));
    r.setzeZahl(garagenZeile, 2, geld::euro(garagen_));
    AllgemeineBerechnungen();
}

void TErwerberzahlungenGUI::OkClick()
{
    // Every field check runs first, including the amount check tied to the guarantee field. A
    // failed check keeps the window open.
    if (!FelderPruefen(this))
        return;
    // Only a window with changes asks for confirmation. An unchanged one saves without a question.
    if (geaendert_
        && !frageJaNein(QStringLiteral("Wollen Sie Ihre Änderungen wirklich speichern?"), QStringLiteral("Achtung")))
        return;
    // A failed save leaves the window open, with its entries and the lock.
    if (!Speichern())
        return;
    // If the unlock fails, `gesperrt_` stays set and the destructor tries again.
    if (TBauObjekt::Entsperren(einheit_->ID))
        gesperrt_ = false;
    accept();
}

bool TErwerberzahlungenGUI::Speichern()
{
    // Every trade and installment is written back from the plan, with cents turned into euros. A
    // trade without a percentage is stored with 0.
    for (int k = 1; k <= TRatenplan::anzahlGewerke; ++k) {
        TGewerk& g = *gewerkObjekte_[k - 1];
        g.Nummer = k;
        g.Fertig = plan_.Fertig(k);
        g.Betrag = geld::euro(plan_.Gewerk(k));
        g.Ratennummer = plan_.Ratennummer(k);
        g.GewerkProzent = zahlen::aufCent(plan_.Prozent(k).value_or(0));
    }
    for (int r = 1; r <= TRatenplan::anzahlRaten; ++r) {
        ratenObjekte_[r - 1]->Betrag = geld::euro(plan_.Rate(r));
        ratenObjekte_[r - 1]->Angefordert = plan_.Angefordert(r);
    }
    // A text that cannot be read as a number is stored as 0.
    einheit_->Buergschaft = zahlen::leseZahl(buergschaft_->text()).value_or(0);
    einheit_->Valuta = zahlen::leseZahl(valuta_->text()).value_or(0);
    einheit_->AvalKontonummer = avalkonto_->text();
    einheit_->MaBV = mabv_->isChecked();
    einheit_->AvalOriginal = original_->isChecked();
    einheit_->Kaufpreis = geld::euro(plan_.Kaufpreis());
    // The changed payments are gathered only now, after the unit's fields have been set, and
    // everything goes to a single transaction.
    return Schreiben(GUIzuFachkonzeptEinzahlungen());
}

// Every row of the table, whatever empty rows lie between: a stored payment
// whose three columns were emptied is deleted, a changed one updated, a new
// one inserted (unless it carries the deletion mark "---").
TEinzahlungenListe TErwerberzahlungenGUI::GUIzuFachkonzeptEinzahlungen() const
{
    const Tabelle& t = zahlungen_->tabelle();
    TEinzahlungenListe liste;
    // Rows are scanned from 2 to the last row, so a filled row after empty ones is still found.
    for (int z = 2; z <= t.zeilenzahl(); ++z) {
        bool gespeichert = false;
        // An empty or non-numeric fourth column fails `toInt` and marks the row as new.
        const int id = t.text(z, 4).toInt(&gespeichert);
        const QString datum = t.text(z, 1).trimmed();
        // The entry text is tested, not the number, so an empty amount cell is told apart from a
        // typed 0.
        const bool betragLeer = t.eingabeText(z, 2).trimmed().isEmpty();
        // The amount is rounded to whole cents before it is compared or stored.
        const double betrag = geld::euro(geld::cent(t.zahl(z, 2)));
        const QString bemerkung = t.text(z, 3);
        const bool inhalt = !datum.isEmpty() || !betragLeer || !bemerkung.trimmed().isEmpty();
        if (gespeichert) {
            const auto alt = std::find_if(geladen_.begin(), geladen_.end(),
                                          [id](const TErwerberEinzahlung& e) { return e.ID == id; });
            // A stored row whose three columns are all empty becomes a deletion: the ID with an
            // empty date, 0, and "---". For example, ID 17 emptied gives {17, "", 0, "---"}.
            if (!inhalt)
                liste.append({id, QString(), 0, QStringLiteral("---")});
            else if (alt == geladen_.end() || alt->Datum != datum || geld::cent(alt->Betrag) != geld::cent(betrag)
                     || alt->Bemerkung != bemerkung)
                liste.append({id, datum, betrag, bemerkung});
        } else if (inhalt && bemerkung != u"---") {
            // ID -1 marks a payment to be inserted.
            liste.append({-1, datum, betrag, bemerkung});
        }
    }
    return liste;
}

void TErwerberzahlungenGUI::reject()
{
    // Escape ends an open cell entry first.
    for (TabellenAnsicht* t : {gewerke_, raten_, zahlungen_})
        if (t->inEingabe()) {
            // Escape inside an open cell entry only cancels that entry. The window stays open.
            t->brecheEingabeAb();
            fehlerpanel_->hide();
            return;
        }
    if (geaendert_
        && !frageJaNein(QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\n"
                                       "Wollen Sie wirklich abbrechen?"),
                        QStringLiteral("Achtung")))
        return;
    // The lock is released on cancel. A failed unlock is left to the destructor.
    if (gesperrt_ && TBauObjekt::Entsperren(einheit_->ID))
        gesperrt_ = false;
    QDialog::reject();
}

// Four wheel steps make one scroll step of the tables.
bool TErwerberzahlungenGUI::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Only wheel events over one of the tables are handled here. All else goes to the default
    // filter.
    if (ereignis->type() != QEvent::Wheel)
        return QDialog::eventFilter(objekt, ereignis);
    auto* ansicht = qobject_cast<TabellenAnsicht*>(objekt->parent());
    if (!ansicht)
        return QDialog::eventFilter(objekt, ereignis);
    // One wheel notch is an angle delta of 120. Four notches up give `radschritte_` 4, so the bar
    // moves back by one. Five give one step with a remainder of 1. A negative sum scrolls down,
    // and `%` keeps its sign.
    radschritte_ += static_cast<QWheelEvent*>(ereignis)->angleDelta().y() / 120;
    if (std::abs(radschritte_) >= 4) {
        ansicht->verticalScrollBar()->setValue(ansicht->verticalScrollBar()->value() - radschritte_ / 4);
        radschritte_ %= 4;
    }
    // The event is consumed, so the view does not scroll by itself as well.
    return true;
}

QString TErwerberzahlungenGUI::Einheitstext() const
{
    // The unit number and name, as used in the header, the print header and the rate sheet.
    return QString::number(einheit_->Nr) + u" - " + einheit_->Bezeichnung;
}

void TErwerberzahlungenGUI::DruckenClick()
{
    // On the payments tab, the payments table is previewed as it is. Every other tab prints the
    // rate plan sheet.
    if (reiter_->currentIndex() == 1) {
        Blattvorschau::zeige(zahlungen_->tabelle(), QStringLiteral("Zahlungen drucken - Voransicht"),
                             QStringLiteral("Zahlungen.pdf"), this);
        return;
    }
    TRatendruckGUI druck(this);
    Tabelle& b = druck.Blatt();
    const Tabelle& g = gewerke_->tabelle();
    for (int k = 1; k <= TRatenplan::anzahlGewerke; ++k) {
        // Trade k goes to sheet row 10+k, that is rows 11 to 23. A trade without a percentage
        // leaves column 4 empty.
        b.setzeText(10 + k, 2, g.text(k + 1, 1));
        if (const auto p = plan_.Prozent(k))
            b.setzeZahl(10 + k, 4, *p);
        b.setzeZahl(10 + k, 5, geld::euro(plan_.Gewerk(k)));
        b.setzeZahl(10 + k, 6, plan_.Ratennummer(k));
    }
    b.setzeZahl(25, 5, geld::euro(plan_.Gewerkesumme()));
    const Tabelle& r = raten_->tabelle();
    // Rows 3 to 12 of the installment table (installments, price and garages) go to sheet rows 11
    // to 20 in column 9. Empty cells are skipped, so they do not print as 0.
    for (int zeile = 1; zeile <= 10; ++zeile)
        if (!r.eingabeText(zeile + 2, 2).isEmpty())
            b.setzeZahl(10 + zeile, 9, r.zahl(zeile + 2, 2));
    for (int n = 1; n <= TRatenplan::anzahlRaten; ++n)
        b.setzeText(10 + n, 10, plan_.Angefordert(n) ? QStringLiteral("j") : QStringLiteral("n"));
    b.setzeText(3, 4, Einheitstext());
    b.setzeText(4, 4, erwerber_);
    // The amount is printed as typed in the field, not as stored.
    b.setzeText(5, 4, buergschaft_->text() + u" EUR");
    druck.Zeige();
}
