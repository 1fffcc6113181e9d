#include "editing/TErwerberGUI.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Garage.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Kaufvertrag.h"
#include "domain/Speicherschalter.h"
#include "domain/Wohneinheit.h"
#include "editing/Datumsfeld.h"
#include "editing/Erwerberfelder.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double grundschuldGrenze = 9999999;
constexpr double vorrangGrenze = 999999999;
constexpr int grundschuldNrGrenze = 20;

// A typed amount to the cent, as the database stores it.
double betrag(const QString& text)
{
    return geld::euro(geld::cent(zahlen::leseZahl(text).value_or(0)));
}

int nummer(const QString& text)
{
    return int(zahlen::leseGanzzahl(text).value_or(0));
}

QString sperrText(const QString& halter)
{
    return u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer " + halter
        + u" benutzt";
}

QStringList stammwerte(const TErwerber& e)
{
    return {e.Kundennummer, e.Anrede, e.Name1, e.Name2, e.Strasse, e.PLZ, e.Ort, e.Telefon, e.Fax, e.Email};
}

TErwerberGUI::Blatt blattVon(TBauObjekt& o)
{
    TErwerberGUI::Blatt b;
    b.ObjektID = o.ID;
    b.BauvorhabenID = o.BauvorhabenID;
    b.Text = o.Bezeichnung + u" (" + QString::number(o.Nr) + u')';
    const TKaufvertrag& k = o.Kaufvertrag();
    b.kv = {k.Nr, k.Datum, k.Notar, k.Notaranderkonto, k.MaBValt};
    const TGrundbucheintrag& e = o.Grundbucheintrag();
    b.gb = {e.Amtsgericht, e.von,        e.Band, e.Blatt, e.Gemarkung, e.Flur, e.Flurstueck,
            e.Freistellungsverpflichtungsdatum, e.Pfandfreigabe, e.Bausonderkonto};
    // Rows beyond the six (four) shown stay as they are: rows find their
    // charge by its identifier, never by position.
    for (std::size_t i = 0; i < b.gs.size() && i < e.Grundschulden().size(); ++i) {
        const TGrundschuld& g = *e.Grundschulden()[i];
        b.gs[i] = {QString::number(g.Nr), zahlen::alsGeld(g.Betrag), g.Bemerkung, g.ID};
    }
    for (std::size_t i = 0; i < b.vr.size() && i < e.Vorrangseinraeumungen().size(); ++i) {
        const TVorrangseinraeumung& v = *e.Vorrangseinraeumungen()[i];
        b.vr[i] = {v.Datum, zahlen::alsGeld(v.Betrag), v.Name, v.ID};
    }
    b.kvGeladen = b.kv;
    b.gbGeladen = b.gb;
    b.gsGeladen = b.gs;
    b.vrGeladen = b.vr;
    return b;
}

template <typename Liste>
int indexVon(const Liste& liste, int id)
{
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i]->ID == id)
            return int(i);
    return -1;
}

template <typename Zeilen>
const typename Zeilen::value_type* geladeneZeile(const Zeilen& geladen, int id)
{
    for (const auto& z : geladen)
        if (z.ID == id)
            return &z;
    return nullptr;
}

}  // namespace

TErwerberGUI::TErwerberGUI(QWidget* eltern)
    : TStammdatenfenster(QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\n"
                                        "Wollen Sie wirklich abbrechen?"),
                         QStringLiteral("erwerber"), eltern)
{
    setWindowTitle(QStringLiteral("Grundbuchdaten - Erwerber "));
    auto* oben = new QHBoxLayout;
    oben->addWidget(LinkeSeite());
    oben->addWidget(RechteSeite(), 1);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(oben);
    aufbau->addWidget(Knopfleiste());
}

TErwerberGUI::~TErwerberGUI()
{
    // Whichever way the window closed, nothing released later writes stale
    // values over a colleague's changes.
    Speicherschalter().SetErwerberSpeichern(false);
    Speicherschalter().SetBauobjektSpeichern(false);
}

