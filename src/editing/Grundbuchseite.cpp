/*
 * Moves one object's purchase contract and land register data between the domain object, a
 * TGrundbuchblatt and the page's widgets. Von fills a sheet from the object and keeps a copy of it
 * as loaded, Zeigen puts a sheet into the fields, and Uebernehmen reads the fields back together
 * with the hidden row identifiers. Schreiben compares the typed state with the loaded copy and
 * writes only the contract, entry, charges and subordinations that differ. FuersBauvorhaben turns
 * the charge rows into project defaults and flags the sheet so that the next Schreiben replaces
 * every charge of the entry; GrundschuldenZeigen then shows the new rows.
 */
#include "editing/Grundbuchseite.h"

#include "domain/Bauobjekt.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Kaufvertrag.h"
#include "editing/Datumsfeld.h"
#include "editing/Stammdatenfenster.h"
#include "platform/core/Geld.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Upper limits checked when the clerk leaves a field: land charge amount, subordination amount,
// and the running number of a land charge.
constexpr double grundschuldGrenze = 9999999;
constexpr double vorrangGrenze = 999999999;
constexpr int grundschuldNrGrenze = 20;

// A typed amount to the cent, as the database stores it.
double betrag(const QString& text)
{
    // Empty or unparseable text yields 0, so an empty amount field writes 0 instead of failing.
    return geld::euro(geld::cent(zahlen::leseZahl(text).value_or(0)));
}

// Empty or unparseable text gives 0; the parsed value is narrowed to int.
int nummer(const QString& text)
{
    return int(zahlen::leseGanzzahl(text).value_or(0));
}

// Position of the element whose ID is `id` in a list of pointers, by linear search, or -1 when
// none has it. Schreiben looks the position up again for each row because every removal shifts the
// later positions.
template <typename Liste>
int indexVon(const Liste& liste, int id)
{
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i]->ID == id)
            return int(i);
    return -1;
}

// The loaded row with identifier `id`, or null when the loaded state had no row with it; the
// pointer stays valid only while `geladen` is unchanged.
template <typename Zeilen>
const typename Zeilen::value_type* geladeneZeile(const Zeilen& geladen, int id)
{
    for (const auto& z : geladen)
        if (z.ID == id)
            return &z;
    return nullptr;
}

}  // namespace

TGrundbuchblatt TGrundbuchblatt::Von(TBauObjekt& o)
{
    TGrundbuchblatt b;
    b.ObjektID = o.ID;
    b.BauvorhabenID = o.BauvorhabenID;
    b.Text = o.Bezeichnung + u" (" + QString::number(o.Nr) + u')';
    const TKaufvertrag& k = o.Kaufvertrag();
    // Contract and entry fields are copied as text. The amounts of charges and subordinations go
    // through zahlen::alsGeld, so the rows hold the same money text the fields show.
    b.kv = {k.Nr, k.Datum, k.Notar, k.Notaranderkonto, k.MaBValt};
    const TGrundbucheintrag& e = o.Grundbucheintrag();
    b.gb = {e.Amtsgericht, e.von,        e.Band, e.Blatt, e.Gemarkung, e.Flur, e.Flurstueck,
            e.Freistellungsverpflichtungsdatum, e.Pfandfreigabe, e.Bausonderkonto};
    // Rows beyond the six (four) shown stay as they are: rows find their
    // charge by its identifier, never by position.
    for (std::size_t i = 0; i < b.gs.size() && i < e.Grundschulden().size(); ++i) {
        // Each row keeps its charge's ID, the link Schreiben uses to find the charge again. Rows
        // past the stored charges keep ID 0 and empty texts, so they count as new and empty.
        const TGrundschuld& g = *e.Grundschulden()[i];
        b.gs[i] = {QString::number(g.Nr), zahlen::alsGeld(g.Betrag), g.Bemerkung, g.ID};
    }
    // Only the first four subordinations get a row, the same way as the six charges above.
    for (std::size_t i = 0; i < b.vr.size() && i < e.Vorrangseinraeumungen().size(); ++i) {
        const TVorrangseinraeumung& v = *e.Vorrangseinraeumungen()[i];
        b.vr[i] = {v.Datum, zahlen::alsGeld(v.Betrag), v.Name, v.ID};
    }
    // Shown and loaded parts start equal, so a Schreiben right after Von writes nothing; only
    // fields changed afterwards differ from these copies.
    b.kvGeladen = b.kv;
    b.gbGeladen = b.gb;
    b.gsGeladen = b.gs;
    b.vrGeladen = b.vr;
    return b;
}

