// The ten standard forms. Each replaces its placeholders in the order given
// here: matching ignores case and word ends, so an earlier placeholder that
// begins a later one would take it away.

#include "documents/TStandardFormular.h"

#include "documents/Formularhilfen.h"
#include "domain/Einstellungen.h"
#include "domain/Garage.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Datum.h"
#include "platform/core/Geld.h"
#include "platform/core/Zahlen.h"

using namespace Formularklassen;

namespace {

const QString zeilenende = QStringLiteral("\n");

using zahlen::alsGeld;

// "Kassel, den 10.12.2026"; the notary's cover letter leaves out "den".
QString ortUndDatum(bool mitDen = true)
{
    // Yields the place of business from the settings, a separator and today's date, in that order;
    // with `mitDen` false the separator is only a comma, as used for the notary's cover letter.
    return Einstellungen().GetSitz() + (mitDen ? u", den " : u", ") + datum::heute();
}

QString institut()
{
    // The first name line of the settings; every form puts it into `$IN`, and `SicherungEditieren`
    // trims it first.
    return Einstellungen().GetName1();
}

QString briefkopfblock()
{
    // Letterhead text, a line break, then place and date with "den"; the letters put this into
    // `$BR`. The notary cover letter in `FreiBVEditieren` builds its own without the line break
    // and without "den".
    return Briefkopftext() + zeilenende + ortUndDatum();
}

QString anschriftLang(const TFormularInhalt& i)
{
    // Five lines: salutation, "Name1, Name2", street, an empty line, then postcode and town
    // separated by one space.
    return i.EWAnrede + zeilenende + i.EWName1 + u", " + i.EWName2 + zeilenende + i.EWStrasse + zeilenende
           + zeilenende + i.EWPLZ + u' ' + i.EWOrt;
}

// The buyer: the name, then street and place on one line.
QString anschriftKurz(const TFormularInhalt& i)
{
    return i.EWName1 + u", " + i.EWName2 + zeilenende + i.EWStrasse + u", " + i.EWPLZ + u' ' + i.EWOrt;
}

TGrundbuchListe auswahl(const TGrundbuchListe& alle, bool mitStellplaetzen)
{
    // With parking objects that have their own land register entries, every entry is listed;
    // otherwise only the first, the object's own. For example, three entries with the flag off
    // give one line. An empty list stays empty either way.
    return mitStellplaetzen || alle.isEmpty() ? alle : alle.mid(0, 1);
}

QString grundbuchzeilen(const TGrundbuchListe& liste, const QString& nummerierung)
{
    // One line per entry, "Von, Band B," followed by `nummerierung` and the sheet number. No space
    // is added after the comma, so any spacing must come from `nummerierung`. An empty list gives
    // an empty text, so the placeholder simply disappears.
    QString text;
    for (const TGrundbuch& g : liste)
        text += g.Von + u", Band " + g.Band + u',' + nummerierung + g.Blatt + zeilenende;
    return text;
}

QString bezirkszeilen(const TGrundbuchListe& liste)
{
    // One line per entry with district, Flur and parcel, in the same order as `grundbuchzeilen` so
    // both blocks line up entry by entry.
    QString text;
    for (const TGrundbuch& g : liste)
        text += u"Gemarkung " + g.Gemarkung + u", Flur " + g.Flur + u", Flurstück " + g.Flurstueck + zeilenende;
    return text;
}

QString wiederholt(const QString& zeile, qsizetype anzahl)
{
    // Repeats `zeile` `anzahl` times, each followed by a line break, so that a constant column
    // gets as many rows as the land charges beside it; zero gives an empty text.
    QString text;
    for (qsizetype k = 0; k < anzahl; ++k)
        text += zeile + zeilenende;
    return text;
}

// The smaller of the land charges and the price names the value a notary
// charges for; with the setting off nothing is said.
QString kostenwert(const TFormularInhalt& i)
{
    if (!Einstellungen().GetKaufpreisPfandentlassung())
        return {};
    // Amounts are added as whole cents rather than as floating values, so the sum does not drift.
    // For example, charges of 100000 and 50000 against a price of 120000 state 120000. With no
    // land charges the sum is 0, and 0 is what is stated.
    geld::Cent summe = 0;
    for (const TGrundschuld& g : i.Grundschulden)
        summe += geld::cent(g.Betrag);
    const geld::Cent kaufpreis = geld::cent(i.Kaufpreis);
    return u"Zur Kostenberechnung wird als Wert des freigegebenen Anteils EUR "
           + alsGeld(geld::euro(std::min(summe, kaufpreis))) + u" angegeben.";
}

template <typename Objekte>
TTabelle preisliste(const Objekte* objekte)
{
    // A null pointer gives an empty table. Otherwise there is one row per object:
    // "Bezeichnung(Nr)" beside its formatted price. `preislisteEinsetzen` then only removes the
    // placeholder.
    TTabelle zeilen;
    if (objekte)
        for (const auto& o : *objekte)
            zeilen.append({o->Bezeichnung + u'(' + QString::number(o->Nr) + u')', alsGeld(o->Kaufpreis)});
    return zeilen;
}

}  // namespace

