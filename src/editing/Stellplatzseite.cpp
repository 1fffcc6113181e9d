/*
 * The parking page of the project screen: a TObjekttabelle of parking objects, a grid of sums,
 * four read-only counters, type and sort choices and four buttons. SPFKzuGUI fills the table from
 * stored objects and keeps their rows in geladen_ as the basis for finding changes. Zeilen reads
 * the table back for the save. Assigning a buyer or a unit keeps the two consistent with the
 * unit's buyer, looked up through einheitenerwerber_. Most edits recompute the sums before
 * emitting geaendert.
 */
#include "editing/Stellplatzseite.h"

#include "domain/Garage.h"
#include "editing/Objekttabelle.h"
#include "platform/core/Meldung.h"
#include "platform/core/Geld.h"
#include "shell/Lesemodus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Art = TObjekttabelle::Art;
// Listed in column order. The last four are hidden, with width 0, and only Bezeichnung has a
// length limit of 100 characters.
QList<TObjekttabelle::Spalte> stellplatzspalten()
{
    return {{QStringLiteral("Nr."), 5, Art::Ganzzahl},
            {QStringLiteral("Typ"), 10, Art::Text},
            {QStringLiteral("Bezeichnung\n"), 20, Art::Text, 100},
            {QStringLiteral("Kaufpreis / EUR\n"), 13, Art::Geld},
            {QStringLiteral("Wohneinheit"), 20, Art::Fest},
            {QStringLiteral("Erwerber"), 22, Art::Fest},
            {QStringLiteral("ErwerberID"), 0, Art::Versteckt},
            {QStringLiteral("BauobjektID"), 0, Art::Versteckt},
            {QStringLiteral("Gelöscht"), 0, Art::Versteckt},
            {QStringLiteral("WohneinheitID"), 0, Art::Versteckt}};
}

// The names shown in the Typ column. Their order is also the order of the type combo box, so
// TypSetzen indexes this list with the chosen entry.
const QStringList typen = {QStringLiteral("Stellplatz"), QStringLiteral("Garage"), QStringLiteral("Tiefgarage"),
                           QStringLiteral("Sonstiges")};

}  // namespace

QString TStellplatzSeite::TypText(const QString& typ)
{
    return TGarage::TypText(typ);
}

// The inverse of the shown names. Example: "Tiefgarage" gives "TG". Any other text, the empty one
// included, gives an empty code.
QString TStellplatzSeite::TypKuerzel(const QString& text)
{
    if (text == u"Garage")
        return QStringLiteral("GA");
    if (text == u"Tiefgarage")
        return QStringLiteral("TG");
    if (text == u"Stellplatz")
        return QStringLiteral("ST");
    if (text == u"Sonstiges")
        return QStringLiteral("PA");
    return QString();
}