QWidget* TErwerberGUI::LinkeSeite()
{
    auto* seite = new QWidget(this);
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* raster = new QGridLayout;
    felder_ = std::make_unique<TErwerberfelder>(this, raster, TErwerberfelder::Grundbuchfenster);
    spalte->addLayout(raster);

    objekteTitel_ = new QLabel(seite);
    objekteTitel_->setObjectName(QStringLiteral("ObjekteTitel"));
    spalte->addWidget(objekteTitel_);
    auto* knoepfe = new QHBoxLayout;
    wohneinheitenKnopf_ = new QRadioButton(QStringLiteral("&Wohneinheiten"), seite);
    stellplaetzeKnopf_ = new QRadioButton(QStringLiteral("Stellplät&ze"), seite);
    wohneinheitenKnopf_->setChecked(true);
    knoepfe->addWidget(wohneinheitenKnopf_);
    knoepfe->addWidget(stellplaetzeKnopf_);
    knoepfe->addStretch();
    spalte->addLayout(knoepfe);
    objektListe_ = new QListWidget(seite);
    objektListe_->setObjectName(QStringLiteral("ObjektListe"));
    objektListe_->setMinimumHeight(90);
    spalte->addWidget(objektListe_, 1);
    keinObjekt_ = new QLabel(QStringLiteral("Dem Erwerber ist noch kein Objekt zugewiesen!"), seite);
    keinObjekt_->setObjectName(QStringLiteral("KeinObjekt"));
    keinObjekt_->hide();
    spalte->addWidget(keinObjekt_);

    connect(objektListe_, &QListWidget::currentRowChanged, this, &TErwerberGUI::ObjektGewaehlt);
    connect(stellplaetzeKnopf_, &QRadioButton::toggled, this, &TErwerberGUI::ListeUmgeschaltet);
    return seite;
}

QGroupBox* TErwerberGUI::RechteSeite()
{
    rechts_ = new QGroupBox(QStringLiteral("Grundbucheintrags- / Kaufvertragsdaten"), this);
    rechts_->setObjectName(QStringLiteral("RechteSeite"));
    auto* raster = new QGridLayout;
    int zeile = 0;
    const auto zeigen = [&](const QString& text, QLineEdit* f, int laenge) {
        f->setMaxLength(laenge);
        Beobachte(f);
        auto* label = new QLabel(text, rechts_);
        label->setBuddy(f);
        raster->addWidget(label, zeile, 0);
        raster->addWidget(f, zeile, 1);
        ++zeile;
        return f;
    };
    const auto feld = [&](const QString& text, const QString& name, int laenge) {
        return zeigen(text, Eingabefeld(rechts_, name, laenge), laenge);
    };
    const auto datumsfeld = [&](const QString& text, const QString& name) {
        auto* f = new TDatumsfeld(name, rechts_);
        zeigen(text, f, 10);
        return f;
    };
    KVUrkundennummer = feld(QStringLiteral("K&V- Urkundennr."), QStringLiteral("KVUrkundennummer"), 20);
    Urkundendatum = datumsfeld(QStringLiteral("&Urkundendatum"), QStringLiteral("Urkundendatum"));
    Notar = feld(QStringLiteral("N&otar"), QStringLiteral("Notar"), 50);
    Notaranderkonto = feld(QStringLiteral("Notaran&derkto."), QStringLiteral("Notaranderkonto"), 15);
    MaBValt = new QCheckBox(QStringLiteral("alte &MaBV"), rechts_);
    MaBValt->setObjectName(QStringLiteral("MaBValt"));
    connect(MaBValt, &QCheckBox::clicked, this, [this] { SetzeGeaendert(true); });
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

    seiten_ = new QTabWidget(rechts_);
    seiten_->setObjectName(QStringLiteral("Seiten"));
    seiten_->addTab(GrundschuldSeite(), QStringLiteral("Gesamtgrundschulden"));
    seiten_->addTab(VorrangSeite(), QStringLiteral("Vorrangseinräumungen"));

    auto* spalte = new QVBoxLayout(rechts_);
    spalte->addLayout(raster);
    spalte->addWidget(seiten_);
    return rechts_;
}

