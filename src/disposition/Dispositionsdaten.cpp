/*
 * Reads the figures of the disposition screen and its printed overview through named queries on
 * Daten(), each keyed by the project ID. It chooses the maximum limit from TAnalyse's credits by
 * the settings, and it writes one TDispoAenderungen inside a single Transaktion, restoring the
 * project's remark in memory if the write throws.
 */
#include "disposition/Dispositionsdaten.h"

#include "datastore/TDaten.h"
#include "domain/Analyse.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Freigabe.h"
#include "platform/core/Zahlen.h"

TDispositionsstand DispositionsstandLesen(int bauvorhabenID)
{
    TDaten& d = Daten();
    TDispositionsstand s;
    // Only the first column of the first result row is read.
    s.Gebucht = d.oeffneMit(u"KoPoSummeGesamt", bauvorhabenID).erste().zahl(0);
    for (const Zeile z : d.oeffneMit(u"KPSummenNachKoPo", bauvorhabenID))
        s.JeKostenposition.insert(int(z.ganz(u"kostenpositionsID")), z.zahl(1));
    s.Eigenfinanziert = d.oeffneMit(u"BTEinzahlungSumme", bauvorhabenID).erste().zahl(0);
    for (const Zeile z : d.oeffneMit(u"SummeErwerberzahlungen", bauvorhabenID))
        s.Kaufpreiseingaenge += z.zahl(u"SummeGezahlt");
    s.LetztesLimit = d.oeffneMit(u"LetztesLimit", bauvorhabenID).erste().zahl(u"Lim");
    return s;
}

TDispoDruckdaten DispoDruckdatenLesen(int bauvorhabenID, double avalprozent)
{
    TDaten& d = Daten();
    TDispoDruckdaten p;
    double buergschaften = 0;
    for (const Zeile z : d.oeffneMit(u"SummeZahlungenZuBuergchaft", bauvorhabenID))
        buergschaften += AngerechneteBuergschaft(z.zahl(u"buergschaft"), z.zahl(u"summe"));
    // A guarantee share of 1.5 % on 200000 of credited guarantees gives 3000.
    p.Avale = avalprozent * buergschaften / 100;
    for (const Zeile z : d.oeffneMit(u"GewerkeNamen", bauvorhabenID))
        if (const int k = int(z.ganz(u"Nummer")); k >= 1 && k <= 13)
            p.Gewerke[k - 1] = z.text(u"Name");
    for (const Zeile z : d.oeffneMit(u"ListeFertigeGewerke", bauvorhabenID))
        if (const int k = int(z.ganz(u"Nummer")); k >= 1 && k <= 13)
            ++p.Fertig[k - 1];
    p.AnzahlWE = int(d.oeffneMit(u"AnzahlWE", bauvorhabenID).erste().zahl(0));
    return p;
}

double BerechneMaxLimit()
{
    const TAnalyse analyse;
    // Rule 1 always takes the credit after the shell. Otherwise the state of the shell decides.
    if (Einstellungen().GetVorgabewertMaxLimit1())
        return analyse.KreditNachRohbau();
    return analyse.RohbauFertig() ? analyse.KreditNachRohbau() : analyse.KreditBisRohbau();
}

double VorgabeMaxLimit()
{
    const TEinstellungen& e = Einstellungen();
    if (e.GetVorgabewertMaxLimit3() || !(e.GetVorgabewertMaxLimit1() || e.GetVorgabewertMaxLimit2()))
        return 0;
    double limit = 0;
    // A failure is reported inside mitDatenfehlermeldung and leaves the limit at 0.
    mitDatenfehlermeldung([&] { limit = BerechneMaxLimit(); });
    return limit;
}

QString Freigabehinweis(double limit)
{
    return u"Limiterhöhung auf " + zahlen::alsGeld(limit) + u" EUR wartet auf Freigabe";
}

bool TDispoAenderungen::leer() const
{
    return !Bemerkung && Buchungen.empty() && Einzahlungen.empty() && BuchungenLoeschen.empty()
        && EinzahlungenLoeschen.empty();
}

namespace {

std::optional<double> schreibe(TBauvorhaben& projekt, TDispoAenderungen& a)
{
    Transaktion t(Daten());
    // The booking split for a limit request is taken first. The request itself is made only after
    // every other write.
    std::vector<TSollumsatz> antrag = LimiterhoehungAbtrennen(projekt.ID, a.Buchungen);
    if (a.Bemerkung) {
        projekt.Bemerkung = *a.Bemerkung;
        projekt.BemerkungSchreiben();
    }
    for (TSollumsatz& b : a.Buchungen) {
        b.SetBauvorhabenID(projekt.ID);
        b.Schreiben();
    }
    for (TBTEinzahlung& e : a.Einzahlungen) {
        e.SetBauvorhabenID(projekt.ID);
        e.Schreiben();
    }
    for (const TSollumsatz& b : a.BuchungenLoeschen)
        b.Loeschen();
    for (const TBTEinzahlung& e : a.EinzahlungenLoeschen)
        e.Loeschen();
    // The request records the account as this save leaves it.
    std::optional<double> wartet;
    if (!antrag.empty())
        wartet = LimitfreigabeBeantragen(projekt.ID, projekt.Bezeichnung, std::move(antrag), a.FreigabeBemerkung);
    // The commit is reached only when nothing above has thrown.
    t.bestaetige();
    return wartet;
}

}  // namespace

std::optional<double> DispositionSchreiben(TBauvorhaben& projekt, TDispoAenderungen a)
{
    const QString vorher = projekt.Bemerkung;
    try {
        // aenderungen arrives as a copy, so schreibe may change its bookings without touching the
        // caller's.
        return schreibe(projekt, a);
    } catch (...) {
        projekt.Bemerkung = vorher;  // the project in memory stays as stored
        throw;
    }
}
