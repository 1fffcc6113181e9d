// The print-parameters dialog's talk with the data: filling a panel from the
// chosen unit, and after "OK" the writes and the build. Every write takes the
// object's record lock first and reads the row anew under it, so a clerk who
// has the object open elsewhere keeps his data; that object is then left as
// it was and the user is told.

#include "documents/TFormularBenutzerEingabenGUI.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Erwerber.h"
#include "domain/Grundbucheintrag.h"
#include "domain/MaBVPlan.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Datum.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

using namespace Formularklassen;

namespace {

// The message for one refused lock, naming `halter`, the user who holds the record.
QString sperrtext(const QString& halter)
{
    return u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer " + halter + u" benutzt";
}

// The amount of a money entry; 0 for an empty one (the entry check refused
// every other text before "OK" closed the dialog).
double betrag(const QLineEdit* feld)
{
    return zahlen::leseZahl(feld->text()).value_or(0);
}

}  // namespace

// The chosen unit's database ID as text, the form the builders and GetKaufpreis take; empty when
// no unit is chosen.
QString TFormularBenutzerEingabenGUI::GewaehlteID(int formular) const
{
    const TWohneinheit* e = GewaehlteEinheit(formular);
    return e ? QString::number(e->ID) : QString();
}

TWohneinheit* TFormularBenutzerEingabenGUI::GewaehlteEinheit(int formular) const
{
    // The combo index is used as a position in the engine's unit list. FKzuGui adds the items in
    // list order, so index and position agree. A combo with no current item gives -1, which the
    // range check turns into nullptr.
    const auto& liste = formular_.GetBauobjektListe();
    // The two project forms take their general data from the first unit.
    const int i = einheiten_[formular] ? einheiten_[formular]->currentIndex() : 0;
    return i >= 0 && i < int(liste.size()) ? liste[i].get() : nullptr;
}

void TFormularBenutzerEingabenGUI::FKzuGui(int formular)
{
    QWidget* p = panels_[formular];
    // The blocker keeps clear, addItem and setCurrentIndex from emitting change signals while the
    // list is rebuilt. Each item is shown as "Bezeichnung (Nr)" and carries the unit's ID as data.
    if (QComboBox* wahl = einheiten_[formular]) {
        const QSignalBlocker sperre(wahl);
        wahl->clear();
        for (const auto& einheit : formular_.GetBauobjektListe())
            wahl->addItem(einheit->Bezeichnung + u" (" + QString::number(einheit->Nr) + u')', einheit->ID);
        wahl->setCurrentIndex(0);
    }
    // Form 2 shows the project's land register data from the first unit and returns at once,
    // because it has no buyer fields.
    if (formular == 2) {
        if (TWohneinheit* erste = GewaehlteEinheit(2)) {
            mitDatenfehlermeldung([&] {
                const TGrundbucheintrag& gb = erste->Grundbucheintrag();
                // The order matters: the i-th value goes into LMDEdit(i+2), so Amtsgericht lands
                // in LMDEdit2 and Flurstueck in LMDEdit8. Bauen reads them back as text(2) to
                // text(8).
                const QStringList werte = {gb.Amtsgericht, gb.von, gb.Band, gb.Blatt, gb.Gemarkung, gb.Flur, gb.Flurstueck};
                for (int i = 0; i < werte.size(); ++i)
                    p->findChild<QLineEdit*>(QStringLiteral("LMDEdit%1").arg(i + 2))->setText(werte[i]);
            });
        }
        NotarfelderFreigeben();
        return;
    }
    if (formular == 8)
        p->findChild<QLabel*>(QStringLiteral("Label1"))
            ->setText(Einstellungen().GetVorgabeAnrechnung1() ? QStringLiteral("/Zahlung") : QStringLiteral("/voll"));
    // Fills the unit-dependent fields from the first unit.
    EinheitGewechselt(formular);
    if (formular == 8) {
        // On opening the entries start as they are built; only a change of the unit resets them.
        p->findChild<QLineEdit*>(QStringLiteral("LMDEdit28"))->setText(QStringLiteral("0,00"));
    }
}

