// The menu of the main window. An entry whose screen lives elsewhere leads to
// its opener in Bildschirme() and is enabled exactly while that opener is
// registered; its selection check is declared with it and runs first.

#include "shell/THauptseiteGUI.h"

#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Auswahltabelle.h"
#include "shell/BauobjektAuswahl.h"
#include "shell/BautraegerAuswahl.h"
#include "shell/BauvorhabenAuswahl.h"
#include "shell/Bildschirme.h"
#include "shell/Dialoge.h"
#include "shell/Drucker.h"
#include "shell/EinstellungenGUI.h"
#include "shell/ErwerberAuswahl.h"
#include "shell/Infofenster.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

// Adds one entry to menue and returns it. Without wirkung the entry is disabled for good and never
// registered. With wirkung and vorhanden it joins bildschirmEintraege_, so EintraegeFreigeben sets
// its enabled state. With wirkung alone it stays enabled. On a click, vorhanden is asked again and
// then bedarf, which shows its own message and returns false to stop. wirkung runs only if both
// pass or are absent.
QAction* THauptseiteGUI::Eintrag(QMenu* menue, const QString& text, std::function<void()> wirkung,
                                 std::function<bool()> bedarf, std::function<bool()> vorhanden)
{
    QAction* eintrag = menue->addAction(text);
    if (!wirkung)
        eintrag->setEnabled(false);
    else if (vorhanden)
        bildschirmEintraege_.push_back({eintrag, vorhanden});
    connect(eintrag, &QAction::triggered, this,
            [wirkung = std::move(wirkung), bedarf = std::move(bedarf), vorhanden = std::move(vorhanden)] {
                // A stale enabled state must not run an opener that is gone.
                if (vorhanden && !vorhanden())
                    return;
                if (!bedarf || bedarf())
                    wirkung();
            });
    return eintrag;
}

// Sets the enabled state of each registered entry from its own vorhanden check. Entries built
// without vorhanden are not in bildschirmEintraege_, so they keep the state Eintrag gave them.
void THauptseiteGUI::EintraegeFreigeben()
{
    for (const auto& [eintrag, vorhanden] : bildschirmEintraege_)
        eintrag->setEnabled(vorhanden());
}

// Warns and returns false when no project is chosen, so it can serve directly as the bedarf check
// of an entry.
bool THauptseiteGUI::BrauchtBauvorhaben()
{
    if (Parzo().IstBauvorhabenGewaehlt())
        return true;
    meldeAchtung(QStringLiteral("Es wurde noch kein Bauvorhaben ausgewählt!"));
    return false;
}

bool THauptseiteGUI::BrauchtBautraeger()
{
    // A developer counts as chosen when its Name1 is not empty; no separate flag or ID is
    // consulted.
    if (!Parzo().GetBautraeger().Name1.isEmpty())
        return true;
    meldeAchtung(QStringLiteral("Es wurde noch kein Bauträger ausgewählt!"));
    return false;
}

