/*
 * Loads and stores one project row through named statements, with the account data held in a
 * separately owned TDispoBaukonto that projektwerte reads for both insert and update. The loaders
 * rebuild the owned collections of cost items, units, parking objects and base objects from
 * per-project queries. The count helpers store each result in a public field as well as returning
 * it. The land charge and release-date operations are also static so they run by project id alone,
 * and each runs all its statements inside one Daten().inTransaktion, so a throw leaves none of the
 * batch behind.
 */
#include "domain/Bauvorhaben.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Datenfehler.h"
#include "domain/Garage.h"
#include "domain/Kostenposition.h"
#include "domain/Sperre.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Zahlen.h"

namespace {

// The parameters insert and update share.
Werte projektwerte(const TBauvorhaben& p)
{
    const TDispoBaukonto& konto = p.DispoBaukonto();
    // Aktualisieren appends only the key Bauvorhaben_ID to these values. QString::toInt yields 0
    // for any text that is not a whole number, so "12x" is stored as 0 just like an empty number.
    return {{u"Nr", p.Nr},
            {u"Bezeichnung", p.Bezeichnung},
            {u"Einheiten", p.Einheiten},
            {u"ErbBau", p.ErbBau},
            {u"BV_Konto", p.BV_Konto},
            {u"AvalProzent", p.Avalprozent},
            {u"AvalKonto", p.Avalkonto},
            {u"Bemerkung", p.Bemerkung},
            {u"ME_Divisor", p.MEDivisor},
            {u"Grundstuecksflaeche", p.Grundstuecksflaeche},
            {u"Gewerk_zu_Rate", p.GZR},
            // The account number is a whole number in the table; an empty one is 0.
            {u"DispoBaukontoNr", konto.GetDispoBaukontoNr().trimmed().toInt()},
            {u"Eigenfinanzierung", konto.GetEigenfinanzierung()},
            {u"EigenfinanzierungProRoh", konto.GetEigenfinanzierungProRoh()},
            {u"Bautraeger_ID", p.BautraegerID},
            {u"Abgeschlossen", p.Abgeschlossen}};
}

}  // namespace

// Both constructors create dispo_, so DispoBaukonto() can always dereference it.
TBauvorhaben::TBauvorhaben() : dispo_(std::make_unique<TDispoBaukonto>(0))
{
}

// ID and dispo_ are set before the body, and Einlesen needs both: it queries by ID and writes into
// dispo_.
TBauvorhaben::TBauvorhaben(int id) : ID(id), dispo_(std::make_unique<TDispoBaukonto>(id))
{
    // The result is ignored; a missing row leaves every field at its default.
    Einlesen();
}

TBauvorhaben::~TBauvorhaben() = default;

bool TBauvorhaben::Einlesen()
{
    return mitDatenfehlermeldung([&] {
        const Ergebnis e = Daten().oeffne(u"BauvorhabenEinlesen", {{u"Bauvorhaben_ID", ID}});
        // No row: the lambda ends normally, Einlesen returns true and the fields keep their
        // values.
        if (e.leer())
            return;
        const Zeile z = e.erste();
        Nr = int(z.ganz(u"Nr"));
        Bezeichnung = z.text(u"Bezeichnung");
        Einheiten = int(z.ganz(u"Einheiten"));
        ErbBau = z.text(u"ErbBau");
        BV_Konto = z.text(u"BV_Konto");
        Avalprozent = z.zahl(u"Avalprozent");
        Avalkonto = z.text(u"Avalkonto");
        Bemerkung = z.text(u"Bemerkung");
        dispo_->SetEigenfinanzierung(z.zahl(u"Eigenfinanzierung"));
        dispo_->SetEigenfinanzierungProRoh(z.zahl(u"EigenfinanzierungProRoh"));
        MEDivisor = int(z.ganz(u"MEDivisor"));
        GZR = z.text(u"GZR");
        // The number is turned into text, so 0 in the table reads as "0"; saving turns it back
        // into 0 through toInt.
        dispo_->SetDispoBaukontoNr(QString::number(z.ganz(u"DispobaukontoNr")));
        Grundstuecksflaeche = z.zahl(u"Grundstuecksflaeche");
        BautraegerID = int(z.ganz(u"BautraegerID"));
        Abgeschlossen = z.text(u"Abgeschlossen");
    });
}

bool TBauvorhaben::Einfuegen()
{
    // No ID is sent; the new row's key is read afterwards by the caller.
    return mitDatenfehlermeldung([&] { Daten().fuehreAus(u"BauvorhabenEinfuegen", projektwerte(*this)); });
}

bool TBauvorhaben::Aktualisieren()
{
    return mitDatenfehlermeldung([&] {
        Werte w = projektwerte(*this);
        w.push_back({u"Bauvorhaben_ID", ID});
        Daten().fuehreAus(u"BauvorhabenAktualisieren", w);
    });
}

