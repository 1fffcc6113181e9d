/*
 * Computes the figures of the analysis sheets from named database statements. These cover a
 * project's payment overview, credit need before and after the shell, break-even, land charge and
 * loan value, minimum sales, a developer's status over its projects, and the land register and
 * customer lists. TAnalyse copies the IDs, names and own financing of one developer and one
 * project when constructed, and its constructor reads the cost items once into `grundstueck_` and
 * `auswahl_`. Every other method queries afresh for the stored project ID through Projekt. The
 * helpers sum columns or index rows by object ID, and the longer computations show progress that
 * is closed when they return or throw.
 */
#include "domain/Analyse.h"

#include "datastore/TDaten.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Kostenposition.h"
#include "domain/MaBVPlan.h"
#include "domain/Parzo.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

// Shows progress through the door and closes it when the operation ends,
// however it ends.
class Fortschrittsanzeige {
public:
    Fortschrittsanzeige() = default;
    Fortschrittsanzeige(const Fortschrittsanzeige&) = delete;
    Fortschrittsanzeige& operator=(const Fortschrittsanzeige&) = delete;
    // Runs on every way out of the enclosing function, exceptions included, so the progress
    // display never stays open.
    ~Fortschrittsanzeige() { fortschritt().schliesse(); }
    void zeige(int prozent) { fortschritt().zeige(prozent); }
    // Step i of n (counted from 1), as a whole percentage.
    void zeige(qsizetype i, qsizetype n, double von = 0, double bis = 100)
    {
        // Maps step i of n onto the range from `von` to `bis`. Example: i 3, n 10, von 20, bis 100
        // gives 20 + 80 × 0.3 = 44. Callers pass n of at least 1 because they call it only inside
        // loops over n rows.
        zeige(int(zahlen::rundeHalbGerade(von + (bis - von) * double(i) / double(n))));
    }
};

// The statements of one project. Each of them takes the project's ID as its
// only parameter, under whatever name the statement gives it.
class Projekt {
public:
    explicit Projekt(int id) : id_(id) {}

    Ergebnis lies(QAnyStringView anweisung) const { return Daten().oeffneMit(anweisung, id_); }
    // Column 0 of the first row; no row or NULL is 0.
    double zahl(QAnyStringView anweisung) const { return lies(anweisung).erste().zahl(0); }

private:
    int id_;
};

// Sum of column `spalte` over all rows; an empty result gives 0.
double summe(const Ergebnis& e, QAnyStringView spalte)
{
    double s = 0;
    for (const Zeile z : e)
        s += z.zahl(spalte);
    return s;
}

// Per object: price minus payments, for the objects not yet paid in full.
double offeneKaufpreise(const Ergebnis& e)
{
    double s = 0;
    for (const Zeile z : e) {
        const double offen = z.zahl(u"Kaufpreis") - z.zahl(u"Summe");
        // Overpaid objects count as 0 instead of reducing the sum. Example: price 300,000 and
        // payments 310,000 add nothing.
        if (offen >= 0)
            s += offen;
    }
    return s;
}

// One value per object, found by its ID.
QHash<qint64, double> jeObjekt(const Ergebnis& e, QAnyStringView idSpalte, QAnyStringView spalte)
{
    // When an ID appears twice, the later row wins. Callers look values up with value(), so a
    // missing object reads as 0.
    QHash<qint64, double> werte;
    werte.reserve(e.anzahl());
    for (const Zeile z : e)
        werte.insert(z.ganz(idSpalte), z.zahl(spalte));
    return werte;
}

// The rows of each object, in the result's order.
QHash<qint64, QList<qsizetype>> zeilenJeObjekt(const Ergebnis& e, QAnyStringView idSpalte)
{
    QHash<qint64, QList<qsizetype>> zeilen;
    // The column index is looked up once, and the raw values are read by index in the loop.
    const int s = e.spaltenIndex(idSpalte);
    for (qsizetype i = 0; i < e.anzahl(); ++i)
        zeilen[e.roh(i, s).toLongLong()].append(i);
    return zeilen;
}

// Disposed costs, the interest items apart.
struct Disposition {
    double ohneZinsen = 0;
    double zinsen = 0;
};