QWidget* TErwerberGUI::GrundschuldSeite()
{
    auto* seite = new QWidget(this);
    auto* raster = new QGridLayout(seite);
    raster->setVerticalSpacing(2);
    raster->addWidget(new QLabel(QStringLiteral("Lfd. Nr."), seite), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Betrag"), seite), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Bemerkung"), seite), 0, 2);
    const int breiten[3] = {40, 90, 210};
    for (int i = 0; i < 6; ++i) {
        for (int s = 0; s < 3; ++s) {
            QLineEdit* f = Eingabefeld(seite, QStringLiteral("Grundschuld%1_%2").arg(i + 1).arg(s + 1),
                                       s == 2 ? 150 : 32767);
            f->setFixedWidth(breiten[s]);
            if (s == 1)
                f->setAlignment(Qt::AlignRight);
            Beobachte(f);
            // Any edit of a row, number and remark included, is a change of the charges.
            connect(f, &QLineEdit::textEdited, this, [this] { grundschuldenGeaendert_ = true; });
            raster->addWidget(f, i + 1, s);
            grundschulden_[std::size_t(i)][std::size_t(s)] = f;
        }
        QLineEdit* nr = grundschulden_[std::size_t(i)][0];
        QLineEdit* b = grundschulden_[std::size_t(i)][1];
        PruefeBeimVerlassen(nr, [nr] { CheckWholeNumberEntry(nr, false, grundschuldNrGrenze); });
        PruefeBeimVerlassen(b, [b] { CheckMoneyEntry(b, grundschuldGrenze); });
    }
    raster->setRowStretch(7, 1);
    raster->setColumnStretch(3, 1);
    return seite;
}

QWidget* TErwerberGUI::VorrangSeite()
{
    auto* seite = new QWidget(this);
    auto* raster = new QGridLayout(seite);
    raster->setVerticalSpacing(2);
    raster->addWidget(new QLabel(QStringLiteral("Datum"), seite), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Betrag"), seite), 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Name"), seite), 0, 3);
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
        for (QLineEdit* f : {static_cast<QLineEdit*>(vorrangDatum_[k]), vorrangBetrag_[k], vorrangName_[k]})
            Beobachte(f);
        raster->addWidget(vorrangDatum_[k], i + 1, 1);
        raster->addWidget(vorrangBetrag_[k], i + 1, 2);
        raster->addWidget(vorrangName_[k], i + 1, 3);
        QLineEdit* b = vorrangBetrag_[k];
        PruefeBeimVerlassen(b, [b] { CheckMoneyEntry(b, vorrangGrenze); });
    }
    raster->setRowStretch(5, 1);
    raster->setColumnStretch(4, 1);
    return seite;
}

void TErwerberGUI::Zeige(int id)
{
    FelderLeer();
    if (!Oeffnen(id))
        return;
    exec();
}