void TFormularBenutzerEingabenGUI::EinheitGewechselt(int formular)
{
    QWidget* p = panels_[formular];
    TWohneinheit* einheit = GewaehlteEinheit(formular);
    // With no unit, for example an empty project, the fields stay as they are.
    if (!einheit)
        return;
    const auto setze = [p](int nummer, const QString& text) {
        p->findChild<QLineEdit*>(QStringLiteral("LMDEdit%1").arg(nummer))->setText(text);
    };
    mitDatenfehlermeldung([&] {
        const TErwerber& erwerber = einheit->Erwerber();
        // Two names are joined with a comma, so "A" and "B" give "A, B"; an empty Name2 gives
        // Name1 alone.
        const QString name = erwerber.Name2.isEmpty() ? erwerber.Name1 : erwerber.Name1 + u", " + erwerber.Name2;
        // Each form keeps the buyer in its own edits: 15 in form 3, 22 in form 7, and 53 and 55 to
        // 58 in form 10. Form 8 fills its whole panel through BuergschaftsdatenFuellen.
        switch (formular) {
        case 3:
            setze(15, name);
            VorraengeFuellen();
            break;
        case 7:
            setze(22, name);
            break;
        case 8:
            BuergschaftsdatenFuellen(true);
            break;
        case 10:
            setze(53, erwerber.Anrede);
            setze(55, erwerber.Name1);
            setze(56, erwerber.Name2);
            setze(57, erwerber.Strasse);
            setze(58, erwerber.PLZ + u' ' + erwerber.Ort);
            break;
        default:
            break;
        }
    });
}

// One item per subordination of the unit's entry, unticked, carrying its row's ID.
void TFormularBenutzerEingabenGUI::VorraengeFuellen()
{
    auto* liste = panels_[3]->findChild<QListWidget*>(QStringLiteral("Vorraenge"));
    liste->clear();
    // Subordinations added for another unit are not written.
    neueVorraenge_.clear();
    TWohneinheit* einheit = GewaehlteEinheit(3);
    TGrundbucheintrag& gb = einheit->Grundbucheintrag();
    // Loads the entry's child rows, so that Vorrangseinraeumungen lists them.
    gb.KinderLaden();
    for (const auto& v : gb.Vorrangseinraeumungen()) {
        // The item text has three lines: the name, the amount after "EUR" and the date after
        // "vom".
        auto* eintrag = new QListWidgetItem(v->Name + u"\nEUR " + zahlen::alsGeld(v->Betrag) + u"\nvom " + v->Datum, liste);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        // Stored rows carry their ID here. VorraengeAnlegen takes only negative values as unsaved
        // entries and indexes neueVorraenge_ with -1-value, so -1 maps to 0 and -2 to 1. Bauen
        // matches the printed rows by this ID.
        eintrag->setData(Qt::UserRole, v->ID);
    }
}

// With `wechsel` true, meaning the unit changed, the amount, the file reference and the add tick
// are cleared before the unit's data is filled in again.
void TFormularBenutzerEingabenGUI::BuergschaftsdatenFuellen(bool wechsel)
{
    QWidget* p = panels_[8];
    // Redraw is held off across the many setText calls and resumed at the end of the method.
    SuspendRedraw(p, true);
    const auto setze = [p](int nummer, const QString& text) {
        p->findChild<QLineEdit*>(QStringLiteral("LMDEdit%1").arg(nummer))->setText(text);
    };
    if (wechsel) {
        setze(28, QStringLiteral("0,00"));
        setze(26, QString());
        p->findChild<QCheckBox*>(QStringLiteral("LMDCheckBox16"))->setChecked(false);
    }
    TWohneinheit* einheit = GewaehlteEinheit(8);
    const TErwerber& erwerber = einheit->Erwerber();
    setze(46, erwerber.Name2.isEmpty() ? erwerber.Name1 : erwerber.Name1 + u", " + erwerber.Name2);
    setze(45, einheit->AvalKontonummer);
    const auto kaufpreis = TStandardFormular::GetKaufpreis(QString::number(einheit->ID));
    // A price that is missing leaves the field empty rather than showing 0,00.
    setze(48, kaufpreis ? zahlen::alsGeld(*kaufpreis) : QString());
    const auto raten = RatenHolen(*einheit);
    geld::Cent summe = 0;
    // At most seven installments fill LMDEdit29 to LMDEdit35. A null installment counts as 0. From
    // the second one on, LMDEdit(38+k) shows the running total: k=1 writes 40, k=6 writes 44. Sums
    // are kept in whole cents, so 1000,10 plus 2000,20 gives exactly 300030 cents.
    for (int k = 0; k < int(raten.size()) && k < 7; ++k) {
        const geld::Cent rate = raten[k] ? geld::cent(raten[k]->Betrag) : 0;
        setze(29 + k, zahlen::alsGeld(geld::euro(rate)));
        summe += rate;
        if (k > 0)
            setze(38 + k, zahlen::alsGeld(geld::euro(summe)));
    }
    setze(36, zahlen::alsGeld(einheit->Buergschaft));
    // Edit 37 shows either the guarantee itself or the unit's Valuta, chosen by the setting
    // GetVorgabeAnrechnung2.
    setze(37, zahlen::alsGeld(Einstellungen().GetVorgabeAnrechnung2() ? einheit->Buergschaft : einheit->Valuta));
    SuspendRedraw(p, false);
}