Disposition disposition(const Projekt& p)
{
    Disposition d;
    for (const Zeile z : p.lies(u"KPSummenNachKoPo"))
        (TKostenposition(z.text(u"bezeichnung")).IstZinsen() ? d.zinsen : d.ohneZinsen) += z.zahl(1);
    return d;
}

// For every cost item whose disposed sum exceeds its planned cost, the excess.
double kostenueberschreitung(const Projekt& p)
{
    QHash<qint64, double> disponiert;
    for (const Zeile z : p.lies(u"KPSummenNachKoPo"))
        disponiert.insert(z.ganz(u"kostenpositionsID"), z.zahl(1));
    double s = 0;
    for (const Zeile z : p.lies(u"KostenpositionAbfragen")) {
        const double mehr = disponiert.value(z.ganz(u"ID")) - z.zahl(u"Kosten");
        if (mehr > 0)
            s += mehr;
    }
    return s;
}

// The MaBV shares of the finished trades of the project's first unit, as a
// fraction. The shares are those without hereditary building right, whatever
// the project's: the sheet has always counted so.
double bautenstandErsteEinheit(const Projekt& p)
{
    const Ergebnis erste = p.lies(u"ErsteWEeinesBV");
    if (erste.leer())
        return 0;
    const auto anteile = mabv::prozente(QStringLiteral("n"));
    double prozent = 0;
    for (const Zeile z : Daten().oeffne(u"GewerkEinlesen", {{u"BauobjektID", erste.erste().ganz(u"id")}})) {
        const qint64 nummer = z.ganz(u"Nummer");
        // Trade numbers outside 1 to anzahlGewerke are skipped rather than indexing past the
        // shares. Example: finished trades with shares 10 and 30 give 0.4.
        if (z.flag(u"Fertig") && nummer >= 1 && nummer <= mabv::anzahlGewerke)
            prozent += anteile[nummer - 1];
    }
    return prozent / 100;
}

// The project's land charges. They stand jointly on every unit; the first
// unit whose land register entry carries charges tells them. An entry opened
// but never filled carries none and says nothing about the project.
double grundschuldenDesProjekts(const Projekt& p)
{
    // The first row whose Summe is not NULL is taken; no such row gives 0.
    for (const Zeile z : p.lies(u"SummeGrundschulden"))
        if (!z.istNull(u"Summe"))
            return z.zahl(u"Summe");
    return 0;
}

QString alsEuro(double betrag)
{
    // Whole euros with thousands separators.
    return zahlen::formatiere(betrag, u"##,##0") + QStringLiteral(" EUR");
}

}  // namespace

// With the setting on, a guarantee counts only up to what has been paid. Example: a guarantee of
// 50,000 with 30,000 paid counts 30,000, while 20,000 paid against 10,000 counts 10,000. With the
// setting off, the full guarantee always counts.
double AngerechneteBuergschaft(double buergschaft, double gezahlt)
{
    return Einstellungen().GetVorgabeAnrechnung1() && buergschaft > gezahlt ? gezahlt : buergschaft;
}

// Uses the developer and project that are current at construction; later changes to them do not
// reach this object.
TAnalyse::TAnalyse() : TAnalyse(Parzo().GetBautraeger(), Parzo().GetBauvorhaben()) {}

TAnalyse::TAnalyse(const TBautraeger& bautraeger, const TBauvorhaben& bauvorhaben)
    : bautraegerID_(bautraeger.ID)
    , bautraegerName1_(bautraeger.Name1)
    , bautraegerName_(bautraeger.Name())
    , bauvorhabenID_(bauvorhaben.ID)
    , bauvorhabenBezeichnung_(bauvorhaben.Bezeichnung)
    , eigenfinanzierung_(bauvorhaben.DispoBaukonto().GetEigenfinanzierung())
    , eigenfinanzierungProRoh_(bauvorhaben.DispoBaukonto().GetEigenfinanzierungProRoh())
{
    mitDatenfehlermeldung([&] {
        for (const Zeile z : Projekt(bauvorhabenID_).lies(u"KostenpositionAbfragen")) {
            const TKostenposition k(z);
            // Land and its purchase tax may be two items; both are land.
            if (k.IstGrundstueck())
                grundstueck_ += k.GetKosten();
            else
                auswahl_.KoPos.push_back({k.GetKostenBezeichnung(), !k.IstZinsen(), k.GetKosten()});
        }
    });
}