bool TErwerberGUI::Oeffnen(int id)
{
    // This window writes explicitly, in one transaction: no object it
    // releases meanwhile (a reload, say) may write itself back.
    Speicherschalter().SetErwerberSpeichern(false);
    Speicherschalter().SetBauobjektSpeichern(false);
    id_ = id;
    QString halter;
    try {
        halter = TErwerber::Sperren(id);
        if (!halter.isEmpty()) {
            meldeFehler(sperrText(halter));
            return false;
        }
        halter = TErwerber::ObjekteSperren(id);
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        TErwerber::Entsperren(id);
        return false;
    }
    if (!halter.isEmpty()) {
        // One of his objects is open elsewhere: its data would be written twice.
        meldeFehler(sperrText(halter));
        TErwerber::Entsperren(id);
        return false;
    }
    erwerber_ = std::make_unique<TErwerber>();
    const bool gelesen = erwerber_->Einlesen(id);
    if (gelesen && !erwerber_->Vorhanden)
        meldeAchtung(QStringLiteral("Der Erwerber ist nicht mehr vorhanden."));
    if (!gelesen || !erwerber_->Vorhanden) {
        Entsperren();
        return false;
    }
    felder_->Zeigen(*erwerber_);
    for (const auto& e : erwerber_->Wohneinheiten())
        wohneinheiten_.push_back(blattVon(*e));
    for (const auto& s : erwerber_->Stellplaetze())
        stellplaetze_.push_back(blattVon(*s));
    ObjektListeFuellen();
    SetzeGeaendert(false);
    return true;
}

void TErwerberGUI::Entsperren()
{
    TErwerber::Entsperren(id_);
    TErwerber::ObjekteEntsperren(id_);
}

void TErwerberGUI::FelderLeer()
{
    felder_->Leeren();
    RechteSeiteFelderLeer();
    wohneinheiten_.clear();
    stellplaetze_.clear();
    kopien_.clear();
    gezeigt_ = nullptr;
}

void TErwerberGUI::RechteSeiteFelderLeer()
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
    grundschuldIDs_.fill(0);
    for (std::size_t i = 0; i < 4; ++i) {
        vorrangDatum_[i]->clear();
        vorrangBetrag_[i]->clear();
        vorrangName_[i]->clear();
    }
    vorrangIDs_.fill(0);
}

void TErwerberGUI::ObjektListeFuellen()
{
    const std::size_t anzahl = wohneinheiten_.size() + stellplaetze_.size();
    objekteTitel_->setText(u"Erworbene Objekte : (" + QString::number(anzahl) + u')');
    const bool keine = anzahl == 0;
    keinObjekt_->setVisible(keine);
    rechts_->setVisible(!keine);
    objektListe_->setEnabled(!keine);
    wohneinheitenKnopf_->setEnabled(!keine);
    stellplaetzeKnopf_->setEnabled(!keine);

    fuellt_ = true;
    objektListe_->clear();
    for (const Blatt& b : ListeGezeigt())
        objektListe_->addItem(b.Text);
    fuellt_ = false;
    if (ListeGezeigt().empty()) {
        // An empty list (a buyer of units only, say, on "Stellplätze") shows nothing to edit.
        gezeigt_ = nullptr;
        RechteSeiteFelderLeer();
        rechts_->setEnabled(false);
        return;
    }
    rechts_->setEnabled(true);
    fuellt_ = true;
    objektListe_->setCurrentRow(0);
    fuellt_ = false;
    FachkonzeptZuGUI_RechteSeite(&ListeGezeigt().front());
}

void TErwerberGUI::FachkonzeptZuGUI_RechteSeite(Blatt* b)
{
    RechteSeiteFelderLeer();
    gezeigt_ = b;
    KVUrkundennummer->setText(b->kv.Nr);
    Urkundendatum->setText(b->kv.Datum);
    Notar->setText(b->kv.Notar);
    Notaranderkonto->setText(b->kv.Notaranderkonto);
    MaBValt->setChecked(b->kv.MaBValt);
    Amtsgericht->setText(b->gb.Amtsgericht);
    von->setText(b->gb.von);
    Band->setText(b->gb.Band);
    BlattFeld->setText(b->gb.Blatt);
    Gemarkung->setText(b->gb.Gemarkung);
    Flur->setText(b->gb.Flur);
    Flurstueck->setText(b->gb.Flurstueck);
    Freistellungsverpflichtung->setText(b->gb.Freistellung);
    Pfandfreigabe->setText(b->gb.Pfandfreigabe);
    Bausonderkonto->setText(b->gb.Bausonderkonto);
    for (std::size_t i = 0; i < 6; ++i) {
        grundschulden_[i][0]->setText(b->gs[i].Nr);
        grundschulden_[i][1]->setText(b->gs[i].Betrag);
        grundschulden_[i][2]->setText(b->gs[i].Bemerkung);
        grundschuldIDs_[i] = b->gs[i].ID;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        vorrangDatum_[i]->setText(b->vr[i].Datum);
        vorrangBetrag_[i]->setText(b->vr[i].Betrag);
        vorrangName_[i]->setText(b->vr[i].Name);
        vorrangIDs_[i] = b->vr[i].ID;
    }
    grundschuldenGeaendert_ = false;
}

