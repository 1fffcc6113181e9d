/*
 * The project dialog, with four tabs: general data with cost positions, units with buyers, parking
 * with buyers, and remarks. Oeffne gets the project ID (mode -1 first stores a new project), locks
 * it, and Laden fills every page from a freshly read TBauvorhaben. Speichern validates the pages,
 * copies the general page into the project object, collects the rows of both tables into a
 * Projektstand and passes that to Projektspeicher; it then refreshes the root object and the main
 * window. Cost positions live in kp_ and are shown in a fixed pool of row widgets. While the
 * dialog exists it is the receiver in Bildschirme for buyer and unit picks. The flags gesperrt_
 * and angewendet_ decide, on closing, whether to unlock and whether a new project is deleted
 * again.
 */
#include "editing/TBauvorhabenGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Garage.h"
#include "domain/Kostenposition.h"
#include "domain/Parzo.h"
#include "domain/Wohneinheit.h"
#include "editing/Bemerkungsdruck.h"
#include "editing/Einheitenseite.h"
#include "editing/Stellplatzseite.h"
#include "editing/TKostenpositionsEditorGUI.h"
#include "editing/Tabellenvoransicht.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "platform/widgets/Mehrzeilenfeld.h"
#include "shell/Bildschirme.h"
#include "shell/Dialoge.h"
#include "shell/ErwerberAuswahl.h"
#include "shell/Hauptfenster.h"
#include "shell/WEAuswahl.h"
#include "shell/Lesemodus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These two names are compared exactly against the cost position names in CheckKPObjektListe,
// which adds any that are missing.
const QString grundstueckNK = QStringLiteral("Grundstück u. NK");
const QString zinsen = QStringLiteral("Zinsen u. Geb./Fin.");

}  // namespace