double TAnalyse::KreditBisRohbau() const
{
    // -1 selects the actual sales rather than an assumed sales quota. The credit is land, less own
    // means up to the shell, less the first installments, plus costs up to the shell, and never
    // below 0.
    const TKreditbedarfsAusgabe k = KreditbedarfBerechnen(-1);
    return std::max(0.0, k.Grundstueck - k.EigenmittelBisRohbau - k.Erwerberraten1 + k.BaukostenBisRohbau);
}

double TAnalyse::KreditNachRohbau() const
{
    const TKreditNachRohbauDaten d = KreditNachRohbauDaten(false);
    // Unsold finished trades, next trades and parking objects count at the valuation percentage.
    // Example: at 80 they count as 80 % of their sum.
    const double kredit = d.AngeforderteRaten + d.NaechsteRatenVerkauft
        + (d.FertigeGewerkeUnverkauft + d.NaechsteGewerkeUnverkauft + d.StellplaetzeUnverkauft)
            * d.BewertungNichtVerkaufterWE / 100
        - d.Gezahlt - d.Eigenfinanzierung;
    return std::max(0.0, kredit);
}

bool TAnalyse::RohbauFertig() const
{
    // Any unfinished trade gives false, and no rows at all give true. A database error shows a
    // warning and gives false.
    try {
        for (const Zeile z : Projekt(bauvorhabenID_).lies(u"RohbauStatus"))
            if (!z.flag(u"Fertig"))
                return false;
        return true;
    } catch (const DatenbankFehler&) {
        meldungen().zeige({QStringLiteral("Achtung!"),
                           QStringLiteral("Es ist ein Fehler aufgetreten. Die Verbindung zur Datenbank "
                                          "konnte nicht  hergestellt werden."),
                           Symbol::Warnung});
        return false;
    }
}

TZahlungsuebersichtausgabe TAnalyse::ZahlungsuebersichtBerechnen() const
{
    TZahlungsuebersichtausgabe aus;
    Fortschrittsanzeige anzeige;
    const Projekt p(bauvorhabenID_);
    anzeige.zeige(5);
    aus.KaufpreiseStellplaetzeUnverkauft = p.lies(u"SummeKaufpreiseNichtVerkaufteSP").erste().zahl(0);
    aus.AnzahlStellplaetzeUnverkauft = int(p.lies(u"AnzahlNichtVerkaufteSP").erste().zahl(0));
    anzeige.zeige(20);
    const Ergebnis einheiten = p.lies(u"AngeforderteRatenBerechnen");
    // Looked up by unit ID below, so a unit without payments or finished trades reads 0.
    const QHash<qint64, double> gezahlt = jeObjekt(p.lies(u"SummeErwerberzahlungen"), u"id", u"SummeGezahlt");
    const QHash<qint64, double> fertig = jeObjekt(p.lies(u"FertigeGewerkeBerechnen"), u"ID", u"SummeGewerke");
    QHash<qint64, QString> erwerber;
    for (const Zeile z : p.lies(u"Kundenliste"))
        erwerber.insert(z.ganz(u"bauobjekt_id"), z.text(u"Name1") + u' ' + z.text(u"Name2"));

    aus.Zeilen.reserve(einheiten.anzahl());
    for (qsizetype i = 0; i < einheiten.anzahl(); ++i) {
        // The first 20 % went to the queries; the units fill 20 to 100.
        anzeige.zeige(i + 1, einheiten.anzahl(), 20, 100);
        const Zeile z = einheiten.zeile(i);
        const qint64 id = z.ganz(u"ID");
        TZahlungsuebersichtZeile zeile;
        zeile.Nr = int(z.ganz(u"Nr"));
        zeile.Typ = z.text(u"Typ");
        // The purchaser's name is filled only for sold units; an unsold unit keeps an empty name.
        if (z.ganz(u"ErwerberID") != 0)
            zeile.Erwerber = erwerber.value(id);
        zeile.Bezeichnung = z.text(u"Bezeichnung");
        zeile.Kaufpreis = z.zahl(u"Kaufpreis");
        zeile.FertigeGewerke = fertig.value(id);
        zeile.AngeforderteRaten = z.zahl(u"Summe");
        zeile.Gezahlt = gezahlt.value(id);
        zeile.Buergschaft = z.zahl(u"Buergschaft");
        zeile.AngerechneteBuergschaft = AngerechneteBuergschaft(zeile.Buergschaft, zeile.Gezahlt);
        zeile.Flaeche = z.zahl(u"Flaeche");
        aus.Zeilen.push_back(zeile);
    }
    return aus;
}

