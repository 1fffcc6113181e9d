#include "domain/Bauobjekt.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Erwerber.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Kaufvertrag.h"
#include "domain/Sperre.h"
#include "platform/core/Zahlen.h"

#include <QHash>
#include <QSet>

TBauObjekt::TBauObjekt(const Zeile& z)
    : ID(int(z.ganz(u"ID")))
    , Nr(int(z.ganz(u"Nr")))
    , Bezeichnung(z.text(u"Bezeichnung"))
    , Kaufpreis(z.zahl(u"Kaufpreis"))
    , ErwerberID(int(z.ganz(u"ErwerberID")))
    , Grundstuecksflaeche(z.zahl(u"Grundstuecksflaeche"))
    , MEAnteil(z.zahl(u"MEAnteil"))
    , BauvorhabenID(int(z.ganz(u"BauvorhabenID")))
    , Typ(z.text(u"Typ"))
    , AvalKontonummer(z.text(u"Avalkontonummer"))
    , RatenplanErstellt(z.flag(u"RatenplanErstellt"))
{
}

std::unique_ptr<TBauObjekt> TBauObjekt::Laden(int id)
{
    const Ergebnis e = Daten().oeffne(u"BauobjektEinlesen", {{u"id", id}});
    if (e.leer())
        return nullptr;
    return std::make_unique<TBauObjekt>(e.erste());
}

TBauObjekt::TBauObjekt() = default;

// The contract and the land register entry write themselves back here,
// under the object switch, as the members are released.
TBauObjekt::~TBauObjekt() = default;

bool TBauObjekt::IstWohneinheit() const
{
    return IstWohneinheit(Typ);
}

bool TBauObjekt::IstWohneinheit(const QString& typ)
{
    return typ.trimmed() == u"WE";
}

TKaufvertrag& TBauObjekt::Kaufvertrag()
{
    if (!kaufvertrag_)
        kaufvertrag_ = TKaufvertrag::FuerObjekt(ID);
    return *kaufvertrag_;
}

TGrundbucheintrag& TBauObjekt::Grundbucheintrag()
{
    if (!grundbuch_)
        grundbuch_ = TGrundbucheintrag::FuerObjekt(ID);
    return *grundbuch_;
}

TErwerber& TBauObjekt::Erwerber()
{
    if (!erwerber_) {
        erwerber_ = std::make_unique<TErwerber>();
        if (ErwerberID != 0)
            erwerber_->DatenEinlesen(ErwerberID);
    }
    return *erwerber_;
}

void TBauObjekt::VerknuepfungenLaden(bool mitErwerber)
{
    Kaufvertrag();
    Grundbucheintrag();
    if (mitErwerber)
        Erwerber();
}

QString TBauObjekt::Sperren(int id)
{
    return ::Sperren(u"BauobjektEinlesen", u"BauobjektSperren", id);
}

bool TBauObjekt::Entsperren(int id)
{
    return ::Entsperren(u"BauobjektEntsperren", id);
}

TEinzahlungenListe TBauObjekt::ZahlungenLesen() const
{
    TEinzahlungenListe liste;
    if (ErwerberID == 0)
        return liste;
    mitDatenfehlermeldung([&] {
        for (const Zeile z : Daten().oeffne(u"EinzahlungenEinlesen", {{u"ID", ID}}))
            liste.append({int(z.ganz(u"ID")), z.text(u"Datum"), z.zahl(u"Betrag"), z.text(u"Bemerkung")});
    });
    return liste;
}

bool TBauObjekt::ZahlungenSpeichern(const TEinzahlungenListe& liste) const
{
    return mitDatenfehlermeldung([&] {
        Daten().inTransaktion([&] { ZahlungenSchreiben(liste); });
    });
}

// One statement for each kind of entry, however many there are: a trip to
// the server costs more than the rows it carries, over TLS more still. The
// end is that of writing entry by entry: a deletion wins over a change of
// the same payment, the last change of a payment counts, and the triggers
// record every row.
void TBauObjekt::ZahlungenSchreiben(const TEinzahlungenListe& liste) const
{
    QSet<int> geloescht;
    std::vector<Werte> loeschen, aendern, neu;
    for (const TErwerberEinzahlung& e : liste)
        if (e.Bemerkung == u"---" && e.ID != -1 && !geloescht.contains(e.ID)) {
            geloescht.insert(e.ID);
            loeschen.push_back({{u"ID", e.ID}});
        }
    QHash<int, std::size_t> aenderungen;  // ID -> index in `aendern`
    for (const TErwerberEinzahlung& e : liste) {
        if (e.Bemerkung == u"---" || geloescht.contains(e.ID))
            continue;
        Werte w = {{u"Datum", e.Datum}, {u"Betrag", e.Betrag}, {u"Bemerkung", e.Bemerkung}};
        if (e.ID == -1) {
            neu.push_back(std::move(w));
            continue;
        }
        w.push_back({u"ID", e.ID});
        if (const auto frueher = aenderungen.constFind(e.ID); frueher != aenderungen.cend()) {
            aendern[*frueher] = std::move(w);
        } else {
            aenderungen.insert(e.ID, aendern.size());
            aendern.push_back(std::move(w));
        }
    }
    const auto schreibe = [this](QAnyStringView anweisung, const std::vector<Werte>& zeilen) {
        if (!zeilen.empty())
            Daten().fuehreAus(anweisung, {{u"Zahlungen", JsonZeilen(anweisung, zeilen)}, {u"BauobjektID", ID}});
    };
    schreibe(u"EinzahlungenLoeschen", loeschen);
    schreibe(u"EinzahlungenAktualisieren", aendern);
    // Last: a caller reads the ID of a single new payment right after.
    schreibe(u"EinzahlungenEinfuegen", neu);
}

qint64 TBauObjekt::SummeZahlungen() const
{
    qint64 summe = 0;
    mitDatenfehlermeldung([&] {
        const Ergebnis e = Daten().oeffne(u"SummeEinzahlungen", {{u"BauobjektID", ID}});
        if (!e.leer())
            summe = qint64(zahlen::aufEuro(e.erste().zahl(u"Summe")));
    });
    return summe;
}
