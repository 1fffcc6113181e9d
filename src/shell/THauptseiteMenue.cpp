// The menu of the main window. An entry whose screen the program does not
// have yet stands in its place, disabled; its selection check is declared
// with it, so that it runs first once the screen is wired in.

#include "shell/THauptseiteGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Auswahltabelle.h"
#include "shell/BauobjektAuswahl.h"
#include "shell/BautraegerAuswahl.h"
#include "shell/Bildschirme.h"
#include "shell/BauvorhabenAuswahl.h"
#include "shell/Dialoge.h"
#include "shell/Drucker.h"
#include "shell/EinstellungenGUI.h"
#include "shell/ErwerberAuswahl.h"
#include "shell/Infofenster.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

QAction* THauptseiteGUI::Eintrag(QMenu* menue, const QString& text, std::function<void()> wirkung,
                                 std::function<bool()> bedarf)
{
    QAction* eintrag = menue->addAction(text);
    eintrag->setEnabled(bool(wirkung));
    connect(eintrag, &QAction::triggered, this, [wirkung = std::move(wirkung), bedarf = std::move(bedarf)] {
        if (!bedarf || bedarf())
            wirkung();
    });
    return eintrag;
}

bool THauptseiteGUI::BrauchtBauvorhaben()
{
    if (Parzo().IstBauvorhabenGewaehlt())
        return true;
    meldeAchtung(QStringLiteral("Es wurde noch kein Bauvorhaben ausgewählt!"));
    return false;
}

bool THauptseiteGUI::BrauchtBautraeger()
{
    if (!Parzo().GetBautraeger().Name1.isEmpty())
        return true;
    meldeAchtung(QStringLiteral("Es wurde noch kein Bauträger ausgewählt!"));
    return false;
}