TKreditbedarfsAusgabe TAnalyse::KreditbedarfBerechnen(int q) const
{
    TKreditbedarfsAusgabe aus;
    Fortschrittsanzeige anzeige;
    const Projekt p(bauvorhabenID_);
    anzeige.zeige(10);
    for (const Zeile z : p.lies(u"KostenpositionAbfragen")) {
        const TKostenposition k(z);
        if (k.IstGrundstueck()) {
            aus.Grundstueck += k.GetKosten();
            continue;
        }
        // Each non-land item is split by its percentage up to the shell. Example: 100,000 at 60
        // gives 60,000 before and 40,000 after.
        const double bis = k.GetKosten() * k.GetBisRohPro() / 100;
        const double nach = k.GetKosten() * (100 - k.GetBisRohPro()) / 100;
        aus.KostenBisRohbau.push_back({k.GetBisRohPro(), k.GetKostenBezeichnung(), bis});
        aus.KostenNachRohbau.push_back({100 - k.GetBisRohPro(), k.GetKostenBezeichnung(), nach});
        aus.BaukostenBisRohbau += bis;
        aus.BaukostenNachRohbau += nach;
    }
    anzeige.zeige(20);
    aus.EigenmittelBisRohbau = eigenfinanzierung_ * eigenfinanzierungProRoh_ / 100;
    aus.EigenmittelNachRohbau = (100 - eigenfinanzierungProRoh_) * eigenfinanzierung_ / 100;
    aus.KaufpreiseStellplaetzeUnverkauft = p.zahl(u"SummeKaufpreiseNichtVerkaufteSP");
    anzeige.zeige(30);
    // Actual sales: the installments are 30, 28 and 42 % of the sold prices. Example: 10 units
    // with 3 unsold give a quota of 70.
    if (q < 0) {
        const double verkauft = p.zahl(u"SummeKaufpreiseVerkaufterWE");
        aus.Erwerberraten1 = 0.3 * verkauft;
        aus.Erwerberraten2 = 0.28 * verkauft;
        aus.Erwerberraten3 = 0.42 * verkauft;
        aus.KaufpreiseUnverkauft = p.zahl(u"SummeKaufpreiseNichtVerkaufteWE");
        const double einheiten = p.zahl(u"AnzahlWE");
        const double unverkauft = p.zahl(u"AnzahlNichtVerkaufteWE");
        // A project without units has no sold share; it counts as none.
        if (einheiten > 0)
            aus.Verkaufsquote = int(zahlen::rundeHalbGerade((einheiten - unverkauft) / einheiten * 100));
        anzeige.zeige(80);
    } else {
        // Assumed quota q, capped at 100. Example: q 50 with prices of 1,000,000 gives a first
        // installment of 150,000 and 500,000 unsold.
        q = std::min(q, 100);
        const double preise = p.zahl(u"SummeKaufpreiseWE");
        aus.Erwerberraten1 = 0.3 * preise * q / 100;
        aus.Erwerberraten2 = q * (0.28 * preise) / 100;
        aus.Erwerberraten3 = q * (0.42 * preise) / 100;
        aus.KaufpreiseUnverkauft = preise * (100 - q) / 100;
        aus.Verkaufsquote = q;
    }
    return aus;
}