TBauvorhabenGUI::TBauvorhabenGUI(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("BauvorhabenGUI"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    seiten_ = new QTabWidget(this);
    QWidget* allgemein = BaueAllgemeineSeite();
    seiten_->addTab(allgemein, QStringLiteral("Allgemeine Projektdaten"));
    einheiten_ = new TEinheitenSeite;
    seiten_->addTab(einheiten_, QStringLiteral("Einheiten / Erwerber"));
    // The parking page asks the units page for a unit's text and buyer through these callbacks, so
    // it sees unsaved edits; einheiten_ must exist before any of them is called.
    stellplaetze_ = new TStellplatzSeite([this](int id) { return einheiten_->Einheitentext(id); },
                                         [this](int id) { return einheiten_->ErwerberDerEinheit(id); });
    seiten_->addTab(stellplaetze_, QStringLiteral("Stellplätze / Erwerber"));
    QWidget* bemerkung = BaueBemerkungsseite();
    seiten_->addTab(bemerkung, QStringLiteral("Bemerkung"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    kostenKnopf_ = new QPushButton(QStringLiteral("Kostenpositionen"), this);
    druckKnopf_ = new QPushButton(QStringLiteral("Drucken"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    // With no auto-default button, pressing Enter in an input field does not trigger OK or any
    // other button.
    for (QPushButton* k : {ok, uebernehmen, abbrechen, kostenKnopf_, druckKnopf_, hilfe})
        k->setAutoDefault(false);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(kostenKnopf_);
    leiste->addWidget(druckKnopf_);
    leiste->addStretch();
    leiste->addWidget(ok);
    leiste->addWidget(uebernehmen);
    leiste->addWidget(abbrechen);
    leiste->addWidget(hilfe);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(seiten_, 1);
    aufbau->addLayout(leiste);
    resize(900, 760);

    connect(ok, &QPushButton::clicked, this, &TBauvorhabenGUI::OkButClick);
    connect(uebernehmen, &QPushButton::clicked, this, &TBauvorhabenGUI::UebernehmenButClick);
    connect(abbrechen, &QPushButton::clicked, this, &TBauvorhabenGUI::reject);
    connect(kostenKnopf_, &QPushButton::clicked, this, &TBauvorhabenGUI::KostenpositionenButClick);
    connect(druckKnopf_, &QPushButton::clicked, this, &TBauvorhabenGUI::DruckenButClick);
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeOeffnen(HilfeAbschnitt()); });
    connect(seiten_, &QTabWidget::currentChanged, this, &TBauvorhabenGUI::SeiteGewechselt);
    connect(einheiten_, &TEinheitenSeite::geaendert, this, &TBauvorhabenGUI::Aendern);
    connect(stellplaetze_, &TStellplatzSeite::geaendert, this, &TBauvorhabenGUI::Aendern);
    connect(einheiten_, &TEinheitenSeite::erwerberGewuenscht, this,
            [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::WohneinheitZuweisen); });
    connect(stellplaetze_, &TStellplatzSeite::erwerberGewuenscht, this,
            [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::StellplatzZuweisen); });
    connect(stellplaetze_, &TStellplatzSeite::wohneinheitGewuenscht, this,
            [this] { WEAuswahl().Zeige(projekt_.get()); });

    // The choice dialogs hand their pick to this window while it is open.
    Bildschirme().WohneinheitenErwerberZuweisen = [this](int id) { WohneinheitenErwerberZuweisen(id); };
    Bildschirme().StellplaetzenErwerberZuweisen = [this](int id) { StellplaetzenErwerberZuweisen(id); };
    // Only the ID of the picked unit is passed on.
    Bildschirme().StellplaetzenWohneinheitZuweisen = [this](const TWohneinheit& we) {
        StellplaetzenWohneinheitZuweisen(we.ID);
    };
    // The tab widget already emitted currentChanged for its first tab before this connection
    // existed, so the buttons are set for page 0 explicitly.
    SeiteGewechselt(0);
    // The two tables read-only themselves, their sort orders kept.
    Lesemodus(allgemein, {ok, uebernehmen, kostenKnopf_});
    Lesemodus(bemerkung, {});
}

TBauvorhabenGUI::~TBauvorhabenGUI()
{
    // Empties the callbacks so that a choice dialog cannot call into a destroyed window.
    Bildschirme().WohneinheitenErwerberZuweisen = {};
    Bildschirme().StellplaetzenErwerberZuweisen = {};
    Bildschirme().StellplaetzenWohneinheitZuweisen = {};
}

void TBauvorhabenGUI::Zeige(int modus)
{
    // The dialog lives on the stack for the duration of exec; its parent is the main window, or
    // null when there is none.
    TBauvorhabenGUI fenster(dynamic_cast<QWidget*>(Hauptfenster()));
    if (fenster.Oeffne(modus))
        fenster.exec();
}

bool TBauvorhabenGUI::Oeffne(int modus)
{
    modus_ = modus;
    // A new project is stored at once, with its developer and not closed, and
    // locked like any other: nobody else opens or deletes it meanwhile.
    id_ = modus_ == -1 ? Projektspeicher::NeuesBauvorhaben(Parzo().GetBautraeger().ID) : Parzo().GetBauvorhaben().ID;
    // An ID of 0 or below opens nothing: either the creation failed or no project is current.
    if (id_ <= 0)
        return false;
    // No value means the lock could not be checked; an empty name means this call holds the lock
    // now; any other name is the user who holds it.
    const std::optional<QString> halter = Projektspeicher::Sperren(id_);
    if (!halter || !halter->isEmpty()) {
        if (halter)
            meldeFehler(QStringLiteral("Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom "
                                       "Benutzer ") + *halter + QStringLiteral(" benutzt"));
        // The record created just above for the new project is removed again, because the window
        // will not open.
        if (modus_ == -1)
            TBauvorhaben(id_).Loeschen();
        return false;
    }
    gesperrt_ = true;
    // For maintenance the title carries the first two status bar texts of the main window.
    setWindowTitle(modus_ == -1 ? QStringLiteral("Bauvorhaben - Neuanlage")
                                : QStringLiteral("Bauvorhabenverwaltung ")
                                      + (Hauptfenster() ? Hauptfenster()->StatusleistenText(0) : QString())
                                      + QStringLiteral(" / ")
                                      + (Hauptfenster() ? Hauptfenster()->StatusleistenText(1) : QString()));
    Laden();
    return true;
}

void TBauvorhabenGUI::Laden(bool mitFortschritt)
{
    // Shows progress only when asked to; Oeffne calls Laden without an argument, and Übernehmen
    // passes true.
    const auto schritt = [mitFortschritt](int prozent) {
        if (mitFortschritt)
            fortschritt().zeige(prozent);
    };
    schritt(0);
    // Each load reads the project again, discarding the previous object and its edits; the list of
    // deleted cost positions starts empty again as well.
    projekt_ = std::make_unique<TBauvorhaben>(id_);
    erwerber_ = Institut().ErwerberListe();
    kp_.clear();
    kpMuell_.clear();
    for (const auto& kp : projekt_->KostenpositionenLaden())
        kp_.append({kp->GetID(), kp->GetKostenBezeichnung(), kp->GetKosten(), kp->GetBisRohPro()});
    schritt(20);
    einheiten_->WeFKzuGUI(projekt_->WohneinheitenLaden(), erwerber_);
    schritt(50);
    stellplaetze_->SPFKzuGUI(projekt_->StellplaetzeLaden(), erwerber_);
    // The counters come from the stored objects, not from the table rows.
    stellplaetze_->SPVerteilung(projekt_->ZaehleGaragen(), projekt_->ZaehleStellplaetze(),
                                projekt_->ZaehleTiefgaragen(), projekt_->ZaehleSonstige());
    schritt(80);
    FachkonzeptZuGUI();
    KostenfelderAufbauen();
    schritt(90);
    // Reset last, because filling the pages can report changes through Aendern.
    geaendert_ = false;
    abgeschlossenGeaendert_ = false;
}

void TBauvorhabenGUI::FachkonzeptZuGUI()
{
    const TBauvorhaben& p = *projekt_;
    BTEdit->setText(Parzo().GetBautraeger().Name1);
    BezeichnungEdit->setText(p.Bezeichnung);
    EinheitenEdit->setText(QString::number(projekt_->Wohneinheiten().size()));
    // Zero is shown as an empty field, and KPGUIzuFK reads an empty field back as 0.
    MEDivisor->setText(p.MEDivisor != 0 ? QString::number(p.MEDivisor) : QString());
    Grundstueck->setText(p.Grundstuecksflaeche != 0 ? zahlen::formatiere(p.Grundstuecksflaeche, u"#,####0.00")
                                                    : QString());
    Baukonto->setText(p.BV_Konto);
    // Index = round(percent / 10 - 1), clamped to 0..9, and KPGUIzuFK writes back 10 × index + 10.
    // For example 55 gives 4.5, which rounds half to even to 4 and is saved as 50; 100 gives index
    // 9.
    Avalbewertung->setCurrentIndex(std::clamp(int(zahlen::rundeHalbGerade(p.Avalprozent / 10 - 1)), 0, 9));
    Erbbaurecht->setChecked(p.ErbBau == u"j");
    abgeschlossen->setChecked(p.Abgeschlossen == u"j");
    for (int k = 0; k < 13; ++k) {
        const QChar c = k < p.GZR.size() ? p.GZR[k] : QChar();
        // Characters '1' to '7' select indexes 0 to 6; anything else, including a missing
        // character, selects installment 1.
        GewerZuRate[k]->setCurrentIndex(c >= u'1' && c <= u'7' ? c.unicode() - u'1' : 0);
    }
    k112->setText(zahlen::alsGeld(p.DispoBaukonto().GetEigenfinanzierung()));
    k113->setText(zahlen::alsGeld(p.DispoBaukonto().GetEigenfinanzierungProRoh()));
    BemMemo->zeige(p.Bemerkung);
    // The remark just loaded counts as not modified.
    BemMemo->document()->setModified(false);
}

void TBauvorhabenGUI::KostenfelderAufbauen()
{
    // kostenfelder_ is a fixed pool of row widgets; rows beyond kp_.size() are hidden and emptied.
    auto* zeilen = static_cast<QGridLayout*>(kostenzeilen_->layout());
    for (int i = 0; i < kostenfelder_.size(); ++i) {
        const Kostenzeile& z = kostenfelder_[i];
        const bool da = i < kp_.size();
        // A hidden row keeps no height: the area scrolls only over rows shown.
        zeilen->setRowMinimumHeight(i, da ? Kostenzeilenabstand() : 0);
        for (QWidget* w : std::initializer_list<QWidget*>{z.bezeichnung, z.kosten, z.rohbau, z.eur, z.prozent})
            w->setVisible(da);
        z.bezeichnung->setText(da ? kp_[i].Bezeichnung : QString());
        z.kosten->setText(da ? zahlen::alsGeld(kp_[i].Kosten) : QString());
        z.rohbau->setText(da ? zahlen::alsGeld(kp_[i].BisRohPro) : QString());
    }
    // The area grows with the rows up to 263 points, then scrolls.
    const int hoehe = int(kp_.size()) * Kostenzeilenabstand() + 2 * kostenflaeche_->frameWidth();
    kostenflaeche_->setFixedHeight(qMin(hoehe, qRound(263 * logicalDpiY() / 72.0)));
    // With no cost positions, the keineKosten_ label is shown instead; eventFilter lets a
    // double-click on it open the editor.
    kostenflaeche_->setVisible(!kp_.isEmpty());
    keineKosten_->setVisible(kp_.isEmpty());
    SummeBilden();
}

int TBauvorhabenGUI::Kostenzeilenabstand() const
{
    return qRound(22 * logicalDpiY() / 72.0);
}

void TBauvorhabenGUI::SummeBilden()
{
    // The sum is built in whole cents from the texts currently in the fields; an unreadable amount
    // counts as 0.
    geld::Cent summe = 0;
    for (int i = 0; i < kp_.size() && i < kostenfelder_.size(); ++i)
        summe += geld::cent(zahlen::leseZahl(kostenfelder_[i].kosten->text()).value_or(0));
    SummenEdit->setText(zahlen::alsGeld(geld::euro(summe)));
}

void TBauvorhabenGUI::KostenzeilenLesen()
{
    for (int i = 0; i < kp_.size() && i < kostenfelder_.size(); ++i) {
        // The amount is rounded to cents; the share up to the shell is taken as read, without
        // rounding.
        kp_[i].Kosten = zahlen::aufCent(zahlen::leseZahl(kostenfelder_[i].kosten->text()).value_or(0));
        kp_[i].BisRohPro = zahlen::leseZahl(kostenfelder_[i].rohbau->text()).value_or(0);
    }
}

bool TBauvorhabenGUI::EingabenPruefen()
{
    if (BezeichnungEdit->text().trimmed().isEmpty()) {
        meldeAchtung(QStringLiteral("Bitte Bauvorhabenbezeichnung eingeben!"));
        seiten_->setCurrentIndex(0);
        BezeichnungEdit->setFocus();
        return false;
    }
    return FelderPruefen(this);
}

void TBauvorhabenGUI::KPGUIzuFK()
{
    TBauvorhaben& p = *projekt_;
    p.ID = id_;
    QString gzr;
    for (QComboBox* box : GewerZuRate)
        gzr += box->currentText();
    p.GZR = gzr;
    if (modus_ == -1)
        p.BautraegerID = Parzo().GetBautraeger().ID;
    p.Bezeichnung = BezeichnungEdit->text();
    p.MEDivisor = int(zahlen::leseGanzzahl(MEDivisor->text()).value_or(0));
    p.Grundstuecksflaeche = zahlen::aufCent(zahlen::leseZahl(Grundstueck->text()).value_or(0));
    p.BV_Konto = Baukonto->text();
    // The inverse of the mapping in FachkonzeptZuGUI: index 0 means 10, index 9 means 100.
    p.Avalprozent = 10 * Avalbewertung->currentIndex() + 10;
    p.Bemerkung = BemMemo->text();
    p.ErbBau = Erbbaurecht->isChecked() ? QStringLiteral("j") : QStringLiteral("n");
    p.Abgeschlossen = abgeschlossen->isChecked() ? QStringLiteral("j") : QStringLiteral("n");
    p.DispoBaukonto().SetEigenfinanzierung(zahlen::aufCent(zahlen::leseZahl(k112->text()).value_or(0)));
    p.DispoBaukonto().SetEigenfinanzierungProRoh(zahlen::leseZahl(k113->text()).value_or(0));
    // Pulls the edited amounts from the rows into kp_, which Speichern stores and the cost editor
    // receives.
    KostenzeilenLesen();
}

bool TBauvorhabenGUI::CheckKPObjektListe()
{
    bool grundstueck = false, zins = false;
    for (const KPEintrag& e : kp_) {
        grundstueck = grundstueck || e.Bezeichnung == grundstueckNK;
        zins = zins || e.Bezeichnung == zinsen;
    }
    if (grundstueck && zins)
        return true;
    // Counts 0 to 2 missing positions. With kp_ already at maxKostenpositionen and one position
    // missing, the sum exceeds the limit and saving is refused.
    const int fehlend = int(!grundstueck) + int(!zins);
    if (kp_.size() + fehlend > maxKostenpositionen) {
        meldeAchtung(QStringLiteral("Die Kostenpositionen 'Grundstück u. NK' und / oder 'Zinsen u. Geb./Fin.' sind "
                                    "nicht vorhanden, und neben %1 Kostenpositionen ist kein Platz für sie: ein "
                                    "Bauvorhaben hat höchstens %2.\nBitte entfernen Sie im Editor "
                                    "\"Kostenpositionen\" eine Position.")
                         .arg(kp_.size())
                         .arg(maxKostenpositionen),
                     QStringLiteral("Achtung!"));
        return false;
    }
    meldeAchtung(QStringLiteral("Die Kostenpositionen 'Grundstück u. NK' und / oder 'Zinsen u. Geb./Fin.' sind nicht "
                                " vorhanden und werden nun hinzugefügt!"),
                 QStringLiteral("Achtung!"));
    // Added positions carry ID 0 and an amount of 0, with shares of 100 and 40 respectively.
    if (!grundstueck)
        kp_.append({0, grundstueckNK, 0, 100});
    if (!zins)
        kp_.append({0, zinsen, 0, 40});
    // Rebuilds the rows so the added positions are shown before saving.
    KostenfelderAufbauen();
    return true;
}

bool TBauvorhabenGUI::Speichern()
{
    if (!EingabenPruefen())
        return false;
    // When a table check fails, its tab is brought to the front.
    if (!einheiten_->WETabellenCheck()) {
        seiten_->setCurrentWidget(einheiten_);
        return false;
    }
    if (!stellplaetze_->SPTabellenCheck()) {
        seiten_->setCurrentWidget(stellplaetze_);
        return false;
    }
    KPGUIzuFK();
    // This runs after KPGUIzuFK so that kp_ already holds the amounts edited in the rows.
    if (!CheckKPObjektListe())
        return false;

    Projektstand stand;
    stand.kostenpositionen = kp_;
    stand.geloeschteKostenpositionen = kpMuell_;
    stand.einheiten = einheiten_->Zeilen();
    stand.stellplaetze = stellplaetze_->Zeilen();
    stand.einheitenGeladen = einheiten_->Geladen();
    stand.stellplaetzeGeladen = stellplaetze_->Geladen();
    // No value means the check failed; a non-empty list names objects marked for deletion that are
    // currently being edited elsewhere.
    const std::optional<QStringList> gesperrt = Projektspeicher::GesperrteLoeschobjekte(stand);
    if (!gesperrt)
        return false;
    if (!gesperrt->isEmpty()) {
        meldeAchtung(QStringLiteral("Diese Bauobjekte werden gerade bearbeitet und können jetzt nicht gelöscht "
                                    "werden:\n")
                     + gesperrt->join(u'\n')
                     + QStringLiteral("\nBitte entfernen Sie ihre Löschmarkierung oder speichern Sie später."));
        return false;
    }
    // The unit count is derived from the collected rows before the project is stored.
    projekt_->Einheiten = Projektspeicher::Einheitenzahl(stand);
    if (!Projektspeicher::Speichere(*projekt_, stand, modus_ == -1))
        return false;
    NachDemSpeichern();
    fortschritt().schliesse();
    return true;
}

void TBauvorhabenGUI::NachDemSpeichern()
{
    // Reads the saved project back and hands it to the root, switching the root's developer first
    // if the project's developer differs.
    auto gespeichert = std::make_unique<TBauvorhaben>(id_);
    if (modus_ != -1 && gespeichert->BautraegerID != Parzo().GetBautraeger().ID)
        Parzo().SetzeBautraeger(gespeichert->BautraegerID);
    Parzo().SetzeBauvorhaben(std::move(gespeichert));
    THauptfenster* haupt = Hauptfenster();
    // When the closed status changed, the project is released from the root and the main window's
    // developer and project lists are rebuilt.
    if (modus_ != -1 && abgeschlossenGeaendert_) {
        Parzo().LoeseBauvorhaben();
        if (haupt) {
            haupt->BTAktualisieren();
            haupt->BVAktualisieren(false);
        }
    } else if (modus_ == -1 && haupt) {
        haupt->BVAktualisieren(false);
    }
    abgeschlossenGeaendert_ = false;
    if (haupt) {
        haupt->Balkensteuern();
        haupt->StatusleisteAktualisieren();
    }
}

void TBauvorhabenGUI::OkButClick()
{
    if (!Speichern())
        return;
    // The lock is released and the flag cleared before accept, so nothing releases it a second
    // time.
    if (gesperrt_)
        TBauvorhaben::Entsperren(id_);
    gesperrt_ = false;
    QDialog::accept();
}

void TBauvorhabenGUI::UebernehmenButClick()
{
    if (!Speichern())
        return;
    // From now on a new project counts as saved, so a later Abbrechen keeps it; Laden also resets
    // the changed flags.
    angewendet_ = true;
    Laden(true);
    fortschritt().schliesse();
}

QString TBauvorhabenGUI::HilfeAbschnitt() const
{
    // Maintenance and the remark tab share one help section; a new project gets one section per
    // tab.
    if (modus_ != -1 || seiten_->currentIndex() == 3)
        return QStringLiteral("bauvorhaben");
    switch (seiten_->currentIndex()) {
    case 1:
        return QStringLiteral("bauvorhaben-einheiten");
    case 2:
        return QStringLiteral("bauvorhaben-stellplaetze");
    default:
        return QStringLiteral("bauvorhaben-neu");
    }
}

void TBauvorhabenGUI::reject()
{
    // The confirmation question is asked only when something has changed.
    if (geaendert_
        && !frageJaNein(QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich "
                                       "abbrechen?"),
                        QStringLiteral("Achtung")))
        return;
    if (gesperrt_)
        TBauvorhaben::Entsperren(id_);
    gesperrt_ = false;
    if (modus_ == -1 && !angewendet_ && id_ > 0) {
        // A project never saved goes again, with whatever may hang from it.
        if (geaendert_)
            Institut().BauvorhabenLoeschen(id_);
        else
            projekt_->Loeschen();
    }
    QDialog::reject();
}