// Returns false only when the database fails. A lock held by another user appends the holder to
// `gesperrt` and returns true, so loops over further units go on and the letter is still built.
bool TFormularBenutzerEingabenGUI::DatumSetzen(int bauobjektID, bool pfandfreigabe, QStringList& gesperrt)
{
    QString halter;
    // Sperren returns the lock holder's name; an empty result means the lock is now ours.
    if (!mitDatenfehlermeldung([&] { halter = TBauObjekt::Sperren(bauobjektID); }))
        return false;
    if (!halter.isEmpty()) {
        gesperrt.append(halter);
        return true;
    }
    const bool geschrieben = mitDatenfehlermeldung([&] {
        const auto gb = TGrundbucheintrag::FuerObjekt(bauobjektID);
        // A reference into the freshly loaded entry, so one code path writes either date.
        QString& datum = pfandfreigabe ? gb->Pfandfreigabe : gb->Freistellungsverpflichtungsdatum;
        // A date already there stays: it is the date of the first declaration.
        if (!datum.trimmed().isEmpty())
            return;
        datum = datum::heute();
        gb->Speichern();
    });
    // Runs whether the write succeeded or failed, once the lock was ours.
    TBauObjekt::Entsperren(bauobjektID);
    return geschrieben;
}

bool TFormularBenutzerEingabenGUI::VorraengeAnlegen(QStringList& gesperrt)
{
    if (neueVorraenge_.isEmpty())
        return true;
    TWohneinheit* einheit = GewaehlteEinheit(3);
    QString halter;
    if (!mitDatenfehlermeldung([&] { halter = TBauObjekt::Sperren(einheit->ID); }))
        return false;
    // Unlike DatumSetzen, a held lock returns false here, so the letter is not built without its
    // new rows.
    if (!halter.isEmpty()) {
        gesperrt.append(halter);
        return false;
    }
    auto* liste = panels_[3]->findChild<QListWidget*>(QStringLiteral("Vorraenge"));
    const bool geschrieben = mitDatenfehlermeldung([&] {
        // Every new row goes through one transaction, which is confirmed only after all inserts
        // have returned.
        Transaktion t(Daten());
        const auto gb = TGrundbucheintrag::FuerObjekt(einheit->ID);
        for (int i = 0; i < liste->count(); ++i) {
            QListWidgetItem* eintrag = liste->item(i);
            const int merker = eintrag->data(Qt::UserRole).toInt();
            if (merker >= 0)
                continue;
            const NeuerVorrang& neu = neueVorraenge_[-1 - merker];
            // The new row's ID replaces the negative marker. Bauen then matches this item by its
            // stored row, and a repeated run skips it.
            eintrag->setData(Qt::UserRole, gb->VorrangseinraeumungHinzufuegen(neu.Datum, neu.Name, neu.Betrag));
        }
        t.bestaetige();
    });
    TBauObjekt::Entsperren(einheit->ID);
    // Cleared only on success, so a failed run keeps the pending entries for the next "OK".
    if (geschrieben)
        neueVorraenge_.clear();
    return geschrieben;
}