TKreditNachRohbauDaten TAnalyse::KreditNachRohbauDaten(bool voll) const
{
    TKreditNachRohbauDaten d;
    Fortschrittsanzeige anzeige;
    const Projekt p(bauvorhabenID_);
    anzeige.zeige(10);
    const double gezahlt = summe(p.lies(u"SummeErwerberzahlungen"), u"SummeGezahlt");
    // The balance starts at minus the payments. With `voll` it adds the disposed costs less the
    // developer's deposits, and the remaining cost is the plan less the disposed amount, at least
    // 0.
    d.Saldo = -gezahlt;
    if (voll) {
        const double disponiert = p.zahl(u"KoPoSummeGesamt");
        d.BTEinzahlungen = p.zahl(u"BTEinzahlungSumme");
        d.Saldo += disponiert - d.BTEinzahlungen;
        d.RestlicheKosten = std::max(0.0, p.zahl(u"KoPoSummeGeplant") - disponiert);
    }
    const double stellplaetze = p.zahl(u"SummeKaufpreiseNichtVerkaufteSP");
    // Unsold parking prices count in full as open, next to what is still owed on the units.
    d.OffeneKaufpreise = offeneKaufpreise(p.lies(u"SummeOffeneRaten")) + stellplaetze;
    anzeige.zeige(20);
    d.AngeforderteRaten = summe(p.lies(u"AngeforderteRatenBerechnen"), u"Summe");
    d.NaechsteRatenVerkauft = summe(p.lies(u"NaechsteRateVerkaufteWE"), u"Betrag");
    d.FertigeGewerkeUnverkauft = summe(p.lies(u"FertigeGewerkeNichtVerkaufteWE"), u"SummeGewerke");
    anzeige.zeige(30);
    // For every unsold unit, its trades that pay into the installment of
    // its lowest-numbered unfinished trade.
    d.NaechsteGewerkeUnverkauft = summe(p.lies(u"NaechsteGewerkeRateNichtverkaufteWE"), u"SummeRate");
    d.StellplaetzeUnverkauft = stellplaetze;
    anzeige.zeige(40);
    d.Gezahlt = gezahlt;
    d.Eigenfinanzierung = eigenfinanzierung_;
    d.BewertungNichtVerkaufterWE = Einstellungen().GetBewertungNichtVerkaufterWE();
    return d;
}

TBreakEvenDaten TAnalyse::BreakEvenDaten() const
{
    TBreakEvenDaten b;
    const Projekt p(bauvorhabenID_);
    b.Gesamtkosten = p.zahl(u"KoPoSummeGeplant");
    b.Kostenueberschreitung = kostenueberschreitung(p);
    for (const Zeile z : p.lies(u"ObjektsummenNachArt")) {
        // Art is clamped to the array range. Each row sets its count and prices rather than
        // adding, so a second row of the same kind replaces the first.
        const auto art = std::clamp<qint64>(z.ganz(u"Art"), objektart::WE, objektart::Sonstige);
        const bool verkauft = z.ganz(u"Verkauft") != 0;
        (verkauft ? b.AnzahlVerkauft : b.AnzahlUnverkauft)[art] = int(z.ganz(u"Anzahl"));
        (verkauft ? b.KaufpreiseVerkauft : b.KaufpreiseUnverkauft)[art] = z.zahl(u"Kaufpreise");
        if (art == objektart::WE)
            (verkauft ? b.FlaecheVerkauft : b.FlaecheUnverkauft) = z.zahl(u"Flaeche");
    }
    // Unsold units are averaged per unit of area and every other kind per object. A zero divisor
    // leaves that average unset.
    if (b.FlaecheUnverkauft != 0)
        b.Durchschnittspreise[objektart::WE] = b.KaufpreiseUnverkauft[objektart::WE] / b.FlaecheUnverkauft;
    for (int art = objektart::GA; art < objektart::anzahl; ++art)
        if (b.AnzahlUnverkauft[art] != 0)
            b.Durchschnittspreise[art] = b.KaufpreiseUnverkauft[art] / b.AnzahlUnverkauft[art];
    b.Eigenfinanzierung = eigenfinanzierung_;
    b.BTEinzahlungen = p.zahl(u"BTEinzahlungSumme");
    return b;
}