TStellplatzSeite::TStellplatzSeite(std::function<QString(int)> einheitentext, std::function<int(int)> einheitenerwerber,
                                   QWidget* eltern)
    : QWidget(eltern), einheitentext_(std::move(einheitentext)), einheitenerwerber_(std::move(einheitenerwerber))
{
    // Erwerber, the last visible column, serves both as the blank limit and the shading limit. The
    // hidden ID columns therefore neither make a row non-blank nor get shaded, and Geloescht holds
    // the mark.
    tabelle_ = new TObjekttabelle(stellplatzspalten(), Erwerber, Geloescht, Erwerber, this);
    tabelle_->setObjectName(QStringLiteral("Stellplatztabelle"));
    // Only the Typ column gets an extra rule: empty, or exactly one of the four names. Every other
    // column passes here.
    tabelle_->setzeTextpruefung([](int spalte, const QString& text) {
        return spalte != Typ || text.isEmpty() || typen.contains(text);
    });

    // A 3×3 grid. Row 1 holds the headings, rows 2 and 3 hold sold and unsold objects, with sums
    // in column 2 formatted as money and counts in column 3.
    summe_ = new TabellenAnsicht(this);
    summe_->setObjectName(QStringLiteral("SPSumme"));
    Tabelle& s = summe_->tabelle();
    s.setzeZeilenzahl(3);
    s.setzeSpaltenzahl(3);
    s.setzeSpaltenbreite(1, 16);
    s.setzeSpaltenbreite(2, 20);
    s.setzeSpaltenbreite(3, 8);
    s.setzeText(1, 2, QStringLiteral("Summe (gesamt) / EUR"));
    s.setzeText(1, 3, QStringLiteral("Anzahl"));
    s.setzeText(2, 1, QStringLiteral(" verkauft"));
    s.setzeText(3, 1, QStringLiteral("         nicht verkauft"));
    Zellformat geld;
    geld.zahlenformat = QStringLiteral("#,##0.00");
    s.formatiere(Bereich(2, 2, 3, 2), geld);
    TObjekttabelle::alsSummenzeile(summe_);
    summe_->setFixedSize(330, 62);

    auto* zaehlerfeld = new QGridLayout;
    // The order garage, ST, TG, PA matches the parameters of SPVerteilung.
    const char16_t* namen[4][2] = {{u"Garage", u"(GA)"},
                                   {u"Stellplatz oberirdisch", u"(ST)"},
                                   {u"Stellplatz Tiefgarage", u"(TG)"},
                                   {u"sonstige Parkplätze", u"(PA)"}};
    for (int i = 0; i < 4; ++i) {
        zaehler_[i] = new QLineEdit(this);
        zaehler_[i]->setReadOnly(true);
        zaehler_[i]->setFixedWidth(50);
        zaehler_[i]->setAlignment(Qt::AlignRight);
        zaehlerfeld->addWidget(new QLabel(QString::fromUtf16(namen[i][0]), this), i, 0);
        zaehlerfeld->addWidget(new QLabel(QString::fromUtf16(namen[i][1]), this), i, 1);
        zaehlerfeld->addWidget(zaehler_[i], i, 2);
    }

    typ_ = new QComboBox(this);
    typ_->setObjectName(QStringLiteral("Stellplatztyp"));
    typ_->addItems(typen);
    sortierung_ = new QComboBox(this);
    sortierung_->setObjectName(QStringLiteral("SortierungSP"));
    sortierung_->addItems({QStringLiteral("Nummer"), QStringLiteral("Typ"), QStringLiteral("Bezeichnung"),
                           QStringLiteral("Kaufpreis"), QStringLiteral("Einheit"), QStringLiteral("Erwerber")});
    auto* nummerieren = new QPushButton(QStringLiteral("Stellplätze nummerieren"), this);
    auto* loeschen = new QPushButton(QStringLiteral("Löschmarkierung"), this);
    auto* erwerber = new QPushButton(QStringLiteral("Erwerber zuweisen"), this);
    auto* einheit = new QPushButton(QStringLiteral("Wohneinheit zuweisen"), this);
    // No button becomes the default, so Enter stays with the table.
    for (QPushButton* k : {nummerieren, loeschen, erwerber, einheit})
        k->setAutoDefault(false);

    auto* wahl = new QGridLayout;
    wahl->addWidget(new QLabel(QStringLiteral("Stellplatztyp:"), this), 0, 0);
    wahl->addWidget(typ_, 0, 1);
    wahl->addWidget(new QLabel(QStringLiteral("Sortieren nach:"), this), 1, 0);
    wahl->addWidget(sortierung_, 1, 1);
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* k : {nummerieren, loeschen, erwerber, einheit})
        knoepfe->addWidget(k);
    auto* unten = new QHBoxLayout;
    unten->addWidget(summe_);
    unten->addLayout(zaehlerfeld);
    unten->addLayout(wahl);
    unten->addStretch();
    unten->addLayout(knoepfe);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(tabelle_, 1);
    aufbau->addLayout(unten);

    // The sums are brought up to date before the page passes the change on.
    connect(tabelle_, &TObjekttabelle::geaendert, this, [this] {
        SPBildeSumme();
        Q_EMIT geaendert();
    });
    // activated fires on every user choice, even of the entry already shown, so the same type can
    // be applied to a new selection.
    connect(typ_, &QComboBox::activated, this, &TStellplatzSeite::TypSetzen);
    connect(sortierung_, &QComboBox::activated, this, &TStellplatzSeite::Sortieren);
    connect(nummerieren, &QPushButton::clicked, this, &TStellplatzSeite::Nummerieren);
    connect(loeschen, &QPushButton::clicked, this, &TStellplatzSeite::Loeschmarkierung);
    connect(erwerber, &QPushButton::clicked, this, &TStellplatzSeite::erwerberGewuenscht);
    connect(einheit, &QPushButton::clicked, this, &TStellplatzSeite::wohneinheitGewuenscht);
    // The four buttons change data. The sort choice only reorders and stays usable for a user who
    // may only read.
    Lesemodus(this, {nummerieren, loeschen, erwerber, einheit}, {sortierung_});
}

