// Tab "Disposition": the cost item rows with their figures, the summary,
// the bookings of costs and own funds, the limits.

#include "disposition/Dispositionsfelder.h"
#include "disposition/TDispositionGUI.h"

#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Kostenposition.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "platform/core/Geld.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>

namespace {

// Designation, entry, paid EUR, paid %, to shell %, to shell EUR, total EUR.
constexpr std::array<int, 7> breiten{250, 130, 110, 64, 64, 110, 120};
// Height in pixels of every figure field in a cost row. With zeilenabstand the gap between rows
// becomes 30 - 24 = 6.
constexpr int feldhoehe = 24;
constexpr int zeilenabstand = 30;
// Number of cost rows shown before the row area scrolls. GeneriereGUI sizes the scroll area from
// it.
constexpr int sichtbareZeilen = 7;
// Upper bound handed to CheckMoneyEntry for every money entry on this page: the cost row entries,
// the further own-funds amount and the new limit.
constexpr double eingabegrenze = 99999999;

QString prozent(double wert)
{
    return zahlen::formatiere(wert, u"0.00");
}

// Whole amounts with thousands grouping, used only for the three own-funds figures of the summary.
QString euroGanz(double wert)
{
    return zahlen::formatiere(wert, u"#,###");
}

// Unit heading sized to its column's width from breiten, so it sits over the fields of the same
// column. Column 0 (the designation) is left-aligned and the figure columns are right-aligned; all
// are bottom-aligned so the text rests on the fields.
QLabel* kopf(const QString& text, QWidget* eltern, int spalte)
{
    auto* l = new QLabel(text, eltern);
    l->setFixedWidth(breiten[std::size_t(spalte)]);
    l->setAlignment(spalte == 0 ? Qt::AlignLeft | Qt::AlignBottom : Qt::AlignRight | Qt::AlignBottom);
    return l;
}

// Red marking for a confirmation that is still open. DispoEingabenOnChange sets it on the
// confirmation frame and the label, and BestaetigungClick clears both.
const QString bestaetigenRot = QStringLiteral("background: #f40000; color: white;");

}  // namespace

// Builds the page once. The placeholder starts hidden and GeneriereGUI later shows either it or
// the cost area and panels. The cost area must be built here because it creates zeilenFlaeche_,
// which GeneriereGUI fills with rows.
QWidget* TDispositionGUI::DispositionSeite()
{
    auto* seite = new QWidget(this);
    keineKosten_ = new QLabel(QStringLiteral("Es sind noch keine Kostenpositionen angelegt worden!"), seite);
    keineKosten_->setAlignment(Qt::AlignCenter);
    keineKosten_->setFrameShape(QFrame::Panel);
    keineKosten_->setFrameShadow(QFrame::Raised);
    keineKosten_->setMinimumHeight(80);
    keineKosten_->hide();

    kostenBereich_ = KostenBereich(seite);
    panels_ = new QWidget(seite);
    auto* panelZeile = new QHBoxLayout(panels_);
    panelZeile->setContentsMargins(0, 0, 0, 0);
    panelZeile->addWidget(EigenfinanzierungsPanel(panels_));
    panelZeile->addWidget(LimitPanel(panels_));
    panelZeile->addWidget(KontoPanel(panels_));

    auto* aufbau = new QVBoxLayout(seite);
    aufbau->addWidget(keineKosten_);
    aufbau->addWidget(kostenBereich_);
    aufbau->addWidget(panels_);
    // The stretch keeps the content at the top when the page is taller than it.
    aufbau->addStretch();
    return seite;
}