TGrundschuldbewertungDaten TAnalyse::GrundschuldbewertungDaten(int bauvorhabenID) const
{
    TGrundschuldbewertungDaten g;
    // A negative ID means this object's own project.
    const Projekt p(bauvorhabenID < 0 ? bauvorhabenID_ : bauvorhabenID);
    g.Grundschulden = grundschuldenDesProjekts(p);
    g.DisponiertOhneZinsen = disposition(p).ohneZinsen;
    g.Gezahlt = summe(p.lies(u"SummeErwerberzahlungen"), u"SummeGezahlt");
    // Disposed costs less purchaser payments and developer deposits.
    g.Kontostand = p.zahl(u"KoPoSummeGesamt") - g.Gezahlt - p.zahl(u"BTEinzahlungSumme");
    for (const Zeile z : p.lies(u"SummeZahlungenZuBuergchaft"))
        g.AngerechneteBuergschaften += AngerechneteBuergschaft(z.zahl(u"buergschaft"), z.zahl(u"summe"));
    g.KaufpreiseUnverkauft = p.zahl(u"SummeKaufpreiseNichtVerkaufteSP") + p.zahl(u"SummeKaufpreiseNichtVerkaufteWE");
    g.OffeneKaufpreiseVerkauft = offeneKaufpreise(p.lies(u"SummeOffeneRatenVerkWE"));
    g.BewertungGrundschuld = Einstellungen().GetBewertungGrundschuld();
    g.BewertungVerkaufterWE = Einstellungen().GetBewertungVerkaufterWE();
    g.BewertungNichtVerkaufterWE = Einstellungen().GetBewertungNichtVerkaufterWE();
    return g;
}

TBeleihungswertDaten TAnalyse::BeleihungswertDaten(int bautenstand) const
{
    TBeleihungswertDaten b;
    const Projekt p(bauvorhabenID_);
    for (const TKoPo& k : auswahl_.KoPos)
        if (k.Beruecksichtigt)
            b.BeruecksichtigteKosten += k.Kosten;
    b.Bautenstand = bautenstand < 0 ? bautenstandErsteEinheit(p) : bautenstand / 100.0;
    b.Flaeche = p.zahl(u"SummeFlaechenGesamt");
    b.FlaecheUnverkauft = p.zahl(u"SummeFlaechenNichtVerkauft");
    b.Grundstueck = grundstueck_;
    if (b.Flaeche != 0)
        b.AnteilUnverkauft = b.FlaecheUnverkauft / b.Flaeche;
    b.KaufpreiseVerkauft = p.zahl(u"SummeKaufpreiseVerkaufterWE");
    b.Gezahlt = summe(p.lies(u"SummeErwerberzahlungen"), u"SummeGezahlt");
    return b;
}

TMindestVerkaufDaten TAnalyse::MindestVerkaufDaten() const
{
    TMindestVerkaufDaten m;
    const Projekt p(bauvorhabenID_);
    m.Gesamtkosten = p.zahl(u"KoPoSummeGeplant");
    m.Eigenfinanzierung = eigenfinanzierung_;
    m.Flaeche = p.zahl(u"SummeFlaechenGesamt");
    m.FlaecheVerkauft = m.Flaeche - p.zahl(u"SummeFlaechenNichtVerkauft");
    m.Kaufpreise = p.zahl(u"SummeKaufpreise");
    m.AnzahlWE = int(p.zahl(u"AnzahlWE"));
    m.AnzahlVerkauft = m.AnzahlWE - int(p.zahl(u"AnzahlNichtVerkaufteWE"));
    return m;
}

// One status per project of the developer with the given closed flag, with progress per project.
TBTStatusAusgabe TAnalyse::BTStatusBerechnen(bool abgeschlossen) const
{
    TBTStatusAusgabe liste;
    Fortschrittsanzeige anzeige;
    const Ergebnis projekte =
        Daten().oeffne(u"BauvorhabenAbfragen", {{u"id", bautraegerID_}, {u"Abgeschlossen", Flag(abgeschlossen)}});
    liste.reserve(projekte.anzahl());
    for (qsizetype i = 0; i < projekte.anzahl(); ++i) {
        anzeige.zeige(i + 1, projekte.anzahl());
        const Zeile z = projekte.zeile(i);
        liste.push_back(btStatus(int(z.ganz(u"ID")), z.text(u"Bezeichnung"), z.zahl(u"AvalProzent")));
    }
    return liste;
}

