// The disposition screen's life: opening, saving in one transaction, the
// tab rules, cancelling and printing. The tabs are built in
// DispositionSeite.cpp and Umsatzliste.cpp.

#include "disposition/TDispositionGUI.h"

#include "disposition/Dispositionsdruck.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Lesemodus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These values must match the order in which the constructor adds the tabs.
enum Reiterseite { DispositionReiter, UmsatzReiter, HinweisReiter };

}  // namespace

TDispositionGUI::TDispositionGUI(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TDispositionGUI"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    reiter_ = new QTabWidget(this);
    reiter_->addTab(DispositionSeite(), QStringLiteral("Disposition"));
    reiter_->addTab(UmsatzlisteSeite(), QStringLiteral("Umsatzliste"));
    hinweis_ = new Mehrzeilenfeld(this);
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    reiter_->addTab(hinweis_, QStringLiteral("Hinweis"));
    // textChanged also fires when the text is set by code. Only a document marked modified counts
    // as a change, and SetGeaendert leaves readers unchanged.
    connect(hinweis_, &QPlainTextEdit::textChanged, this, [this] {
        if (hinweis_->document()->isModified())
            SetGeaendert();
    });
    connect(reiter_, &QTabWidget::currentChanged, this, &TDispositionGUI::ReiterWechsel);

    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    drucken_ = new QPushButton(QStringLiteral("Drucken"), this);
    auto* ok = ok_ = new QPushButton(QStringLiteral("&OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* uebernehmen = uebernehmen_ = new QPushButton(QStringLiteral("Übernehmen"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(drucken_);
    knoepfe->addStretch();
    for (QPushButton* k : {ok, abbrechen, uebernehmen})
        knoepfe->addWidget(k);
    // With autoDefault off, none of these buttons becomes the default, so Enter in a field presses
    // nothing.
    for (QPushButton* k : {hilfe, drucken_, ok, abbrechen, uebernehmen})
        k->setAutoDefault(false);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("disposition")); });
    connect(drucken_, &QPushButton::clicked, this, &TDispositionGUI::DruckenClick);
    connect(ok, &QPushButton::clicked, this, &TDispositionGUI::OkClick);
    // Abbrechen goes through the overridden reject, so unsaved changes are asked about first.
    connect(abbrechen, &QPushButton::clicked, this, &TDispositionGUI::reject);
    connect(uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(reiter_, 1);
    aufbau->addLayout(knoepfe);
    // Scales the base size by the screen's percentage. At 150 % this gives 1470 by 990.
    resize(980 * ScreenScalePercent() / 100, 660 * ScreenScalePercent() / 100);
}

TDispositionGUI::~TDispositionGUI() = default;

void TDispositionGUI::zeige(double maxLimit)
{
    // Laden runs before exec so the modal screen opens already filled.
    Laden(maxLimit);
    exec();
}

void TDispositionGUI::Laden(double maxLimit)
{
    // Points at the object Parzo holds. The screen does not own it.
    projekt_ = &Parzo().GetBauvorhaben();
    vorgabeMaxLimit_ = maxLimit;
    setWindowTitle(u"Disposition - Bauvorhaben - " + Parzo().GetBautraeger().Name1 + u"/" + projekt_->Bezeichnung);
    projekt_->KostenpositionenLaden();
    buchungen_ = projekt_->DispoBaukonto().Sollumsaetze();
    einzahlungen_ = projekt_->DispoBaukonto().BTEinzahlungen();
    GeneriereGUI();
    reiter_->setCurrentIndex(DispositionReiter);
    FKzuGUI();
    HinweisCheck();
    // The release-remark panel shows only while four eyes are on. If reading that setting fails,
    // the panel keeps its visibility.
    mitDatenfehlermeldung([&] { freigabeBemerkung_->parentWidget()->setVisible(VierAugenLesen().an); });
    // A reader keeps "Limit berechnen", the sort, the prints and the export.
    nurLesen_ = Lesemodus(this,
                          {buchen_, buchenEF_, bestaetigung_, markieren_, ok_, uebernehmen_},
                          {sortieren_});
}