// Builds two heading rows over the scrolling cost rows and the summary block under them. Row 0
// groups columns 2-3 (paid) and 4-5 (to shell), and row 1 holds the units. The headings, the rows
// and the summary each use spacing 6, the widths from breiten and a stretch on column 7, which
// keeps their columns aligned.
QWidget* TDispositionGUI::KostenBereich(QWidget* seite)
{
    auto* bereich = new QWidget(seite);
    auto* koepfe = new QGridLayout;
    koepfe->setHorizontalSpacing(6);
    koepfe->addWidget(new QLabel(QStringLiteral("Bisher gezahlt"), bereich), 0, 2, 1, 2, Qt::AlignCenter);
    koepfe->addWidget(new QLabel(QStringLiteral("Geplant: bis Rohbau"), bereich), 0, 4, 1, 2, Qt::AlignCenter);
    koepfe->addWidget(new QLabel(QStringLiteral("bis Fertigstellung"), bereich), 0, 6, Qt::AlignRight);
    const std::array<QString, 7> einheiten{QStringLiteral("Kostenposition"), QStringLiteral("EUR"),
                                           QStringLiteral("EUR"), QStringLiteral("%"), QStringLiteral("%"),
                                           QStringLiteral("EUR"), QStringLiteral("EUR")};
    for (int s = 0; s < 7; ++s)
        koepfe->addWidget(kopf(einheiten[std::size_t(s)], bereich, s), 1, s);
    koepfe->setColumnStretch(7, 1);

    // zeilenFlaeche_ gets no layout here. GeneriereGUI gives it a grid when the cost items are
    // known.
    auto* rollbereich = new QScrollArea(bereich);
    rollbereich->setWidgetResizable(true);
    rollbereich->setFrameShape(QFrame::NoFrame);
    zeilenFlaeche_ = new QWidget;
    rollbereich->setWidget(zeilenFlaeche_);
    rollbereich->setObjectName(QStringLiteral("Kostenzeilen"));

    // Summary rows: 0 holds the sums of the cost rows, 1 the buyers' payments, 2 the own funds,
    // and 3 the account use, which is the sum minus rows 1 and 2. Each field takes the width of
    // the cost column it stands under.
    auto* summen = new QGridLayout;
    summen->setHorizontalSpacing(6);
    summe_.gezahlt = Anzeigefeld(bereich, breiten[2]);
    summe_.gezahltProzent = Anzeigefeld(bereich, breiten[3]);
    summe_.rohProzent = Anzeigefeld(bereich, breiten[4]);
    summe_.rohEur = Anzeigefeld(bereich, breiten[5]);
    summe_.gesamt = Anzeigefeld(bereich, breiten[6]);
    kaufpreise_ = Anzeigefeld(bereich, breiten[2]);
    eigenfin_ = Anzeigefeld(bereich, breiten[2]);
    efProzent_ = Anzeigefeld(bereich, breiten[4]);
    efRoh_ = Anzeigefeld(bereich, breiten[5]);
    efGesamt_ = Anzeigefeld(bereich, breiten[6]);
    konto_ = Anzeigefeld(bereich, breiten[2]);
    // Puts the sign before the text with two spaces, e.g. "./.  Eigenfin.:". Only the sum row and
    // the result row are bold.
    const auto beschriftung = [&](const QString& zeichen, const QString& text, int zeile) {
        auto* l = new QLabel(zeichen.isEmpty() ? text : zeichen + u"  " + text, bereich);
        QFont f = l->font();
        f.setBold(zeile == 0 || zeile == 3);
        l->setFont(f);
        // The last line's text reaches under the "Buchen" column.
        l->setFixedWidth(zeile == 3 ? breiten[0] + breiten[1] : breiten[0]);
        summen->addWidget(l, zeile, 0, 1, zeile == 3 ? 2 : 1);
    };
    beschriftung(QString(), QStringLiteral("Summe"), 0);
    beschriftung(QStringLiteral("./."), QStringLiteral("erfasste Kaufpreiseingänge"), 1);
    beschriftung(QStringLiteral("./."), QStringLiteral("Eigenfin.:"), 2);
    beschriftung(QStringLiteral("="), QStringLiteral("rechnerische Kontoinanspruchnahme"), 3);
    summen->addWidget(summe_.gezahlt, 0, 2);
    summen->addWidget(summe_.gezahltProzent, 0, 3);
    summen->addWidget(summe_.rohProzent, 0, 4);
    summen->addWidget(summe_.rohEur, 0, 5);
    summen->addWidget(summe_.gesamt, 0, 6);
    summen->addWidget(kaufpreise_, 1, 2);
    summen->addWidget(eigenfin_, 2, 2);
    summen->addWidget(efProzent_, 2, 4);
    summen->addWidget(efRoh_, 2, 5);
    summen->addWidget(efGesamt_, 2, 6);
    summen->addWidget(konto_, 3, 2);

    // Stands in column 1 over rows 0-1, above the Buchen button, and reminds the user to confirm
    // the new limit first. BestaetigungClick hides it.
    bestaetigenLabel_ = new QLabel(QStringLiteral("Neues Limit vor\nBuchung bestätigen!"), bereich);
    bestaetigenLabel_->setAlignment(Qt::AlignCenter);
    bestaetigenLabel_->setWordWrap(true);
    bestaetigenLabel_->setFixedWidth(breiten[1]);
    buchen_ = new QPushButton(QStringLiteral("Buchen"), bereich);
    buchen_->setAutoDefault(false);
    // Booking stays disabled until the confirmation checkbox is ticked (BestaetigungClick).
    buchen_->setEnabled(false);
    buchen_->setFixedWidth(breiten[1]);
    summen->addWidget(bestaetigenLabel_, 0, 1, 2, 1);
    summen->addWidget(buchen_, 2, 1);
    summen->setColumnStretch(7, 1);
    connect(buchen_, &QPushButton::clicked, this, &TDispositionGUI::BuchenClick);

    auto* linie = new QFrame(bereich);
    linie->setFrameShape(QFrame::HLine);
    auto* aufbau = new QVBoxLayout(bereich);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->addLayout(koepfe);
    aufbau->addWidget(rollbereich);
    aufbau->addWidget(linie);
    aufbau->addLayout(summen);
    return bereich;
}