bool TBauvorhabenGUI::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The double-click opens the editor only while the cost button is enabled.
    if (objekt == keineKosten_ && ereignis->type() == QEvent::MouseButtonDblClick && kostenKnopf_->isEnabled()) {
        KostenpositionenButClick();
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TBauvorhabenGUI::KostenpositionenButClick()
{
    // Copies the page into kp_ first so the editor starts from the current amounts; the rows are
    // rebuilt afterwards whether or not the editor was accepted.
    KPGUIzuFK();
    TKostenpositionsEditorGUI editor(*this, this);
    if (editor.exec() == QDialog::Accepted)
        Aendern();
    KostenfelderAufbauen();
}

void TBauvorhabenGUI::DruckenButClick()
{
    // Printing depends on the current tab; the general page has no print button (see
    // SeiteGewechselt).
    if (seiten_->currentWidget() == einheiten_)
        TWohneinheitenDruckGUI::Zeige(*einheiten_, this);
    else if (seiten_->currentWidget() == stellplaetze_)
        TStellplatzDruckGUI::Zeige(*stellplaetze_, this);
    else if (seiten_->currentIndex() == 3)
        Bemerkungsdruck::Voransicht(BemMemo->toPlainText(), BemMemo->font(), this);
}

void TBauvorhabenGUI::SeiteGewechselt(int seite)
{
    // The cost button is shown only on the general page and the print button only on the other
    // pages.
    kostenKnopf_->setVisible(seite == 0);
    druckKnopf_->setVisible(seite != 0);
}

void TBauvorhabenGUI::WohneinheitenErwerberZuweisen(int erwerberID)
{
    // The units page assigns the buyer and returns the IDs of the units it changed; the parking
    // rows of each such unit take the same buyer, and the parking summary is rebuilt once at the
    // end.
    const QString name = Institut().ErwerberName(erwerberID);
    QList<int> einheiten;
    einheiten_->ErwerberZuweisen(erwerberID, name, &einheiten);
    for (const int we : einheiten)
        stellplaetze_->ErwerberDerEinheitFolgen(we, erwerberID, name);
    stellplaetze_->SPBildeSumme();
}

void TBauvorhabenGUI::StellplaetzenErwerberZuweisen(int erwerberID)
{
    // The parking page itself decides which of its rows receive the buyer.
    stellplaetze_->ErwerberZuweisen(erwerberID, Institut().ErwerberName(erwerberID));
}

void TBauvorhabenGUI::StellplaetzenWohneinheitZuweisen(int weid)
{
    stellplaetze_->WohneinheitZuweisen(weid);
}