bool TErwerberGUI::GUIzuFachkonzept_RechteSeite()
{
    if (!gezeigt_)
        return true;
    // A refused field keeps its object in sight and stops "OK".
    if (!FelderPruefen(rechts_))
        return false;
    Blatt& b = *gezeigt_;
    b.kv = {KVUrkundennummer->text(), Urkundendatum->text(), Notar->text(), Notaranderkonto->text(),
            MaBValt->isChecked()};
    b.gb = {Amtsgericht->text(), von->text(),        Band->text(),
            BlattFeld->text(),   Gemarkung->text(),  Flur->text(),
            Flurstueck->text(),  Freistellungsverpflichtung->text(), Pfandfreigabe->text(),
            Bausonderkonto->text()};
    for (std::size_t i = 0; i < 6; ++i)
        b.gs[i] = {grundschulden_[i][0]->text(), grundschulden_[i][1]->text(), grundschulden_[i][2]->text(),
                   grundschuldIDs_[i]};
    for (std::size_t i = 0; i < 4; ++i)
        b.vr[i] = {vorrangDatum_[i]->text(), vorrangBetrag_[i]->text(), vorrangName_[i]->text(), vorrangIDs_[i]};
    if (grundschuldenGeaendert_) {
        grundschuldenGeaendert_ = false;
        GrundschuldenUebernehmenAbfrage();
    }
    return true;
}

bool TErwerberGUI::GrundschuldenUebernehmenAbfrage()
{
    if (!frageJaNein(QStringLiteral("Sie haben die Grundschuldeneinträge geändert. \nSollen diese Einträge auf "
                                    "alle Einheiten des \nBauvorhabens übertragen werden?"),
                     QStringLiteral("Achtung"), Nein))
        return false;
    Blatt& b = *gezeigt_;
    // The copy replaces the charges of objects other clerks may have open:
    // not while one of them is.
    const QString halter = FremdeSperreImBauvorhaben(b.BauvorhabenID);
    if (!halter.isEmpty()) {
        meldeAchtung(u"Die Grundschulden können nicht auf alle Einheiten des Bauvorhabens übertragen werden.\n"
                     u"Ein Objekt des Bauvorhabens wird derzeit vom Benutzer " + halter + u" benutzt.");
        return false;
    }
    TGrundschuldVorgaben vorgaben;
    std::vector<Grundschuldzeile> kopie;
    for (std::size_t i = 0; i < 6; ++i) {
        vorgaben[i] = {nummer(b.gs[i].Nr), betrag(b.gs[i].Betrag), b.gs[i].Bemerkung};
        // The project's objects get the charges with an amount, in number order.
        if (vorgaben[i].Betrag != 0)
            kopie.push_back({QString::number(vorgaben[i].Nr), zahlen::alsGeld(vorgaben[i].Betrag),
                             vorgaben[i].Bemerkung, 0});
    }
    std::stable_sort(kopie.begin(), kopie.end(),
                     [](const Grundschuldzeile& a, const Grundschuldzeile& z) { return nummer(a.Nr) < nummer(z.Nr); });
    kopien_[b.BauvorhabenID] = vorgaben;
    for (std::vector<Blatt>* liste : {&wohneinheiten_, &stellplaetze_})
        for (Blatt& andere : *liste)
            if (andere.BauvorhabenID == b.BauvorhabenID) {
                andere.gs = {};
                std::copy(kopie.begin(), kopie.end(), andere.gs.begin());
                andere.ersetzt = true;
            }
    // The shown object shows what it will carry.
    for (std::size_t i = 0; i < 6; ++i) {
        grundschulden_[i][0]->setText(b.gs[i].Nr);
        grundschulden_[i][1]->setText(b.gs[i].Betrag);
        grundschulden_[i][2]->setText(b.gs[i].Bemerkung);
        grundschuldIDs_[i] = 0;
    }
    SetzeGeaendert(true);
    return true;
}