// Own-funds panel showing the amount booked so far and an entry for a further amount. The entry is
// checked as money when it is left, typing in it marks the screen as changed, and BuchenEFClick
// books it.
QWidget* TDispositionGUI::EigenfinanzierungsPanel(QWidget* seite)
{
    auto* panel = new QGroupBox(QStringLiteral("Durch Bauträger eigenfin. Teil des Bauvorhabens"), seite);
    bisherEF_ = Anzeigefeld(panel, 110);
    weitererEF_ = new QLineEdit(panel);
    // 15 characters are enough for an amount up to eingabegrenze with grouping and decimals.
    weitererEF_->setMaxLength(15);
    weitererEF_->setAlignment(Qt::AlignRight);
    weitererEF_->setFixedWidth(110);
    buchenEF_ = new QPushButton(QStringLiteral("Buchen"), panel);
    buchenEF_->setAutoDefault(false);
    auto* raster = new QGridLayout(panel);
    raster->addWidget(new QLabel(QStringLiteral("Bisher eigenfinanziert"), panel), 0, 0);
    raster->addWidget(bisherEF_, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Weiterer eigenfin. Betrag"), panel), 1, 0);
    raster->addWidget(weitererEF_, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), 1, 2);
    raster->addWidget(buchenEF_, 2, 1);
    raster->setRowStretch(3, 1);
    PruefeBeimVerlassen(weitererEF_, [this] { CheckMoneyEntry(weitererEF_, eingabegrenze); });
    connect(weitererEF_, &QLineEdit::textEdited, this, [this] { SetGeaendert(); });
    connect(buchenEF_, &QPushButton::clicked, this, &TDispositionGUI::BuchenEFClick);
    return panel;
}