TGrundschuldVorgaben TGrundbuchblatt::FuersBauvorhaben()
{
    // `vorgaben` receives all six rows in their shown order, empty ones included with number and
    // amount 0; only `kopie` is filtered.
    TGrundschuldVorgaben vorgaben;
    std::vector<Grundschuldzeile> kopie;
    for (std::size_t i = 0; i < gs.size(); ++i) {
        vorgaben[i] = {nummer(gs[i].Nr), betrag(gs[i].Betrag), gs[i].Bemerkung};
        // Only rows with a nonzero amount are kept. Their ID is 0, so Schreiben inserts them as
        // new charges, and their number and amount are written back in normalized form.
        if (vorgaben[i].Betrag != 0)
            kopie.push_back({QString::number(vorgaben[i].Nr), zahlen::alsGeld(vorgaben[i].Betrag),
                             vorgaben[i].Bemerkung, 0});
    }
    // Stable sort, so equal numbers keep their row order. Example: rows (Nr 3, 100), (Nr 1, empty
    // amount), (Nr 2, 50) give kopie (3, 100), (2, 50), sorted to (2, 50), (3, 100), which fill
    // rows 1 and 2.
    std::stable_sort(kopie.begin(), kopie.end(),
                     [](const Grundschuldzeile& a, const Grundschuldzeile& z) { return nummer(a.Nr) < nummer(z.Nr); });
    // Resetting all six rows empties those behind the copied ones and clears every ID; `kopie`
    // holds at most six rows, so the copy fits.
    gs = {};
    std::copy(kopie.begin(), kopie.end(), gs.begin());
    ersetzt = true;
    return vorgaben;
}

void TGrundbuchblatt::Schreiben(TBauObjekt& objekt) const
{
    // The contract is saved only when one of its five fields differs from the loaded state, so a
    // save of the untouched contract made in between is not overwritten.
    if (kv != kvGeladen) {
        TKaufvertrag& k = objekt.Kaufvertrag();
        k.Nr = kv.Nr;
        k.Datum = kv.Datum;
        k.Notar = kv.Notar;
        k.Notaranderkonto = kv.Notaranderkonto;
        k.MaBValt = kv.MaBValt;
        k.Speichern();
    }
    // Fetched regardless of whether the entry itself changed, because the charges and
    // subordinations are reached through it.
    TGrundbucheintrag& e = objekt.Grundbucheintrag();
    if (gb != gbGeladen) {
        e.Amtsgericht = gb.Amtsgericht;
        e.von = gb.von;
        e.Band = gb.Band;
        e.Blatt = gb.Blatt;
        e.Gemarkung = gb.Gemarkung;
        e.Flur = gb.Flur;
        e.Flurstueck = gb.Flurstueck;
        e.Freistellungsverpflichtungsdatum = gb.Freistellung;
        e.Pfandfreigabe = gb.Pfandfreigabe;
        e.Bausonderkonto = gb.Bausonderkonto;
        e.Speichern();
    }

    if (ersetzt) {
        // The project copy ran a moment ago in this transaction: what the
        // rows show now replaces it.
        e.KinderLaden();
        // Removing from the last index keeps the lower indices valid while the list shrinks; the
        // loop runs until the entry holds no charges.
        while (!e.Grundschulden().empty())
            e.GrundschuldEntfernen(int(e.Grundschulden().size()) - 1);
    } else {
        for (const Grundschuldzeile& z : gs) {
            // A row never stored has nothing to update or delete; the insert pass below handles
            // it.
            if (z.ID == 0)
                continue;
            const int i = indexVon(e.Grundschulden(), z.ID);
            // A charge that the entry no longer holds is skipped: there is nothing left to update
            // or delete.
            if (i < 0)
                continue;
            // A row counts as empty when number and amount are both empty; a remark alone does not
            // keep it, so clearing number and amount deletes the charge.
            if (z.Leer()) {
                e.GrundschuldEntfernen(i);
            } else if (const Grundschuldzeile* alt = geladeneZeile(gsGeladen, z.ID); !alt || !(*alt == z)) {
                TGrundschuld& g = *e.Grundschulden()[std::size_t(i)];
                g.Nr = nummer(z.Nr);
                g.Betrag = betrag(z.Betrag);
                g.Bemerkung = z.Bemerkung;
                g.Speichern();
            }
        }
    }
    // Inserts every non-empty row without an ID. In replace mode every non-empty row is inserted,
    // since all old charges were removed above.
    for (const Grundschuldzeile& z : gs)
        if ((z.ID == 0 || ersetzt) && !z.Leer())
            e.GrundschuldHinzufuegen(nummer(z.Nr), z.Bemerkung, betrag(z.Betrag));

    // Subordinations follow the same identifier matching as the charges, without a replace mode.
    for (const Vorrangzeile& z : vr) {
        if (z.ID == 0)
            continue;
        const int i = indexVon(e.Vorrangseinraeumungen(), z.ID);
        if (i < 0)
            continue;
        // Empty means date and amount both empty; a name alone does not keep the row.
        if (z.Leer()) {
            e.VorrangseinraeumungEntfernen(i);
        } else if (const Vorrangzeile* alt = geladeneZeile(vrGeladen, z.ID); !alt || !(*alt == z)) {
            TVorrangseinraeumung& v = *e.Vorrangseinraeumungen()[std::size_t(i)];
            v.Datum = z.Datum;
            v.Betrag = betrag(z.Betrag);
            v.Name = z.Name;
            v.Speichern();
        }
    }
    for (const Vorrangzeile& z : vr)
        if (z.ID == 0 && !z.Leer())
            e.VorrangseinraeumungHinzufuegen(z.Datum, z.Name, betrag(z.Betrag));
}

