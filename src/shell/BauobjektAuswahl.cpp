/*
 * Drives the object choice over the shared choice dialog. ListeLaden rebuilds the rows from the
 * current project each time the dialog opens and each time the parking box is toggled, and
 * OkButClick decides by modus_ what the chosen ID does. Zeige and Execute both set modus_ before
 * loading, because ListeLaden reads it to decide whether parking objects are listed. In the two
 * screen modes OK opens a screen and leaves the dialog running, while the plain choice stores the
 * ID and accepts.
 */
#include "shell/BauobjektAuswahl.h"

#include "domain/Bauobjekt.h"
#include "domain/Bauvorhaben.h"
#include "domain/Parzo.h"
#include "domain/Speicherschalter.h"
#include "platform/core/Meldung.h"
#include "shell/Bildschirme.h"

#include <QCheckBox>
#include <QVBoxLayout>

TBauobjektAuswahlGUI::TBauobjektAuswahlGUI(QWidget* eltern)
    : TAuswahlDialog(QStringLiteral("Bitte wählen Sie ein Objekt aus der Liste aus "), QStringLiteral("Nr"),
                     QStringLiteral("Bezeichnung"), 12, Rahmen::Werkzeugfenster, Kopfzeile::Gefaerbt, eltern)
{
    stellplaetze_ = new QCheckBox(QStringLiteral("auch Stellplätze anzeigen"), this);
    stellplaetze_->setChecked(true);
    Unterbereich()->addWidget(stellplaetze_);
    // The toggle reloads at once, so the rows follow the box; the mode left by the last Zeige or
    // Execute decides whether the box counts at all.
    connect(stellplaetze_, &QCheckBox::toggled, this, [this] { ListeLaden(); });
}

void TBauobjektAuswahlGUI::Zeige(int modus)
{
    modus_ = modus;
    if (!ListeLaden()) {
        meldeAchtung(QStringLiteral("Es sind noch keine Bauobjekte erfasst"));
        return;
    }
    // Hidden in the payments mode because ListeLaden ignores the box there.
    stellplaetze_->setVisible(modus != Erwerberzahlungen);
    setWindowTitle(modus == Erwerberzahlungen ? QStringLiteral("Auswahl: Disposition - Ratenpläne/Erwerberzahlungen")
                                              : QStringLiteral("Auswahl: Grundbuchdaten - Objekt"));
    exec();
}

bool TBauobjektAuswahlGUI::Execute()
{
    modus_ = nurAuswaehlen;
    // Cleared first, so a cancelled choice leaves GetGewaehlteBauobjektID at 0 rather than at an
    // earlier object.
    gewaehlt_ = 0;
    if (!ListeLaden())
        return false;
    // Shown again, since an earlier Zeige in the payments mode may have hidden it.
    stellplaetze_->setVisible(true);
    setWindowTitle(QStringLiteral("Auswahl: Objekt"));
    return exec() == QDialog::Accepted;
}

bool TBauobjektAuswahlGUI::ListeLaden()
{
    // Objects loaded for a list must not write anything back when they go.
    Speicherschalter().SetBauobjektSpeichern(false);
    // In Erwerberzahlungen parking objects are left out even while the box is ticked.
    const bool mitStellplaetzen = modus_ != Erwerberzahlungen && stellplaetze_->isChecked();
    const auto& objekte = Parzo().GetBauvorhaben().BauobjekteLaden(mitStellplaetzen, false);
    QList<Eintrag> zeilen;
    for (const auto& objekt : objekte)
        zeilen.append({QString::number(objekt->Nr), objekt->Bezeichnung, QString::number(objekt->ID)});
    ListeFuellen(zeilen);
    // Only the third width depends on the row count: up to 12 rows give 397, 13 or more give 380.
    SetzeBreiten(443, 42, zeilen.size() < 13 ? 397 : 380);
    return !zeilen.isEmpty();
}

void TBauobjektAuswahlGUI::OkButClick()
{
    const int id = GewaehlteID();
    // An ID of 0 stops here: nothing is opened and the dialog stays open.
    if (id == 0)
        return;
    switch (modus_) {
    case Erwerberzahlungen:
        Oeffne(Bildschirme().Erwerberzahlungen, id);
        break;
    case Grundbuchdaten:
        Oeffne(Bildschirme().Grundbuch, id);
        // Set to false again once the land register screen returns, the same state that ListeLaden
        // sets before loading.
        Speicherschalter().SetBauobjektSpeichern(false);
        break;
    default:
        gewaehlt_ = id;
        accept();
        break;
    }
}
