/*
 * Shows a dialog holding a `TabellenAnsicht` loaded from a built-in sheet template. `Blatt`
 * exposes that sheet so the caller can fill it before `Zeige` opens the dialog. "Drucken" and "Als
 * PDF speichern…" pass the same sheet to the `Blattdruck` helpers, and "zurück" accepts the
 * dialog.
 */
#include "monitoring/TRatendruckGUI.h"

#include "domain/Einstellungen.h"
#include "monitoring/Blattdruck.h"
#include "platform/sheet/Blattvorlage.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRatendruckGUI::TRatendruckGUI(QWidget* eltern) : QDialog(eltern), ansicht_(new TabellenAnsicht(this))
{
    // Registers the "monitoring" resource so that the ":/monitoring/…" path below can be found;
    // this must happen before `lade`.
    Q_INIT_RESOURCE(monitoring);
    setWindowTitle(QStringLiteral("Ratendruck"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    // `lade` yields an error text only on failure; `qFatal` then ends the program.
    if (const auto fehler = Blattvorlage::lade(QStringLiteral(":/monitoring/Ratendruck.blatt"), ansicht_->tabelle()))
        qFatal("%s", qPrintable(*fehler));  // a template shipped with the program: a build fault
    // The template's zoom is multiplied before dividing, so a zoom of 100 at 150 % screen scale
    // becomes 150.
    ansicht_->tabelle().setzeZoom(ansicht_->tabelle().zoom() * ScreenScalePercent() / 100);
    ansicht_->setzeKoepfeSichtbar(false);
    ansicht_->setzeHintergrund(Qt::white);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(ansicht_);
    auto* knoepfe = new QHBoxLayout;
    auto* drucken = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* zurueck = new QPushButton(QStringLiteral("zurück"), this);
    knoepfe->addStretch();
    for (QPushButton* knopf : {drucken, pdf, zurueck}) {
        // Without auto-default, pressing Enter does not print or export by itself.
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }
    aufbau->addLayout(knoepfe);
    // `Blatt()` is called at click time, so the buttons use whatever the caller has filled in by
    // then.
    connect(drucken, &QPushButton::clicked, this, [this] { BlattDrucken(Blatt(), this); });
    connect(pdf, &QPushButton::clicked, this,
            [this] { BlattAlsPdf(Blatt(), this, QStringLiteral("Ratenplan.pdf")); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    // The base size of 820×600 grows with screen scale; at 125 % it becomes 1025×750.
    resize(820 * ScreenScalePercent() / 100, 600 * ScreenScalePercent() / 100);
}

Tabelle& TRatendruckGUI::Blatt()
{
    return ansicht_->tabelle();
}