QString TErwerberGUI::FremdeSperreImBauvorhaben(int bauvorhabenID) const
{
    try {
        return TBauvorhaben::FremdeObjektsperre(bauvorhabenID);
    } catch (const DatenbankFehler&) {
        return QStringLiteral("?");
    }
}

void TErwerberGUI::ObjektGewaehlt(int zeile)
{
    if (fuellt_ || zeile < 0 || zeile >= int(ListeGezeigt().size()))
        return;
    Blatt* neu = &ListeGezeigt()[std::size_t(zeile)];
    if (neu == gezeigt_)
        return;
    if (!GUIzuFachkonzept_RechteSeite()) {
        // A refused field keeps its object in sight.
        fuellt_ = true;
        objektListe_->setCurrentRow(int(gezeigt_ - ListeGezeigt().data()));
        fuellt_ = false;
        return;
    }
    FachkonzeptZuGUI_RechteSeite(neu);
}

void TErwerberGUI::ListeUmgeschaltet(bool stellplaetze)
{
    if (fuellt_ || stellplaetze == stellplaetzeGezeigt_)
        return;
    if (!GUIzuFachkonzept_RechteSeite()) {
        fuellt_ = true;
        (stellplaetzeGezeigt_ ? stellplaetzeKnopf_ : wohneinheitenKnopf_)->setChecked(true);
        fuellt_ = false;
        return;
    }
    stellplaetzeGezeigt_ = stellplaetze;
    ObjektListeFuellen();
}

bool TErwerberGUI::Speichern()
{
    if (!GUIzuFachkonzept_RechteSeite())
        return false;
    if (!Schreiben())
        return false;  // the window stays open with the input and the locks
    Entsperren();
    return true;
}

void TErwerberGUI::Verwerfen()
{
    Speicherschalter().SetErwerberSpeichern(false);
    Speicherschalter().SetBauobjektSpeichern(false);
    Entsperren();
}

bool TErwerberGUI::Schreiben()
{
    if (erwerberVeraltet_) {
        // The last attempt was rolled back; its objects may carry what it did.
        auto neu = std::make_unique<TErwerber>();
        if (!neu->Einlesen(id_))
            return false;
        erwerber_ = std::move(neu);
        erwerberVeraltet_ = false;
    }
    for (const auto& [bauvorhaben, vorgaben] : kopien_) {
        const QString halter = FremdeSperreImBauvorhaben(bauvorhaben);
        if (!halter.isEmpty()) {
            meldeAchtung(u"Die Grundschulden können nicht auf alle Einheiten des Bauvorhabens übertragen werden.\n"
                         u"Ein Objekt des Bauvorhabens wird derzeit vom Benutzer " + halter + u" benutzt.");
            return false;
        }
    }
    const QStringList vorher = stammwerte(*erwerber_);
    felder_->Uebernehmen(*erwerber_);
    try {
        TDaten& daten = Daten();
        Transaktion t(daten);
        if (stammwerte(*erwerber_) != vorher)
            erwerber_->Schreiben(id_);
        for (const auto& [bauvorhaben, vorgaben] : kopien_)
            TBauvorhaben::GrundschuldenSetzen(bauvorhaben, vorgaben);
        for (const auto& e : erwerber_->Wohneinheiten())
            for (const Blatt& b : wohneinheiten_)
                if (b.ObjektID == e->ID)
                    BlattSchreiben(b, *e);
        for (const auto& s : erwerber_->Stellplaetze())
            for (const Blatt& b : stellplaetze_)
                if (b.ObjektID == s->ID)
                    BlattSchreiben(b, *s);
        t.bestaetige();
    } catch (const DatenbankFehler&) {
        erwerberVeraltet_ = true;
        MeldeDatenfehler();
        return false;
    }
    return true;
}