void THauptseiteGUI::MenueAufbauen()
{
    const auto brauchtBV = [this] { return BrauchtBauvorhaben(); };
    const auto brauchtBT = [this] { return BrauchtBautraeger(); };
    // The form letters need residential units to write about.
    const auto brauchtWohneinheiten = [this] {
        if (!BrauchtBauvorhaben())
            return false;
        if (!Parzo().GetBauvorhaben().WohneinheitenLaden().empty())
            return true;
        meldeAchtung(QStringLiteral("Das gewählte Bauvorhaben enthält noch keine Wohneinheiten!"));
        return false;
    };
    QMenuBar* leiste = menuBar();

    QMenu* bautraeger = leiste->addMenu(QStringLiteral("&Bauträger"));
    Eintrag(bautraeger, QStringLiteral("Auswahl"), [this] { BautraegerAuswahlClick(); });
    BTNeu = Eintrag(bautraeger, QStringLiteral("Neuanlage"), {});
    BTVerwalten = Eintrag(bautraeger, QStringLiteral("Stammdaten verwalten/pflegen"), {}, brauchtBT);
    Eintrag(bautraeger, QStringLiteral("Löschen"), [this] { BautraegerLoeschenClick(); });

    QMenu* bauvorhaben = leiste->addMenu(QStringLiteral("Bau&vorhaben"));
    Eintrag(bauvorhaben, QStringLiteral("Auswahl"), [this] { BauvorhabenAuswahlClick(); });
    BVNeu = Eintrag(bauvorhaben, QStringLiteral("Neuanlage"), [] { Oeffne(Bildschirme().Bauvorhaben, -1); }, brauchtBT);
    BVVerwalten = Eintrag(bauvorhaben, QStringLiteral("Verwalten"),
                          [] { Oeffne(Bildschirme().Bauvorhaben, Parzo().GetBauvorhaben().ID); }, brauchtBV);
    Eintrag(bauvorhaben, QStringLiteral("Löschen"), [this] { BauvorhabenLoeschenClick(); });
    bauvorhaben->addSeparator();
    auto* zustand = new QActionGroup(this);
    AktuelleBV = Eintrag(bauvorhaben, QStringLiteral("Aktuelle Bauvorhaben"), [this] { BVRadioKlick(false); });
    AbgeschlosseneBV =
        Eintrag(bauvorhaben, QStringLiteral("Abgeschlossene Bauvorhaben"), [this] { BVRadioKlick(true); });
    for (QAction* eintrag : {AktuelleBV, AbgeschlosseneBV}) {
        eintrag->setCheckable(true);
        zustand->addAction(eintrag);
    }
    AktuelleBV->setChecked(true);

    QMenu* erwerber = leiste->addMenu(QStringLiteral("&Erwerber"));
    Eintrag(erwerber, QStringLiteral("&Neuanlage"), {});
    Eintrag(erwerber, QStringLiteral("Stammdaten verwalten/pflegen"),
            [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::Stammdaten); });
    Eintrag(erwerber, QStringLiteral("Löschen"), [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::Loeschen); });

    QMenu* grundbuch = leiste->addMenu(QStringLiteral("&Grundbuchdaten"));
    Eintrag(grundbuch, QStringLiteral("Erwerber"), [] { Erwerberauswahl().Zeige(TErwerberauswahlGUI::Grundbuchdaten); });
    Eintrag(grundbuch, QStringLiteral("Objekt"), [] { Bauobjektauswahl().Zeige(TBauobjektAuswahlGUI::Grundbuchdaten); },
            brauchtBV);
    Eintrag(grundbuch, QStringLiteral("Übersicht"), {}, brauchtBV);

    QMenu* disposition = leiste->addMenu(QStringLiteral("&Disposition"));
    Eintrag(disposition, QStringLiteral("Bauvorhaben"), {}, brauchtBV);
    Eintrag(disposition, QStringLiteral("Ratenpläne/Erwerberzahlungen"),
            [] { Bauobjektauswahl().Zeige(TBauobjektAuswahlGUI::Erwerberzahlungen); }, brauchtBV);

    QMenu* status = leiste->addMenu(QStringLiteral("&Status"));
    Eintrag(status, QStringLiteral("Bautenstände"), {}, brauchtBV);
    Eintrag(status, QStringLiteral("Ratenanforderung"), {}, brauchtBV);

    QMenu* listen = leiste->addMenu(QStringLiteral("&Listen"));
    Eintrag(listen, QStringLiteral("Bautenstandsbericht"), {}, brauchtBV);
    Eintrag(listen, QStringLiteral("Erwerber zum Bauvorhaben"), {}, brauchtBV);
    Eintrag(listen, QStringLiteral("Erwerbergrundbücher"), {}, brauchtBV);
    Eintrag(listen, QStringLiteral("Bauträgerstatus"), {}, brauchtBT);

    QMenu* analyse = leiste->addMenu(QStringLiteral("&Analyse"));
    for (const char16_t* titel : {u"Zahlungsstände numerisch", u"Kreditbedarfsrechnung (Simulation)",
                                  u"Kreditbedarfsrechnung nach Rohbau", u"Ergebnisrechnung und Break-Even-Analyse",
                                  u"Grundschulden (Bewertung)", u"Beleihungswertermittlung",
                                  u"Mindestverkauf/Vermietung", u"Zahlungsstände grafisch"})
        Eintrag(analyse, QString::fromUtf16(titel), {}, brauchtBV);

    QMenu* formulare = leiste->addMenu(QStringLiteral("&Formulare"));
    Eintrag(formulare, QStringLiteral("Textverarbeitung"), {});
    formulare->addSeparator();
    for (const char16_t* titel : {u"Freistellungserklärung WE", u"Freistellungserklärung BV", u"Vorrangseinräumung",
                                  u"Pfandentlassungen/LöBew WE", u"LöBew zu restl. Einheiten",
                                  u"Sicherungsvereinbarung", u"Abtr. Ausz.-Anspr.", u"Bürgschaft gem. §7 MaBV",
                                  u"Schreiben an Notar", u"Schreiben an Erwerber"})
        Eintrag(formulare, QString::fromUtf16(titel), {}, brauchtWohneinheiten);

    QMenu* einstellungen = leiste->addMenu(QStringLiteral("E&instellungen"));
    Eintrag(einstellungen, QStringLiteral("Optionen"), [this] {
        TEinstellungenGUI einstellungen(this);
        einstellungen.Zeige();
    });
    Eintrag(einstellungen, QStringLiteral("Briefkopf"), {});
    Eintrag(einstellungen, QStringLiteral("Drucker"), [this] { DruckerEinrichten(this); });

    QMenu* parzo = leiste->addMenu(QStringLiteral("Pa&rzo"));
    Eintrag(parzo, QStringLiteral("Hilfe zu Parzo"), [] { HilfeOeffnen(); });
    Eintrag(parzo, QStringLiteral("Info"), [] { Infofenster().Zeige(); });
    parzo->addSeparator();
    Eintrag(parzo, QStringLiteral("Ende"), [this] { close(); });
}

void THauptseiteGUI::BVRadioKlick(bool abgeschlossen)
{
    (abgeschlossen ? BV_Abgeschlossen : BV_Aktuell)->setChecked(true);
    BVAktualisieren(true);
}

void THauptseiteGUI::BautraegerAuswahlClick()
{
    TBautraegerAuswahlGUI auswahl(this);
    auswahl.Zeige(TBautraegerAuswahlGUI::Auswahl);
    if (BVPanel->isVisibleTo(this))
        BauvorhabenAuswaehlen();
    Balkensteuern();
}

void THauptseiteGUI::BautraegerLoeschenClick()
{
    reihe_ = -1;
    TBautraegerAuswahlGUI auswahl(this);
    auswahl.Zeige(TBautraegerAuswahlGUI::Loeschen);
    reihe_ = -1;
}

void THauptseiteGUI::BauvorhabenAuswahlClick()
{
    TBauvorhabenauswahlGUI auswahl(this);
    auswahl.Zeige(TBauvorhabenauswahlGUI::Auswahl);
    Balkensteuern();
}

void THauptseiteGUI::BauvorhabenLoeschenClick()
{
    TBauvorhabenauswahlGUI auswahl(this);
    auswahl.Zeige(TBauvorhabenauswahlGUI::Loeschen);
}
