/*
 * Edits a buyer's master data together with the land-register data of each unit and parking space
 * he holds. Oeffnen locks the buyer and all his objects, reads them, and copies each object into a
 * Blatt kept in wohneinheiten_ or stellplaetze_. The left list picks which Blatt the
 * TGrundbuchseite on the right shows, and every switch first writes the page back into the shown
 * Blatt. gezeigt_ points into those vectors, which change only in FelderLeer, where it is reset
 * too. Speichern writes everything in one transaction and then releases the locks.
 */
#include "editing/TErwerberGUI.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Garage.h"
#include "domain/Speicherschalter.h"
#include "domain/Wohneinheit.h"
#include "editing/Erwerberfelder.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString sperrText(const QString& halter)
{
    return u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer " + halter
        + u" benutzt";
}

// The ten master fields, compared before and after taking the input so that an unchanged buyer is
// not written.
QStringList stammwerte(const TErwerber& e)
{
    return {e.Kundennummer, e.Anrede, e.Name1, e.Name2, e.Strasse, e.PLZ, e.Ort, e.Telefon, e.Fax, e.Email};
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
    // The flag set here is consumed when the shown object is left, and it triggers the copy
    // question.
    rechts_ = new TGrundbuchseite(this, this);
    connect(rechts_, &TGrundbuchseite::grundschuldenGeaendert, this, [this] { grundschuldenGeaendert_ = true; });
    oben->addWidget(rechts_, 1);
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
    wohneinheitenKnopf_->setObjectName(QStringLiteral("ListeWohneinheiten"));
    stellplaetzeKnopf_->setObjectName(QStringLiteral("ListeStellplaetze"));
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

    // Both signals also fire on changes made by code, which is why the handlers ignore them while
    // fuellt_ is set.
    connect(objektListe_, &QListWidget::currentRowChanged, this, &TErwerberGUI::ObjektGewaehlt);
    connect(stellplaetzeKnopf_, &QRadioButton::toggled, this, &TErwerberGUI::ListeUmgeschaltet);
    return seite;
}

void TErwerberGUI::Zeige(int id)
{
    // The window can be shown again, so the lists, copies and pointer from the last buyer go
    // first.
    FelderLeer();
    if (!Oeffnen(id))
        return;
    exec();
}

// Locks the buyer, then all his objects. Each failure releases what is held before returning
// false. If the buyer is locked elsewhere, nothing of ours is held.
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
        // A non-empty result names the user holding one of his objects.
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
    // A buyer who is read but gone gets the message. Both failure cases release the buyer and
    // object locks.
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
        wohneinheiten_.push_back(Blatt::Von(*e));
    for (const auto& s : erwerber_->Stellplaetze())
        stellplaetze_.push_back(Blatt::Von(*s));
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
    rechts_->Leeren();
    wohneinheiten_.clear();
    stellplaetze_.clear();
    kopien_.clear();
    gezeigt_ = nullptr;
}

// E.g. two units and one parking space give "Erworbene Objekte : (3)". With none, the placeholder
// shows, the right side is hidden, and the list and both buttons are disabled.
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

    // fuellt_ makes ObjektGewaehlt ignore the rows changing, so the first object is shown directly
    // below without writing the old page into a Blatt.
    fuellt_ = true;
    objektListe_->clear();
    for (const Blatt& b : ListeGezeigt())
        objektListe_->addItem(b.Text);
    fuellt_ = false;
    if (ListeGezeigt().empty()) {
        // An empty list (a buyer of units only, say, on "Stellplätze") shows nothing to edit.
        gezeigt_ = nullptr;
        rechts_->Leeren();
        rechts_->setEnabled(false);
        return;
    }
    rechts_->setEnabled(true);
    fuellt_ = true;
    objektListe_->setCurrentRow(0);
    fuellt_ = false;
    FachkonzeptZuGUI_RechteSeite(&ListeGezeigt().front());
}

// The Grundschuld flag is cleared after Zeigen, so only edits made afterwards count for this
// object.
void TErwerberGUI::FachkonzeptZuGUI_RechteSeite(Blatt* b)
{
    gezeigt_ = b;
    rechts_->Zeigen(*b);
    grundschuldenGeaendert_ = false;
}

// A null gezeigt_ (empty list) has nothing to take over. The copy question's answer never blocks
// leaving the object.
bool TErwerberGUI::GUIzuFachkonzept_RechteSeite()
{
    if (!gezeigt_)
        return true;
    // A refused field keeps its object in sight and stops "OK".
    if (!FelderPruefen(rechts_))
        return false;
    rechts_->Uebernehmen(*gezeigt_);
    if (grundschuldenGeaendert_) {
        grundschuldenGeaendert_ = false;
        GrundschuldenUebernehmenAbfrage();
    }
    return true;
}

// "Nein" is the default button. E.g. units A and B in project 7 and parking C in project 9:
// changing A's charges copies them to B only, marks B as replaced, and stores kopien_[7]. A later
// copy for the same project overwrites it.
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
    const TGrundschuldVorgaben vorgaben = b.FuersBauvorhaben();
    kopien_[b.BauvorhabenID] = vorgaben;
    for (std::vector<Blatt>* liste : {&wohneinheiten_, &stellplaetze_})
        for (Blatt& andere : *liste)
            if (&andere != &b && andere.BauvorhabenID == b.BauvorhabenID) {
                andere.gs = b.gs;
                andere.ersetzt = true;
            }
    // The shown object shows what it will carry.
    rechts_->GrundschuldenZeigen(b);
    SetzeGeaendert(true);
    return true;
}

// A database error yields "?" as the holder, so callers refuse as if the project were locked.
QString TErwerberGUI::FremdeSperreImBauvorhaben(int bauvorhabenID) const
{
    try {
        return TBauvorhaben::FremdeObjektsperre(bauvorhabenID);
    } catch (const DatenbankFehler&) {
        return QStringLiteral("?");
    }
}

// Clicking the shown object again does nothing. On refusal, the old row is computed as the
// pointer's distance from the start of the shown vector.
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

// Only the parking button is connected: true means it was chosen, false means units were. On
// refusal, the previous button is checked again under fuellt_.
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

// The open page goes into its Blatt first, because Schreiben reads only the Blätter. Unlocking
// happens only after a successful write.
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

// Once a write has failed, the buyer is read afresh before the next try. Locks in the copied
// projects are checked again, since other clerks may have opened objects since the question.
// Inside the transaction, the master data goes first and only if changed, then the project-wide
// copies, then each Blatt onto the object with its ID. The work is confirmed only by bestaetige;
// an exception skips it and marks the buyer stale.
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
                    b.Schreiben(*e);
        for (const auto& s : erwerber_->Stellplaetze())
            for (const Blatt& b : stellplaetze_)
                if (b.ObjektID == s->ID)
                    b.Schreiben(*s);
        t.bestaetige();
    } catch (const DatenbankFehler&) {
        erwerberVeraltet_ = true;
        MeldeDatenfehler();
        return false;
    }
    return true;
}

// The two radio buttons that switch the left list.
QList<QWidget*> TErwerberGUI::Ansichtswahl() const
{
    return {wohneinheitenKnopf_, stellplaetzeKnopf_};
}
