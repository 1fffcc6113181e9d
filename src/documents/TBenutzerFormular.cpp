/*
 * Fills a document the clerk wrote, whose placeholders in braces come from one fixed vocabulary
 * built once. Each vocabulary entry pairs a placeholder with its menu path, the kinds of object it
 * serves and a function that computes its text from a `Quelle`. `Datenfelder` offers the
 * placeholders and paths for the editor's menu. `PlatzhalterErsetzen` loads the `Quelle` for the
 * chosen unit or parking object, replaces every field in a copy of the text set by `SetText`, and
 * takes the copy back only if all went through. Because every placeholder ends in "}", none begins
 * another, and the vocabulary order does not affect matching.
 */
#include "documents/TBenutzerFormular.h"

#include "datastore/TDaten.h"
#include "documents/Formularhilfen.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Erwerber.h"
#include "domain/Garage.h"
#include "domain/Gewerk.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Kaufvertrag.h"
#include "domain/MaBVPlan.h"
#include "domain/Parzo.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Datum.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"

#include <algorithm>
#include <functional>

using namespace Formularklassen;

namespace {

// What one filling reads, loaded before the first replacement.
struct Quelle {
    // Owns the loaded object, a unit or a parking object; the accessors below assume it is set,
    // which `ladeQuelle` ensures.
    std::unique_ptr<TBauObjekt> objekt;
    const TWohneinheit* einheit = nullptr;  // null for a parking object
    // All parking objects of the building project. They are loaded for both kinds of object,
    // because the counts use them, and the unit's own are picked from them.
    std::vector<std::unique_ptr<TGarage>> projektStellplaetze;
    // These point into `projektStellplaetze`; the `unique_ptr`s keep their addresses stable while
    // that vector grows.
    std::vector<const TGarage*> stellplaetze;  // the unit's, by Nr
    // Parallel to `stellplaetze`: entry k belongs to parking object k.
    std::vector<std::unique_ptr<TGrundbucheintrag>> stellplatzEintraege;
    // Rates and trades are loaded only for a unit; for a parking object they stay empty.
    std::vector<std::unique_ptr<TGewerk>> gewerke;
    std::vector<std::unique_ptr<TRate>> raten;
    // Filled only for a sold unit; otherwise empty.
    TEinzahlungenListe zahlungen;  // by date, then ID