void TErwerberGUI::BlattSchreiben(const Blatt& b, TBauObjekt& objekt)
{
    // Only what the clerk changed is written.
    if (b.kv != b.kvGeladen) {
        TKaufvertrag& k = objekt.Kaufvertrag();
        k.Nr = b.kv.Nr;
        k.Datum = b.kv.Datum;
        k.Notar = b.kv.Notar;
        k.Notaranderkonto = b.kv.Notaranderkonto;
        k.MaBValt = b.kv.MaBValt;
        k.Speichern();
    }
    TGrundbucheintrag& e = objekt.Grundbucheintrag();
    if (b.gb != b.gbGeladen) {
        e.Amtsgericht = b.gb.Amtsgericht;
        e.von = b.gb.von;
        e.Band = b.gb.Band;
        e.Blatt = b.gb.Blatt;
        e.Gemarkung = b.gb.Gemarkung;
        e.Flur = b.gb.Flur;
        e.Flurstueck = b.gb.Flurstueck;
        e.Freistellungsverpflichtungsdatum = b.gb.Freistellung;
        e.Pfandfreigabe = b.gb.Pfandfreigabe;
        e.Bausonderkonto = b.gb.Bausonderkonto;
        e.Speichern();
    }

    if (b.ersetzt) {
        // The project copy ran a moment ago in this transaction: what the
        // rows show now replaces it.
        e.KinderLaden();
        while (!e.Grundschulden().empty())
            e.GrundschuldEntfernen(int(e.Grundschulden().size()) - 1);
    } else {
        for (const Grundschuldzeile& z : b.gs) {
            if (z.ID == 0)
                continue;
            const int i = indexVon(e.Grundschulden(), z.ID);
            if (i < 0)
                continue;
            if (z.Leer()) {
                e.GrundschuldEntfernen(i);
            } else if (const Grundschuldzeile* alt = geladeneZeile(b.gsGeladen, z.ID); !alt || !(*alt == z)) {
                TGrundschuld& g = *e.Grundschulden()[std::size_t(i)];
                g.Nr = nummer(z.Nr);
                g.Betrag = betrag(z.Betrag);
                g.Bemerkung = z.Bemerkung;
                g.Speichern();
            }
        }
    }
    for (const Grundschuldzeile& z : b.gs)
        if ((z.ID == 0 || b.ersetzt) && !z.Leer())
            e.GrundschuldHinzufuegen(nummer(z.Nr), z.Bemerkung, betrag(z.Betrag));

    for (const Vorrangzeile& z : b.vr) {
        if (z.ID == 0)
            continue;
        const int i = indexVon(e.Vorrangseinraeumungen(), z.ID);
        if (i < 0)
            continue;
        if (z.Leer()) {
            e.VorrangseinraeumungEntfernen(i);
        } else if (const Vorrangzeile* alt = geladeneZeile(b.vrGeladen, z.ID); !alt || !(*alt == z)) {
            TVorrangseinraeumung& v = *e.Vorrangseinraeumungen()[std::size_t(i)];
            v.Datum = z.Datum;
            v.Betrag = betrag(z.Betrag);
            v.Name = z.Name;
            v.Speichern();
        }
    }
    for (const Vorrangzeile& z : b.vr)
        if (z.ID == 0 && !z.Leer())
            e.VorrangseinraeumungHinzufuegen(z.Datum, z.Name, betrag(z.Betrag));
}