TGrundbuchseite::TGrundbuchseite(TStammdatenfenster* fenster, QWidget* eltern)
    : QGroupBox(QStringLiteral("Grundbucheintrags- / Kaufvertragsdaten"), eltern)
{
    setObjectName(QStringLiteral("RechteSeite"));
    auto* raster = new QGridLayout;
    int zeile = 0;
    // Sets the maximum length, registers the field with the window, gives the label the field as
    // buddy so its & mnemonic focuses the field, and fills the next grid row. The call order below
    // is therefore the row order.
    const auto zeigen = [&](const QString& text, QLineEdit* f, int laenge) {
        f->setMaxLength(laenge);
        fenster->Beobachte(f);
        auto* label = new QLabel(text, this);
        label->setBuddy(f);
        raster->addWidget(label, zeile, 0);
        raster->addWidget(f, zeile, 1);
        ++zeile;
        return f;
    };
    const auto feld = [&](const QString& text, const QString& name, int laenge) {
        return zeigen(text, Eingabefeld(this, name, laenge), laenge);
    };
    const auto datumsfeld = [&](const QString& text, const QString& name) {
        auto* f = new TDatumsfeld(name, this);
        // Date fields hold at most 10 characters.
        zeigen(text, f, 10);
        return f;
    };
    KVUrkundennummer = feld(QStringLiteral("K&V- Urkundennr."), QStringLiteral("KVUrkundennummer"), 20);
    Urkundendatum = datumsfeld(QStringLiteral("&Urkundendatum"), QStringLiteral("Urkundendatum"));
    Notar = feld(QStringLiteral("N&otar"), QStringLiteral("Notar"), 50);
    Notaranderkonto = feld(QStringLiteral("Notaran&derkto."), QStringLiteral("Notaranderkonto"), 15);
    MaBValt = new QCheckBox(QStringLiteral("alte &MaBV"), this);
    MaBValt->setObjectName(QStringLiteral("MaBValt"));
    // The check box is not a line edit and is not passed to Beobachte, so it sets the changed flag
    // itself; clicked fires for the clerk's click, not for setChecked in Zeigen.
    connect(MaBValt, &QCheckBox::clicked, fenster, [fenster] { fenster->SetzeGeaendert(true); });
    // It takes a row of its own in column 1, its text beside the box and no label in column 0.
    raster->addWidget(MaBValt, zeile++, 1);
    Amtsgericht = feld(QStringLiteral("Amtsgeri&cht"), QStringLiteral("Amtsgericht"), 50);
    von = feld(QStringLiteral("vo&n"), QStringLiteral("von"), 50);
    Band = feld(QStringLiteral("&Band/Heft"), QStringLiteral("Band"), 10);
    BlattFeld = feld(QStringLiteral("B&latt"), QStringLiteral("Blatt"), 10);
    Gemarkung = feld(QStringLiteral("&Gemarkung"), QStringLiteral("Gemarkung"), 50);
    Flur = feld(QStringLiteral("&Flur"), QStringLiteral("Flur"), 10);
    Flurstueck = feld(QStringLiteral("Flurst&ück"), QStringLiteral("Flurstueck"), 10);
    Freistellungsverpflichtung =
        datumsfeld(QStringLiteral("Fre&istell.verpfl. am"), QStringLiteral("Freistellungsverpflichtung"));
    Pfandfreigabe = datumsfeld(QStringLiteral("Pfandfreigabe &am"), QStringLiteral("Pfandfreigabe"));
    Bausonderkonto = feld(QStringLiteral("Bausonder&kto."), QStringLiteral("Bausonderkonto"), 15);

    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("Seiten"));
    seiten_->addTab(GrundschuldSeite(fenster), QStringLiteral("Gesamtgrundschulden"));
    seiten_->addTab(VorrangSeite(fenster), QStringLiteral("Vorrangseinräumungen"));

    // The field grid sits above the two tabs.
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(raster);
    spalte->addWidget(seiten_);
}

