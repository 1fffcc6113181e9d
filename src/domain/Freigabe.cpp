/*
 * Implements the four-eyes release. Changes that need a second user's approval are stored as open
 * requests in table freigabe. They are carried out only when a user with the role
 * Kreditentscheidung, other than the requester, releases them. Limit requests keep their held-back
 * bookings in separate request rows together with a snapshot of the account: booking count, last
 * booking ID and released limit. The release checks that snapshot again, writes the bookings and
 * deletes the request rows, while deletion requests run the registry's deletion. Each decision
 * runs in one transaction through entscheidend, where Verweigert rolls back and reports. The
 * counter freigabeLaeuft lets work done during a release skip the checks that would ask for a
 * release again.
 */
#include "domain/Freigabe.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Institut.h"
#include "platform/core/Datum.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"

namespace {

// While a release carries out what was asked for, its bookings and its
// deletion pass the checks that would otherwise ask for a release again.
int freigabeLaeuft = 0;

// The counter rises for the guard's lifetime and drops again when the release throws, so an
// aborted release does not leave the checks switched off.
class Durchfuehrung {
public:
    Durchfuehrung() { ++freigabeLaeuft; }
    ~Durchfuehrung() { --freigabeLaeuft; }
    Durchfuehrung(const Durchfuehrung&) = delete;
    Durchfuehrung& operator=(const Durchfuehrung&) = delete;
};

// A decision refused inside its transaction: the transaction is rolled
// back, then the user reads `text` (nothing when he was told already).
struct Verweigert {
    QString text;
};

constexpr qsizetype textLaenge = 255;     // freigabe.Bemerkung and .Grund
constexpr qsizetype namensLaenge = 250;   // freigabe.Bezeichnung

// The status text of an undecided request; offenerAntrag compares against it exactly.
const QString offen = QStringLiteral("offen");

// Limit falls through to the final return, which also covers any value outside the enum.
QString artText(Freigabeart art)
{
    switch (art) {
    case Freigabeart::Bauvorhaben: return QStringLiteral("Bauvorhaben");
    case Freigabeart::Bautraeger: return QStringLiteral("Bautraeger");
    case Freigabeart::Erwerber: return QStringLiteral("Erwerber");
    case Freigabeart::Limit: break;
    }
    return QStringLiteral("Limit");
}

// The reverse of artText: any text that names none of the three deletion kinds reads as Limit.
Freigabeart leseArt(const QString& text)
{
    for (Freigabeart a : {Freigabeart::Bauvorhaben, Freigabeart::Bautraeger, Freigabeart::Erwerber})
        if (artText(a) == text)
            return a;
    return Freigabeart::Limit;
}

QString jetzt() { return datum::alsText(QDateTime::currentDateTime()); }

QString rollenhinweis()
{
    return QStringLiteral("Freigeben und Ablehnen dürfen nur Anwender mit der Rolle „Kreditentscheidung“.");
}

QString nichtMehrOffen()
{
    return QStringLiteral("Über diesen Antrag hat inzwischen ein anderer Anwender entschieden.");
}

// The released limit is the Lim of the LetztesLimit row; a project without such a row counts as 0.
double freigegebenesLimit(TDaten& daten, int bauvorhabenID)
{
    const Ergebnis e = daten.oeffneMit(u"LetztesLimit", bauvorhabenID);
    return e.leer() ? 0 : e.erste().zahl(u"Lim");
}

// Compared in whole cents, so fractions from double arithmetic do not count. Example: lim
// 150000.00, released 100000.00 and threshold 50000.00 give a difference of 5000000 cents, which
// is not above the threshold, so no release is needed; 150000.01 would need one.
bool brauchtFreigabe(double lim, double freigegeben, double schwelle)
{
    return geld::cent(lim) - geld::cent(freigegeben) > geld::cent(schwelle);
}

TFreigabe ausZeile(const Zeile& z)
{
    TFreigabe f;
    f.ID = int(z.ganz(u"ID"));
    f.Art = leseArt(z.text(u"Art"));
    f.BauvorhabenID = int(z.ganz(u"BauvorhabenID"));
    f.DatensatzID = int(z.ganz(u"DatensatzID"));
    f.Bezeichnung = z.text(u"Bezeichnung");
    f.Antragsteller = z.text(u"Antragsteller");
    f.Antragszeit = z.text(u"Antragszeit");
    f.AltesLimit = z.zahl(u"AltesLimit");
    f.NeuesLimit = z.zahl(u"NeuesLimit");
    f.Bemerkung = z.text(u"Bemerkung");
    // Count and last ID of the project's bookings when the request was made; limitAusfuehren
    // compares them before carrying it out.
    f.StandAnzahl = z.ganz(u"Buchungen");
    f.StandLetzteID = z.ganz(u"LetzteBuchungID");
    return f;
}

std::vector<TFreigabe> lies(TDaten& daten, const Ergebnis& zeilen)
{
    std::vector<TFreigabe> liste;
    for (const Zeile z : zeilen) {
        TFreigabe f = ausZeile(z);
        // Only limit requests have held-back bookings; each is built from its request row by the
        // TSollumsatz row constructor.
        if (f.Art == Freigabeart::Limit)
            for (const Zeile b : daten.oeffneMit(u"FreigabebuchungenDesAntrags", f.ID))
                f.Buchungen.emplace_back(b);
        liste.push_back(std::move(f));
    }
    return liste;
}

// Refused when a booking came or went since the request or another limit
// was released meanwhile: the request was judged on another account.
void limitAusfuehren(TDaten& daten, const TFreigabe& f)
{
    // A deleted project refuses the release like a changed count, last ID or released limit; the
    // limit is compared in cents.
    const bool vorhanden = !daten.oeffne(u"BauvorhabenEinlesen", {{u"BAUVORHABEN_ID", f.BauvorhabenID}}).leer();
    const Ergebnis stand = daten.oeffneMit(u"BuchungsstandDesBauvorhabens", f.BauvorhabenID);
    if (!vorhanden || stand.erste().ganz(u"Anzahl") != f.StandAnzahl
        || stand.erste().ganz(u"LetzteID") != f.StandLetzteID
        || geld::cent(freigegebenesLimit(daten, f.BauvorhabenID)) != geld::cent(f.AltesLimit))
        throw Verweigert{u"Das Bauvorhaben „" + f.Bezeichnung + u"“ wurde inzwischen geändert: seit dem Antrag "
                         + u"wurden Buchungen erfasst oder gelöscht oder ein anderes Limit freigegeben.\n"
                         + u"Der Antrag passt nicht mehr zum Bauvorhaben und kann nicht freigegeben werden. "
                         + u"Bitte lehnen Sie ihn ab; die Limiterhöhung kann neu beantragt werden."};
    // Each booking is copied into a fresh object with ID 0, so Schreiben inserts it, and the
    // running Durchfuehrung lets its limit check pass.
    for (const TSollumsatz& b : f.Buchungen) {
        TSollumsatz neu(b.GetDatum(), b.GetKostenpositionsID(), b.GetBetrag(), b.GetBezeichnung(), b.GetLim());
        neu.SetBauvorhabenID(f.BauvorhabenID);
        neu.Schreiben();
    }
    // The request rows are removed in the same transaction, so a later refusal keeps them.
    daten.fuehreAus(u"FreigabebuchungenLoeschen", {{u"FreigabeID", f.ID}});
}

// The deletion with the checks it has always had, as of now.
void loeschungAusfuehren(const TFreigabe& f)
{
    // A false result from the registry becomes Verweigert. That rolls back the transaction before
    // entscheide runs, so the request stays open.
    switch (f.Art) {
    case Freigabeart::Bauvorhaben:
        if (!Institut().BauvorhabenLoeschen(f.DatensatzID))
            throw Verweigert{};  // the registry told why
        break;
    case Freigabeart::Bautraeger:
        if (!Institut().BautraegerLoeschenFallsLeer(f.DatensatzID))
            throw Verweigert{QStringLiteral("Diesem Bauträger sind noch Bauvorhaben zugewiesen. "
                                            "Er kann daher nicht gelöscht werden!")};
        break;
    case Freigabeart::Erwerber:
        if (!Institut().ErwerberLoeschenFallsFrei(f.DatensatzID))
            throw Verweigert{QStringLiteral("Diesem Erwerber sind Objekte zugewiesen. Er kann nicht gelöscht werden!")};
        break;
    // Limit requests go to limitAusfuehren instead.
    case Freigabeart::Limit: break;
    }
}

// Reads the request for a decision: it must still be open.
TFreigabe offenerAntrag(TDaten& daten, int id)
{
    const Ergebnis e = daten.oeffne(u"FreigabeEinlesen", {{u"id", id}});
    // A missing row and any status other than offen both count as decided by someone else.
    if (e.leer() || e.erste().text(u"Status") != offen)
        throw Verweigert{nichtMehrOffen()};
    // lies also loads the held-back bookings; front exists because e was checked to be non-empty.
    return lies(daten, e).front();
}

void entscheide(TDaten& daten, int id, const QString& status, const QString& grund)
{
    // The update must touch exactly one row. Any other count is treated as a decision made
    // meanwhile and rolls back everything this transaction wrote, including bookings.
    if (daten.fuehreAus(u"FreigabeEntscheiden", {{u"Status", status},
                                                 {u"Freigeber", AnwenderName()},
                                                 {u"Zeit", jetzt()},
                                                 {u"Grund", grund},
                                                 {u"id", id}})
        != 1)
        throw Verweigert{nichtMehrOffen()};
}

// Runs a decision in one transaction; tells the user what refused it.
template <typename Arbeit>
bool entscheidend(Arbeit&& arbeit)
{
    // The role is checked before the transaction starts, so an unauthorised user only gets the
    // hint.
    if (AktuelleRolle() != Rolle::Kreditentscheidung) {
        meldeAchtung(rollenhinweis());
        return false;
    }
    try {
        Daten().inTransaktion(arbeit);
    } catch (const Verweigert& v) {
        // An empty text means the user was told already, as with the registry's deletion.
        if (!v.text.isEmpty())
            meldeAchtung(v.text);
        return false;
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return false;
    }
    return true;
}

}  // namespace

