/*
 * Loads bank statement files into a TKontoauszug, shows its entries through TKontoauszugModell,
 * and books the chosen entries in one step. Laden must succeed before the dialog is shown: it
 * checks the configured bank code, reads the files and fills auszug_. The model and the delegate
 * of the assignment column work on the same auszug_, and the model's Geaendert signal sets
 * geaendert_ and refreshes both count labels. A successful booking, Abbrechen, Escape and the
 * close box all end with auszug_.Freigeben(); leaving with changes asks first.
 */
#include "disposition/TKontoauszugGUI.h"

#include "disposition/Kontoauszugmodell.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "platform/core/Bankkonto.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/kontoauszug/Kontoauszugdateien.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Lesemodus.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The noun follows the count: 1 gives "1 Umsatz über … EUR", while 0 or 3 give "Umsätze". The cent
// sum is turned into euros with geld::euro before formatting.
QString summenText(const TKontoauszug::Summe& s)
{
    return QStringLiteral("%1 %2 über %3 EUR")
        .arg(s.anzahl)
        .arg(s.anzahl == 1 ? QStringLiteral("Umsatz") : QStringLiteral("Umsätze"), zahlen::alsGeld(geld::euro(s.cent)));
}

}  // namespace

TKontoauszugGUI::TKontoauszugGUI(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TKontoauszugGUI"));
    setWindowTitle(QStringLiteral("Kontoauszüge - Zuordnung"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());

    uebersicht_ = new QLabel(this);
    // auszug_ is constructed before the body runs, so the model and the delegate can both hold it;
    // edits made through either show up in auszug_ directly.
    modell_ = new TKontoauszugModell(auszug_, this);
    tabelle_ = new QTableView(this);
    tabelle_->setObjectName(QStringLiteral("Umsaetze"));
    tabelle_->setModel(modell_);
    tabelle_->setItemDelegateForColumn(TKontoauszugModell::Zuordnung, new TZuordnungsDelegate(auszug_, this));
    // Any key starts editing, so typing in an assignment cell opens its editor at once.
    tabelle_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle_->verticalHeader()->hide();
    tabelle_->setWordWrap(false);  // one line per entry; the whole text is the cell's tooltip
    // Each row is one text line plus 8 pixels high, which fits the unwrapped text.
    tabelle_->verticalHeader()->setDefaultSectionSize(tabelle_->fontMetrics().height() + 8);
    tabelle_->horizontalHeader()->setStretchLastSection(true);
    const int skala = ScreenScalePercent();
    // Seven column widths at 100 percent, scaled by integer division; at 125 percent the first
    // becomes 55 * 125 / 100 = 68.
    const int breiten[] = {55, 80, 95, 170, 200, 170, 230};
    for (int s = 0; s < int(std::size(breiten)); ++s)
        tabelle_->setColumnWidth(s, breiten[s] * skala / 100);
    connect(modell_, &TKontoauszugModell::Geaendert, this, [this] {
        geaendert_ = true;
        ZeigeZahlen();
    });

    auswahl_ = new QLabel(this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    buchen_ = new QPushButton(QStringLiteral("Buchen"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    // Return belongs to the table and its lists, never to "Buchen".
    for (QPushButton* k : {hilfe, buchen_, abbrechen})
        k->setAutoDefault(false);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("kontoauszuege")); });
    connect(buchen_, &QPushButton::clicked, this, &TKontoauszugGUI::BuchenClick);
    connect(abbrechen, &QPushButton::clicked, this, &TKontoauszugGUI::reject);

    auto* unten = new QHBoxLayout;
    unten->addWidget(hilfe);
    unten->addWidget(auswahl_, 1);
    unten->addWidget(buchen_);
    unten->addWidget(abbrechen);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(uebersicht_);
    aufbau->addWidget(tabelle_, 1);
    aufbau->addLayout(unten);
    resize(1300 * skala / 100, 620 * skala / 100);
    Lesemodus(this, {buchen_});
}

TKontoauszugGUI::~TKontoauszugGUI() = default;

bool TKontoauszugGUI::Laden(const QStringList& dateien)
{
    const QString bankleitzahl = Einstellungen().GetBankleitzahl().trimmed();
    if (!bankkonto::istBankleitzahl(bankleitzahl)) {
        meldeAchtung(QStringLiteral("In den Einstellungen steht keine gültige Bankleitzahl (8 Ziffern).\n"
                                    "Ohne sie lassen sich die Konten der Bauvorhaben in den Kontoauszügen "
                                    "nicht erkennen."));
        return false;
    }
    Kontoauszugdateien gelesen = KontoauszuegeLesen(dateien);
    // File errors are reported, but entries from the files that were read are still loaded.
    if (!gelesen.fehler.isEmpty())
        meldeFehler(gelesen.fehler.join(QStringLiteral("\n\n")));
    if (gelesen.umsaetze.isEmpty()) {
        // The hint appears only when no error was shown, so an unreadable set of files gets a
        // single message.
        if (gelesen.fehler.isEmpty())
            meldeHinweis(QStringLiteral("Die gewählten Kontoauszüge enthalten keine Umsätze."));
        return false;
    }
    if (!mitDatenfehlermeldung([&] { auszug_.Laden(std::move(gelesen.umsaetze), bankleitzahl); })) {
        // After a failed load, auszug_ is released again, so nothing from it stays held.
        auszug_.Freigeben();
        return false;
    }
    // The model is reset only after auszug_ holds the new entries; a fresh load counts as
    // unchanged.
    modell_->Neu();
    geaendert_ = false;
    ZeigeZahlen();
    return true;
}

void TKontoauszugGUI::zeige(const QStringList& dateien)
{
    if (Laden(dateien))
        exec();
}

void TKontoauszugGUI::ZeigeZahlen()
{
    int buchbar = 0, gebucht = 0, andere = 0;
    for (const TKontoumsatz& u : auszug_.Umsaetze())
        ++(u.stand == Umsatzstand::Buchbar ? buchbar : u.stand == Umsatzstand::Gebucht ? gebucht : andere);
    uebersicht_->setText(QStringLiteral("%1 Umsätze: %2 buchbar, %3 bereits gebucht, %4 nicht zu buchen")
                             .arg(auszug_.Umsaetze().size())
                             .arg(buchbar)
                             .arg(gebucht)
                             .arg(andere));
    auswahl_->setText(u"Zum Buchen gewählt: " + summenText(auszug_.Gewaehlt()));
}

void TKontoauszugGUI::BuchenClick()
{
    if (auszug_.Gewaehlt().anzahl == 0) {
        meldeHinweis(QStringLiteral("Es ist kein Umsatz zum Buchen gewählt."));
        return;
    }
    TKontoauszug::Summe gebucht;
    const bool gelungen = mitDatenfehlermeldung([&] { gebucht = auszug_.Buchen(); });
    // Model and counts are refreshed on both outcomes, because a failed booking can still change
    // the state of entries.
    modell_->Neu();
    ZeigeZahlen();
    if (!gelungen) {
        // Only entries booked meanwhile at another workstation get this warning; the dialog stays
        // open with the choices kept, so the clerk can book again.
        if (const int n = auszug_.InzwischenGebucht(); n > 0)
            meldeAchtung(QStringLiteral("%1 der gewählten Umsätze wurden inzwischen an einem anderen Arbeitsplatz "
                                        "gebucht; sie sind jetzt als „bereits gebucht“ gekennzeichnet. Es wurde "
                                        "nichts gebucht.")
                             .arg(n));
        return;
    }
    meldeHinweis(u"Gebucht: " + summenText(gebucht) + u'.');
    // accept does not go through Verlassen, so the release and the reset of geaendert_ happen
    // here.
    auszug_.Freigeben();
    geaendert_ = false;
    accept();
}

bool TKontoauszugGUI::Verlassen()
{
    // The question comes only after changes; "No" keeps the dialog open and releases nothing.
    if (geaendert_ && !frageJaNein(QStringLiteral("Sie beenden Ihre Eingaben ohne zu buchen.\n"
                                                  "Möchten Sie wirklich abbrechen?"),
                                   QStringLiteral("Achtung")))
        return false;
    auszug_.Freigeben();
    geaendert_ = false;
    return true;
}

void TKontoauszugGUI::reject()
{
    if (Verlassen())
        QDialog::reject();
}

void TKontoauszugGUI::closeEvent(QCloseEvent* ereignis)
{
    if (Verlassen()) {
        ereignis->accept();
        // QDialog::reject is called directly, because this class's reject would run Verlassen and
        // ask a second time; exec then returns Rejected, as with Abbrechen.
        QDialog::reject();
    } else {
        ereignis->ignore();
    }
}
