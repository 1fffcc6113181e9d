/*
 * Lists the bank's developers in the shared choice dialog and carries out what the chosen mode
 * asks: opening the developer screen, making the developer current and releasing the project, or
 * deleting him. Zeige fills the rows from Institut and sets modus_ before exec, and OkButClick
 * hides the dialog, acts, and then accepts. Both cancelling and the choice mode clear the main
 * window's row with SetReihe(-1). BautraegerLoeschen refreshes the main window's developer and
 * project views whatever the outcome.
 */
#include "shell/BautraegerAuswahl.h"

#include "domain/Freigabe.h"
#include "domain/Institut.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "shell/Bildschirme.h"
#include "shell/Hauptfenster.h"

TBautraegerAuswahlGUI::TBautraegerAuswahlGUI(QWidget* eltern)
    : TAuswahlDialog(QStringLiteral("Bitte wählen Sie einen Bauträger aus:"), QStringLiteral("Bezeichnung"),
                     QStringLiteral("Kurzbezeichnung"), 13, Rahmen::Werkzeugfenster, Kopfzeile::Gefaerbt, eltern)
{
}

void TBautraegerAuswahlGUI::Zeige(int modus)
{
    const TBautraegerEintragListe bautraeger = Institut().BautraegerListe();
    if (bautraeger.isEmpty()) {
        meldeAchtung(QStringLiteral("Es sind noch keine Bauträger erfasst"));
        return;
    }
    // Set only after the empty check, so a refused Zeige leaves the earlier mode in place.
    modus_ = modus;
    switch (modus) {
    case Stammdaten: setWindowTitle(QStringLiteral("Bauträger - Stammdatenverwaltung")); break;
    case Loeschen: setWindowTitle(QStringLiteral("Bauträger - Löschen")); break;
    default: setWindowTitle(QStringLiteral("Bauträger - Auswahl")); break;
    }
    QList<Eintrag> zeilen;
    for (const TBautraegerEintrag& b : bautraeger)
        zeilen.append({b.Name1, b.Kurzbezeichnung, b.ID});
    ListeFuellen(zeilen);
    // Room for the scroll bar once the list scrolls.
    SetzeBreiten(zeilen.size() > 13 ? 401 : 385, 230, 150);
    exec();
}

void TBautraegerAuswahlGUI::reject()
{
    // Without a main window only the dialog closes.
    if (THauptfenster* h = Hauptfenster())
        h->SetReihe(-1);
    TAuswahlDialog::reject();
}

void TBautraegerAuswahlGUI::OkButClick()
{
    const int id = GewaehlteID();
    // Without a chosen ID the dialog stays open and nothing happens.
    if (id == 0)
        return;
    // Hidden first, so the opened screen or the delete questions run with the dialog already out
    // of sight; accept below closes it in every mode.
    hide();
    THauptfenster* h = Hauptfenster();
    switch (modus_) {
    case Stammdaten:
        Oeffne(Bildschirme().Bautraeger, id);
        if (h)
            h->BTAktualisieren();
        break;
    case Loeschen:
        BautraegerLoeschen(id);
        break;
    default:
        // The developer is set before the project is released, and the main window then rebuilds
        // its status bar and project list for him.
        Parzo().SetzeBautraeger(id);
        Parzo().GibBauvorhabenFrei();
        if (h) {
            h->StatusleisteAktualisieren();
            h->BVAktualisieren(true);
            h->SetReihe(-1);
        }
        break;
    }
    accept();
}

void TBautraegerAuswahlGUI::BautraegerLoeschen(int id)
{
    // A developer who still has projects is never deleted here; only the warning shows.
    if (!Institut().BautraegerHatKeineBauvorhaben(id)) {
        meldungen().zeige({QStringLiteral("Fehler"),
                           QStringLiteral("Diesem Bauträger sind noch Bauvorhaben zugewiesen. "
                                          "Er kann daher nicht  gelöscht werden!"),
                           Symbol::Warnung, Ok, Ok});
    } else if (meldungen().zeige({QStringLiteral("Achtung"),
                                  QStringLiteral("Wollen Sie wirklich diesen Bauträger löschen?"),
                                  Symbol::Frage, Ok | Abbrechen, Ok})
               == Ok) {
        // Only when LoeschungZurFreigabe returns false is the developer deleted here, and then
        // only if he still has no projects.
        if (!LoeschungZurFreigabe(Freigabeart::Bautraeger, id, GewaehlteBezeichnung()))
            Institut().BautraegerLoeschenFallsLeer(id);
    }
    // The refresh runs after the warning, after a declined question and after a deletion alike.
    if (THauptfenster* h = Hauptfenster()) {
        h->BTAktualisieren();
        h->BVAktualisieren(true);
    }
}