QWidget* TGrundbuchseite::GrundschuldSeite(TStammdatenfenster* fenster)
{
    auto* seite = new QWidget(this);
    auto* raster = new QGridLayout(seite);
    raster->setVerticalSpacing(2);
    raster->addWidget(new QLabel(QStringLiteral("Lfd. Nr."), seite), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Betrag"), seite), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Bemerkung"), seite), 0, 2);
    const int breiten[3] = {40, 90, 210};
    // Header in row 0, charges in rows 1 to 6, columns number, amount, remark; object names count
    // from 1, so the amount of the second charge is Grundschuld2_2.
    for (int i = 0; i < 6; ++i) {
        for (int s = 0; s < 3; ++s) {
            // Only the remark is limited, to 150 characters; number and amount get 32767, the
            // QLineEdit default, and rely on the leave checks.
            QLineEdit* f = Eingabefeld(seite, QStringLiteral("Grundschuld%1_%2").arg(i + 1).arg(s + 1),
                                       s == 2 ? 150 : 32767);
            f->setFixedWidth(breiten[s]);
            if (s == 1)
                f->setAlignment(Qt::AlignRight);
            fenster->Beobachte(f);
            // Any edit of a row, number and remark included, is a change of the charges.
            connect(f, &QLineEdit::textEdited, this, &TGrundbuchseite::grundschuldenGeaendert);
            raster->addWidget(f, i + 1, s);
            grundschulden_[std::size_t(i)][std::size_t(s)] = f;
        }
        QLineEdit* nr = grundschulden_[std::size_t(i)][0];
        QLineEdit* b = grundschulden_[std::size_t(i)][1];
        // The number must be a whole number up to 20, the amount money up to 9999999; both are
        // checked when focus leaves the field.
        PruefeBeimVerlassen(nr, [nr] { CheckWholeNumberEntry(nr, false, grundschuldNrGrenze); });
        PruefeBeimVerlassen(b, [b] { CheckMoneyEntry(b, grundschuldGrenze); });
    }
    // Row 7, below the last charge, and column 3 take the spare room, so the rows stay packed at
    // the top left.
    raster->setRowStretch(7, 1);
    raster->setColumnStretch(3, 1);
    return seite;
}

QWidget* TGrundbuchseite::VorrangSeite(TStammdatenfenster* fenster)
{
    auto* seite = new QWidget(this);
    auto* raster = new QGridLayout(seite);
    raster->setVerticalSpacing(2);
    raster->addWidget(new QLabel(QStringLiteral("Datum"), seite), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Betrag"), seite), 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Name"), seite), 0, 3);
    // Four numbered rows, labels "1." to "4." in column 0, with object names such as
    // Vorrang2_Betrag.
    for (int i = 0; i < 4; ++i) {
        const std::size_t k = std::size_t(i);
        raster->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), seite), i + 1, 0);
        vorrangDatum_[k] = new TDatumsfeld(QStringLiteral("Vorrang%1_Datum").arg(i + 1), seite);
        vorrangDatum_[k]->setFixedWidth(75);
        vorrangBetrag_[k] = Eingabefeld(seite, QStringLiteral("Vorrang%1_Betrag").arg(i + 1), 15);
        vorrangBetrag_[k]->setFixedWidth(100);
        vorrangBetrag_[k]->setAlignment(Qt::AlignRight);
        vorrangName_[k] = Eingabefeld(seite, QStringLiteral("Vorrang%1_Name").arg(i + 1), 20);
        vorrangName_[k]->setFixedWidth(150);
        // The date field is cast to QLineEdit so all three fields fit one initializer list.
        for (QLineEdit* f : {static_cast<QLineEdit*>(vorrangDatum_[k]), vorrangBetrag_[k], vorrangName_[k]})
            fenster->Beobachte(f);
        raster->addWidget(vorrangDatum_[k], i + 1, 1);
        raster->addWidget(vorrangBetrag_[k], i + 1, 2);
        raster->addWidget(vorrangName_[k], i + 1, 3);
        QLineEdit* b = vorrangBetrag_[k];
        // Only the amount gets a leave check here, limited to 999999999.
        PruefeBeimVerlassen(b, [b] { CheckMoneyEntry(b, vorrangGrenze); });
    }
    // Row 5, below the last subordination, and column 4 take the spare room.
    raster->setRowStretch(5, 1);
    raster->setColumnStretch(4, 1);
    return seite;
}