void TBauvorhaben::BemerkungSchreiben() const
{
    Daten().fuehreAus(u"BauvorhabenBemerkungAktualisieren", {{u"Bemerkung", Bemerkung}, {u"Bauvorhaben_ID", ID}});
}

bool TBauvorhaben::Loeschen()
{
    return mitDatenfehlermeldung([&] { Daten().fuehreAus(u"LoescheBauvorhaben", {{u"id", ID}}); });
}

QString TBauvorhaben::Sperren(int id)
{
    if (id == -1)
        return QString();
    return ::Sperren(u"BauvorhabenEinlesen", u"BauvorhabenSperren", id);
}

bool TBauvorhaben::Entsperren(int id)
{
    return ::Entsperren(u"BauvorhabenEntsperren", id);
}

const std::vector<std::unique_ptr<TKostenposition>>& TBauvorhaben::KostenpositionenLaden()
{
    // Cleared first, so a failure mid-way leaves only the rows built before it.
    kostenpositionen_.clear();
    mitFehlermeldung(QStringLiteral("Fehler beim Erzeugen der Kostenpositionen!"), [&] {
        for (const Zeile z : Daten().oeffne(u"KostenpositionAbfragen", {{u"BauvorhabenID", ID}}))
            kostenpositionen_.push_back(std::make_unique<TKostenposition>(z));
    });
    return kostenpositionen_;
}

const std::vector<std::unique_ptr<TWohneinheit>>& TBauvorhaben::WohneinheitenLaden()
{
    wohneinheiten_.clear();
    // Computed once from ErbBau and GZR and handed to every unit.
    const Projektvorgaben vorgaben = Vorgaben();
    mitFehlermeldung(QStringLiteral("Fehler beim Erzeugen der Bauobjekte!"), [&] {
        for (const Zeile z : Daten().oeffne(u"Wohneinheit_BauvorhabenEinlesen", {{u"BauvorhabenID", ID}}))
            wohneinheiten_.push_back(std::make_unique<TWohneinheit>(z, vorgaben));
    });
    return wohneinheiten_;
}

const std::vector<std::unique_ptr<TGarage>>& TBauvorhaben::StellplaetzeLaden()
{
    stellplaetze_.clear();
    mitFehlermeldung(QStringLiteral("Fehler beim Erzeugen der Bauobjekte!"), [&] {
        for (const Zeile z : Daten().oeffne(u"Stellplatz_BauvorhabenEinlesen", {{u"BauvorhabenID", ID}}))
            stellplaetze_.push_back(std::make_unique<TGarage>(z));
    });
    return stellplaetze_;
}

const std::vector<std::unique_ptr<TBauObjekt>>& TBauvorhaben::BauobjekteLaden(bool mitStellplaetzen,
                                                                               bool mitFortschritt)
{
    bauobjekte_.clear();
    if (mitFortschritt)
        fortschritt().zeige(1);
    mitFehlermeldung(QStringLiteral("Fehler beim Erzeugen der Bauobjekte!"), [&] {
        // Both results are opened before the loop so the progress total is known up front.
        const Ergebnis einheiten = Daten().oeffne(u"Wohneinheit_BauvorhabenEinlesen", {{u"BauvorhabenID", ID}});
        const Ergebnis stellplaetze = mitStellplaetzen
            ? Daten().oeffne(u"Stellplatz_BauvorhabenEinlesen", {{u"BauvorhabenID", ID}})
            : Ergebnis();
        // The expected total counts the units twice when parking objects
        // follow, as the progress has always been shown.
        const qsizetype gesamt = mitStellplaetzen ? 2 * einheiten.anzahl() : einheiten.anzahl();
        qsizetype zaehler = 0;
        // Units first, then parking objects; without mitStellplaetzen the empty Ergebnis adds no
        // rows.
        for (const Ergebnis* liste : {&einheiten, &stellplaetze}) {
            for (const Zeile z : *liste) {
                ++zaehler;
                // The gesamt check avoids a division by zero. Example: 3 units, no parking: 33.3,
                // 66.7 and 100 round to 33, 67 and 100; 10 units with 4 parking objects give a
                // total of 20 and reach 70.
                if (mitFortschritt && gesamt > 0)
                    fortschritt().zeige(int(zahlen::rundeHalbGerade(100.0 * double(zaehler) / double(gesamt))));
                auto objekt = std::make_unique<TBauObjekt>(z);
                // Contract and land register entry are loaded now; the buyer stays unloaded.
                objekt->VerknuepfungenLaden(false);
                bauobjekte_.push_back(std::move(objekt));
            }
        }
    });
    // Reached after an error as well, since mitFehlermeldung handles it, so the progress display
    // is always closed.
    if (mitFortschritt)
        fortschritt().schliesse();
    return bauobjekte_;
}