// Limit panel with the maximum limit (read-only, or computed on the button), the current limit,
// the new limit with its confirmation checkbox, and the proposal from DispoEingabenOnExit. A
// hidden remark row and a hint row for pending releases follow. FKzuGUI shows the hint when open
// releases exist.
QWidget* TDispositionGUI::LimitPanel(QWidget* seite)
{
    auto* panel = new QGroupBox(QStringLiteral("Limit"), seite);
    maxLimit_ = Anzeigefeld(panel, 110);
    limitBerechnen_ = new QPushButton(QStringLiteral("Limit berechnen"), panel);
    limitBerechnen_->setAutoDefault(false);
    zurZeit_ = Anzeigefeld(panel, 110);
    neu_ = new QLineEdit(panel);
    neu_->setMaxLength(15);
    neu_->setAlignment(Qt::AlignRight);
    neu_->setFixedWidth(110);
    bestaetigungsPanel_ = new QFrame(panel);
    // The object name is what the selector "QFrame#Bestaetigungspanel" in DispoEingabenOnChange
    // matches. That way the red background colours this frame and not the checkbox inside it.
    bestaetigungsPanel_->setObjectName(QStringLiteral("Bestaetigungspanel"));
    bestaetigung_ = new QCheckBox(bestaetigungsPanel_);
    bestaetigung_->setToolTip(QStringLiteral("Neues Limit bestätigen"));
    auto* kasten = new QHBoxLayout(bestaetigungsPanel_);
    kasten->setContentsMargins(4, 2, 4, 2);
    kasten->addWidget(bestaetigung_);
    limitvorschlag_ = Anzeigefeld(panel, 110);
    auto* raster = new QGridLayout(panel);
    raster->addWidget(new QLabel(QStringLiteral("max"), panel), 0, 0);
    raster->addWidget(maxLimit_, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), 0, 2);
    raster->addWidget(limitBerechnen_, 0, 3);
    raster->addWidget(new QLabel(QStringLiteral("zur Zeit"), panel), 1, 0);
    raster->addWidget(zurZeit_, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("neu"), panel), 2, 0);
    raster->addWidget(neu_, 2, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), 2, 2);
    raster->addWidget(bestaetigungsPanel_, 2, 3, Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Limitvorschlag:"), panel), 3, 0);
    raster->addWidget(limitvorschlag_, 3, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), 3, 2);
    // The remark of a limit request, in a row of its own that shows while
    // four eyes are on.
    auto* bemerkungZeile = new QWidget(panel);
    freigabeBemerkung_ = new QLineEdit(bemerkungZeile);
    freigabeBemerkung_->setObjectName(QStringLiteral("FreigabeBemerkung"));
    freigabeBemerkung_->setMaxLength(255);
    freigabeBemerkung_->setPlaceholderText(QStringLiteral("Begründung einer Limiterhöhung"));
    auto* bemerkungAufbau = new QHBoxLayout(bemerkungZeile);
    bemerkungAufbau->setContentsMargins(0, 0, 0, 0);
    bemerkungAufbau->addWidget(new QLabel(QStringLiteral("Bemerkung zur Freigabe:"), bemerkungZeile));
    bemerkungAufbau->addWidget(freigabeBemerkung_, 1);
    bemerkungZeile->hide();
    raster->addWidget(bemerkungZeile, 4, 0, 1, 4);
    freigabeHinweis_ = new QLabel(panel);
    freigabeHinweis_->setObjectName(QStringLiteral("FreigabeHinweis"));
    freigabeHinweis_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    freigabeHinweis_->setWordWrap(true);
    freigabeHinweis_->hide();
    raster->addWidget(freigabeHinweis_, 5, 0, 1, 4);
    raster->setRowStretch(6, 1);
    // Leaving the new limit runs NeuOnExit, which copies a valid amount into "zur Zeit".
    PruefeBeimVerlassen(neu_, [this] { NeuOnExit(); });
    connect(neu_, &QLineEdit::textEdited, this, [this] { SetGeaendert(); });
    // Fires on both ticking and unticking. BestaetigungClick acts only on ticking.
    connect(bestaetigung_, &QCheckBox::toggled, this, &TDispositionGUI::BestaetigungClick);
    connect(limitBerechnen_, &QPushButton::clicked, this, &TDispositionGUI::BerechneMaxLimit);
    return panel;
}

// Shows the construction account number, left-aligned like text rather than like an amount, and
// the hint label that HinweisCheck fills.
QWidget* TDispositionGUI::KontoPanel(QWidget* seite)
{
    auto* panel = new QGroupBox(seite);
    baukonto_ = Anzeigefeld(panel, 120);
    baukonto_->setAlignment(Qt::AlignLeft);
    hinweisLabel_ = new QLabel(panel);
    auto* raster = new QGridLayout(panel);
    raster->addWidget(new QLabel(QStringLiteral("Baukontonummer"), panel), 0, 0);
    raster->addWidget(baukonto_, 1, 0);
    raster->addWidget(hinweisLabel_, 2, 0);
    raster->setRowStretch(3, 1);
    return panel;
}