void TGrundbuchseite::Leeren()
{
    for (QLineEdit* f : {static_cast<QLineEdit*>(Urkundendatum), KVUrkundennummer, Notar, Notaranderkonto,
                         Amtsgericht, von, Band, BlattFeld, Gemarkung, Flur, Flurstueck,
                         static_cast<QLineEdit*>(Freistellungsverpflichtung),
                         static_cast<QLineEdit*>(Pfandfreigabe), Bausonderkonto})
        f->clear();
    MaBValt->setChecked(false);
    for (auto& zeile : grundschulden_)
        for (QLineEdit* f : zeile)
            f->clear();
    // IDs are reset to 0, so a row typed after clearing counts as new, not as an edit of a charge
    // shown earlier.
    grundschuldIDs_.fill(0);
    for (std::size_t i = 0; i < 4; ++i) {
        vorrangDatum_[i]->clear();
        vorrangBetrag_[i]->clear();
        vorrangName_[i]->clear();
    }
    vorrangIDs_.fill(0);
}

void TGrundbuchseite::Zeigen(const TGrundbuchblatt& b)
{
    // Clearing first also resets the hidden IDs before the sheet's rows set them again.
    Leeren();
    KVUrkundennummer->setText(b.kv.Nr);
    Urkundendatum->setText(b.kv.Datum);
    Notar->setText(b.kv.Notar);
    Notaranderkonto->setText(b.kv.Notaranderkonto);
    MaBValt->setChecked(b.kv.MaBValt);
    Amtsgericht->setText(b.gb.Amtsgericht);
    von->setText(b.gb.von);
    Band->setText(b.gb.Band);
    BlattFeld->setText(b.gb.Blatt);
    Gemarkung->setText(b.gb.Gemarkung);
    Flur->setText(b.gb.Flur);
    Flurstueck->setText(b.gb.Flurstueck);
    Freistellungsverpflichtung->setText(b.gb.Freistellung);
    Pfandfreigabe->setText(b.gb.Pfandfreigabe);
    Bausonderkonto->setText(b.gb.Bausonderkonto);
    GrundschuldenZeigen(b);
    for (std::size_t i = 0; i < 4; ++i) {
        vorrangDatum_[i]->setText(b.vr[i].Datum);
        vorrangBetrag_[i]->setText(b.vr[i].Betrag);
        vorrangName_[i]->setText(b.vr[i].Name);
        // The hidden IDs travel with the rows, so Uebernehmen hands each row back the charge it
        // came from.
        vorrangIDs_[i] = b.vr[i].ID;
    }
}

void TGrundbuchseite::GrundschuldenZeigen(const TGrundbuchblatt& b)
{
    // Sets the charge rows and their IDs alone; the other fields keep what was typed.
    for (std::size_t i = 0; i < 6; ++i) {
        grundschulden_[i][0]->setText(b.gs[i].Nr);
        grundschulden_[i][1]->setText(b.gs[i].Betrag);
        grundschulden_[i][2]->setText(b.gs[i].Bemerkung);
        grundschuldIDs_[i] = b.gs[i].ID;
    }
}

void TGrundbuchseite::Uebernehmen(TGrundbuchblatt& b) const
{
    b.kv = {KVUrkundennummer->text(), Urkundendatum->text(), Notar->text(), Notaranderkonto->text(),
            MaBValt->isChecked()};
    b.gb = {Amtsgericht->text(), von->text(),        Band->text(),
            BlattFeld->text(),   Gemarkung->text(),  Flur->text(),
            Flurstueck->text(),  Freistellungsverpflichtung->text(), Pfandfreigabe->text(),
            Bausonderkonto->text()};
    // Row i gets the ID held for row i: the one Zeigen or GrundschuldenZeigen set, or 0 after
    // Leeren.
    for (std::size_t i = 0; i < 6; ++i)
        b.gs[i] = {grundschulden_[i][0]->text(), grundschulden_[i][1]->text(), grundschulden_[i][2]->text(),
                   grundschuldIDs_[i]};
    for (std::size_t i = 0; i < 4; ++i)
        b.vr[i] = {vorrangDatum_[i]->text(), vorrangBetrag_[i]->text(), vorrangName_[i]->text(), vorrangIDs_[i]};
}