QString TFreigabe::Beschreibung() const
{
    switch (Art) {
    case Freigabeart::Bauvorhaben: return u"Löschung des Bauvorhabens " + Bezeichnung;
    case Freigabeart::Bautraeger: return u"Löschung des Bauträgers " + Bezeichnung;
    case Freigabeart::Erwerber: return u"Löschung des Erwerbers " + Bezeichnung;
    case Freigabeart::Limit: break;
    }
    return QStringLiteral("Limiterhöhung");
}

TVierAugen VierAugenLesen()
{
    // Without a settings row, the defaults of TVierAugen are returned.
    const Ergebnis e = Daten().oeffne(u"EinstellungenEinlesen");
    TVierAugen v;
    if (!e.leer()) {
        v.an = e.erste().flag(u"VierAugen");
        v.schwelle = e.erste().zahl(u"FreigabeSchwelle");
    }
    return v;
}

bool VierAugenSpeichern(const TVierAugen& wert)
{
    if (AktuelleRolle() != Rolle::Kreditentscheidung) {
        meldeAchtung(QStringLiteral("Das Vier-Augen-Prinzip und seine Schwelle ändern nur Anwender mit der Rolle "
                                    "„Kreditentscheidung“."));
        return false;
    }
    // decimal(12,2) holds up to ten digits before the comma.
    if (wert.schwelle < 0 || wert.schwelle >= 1e10) {
        meldeAchtung(QStringLiteral("Die Freigabeschwelle muss ein Betrag von 0,00 bis 9.999.999.999,99 EUR sein."));
        return false;
    }
    return mitDatenfehlermeldung([&] {
        // The threshold is rounded to whole cents by converting to cents and back before it is
        // stored.
        Daten().fuehreAus(u"VierAugenAktualisieren",
                          {{u"VierAugen", Flag(wert.an)}, {u"FreigabeSchwelle", geld::euro(geld::cent(wert.schwelle))}});
    });
}