// The three land charge placeholders stand side by side in a template, so
// that number, currency and amount each form a column.
void TStandardFormular::grundschuldspalten(const TFormularInhalt& inhalt, const QString& waehrung)
{
    // Every number and amount ends in a line break, so row k of each column belongs to land charge
    // k.
    QString nummern, betraege;
    for (const TGrundschuld& g : inhalt.Grundschulden) {
        nummern += g.Nr + zeilenende;
        betraege += alsGeld(g.Betrag) + zeilenende;
    }
    SuchenUndErsetzen(QStringLiteral("$Nr"), nummern);
    // The currency column repeats `waehrung` once per land charge, so it has as many rows as the
    // other two columns.
    SuchenUndErsetzen(QStringLiteral("$EUR"), wiederholt(waehrung, inhalt.Grundschulden.size()));
    SuchenUndErsetzen(QStringLiteral("$SM"), betraege);
}

void TStandardFormular::preislisteEinsetzen(const TTabelle& zeilen)
{
    // Without rows there is no table to insert, and the placeholder is only removed.
    if (zeilen.isEmpty()) {
        SuchenUndErsetzen(QStringLiteral("$Nr"), {});
        return;
    }
    // The search starts at the top of the whole document each time. This only works because every
    // earlier `$Nr`, in the main text and on earlier price list pages, has already been replaced.
    // One left behind would receive this table.
    dokument_.caretAnAnfang();
    while (dokument_.suche(QStringLiteral("$Nr"))) {
        // The rows write in the placeholder's font.
        QTextCursor& caret = dokument_.caret();
        const QTextCharFormat schrift = caret.charFormat();
        // Removing the found placeholder before the table goes in keeps the next search from
        // finding the same spot again.
        caret.removeSelectedText();
        caret.setCharFormat(schrift);
        TabelleErzeugen(zeilen);
    }
}