// All parking objects of the project are read and filtered by WEID here; a DatenbankFehler is
// swallowed and returns what was collected so far, with no message.
std::vector<std::unique_ptr<TGarage>> TBauvorhaben::StellplaetzeDerWohneinheit(int weid) const
{
    std::vector<std::unique_ptr<TGarage>> liste;
    try {
        for (const Zeile z : Daten().oeffne(u"Stellplatz_BauvorhabenEinlesen", {{u"BauvorhabenID", ID}}))
            if (z.ganz(u"WEID") == weid)
                liste.push_back(std::make_unique<TGarage>(z));
    } catch (const DatenbankFehler&) {
    }
    return liste;
}

// The result lands in the referenced field; on an empty result or an error the field keeps its
// previous value, and that is what is returned.
int TBauvorhaben::zaehle(QAnyStringView anweisung, int& zaehler) const
{
    mitDatenfehlermeldung([&] {
        const Ergebnis e = Daten().oeffne(anweisung, {{u"ID", ID}});
        if (!e.leer())
            zaehler = int(e.erste().ganz(u"Anzahl"));
    });
    return zaehler;
}

int TBauvorhaben::ZaehleGaragen() { return zaehle(u"AnzahlGaragen", AnzahlGaragen); }
int TBauvorhaben::ZaehleStellplaetze() { return zaehle(u"AnzahlStellplaetze", AnzahlStellplaetze); }
int TBauvorhaben::ZaehleTiefgaragen() { return zaehle(u"AnzahlTiefGaragen", AnzahlTiefgaragen); }
int TBauvorhaben::ZaehleSonstige() { return zaehle(u"AnzahlSonstige", AnzahlSonstige); }

void TBauvorhaben::GrundschuldenSetzen(const TGrundschuldVorgaben& vorgaben) const
{
    GrundschuldenSetzen(ID, vorgaben);
}

void TBauvorhaben::GrundschuldenSetzen(int bauvorhabenID, const TGrundschuldVorgaben& vorgaben)
{
    TDaten& daten = Daten();
    daten.inTransaktion([&] {
        // Old charges go first; a grundschuld_id of 0 marks a row without a charge and is skipped.
        for (const Zeile z : daten.oeffne(u"GrundschuldenEinesBV", {{u"bauvorhabenid", bauvorhabenID}}))
            if (const qint64 id = z.ganz(u"grundschuld_id"); id != 0)
                daten.fuehreAus(u"GrundschuldLoeschen", {{u"id", id}});
        for (const Zeile z : daten.oeffne(u"GrundbucheintraegeEinesBV", {{u"bauvorhabenid", bauvorhabenID}})) {
            qint64 eintrag = z.ganz(u"grundbucheintrag_id");
            // 0 means the object has no land register entry yet; LastInsertId is read right after
            // the insert, and a non-positive id throws so the whole transaction is undone.
            if (eintrag == 0) {
                daten.fuehreAus(u"GrundbucheintragEinfuegen", {{u"BauobjektID", z.ganz(u"bauobjekt_id")}});
                eintrag = daten.LastInsertId().toLongLong();
                if (eintrag <= 0)
                    throw DatenbankFehler(QStringLiteral("GrundbucheintragEinfuegen"),
                                          QStringLiteral("keine neue ID"), false);
            }
            // Example: slot amounts 100000, 0 and 50000 insert two charges for each object's
            // entry.
            for (const TGrundschuldVorgabe& v : vorgaben)
                if (v.Betrag != 0)
                    daten.fuehreAus(u"GrundschuldEinfuegen", {{u"nr", v.Nr},
                                                              {u"Betrag", v.Betrag},
                                                              {u"Bemerkung", v.Bemerkung},
                                                              {u"GrundbucheintragID", eintrag}});
        }
    });
}

QString TBauvorhaben::FremdeObjektsperre(int bauvorhabenID)
{
    // Compared without regard to case, so the current user's own lock is never reported; the first
    // foreign holder found is returned. Not wrapped, so errors reach the caller.
    const QString ich = AnwenderName();
    for (const Zeile z : Daten().oeffne(u"BauobjekteDesBauvorhabens", {{u"bauvorhabenid", bauvorhabenID}}))
        if (const QString halter = z.text(u"locking");
            !halter.isEmpty() && halter.compare(ich, Qt::CaseInsensitive) != 0)
            return halter;
    return QString();
}

void TBauvorhaben::FreistellungsdatumSetzen(const QString& datum) const
{
    FreistellungsdatumSetzen(ID, datum);
}

void TBauvorhaben::FreistellungsdatumSetzen(int bauvorhabenID, const QString& datum)
{
    TDaten& daten = Daten();
    daten.inTransaktion([&] {
        // Objects without an entry are skipped: unlike GrundschuldenSetzen, no entry is created
        // for them.
        for (const Zeile z : daten.oeffne(u"GrundbucheintraegeEinesBV", {{u"bauvorhabenid", bauvorhabenID}}))
            if (const qint64 eintrag = z.ganz(u"grundbucheintrag_id"); eintrag != 0)
                daten.fuehreAus(u"FreitstellungsdatumAendern",
                                {{u"Freistellungsverpflichtungsdatum", datum}, {u"id", eintrag}});
    });
}
