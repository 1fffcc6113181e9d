/*
 * Shows a project's residential units in a TObjekttabelle, with a one-row sum table beneath it
 * aligned column for column. WeFKzuGUI fills the table and snapshots its rows into geladen_, keyed
 * by unit ID, for later comparison with Zeilen(). Every table change recomputes the sums and
 * re-emits geaendert. Buyer assignment, deletion marks, numbering and sorting act on the table
 * only. The three buttons and the sort box are handed to Lesemodus.
 */
#include "editing/Einheitenseite.h"

#include "domain/Wohneinheit.h"
#include "editing/Objekttabelle.h"
#include "platform/core/Meldung.h"
#include "platform/core/Geld.h"
#include "shell/Lesemodus.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Art = TObjekttabelle::Art;
constexpr int erste = TObjekttabelle::ersteZeile;

QList<TObjekttabelle::Spalte> spalten()
{
    // The order must match the Spalte enum, since cells are addressed by enum value starting at Nr
    // = 1. The three Versteckt columns with width 0 carry data only.
    return {{QStringLiteral("Nr."), 5, Art::Ganzzahl},
            {QStringLiteral("Beschreibung"), 22, Art::Text, 100},
            {QStringLiteral("Fläche / \nm²"), 10, Art::Geld},
            {QStringLiteral("Grdst. / \nm²"), 10, Art::Geld},
            {QStringLiteral("ME-\nAnteil"), 9, Art::Geld},
            {QStringLiteral("Kaufpreis /\nEUR"), 13, Art::Geld},
            {QStringLiteral("Erwerber"), 24, Art::Fest},
            {QStringLiteral("ErwerberID"), 0, Art::Versteckt},
            {QStringLiteral("BauobjektID"), 0, Art::Versteckt},
            {QStringLiteral("Gelöscht"), 0, Art::Versteckt}};
}

}  // namespace

TEinheitenSeite::TEinheitenSeite(QWidget* eltern) : QWidget(eltern)
{
    tabelle_ = new TObjekttabelle(spalten(), Erwerber, Geloescht, Erwerber, this);
    tabelle_->setObjectName(QStringLiteral("ErwerberTabelle"));
    summe_ = new TabellenAnsicht(this);
    summe_->setObjectName(QStringLiteral("Summentabelle"));
    Tabelle& s = summe_->tabelle();
    s.setzeZeilenzahl(1);
    // The sum table has the columns up to Erwerber, each as wide as the unit table's, so every sum
    // sits under its own column.
    s.setzeSpaltenzahl(Erwerber);
    for (int sp = 1; sp <= Erwerber; ++sp)
        s.setzeSpaltenbreite(sp, tabelle_->tabelle().spaltenbreite(sp));
    Zellformat geld;
    geld.zahlenformat = QStringLiteral("#,##0.00");
    geld.fett = true;
    // Only Flaeche through Kaufpreis carry sums, shown bold with two decimals.
    s.formatiere(Bereich(1, Flaeche, 1, Kaufpreis), geld);
    s.setzeText(1, Beschreibung, QStringLiteral("Summe:"));
    TObjekttabelle::alsSummenzeile(summe_);
    summe_->setFixedHeight(24);


    sortierung_ = new QComboBox(this);
    sortierung_->setObjectName(QStringLiteral("SortierungWE"));
    sortierung_->addItems({QStringLiteral("Nummer"), QStringLiteral("Beschreibung"), QStringLiteral("Fläche"),
                           QStringLiteral("Grundstücksfläche"), QStringLiteral("MeAnteil"),
                           QStringLiteral("Kaufpreis"), QStringLiteral("Erwerber")});
    auto* sortierText = new QLabel(QStringLiteral("Sortieren nach:"), this);
    sortierText->setBuddy(sortierung_);
    auto* loeschen = new QPushButton(QStringLiteral("Löschmarkierung"), this);
    auto* erwerber = new QPushButton(QStringLiteral("Erwerber zuweisen"), this);
    auto* nummerieren = new QPushButton(QStringLiteral("Einheiten nummerieren"), this);
    for (QPushButton* k : {loeschen, erwerber, nummerieren})
        k->setAutoDefault(false);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(sortierText);
    leiste->addWidget(sortierung_);
    leiste->addStretch();
    leiste->addWidget(loeschen);
    leiste->addWidget(erwerber);
    leiste->addWidget(nummerieren);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(tabelle_, 1);
    aufbau->addWidget(summe_);
    aufbau->addLayout(leiste);
    aufbau->setSpacing(2);

    connect(tabelle_, &TObjekttabelle::geaendert, this, [this] {
        BOBildeSumme();
        Q_EMIT geaendert();
    });
    // QComboBox::activated fires only on a user's choice, so setting the box in code does not
    // sort.
    connect(sortierung_, &QComboBox::activated, this, &TEinheitenSeite::Sortieren);
    connect(loeschen, &QPushButton::clicked, this, &TEinheitenSeite::Loeschmarkierung);
    connect(nummerieren, &QPushButton::clicked, this, &TEinheitenSeite::Nummerieren);
    connect(erwerber, &QPushButton::clicked, this, &TEinheitenSeite::erwerberGewuenscht);
    Lesemodus(this, {loeschen, erwerber, nummerieren}, {sortierung_});
}

