/*
 * Edits the land register data of one object together with its buyer's master data, holding a lock
 * on the object and, when possible, on the buyer while open. Oeffnen locks the object, loads it
 * into blatt_ and erwerber_, and fills the page. Speichern checks the fields, takes the page back
 * into blatt_, and asks whether the release date and the land charges go to the whole project.
 * Schreiben then writes everything in one transaction before the locks are released. Automatic
 * writes through Speicherschalter are switched off on opening, on cancelling and on destruction,
 * so only Schreiben stores anything.
 */
#include "landregister/TGrundbuchGUI.h"

#include "datastore/TDaten.h"
#include "domain/Bauobjekt.h"
#include "domain/Datenfehler.h"
#include "domain/Speicherschalter.h"
#include "editing/Erwerberfelder.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString sperrText(const QString& halter)
{
    return u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer " + halter
        + u" benutzt";
}

QString kopieVerweigert(const QString& was, const QString& halter)
{
    return was + u" kann nicht auf alle Einheiten des Bauvorhabens übertragen werden.\n"
                 u"Ein Objekt des Bauvorhabens wird derzeit vom Benutzer " + halter + u" benutzt.";
}

QStringList stammwerte(const TErwerber& e)
{
    // These are the compared master fields; Schreiben writes the buyer only when this list differs
    // from the one taken at loading.
    return {e.Kundennummer, e.Anrede, e.Name1, e.Name2, e.Strasse, e.PLZ, e.Ort, e.Telefon, e.Fax, e.Email};
}

// Another user who holds an object of the project; "?" when that cannot be read.
QString fremdeSperre(int bauvorhabenID)
{
    try {
        // A read error must not abort the save. "?" is not empty, so the callers refuse the
        // project-wide copy.
        return TBauvorhaben::FremdeObjektsperre(bauvorhabenID);
    } catch (const DatenbankFehler&) {
        return QStringLiteral("?");
    }
}

}  // namespace

TGrundbuchGUI::TGrundbuchGUI(QWidget* eltern)
    : TStammdatenfenster(QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\n"
                                        "Wollen Sie wirklich abbrechen?"),
                         QStringLiteral("grundbuch"), eltern)
{
    setWindowTitle(QStringLiteral("Grundbuchdaten - Objekt"));
    objektText_ = new QLabel(this);
    objektText_->setObjectName(QStringLiteral("ObjektText"));
    QFont fett = objektText_->font();
    fett.setBold(true);
    objektText_->setFont(fett);

    seite_ = new TGrundbuchseite(this, this);
    // The flag is cleared again in FachkonzeptZuGUI and once the question about the charges has
    // been answered.
    connect(seite_, &TGrundbuchseite::grundschuldenGeaendert, this, [this] { grundschuldenGeaendert_ = true; });

    auto* oben = new QHBoxLayout;
    oben->addWidget(ErwerberSeite());
    oben->addWidget(seite_, 1);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(objektText_);
    aufbau->addLayout(oben);
    aufbau->addWidget(Knopfleiste());
}

TGrundbuchGUI::~TGrundbuchGUI()
{
    // Whichever way the window closed, nothing released later writes stale
    // values over a colleague's changes.
    Speicherschalter().SetErwerberSpeichern(false);
    Speicherschalter().SetBauobjektSpeichern(false);
}

QWidget* TGrundbuchGUI::ErwerberSeite()
{
    auto* seite = new QWidget(this);
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    erwerberGruppe_ = new QGroupBox(QStringLiteral("Erwerberdaten"), seite);
    erwerberGruppe_->setObjectName(QStringLiteral("Erwerberdaten"));
    auto* raster = new QGridLayout(erwerberGruppe_);
    felder_ = std::make_unique<TErwerberfelder>(this, raster, TErwerberfelder::Grundbuchfenster);
    erwerberGesperrt_ = new QLabel(
        QStringLiteral("Die Erwerberdaten sind derzeit durch einen anderen Benutzer gesperrt und  können nicht "
                       "geändert werden."),
        erwerberGruppe_);
    erwerberGesperrt_->setObjectName(QStringLiteral("ErwerberGesperrt"));
    erwerberGesperrt_->setWordWrap(true);
    erwerberGesperrt_->setStyleSheet(QStringLiteral("color: #b00000;"));
    // The label stays hidden until ErwerberSchreibschutz shows it.
    erwerberGesperrt_->hide();
    raster->addWidget(erwerberGesperrt_, raster->rowCount(), 0, 1, 3);
    spalte->addWidget(erwerberGruppe_);

    nichtVerkauft_ = new QLabel(QStringLiteral("Das Objekt ist noch nicht verkauft."), seite);
    nichtVerkauft_->setObjectName(QStringLiteral("NichtVerkauft"));
    nichtVerkauft_->setAlignment(Qt::AlignCenter);
    nichtVerkauft_->setMinimumWidth(300);
    nichtVerkauft_->hide();
    spalte->addWidget(nichtVerkauft_);
    spalte->addStretch();
    return seite;
}