void THauptseiteGUI::MenueAufbauen()
{
    // These are lambdas so each check runs at click time, against the selection of that moment
    // rather than the one at menu construction.
    const auto brauchtBV = [this] { return BrauchtBauvorhaben(); };
    const auto brauchtBT = [this] { return BrauchtBautraeger(); };
    // The form letters need residential units to write about.
    const auto brauchtWohneinheiten = [this] {
        // The project check runs first, so only one warning appears, and GetBauvorhaben is asked
        // for its units only when a project is actually chosen.
        if (!BrauchtBauvorhaben())
            return false;
        if (!Parzo().GetBauvorhaben().WohneinheitenLaden().empty())
            return true;
        meldeAchtung(QStringLiteral("Das gewählte Bauvorhaben enthält noch keine Wohneinheiten!"));
        return false;
    };
    TBildschirme& b = Bildschirme();
    QMenuBar* leiste = menuBar();
    // A user who may only read gets no entry that creates or deletes.
    const auto schreibend = [](std::function<bool()> vorhanden = {}) -> std::function<bool()> {
        // Both conditions must hold. With no opener given, as for the delete entries, only the
        // read-only flag decides. With one, the opener must also be registered, so a read-only
        // user never gets "Neuanlage" even when its screen exists.
        return [vorhanden = std::move(vorhanden)] { return !NurLesen() && (!vorhanden || vorhanden()); };
    };

    QMenu* bautraeger = leiste->addMenu(QStringLiteral("&Bauträger"));
    Eintrag(bautraeger, QStringLiteral("Auswahl"), [this] { BautraegerAuswahlClick(); });
    BTNeu = Eintrag(
        bautraeger, QStringLiteral("Neuanlage"),
        [this] {
            // -1 is passed for a new record, while "Verwalten" passes an ID. The developer list is
            // reloaded after the screen returns.
            Bildschirme().Bautraeger(-1);
            BTAktualisieren();
        },
        {}, schreibend(Registriert(b.Bautraeger)));
    BTVerwalten = Eintrag(
        bautraeger, QStringLiteral("Stammdaten verwalten/pflegen"),
        [this] {
            const int zeile = BTTabelle->aktiveZeile();
            // The row under the cursor in BTTabelle takes precedence. With no active row
            // (aktiveZeile below 0), the current developer's ID is used instead. reihe_ keeps the
            // ID that was passed; BautraegerLoeschenClick resets it.
            reihe_ = zeile >= 0 ? BTTabelle->id(zeile) : Parzo().GetBautraeger().ID;
            Bildschirme().Bautraeger(reihe_);
            BTAktualisieren();
        },
        brauchtBT, Registriert(b.Bautraeger));
    Eintrag(bautraeger, QStringLiteral("Löschen"), [this] { BautraegerLoeschenClick(); }, {}, schreibend());

    QMenu* bauvorhaben = leiste->addMenu(QStringLiteral("Bau&vorhaben"));
    Eintrag(bauvorhaben, QStringLiteral("Auswahl"), [this] { BauvorhabenAuswahlClick(); });
    BVNeu = Eintrag(
        bauvorhaben, QStringLiteral("Neuanlage"),
        [this] {
            Bildschirme().Bauvorhaben(-1);
            BVAktualisieren(true);
            Balkensteuern();
        },
        brauchtBT, schreibend(Registriert(b.Bauvorhaben)));
    BVVerwalten = Eintrag(
        bauvorhaben, QStringLiteral("Verwalten"),
        [this] {
            Bildschirme().Bauvorhaben(Parzo().GetBauvorhaben().ID);
            BVAktualisieren(false);
        },
        brauchtBV, Registriert(b.Bauvorhaben));
    Eintrag(bauvorhaben, QStringLiteral("Löschen"), [this] { BauvorhabenLoeschenClick(); }, {}, schreibend());
    bauvorhaben->addSeparator();
    // QActionGroup is exclusive by default, so checking one of the two status entries unchecks the
    // other.
    auto* zustand = new QActionGroup(this);
    AktuelleBV = Eintrag(bauvorhaben, QStringLiteral("Aktuelle Bauvorhaben"), [this] { BVRadioKlick(false); });
    AbgeschlosseneBV =
        Eintrag(bauvorhaben, QStringLiteral("Abgeschlossene Bauvorhaben"), [this] { BVRadioKlick(true); });
    for (QAction* eintrag : {AktuelleBV, AbgeschlosseneBV}) {
        eintrag->setCheckable(true);
        zustand->addAction(eintrag);
    }
    // The project list starts on the current projects.
    AktuelleBV->setChecked(true);

    QMenu* erwerber = leiste->addMenu(QStringLiteral("&Erwerber"));
    // A new buyer needs no chosen developer or project; it uses -1 like the other new records.
    Eintrag(erwerber, QStringLiteral("&Neuanlage"), [] { Bildschirme().EinzelErwerber(-1); }, {},
            schreibend(Registriert(b.EinzelErwerber)));
    Eintrag(erwerber, QStringLiteral("Stammdaten verwalten/pflegen"),
            [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::Stammdaten); }, {}, Registriert(b.EinzelErwerber));
    Eintrag(erwerber, QStringLiteral("Löschen"), [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::Loeschen); }, {},
            schreibend());

    QMenu* grundbuch = leiste->addMenu(QStringLiteral("&Grundbuchdaten"));
    Eintrag(grundbuch, QStringLiteral("Erwerber"), [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::Grundbuchdaten); },
            {}, Registriert(b.Erwerber));
    Eintrag(grundbuch, QStringLiteral("Objekt"), [] { Bauobjektauswahl().Zeige(TBauobjektAuswahlGUI::Grundbuchdaten); },
            brauchtBV, Registriert(b.Grundbuch));
    Eintrag(grundbuch, QStringLiteral("Übersicht"), [] { Bildschirme().Grundbuchuebersicht(); }, brauchtBV,
            Registriert(b.Grundbuchuebersicht));

    QMenu* disposition = leiste->addMenu(QStringLiteral("&Disposition"));
    Eintrag(disposition, QStringLiteral("Bauvorhaben"), [] { Bildschirme().Disposition(); }, brauchtBV,
            Registriert(b.Disposition));
    Eintrag(disposition, QStringLiteral("Ratenpläne/Erwerberzahlungen"),
            [] { Bauobjektauswahl().Zeige(TBauobjektAuswahlGUI::Erwerberzahlungen); }, brauchtBV,
            Registriert(b.Erwerberzahlungen));
    Eintrag(disposition, QStringLiteral("Freigaben"), [] { Bildschirme().Freigaben(); }, {},
            Registriert(b.Freigaben));
    // The statements name their accounts: no project needs to be chosen first.
    Eintrag(disposition, QStringLiteral("Kontoauszüge einlesen…"), [] { Bildschirme().Kontoauszuege(); }, {},
            Registriert(b.Kontoauszuege));

    QMenu* status = leiste->addMenu(QStringLiteral("&Status"));
    Eintrag(status, QStringLiteral("Bautenstände"), [] { Bildschirme().Bautenstanduebersicht(); }, brauchtBV,
            Registriert(b.Bautenstanduebersicht));
    Eintrag(status, QStringLiteral("Ratenanforderung"), [] { Bildschirme().Ratenanforderungen(); }, brauchtBV,
            Registriert(b.Ratenanforderungen));

    QMenu* listen = leiste->addMenu(QStringLiteral("&Listen"));
    Eintrag(listen, QStringLiteral("Bautenstandsbericht"), [] { Bildschirme().Bautenstandbericht(); }, brauchtBV,
            Registriert(b.Bautenstandbericht));
    Eintrag(listen, QStringLiteral("Erwerber zum Bauvorhaben"), [] { Bildschirme().Kundenliste(); }, brauchtBV,
            Registriert(b.Kundenliste));
    Eintrag(listen, QStringLiteral("Erwerbergrundbücher"), [] { Bildschirme().GrundbuchListe(); }, brauchtBV,
            Registriert(b.GrundbuchListe));
    Eintrag(listen, QStringLiteral("Bauträgerstatus"), [] { Bildschirme().BTStatus(); }, brauchtBT,
            Registriert(b.BTStatus));

    QMenu* analyse = leiste->addMenu(QStringLiteral("&Analyse"));
    int modus = 0;
    // Each init capture is evaluated as its entry is created, so the eight entries get modes 1 to
    // 8 in list order. For example, "Zahlungsstände numerisch" opens Tabellen(1) and
    // "Zahlungsstände grafisch" opens Tabellen(8). All eight share the opener b.Tabellen, so they
    // are enabled and disabled together.
    for (const char16_t* titel : {u"Zahlungsstände numerisch", u"Kreditbedarfsrechnung (Simulation)",
                                  u"Kreditbedarfsrechnung nach Rohbau", u"Ergebnisrechnung und Break-Even-Analyse",
                                  u"Grundschulden (Bewertung)", u"Beleihungswertermittlung",
                                  u"Mindestverkauf/Vermietung", u"Zahlungsstände grafisch"})
        Eintrag(analyse, QString::fromUtf16(titel), [m = ++modus] { Bildschirme().Tabellen(m); }, brauchtBV,
                Registriert(b.Tabellen));

    QMenu* formulare = leiste->addMenu(QStringLiteral("&Formulare"));
    // Mode 0 is the plain word processor. Unlike the numbered forms below, it needs no project.
    Eintrag(formulare, QStringLiteral("Textverarbeitung"), [] { Bildschirme().Formulare(0); }, {},
            Registriert(b.Formulare));
    formulare->addSeparator();
    int formular = 0;
    // formular runs from 1 to 10 in list order: "Freistellungserklärung WE" opens Formulare(1) and
    // "Schreiben an Erwerber" opens Formulare(10). Each of these first needs a chosen project that
    // has residential units.
    for (const char16_t* titel : {u"Freistellungserklärung WE", u"Freistellungserklärung BV", u"Vorrangseinräumung",
                                  u"Pfandentlassungen/LöBew WE", u"LöBew zu restl. Einheiten",
                                  u"Sicherungsvereinbarung", u"Abtr. Ausz.-Anspr.", u"Bürgschaft gem. §7 MaBV",
                                  u"Schreiben an Notar", u"Schreiben an Erwerber"})
        Eintrag(formulare, QString::fromUtf16(titel), [f = ++formular] { Bildschirme().Formulare(f); },
                brauchtWohneinheiten, Registriert(b.Formulare));

    QMenu* einstellungen = leiste->addMenu(QStringLiteral("E&instellungen"));
    // A fresh settings dialog is created for each click, with the main window as its parent.
    Eintrag(einstellungen, QStringLiteral("Optionen"), [this] {
        TEinstellungenGUI einstellungen(this);
        einstellungen.Zeige();
    });
    Eintrag(einstellungen, QStringLiteral("Briefkopf"), [] { Bildschirme().Briefkopf(); }, {},
            Registriert(b.Briefkopf));
    Eintrag(einstellungen, QStringLiteral("Drucker"), [this] { DruckerEinrichten(this); });

    QMenu* parzo = leiste->addMenu(QStringLiteral("Pa&rzo"));
    Eintrag(parzo, QStringLiteral("Hilfe zu Parzo"), [] { HilfeOeffnen(QStringLiteral("hauptfenster")); });
    Eintrag(parzo, QStringLiteral("Info"), [] { Infofenster().Zeige(); });
    parzo->addSeparator();
    Eintrag(parzo, QStringLiteral("Ende"), [this] { close(); });

    // Screens register when their part of the program starts: every menu
    // asks again when it opens.
    for (QAction* menue : leiste->actions())
        connect(menue->menu(), &QMenu::aboutToShow, this, &THauptseiteGUI::EintraegeFreigeben);
    // This first pass sets the entry states before any menu has been opened.
    EintraegeFreigeben();
}