bool TFormularBenutzerEingabenGUI::BuergschaftSchreiben(QStringList& gesperrt)
{
    QWidget* p = panels_[8];
    const int id = GewaehlteEinheit(8)->ID;
    QString halter;
    if (!mitDatenfehlermeldung([&] { halter = TBauObjekt::Sperren(id); }))
        return false;
    if (!halter.isEmpty()) {
        gesperrt.append(halter);
        return false;
    }
    const bool geschrieben = mitDatenfehlermeldung([&] {
        // The unit is reloaded under the lock, so adding works on the stored guarantee rather than
        // on the dialog's copy.
        const auto einheit = TWohneinheit::Laden(id);
        if (!einheit)
            throw DatenbankFehler(QStringLiteral("BauobjektEinlesen"), QStringLiteral("keine Einheit"), false);
        const double neu = betrag(p->findChild<QLineEdit*>(QStringLiteral("LMDEdit28")));
        const bool addieren = p->findChild<QCheckBox*>(QStringLiteral("LMDCheckBox16"))->isChecked();
        // Computed in cents. With the tick set, 5000,00 entered and 20000,00 stored give 2500000
        // cents, that is 25000,00. Without the tick the entered amount replaces the stored one.
        einheit->Buergschaft = geld::euro(geld::cent(neu) + (addieren ? geld::cent(einheit->Buergschaft) : 0));
        einheit->AvalKontonummer
            = zahlen::StripThousandsPoints(p->findChild<QLineEdit*>(QStringLiteral("LMDEdit45"))->text().trimmed());
        einheit->ZahlungsdatenSchreiben();
    });
    TBauObjekt::Entsperren(id);
    return geschrieben;
}

// What a confirmed form records. False when the form must not be built:
// the guarantee and the new subordinations are what their letters state.
bool TFormularBenutzerEingabenGUI::Schreiben(int formular)
{
    // A reader's letter records nothing: it shows the dates and sums as stored.
    if (NurLesen())
        return true;
    QStringList gesperrt;
    bool weiter = true;
    const auto& einheiten = formular_.GetBauobjektListe();
    switch (formular) {
    case 1:
        // Form 1 stamps the release-commitment date of the chosen unit; form 4 below stamps its
        // Pfandfreigabe date.
        weiter = DatumSetzen(GewaehlteEinheit(1)->ID, false, gesperrt);
        break;
    case 2:
    case 5: {
        // Forms 2 and 5 stamp every unit of the project: form 5 always, form 2 only when
        // DatumUebertrag is ticked.
        const bool pfand = formular == 5;
        const bool uebertragen
            = pfand || panels_[2]->findChild<QCheckBox*>(QStringLiteral("DatumUebertrag"))->isChecked();
        if (!uebertragen)
            break;
        fortschritt().zeige(10);
        const qint64 n = qint64(einheiten.size());
        for (qint64 i = 0; i < n && weiter; ++i) {
            // Progress moves from 10 to 90 across the units. With n=4 it shows 10, 30, 50 and 70
            // before each unit, then 100.
            fortschritt().zeige(int(10 + geld::teileHalbGerade(i * 80, n)));
            QStringList halter;
            // A refused lock on one unit does not stop the loop; only a database error, which sets
            // `weiter` to false, does.
            weiter = DatumSetzen(einheiten[i]->ID, pfand, halter);
            for (const QString& h : halter)
                gesperrt.append(einheiten[i]->Bezeichnung + u" (" + QString::number(einheiten[i]->Nr) + u"): " + h);
        }
        fortschritt().zeige(100);
        break;
    }
    case 3:
        weiter = VorraengeAnlegen(gesperrt);
        break;
    case 4:
        weiter = DatumSetzen(GewaehlteEinheit(4)->ID, true, gesperrt);
        break;
    case 8:
        weiter = BuergschaftSchreiben(gesperrt);
        break;
    default:
        break;
    }
    // A single refusal outside forms 2 and 5 gets the single-record message. A project-wide run
    // lists every unit it skipped, even when there is only one.
    if (gesperrt.size() == 1 && formular != 2 && formular != 5)
        meldeFehler(sperrtext(gesperrt.first()));
    else if (!gesperrt.isEmpty())
        meldeFehler(u"Diese Einheiten werden gerade von anderen Benutzern bearbeitet; ihr Datum wurde nicht "
                    u"eingetragen:\n"
                    + gesperrt.join(u'\n'));
    // For forms 1, 2, 4 and 5 a refused lock still returns true and the letter is built; forms 3
    // and 8 return false.
    return weiter;
}