void TGrundbuchGUI::Zeige(int id)
{
    if (!Oeffnen(id))
        return;
    // The call is modal; the locks are released in Speichern or Verwerfen.
    exec();
}

bool TGrundbuchGUI::Oeffnen(int id)
{
    // This window writes explicitly, in one transaction: no object it
    // releases meanwhile may write itself back.
    Speicherschalter().SetErwerberSpeichern(false);
    Speicherschalter().SetBauobjektSpeichern(false);
    id_ = id;
    try {
        // An empty holder means this window got the lock; otherwise it opens nothing and holds no
        // lock.
        if (const QString halter = TBauObjekt::Sperren(id); !halter.isEmpty()) {
            meldeFehler(sperrText(halter));
            return false;
        }
        std::unique_ptr<TBauObjekt> objekt = TBauObjekt::Laden(id);
        if (!objekt) {
            meldeAchtung(QStringLiteral("Das Objekt ist nicht mehr vorhanden."));
            // The lock just taken is released before the window gives up.
            TBauObjekt::Entsperren(id);
            return false;
        }
        blatt_ = TGrundbuchblatt::Von(*objekt);
        objektText_->setText(blatt_.Text);
        if (objekt->IstVerkauft()) {
            erwerber_ = std::make_unique<TErwerber>();
            // DatenEinlesen reports failure by its return value; the object lock is then released
            // and the window does not open.
            if (!erwerber_->DatenEinlesen(objekt->ErwerberID)) {
                Entsperren();
                return false;
            }
            if (erwerber_->Vorhanden)
                erwerberGehalten_ = TErwerber::Sperren(objekt->ErwerberID).isEmpty();
            else
                erwerber_.reset();  // a buyer row gone: nothing to show or write
        }
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        Entsperren();
        return false;
    }
    FachkonzeptZuGUI();
    return true;
}

void TGrundbuchGUI::FachkonzeptZuGUI()
{
    // An object counts as sold only while a buyer was loaded. An unsold object, or one whose buyer
    // row is gone, shows the note instead of the fields.
    const bool verkauft = erwerber_ != nullptr;
    erwerberGruppe_->setVisible(verkauft);
    nichtVerkauft_->setVisible(!verkauft);
    felder_->Leeren();
    if (verkauft) {
        felder_->Zeigen(*erwerber_);
        // This snapshot is what Schreiben compares against to decide whether the buyer changed.
        erwerberGeladen_ = stammwerte(*erwerber_);
        if (!erwerberGehalten_)
            ErwerberSchreibschutz();
    }
    seite_->Zeigen(blatt_);
    // Cleared after filling, so merely showing the data does not count as a change.
    grundschuldenGeaendert_ = false;
    SetzeGeaendert(false);
}

void TGrundbuchGUI::ErwerberSchreibschutz()
{
    for (QLineEdit* f : {felder_->Kundennummer, felder_->Name1, felder_->Name2, felder_->Strasse, felder_->PLZ,
                         felder_->Ort, felder_->Telefon, felder_->Fax, felder_->Email}) {
        f->setReadOnly(true);
        // Read-only looks it: the field takes the window's colour.
        QPalette farben = f->palette();
        farben.setColor(QPalette::Base, farben.color(QPalette::Window));
        f->setPalette(farben);
    }
    felder_->Anrede->setEnabled(false);
    erwerberGesperrt_->show();
}

bool TGrundbuchGUI::Speichern()
{
    if (!FelderPruefen(this))
        return false;
    // The page goes into blatt_ before the questions, which compare blatt_.gb with gbGeladen.
    seite_->Uebernehmen(blatt_);
    if (!FreistellungAbfrage() || !GrundschuldenAbfrage())
        return false;
    if (!Schreiben())
        return false;  // the window stays open with the input and the locks
    Entsperren();
    return true;
}