// Called by both status entries, so BV_Aktuell and BV_Abgeschlossen of the window follow the menu
// choice before the project list reloads.
void THauptseiteGUI::BVRadioKlick(bool abgeschlossen)
{
    (abgeschlossen ? BV_Abgeschlossen : BV_Aktuell)->setChecked(true);
    BVAktualisieren(true);
}

void THauptseiteGUI::BautraegerAuswahlClick()
{
    TBautraegerAuswahlGUI auswahl(this);
    auswahl.Zeige(TBautraegerAuswahlGUI::Auswahl);
    // The project choice follows immediately only while BVPanel is visible within this window.
    // Balkensteuern runs in either case.
    if (BVPanel->isVisibleTo(this))
        BauvorhabenAuswaehlen();
    Balkensteuern();
}

void THauptseiteGUI::BautraegerLoeschenClick()
{
    // reihe_ may still hold the ID set by "Stammdaten verwalten/pflegen". It is -1 while the
    // delete dialog runs and is set to -1 again after it closes.
    reihe_ = -1;
    TBautraegerAuswahlGUI auswahl(this);
    auswahl.Zeige(TBautraegerAuswahlGUI::Loeschen);
    reihe_ = -1;
}

void THauptseiteGUI::BauvorhabenAuswahlClick()
{
    TBauvorhabenauswahlGUI auswahl(this);
    auswahl.Zeige(TBauvorhabenauswahlGUI::Auswahl);
    // Unlike the developer choice, this opens no follow-up dialog; it only updates the bars.
    Balkensteuern();
}

void THauptseiteGUI::BauvorhabenLoeschenClick()
{
    TBauvorhabenauswahlGUI auswahl(this);
    auswahl.Zeige(TBauvorhabenauswahlGUI::Loeschen);
}