TBTStatus TAnalyse::btStatus(int bauvorhabenID, const QString& bezeichnung, double avalProzent) const
{
    TBTStatus s;
    s.Bautraeger = bautraegerName_;
    s.Bauvorhaben = bezeichnung;
    const Projekt p(bauvorhabenID);
    // Sold and unsold are told apart by a non-zero ErwerberID, both here and for the trades.
    for (const Zeile z : p.lies(u"AngeforderteRatenBerechnen")) {
        if (z.ganz(u"ErwerberID") != 0) {
            ++s.AnzahlVerkauft;
            s.KaufpreiseVerkauft += z.zahl(u"Kaufpreis");
        } else {
            ++s.AnzahlUnverkauft;
            s.KaufpreiseUnverkauft += z.zahl(u"Kaufpreis");
        }
        s.RatenAngefordert += z.zahl(u"Summe");
    }
    for (const Zeile z : p.lies(u"FertigeGewerkeBerechnen"))
        (z.ganz(u"erwerberid") != 0 ? s.GewerkeVerkauft : s.GewerkeUnverkauft) += z.zahl(u"SummeGewerke");
    s.AnzahlStellplaetzeUnverkauft = int(p.zahl(u"AnzahlNichtVerkaufteSP"));
    s.KaufpreiseStellplaetzeUnverkauft = p.zahl(u"SummeKaufpreiseNichtVerkaufteSP");
    for (const Zeile z : p.lies(u"SummeErwerberzahlungen"))
        s.Gezahlt += zahlen::aufEuro(z.zahl(u"SummeGezahlt"));

    const double grundschulden = grundschuldenDesProjekts(p);
    const Disposition d = disposition(p);
    s.DisponiertGesamt = d.ohneZinsen + d.zinsen;
    s.Kontostand = s.DisponiertGesamt - s.Gezahlt - p.zahl(u"BTEinzahlungSumme");
    double buergschaften = 0;
    for (const Zeile z : p.lies(u"SummeZahlungenZuBuergchaft"))
        buergschaften += AngerechneteBuergschaft(zahlen::aufEuro(z.zahl(u"buergschaft")), zahlen::aufEuro(z.zahl(u"summe")));
    // Set only while the disposition without interest exceeds the payments: the valuation
    // percentage of the difference, capped at the land charges. Example: 60 % of (1,000,000 −
    // 400,000) is 360,000, and charges of 300,000 cap it at 300,000.
    if (d.ohneZinsen > s.Gezahlt)
        s.GrundschuldBewertung =
            std::min(Einstellungen().GetBewertungGrundschuld() * (d.ohneZinsen - s.Gezahlt) / 100, grundschulden);
    s.AvalProzent = int(zahlen::rundeHalbGerade(avalProzent));
    // Uses the rounded percentage, so 2.5 and 2.4 percent may give different amounts than the
    // stored value would.
    s.AvalBetrag = s.AvalProzent * buergschaften / 100;
    s.OffeneRaten = s.RatenAngefordert - s.Gezahlt;
    s.NochNichtAngefordert = s.KaufpreiseVerkauft - s.RatenAngefordert;
    return s;
}