bool TFormularBenutzerEingabenGUI::GuiZuFK(int formular)
{
    // Refuses when ergebnis_ is unset, when the form number is outside 1 to 10, or when no unit is
    // chosen.
    if (!ergebnis_ || formular < 1 || formular > 10 || !GewaehlteEinheit(formular))
        return false;
    // Forms 2 and 5 can write every unit, so progress opens at 5 or 10 and is closed after Bauen,
    // whether it succeeded or not.
    const bool mitWarten = formular == 2 || formular == 5;
    if (mitWarten)
        fortschritt().zeige(formular == 2 ? 5 : 10);
    const bool gebaut = Bauen(formular);
    if (mitWarten)
        fortschritt().schliesse();
    return gebaut;
}

// Fills the form's content object from the panel. It then reads the templates, the price and the
// general data, writes, and only then replaces the placeholders; a false from any step stops all
// later ones.
bool TFormularBenutzerEingabenGUI::Bauen(int formular)
{
    QWidget* p = panels_[formular];
    const auto text = [p](int nummer) {
        return p->findChild<QLineEdit*>(QStringLiteral("LMDEdit%1").arg(nummer))->text();
    };
    const auto an = [p](const char* name) { return p->findChild<QCheckBox*>(QLatin1String(name))->isChecked(); };
    const QString id = GewaehlteID(formular);

    std::unique_ptr<TFormularInhalt> inhalt;
    switch (formular) {
    case 1: {
        auto i = std::make_unique<TFreistellungWE>();
        i->Einheitsbezeichnung = GewaehlteEinheit(1)->Bezeichnung;
        i->ErklaerungGegenueberEinzelnem = an("ErklEin");
        i->Erklaerungsempfaenger = text(47);
        i->GemarkungDrucken = an("GemaDruck");
        i->StellplaetzeMitGrundbuch = an("SPGB");
        inhalt = std::move(i);
        break;
    }
    case 2: {
        auto i = std::make_unique<TFreistellungBV>();
        i->Zinssatz = text(1);
        i->Amtsgericht = text(2);
        i->GrundbuchVon = text(3);
        i->Band = text(4);
        i->Blatt = text(5);
        i->Gemarkung = text(6);
        i->Flur = text(7);
        i->Flurstueck = text(8);
        i->MitPreisliste = an("LMDCheckBox2");
        i->SchreibenAnNotar = an("LMDCheckBox1");
        i->NotarAnrede = text(9);
        i->NotarName = text(10);
        i->NotarStrasse = text(11);
        i->NotarOrt = text(12);
        i->Briefanrede = text(13);
        i->Treuhandauflage = an("LMDCheckBox4");
        inhalt = std::move(i);
        break;
    }
    case 3: {
        auto i = std::make_unique<TVorrangWE>();
        i->WeitereBank = text(16);
        i->WeitereGrundschuld = text(19);
        i->StellplaetzeMitGrundbuch = an("MitSPGB");
        i->GemarkungDrucken = an("LMDCheckBox5");
        inhalt = std::move(i);
        break;
    }
    case 4: {
        auto i = std::make_unique<TPfand>();
        i->Einzelgrundbuch = an("LMDCheckBox10");
        i->FlurstueckeVorGBBildung = an("LMDCheckBox9");
        // Plots before the land registers exist are named by district and parcel.
        i->GemarkungDrucken = an("LMDCheckBox8") || i->FlurstueckeVorGBBildung;
        inhalt = std::move(i);
        break;
    }
    case 5: {
        auto i = std::make_unique<TLoeBew>();
        i->GemarkungDrucken = an("LMDCheckBox7");
        i->AuchEinzeln = an("LMDCheckBox11");
        inhalt = std::move(i);
        break;
    }
    case 6: {
        auto i = std::make_unique<TSicherung>();
        i->BankErwerber = text(14);
        i->Aktenzeichen = text(20);
        i->Darlehen = betrag(p->findChild<QLineEdit*>(QStringLiteral("LMDEdit21")));
        // The Valuta comes from the chosen unit, not from the panel.
        i->Valuta = GewaehlteEinheit(6)->Valuta;
        i->GemarkungDrucken = an("LMDCheckBox12");
        i->SchreibenAnErwerber = an("LMDCheckBox13");
        i->SchreibenAnBautraeger = an("LMDCheckBox14");
        inhalt = std::move(i);
        break;
    }
    case 7: {
        auto i = std::make_unique<TAuszAnspr>();
        i->Bankname1 = text(23);
        i->Bankname2 = text(24);
        i->Strasse = text(17);
        i->PLZOrt = text(25);
        i->Grundschuldbetrag = betrag(p->findChild<QLineEdit*>(QStringLiteral("LMDEdit38")));
        i->Aktenzeichen = text(27);
        inhalt = std::move(i);
        break;
    }
    case 8: {
        auto i = std::make_unique<TBuergschaft>();
        i->Avalkonto = zahlen::StripThousandsPoints(text(45).trimmed());
        i->Buergschaftsbetrag = betrag(p->findChild<QLineEdit*>(QStringLiteral("LMDEdit28")));
        i->Aktenzeichen = text(26);
        i->Addieren = an("LMDCheckBox16");
        inhalt = std::move(i);
        break;
    }
    default: {
        // Forms 9 and 10 share one field layout. Form 10 uses the subclass TSchreibenErwerber, so
        // the same assignments fill it. Any other number would also land here, but GuiZuFK admits
        // only 1 to 10.
        std::unique_ptr<TSchreibenNotar> i;
        if (formular == 9)
            i = std::make_unique<TSchreibenNotar>();
        else
            i = std::make_unique<TSchreibenErwerber>();
        const bool notar = formular == 9;
        // The edit numbers are in the order Anrede, Name, Vorname, street and PLZ/Ort. Form 10's
        // numbers match those that EinheitGewechselt fills.
        const QList<int> nummern = notar ? QList<int>{59, 60, 61, 62, 63} : QList<int>{53, 55, 56, 57, 58};
        i->Anrede = text(nummern[0]);
        i->Name = text(nummern[1]);
        i->Vorname = text(nummern[2]);
        i->StrassePostfach = text(nummern[3]);
        i->PLZOrt = text(nummern[4]);
        i->Anlage = an(notar ? "LMDCheckBox18" : "LMDCheckBox17");
        inhalt = std::move(i);
        break;
    }
    }

    // Everything the letter needs is read before anything is written: a
    // template that cannot be read, a price or a unit that cannot be loaded
    // leave the database as it was, and the next "OK" writes once.
    if (const auto fehler = formular_.VorlagenLesen(formular, *inhalt)) {
        meldeFehler(*fehler + u"\nEs wurde nichts gespeichert.");
        return false;
    }
    // A price that cannot be read would print as 0,00: no letter, no write.
    if ((formular == 4 || formular == 5 || formular == 8) && !inhalt->KaufpreisLaden(id))
        return false;
    if (!formular_.AllgemeineDatenEinfuegen(id, *inhalt))
        return false;
    // Runs only after every read has succeeded. For form 3 it gives the new subordinations their
    // row IDs, which the matching below needs.
    if (!Schreiben(formular))
        return false;
    if (formular == 3) {
        // The subordinations just added print too; which ones print is
        // matched by their rows, not by their places.
        auto* liste = p->findChild<QListWidget*>(QStringLiteral("Vorraenge"));
        QList<int> gedruckt;
        // Collects the IDs of the ticked items; after Schreiben, new items already carry their
        // stored IDs.
        for (int i = 0; i < liste->count(); ++i) {
            if (liste->item(i)->checkState() == Qt::Checked)
                gedruckt.append(liste->item(i)->data(Qt::UserRole).toInt());
        }
        TVorrangListe vorraenge;
        const bool geladen = mitDatenfehlermeldung([&] {
            // The rows are reloaded from the database, so those just added by VorraengeAnlegen are
            // included, each with its Drucken flag.
            const auto gb = TGrundbucheintrag::FuerObjekt(GewaehlteEinheit(3)->ID);
            gb->KinderLaden();
            for (const auto& v : gb->Vorrangseinraeumungen())
                vorraenge.append(TVorrang{v->Datum, v->Betrag, v->Name, v->ID, gedruckt.contains(v->ID)});
        });
        if (!geladen)
            return false;
        inhalt->Vorraenge = vorraenge;
    }
    return formular_.PlatzhalterErsetzen(formular, *inhalt);
}