bool TGrundbuchGUI::FreistellungAbfrage()
{
    // Only a date the clerk changed is offered to the whole project: merely
    // passing through the field must not copy an old or empty date everywhere.
    datumKopieren_ = false;
    // A date equal to the loaded one skips the question and is never copied.
    if (blatt_.gb.Freistellung == blatt_.gbGeladen.Freistellung)
        return true;
    // Nein is the default. Answering it keeps the date for this object only, and the save goes on.
    if (!frageJaNein(QStringLiteral("Sie haben das Datum der Freistellungsverpflichtung geändert.\nSollen diese "
                                    "Einträge auf alle Einheiten des \nBauvorhabens übertragen werden?"),
                     QStringLiteral("Achtung"), Nein))
        return true;
    // Another clerk's open object would write its old date back.
    if (const QString halter = fremdeSperre(blatt_.BauvorhabenID); !halter.isEmpty()) {
        meldeAchtung(kopieVerweigert(QStringLiteral("Das Datum der Freistellungsverpflichtung"), halter));
        // Returning false stops the save; the window stays open with the input.
        return false;
    }
    datumKopieren_ = true;
    return true;
}

bool TGrundbuchGUI::GrundschuldenAbfrage()
{
    if (!grundschuldenGeaendert_)
        return true;
    if (!frageJaNein(QStringLiteral("Sie haben die Grundschuldeneinträge geändert. \nSollen diese Einträge auf "
                                    "alle Einheiten des \nBauvorhabens übertragen werden?"),
                     QStringLiteral("Achtung"), Nein)) {
        // When declined, the charges are written for this object only, and the question is not
        // asked again on the next OK.
        grundschuldenGeaendert_ = false;
        return true;
    }
    if (const QString halter = fremdeSperre(blatt_.BauvorhabenID); !halter.isEmpty()) {
        meldeAchtung(kopieVerweigert(QStringLiteral("Die Grundschulden"), halter));
        return false;
    }
    grundschuldenGeaendert_ = false;
    // kopie_ is kept until Schreiben, which sets the charges of the whole project from it.
    kopie_ = blatt_.FuersBauvorhaben();
    // The rows show what the object will carry.
    seite_->GrundschuldenZeigen(blatt_);
    return true;
}

bool TGrundbuchGUI::Schreiben()
{
    // The fields go into the buyer only while this window holds his lock; a read-only buyer keeps
    // his loaded values.
    if (erwerber_ && erwerberGehalten_)
        felder_->Uebernehmen(*erwerber_);
    try {
        TDaten& daten = Daten();
        // Every write below counts only once bestaetige is reached; a thrown DatenbankFehler skips
        // it, and the catch shows the error.
        Transaktion t(daten);
        // A buyer held by another user is not written, whatever the fields hold.
        if (erwerber_ && erwerberGehalten_ && stammwerte(*erwerber_) != erwerberGeladen_)
            erwerber_->Schreiben(erwerber_->ID);
        // datumKopieren_ and kopie_ are set only after an explicit yes to the questions in
        // Speichern.
        if (datumKopieren_)
            TBauvorhaben::FreistellungsdatumSetzen(blatt_.BauvorhabenID, blatt_.gb.Freistellung);
        if (kopie_)
            TBauvorhaben::GrundschuldenSetzen(blatt_.BauvorhabenID, *kopie_);
        // Loaded afresh for every attempt: a rolled-back one leaves nothing
        // behind in memory either.
        const std::unique_ptr<TBauObjekt> objekt = TBauObjekt::Laden(id_);
        if (!objekt)
            throw DatenbankFehler(QStringLiteral("BauobjektEinlesen"), QStringLiteral("Objekt fehlt"), false);
        blatt_.Schreiben(*objekt);
        t.bestaetige();
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        // False keeps the window open with its input and locks.
        return false;
    }
    return true;
}

void TGrundbuchGUI::Verwerfen()
{
    // Switched off again before releasing, so no released object writes its values back.
    Speicherschalter().SetErwerberSpeichern(false);
    Speicherschalter().SetBauobjektSpeichern(false);
    Entsperren();
}

void TGrundbuchGUI::Entsperren()
{
    // The buyer lock is released only when this window obtained it; a lock held by another user is
    // left alone.
    TBauObjekt::Entsperren(id_);
    if (erwerber_ && erwerberGehalten_)
        TErwerber::Entsperren(erwerber_->ID);
}