// One transaction for everything that changed; on a failure one message,
// nothing written, and the screen keeps the clerk's rows.
bool TDispositionGUI::SpeichereDispositionen()
{
    // A cell still being edited must be committed first. If that fails, nothing is saved and the
    // screen stays open.
    if (umsaetze_->inEingabe() && !umsaetze_->beendeEingabe())
        return false;
    TDispoAenderungen aenderungen = GUIzuFK();
    // With nothing changed, no transaction is opened and saving counts as done.
    if (aenderungen.leer())
        return true;
    aenderungen.FreigabeBemerkung = freigabeBemerkung_->text();
    std::optional<double> wartet;
    // wartet is set when the write left a limit waiting for release. The remark is then cleared
    // and the clerk is told which limit waits.
    if (!mitDatenfehlermeldung([&] { wartet = DispositionSchreiben(*projekt_, std::move(aenderungen)); }))
        return false;
    if (wartet) {
        freigabeBemerkung_->clear();
        meldeHinweis(Freigabehinweis(*wartet) + u'.');
    }
    return true;
}

void TDispositionGUI::OkClick()
{
    // A failed save keeps the dialog open with the clerk's rows.
    if (!SpeichereDispositionen())
        return;
    accept();
}

bool TDispositionGUI::Uebernehmen()
{
    if (!SpeichereDispositionen())
        return false;
    // After saving, the lists are reloaded from the account. The sheet is cut back to its heading
    // row so FKzuGUI refills every row. The first data cell is then selected, and the change flag
    // is cleared.
    buchungen_ = projekt_->DispoBaukonto().Sollumsaetze();
    einzahlungen_ = projekt_->DispoBaukonto().BTEinzahlungen();
    Tabelle& t = umsaetze_->tabelle();
    t.setzeZeilenzahl(ersteZeile - 1);
    FKzuGUI();
    HinweisCheck();
    t.waehle(ersteZeile, 1, ersteZeile, 1);
    geaendert_ = false;
    return true;
}

// Leaving "Disposition" with changes saves them; leaving "Umsatzliste"
// asks first, and "Nein" stays. A save that fails stays too.
void TDispositionGUI::ReiterWechsel(int neu)
{
    // currentChanged reports only the new tab, so the tab being left is kept in reiterVorher_.
    const int alt = reiterVorher_;
    const auto zurueck = [&] {
        // Blocking the signal keeps the step back from running ReiterWechsel again.
        QSignalBlocker sperre(reiter_);
        reiter_->setCurrentIndex(alt);
    };
    // Changes on Disposition are saved without a question. A failed save keeps the clerk on that
    // tab.
    if (geaendert_ && alt == DispositionReiter && !Uebernehmen())
        return zurueck();
    // Leaving the Hinweis tab with changes matches neither branch, so its text waits unsaved for
    // the next save.
    if (geaendert_ && alt == UmsatzReiter) {
        if (!frageJaNein(QStringLiteral("Sie haben Änderungen vorgenommen.\n"
                                        "Sollen die Änderungen an die Datenbank übertragen werden?"),
                         QStringLiteral("Achtung!"), Ja)
            || !Uebernehmen())
            return zurueck();
    }
    reiterVorher_ = neu;
    // The Hinweis tab has no print, so Drucken is hidden there.
    drucken_->setVisible(neu != HinweisReiter);
    if (neu == DispositionReiter)
        HinweisCheck();
}

bool TDispositionGUI::Verlassen(const QString& frage)
{
    // Without changes there is nothing to lose and no question is asked. Abbrechen is the
    // preselected answer.
    if (!geaendert_)
        return true;
    const Knopf antwort = meldungen().zeige({QStringLiteral("Achtung!"),
                                             u"Sie beenden Ihre Eingaben ohne zu speichern.\n" + frage,
                                             Symbol::Warnung, Ok | Abbrechen, Abbrechen});
    return antwort == Ok;
}

void TDispositionGUI::reject()
{
    // Escape during a cell edit only cancels that edit and keeps the dialog open.
    if (umsaetze_->inEingabe()) {
        umsaetze_->brecheEingabeAb();
        return;
    }
    if (Verlassen(QStringLiteral("Möchten Sie wirklich fortfahren?")))
        QDialog::reject();
}

void TDispositionGUI::closeEvent(QCloseEvent* ereignis)
{
    if (Verlassen(QStringLiteral("Möchten Sie wirklich abbrechen?"))) {
        geaendert_ = false;  // the dialog's own reject must not ask again
        ereignis->accept();
        QDialog::reject();
    } else {
        ereignis->ignore();
    }
}

void TDispositionGUI::DruckenClick()
{
    // Each preview window lives on the stack for its modal run only. Every tab except Umsatzliste
    // gets the overview, although Drucken is hidden on Hinweis.
    if (reiter_->currentIndex() == UmsatzReiter) {
        TDispoTabGUI fenster(this);
        UmsatzlisteDruckenFuellen(fenster.Blatt());
        fenster.exec();
    } else {
        TDispoDruckGUI fenster(this);
        DispositionDruckenFuellen(fenster.Blatt());
        fenster.exec();
    }
}