void TStellplatzSeite::SPFKzuGUI(const std::vector<std::unique_ptr<TGarage>>& stellplaetze,
                                 const TErwerberEintragListe& erwerber)
{
    // Maps buyer IDs to display entries. An ID missing here gives an empty name in the Erwerber
    // column.
    QHash<int, QString> namen;
    for (const TErwerberEintrag& e : erwerber)
        namen.insert(e.ID.toInt(), e.Eintrag);
    // Room for one row per stored object plus the waiting rows.
    tabelle_->leeren(int(stellplaetze.size()));
    geladen_.clear();
    int z = TObjekttabelle::ersteZeile;
    for (const auto& sp : stellplaetze) {
        tabelle_->setzeNummer(z, Nr, sp->Nr);
        tabelle_->setzeText(z, Typ, TypText(sp->Typ));
        tabelle_->setzeText(z, Bezeichnung, sp->Bezeichnung);
        tabelle_->setzeGeld(z, Kaufpreis, sp->Kaufpreis);
        tabelle_->setzeText(z, Wohneinheit, einheitentext_(sp->WEID));
        tabelle_->setzeText(z, Erwerber, sp->ErwerberID != 0 ? namen.value(sp->ErwerberID) : QString());
        // IDs go into the hidden columns as text, with 0 for none.
        tabelle_->setzeText(z, ErwerberID, QString::number(sp->ErwerberID));
        tabelle_->setzeText(z, BauobjektID, QString::number(sp->ID));
        tabelle_->setzeText(z, WohneinheitID, QString::number(sp->WEID));
        ++z;
    }
    // The comparison basis is read back through Zeilen, so it has the same shape a later Zeilen
    // call yields. That includes the type round trip TypText to TypKuerzel, so an untouched row
    // compares equal.
    for (const StellplatzZeile& zeile : Zeilen())
        geladen_[zeile.ID] = zeile;
    SPBildeSumme();
}

void TStellplatzSeite::SPBildeSumme()
{
    // Amounts are summed in cents to avoid adding up fractional euro values.
    geld::Cent verkauft = 0, offen = 0;
    int anzahlVerkauft = 0, anzahlOffen = 0;
    for (int z = TObjekttabelle::ersteZeile; z <= tabelle_->letzteZeile(); ++z) {
        const geld::Cent preis = geld::cent(tabelle_->zahl(z, Kaufpreis));
        // A row counts as sold when its buyer name is filled in.
        if (!tabelle_->text(z, Erwerber).isEmpty()) {
            verkauft += preis;
            ++anzahlVerkauft;
        } else {
            offen += preis;
            // Unsold rows add their price, but are counted only when some column up to Wohneinheit
            // has content, so the empty waiting rows add 0 and no count. Example: one row at 15000
            // with a buyer and one at 8000 without gives 15000/1 sold and 8000/1 unsold.
            anzahlOffen += tabelle_->istBlank(z, Wohneinheit) ? 0 : 1;
        }
    }
    Tabelle& s = summe_->tabelle();
    s.setzeZahl(2, 2, geld::euro(verkauft));
    s.setzeZahl(2, 3, anzahlVerkauft);
    s.setzeZahl(3, 2, geld::euro(offen));
    s.setzeZahl(3, 3, anzahlOffen);
}

void TStellplatzSeite::SPVerteilung(int garagen, int stellplaetze, int tiefgaragen, int sonstige)
{
    const int werte[4] = {garagen, stellplaetze, tiefgaragen, sonstige};
    // The counts come from the caller and are only displayed here.
    for (int i = 0; i < 4; ++i)
        zaehler_[i]->setText(QString::number(werte[i]));
}

bool TStellplatzSeite::SPTabellenCheck()
{
    return tabelle_->pruefeBezeichnungen(Bezeichnung);
}

QList<StellplatzZeile> TStellplatzSeite::Zeilen() const
{
    QList<StellplatzZeile> zeilen;
    for (int z = TObjekttabelle::ersteZeile; z <= tabelle_->letzteZeile(); ++z) {
        StellplatzZeile s;
        s.ID = tabelle_->id(z, BauobjektID);
        s.Geloescht = tabelle_->markiert(z);
        // A row never stored is dropped when it is marked or has neither Nr nor Bezeichnung, for
        // example one holding only a price. Stored rows always stay, marked ones too, so the save
        // can update or delete them.
        if (s.ID == 0 && (s.Geloescht || (tabelle_->text(z, Nr).isEmpty() && tabelle_->text(z, Bezeichnung).isEmpty())))
            continue;
        s.Nr = tabelle_->nummer(z, Nr);
        // A shown name that matches none of the four types gives an empty code.
        s.Typ = TypKuerzel(tabelle_->text(z, Typ));
        s.Bezeichnung = tabelle_->text(z, Bezeichnung);
        s.Kaufpreis = tabelle_->zahl(z, Kaufpreis);
        s.WEID = tabelle_->id(z, WohneinheitID);
        s.ErwerberID = tabelle_->id(z, ErwerberID);
        zeilen.append(s);
    }
    return zeilen;
}

// Sets the hidden IDs together with their display texts. A buyer of 0 clears the name.
void TStellplatzSeite::weise(int zeile, int weid, int erwerber)
{
    tabelle_->setzeText(zeile, WohneinheitID, QString::number(weid));
    tabelle_->setzeText(zeile, Wohneinheit, einheitentext_(weid));
    tabelle_->setzeText(zeile, ErwerberID, QString::number(erwerber));
    tabelle_->setzeText(zeile, Erwerber, erwerber != 0 ? Institut().ErwerberName(erwerber) : QString());
}