// One row per cost item, in the order of projekt_->Kostenpositionen(). Each Kostenzeile holds a
// raw pointer to its item, so the project's item list must outlive zeilen_.
void TDispositionGUI::GeneriereGUI()
{
    zeilen_.clear();
    auto* raster = new QGridLayout(zeilenFlaeche_);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(6);
    // The 6-pixel spacing plus 24-pixel fields give the 30-pixel row pitch used for the height
    // below.
    raster->setVerticalSpacing(zeilenabstand - feldhoehe);
    int r = 0;
    for (const auto& position : projekt_->Kostenpositionen()) {
        Kostenzeile z;
        z.position = position.get();
        auto* name = new QLabel(position->GetKostenBezeichnung(), zeilenFlaeche_);
        name->setFixedWidth(breiten[0]);
        z.eingabe = new QLineEdit(zeilenFlaeche_);
        z.eingabe->setAlignment(Qt::AlignRight);
        z.eingabe->setFixedWidth(breiten[1]);
        z.eingabe->setAccessibleName(position->GetKostenBezeichnung());
        z.gezahlt = Anzeigefeld(zeilenFlaeche_, breiten[2]);
        z.gezahltProzent = Anzeigefeld(zeilenFlaeche_, breiten[3]);
        z.rohProzent = Anzeigefeld(zeilenFlaeche_, breiten[4]);
        z.rohEur = Anzeigefeld(zeilenFlaeche_, breiten[5]);
        z.gesamt = Anzeigefeld(zeilenFlaeche_, breiten[6]);
        raster->addWidget(name, r, 0);
        int s = 1;
        // Columns 1 to 6 take the entry, paid EUR, paid %, shell %, shell EUR and total, matching
        // breiten[1..6].
        for (QLineEdit* feld : {z.eingabe, z.gezahlt, z.gezahltProzent, z.rohProzent, z.rohEur, z.gesamt}) {
            feld->setFixedHeight(feldhoehe);
            raster->addWidget(feld, r, s++);
        }
        // The pointer is copied so that the lambda captures it by value. The local z is gone when
        // the lambda runs.
        QLineEdit* eingabe = z.eingabe;
        // The entry is checked first, and then the limit proposal is recomputed from all entries.
        PruefeBeimVerlassen(eingabe, [this, eingabe] {
            CheckMoneyEntry(eingabe, eingabegrenze);
            DispoEingabenOnExit();
        });
        // Each keystroke in an entry re-marks the confirmation red while it is still open.
        connect(eingabe, &QLineEdit::textEdited, this, &TDispositionGUI::DispoEingabenOnChange);
        zeilen_.push_back(z);
        ++r;
    }
    // A stretch row after the last cost row keeps the rows at the top of the area.
    raster->setRowStretch(r, 1);
    raster->setColumnStretch(7, 1);
    const int n = int(zeilen_.size());
    // A QScrollArea places its widget in a viewport, so the viewport's parent is the scroll area
    // itself.
    auto* rollbereich = zeilenFlaeche_->parentWidget()->parentWidget();
    // The height covers up to seven rows without the trailing gap. With 3 items it is 3 * 30 - 6 =
    // 84, and with 12 items it is 7 * 30 - 6 = 204 and the rest scroll.
    rollbereich->setFixedHeight(std::min(n, sichtbareZeilen) * zeilenabstand - (zeilenabstand - feldhoehe));

    // With no cost items only the placeholder is visible.
    const bool mitKosten = n > 0;
    keineKosten_->setVisible(!mitKosten);
    kostenBereich_->setVisible(mitKosten);
    panels_->setVisible(mitKosten);
    // Without the rule "on request" the button is not offered.
    limitBerechnen_->setVisible(Einstellungen().GetVorgabewertMaxLimit3());
    // Under new-limit rule 1 no proposal is offered. Under rules 2 and 3, DispoEingabenOnExit
    // fills it and shows it.
    limitvorschlag_->setVisible(!Einstellungen().GetVorgabewertNeuesLimit1());
}