std::vector<TFreigabe> OffeneFreigaben()
{
    TDaten& daten = Daten();
    return lies(daten, daten.oeffne(u"OffeneFreigaben"));
}

std::vector<TFreigabe> OffeneLimitfreigaben(int bauvorhabenID)
{
    TDaten& daten = Daten();
    return lies(daten, daten.oeffneMit(u"OffeneLimitfreigabenDesBauvorhabens", bauvorhabenID));
}

// New bookings (ID 0) whose limit exceeds the released limit by more than the threshold go into
// the returned request, and the rest stay in buchungen in their order. Each booking is compared
// with the released limit, not with the booking before it.
std::vector<TSollumsatz> LimiterhoehungAbtrennen(int bauvorhabenID, std::vector<TSollumsatz>& buchungen)
{
    std::vector<TSollumsatz> antrag;
    // Nothing is held back while a release is carried out or while four eyes are off.
    if (freigabeLaeuft > 0)
        return antrag;
    const TVierAugen vierAugen = VierAugenLesen();
    if (!vierAugen.an)
        return antrag;
    const double freigegeben = freigegebenesLimit(Daten(), bauvorhabenID);
    std::vector<TSollumsatz> uebrige;
    for (TSollumsatz& b : buchungen) {
        const bool warten = b.GetID() == 0 && brauchtFreigabe(b.GetLim(), freigegeben, vierAugen.schwelle);
        (warten ? antrag : uebrige).push_back(std::move(b));
    }
    buchungen = std::move(uebrige);
    return antrag;
}

