/*
 * Modal dialog listing one check box per cost item in a scrolling column. Zeige builds the boxes
 * from the given selection and runs the dialog. On OK it copies the ticks back to the items by
 * position; on cancel it hands back the input unchanged.
 */
#include "reports/TKoPoAuswahlGUI.h"

#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TKoPoAuswahlGUI::TKoPoAuswahlGUI(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Kostenpositionen"));
    auto* flaeche = new QWidget;
    liste_ = new QVBoxLayout(flaeche);
    // No spacing, together with a minimum height of 20 per box, keeps long lists compact.
    liste_->setSpacing(0);
    auto* rollen = new QScrollArea;
    rollen->setWidget(flaeche);
    rollen->setWidgetResizable(true);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(new QLabel(QStringLiteral("Berücksichtigte Kostenpositionen:")));
    aufbau->addWidget(rollen, 1);
    aufbau->addLayout(knoepfe);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    resize(420, 460);
}

TKoPoAuswahl TKoPoAuswahlGUI::Zeige(const TKoPoAuswahl& auswahl)
{
    // Boxes are appended in item order, so kaesten_[i] matches KoPos[i], which the copy-back loop
    // relies on.
    for (const TKoPo& kopo : auswahl.KoPos) {
        auto* kasten = new QCheckBox(kopo.Bezeichnung);
        kasten->setChecked(kopo.Beruecksichtigt);
        kasten->setMinimumHeight(20);
        liste_->addWidget(kasten);
        kaesten_.push_back(kasten);
    }
    // The stretch keeps a short list packed at the top of the scroll area.
    liste_->addStretch();
    if (exec() != QDialog::Accepted)
        return auswahl;
    TKoPoAuswahl neu = auswahl;
    for (std::size_t i = 0; i < neu.KoPos.size(); ++i)
        neu.KoPos[i].Beruecksichtigt = kaesten_[i]->isChecked();
    return neu;
}