// Steps 3 to 9 of filling the screen: the figures of every row and line.
void TDispositionGUI::FKzuGUI()
{
    hinweis_->zeige(projekt_->Bemerkung);
    baukonto_->setText(projekt_->BV_Konto);
    kontonummer_->setText(projekt_->BV_Konto);
    // When the maximum is computed on request, the field shows 0 and stays disabled until
    // BerechneMaxLimit fills and enables it.
    const bool aufKnopfdruck = Einstellungen().GetVorgabewertMaxLimit3();
    maxLimit_->setText(zahlen::alsGeld(aufKnopfdruck ? 0 : vorgabeMaxLimit_));
    maxLimit_->setEnabled(!aufKnopfdruck);

    // The planned figures come from the cost items alone, so they are filled even if the database
    // read below fails.
    double geplant = 0;
    double geplantRoh = 0;
    for (const Kostenzeile& z : zeilen_) {
        const double p = z.position->GetKosten();
        const double s = z.position->GetBisRohPro();
        z.rohProzent->setText(prozent(s));
        z.gesamt->setText(zahlen::alsGeld(p));
        // The row's shell amount is computed from the cost via zahlen::aufCent and the percent via
        // zahlen::rundeHalbGerade to two places. The sum below adds s * p / 100 from the unrounded
        // values, so the sum line can differ from the added-up rows by rounding.
        z.rohEur->setText(zahlen::alsGeld(zahlen::aufCent(p) * zahlen::rundeHalbGerade(s, 2) / 100));
        geplant += p;
        geplantRoh += s * p / 100;
    }
    summe_.gesamt->setText(zahlen::alsGeld(geplant));
    summe_.rohEur->setText(zahlen::alsGeld(geplantRoh));
    // Weighted share to shell: 50000 to shell of 200000 planned shows 25.00. Zero planned shows
    // "0,00" instead of dividing by zero.
    summe_.rohProzent->setText(geplant != 0 ? prozent(geplantRoh / geplant * 100) : QStringLiteral("0,00"));

    // A failure leaves the figures not yet filled as they were.
    mitFehlermeldung(QStringLiteral("Verbindung zur Datenbank konnte nicht hergestellt werden!"), [&] {
        const TDispositionsstand stand = DispositionsstandLesen(projekt_->ID);
        summe_.gezahlt->setText(zahlen::alsGeld(stand.Gebucht));
        // The paid share is measured against the planned total: 80000 booked of 200000 planned
        // gives 40.00.
        summe_.gezahltProzent->setText(geplant != 0 ? prozent(stand.Gebucht * 100 / geplant) : QStringLiteral("0,00"));
        for (const Kostenzeile& z : zeilen_) {
            // QHash::value gives 0 for a cost item without bookings.
            const double bezahlt = stand.JeKostenposition.value(z.position->GetID());
            const double p = z.position->GetKosten();
            z.gezahlt->setText(zahlen::alsGeld(bezahlt));
            z.gezahltProzent->setText(zahlen::alsGeld(p > 0 ? bezahlt * 100 / p : 0));
        }
        const TDispoBaukonto& konto = projekt_->DispoBaukonto();
        bisherEF_->setText(zahlen::alsGeld(stand.Eigenfinanziert));
        // The summary line mirrors the panel's booked own funds. BuchenEFClick keeps the two in
        // step.
        eigenfin_->setText(bisherEF_->text());
        const double ef = konto.GetEigenfinanzierung();
        const double efr = konto.GetEigenfinanzierungProRoh();
        efProzent_->setText(euroGanz(efr));
        // Own funds to shell: 100000 at 40 % shows 40,000.
        efRoh_->setText(euroGanz(ef * efr / 100));
        efGesamt_->setText(euroGanz(ef));
        kaufpreise_->setText(zahlen::alsGeld(stand.Kaufpreiseingaenge));
        // 500000 booked, less 150000 of buyers' payments and 100000 of own funds, shows 250000 as
        // account use.
        konto_->setText(zahlen::alsGeld(stand.Gebucht - stand.Kaufpreiseingaenge - stand.Eigenfinanziert));
        zurZeit_->setText(zahlen::alsGeld(stand.LetztesLimit));
        // The new limit starts at the current one, so a booking with the limit left alone keeps
        // it.
        neu_->setText(zurZeit_->text());
        freigaben_ = OffeneLimitfreigaben(projekt_->ID);
        freigabeHinweis_->setVisible(!freigaben_.empty());
        // The hint names the limit of the last pending release in the list.
        if (!freigaben_.empty())
            freigabeHinweis_->setText(Freigabehinweis(freigaben_.back().NeuesLimit));
    });
    UmsatzlisteFuellen();
    // Reset last, so that nothing set while filling counts as an unsaved change.
    geaendert_ = false;
}

