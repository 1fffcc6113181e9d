// The controls beside "Hervorheben" and what they change: the sort order of
// the payment overview, the chart's style, the simulations and choices of the
// calculation sheets.

#include "reports/Analyseseite.h"
#include "reports/TTabellenGUI.h"

#include "platform/chart/DiagrammAnsicht.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Appends a label and a combo box to the row; the list opens with every entry visible, so it never
// needs to scroll.
QComboBox* Auswahlliste(QHBoxLayout* zeile, const QString& beschriftung, const QStringList& eintraege)
{
    zeile->addWidget(new QLabel(beschriftung));
    auto* liste = new QComboBox;
    liste->addItems(eintraege);
    liste->setMaxVisibleItems(eintraege.size());
    zeile->addWidget(liste);
    return liste;
}

QCheckBox* Kasten(QHBoxLayout* zeile, const QString& beschriftung, bool an)
{
    auto* kasten = new QCheckBox(beschriftung);
    kasten->setChecked(an);
    zeile->addWidget(kasten);
    return kasten;
}

// "10%" to "100%" after the first item.
QStringList Zehntel(const QString& erster)
{
    // Zehntel("keine Simulation") yields eleven items, so index i above 0 stands for 10·i percent.
    QStringList eintraege{erster};
    for (int p = 10; p <= 100; p += 10)
        eintraege << QString::number(p) + u'%';
    return eintraege;
}

}  // namespace

void TTabellenGUI::ErzeugeSteuerungen()
{
    // Thirteen sort keys; currentIndexChanged hands SortierungChange the bare index, so reordering
    // this list changes which key each index means.
    sortierung_ = Auswahlliste(seiten_[Zahlungen]->Steuerung(), QStringLiteral("Sortierung nach ..."),
                               {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Erwerber"),
                                QStringLiteral("Kaufpreis"), QStringLiteral("fertigen Gewerke"),
                                QStringLiteral("angeforderten Raten"), QStringLiteral("gezahlten Raten"),
                                QStringLiteral("offenen Raten"), QStringLiteral("restlichen Raten"),
                                QStringLiteral("Avalen nominal"), QStringLiteral("Avalen valuta"), QStringLiteral("m²"),
                                QStringLiteral("EUR/m²")});
    connect(sortierung_, &QComboBox::currentIndexChanged, this, &TTabellenGUI::SortierungChange);

    QHBoxLayout* grafik = seiten_[Grafik]->Steuerung();
    dreiD_ = Kasten(grafik, QStringLiteral("3D-Ansicht"), true);
    untereinander_ = Kasten(grafik, QStringLiteral("Anordnung untereinander"), true);
    abstand_ = Kasten(grafik, QStringLiteral("Balkenabstand"), false);
    // All three boxes feed one slot, which reads every box anew each time, so the chart style
    // always matches all three.
    for (QCheckBox* k : {dreiD_, untereinander_, abstand_})
        connect(k, &QCheckBox::toggled, this, &TTabellenGUI::DiagrammstilChange);

    simulation_ = Auswahlliste(seiten_[Kreditbedarf]->Steuerung(), QStringLiteral("Simulation Verkaufsstand :"),
                               Zehntel(QStringLiteral("keine Simulation")));
    // Index 0 maps to -1, meaning no simulation; index 3 asks for a 30 percent sales level. The
    // recalculation runs through OhneDatenfehler for the credit tab.
    connect(simulation_, &QComboBox::currentIndexChanged, this,
            [this](int position) {
                OhneDatenfehler(Kreditbedarf, [=, this] { Kreditbedarfsrechnung(position == 0 ? -1 : 10 * position); });
            });

    simulationErgebnis_ = Kasten(seiten_[Ergebnis]->Steuerung(), QStringLiteral("Simulation"), false);
    connect(simulationErgebnis_, &QCheckBox::toggled, this, &TTabellenGUI::SimulationClick);

    // Eleven entries, so the index equals the tenths of the guarantee valuation that
    // BewertungAvaleChange writes.
    avale_ = Auswahlliste(seiten_[Grundschulden]->Steuerung(), QStringLiteral("Bewertung Avale"),
                          {QStringLiteral("     0%"), QStringLiteral("  10 %"), QStringLiteral("  20 %"),
                           QStringLiteral("  30 %"), QStringLiteral("  40 %"), QStringLiteral("  50 %"),
                           QStringLiteral("  60 %"), QStringLiteral("  70 %"), QStringLiteral("  80 %"),
                           QStringLiteral("  90 %"), QStringLiteral("100 %")});
    connect(avale_, &QComboBox::currentIndexChanged, this, &TTabellenGUI::BewertungAvaleChange);

    bautenstand_ = Auswahlliste(seiten_[Beleihungswert]->Steuerung(), QStringLiteral("Bautenstand"),
                                Zehntel(QStringLiteral("Berechnet")));
    connect(bautenstand_, &QComboBox::currentIndexChanged, this, &TTabellenGUI::BautenstandChange);
    kosten_ = new QPushButton(QStringLiteral("Berücksichtigte Kosten"));
    // Without this the button could become the dialog's default while focused and fire on Enter.
    kosten_->setAutoDefault(false);
    seiten_[Beleihungswert]->Steuerung()->addWidget(kosten_);
    connect(kosten_, &QPushButton::clicked, this, &TTabellenGUI::KoPoAendern);

    // A stretch after the controls on every page packs them to the left.
    for (Analyseseite* seite : seiten_)
        seite->Steuerung()->addStretch();
}

void TTabellenGUI::DiagrammstilChange()
{
    // Stil takes its fields in this order: 3D view, stacked layout, bar gap.
    diagramm_->setzeStil(Stil{dreiD_->isChecked(), untereinander_->isChecked(), abstand_->isChecked()});
}

void TTabellenGUI::BautenstandChange(int position)
{
    // Same mapping as the simulation list: index 0 gives -1, the computed stage; index 4 gives 40.
    // The choice is stored so that KoPoAendern reruns the sheet with it.
    bautenstandWahl_ = position == 0 ? -1 : 10 * position;
    OhneDatenfehler(Beleihungswert, [this] { BeleihungswertErmittlung(bautenstandWahl_); });
    // Holding position 0 makes the next click or key in the sheet return the panel to its top.
    seiten_[Beleihungswert]->MerkePosition(0);
}
