/*
 * Edits one buyer's master data in a modal window derived from TStammdatenfenster; TErwerberfelder
 * moves the values between the widgets and `erwerber_`. Zeige either clears the fields for a new
 * buyer (-1) or locks and loads one through FachkonzeptZuGUI before running exec. An existing
 * buyer's lock is held until Speichern succeeds or Verwerfen releases it. A new buyer takes no
 * lock.
 */
#include "editing/TEinzelErwerberGUI.h"

#include "domain/Datenfehler.h"
#include "domain/Speicherschalter.h"
#include "editing/Erwerberfelder.h"
#include "platform/core/Meldung.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TEinzelErwerberGUI::TEinzelErwerberGUI(QWidget* eltern)
    : TStammdatenfenster(QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\n"
                                        "Wollen Sie wirklich abbrechen?"),
                         QStringLiteral("erwerber"), eltern)
{
    auto* raster = new QGridLayout;
    felder_ = std::make_unique<TErwerberfelder>(this, raster, TErwerberfelder::Einzelfenster);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(raster);
    aufbau->addStretch();
    aufbau->addWidget(Knopfleiste());
    resize(480, sizeHint().height());
}

TEinzelErwerberGUI::~TEinzelErwerberGUI()
{
    // Whichever way the window closed, no buyer released later writes itself back.
    Speicherschalter().SetErwerberSpeichern(false);
}

// When loading fails, this returns before exec, so the window is never shown.
void TEinzelErwerberGUI::Zeige(int id)
{
    id_ = id;
    if (id == -1) {
        setWindowTitle(QStringLiteral("Erwerber - Neuanlage"));
        felder_->Leeren();
        SetzeGeaendert(false);
    } else {
        setWindowTitle(QStringLiteral("Erwerber - Stammdaten verwalten"));
        if (!FachkonzeptZuGUI(id))
            return;
    }
    felder_->Kundennummer->setFocus();
    exec();
}

// The lock comes first. If Sperren throws, nothing is held, so there is nothing to release. A
// non-empty name means another user holds the row. A failed read or a vanished buyer releases the
// lock just taken before returning false.
bool TEinzelErwerberGUI::FachkonzeptZuGUI(int id)
{
    QString gesperrtVon;
    try {
        gesperrtVon = TErwerber::Sperren(id);
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return false;
    }
    if (!gesperrtVon.isEmpty()) {
        meldeFehler(u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit von Anwender "
                    + gesperrtVon + u" verwendet.");
        return false;
    }
    if (!erwerber_.DatenEinlesen(id)) {
        TErwerber::Entsperren(id);
        return false;
    }
    if (!erwerber_.Vorhanden) {
        meldeAchtung(QStringLiteral("Der Erwerber ist nicht mehr vorhanden."));
        TErwerber::Entsperren(id);
        return false;
    }
    felder_->Zeigen(erwerber_);
    SetzeGeaendert(false);
    return true;
}

// A new buyer needs a Name1 that is not blank after trimming, so spaces alone count as empty. `&&`
// short-circuits: a "no" to the duplicate question inserts nothing. An existing buyer is unlocked
// only after the update succeeded.
bool TEinzelErwerberGUI::Speichern()
{
    if (id_ == -1) {
        if (felder_->Name1->text().trimmed().isEmpty()) {
            meldeFehler(QStringLiteral("Es kann kein Erwerber ohne Namen angelegt werden"));
            felder_->Name1->setFocus();
            return false;
        }
        felder_->Uebernehmen(erwerber_);
        return DoppeltAnlegenErlaubt() && erwerber_.Einfuegen();
    }
    felder_->Uebernehmen(erwerber_);
    if (!erwerber_.Aktualisieren(id_))
        return false;  // the window stays open with the input and the lock
    TErwerber::Entsperren(id_);
    return true;
}

bool TEinzelErwerberGUI::DoppeltAnlegenErlaubt() const
{
    if (!erwerber_.GibtEsSchon())
        return true;
    return frageJaNein(QStringLiteral("Es gibt bereits einen Erwerber mit diesem Namen, Vornamen und "
                                      "dieser PLZ.\nSoll der Erwerber trotzdem angelegt werden?"));
}

// Only an existing buyer holds a lock; a new one has none to release.
void TEinzelErwerberGUI::Verwerfen()
{
    Speicherschalter().SetErwerberSpeichern(false);
    if (id_ != -1)
        TErwerber::Entsperren(id_);
}