void TDispositionGUI::HinweisCheck()
{
    // A remark that is not empty turns the label red and bold. An empty remark gives a plain black
    // "no hint" text.
    if (!hinweis_->toPlainText().isEmpty()) {
        hinweisLabel_->setText(QStringLiteral("Bitte Hinweis beachten!"));
        hinweisLabel_->setStyleSheet(QStringLiteral("color: #f40000; font-weight: bold;"));
    } else {
        hinweisLabel_->setText(QStringLiteral("Kein Hinweis vorhanden!"));
        hinweisLabel_->setStyleSheet(QStringLiteral("color: black;"));
    }
}

// Proposal for the new limit: the sum of all cost row entries plus a base. The base is the current
// limit under rule 2 and the computed account use otherwise, which only rule 3 reaches. Nothing
// happens under rule 1 or when neither rule 2 nor rule 3 is set.
void TDispositionGUI::DispoEingabenOnExit()
{
    const TEinstellungen& e = Einstellungen();
    if (e.GetVorgabewertNeuesLimit1() || !(e.GetVorgabewertNeuesLimit2() || e.GetVorgabewertNeuesLimit3()))
        return;
    // Summing in cents avoids drift in the double values. Entries of 1000.10 and 2000.20 on a base
    // of 50000 give 53000.30.
    geld::Cent eingaben = 0;
    for (const Kostenzeile& z : zeilen_)
        eingaben += geld::cent(Feldwert(z.eingabe));
    const QLineEdit* basis = e.GetVorgabewertNeuesLimit2() ? zurZeit_ : konto_;
    limitvorschlag_->setText(zahlen::alsGeld(geld::euro(eingaben + geld::cent(Feldwert(basis)))));
    limitvorschlag_->setVisible(true);
}

void TDispositionGUI::DispoEingabenOnChange()
{
    // A disabled checkbox means the limit was already confirmed, and further edits are not flagged
    // again.
    if (!bestaetigung_->isEnabled())
        return;
    bestaetigungsPanel_->setStyleSheet(u"QFrame#Bestaetigungspanel { " + bestaetigenRot + u" }");
    bestaetigenLabel_->setStyleSheet(bestaetigenRot);
}

void TDispositionGUI::NeuOnExit()
{
    // Only an amount that CheckMoneyEntry accepts replaces the current limit. Otherwise "zur Zeit"
    // keeps its value.
    if (CheckMoneyEntry(neu_, eingabegrenze))
        zurZeit_->setText(neu_->text());
}

void TDispositionGUI::BestaetigungClick()
{
    SetGeaendert();
    if (!bestaetigung_->isChecked())
        return;
    // Ticking enables booking and disables the checkbox, which also stops DispoEingabenOnChange
    // from flagging again. The red marking and the reminder go away.
    buchen_->setEnabled(true);
    bestaetigung_->setEnabled(false);
    bestaetigungsPanel_->setStyleSheet(QString());
    bestaetigenLabel_->setStyleSheet(QString());
    bestaetigenLabel_->hide();
    buchen_->setFocus();
}

// Every filled entry becomes a row of the list under today's date and the
// new limit. A limit or an entry that does not read as an amount stops the
// whole booking: it flashes and keeps its text, nothing is booked.
void TDispositionGUI::BuchenClick()
{
    // Every field is checked before any row is added, so a rejected field leaves the list and the
    // paid figures untouched. An empty limit passes the check.
    if (!neu_->text().trimmed().isEmpty() && !CheckMoneyEntry(neu_, eingabegrenze))
        return;
    for (const Kostenzeile& z : zeilen_)
        if (!z.eingabe->text().trimmed().isEmpty() && !CheckMoneyEntry(z.eingabe, eingabegrenze))
            return;
    SetGeaendert();
    Tabelle& t = umsaetze_->tabelle();
    const QDate heute = QDate::currentDate();
    // All rows of this booking carry the same limit and today's date, both taken once before the
    // loop.
    const double limit = Feldwert(neu_);
    for (const Kostenzeile& z : zeilen_) {
        if (z.eingabe->text().trimmed().isEmpty())
            continue;
        const double betrag = Feldwert(z.eingabe);
        const int r = NeueZeile();
        t.setzeText(r, Datum, datum::alsText(heute));
        t.setzeZahl(r, Limit, limit);
        t.setzeText(r, Bezeichnung, z.position->GetKostenBezeichnung());
        t.setzeZahl(r, Betrag, betrag);
        t.setzeText(r, BuchungsID, QStringLiteral("NEU"));
        t.setzeZahl(r, KostenpositionsID, z.position->GetID());
        t.setzeZahl(r, Tag, Tagesnummer(heute));
        // The row's paid figure grows by the booked amount, added in cents: 1200.50 paid plus
        // 300.25 booked shows 1500.75.
        z.gezahlt->setText(zahlen::alsGeld(geld::euro(geld::cent(Feldwert(z.gezahlt)) + geld::cent(betrag))));
        z.eingabe->clear();
    }
    // The summary is recomputed from the updated row fields, not from the database.
    SummenNachBuchung();
    // The new limit falls back to "zur Zeit", which NeuOnExit last set from a valid new limit.
    neu_->setText(zurZeit_->text());
    if (Einstellungen().GetVorgabewertNeuesLimit2() || Einstellungen().GetVorgabewertNeuesLimit3())
        limitvorschlag_->clear();
}

