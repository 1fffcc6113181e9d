// The project-wide land register location operations of TBauvorhaben.

#include "domain/Bauvorhaben.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"

#include <QHash>

namespace {

// Index f of TGrundbuchlage::Felder is read from spalten[f], so this order must match the field
// indices that GrundbuchlagenSpeichern writes by name.
constexpr std::array<const char16_t*, TGrundbuchlage::anzahlFelder> spalten = {
    u"Amtsgericht", u"Von", u"Gemarkung", u"Band", u"Blatt", u"Flur", u"Flurstueck"};

}  // namespace

// One entry per returned row. Erwerber is filled only for sold objects and joins Name1 and Name2
// with a blank even when Name2 is empty. An EintragID of 0 tells GrundbuchlagenSpeichern to insert
// the entry first.
TGrundbuchlagen TBauvorhaben::GrundbuchlagenLesen() const
{
    TGrundbuchlagen lagen;
    for (const Zeile z : Daten().oeffne(u"GrundbuchuebersichtEinlesen", {{u"bauvorhabenid", ID}})) {
        TGrundbuchlage l;
        l.ObjektID = int(z.ganz(u"bauobjekt_id"));
        l.Nr = int(z.ganz(u"Nr"));
        l.Bezeichnung = z.text(u"Bezeichnung");
        if (z.ganz(u"erwerber_id") != 0)
            l.Erwerber = z.text(u"Name1") + u' ' + z.text(u"Name2");
        l.GesperrtVon = FremderHalter(z.text(u"locking"));
        l.EintragID = int(z.ganz(u"grundbucheintrag_id"));
        for (int f = 0; f < TGrundbuchlage::anzahlFelder; ++f)
            l.Felder[std::size_t(f)] = z.text(spalten[std::size_t(f)]);
        lagen.push_back(l);
    }
    return lagen;
}

QStringList TBauvorhaben::GrundbuchlagenSpeichern(const TGrundbuchlagen& geaenderte) const
{
    QStringList uebergangen;
    // Nothing to write: no transaction is opened.
    if (geaenderte.empty())
        return uebergangen;
    TDaten& daten = Daten();
    // bestaetige at the end is the only confirmation; a throw anywhere before it leaves t
    // unconfirmed.
    Transaktion t(daten);
    // Held until the end of the transaction: no one opens an object between
    // this look and the write.
    QHash<qint64, QString> halter;
    for (const Zeile z : daten.oeffne(u"BauobjekteDesBauvorhabens", {{u"bauvorhabenid", ID}}))
        halter.insert(z.ganz(u"ID"), FremderHalter(z.text(u"locking")));
    for (const TGrundbuchlage& l : geaenderte) {
        // QHash::value gives an empty string for an ObjektID not listed for the project, so such
        // an entry is written, not skipped.
        if (const QString h = halter.value(l.ObjektID); !h.isEmpty()) {
            // Reported as the object's name followed by the holder in parentheses.
            uebergangen << l.Bezeichnung + u" (" + h + u')';
            continue;
        }
        qint64 eintrag = l.EintragID;
        if (eintrag == 0) {
            daten.fuehreAus(u"GrundbucheintragEinfuegen", {{u"BauobjektID", l.ObjektID}});
            // As in GrundschuldenSetzen, the new key is read immediately and a non-positive one
            // aborts the whole save.
            eintrag = daten.LastInsertId().toLongLong();
            if (eintrag <= 0)
                throw DatenbankFehler(QStringLiteral("GrundbucheintragEinfuegen"), QStringLiteral("keine neue ID"),
                                      false);
        }
        daten.fuehreAus(u"GrundbuchLageAktualisieren",
                        {{u"Amtsgericht", l.Felder[TGrundbuchlage::Amtsgericht]},
                         {u"von", l.Felder[TGrundbuchlage::von]},
                         {u"Gemarkung", l.Felder[TGrundbuchlage::Gemarkung]},
                         {u"Band", l.Felder[TGrundbuchlage::Band]},
                         {u"Blatt", l.Felder[TGrundbuchlage::Blatt]},
                         {u"Flur", l.Felder[TGrundbuchlage::Flur]},
                         {u"Flurstueck", l.Felder[TGrundbuchlage::Flurstueck]},
                         {u"id", eintrag}});
    }
    t.bestaetige();
    return uebergangen;
}