double LimitfreigabeBeantragen(int bauvorhabenID, const QString& bauvorhaben, std::vector<TSollumsatz> buchungen,
                               const QString& bemerkung)
{
    TDaten& daten = Daten();
    // An overlong remark is thrown as a refused DatenbankFehler, so the caller reports it like a
    // refused booking; the name is cut to size instead.
    if (bemerkung.size() > textLaenge) {
        DatenbankFehler f(QStringLiteral("FreigabeEinfuegen"),
                          QStringLiteral("Die Bemerkung zur Freigabe darf höchstens %1 Zeichen lang sein.").arg(textLaenge),
                          false);
        f.verweigert = true;
        throw f;
    }
    // The current count and last ID become the request's snapshot, which the release compares
    // later.
    const Ergebnis stand = daten.oeffneMit(u"BuchungsstandDesBauvorhabens", bauvorhabenID);
    // The new limit is that of the last booking, so buchungen must not be empty. Example: limits
    // 120000 and 180000 request 180000.
    const double neu = buchungen.back().GetLim();
    daten.fuehreAus(u"FreigabeEinfuegen", {{u"Art", artText(Freigabeart::Limit)},
                                           {u"BauvorhabenID", bauvorhabenID},
                                           {u"DatensatzID", bauvorhabenID},
                                           {u"Bezeichnung", bauvorhaben.left(namensLaenge)},
                                           {u"Antragsteller", AnwenderName()},
                                           {u"Antragszeit", jetzt()},
                                           {u"AltesLimit", freigegebenesLimit(daten, bauvorhabenID)},
                                           {u"NeuesLimit", neu},
                                           {u"Buchungen", stand.erste().ganz(u"Anzahl")},
                                           {u"LetzteBuchungID", stand.erste().ganz(u"LetzteID")},
                                           {u"Bemerkung", bemerkung.trimmed()}});
    const int id = daten.LastInsertId().toInt();
    // Without a positive ID the bookings cannot be tied to the request, so the failure goes to the
    // caller.
    if (id <= 0)
        throw DatenbankFehler(QStringLiteral("FreigabeEinfuegen"), QStringLiteral("keine neue ID"), false);
    for (TSollumsatz& b : buchungen) {
        b.SetBauvorhabenID(bauvorhabenID);
        // The project ID is set on each booking before it is stored under the request.
        b.Beantragen(id);
    }
    return neu;
}

void PruefeLimitfreigabe(int bauvorhabenID, double lim)
{
    if (freigabeLaeuft > 0)
        return;
    const TVierAugen vierAugen = VierAugenLesen();
    if (!vierAugen.an || !brauchtFreigabe(lim, freigegebenesLimit(Daten(), bauvorhabenID), vierAugen.schwelle))
        return;
    // Throws instead of returning, so TSollumsatz::Einfuegen and Schreiben stop before their
    // insert.
    DatenbankFehler f(QStringLiteral("SollumsatzEinfuegen"),
                      u"Die Erhöhung des Limits auf " + zahlen::alsGeld(lim)
                          + u" EUR muss von einem zweiten Anwender freigegeben werden.",
                      false);
    f.verweigert = true;
    throw f;
}