// Recomputes the paid column and the account use from the texts now on screen via Feldwert. A row
// or sum with a zero total shows a share of 0.
void TDispositionGUI::SummenNachBuchung()
{
    geld::Cent summe = 0;
    for (const Kostenzeile& z : zeilen_) {
        summe += geld::cent(Feldwert(z.gezahlt));
        const double p = Feldwert(z.gesamt);
        z.gezahltProzent->setText(zahlen::alsGeld(p != 0 ? Feldwert(z.gezahlt) * 100 / p : 0));
    }
    summe_.gezahlt->setText(zahlen::alsGeld(geld::euro(summe)));
    const double geplant = Feldwert(summe_.gesamt);
    summe_.gezahltProzent->setText(zahlen::alsGeld(geplant != 0 ? geld::euro(summe) * 100 / geplant : 0));
    konto_->setText(zahlen::alsGeld(
        geld::euro(summe - geld::cent(Feldwert(kaufpreise_)) - geld::cent(Feldwert(eigenfin_)))));
}

// An empty entry does nothing. An invalid one is left to CheckMoneyEntry. A valid one adds a row
// without limit or cost item, marked by EinzahlungsID, and raises the booked own funds in cents.
void TDispositionGUI::BuchenEFClick()
{
    if (weitererEF_->text().trimmed().isEmpty() || !CheckMoneyEntry(weitererEF_, eingabegrenze))
        return;
    const double betrag = Feldwert(weitererEF_);
    const TBautraeger& bt = Parzo().GetBautraeger();
    Tabelle& t = umsaetze_->tabelle();
    const QDate heute = QDate::currentDate();
    const int r = NeueZeile();
    t.setzeText(r, Datum, datum::alsText(heute));
    t.setzeText(r, Bezeichnung, u"Eigenfin.: " + bt.Name());
    t.setzeZahl(r, Betrag, betrag);
    t.setzeText(r, EinzahlungsID, QStringLiteral("NEU"));
    t.setzeZahl(r, Tag, Tagesnummer(heute));
    bisherEF_->setText(zahlen::alsGeld(geld::euro(geld::cent(Feldwert(bisherEF_)) + geld::cent(betrag))));
    weitererEF_->clear();
    // eigenfin_ must take the new amount before the account use is recomputed from it on the next
    // line.
    eigenfin_->setText(bisherEF_->text());
    konto_->setText(zahlen::alsGeld(geld::euro(geld::cent(Feldwert(summe_.gezahlt))
                                               - geld::cent(Feldwert(kaufpreise_)) - geld::cent(Feldwert(eigenfin_)))));
    SetGeaendert();
}

// The :: calls the free function of Dispositionsdaten, not this member of the same name. On a
// failure the field keeps its state, and a negative result is shown as 0.
void TDispositionGUI::BerechneMaxLimit()
{
    double limit = 0;
    if (!mitDatenfehlermeldung([&] { limit = ::BerechneMaxLimit(); }))
        return;
    maxLimit_->setEnabled(true);
    maxLimit_->setText(zahlen::alsGeld(std::max(0.0, limit)));
    SetGeaendert();
}