    const TErwerber& erwerber() const { return objekt->Erwerber(); }
    const TKaufvertrag& vertrag() const { return objekt->Kaufvertrag(); }
    const TGrundbucheintrag& eintrag() const { return objekt->Grundbucheintrag(); }
    int anzahl(QStringView typ) const
    {
        // Counts the project's parking objects of one type code. For example, "GA" gives the
        // number of garages.
        return int(std::count_if(projektStellplaetze.cbegin(), projektStellplaetze.cend(),
                                 [typ](const auto& s) { return s->Typ == typ; }));
    }
    // Entry k counts from 1: the object's own, then those of the unit's parking objects.
    const TGrundbucheintrag* eintragNr(int k) const
    {
        // Callers pass 1 to 3. For a unit with one parking object, 2 gives that object's entry and
        // 3 gives nullptr, which the fields turn into empty text.
        if (k == 1)
            return &eintrag();
        return k - 2 < int(stellplatzEintraege.size()) ? stellplatzEintraege[k - 2].get() : nullptr;
    }
};

// Who a field is for: both kinds of object, only units (a parking object
// loses it), or units alone while a parking object leaves it in the text.
enum class Fuer { Alle, Einheit, EinheitSonstStehenLassen };

// One vocabulary entry. `wert` is evaluated only at fill time, so it always reads the current
// data.
struct Feld {
    QString platzhalter;
    QStringList menue;
    Fuer fuer;
    std::function<QString(const Quelle&)> wert;
};

using zahlen::alsGeld;

// The general number format: as many decimals as the number has.
QString allgemein(double zahl)
{
    // `'g'` with 15 significant digits drops trailing zeros, then the point becomes a comma. For
    // example, 1234.5 gives "1234,5" and 80.0 gives "80".
    return QString::number(zahl, 'g', 15).replace(u'.', u',');
}

template <typename Liste, typename Wert>
QString nterOder(const Liste& liste, int n, const QString& sonst, Wert wert)
{
    // `n` counts from 1; outside the list `sonst` is returned. For example, a list of 2 with n = 3
    // yields `sonst`.
    return n >= 1 && n <= int(liste.size()) ? wert(liste[n - 1]) : sonst;
}

QList<Feld> baueVokabular()
{
    // The developer and project are looked up each time a field is evaluated, not when the static
    // vocabulary is built, so a later project change is still seen.
    const auto bt = []() -> const TBautraeger& { return Parzo().GetBautraeger(); };
    const auto bv = []() -> const TBauvorhaben& { return Parzo().GetBauvorhaben(); };
    QList<Feld> f{
        {"{BTName1}", {"Bauträger", "Name 1"}, Fuer::Alle, [=](const Quelle&) { return bt().Name1; }},
        {"{BTName2}", {"Bauträger", "Name 2"}, Fuer::Alle, [=](const Quelle&) { return bt().Name2; }},
        {"{BTStrasse}", {"Bauträger", "Straße"}, Fuer::Alle, [=](const Quelle&) { return bt().Strasse; }},
        {"{BTPLZ}", {"Bauträger", "PLZ"}, Fuer::Alle, [=](const Quelle&) { return bt().PLZ; }},
        {"{BTOrt}", {"Bauträger", "Ort"}, Fuer::Alle, [=](const Quelle&) { return bt().Ort; }},
        {"{BVBez}", {"Bauvorhaben", "Bezeichnung Bauvorhaben"}, Fuer::Alle, [=](const Quelle&) { return bv().Bezeichnung; }},
        {"{BVEinheit}", {"Bauvorhaben", "Anzahl Einheiten"}, Fuer::Alle,
         [=](const Quelle&) { return QString::number(bv().Einheiten); }},
        {"{BVGar}", {"Bauvorhaben", "Anzahl Garagen"}, Fuer::Alle,
         [](const Quelle& q) { return QString::number(q.anzahl(u"GA")); }},
        {"{BVSP}", {"Bauvorhaben", "Anzahl Stellplätze"}, Fuer::Alle,
         [](const Quelle& q) { return QString::number(q.anzahl(u"ST")); }},
        {"{BVTG}", {"Bauvorhaben", "Anzahl Tiefgaragen"}, Fuer::Alle,
         [](const Quelle& q) { return QString::number(q.anzahl(u"TG")); }},
        {"{BVSonst}", {"Bauvorhaben", "Anzahl sonstige Parkplätze"}, Fuer::Alle,
         [](const Quelle& q) { return QString::number(q.anzahl(u"PA")); }},
        {"{BVME}", {"Bauvorhaben", "Bruchteil Miteigentumsanteil"}, Fuer::Alle,
         [=](const Quelle&) { return QString::number(bv().MEDivisor); }},
        {"{BVFlaeche}", {"Bauvorhaben", "Fläche des Gesamtgrundstückes"}, Fuer::Alle,
         [=](const Quelle&) { return allgemein(bv().Grundstuecksflaeche); }},
        {"{Anrede}", {"Erwerber", "Anrede"}, Fuer::EinheitSonstStehenLassen,
         [](const Quelle& q) { return q.erwerber().Anrede; }},
        {"{EWName1}", {"Erwerber", "Name 1"}, Fuer::Alle, [](const Quelle& q) { return q.erwerber().Name1; }},
        {"{EWName2}", {"Erwerber", "Name 2"}, Fuer::Alle, [](const Quelle& q) { return q.erwerber().Name2; }},
        {"{EWStrasse}", {"Erwerber", "Straße"}, Fuer::Alle, [](const Quelle& q) { return q.erwerber().Strasse; }},
        {"{EWPLZ}", {"Erwerber", "PLZ"}, Fuer::Alle, [](const Quelle& q) { return q.erwerber().PLZ; }},
        {"{EWOrt}", {"Erwerber", "Ort"}, Fuer::Alle, [](const Quelle& q) { return q.erwerber().Ort; }},
        {"{GBAmt}", {"Grundbuch", "Amtsgericht"}, Fuer::Alle, [](const Quelle& q) { return q.eintrag().Amtsgericht; }},
    };

    // The object's own entry first, then the entries of the unit's first
    // and second parking object.
    for (int k = 1; k <= 3; ++k) {
        // Only the object's own entry serves parking objects too; entries 2 and 3 come from the
        // unit's parking objects, so for a parking object they are removed.
        const Fuer fuer = k == 1 ? Fuer::Alle : Fuer::Einheit;
        const QString eintrag = QString::number(k) + u". Eintrag";
        // Takes a member pointer, so that one lambda serves district, volume and sheet alike; a
        // missing entry gives empty text.
        auto teil = [k](QString TGrundbucheintrag::*feld) {
            return [k, feld](const Quelle& q) {
                const TGrundbucheintrag* e = q.eintragNr(k);
                return e ? e->*feld : QString();
            };
        };
        const QString n = QString::number(k);
        f.append({u"{GBVon" + n + u'}', {"Grundbuch", eintrag, "Grundbuch von"}, fuer, teil(&TGrundbucheintrag::von)});
        f.append({u"{GBBand" + n + u'}', {"Grundbuch", eintrag, "Band Nr."}, fuer, teil(&TGrundbucheintrag::Band)});
        f.append({u"{GBNr" + n + u'}', {"Grundbuch", eintrag, "Blatt Nr."}, fuer, teil(&TGrundbucheintrag::Blatt)});
    }
    for (int k = 1; k <= 3; ++k) {
        const Fuer fuer = k == 1 ? Fuer::Alle : Fuer::Einheit;
        const QString gemarkung = QString::number(k) + u". Gemarkung";
        auto teil = [k](QString TGrundbucheintrag::*feld) {
            return [k, feld](const Quelle& q) {
                const TGrundbucheintrag* e = q.eintragNr(k);
                return e ? e->*feld : QString();
            };
        };
        const QString n = QString::number(k);
        f.append({u"{GmrkgBez" + n + u'}', {"Grundbuch", "Gemarkung", gemarkung, "Bezeichnung"}, fuer,
                  teil(&TGrundbucheintrag::Gemarkung)});
        f.append({u"{GmrkgFlur" + n + u'}', {"Grundbuch", "Gemarkung", gemarkung, "Flur"}, fuer,
                  teil(&TGrundbucheintrag::Flur)});
        f.append({u"{GmrkgStueck" + n + u'}', {"Grundbuch", "Gemarkung", gemarkung, "Flurstück"}, fuer,
                  teil(&TGrundbucheintrag::Flurstueck)});
    }
    // Six land charges of the object's own entry; a missing one reads "0" or "0,00".
    for (int k = 1; k <= 6; ++k) {
        const QString gruppe = QString::number(k) + u". Gesamtgrundschuld";
        const QString n = QString::number(k);
        f.append({u"{GrdschldNr" + n + u'}', {"Grundbuch", gruppe, "Laufende Nummer"}, Fuer::Alle,
                  [k](const Quelle& q) {
                      return nterOder(q.eintrag().Grundschulden(), k, QStringLiteral("0"),
                                      [](const auto& g) { return QString::number(g->Nr); });
                  }});
        f.append({u"{GrdschldBtrg" + n + u'}', {"Grundbuch", gruppe, "Betrag"}, Fuer::Alle, [k](const Quelle& q) {
                      return nterOder(q.eintrag().Grundschulden(), k, QStringLiteral("0,00"),
                                      [](const auto& g) { return alsGeld(g->Betrag); });
                  }});
    }

    f.append({
        {"{KVEinheitNr}", {"Kaufvertrag", "Einheit Nr."}, Fuer::Alle,
         [](const Quelle& q) { return QString::number(q.objekt->Nr); }},
        {"{KVEinheitBez}", {"Kaufvertrag", "Einheitsbezeichnung"}, Fuer::Alle,
         [](const Quelle& q) { return q.objekt->Bezeichnung; }},
        {"{KVUrkDat}", {"Kaufvertrag", "Kaufvertragsdatum"}, Fuer::Alle, [](const Quelle& q) { return q.vertrag().Datum; }},
        {"{KVUrkNr}", {"Kaufvertrag", "Kaufvertragsurkundennr"}, Fuer::Alle, [](const Quelle& q) { return q.vertrag().Nr; }},
        {"{KVNotar}", {"Kaufvertrag", "Kaufvertragsnotar"}, Fuer::Alle, [](const Quelle& q) { return q.vertrag().Notar; }},
        {"{KVNotKto}", {"Kaufvertrag", "Notaranderkontonummer"}, Fuer::Alle,
         [](const Quelle& q) { return q.vertrag().Notaranderkonto; }},
        {"{KVSnderKto}", {"Kaufvertrag", "Bausonderkontonummer"}, Fuer::Alle, [=](const Quelle&) { return bv().BV_Konto; }},
    });
    // The first three parking objects of the unit, in the order they were loaded.
    for (int k = 1; k <= 3; ++k)
        f.append({u"{KVGar" + QString::number(k) + u"Bez}", {"Kaufvertrag", QString::number(k) + u". Garage Bezeichnung"},
                  Fuer::Einheit, [k](const Quelle& q) {
                      return nterOder(q.stellplaetze, k, QString(), [](const TGarage* s) -> QString {
                          return s->Bezeichnung + u" (" + QString::number(s->Nr) + u')';
                      });
                  }});
    // Fields marked `Einheit` are evaluated only when `einheit` is set, which is what allows
    // dereferencing it here. A field for `Alle` must never touch `einheit`.
    f.append({"{KVFlaeche}", {"Kaufvertrag", "Wohn-/Nutzfläche der Einheit"}, Fuer::Einheit,
              [](const Quelle& q) { return allgemein(q.einheit->Flaeche); }});

    // Placeholder k pairs with trade k and with `mabv::gewerkName(k)`, so this order must follow
    // the trade numbering.
    static const char16_t* const gewerke[mabv::anzahlGewerke] = {
        u"{RateErde}", u"{RateRoh}", u"{RateDach}", u"{RateHeizng}", u"{RateSani}", u"{RateElektro}", u"{RateFnstr}",
        u"{RateInnen}", u"{RateEstr}", u"{RateFlies}", u"{RateBezg}", u"{RateFass}", u"{RateFertig}"};
    for (int k = 1; k <= mabv::anzahlGewerke; ++k)
        f.append({QString::fromUtf16(gewerke[k - 1]), {"Raten", "Gewerkerate", mabv::gewerkName(k)}, Fuer::Einheit,
                  [k](const Quelle& q) {
                      return nterOder(q.gewerke, k, QString(), [](const auto& g) { return alsGeld(g->Betrag); });
                  }});
    f.append({"{RateKP}", {"Raten", "Kaufpreis"}, Fuer::Alle, [](const Quelle& q) { return alsGeld(q.objekt->Kaufpreis); }});
    f.append({"{RateGarKP}", {"Raten", "anteiliger Garagenkaufpreis"}, Fuer::Einheit, [](const Quelle& q) {
                  // Parking object prices are added as whole cents; a unit without parking objects
                  // gives 0.
                  geld::Cent summe = 0;
                  for (const TGarage* s : q.stellplaetze)
                      summe += geld::cent(s->Kaufpreis);
                  return alsGeld(geld::euro(summe));
              }});
    for (int k = 1; k <= mabv::anzahlRaten; ++k)
        f.append({u"{RateKfer" + QString::number(k) + u'}', {"Raten", "Käuferraten", QString::number(k) + u". Rate"},
                  Fuer::Einheit, [k](const Quelle& q) {
                      return nterOder(q.raten, k, QString(), [](const auto& r) { return alsGeld(r->Betrag); });
                  }});

    f.append({"{UrkFreiDat}", {"Urkunden", "Freistellungserklärungsdatum"}, Fuer::Alle,
              [](const Quelle& q) { return q.eintrag().Freistellungsverpflichtungsdatum; }});
    f.append({"{UrkPfndDat}", {"Urkunden", "Pfandentlassungsdatum"}, Fuer::Alle,
              [](const Quelle& q) { return q.eintrag().Pfandfreigabe; }});
    for (int k = 1; k <= 4; ++k) {
        const QString gruppe = QString::number(k) + u". Vorrangseinräumung";
        const QString n = QString::number(k);
        // `sonst` and `wert` are captured by value because the returned function outlives this
        // loop pass.
        auto vorrang = [k](const QString& sonst, std::function<QString(const TVorrangseinraeumung&)> wert) {
            return [k, sonst, wert](const Quelle& q) {
                return nterOder(q.eintrag().Vorrangseinraeumungen(), k, sonst, [&](const auto& v) { return wert(*v); });
            };
        };
        f.append({u"{VrrngName" + n + u'}', {"Urkunden", gruppe, "Name"}, Fuer::Alle,
                  vorrang({}, [](const TVorrangseinraeumung& v) { return v.Name; })});
        f.append({u"{VrrngBetrag" + n + u'}', {"Urkunden", gruppe, "Betrag"}, Fuer::Alle,
                  vorrang(QStringLiteral("0,00"), [](const TVorrangseinraeumung& v) { return alsGeld(v.Betrag); })});
        f.append({u"{VrrngDat" + n + u'}', {"Urkunden", gruppe, "Datum"}, Fuer::Alle,
                  vorrang({}, [](const TVorrangseinraeumung& v) { return v.Datum; })});
    }
    for (int k = 1; k <= 10; ++k) {
        const QString gruppe = QString::number(k) + u". Zahlung";
        const QString n = QString::number(k);
        f.append({u"{ZahlBetr" + n + u'}', {"Zahlungen", gruppe, "Betrag"}, Fuer::Einheit, [k](const Quelle& q) {
                      return nterOder(q.zahlungen, k, QStringLiteral("0,00"),
                                      [](const TErwerberEinzahlung& z) { return alsGeld(z.Betrag); });
                  }});
        f.append({u"{ZahlDat" + n + u'}', {"Zahlungen", gruppe, "Datum"}, Fuer::Einheit, [k](const Quelle& q) {
                      return nterOder(q.zahlungen, k, QString(), [](const TErwerberEinzahlung& z) { return z.Datum; });
                  }});
    }
    // Subtracts every payment, not only the ten listed above. For example, a price of 300000 with
    // payments of 100000 and 50000 leaves 150000. An unsold unit has no payments and shows the
    // full price; overpayment gives a negative rest.
    f.append({"{KPRest}", {"Zahlungen", "Kaufpreisrest"}, Fuer::Einheit, [](const Quelle& q) {
                  geld::Cent rest = geld::cent(q.objekt->Kaufpreis);
                  for (const TErwerberEinzahlung& z : q.zahlungen)
                      rest -= geld::cent(z.Betrag);
                  return alsGeld(geld::euro(rest));
              }});

    f.append({
        {"{BankName1}", {"Bank", "Name 1"}, Fuer::Alle, [](const Quelle&) { return Einstellungen().GetName1(); }},
        {"{BankName2}", {"Bank", "Name 2"}, Fuer::Alle, [](const Quelle&) { return Einstellungen().GetName2(); }},
        {"{BankSitz}", {"Bank", "Sitz"}, Fuer::Alle, [](const Quelle&) { return Einstellungen().GetSitz(); }},
        {"{BankBLZ}", {"Bank", "Bankleitzahl"}, Fuer::Alle, [](const Quelle&) { return Einstellungen().GetBankleitzahl(); }},
        {"{Datum}", {"Datum"}, Fuer::Alle, [](const Quelle&) { return datum::heute(); }},
        {"{Bearbeiter}", {"Bearbeiter"}, Fuer::Alle, [](const Quelle&) { return Briefkopftext(); }},
    });
    return f;
}

const QList<Feld>& vokabular()
{
    // Built on first use and shared by `Datenfelder` and `PlatzhalterErsetzen`, so the menu and
    // the filling always agree.
    static const QList<Feld> felder = baueVokabular();
    return felder;
}

// Payments in the order they were made; two on one day by their rows.
void nachDatumOrdnen(TEinzahlungenListe& zahlungen)
{
    std::stable_sort(zahlungen.begin(), zahlungen.end(), [](const TErwerberEinzahlung& a, const TErwerberEinzahlung& b) {
        // An unreadable date becomes a null `QDate`, so such payments share one key and are
        // ordered by ID.
        const QDate da = datum::lese(a.Datum).value_or(QDate());
        const QDate db = datum::lese(b.Datum).value_or(QDate());
        return da != db ? da < db : a.ID < b.ID;
    });
}

// Loads everything the fields read; nullptr when the object does not exist.
// Database failures are thrown.
std::unique_ptr<Quelle> ladeQuelle(int id)
{
    // The first load only tells a unit from a parking object; the matching type is then loaded in
    // full.
    const std::unique_ptr<TBauObjekt> art = TBauObjekt::Laden(id);
    if (!art)
        return nullptr;
    auto q = std::make_unique<Quelle>();
    std::unique_ptr<TWohneinheit> einheit;
    if (art->IstWohneinheit()) {
        einheit = TWohneinheit::Laden(id);
        if (!einheit)
            return nullptr;
        // The raw pointer is taken before ownership moves into `objekt`; after the move, `einheit`
        // is empty.
        q->einheit = einheit.get();
        q->objekt = std::move(einheit);
    } else {
        q->objekt = TGarage::Laden(id);
        if (!q->objekt)
            return nullptr;
    }
    q->objekt->VerknuepfungenLaden(true);
    for (const Zeile z : Daten().oeffne(u"Stellplatz_BauvorhabenEinlesen", {{u"BauvorhabenID", q->objekt->BauvorhabenID}}))
        q->projektStellplaetze.push_back(std::make_unique<TGarage>(z));
    // A parking object stops here: it has no parking objects, trades, rates or payments of its
    // own.
    if (!q->einheit)
        return q;

    // A unit's parking objects are those whose `WEID` is this unit's ID. Each gets its land
    // register entry in the same position.
    for (const auto& s : q->projektStellplaetze)
        if (s->WEID == id) {
            q->stellplaetze.push_back(s.get());
            q->stellplatzEintraege.push_back(TGrundbucheintrag::FuerObjekt(s->ID));
        }
    q->gewerke = GewerkeHolen(*q->einheit);
    q->raten = RatenHolen(*q->einheit);
    // Only a sold unit has payments; they are sorted afterwards so that the numbered payment
    // fields follow the payment order.
    if (q->objekt->IstVerkauft())
        for (const Zeile z : Daten().oeffne(u"EinzahlungenEinlesen", {{u"ID", id}}))
            q->zahlungen.append({int(z.ganz(u"ID")), z.text(u"Datum"), z.zahl(u"Betrag"), z.text(u"Bemerkung")});
    nachDatumOrdnen(q->zahlungen);
    return q;
}

}  // namespace