// Each selected row is decided on its own. Answering Abbrechen skips only that row.
void TStellplatzSeite::ErwerberZuweisen(int id, const QString& name)
{
    for (const int z : tabelle_->gewaehlteZeilen()) {
        const int weid = tabelle_->id(z, WohneinheitID);
        if (weid != 0 && einheitenerwerber_(weid) != id) {
            const Knopf antwort = meldungen().zeige(
                {QStringLiteral("Erwerber ersetzen?"),
                 QStringLiteral("Der gewählte Erwerber entspricht nicht dem Erwerber der bereits zugewiesenen "
                                "\nWohneinheit. Möchten Sie den Erwerber ersetzen?\nDie Zuweisung der Wohneinheit "
                                "zum Stellplatz wird damit aufgehoben."),
                 Symbol::Frage, Ok | Abbrechen, Ok});
            if (antwort != Ok)
                continue;
        }
        // The unit link goes whenever the unit's buyer differs from the new one. Example: the
        // row's unit belongs to buyer 5 and buyer 7 is assigned. After OK the unit is cleared and
        // 7 is set. Had the unit belonged to 7, it would be kept without a question.
        if (weid == 0 || einheitenerwerber_(weid) != id) {
            tabelle_->setzeText(z, Wohneinheit, QString());
            tabelle_->setzeText(z, WohneinheitID, QStringLiteral("0"));
        }
        tabelle_->setzeText(z, ErwerberID, QString::number(id));
        tabelle_->setzeText(z, Erwerber, name);
    }
    SPBildeSumme();
    Q_EMIT geaendert();
}

void TStellplatzSeite::WohneinheitZuweisen(int weid)
{
    // The unit's buyer, 0 when it has none. Every row given this unit also gets this buyer.
    const int b = einheitenerwerber_(weid);
    for (const int z : tabelle_->gewaehlteZeilen()) {
        const int erwerber = tabelle_->id(z, ErwerberID);
        // A question is asked only when the row already has a different buyer. Its wording depends
        // on whether the unit has a buyer of its own. After OK with b = 0, weise removes the row's
        // buyer.
        if (erwerber != 0 && erwerber != b) {
            const Meldung frage = b != 0
                ? Meldung{QStringLiteral("Erwerber ersetzen?"),
                          QStringLiteral("Die gewählte Wohneinheit ist bereits einem Erwerber zugewiesen, der nicht "
                                         "mit \ndem Erwerber des Stellplatzes übereinstimmt.\nMöchten Sie den "
                                         "Erwerber ersetzen?\nDie Wohneinheit kann sonst nicht zugewiesen werden."),
                          Symbol::Frage, Ok | Abbrechen, Ok}
                : Meldung{QStringLiteral("Bisherige Zuweisung des "),
                          QStringLiteral("Die gewählte Wohneinheit ist noch keinem Erwerber zugeordnet. Soll die "
                                         "\nbestehende Zuweisung des Erwerbers zum Stellplatz aufgehoben werden? "
                                         "\nDie Wohneinheit kann sonst nicht zugewiesen werden."),
                          Symbol::Frage, Ok | Abbrechen, Ok};
            if (meldungen().zeige(frage) != Ok)
                continue;
        }
        weise(z, weid, b);
    }
    SPBildeSumme();
    Q_EMIT geaendert();
}

void TStellplatzSeite::ErwerberDerEinheitFolgen(int weid, int id, const QString& name)
{
    // Every non-blank row tied to the unit takes over its new buyer. Only the sums are recomputed;
    // no geaendert is emitted here.
    for (int z = TObjekttabelle::ersteZeile; z <= tabelle_->letzteZeile(); ++z) {
        if (tabelle_->id(z, WohneinheitID) != weid || tabelle_->istBlank(z))
            continue;
        tabelle_->setzeText(z, ErwerberID, QString::number(id));
        tabelle_->setzeText(z, Erwerber, name);
    }
    SPBildeSumme();
}

void TStellplatzSeite::TypSetzen(int eintrag)
{
    for (const int z : tabelle_->gewaehlteZeilen())
        tabelle_->setzeText(z, Typ, typen.value(eintrag));
    SPBildeSumme();
    Q_EMIT geaendert();
}

void TStellplatzSeite::Loeschmarkierung()
{
    // The question and the toggling happen in the table.
    tabelle_->loeschmarkierung();
}

void TStellplatzSeite::Nummerieren()
{
    tabelle_->nummeriere();
    Q_EMIT geaendert();
}

void TStellplatzSeite::Sortieren(int eintrag)
{
    // The combo entries count from 0 and the columns from 1. Example: "Kaufpreis", entry 3, sorts
    // by column 4.
    tabelle_->sortiere(eintrag + 1);
}
