/*
 * Lists all buyers of the bank for choosing one, lets a search field highlight the first buyer
 * whose surname contains the typed text, and on "OK" passes the chosen ID to the screen the mode
 * names, or deletes the buyer. Zeige refills the list and the title each time before running
 * modally, so one instance serves every mode; modus_ is the state carried from Zeige to
 * OkButClick.
 */
#include "shell/ErwerberAuswahl.h"

#include "domain/Freigabe.h"
#include "domain/Institut.h"
#include "platform/core/Meldung.h"
#include "shell/Bildschirme.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Upper case for a to z only: umlauts keep their case, as the search always did.
QString grossAZ(QString text)
{
    // Only a to z are shifted by the distance from a to A: "Müller" becomes "MüLLER", so "Ü" does
    // not find "ü".
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return text;
}

// Any other mode, Stammdaten included, gets the master-data title.
QString titel(int modus)
{
    switch (modus) {
    case TErwerberauswahlGUI::Grundbuchdaten: return QStringLiteral("Auswahl: Grundbuchdaten - Erwerber");
    case TErwerberauswahlGUI::Loeschen: return QStringLiteral("Auswahl: Erwerber - Löschen");
    case TErwerberauswahlGUI::WohneinheitZuweisen: return QStringLiteral("Auswahl: Erwerber - Wohneinheit zuweisen");
    case TErwerberauswahlGUI::StellplatzZuweisen: return QStringLiteral("Auswahl: Erwerber - Stellplatz zuweisen");
    default: return QStringLiteral("Auswahl: Erwerber - Stammdaten verwalten");
    }
}

}  // namespace

TErwerberauswahlGUI::TErwerberauswahlGUI(QWidget* eltern)
    : TAuswahlDialog(QStringLiteral("Bitte wählen Sie einen Erwerber aus der Liste aus "), QStringLiteral("Name"),
                     QStringLiteral("Vorname"), 11, Rahmen::Werkzeugfenster, Kopfzeile::Gefaerbt, eltern)
{
    auto* beschriftung = new QLabel(QStringLiteral("Suchen:"), this);
    suchfeld_ = new QLineEdit(this);
    suchfeld_->setObjectName(QStringLiteral("Suchfeld"));
    beschriftung->setBuddy(suchfeld_);
    Unterbereich()->addWidget(beschriftung);
    Unterbereich()->addWidget(suchfeld_);
    connect(suchfeld_, &QLineEdit::textChanged, this, &TErwerberauswahlGUI::Suchen);
}

void TErwerberauswahlGUI::Zeige(int modus)
{
    const TErwerberEintragListe erwerber = Institut().ErwerberListe();
    // With no buyers it warns and returns before modus_ or the title change; the dialog is not
    // shown.
    if (erwerber.isEmpty()) {
        meldeAchtung(QStringLiteral("Es sind noch keine Erwerber erfasst"));
        return;
    }
    modus_ = modus;
    setWindowTitle(titel(modus));
    QList<Eintrag> zeilen;
    for (const TErwerberEintrag& e : erwerber)
        zeilen.append({e.Name1, e.Name2, e.ID});
    // Signals are blocked so clearing the previous search does not run Suchen against the old
    // list.
    suchfeld_->blockSignals(true);
    suchfeld_->clear();
    suchfeld_->blockSignals(false);
    ListeFuellen(zeilen);
    SetzeBreiten(402, 171, zeilen.size() < 12 ? 227 : 210);
    exec();
    // After the dialog closes the list is left on its first row.
    Liste()->setCurrentCell(0, 0);
}

void TErwerberauswahlGUI::Suchen(const QString& text)
{
    // An empty list has no row to highlight.
    if (Liste()->rowCount() == 0)
        return;
    const QString gesucht = grossAZ(text);
    int treffer = 0;
    // Both sides are upper-cased the same way and the match may be anywhere in the surname: "mül"
    // becomes "MüL" and finds "Müller". Empty text or no match leaves treffer at 0, so the first
    // row is highlighted.
    if (!gesucht.isEmpty())
        for (int zeile = 0; zeile < Liste()->rowCount(); ++zeile)
            if (grossAZ(Liste()->item(zeile, 0)->text()).contains(gesucht)) {
                treffer = zeile;
                break;
            }
    Liste()->setCurrentCell(treffer, 0);
    Liste()->scrollToItem(Liste()->item(treffer, 0));
}

void TErwerberauswahlGUI::OkButClick()
{
    // ID 0 means no buyer is chosen; the dialog stays open.
    const int id = GewaehlteID();
    if (id == 0)
        return;
    // Hidden before the next screen opens so it does not stay on top of it; accept() then ends
    // exec() in Zeige.
    hide();
    switch (modus_) {
    case Grundbuchdaten: Oeffne(Bildschirme().Erwerber, id); break;
    case Loeschen: ErwerberLoeschen(id); break;
    case WohneinheitZuweisen: Oeffne(Bildschirme().WohneinheitenErwerberZuweisen, id); break;
    case StellplatzZuweisen: Oeffne(Bildschirme().StellplaetzenErwerberZuweisen, id); break;
    default: Oeffne(Bildschirme().EinzelErwerber, id); break;
    }
    accept();
}

void TErwerberauswahlGUI::ErwerberLoeschen(int id)
{
    // Abbrechen is the default button, so Enter alone does not delete.
    const Knopf antwort = meldungen().zeige({QStringLiteral("Achtung"),
                                             QStringLiteral("Wollen Sie diesen Erwerber wirklich löschen?"),
                                             Symbol::Information, Ok | Abbrechen, Abbrechen});
    if (antwort != Ok)
        return;
    // When LoeschungZurFreigabe returns true, nothing further happens here.
    if (LoeschungZurFreigabe(Freigabeart::Erwerber, id, Institut().ErwerberName(id)))
        return;
    // The buyer is deleted only if no objects are assigned; otherwise the warning says why not.
    if (!Institut().ErwerberLoeschenFallsFrei(id))
        meldeAchtung(QStringLiteral("Diesem Erwerber sind Objekte zugewiesen. Er kann nicht gelöscht werden!"));
}