bool TStandardFormular::FreiWeEditieren(const TFreistellungWE& i)
{
    // If the templates for form 1 cannot be read, nothing is filled and false goes back.
    if (!vorlagenLesen(benoetigteVorlagen(1, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$EW"), i.EWName1 + u", " + i.EWName2);
    SuchenUndErsetzen(QStringLiteral("$EO"), i.EWOrt);
    SuchenUndErsetzen(QStringLiteral("$PLZ"), i.EWPLZ);
    SuchenUndErsetzen(QStringLiteral("$ESTR"), i.EWStrasse);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    // The unit's name is followed by each parking object as ", Bezeichnung(Nr) " with a trailing
    // space. For example, "Whg 3" with garage 12 becomes "Whg 3, Garage(12) ".
    QString einheit = i.Einheitsbezeichnung;
    for (const TStellplatz& s : i.Stellplaetze)
        einheit += u", " + s.Bezeichnung + u'(' + QString::number(s.Nr) + u") ";
    SuchenUndErsetzen(QStringLiteral("$BE"), einheit);
    SuchenUndErsetzen(QStringLiteral("$UN"), i.KVNr);
    SuchenUndErsetzen(QStringLiteral("$UD"), i.KVDatum);
    SuchenUndErsetzen(QStringLiteral("$NO"), i.KVNotar);
    SuchenUndErsetzen(QStringLiteral("$AG"), i.GBAmtsgericht);
    // `$GB` and `$GK` are built from the same selection, so their lines stay in step.
    const TGrundbuchListe grundbuecher = auswahl(i.Grundbuecher, i.StellplaetzeMitGrundbuch);
    SuchenUndErsetzen(QStringLiteral("$GB"), grundbuchzeilen(grundbuecher, nummerierung_));
    // With the district print switched off, the empty text removes the placeholder.
    SuchenUndErsetzen(QStringLiteral("$GK"), i.GemarkungDrucken ? bezirkszeilen(grundbuecher) : QString());
    grundschuldspalten(i, QStringLiteral("EUR"));
    // Only a declaration to a single recipient names that recipient; otherwise the placeholder is
    // dropped.
    SuchenUndErsetzen(QStringLiteral("$GÜ"), i.ErklaerungGegenueberEinzelnem
                                                 ? u" gegenüber der " + i.Erklaerungsempfaenger
                                                 : QString());
    SuchenUndErsetzen(QStringLiteral("$KNT"), i.BVKonto);
    SuchenUndErsetzen(QStringLiteral("$BS"), ortUndDatum());
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    return true;
}

bool TStandardFormular::FreiBVEditieren(const TFreistellungBV& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(2, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$AG"), i.Amtsgericht);
    // This form has a single land register, given inline as "von X, Band B," then `nummerierung_`
    // and the sheet number.
    SuchenUndErsetzen(QStringLiteral("$GB"), u"von " + i.GrundbuchVon + u", Band " + i.Band + u',' + nummerierung_ + i.Blatt);
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$GK"), u"Gemarkung " + i.Gemarkung + u", Flur " + i.Flur + u", Flurstück/e "
                                                 + i.Flurstueck);
    grundschuldspalten(i, QStringLiteral("EUR"));
    // One interest line per land charge, so the interest column lines up with the number and
    // amount columns.
    SuchenUndErsetzen(QStringLiteral("$PRZNT"),
                      wiederholt(u"nebst " + i.Zinssatz + u"% jährliche Zinsen", i.Grundschulden.size()));
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$KNT"), i.BVKonto);
    SuchenUndErsetzen(QStringLiteral("$BS"), ortUndDatum());
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    // Since matching ignores case, `$ANL` and `$Anl` are the same placeholder. Without price
    // lists, two line breaks take the place of the annex note.
    if (i.MitPreisliste)
        SuchenUndErsetzen(QStringLiteral("$ANL"), u"Anlage:" + zeilenende + u"Preisliste/n" + zeilenende + zeilenende);
    else
        SuchenUndErsetzen(QStringLiteral("$Anl"), zeilenende + zeilenende);

    // Appended templates are numbered from 1 in the order they are appended. With price lists the
    // units take 1, the parking objects 2 and the notary letter 3; without them the letter is 1.
    int naechste = 1;
    if (i.MitPreisliste) {
        const TTabelle einheiten = preisliste(i.Einheiten);
        const TTabelle stellplaetze = preisliste(i.StellplatzObjekte);
        // Units first, then parking objects. Each page brings its own date, developer and project
        // placeholders, which are filled right after it is appended.
        for (const TTabelle* liste : {&einheiten, &stellplaetze}) {
            vorlageAnhaengen(naechste++);
            SuchenUndErsetzen(QStringLiteral("$DT"), datum::heute());
            SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
            SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
            // The main text's `$Nr` was already filled by `grundschuldspalten`, so the search from
            // the top reaches only this page's placeholder.
            preislisteEinsetzen(*liste);
        }
    }
    if (i.SchreibenAnNotar) {
        vorlageAnhaengen(naechste);
        SuchenUndErsetzen(QStringLiteral("$NA"), i.NotarAnrede);
        SuchenUndErsetzen(QStringLiteral("$NN"), i.NotarName);
        SuchenUndErsetzen(QStringLiteral("$NS"), i.NotarStrasse);
        SuchenUndErsetzen(QStringLiteral("$NO"), i.NotarOrt);
        // Letterhead directly followed by place and date, without "den" and without a line break
        // between them.
        SuchenUndErsetzen(QStringLiteral("$BR"), Briefkopftext() + ortUndDatum(false));
        SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
        SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
        SuchenUndErsetzen(QStringLiteral("$hr"), QStringLiteral("Freistellungsverpflichtungserklärung"));
        SuchenUndErsetzen(QStringLiteral("$ANRDE"), i.Briefanrede);
        SuchenUndErsetzen(QStringLiteral("$IN"), institut());
        // The annex note names both price lists, or is removed when none were appended.
        SuchenUndErsetzen(QStringLiteral("$ANL"), i.MitPreisliste ? u"Anlage:" + zeilenende + u"Preisliste Einheiten"
                                                                        + zeilenende + u"Preisliste Kfz-Stellplätze/Garagen"
                                                                  : QString());
    }
    return true;
}

bool TStandardFormular::VorrangEditieren(const TVorrangWE& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(3, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    // Three lines: name, street and town. This form leaves out the postcode, unlike
    // `PfandentlassungEditieren`.
    SuchenUndErsetzen(QStringLiteral("$EW"), i.EWName1 + u", " + i.EWName2 + zeilenende + i.EWStrasse + zeilenende + i.EWOrt);
    SuchenUndErsetzen(QStringLiteral("$AG"), i.GBAmtsgericht);
    const TGrundbuchListe grundbuecher = auswahl(i.Grundbuecher, i.StellplaetzeMitGrundbuch);
    SuchenUndErsetzen(QStringLiteral("$GB"), grundbuchzeilen(grundbuecher, nummerierung_));
    SuchenUndErsetzen(QStringLiteral("$GK"), i.GemarkungDrucken ? bezirkszeilen(grundbuecher) : QString());
    grundschuldspalten(i, QStringLiteral("EUR"));
    // Only the priorities marked for printing appear. Each block starts with a line break and
    // takes three lines: the "EUR" amount, then "zu Gunsten" with the name. With none marked the
    // placeholder is removed.
    QString vorraenge;
    for (const TVorrang& v : i.Vorraenge)
        if (v.Drucken)
            vorraenge += zeilenende + u"EUR " + alsGeld(v.Betrag) + zeilenende + u"zu Gunsten " + v.Name + zeilenende;
    SuchenUndErsetzen(QStringLiteral("$BE"), vorraenge);
    SuchenUndErsetzen(QStringLiteral("$DAT"), ortUndDatum());
    // Without a name the line is not printed at all.
    SuchenUndErsetzen(QStringLiteral("$IN"), institut().isEmpty() ? QString() : institut() + zeilenende);
    return true;
}

bool TStandardFormular::PfandentlassungEditieren(const TPfand& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(4, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$EW"), i.EWName1 + u", " + i.EWName2 + zeilenende + i.EWStrasse + zeilenende
                                                 + i.EWPLZ + u' ' + i.EWOrt);
    SuchenUndErsetzen(QStringLiteral("$AG"), i.GBAmtsgericht);
    // This form lists every land register entry, without the parking object selection used for
    // forms 1 and 3.
    SuchenUndErsetzen(QStringLiteral("$GB"), grundbuchzeilen(i.Grundbuecher, nummerierung_));
    SuchenUndErsetzen(QStringLiteral("$GK"), i.GemarkungDrucken ? bezirkszeilen(i.Grundbuecher) : QString());
    grundschuldspalten(i, QStringLiteral("EUR"));
    // The closing deletion sentence shared by the two cases that release a whole land register.
    const QString loeschung = QStringLiteral(
        "Sofern die Grundschuld nur noch auf dem vorgenannten Grundbuch lastet und keine Mithaft mehr in anderen "
        "Grundbüchern besteht, bewilligen wir die Löschung der Grundschuld im Grundbuch.");
    QString art;
    // Parcels released before their land register exists take precedence over the single land
    // register flag. Only when both flags are off does the text release the special ownership and
    // co-ownership shares.
    if (i.FlurstueckeVorGBBildung)
        art = u"Wir entlassen hiermit das/die vorbezeichnete/n Flurstück/e aus der Mithaft für die Grundschuld "
              u"einschließlich Zinsen und Nebenleistungen und bewilligen die lastenfreie Abschreibung im Grundbuch."
              + zeilenende
              + u"Sofern die Grundschuld nur noch auf dem/den vorgenannten Flurstück/en lastet, bewilligen wir die "
                u"Löschung der Grundschuld im Grundbuch.";
    else if (i.Einzelgrundbuch)
        art = u"Wir entlassen hiermit das/die in dem Grundbuch eingetragene Grundstück/e aus der Mithaft für die "
              u"Grundschuld einschließlich Zinsen und Nebenleistungen und bewilligen die lastenfreie Abschreibung "
              u"im Grundbuch."
              + zeilenende + loeschung;
    else
        art = u"Wir entlassen hiermit das in dem Grundbuch eingetragene Sondereigentum und die verzeichneten "
              u"Miteigentumsanteile am Grundstück aus der Mithaft für die Grundschuld einschließlich Zinsen und "
              u"Nebenleistungen und bewilligen die lastenfreie Abschreibung im Grundbuch."
              + zeilenende + loeschung;
    SuchenUndErsetzen(QStringLiteral("$ART"), art);
    // Empty when the cost value setting is off, so `$KB` then disappears.
    SuchenUndErsetzen(QStringLiteral("$KB"), kostenwert(i));
    SuchenUndErsetzen(QStringLiteral("$DAT"), ortUndDatum());
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    return true;
}

bool TStandardFormular::LoeBewEditieren(const TLoeBew& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(5, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$AG"), i.GBAmtsgericht);
    SuchenUndErsetzen(QStringLiteral("$GB"), grundbuchzeilen(i.Grundbuecher, nummerierung_));
    SuchenUndErsetzen(QStringLiteral("$GK"), i.GemarkungDrucken ? bezirkszeilen(i.Grundbuecher) : QString());
    // The currency carries a trailing space here, so each row reads "EUR " followed by its amount
    // in the template.
    grundschuldspalten(i, QStringLiteral("EUR "));
    // With case-insensitive matching, `$art` also matches `$ART`. The sentence is followed by its
    // own line break, and is removed when the deed may not be used per register.
    SuchenUndErsetzen(QStringLiteral("$art"), i.AuchEinzeln
                                                  ? u"Wir erklären ausdrücklich, dass diese Urkunde auch einzeln für "
                                                    u"jedes der vorgenannten Grundbücher verfügt werden darf."
                                                        + zeilenende
                                                  : QString());
    SuchenUndErsetzen(QStringLiteral("$KB"), kostenwert(i));
    SuchenUndErsetzen(QStringLiteral("$DAT"), ortUndDatum());
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    return true;
}

bool TStandardFormular::SicherungEditieren(const TSicherung& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(6, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$FB"), institut());
    SuchenUndErsetzen(QStringLiteral("$EW"), anschriftKurz(i));
    // Two lines: the deed number and date, then the notary.
    SuchenUndErsetzen(QStringLiteral("$KV"), u"UR-Nr. " + i.KVNr + u" vom " + i.KVDatum + zeilenende + u"des Notars "
                                                 + i.KVNotar);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$AG"), i.GBAmtsgericht);
    SuchenUndErsetzen(QStringLiteral("$GB"), grundbuchzeilen(i.Grundbuecher, nummerierung_));
    SuchenUndErsetzen(QStringLiteral("$GK"), i.GemarkungDrucken ? bezirkszeilen(i.Grundbuecher) : QString());
    SuchenUndErsetzen(QStringLiteral("$DG"), i.BankErwerber);
    SuchenUndErsetzen(QStringLiteral("$DL"), alsGeld(i.Darlehen));
    SuchenUndErsetzen(QStringLiteral("$AZ"), i.Aktenzeichen);
    // The paid-out amount is tested as whole cents. Any non-zero amount is quoted; zero reads
    // "noch nicht".
    SuchenUndErsetzen(QStringLiteral("$VAL"), geld::cent(i.Valuta) != 0 ? u"bereits mit EUR " + alsGeld(i.Valuta)
                                                                         : QStringLiteral("noch nicht"));
    SuchenUndErsetzen(QStringLiteral("$BSK"), i.BVKonto);
    SuchenUndErsetzen(QStringLiteral("$IN"), institut().trimmed());
    SuchenUndErsetzen(QStringLiteral("$BLZ"), Einstellungen().GetBankleitzahl());
    SuchenUndErsetzen(QStringLiteral("$DAT"), ortUndDatum());

    // The buyer's letter is appended first. The developer's letter is number 2 when both are
    // wanted, otherwise 1.
    int naechste = 1;
    if (i.SchreibenAnErwerber) {
        vorlageAnhaengen(naechste++);
        SuchenUndErsetzen(QStringLiteral("$Anr"), anschriftLang(i));
        SuchenUndErsetzen(QStringLiteral("$BR"), briefkopfblock());
        SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
        SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
        SuchenUndErsetzen(QStringLiteral("$BE"), i.BankErwerber);
        SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    }
    if (i.SchreibenAnBautraeger) {
        vorlageAnhaengen(naechste);
        // The developer's address: name, street, an empty line, then postcode and town.
        SuchenUndErsetzen(QStringLiteral("$Anr"), i.BTName1 + zeilenende + i.BTStrasse + zeilenende + zeilenende
                                                      + i.BTPLZ + u' ' + i.BTOrt);
        SuchenUndErsetzen(QStringLiteral("$BR"), briefkopfblock());
        SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
        // The buyer's name ends in a line break inside this letter.
        SuchenUndErsetzen(QStringLiteral("$EW"), i.EWName1 + u", " + i.EWName2 + zeilenende);
        SuchenUndErsetzen(QStringLiteral("$GS"), alsGeld(i.Darlehen));
        SuchenUndErsetzen(QStringLiteral("$BE"), i.BankErwerber);
        SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    }
    return true;
}

bool TStandardFormular::AbtrEditieren(const TAuszAnspr& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(7, i)))
        return false;
    // The bank address: two name lines, street, an empty line, then postcode and town.
    SuchenUndErsetzen(QStringLiteral("$Anr"), i.Bankname1 + zeilenende + i.Bankname2 + zeilenende + i.Strasse + zeilenende
                                                  + zeilenende + i.PLZOrt);
    SuchenUndErsetzen(QStringLiteral("$BR"), briefkopfblock());
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$EW"), anschriftKurz(i));
    SuchenUndErsetzen(QStringLiteral("$AZ"), i.Aktenzeichen);
    SuchenUndErsetzen(QStringLiteral("$BD"), alsGeld(i.Grundschuldbetrag));
    SuchenUndErsetzen(QStringLiteral("$KV"), i.KVDatum);
    SuchenUndErsetzen(QStringLiteral("$UN"), i.KVNr);
    SuchenUndErsetzen(QStringLiteral("$NT"), i.KVNotar);
    SuchenUndErsetzen(QStringLiteral("$BSKN"), i.BVKonto);
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    return true;
}

bool TStandardFormular::BuergschaftEditieren(const TBuergschaft& i)
{
    // Whether a booking slip follows is read from the template files chosen, not from the content.
    // The slip is present exactly when "Buchungsbeleg.dat" is among them.
    const QStringList dateien = benoetigteVorlagen(8, i);
    if (!vorlagenLesen(dateien))
        return false;
    const bool beleg = dateien.contains(QStringLiteral("Buchungsbeleg.dat"));
    SuchenUndErsetzen(QStringLiteral("$EW"), anschriftLang(i));
    SuchenUndErsetzen(QStringLiteral("$NT"), i.KVNotar);
    SuchenUndErsetzen(QStringLiteral("$UKD"), i.KVDatum);
    SuchenUndErsetzen(QStringLiteral("$UN"), i.KVNr);
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1 + zeilenende + i.BTStrasse + u", " + i.BTPLZ + u' ' + i.BTOrt);
    SuchenUndErsetzen(QStringLiteral("$KP"), alsGeld(i.Kaufpreis));
    SuchenUndErsetzen(QStringLiteral("$HB"), alsGeld(i.Buergschaftsbetrag));
    SuchenUndErsetzen(QStringLiteral("$BSKN"), i.BVKonto);
    SuchenUndErsetzen(QStringLiteral("$DAT"), ortUndDatum());
    // The surety gives the file number and guarantee account joined by "/"; the slip below gives
    // them in separate placeholders.
    SuchenUndErsetzen(QStringLiteral("$AZ"), i.Aktenzeichen + u'/' + i.Avalkonto);
    if (beleg) {
        // The slip's placeholders are filled only after it is appended, so the main text's values
        // above do not reach it.
        vorlageAnhaengen(1);
        SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
        SuchenUndErsetzen(QStringLiteral("$EW"), i.EWName1 + u", " + i.EWName2);
        SuchenUndErsetzen(QStringLiteral("$BS"), alsGeld(i.Buergschaftsbetrag));
        SuchenUndErsetzen(QStringLiteral("$KN1"), i.Bankavalkontonummer);
        SuchenUndErsetzen(QStringLiteral("$AZ"), i.Aktenzeichen);
        SuchenUndErsetzen(QStringLiteral("$AK"), i.Avalkonto);
        SuchenUndErsetzen(QStringLiteral("$Dat"), ortUndDatum());
        SuchenUndErsetzen(QStringLiteral("$In"), institut());
    }
    return true;
}

namespace {
QString anschriftDesBriefes(const TSchreibenNotar& i)
{
    // Salutation, "Name, Vorname", street or PO box, an empty line, then postcode and town.
    return i.Anrede + zeilenende + i.Name + u", " + i.Vorname + zeilenende + i.StrassePostfach + zeilenende + zeilenende
           + i.PLZOrt;
}
}  // namespace

bool TStandardFormular::SchreibenNotarEditieren(const TSchreibenNotar& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(9, i)))
        return false;
    // The notary letter adds one more line break after the address; the buyer's letter at `$ANR`
    // does not.
    SuchenUndErsetzen(QStringLiteral("$ANR"), anschriftDesBriefes(i) + zeilenende);
    SuchenUndErsetzen(QStringLiteral("$BR"), briefkopfblock());
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$EW"), anschriftKurz(i));
    SuchenUndErsetzen(QStringLiteral("$UKNR"), i.KVNr);
    SuchenUndErsetzen(QStringLiteral("$UKDAT"), i.KVDatum);
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    // "Anlage" appears only when an annex is sent, otherwise the placeholder is removed.
    SuchenUndErsetzen(QStringLiteral("$ANL"), i.Anlage ? QStringLiteral("Anlage") : QString());
    return true;
}

bool TStandardFormular::SchreibenErwerberEditieren(const TSchreibenErwerber& i)
{
    if (!vorlagenLesen(benoetigteVorlagen(10, i)))
        return false;
    SuchenUndErsetzen(QStringLiteral("$ANR"), anschriftDesBriefes(i));
    SuchenUndErsetzen(QStringLiteral("$BT"), i.BTName1);
    SuchenUndErsetzen(QStringLiteral("$BV"), i.BVBezeichnung);
    SuchenUndErsetzen(QStringLiteral("$UKNR"), i.KVNr);
    SuchenUndErsetzen(QStringLiteral("$UKDAT"), i.KVDatum);
    SuchenUndErsetzen(QStringLiteral("$NT"), i.KVNotar);
    SuchenUndErsetzen(QStringLiteral("$BR"), briefkopfblock());
    SuchenUndErsetzen(QStringLiteral("$IN"), institut());
    SuchenUndErsetzen(QStringLiteral("$ANL"), i.Anlage ? QStringLiteral("Anlage") : QString());
    return true;
}