void TEinheitenSeite::WeFKzuGUI(const std::vector<std::unique_ptr<TWohneinheit>>& einheiten,
                                const TErwerberEintragListe& erwerber)
{
    QHash<int, QString> namen;
    for (const TErwerberEintrag& e : erwerber)
        namen.insert(e.ID.toInt(), e.Eintrag);
    tabelle_->leeren(int(einheiten.size()));
    // geladen_ is rebuilt from Zeilen() after the cells are filled, so it holds the rows exactly
    // as read back from the table.
    geladen_.clear();
    int z = erste;
    for (const auto& we : einheiten) {
        tabelle_->setzeNummer(z, Nr, we->Nr);
        tabelle_->setzeText(z, Beschreibung, we->Bezeichnung);
        tabelle_->setzeGeld(z, Flaeche, we->Flaeche);
        tabelle_->setzeGeld(z, Grundstueck, we->Grundstuecksflaeche);
        tabelle_->setzeGeld(z, MEAnteil, we->MEAnteil);
        tabelle_->setzeGeld(z, Kaufpreis, we->Kaufpreis);
        // Buyer 0 means none. An ID missing from the bank's list shows as an empty name.
        tabelle_->setzeText(z, Erwerber, we->ErwerberID != 0 ? namen.value(we->ErwerberID) : QString());
        tabelle_->setzeText(z, ErwerberID, QString::number(we->ErwerberID));
        tabelle_->setzeText(z, BauobjektID, QString::number(we->ID));
        ++z;
    }
    for (const EinheitZeile& zeile : Zeilen())
        geladen_[zeile.ID] = zeile;
    BOBildeSumme();
}

void TEinheitenSeite::BOBildeSumme()
{
    for (int s = Flaeche; s <= Kaufpreis; ++s) {
        // Values are summed in cents, so 0.10 + 0.20 adds 10 + 20 = 30 cents and shows exactly
        // 0.30, with no floating remainder.
        geld::Cent summe = 0;
        for (int z = erste; z <= tabelle_->letzteZeile(); ++z)
            summe += geld::cent(tabelle_->zahl(z, s));
        summe_->tabelle().setzeZahl(1, s, geld::euro(summe));
    }
}

bool TEinheitenSeite::WETabellenCheck()
{
    return tabelle_->pruefeBezeichnungen(Beschreibung);
}

QList<EinheitZeile> TEinheitenSeite::Zeilen() const
{
    QList<EinheitZeile> zeilen;
    for (int z = erste; z <= tabelle_->letzteZeile(); ++z) {
        EinheitZeile e;
        e.ID = tabelle_->id(z, BauobjektID);
        e.Geloescht = tabelle_->markiert(z);
        // A new row (ID 0) is dropped when it is marked, or when both number and description are
        // empty, e.g. a typed row with only a price. A stored row is kept even when marked, so the
        // mark can reach the save.
        if (e.ID == 0 && (e.Geloescht || (tabelle_->text(z, Nr).isEmpty() && tabelle_->text(z, Beschreibung).isEmpty())))
            continue;
        e.Nr = tabelle_->nummer(z, Nr);
        e.Bezeichnung = tabelle_->text(z, Beschreibung);
        e.Flaeche = tabelle_->zahl(z, Flaeche);
        e.Grundstuecksflaeche = tabelle_->zahl(z, Grundstueck);
        e.MEAnteil = tabelle_->zahl(z, MEAnteil);
        e.Kaufpreis = tabelle_->zahl(z, Kaufpreis);
        e.ErwerberID = tabelle_->id(z, ErwerberID);
        zeilen.append(e);
    }
    return zeilen;
}

void TEinheitenSeite::ErwerberZuweisen(int id, const QString& name, QList<int>* einheiten)
{
    // Every selected row gets the buyer. Only stored units are reported back; new rows get the
    // buyer in the table only.
    for (const int z : tabelle_->gewaehlteZeilen()) {
        tabelle_->setzeText(z, ErwerberID, QString::number(id));
        tabelle_->setzeText(z, Erwerber, name);
        if (const int we = tabelle_->id(z, BauobjektID); we != 0 && einheiten)
            einheiten->append(we);
    }
    Q_EMIT geaendert();
}

void TEinheitenSeite::Loeschmarkierung()
{
    tabelle_->loeschmarkierung();
}

void TEinheitenSeite::Nummerieren()
{
    tabelle_->nummeriere();
    Q_EMIT geaendert();
}

void TEinheitenSeite::Sortieren(int eintrag)
{
    // Combo entries count from 0 while table columns start at Nr = 1, so entry k sorts column k+1.
    // The entries follow the column order from Nr to Erwerber.
    tabelle_->sortiere(eintrag + 1);
}

int TEinheitenSeite::zeileVon(int id) const
{
    for (int z = erste; z <= tabelle_->letzteZeile(); ++z)
        if (tabelle_->id(z, BauobjektID) == id)
            return z;
    // 0 stands for "not found", and both callers test for it.
    return 0;
}

QString TEinheitenSeite::Einheitentext(int id) const
{
    // ID 0 marks a new unit, which is not looked up because several new rows can share it.
    const int z = id != 0 ? zeileVon(id) : 0;
    if (z == 0)
        return QString();
    return tabelle_->text(z, Beschreibung) + u" (" + tabelle_->text(z, Nr) + u')';
}

int TEinheitenSeite::ErwerberDerEinheit(int id) const
{
    const int z = id != 0 ? zeileVon(id) : 0;
    return z == 0 ? 0 : tabelle_->id(z, ErwerberID);
}
