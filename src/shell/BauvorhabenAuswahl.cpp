/*
 * Lists the current developer's projects in the shared choice dialog and either makes the chosen
 * one the current project or deletes it. Zeige needs a current developer with a name and takes
 * running or closed projects as the main window shows them; OkButClick hides the dialog, acts by
 * modus_, then accepts. Deleting asks a question built by loeschfrage from the project's units and
 * parking objects, lets LoeschungZurFreigabe take the deletion over, and otherwise lets go of the
 * project in Parzo when it is the current one before Institut deletes it.
 */
#include "shell/BauvorhabenAuswahl.h"

#include "domain/Bauvorhaben.h"
#include "domain/Freigabe.h"
#include "domain/Garage.h"
#include "domain/Institut.h"
#include "domain/Parzo.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Meldung.h"
#include "shell/Hauptfenster.h"

namespace {

// Whether any object of the list is sold, and whether the first sold one has payments.
template <typename Objekte>
std::pair<bool, bool> verkauftMitZahlungen(const Objekte& objekte)
{
    // Stops at the first sold object, so a later sold one with payments is not looked at: sold A
    // without payments, then sold B with payments, gives {true, false}.
    for (const auto& objekt : objekte)
        if (objekt->IstVerkauft())
            return {true, !objekt->ZahlungenLesen().isEmpty()};
    return {false, false};
}

// The question names what is sold and paid for, judged by the first sold
// unit and the first sold parking object only.
QString loeschfrage(int id)
{
    // The project is loaded by ID only to read its objects; the current project in Parzo is not
    // touched.
    TBauvorhaben projekt(id);
    const auto [wohnungenVerkauft, wohnungBezahlt] = verkauftMitZahlungen(projekt.WohneinheitenLaden());
    const auto [stellplaetzeVerkauft, stellplatzBezahlt] = verkauftMitZahlungen(projekt.StellplaetzeLaden());

    QString frage;
    // Example: sold units with payments and sold parking objects without give "Wohneinheiten und
    // Stellplätze ... zugeordnet" and then "Einzahlungen für Wohneinheiten gebucht".
    if (wohnungenVerkauft)
        frage += QStringLiteral("In diesem Bauvorhaben existieren Wohneinheiten ")
            + (stellplaetzeVerkauft ? QStringLiteral("und Stellplätze ") : QString())
            + QStringLiteral("denen bereits Erwerber zugeordnet sind.\n");
    else if (stellplaetzeVerkauft)
        frage += QStringLiteral("In diesem Bauvorhaben existieren Stellplätze denen bereits Erwerber zugeordnet sind.\n");
    if (wohnungBezahlt)
        frage += QStringLiteral("Es wurden bereits Einzahlungen für Wohneinheiten ")
            + (stellplatzBezahlt ? QStringLiteral("und Stellplätze ") : QString()) + QStringLiteral("gebucht.\n");
    else if (stellplatzBezahlt)
        frage += QStringLiteral("Es wurden bereits Einzahlungen für Stellplätze gebucht.\n");
    // Without any sold object the question is just this closing sentence.
    return frage
        + QStringLiteral("Wollen Sie wirklich das ausgewählte Bauvorhaben\n"
                         "mit allen zugehörigen Bauobjekten und Zahlungsbuchungen\n"
                         "unwiderruflich löschen?");
}

}  // namespace

TBauvorhabenauswahlGUI::TBauvorhabenauswahlGUI(QWidget* eltern)
    : TAuswahlDialog(QStringLiteral("Bitte wählen Sie ein Bauvorhaben aus:"), QStringLiteral("Bezeichnung"),
                     QStringLiteral("Baukonto-Nr."), 13, Rahmen::Werkzeugfenster, Kopfzeile::Gefaerbt, eltern)
{
}

void TBauvorhabenauswahlGUI::Zeige(int modus)
{
    const TBautraeger& bautraeger = Parzo().GetBautraeger();
    // An empty Name1 counts as no developer chosen.
    if (bautraeger.Name1.isEmpty()) {
        meldeAchtung(QStringLiteral("Es wurde noch kein Bauträger ausgewählt!"));
        return;
    }
    const THauptfenster* h = Hauptfenster();
    // Without a main window the running projects are listed.
    const bool offen = !(h && h->ZeigtAbgeschlosseneBauvorhaben());
    const TBauvorhabenEintragListe projekte = bautraeger.BauvorhabenListe(offen);
    if (projekte.isEmpty()) {
        meldeAchtung(QStringLiteral("Es sind noch keine Bauvorhaben erfasst"));
        return;
    }
    // Set only after both checks, so a refused Zeige keeps the earlier mode.
    modus_ = modus;
    setWindowTitle(modus == Loeschen ? QStringLiteral("Bauvorhaben - Löschen") : QStringLiteral("Bauvorhaben - Auswahl"));
    QList<Eintrag> zeilen;
    for (const TBauvorhabenEintrag& p : projekte)
        zeilen.append({p.Bezeichnung, p.BV_Konto, p.ID});
    ListeFuellen(zeilen);
    // Room for the scroll bar once the list scrolls.
    SetzeBreiten(zeilen.size() > 13 ? 401 : 385, 230, 150);
    exec();
}

void TBauvorhabenauswahlGUI::OkButClick()
{
    const int id = GewaehlteID();
    if (id == 0)
        return;
    // Hidden before acting; accept below closes the dialog in both modes.
    hide();
    if (modus_ == Loeschen) {
        BauvorhabenLoeschen(id);
    } else {
        // The chosen project replaces the current one in Parzo as a freshly loaded TBauvorhaben.
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(id));
        if (THauptfenster* h = Hauptfenster())
            h->StatusleisteAktualisieren();
    }
    accept();
}

void TBauvorhabenauswahlGUI::BauvorhabenLoeschen(int id)
{
    const Knopf antwort = meldungen().zeige({QStringLiteral("ACHTUNG"), loeschfrage(id), Symbol::Frage, Ja | Nein, Nein});
    // The default button is Nein, so only an explicit Ja goes on.
    if (antwort != Ja)
        return;
    // When the deletion goes to the release procedure, nothing else happens here, not even the
    // refresh.
    if (LoeschungZurFreigabe(Freigabeart::Bauvorhaben, id, GewaehlteBezeichnung(), id))
        return;
    // The current project is let go first when it is the one being deleted; any other project
    // leaves Parzo as it is.
    if (Parzo().IstBauvorhabenGewaehlt() && Parzo().GetBauvorhaben().ID == id)
        Parzo().LoeseBauvorhaben();
    Institut().BauvorhabenLoeschen(id);
    if (THauptfenster* h = Hauptfenster()) {
        h->BVAktualisieren(true);
        h->StatusleisteAktualisieren();
    }
}