TBenutzerFormular::TBenutzerFormular() = default;

TBenutzerFormular::~TBenutzerFormular() = default;

QList<TDatenfeld> TBenutzerFormular::Datenfelder()
{
    QList<TDatenfeld> felder;
    // One menu entry per vocabulary field, in vocabulary order.
    for (const Feld& f : vokabular())
        felder.append({f.platzhalter, f.menue});
    return felder;
}

void TBenutzerFormular::SetText(const RtfDokument& dokument)
{
    dokument_.uebernehme(dokument);
}

bool TBenutzerFormular::PlatzhalterErsetzen(int, TFormularInhalt& inhalt)
{
    // Only a `TBenutzerSpez` names an object; any other content keeps the ID set earlier.
    if (const auto* spez = dynamic_cast<const TBenutzerSpez*>(&inhalt))
        SetBOID(spez->BauobjektID);
    SchalterAus nurLesen;
    try {
        // `bauobjektID_` is stored as text; `toInt` gives 0 when it is not a number.
        const std::unique_ptr<Quelle> quelle = ladeQuelle(bauobjektID_.toInt());
        if (!quelle) {
            meldeAchtung(QStringLiteral("Der gewählte Datensatz konnte nicht geladen werden."));
            return false;
        }
        // The fields are filled in a copy: a failure half-way leaves the
        // clerk's document as it was.
        RtfDokument ergebnis;
        ergebnis.uebernehme(dokument_);
        // A unit fills every field. A parking object fills the `Alle` fields and empties the
        // `Einheit` ones, while `EinheitSonstStehenLassen` fields such as `{Anrede}` stay visible
        // in the text.
        for (const Feld& f : vokabular()) {
            if (quelle->einheit || f.fuer == Fuer::Alle)
                ErsetzeUeberall(ergebnis, f.platzhalter, f.wert(*quelle));
            else if (f.fuer == Fuer::Einheit)
                ErsetzeUeberall(ergebnis, f.platzhalter, {});
        }
        // Reached only when every replacement went through; before this point `dokument_` is
        // untouched.
        dokument_.uebernehme(ergebnis);
        return true;
    } catch (const DatenbankFehler& f) {
        MeldeLesefehler(QStringLiteral("Der gewählte Datensatz konnte nicht geladen werden."), f);
        return false;
    }
}

bool TBenutzerFormular::SuchenUndErsetzen(const QString& platzhalter, const QString& wert)
{
    // Unlike `PlatzhalterErsetzen`, this changes `dokument_` directly, replacing every occurrence
    // of the placeholder.
    return ErsetzeUeberall(dokument_, platzhalter, wert);
}