bool LoeschungBrauchtFreigabe()
{
    // During a release, deletions run directly.
    return freigabeLaeuft == 0 && VierAugenLesen().an;
}

bool LoeschungBeantragen(Freigabeart art, int id, const QString& bezeichnung, int bauvorhabenID)
{
    TFreigabe antrag;
    antrag.Art = art;
    antrag.Bezeichnung = bezeichnung.left(namensLaenge);
    TDaten& daten = Daten();
    bool schonBeantragt = false;
    try {
        daten.inTransaktion([&] {
            // Reset on every run of the lambda; the open requests are read inside the transaction.
            schonBeantragt = false;
            // A request of the same kind for the same record counts as a duplicate.
            for (const TFreigabe& f : OffeneFreigaben())
                if (f.Art == art && f.DatensatzID == id)
                    schonBeantragt = true;
            if (schonBeantragt)
                return;
            daten.fuehreAus(u"FreigabeEinfuegen", {{u"Art", artText(art)},
                                                   {u"BauvorhabenID", bauvorhabenID},
                                                   {u"DatensatzID", id},
                                                   {u"Bezeichnung", antrag.Bezeichnung},
                                                   {u"Antragsteller", AnwenderName()},
                                                   {u"Antragszeit", jetzt()},
                                                   {u"AltesLimit", QVariant()},
                                                   {u"NeuesLimit", QVariant()},
                                                   {u"Buchungen", 0},
                                                   {u"LetzteBuchungID", 0},
                                                   {u"Bemerkung", QString()}});
        });
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return false;
    }
    if (schonBeantragt) {
        meldeHinweis(u"Die " + antrag.Beschreibung() + u" ist bereits beantragt und wartet auf Freigabe.");
        return false;
    }
    meldeHinweis(u"Die " + antrag.Beschreibung() + u" ist beantragt. Sie wird ausgeführt, sobald ein "
                 + u"Anwender mit der Rolle „Kreditentscheidung“ sie freigibt.");
    return true;
}

bool LoeschungZurFreigabe(Freigabeart art, int id, const QString& bezeichnung, int bauvorhabenID)
{
    bool noetig = true;
    // If the setting cannot be read, the error is reported and true is returned, so the caller
    // does not delete, though no request is made.
    if (!mitDatenfehlermeldung([&] { noetig = LoeschungBrauchtFreigabe(); }))
        return true;
    if (noetig)
        LoeschungBeantragen(art, id, bezeichnung, bauvorhabenID);
    return noetig;
}

bool Freigeben(int id)
{
    TDaten& daten = Daten();
    return entscheidend([&] {
        const TFreigabe f = offenerAntrag(daten, id);
        // The requester may not release his own request; this is checked before any work is done.
        if (IstAktuellerAnwender(f.Antragsteller))
            throw Verweigert{QStringLiteral("Den eigenen Antrag kann niemand selbst freigeben: "
                                            "die Freigabe muss ein zweiter Anwender erteilen.")};
        // The guard lets the bookings and deletions below pass their release checks until the
        // lambda ends.
        const Durchfuehrung durchfuehrung;
        if (f.Art == Freigabeart::Limit)
            limitAusfuehren(daten, f);
        else
            loeschungAusfuehren(f);
        // The status is written last, so any refusal above leaves the request open.
        entscheide(daten, id, QStringLiteral("freigegeben"), QString());
    });
}

bool Ablehnen(int id, const QString& grund)
{
    // The reason is checked after trimming, so one made only of blanks is rejected.
    const QString text = grund.trimmed();
    if (text.isEmpty()) {
        meldeAchtung(QStringLiteral("Bitte geben Sie einen Grund für die Ablehnung an."));
        return false;
    }
    if (text.size() > textLaenge) {
        meldeAchtung(QStringLiteral("Der Grund der Ablehnung darf höchstens %1 Zeichen lang sein.").arg(textLaenge));
        return false;
    }
    TDaten& daten = Daten();
    return entscheidend([&] {
        // Called only to confirm the request is still open. A rejection writes no bookings and
        // deletes the held-back ones.
        offenerAntrag(daten, id);
        entscheide(daten, id, QStringLiteral("abgelehnt"), text);
        daten.fuehreAus(u"FreigabebuchungenLoeschen", {{u"FreigabeID", id}});
    });
}