// One row per customer list entry, each a fixed set of numbered fields. Field 0 holds the parking
// objects, 1 to 9 the developer, project, unit, purchaser and contract, and 10 to 17 the land
// register data of the unit's first charge row. Fields 18 to 29 hold up to six charges as number
// and amount, and 34 to 45 up to four subordinations as date, amount and name.
TGrundbuchliste TAnalyse::GrundbuchlisteBerechnen() const
{
    const Projekt p(bauvorhabenID_);
    const Ergebnis einheiten = p.lies(u"Kundenliste");
    const Ergebnis schulden = p.lies(u"GrundschuldenListe");
    const Ergebnis vorraenge = p.lies(u"VorrangseinraeumungenListe");
    const Ergebnis vertraege = p.lies(u"KaufvertragListe");
    const Ergebnis stellplaetze = p.lies(u"Stellplatz_BauvorhabenEinlesen");
    const auto schuldenJe = zeilenJeObjekt(schulden, u"Bauobjekt_id");
    const auto vorraengeJe = zeilenJeObjekt(vorraenge, u"Bauobjekt_id");
    const auto vertragJe = zeilenJeObjekt(vertraege, u"bauobjekt_id");
    const auto stellplaetzeJe = zeilenJeObjekt(stellplaetze, u"WEID");

    TGrundbuchliste liste;
    liste.reserve(einheiten.anzahl());
    for (const Zeile e : einheiten) {
        const qint64 id = e.ganz(u"bauobjekt_id");
        TErwerberGrundbuch t;
        QStringList parkplaetze;
        for (const qsizetype i : stellplaetzeJe.value(id))
            parkplaetze.append(stellplaetze.zeile(i).text(u"Bezeichnung"));
        t[0] = parkplaetze.join(QStringLiteral(", "));
        t[1] = bautraegerName1_;
        t[2] = bauvorhabenBezeichnung_;
        t[3] = e.text(u"bezeichnung");
        t[4] = e.text(u"Name1") + u' ' + e.text(u"Name2");
        t[5] = e.text(u"Strasse");
        t[6] = e.text(u"PLZ") + u' ' + e.text(u"Ort");
        // Only the first contract row of a unit is used.
        if (const auto v = vertragJe.value(id); !v.isEmpty()) {
            const Zeile z = vertraege.zeile(v.first());
            t[7] = z.text(u"Nr");
            t[8] = z.text(u"Datum");
            t[9] = z.text(u"Notar");
        }
        const auto eigene = schuldenJe.value(id);
        if (!eigene.isEmpty()) {
            const Zeile z = schulden.zeile(eigene.first());
            t[10] = z.text(u"Amtsgericht");
            t[11] = z.text(u"Von");
            t[12] = z.text(u"Band");
            t[13] = z.text(u"Blatt");
            t[14] = z.text(u"Gemarkung");
            t[15] = z.text(u"Flur");
            t[16] = z.text(u"Flurstueck");
            t[17] = z.text(u"Pfandfreigabe");
        }
        int k = 0;
        for (const qsizetype i : eigene) {
            const Zeile z = schulden.zeile(i);
            // Charges of 0 or less are skipped and take no slot; from the seventh counted charge
            // on, none are shown.
            if (k < 6 && z.zahl(u"betrag") > 0) {
                t[18 + 2 * k] = z.text(u"nr");
                t[19 + 2 * k] = alsEuro(z.zahl(u"betrag"));
                ++k;
            }
        }
        k = 0;
        for (const qsizetype i : vorraengeJe.value(id)) {
            const Zeile z = vorraenge.zeile(i);
            if (k < 4 && z.zahl(u"Betrag") > 0) {
                t[34 + 3 * k] = z.text(u"Datum");
                t[35 + 3 * k] = alsEuro(z.zahl(u"Betrag"));
                t[36 + 3 * k] = z.text(u"Name");
                ++k;
            }
        }
        liste.push_back(t);
    }
    return liste;
}

TKundenliste TAnalyse::KundenlisteBerechnen() const
{
    TKundenliste l;
    l.Bauvorhaben = bauvorhabenBezeichnung_;
    l.Bautraeger = bautraegerName_;
    const Ergebnis e = Projekt(bauvorhabenID_).lies(u"Kundenliste");
    l.Anzahl = int(e.anzahl());
    // One more than the rows, for the empty entry appended at the end; `Anzahl` counts only the
    // real customers.
    l.Kunden.reserve(e.anzahl() + 1);
    for (const Zeile z : e)
        l.Kunden.push_back({int(z.ganz(u"nr")), z.text(u"bezeichnung"), z.text(u"Name1"), z.text(u"Name2"),
                            z.text(u"Kundennummer")});
    l.Kunden.emplace_back();
    return l;
}
