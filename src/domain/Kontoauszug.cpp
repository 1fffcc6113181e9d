/*
 * Prepares bank statement entries for booking and books the chosen ones. Laden resets all state,
 * maps each entry's account to a project, reads that project's units and the references booked
 * before, classifies each entry, proposes a target through one TZuordner per project and locks the
 * proposed targets. umsaetze_ refers to projekte_ by index, and einheitOrt_ finds a unit inside
 * projekte_ from its ID. Locks taken are counted in gehalteneEinheiten_ and gehalteneProjekte_ and
 * given back by GibAuf, Freigeben, the destructor or the next Laden. Buchen writes every chosen
 * entry in one transaction and, on a database failure, re-reads what was booked meanwhile.
 */
#include "domain/Kontoauszug.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einzahlung.h"
#include "platform/core/Bankkonto.h"
#include "platform/core/Datum.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Textlaenge.h"

#include <algorithm>

namespace {

// The widest amount the payment columns hold (decimal(12,2)).
constexpr qint64 hoechstbetragCent = 999'999'999'999;
constexpr qsizetype bemerkungLaenge = 255;    // einzahlung.Bemerkung
constexpr qsizetype bezeichnungLaenge = 100;  // bteinzahlung.Bezeichnung

// Comma-joined IDs, e.g. {3, 7} gives "3,7" or "7,3": the order follows the set's iteration.
QString idListe(const QSet<int>& ids)
{
    QStringList t;
    for (const int id : ids)
        t << QString::number(id);
    return t.join(u',');
}

QString gebuchtText(const QString& zeit, const QString& anwender)
{
    return QStringLiteral("bereits gebucht am %1 von %2").arg(zeit.left(10), anwender);
}

}  // namespace

TKontoauszug::TKontoauszug() = default;

TKontoauszug::~TKontoauszug()
{
    Freigeben();
}

void TKontoauszug::Laden(QList<CamtUmsatz> umsaetze, const QString& bankleitzahl)
{
    // Must come before the containers are cleared: Freigeben reads einheitOrt_ and projekte_ to
    // group the held units by project ID.
    Freigeben();
    umsaetze_.clear();
    projekte_.clear();
    objekte_.clear();
    einheitOrt_.clear();
    inzwischenGebucht_ = 0;
    umsaetze_.reserve(std::size_t(umsaetze.size()));
    for (CamtUmsatz& c : umsaetze) {
        TKontoumsatz u;
        // The entries are moved out of the by-value list, not copied.
        u.camt = std::move(c);
        umsaetze_.push_back(std::move(u));
    }
    // The order matters: projects must exist before their units are read, and accounts and
    // projects must be known before the booked references are read and each entry is classified.
    KontenZuordnen(bankleitzahl);
    for (int p = 0; p < int(projekte_.size()); ++p)
        EinheitenLesen(p);
    const GebuchteReferenzen gebucht = GebuchteLesen();
    // Key "IBAN|reference" → the file the reference was first seen in. It is shared by all
    // entries, so a repeat in a later file of the same import is marked Doppelt.
    QHash<QString, QString> gesehen;
    for (TKontoumsatz& u : umsaetze_)
        Einordnen(u, gebucht, gesehen);

    // Built only after every project's units are read: each TZuordner keeps pointers to the units
    // of the project it is given. The index into zuordner equals the index into projekte_.
    std::vector<TZuordner> zuordner;
    zuordner.reserve(projekte_.size());
    for (const TKontoprojekt& p : projekte_)
        zuordner.emplace_back(p);
    for (TKontoumsatz& u : umsaetze_)
        if (u.stand == Umsatzstand::Buchbar) {
            // Only Buchbar entries get a proposal, and each of them has a project, because
            // Einordnen returns early for projekt -1.
            u.vorschlag = zuordner[std::size_t(u.projekt)].Vorschlagen(u.camt.auftraggeber, u.camt.verwendungszweck);
            // The proposal's target may be TZiel() when nothing fits or several units fit alike.
            // Such an entry is then not Waehlbar.
            u.ziel = u.vorschlag.ziel;
        }
    VorschlaegeSperren();
    for (qsizetype i = 0; i < qsizetype(umsaetze_.size()); ++i)
        umsaetze_[std::size_t(i)].buchen = Waehlbar(i);
}

// Each entry's project: the one whose account the IBAN names under the
// bank's own code. An account that two projects give is no one's.
void TKontoauszug::KontenZuordnen(const QString& bankleitzahl)
{
    // Normalised account number → every project giving it. Projects whose account normalises to
    // empty are left out.
    QHash<QString, QList<TKontoprojekt>> nachKonto;
    for (const Zeile z : Daten().oeffne(u"KontoauszugBauvorhaben"))
        if (const QString konto = bankkonto::kontonummerNormiert(z.text(u"BV_Konto")); !konto.isEmpty())
            nachKonto[konto].append(
                {int(z.ganz(u"ID")), z.text(u"Bezeichnung"), z.text(u"Bautraeger"), z.text(u"locking"), {}});
    // A statement's entries share their account: each account is looked at once.
    struct Zuordnung {
        QString iban;
        int projekt = -1;
        Umsatzstand stand = Umsatzstand::NichtBuchbar;
        QString hinweis;
    };
    // Keyed by the raw account text of the entry.
    QHash<QString, Zuordnung> konten;
    QHash<int, int> index;  // project ID → index into projekte_
    // Outcomes: an IBAN that is not German, has another bank code or names no project's account
    // gives FremdesKonto. An account of two projects stays NichtBuchbar with both names in the
    // note. Otherwise the entry gets the project's index, and a project seen for the first time is
    // appended to projekte_.
    const auto ordneZu = [&](const QString& roh) {
        Zuordnung z;
        z.iban = bankkonto::ibanNormiert(roh);
        const QString gegliedert = bankkonto::ibanGegliedert(roh);
        const auto konto = bankkonto::deutschesKonto(roh);
        const QList<TKontoprojekt> treffer =
            konto && konto->bankleitzahl == bankleitzahl ? nachKonto.value(konto->kontonummer) : QList<TKontoprojekt>();
        if (treffer.isEmpty()) {
            z.stand = Umsatzstand::FremdesKonto;
            z.hinweis = QStringLiteral("Konto %1 gehört zu keinem Bauvorhaben").arg(gegliedert);
        } else if (treffer.size() > 1) {
            QStringList namen;
            for (const TKontoprojekt& p : treffer)
                namen << p.Bezeichnung;
            z.hinweis = QStringLiteral("Konto %1 gehört zu mehreren Bauvorhaben: %2").arg(gegliedert, namen.join(u", "));
        } else if (const auto i = index.constFind(treffer.front().ID); i != index.cend()) {
            z.projekt = *i;
        } else {
            z.projekt = int(projekte_.size());
            index.insert(treffer.front().ID, z.projekt);
            projekte_.push_back(treffer.front());
        }
        return z;
    };
    for (TKontoumsatz& u : umsaetze_) {
        auto k = konten.find(u.camt.konto);
        if (k == konten.end())
            k = konten.insert(u.camt.konto, ordneZu(u.camt.konto));
        u.iban = k->iban;
        u.projekt = k->projekt;
        // Stand and note are copied only for unassigned entries; Einordnen sets them for the
        // others.
        if (u.projekt < 0) {
            u.stand = k->stand;
            u.hinweis = k->hinweis;
        }
    }
}

void TKontoauszug::EinheitenLesen(int p)
{
    TKontoprojekt& projekt = projekte_[std::size_t(p)];
    for (const Zeile z : Daten().oeffne(u"KontoauszugEinheiten", {{u"BauvorhabenID", projekt.ID}})) {
        const int id = int(z.ganz(u"ID"));
        // The unit's position is taken before the append, so the first unit of a project gets
        // index 0 and the third gets 2.
        einheitOrt_.insert(id, {p, int(projekt.Einheiten.size())});
        projekt.Einheiten.append({id, z.text(u"Nr"), z.text(u"Bezeichnung"), z.text(u"Kundennummer"),
                                  z.text(u"Erwerbername"), z.text(u"Erwerbervorname"), z.text(u"locking")});
        // The unit as far as a payment needs it: its ID, type, project and buyer.
        objekte_[id] = std::make_unique<TBauObjekt>(z);
    }
}

TKontoauszug::GebuchteReferenzen TKontoauszug::GebuchteLesen() const
{
    GebuchteReferenzen gebucht;
    for (const TKontoumsatz& u : umsaetze_) {
        // One query per distinct IBAN of an assigned entry. The entry is created even when no rows
        // come back, so contains() stops a second query for that account.
        if (u.projekt < 0 || gebucht.contains(u.iban))
            continue;
        QHash<QString, Referenz>& referenzen = gebucht[u.iban];
        for (const Zeile z : Daten().oeffne(u"KontoauszugGebuchteReferenzen", {{u"Konto", u.iban}}))
            referenzen.insert(z.text(u"Referenz"), {z.text(u"Zeit"), z.text(u"Anwender")});
    }
    return gebucht;
}

void TKontoauszug::Einordnen(TKontoumsatz& u, const GebuchteReferenzen& gebucht,
                             QHash<QString, QString>& gesehen) const
{
    // Unassigned entries keep the stand and note from KontenZuordnen.
    if (u.projekt < 0)
        return;
    const CamtUmsatz& c = u.camt;
    const auto nicht = [&u](const QString& grund) {
        u.stand = Umsatzstand::NichtBuchbar;
        u.hinweis = grund;
    };
    // The first failing test decides: a debit is reported as such before any other reason.
    if (!c.gutschrift) {
        u.stand = Umsatzstand::Lastschrift;
        u.hinweis = QStringLiteral("Belastung");
        return;
    }
    if (c.storno)
        return nicht(QStringLiteral("Rückbuchung (Storno)"));
    if (c.status != u"BOOK")
        return nicht(c.status.isEmpty() ? QStringLiteral("ohne Buchungsstatus")
                                        : QStringLiteral("Status %1: noch nicht gebucht").arg(c.status));
    if (c.waehrung != u"EUR")
        return nicht(QStringLiteral("Währung %1 statt EUR").arg(c.waehrung));
    // cent is empty when the amount is not exact to the cent. Every entry that passes here has it
    // set, which Gewaehlt and Buchen rely on.
    if (!c.cent)
        return nicht(QStringLiteral("Betrag „%1“ ist nicht auf den Cent genau").arg(c.betrag));
    if (*c.cent <= 0)
        return nicht(QStringLiteral("Betrag 0,00"));
    if (*c.cent > hoechstbetragCent)
        return nicht(QStringLiteral("Betrag zu groß"));
    if (!c.buchungstag.isValid())
        return nicht(QStringLiteral("ohne Buchungstag"));
    if (c.referenz.isEmpty())
        return nicht(QStringLiteral("ohne eindeutige Referenz der Bank"));
    // A reference booked in the database wins over a repeat within this import.
    const QHash<QString, Referenz> referenzen = gebucht.value(u.iban);
    if (const auto r = referenzen.constFind(c.referenz); r != referenzen.cend()) {
        u.stand = Umsatzstand::Gebucht;
        u.hinweis = gebuchtText(r->zeit, r->anwender);
        return;
    }
    // The reference is paired with the account, so the same reference on another account is no
    // duplicate.
    const QString schluessel = u.iban + u'|' + c.referenz;
    if (const auto frueher = gesehen.constFind(schluessel); frueher != gesehen.cend()) {
        u.stand = Umsatzstand::Doppelt;
        u.hinweis = QStringLiteral("doppelt: schon in „%1“").arg(*frueher);
        return;
    }
    gesehen.insert(schluessel, c.datei);
    u.stand = Umsatzstand::Buchbar;
}

// The proposed units of a project are locked in one statement, then who
// holds each is read once: a unit another clerk has open stays his. A user
// who may only read locks nothing and never blocks a clerk.
void TKontoauszug::VorschlaegeSperren()
{
    if (NurLesen())
        return;
    // Grouped by project index, so that each project needs one lock statement.
    QHash<int, QSet<int>> einheiten;  // by project index
    QSet<int> projekte;
    for (const TKontoumsatz& u : umsaetze_) {
        if (u.ziel.art == TZiel::Einheit)
            einheiten[u.projekt].insert(u.ziel.id);
        else if (u.ziel.art == TZiel::Bautraeger)
            projekte.insert(u.projekt);
    }
    TDaten& d = Daten();
    for (auto i = einheiten.cbegin(); i != einheiten.cend(); ++i) {
        TKontoprojekt& p = projekte_[std::size_t(i.key())];
        d.fuehreAus(u"KontoauszugEinheitenSperren",
                    {{u"user", AnwenderName()}, {u"BauvorhabenID", p.ID}, {u"IDs", idListe(i.value())}});
        // Counted as held at once: giving up clears only the user's own
        // locks, so a failure before the reading below leaves none behind.
        gehalteneEinheiten_.unite(i.value());
        // Reads the locking column of every unit of the project again and stores it through
        // einheitOrt_ in the unit's Halter.
        for (const Zeile z : d.oeffne(u"KontoauszugEinheiten", {{u"BauvorhabenID", p.ID}}))
            if (const auto ort = einheitOrt_.constFind(int(z.ganz(u"ID"))); ort != einheitOrt_.cend())
                p.Einheiten[ort->second].Halter = z.text(u"locking");
        // A unit that shows another holder belongs to that clerk and is no longer counted as held
        // here.
        for (const int id : i.value())
            if (!IstAktuellerAnwender(*HalterFeld({TZiel::Einheit, id})))
                gehalteneEinheiten_.remove(id);
    }
    // Developer targets are locked one by one through Nimm.
    for (const int p : projekte)
        Nimm({TZiel::Bautraeger, projekte_[std::size_t(p)].ID});
}

QString* TKontoauszug::HalterFeld(const TZiel& ziel)
{
    if (ziel.art == TZiel::Einheit) {
        const auto ort = einheitOrt_.constFind(ziel.id);
        return ort == einheitOrt_.cend()
            ? nullptr
            : &projekte_[std::size_t(ort->first)].Einheiten[ort->second].Halter;
    }
    if (ziel.art == TZiel::Bautraeger)
        for (TKontoprojekt& p : projekte_)
            if (p.ID == ziel.id)
                return &p.Halter;
    return nullptr;
}

const QString* TKontoauszug::HalterFeld(const TZiel& ziel) const
{
    // Reuses the non-const lookup; nothing is changed through it.
    return const_cast<TKontoauszug*>(this)->HalterFeld(ziel);
}

void TKontoauszug::Nimm(const TZiel& ziel)
{
    QString* halter = HalterFeld(ziel);
    // No holder field (target Keins or an unknown ID) or a read-only user: nothing is locked.
    if (!halter || NurLesen())
        return;
    const bool einheit = ziel.art == TZiel::Einheit;
    QSet<int>& gehalten = einheit ? gehalteneEinheiten_ : gehalteneProjekte_;
    // An already held target is not locked a second time.
    if (gehalten.contains(ziel.id))
        return;
    // By how the result is used, an empty text means the lock was taken. Otherwise the other
    // holder's name is stored, so GesperrtVon reports him and Waehlbar turns false.
    const QString fremd = einheit ? TBauObjekt::Sperren(ziel.id) : TBauvorhaben::Sperren(ziel.id);
    *halter = fremd.isEmpty() ? AnwenderName() : fremd;
    if (fremd.isEmpty())
        gehalten.insert(ziel.id);
}

void TKontoauszug::GibAuf(const TZiel& ziel)
{
    // SetzeZiel has already moved its own entry to the new target, so only other entries keep the
    // lock alive.
    for (const TKontoumsatz& u : umsaetze_)
        if (u.ziel == ziel)
            return;  // another entry is for it still
    const bool einheit = ziel.art == TZiel::Einheit;
    QSet<int>& gehalten = einheit ? gehalteneEinheiten_ : gehalteneProjekte_;
    if (ziel.art == TZiel::Keins || !gehalten.contains(ziel.id))
        return;
    // When unlocking fails, the target stays counted as held and Freigeben tries again later.
    if (!(einheit ? TBauObjekt::Entsperren(ziel.id) : TBauvorhaben::Entsperren(ziel.id)))
        return;
    gehalten.remove(ziel.id);
    if (QString* halter = HalterFeld(ziel))
        halter->clear();
}

QList<TZiel> TKontoauszug::Ziele(qsizetype i) const
{
    const TKontoumsatz& u = umsaetze_[std::size_t(i)];
    // The first target is always TZiel() (none). An entry of no project gets only that, the others
    // then the developer and the units in the order read.
    QList<TZiel> ziele{TZiel()};
    if (u.projekt < 0)
        return ziele;
    const TKontoprojekt& p = projekte_[std::size_t(u.projekt)];
    ziele << TZiel{TZiel::Bautraeger, p.ID};
    for (const TKontoeinheit& e : p.Einheiten)
        ziele << TZiel{TZiel::Einheit, e.ID};
    return ziele;
}

QString TKontoauszug::ZielText(const TZiel& ziel) const
{
    if (ziel.art == TZiel::Einheit) {
        const auto ort = einheitOrt_.constFind(ziel.id);
        if (ort == einheitOrt_.cend())
            return QString();
        const TKontoeinheit& e = projekte_[std::size_t(ort->first)].Einheiten[ort->second];
        // An empty first name leaves out the comma.
        const QString erwerber = e.Vorname.isEmpty() ? e.Name : e.Name + u", " + e.Vorname;
        return QStringLiteral("%1 - %2 (%3)").arg(e.Nr, e.Bezeichnung, erwerber);
    }
    if (ziel.art == TZiel::Bautraeger)
        for (const TKontoprojekt& p : projekte_)
            if (p.ID == ziel.id)
                return u"Bauträger " + p.Bautraeger;
    return QStringLiteral("nicht zugeordnet");
}

QString TKontoauszug::GesperrtVon(qsizetype i) const
{
    const QString* halter = HalterFeld(umsaetze_[std::size_t(i)].ziel);
    // Empty for a target without a holder field, for a record nobody holds, and for one held by
    // the current user.
    return !halter || halter->isEmpty() || IstAktuellerAnwender(*halter) ? QString() : *halter;
}

bool TKontoauszug::Waehlbar(qsizetype i) const
{
    const TKontoumsatz& u = umsaetze_[std::size_t(i)];
    return u.stand == Umsatzstand::Buchbar && u.ziel.art != TZiel::Keins && GesperrtVon(i).isEmpty();
}

void TKontoauszug::SetzeZiel(qsizetype i, const TZiel& ziel)
{
    TKontoumsatz& u = umsaetze_[std::size_t(i)];
    // Only Buchbar entries can be given a target, and the same target again changes nothing.
    if (u.stand != Umsatzstand::Buchbar || u.ziel == ziel)
        return;
    const TZiel alt = u.ziel;
    // u.ziel must hold the new target before GibAuf runs, or this entry would keep the old lock
    // alive.
    u.ziel = ziel;
    try {
        Nimm(ziel);
    } catch (...) {
        // If locking fails, the old target is restored so that entry and locks stay consistent
        // before the failure goes on.
        u.ziel = alt;
        throw;
    }
    GibAuf(alt);
    u.buchen = Waehlbar(i);
}

void TKontoauszug::SetzeBuchen(qsizetype i, bool buchen)
{
    // A request to book an entry that is not Waehlbar leaves it unchosen.
    umsaetze_[std::size_t(i)].buchen = buchen && Waehlbar(i);
}

TKontoauszug::Summe TKontoauszug::Gewaehlt() const
{
    Summe s;
    for (qsizetype i = 0; i < qsizetype(umsaetze_.size()); ++i)
        if (umsaetze_[std::size_t(i)].buchen && Waehlbar(i)) {
            ++s.anzahl;
            s.cent += *umsaetze_[std::size_t(i)].camt.cent;
        }
    return s;
}

TKontoauszug::Summe TKontoauszug::Buchen()
{
    // Reset so that a successful run reports no meanwhile booked entries.
    inzwischenGebucht_ = 0;
    std::vector<std::size_t> wahl;
    for (qsizetype i = 0; i < qsizetype(umsaetze_.size()); ++i)
        if (umsaetze_[std::size_t(i)].buchen && Waehlbar(i))
            wahl.push_back(std::size_t(i));
    Summe s;
    if (wahl.empty())
        return s;
    // One time stamp for every entry of this run. It goes into each reference row and into the
    // notes.
    const QString zeit = datum::alsText(QDateTime::currentDateTime());
    try {
        Daten().inTransaktion([&] {
            for (const std::size_t i : wahl)
                Buche(umsaetze_[i], zeit);
        });
    } catch (const DatenbankFehler&) {
        InzwischenGebuchteLesen(wahl);
        throw;
    }
    // States change only after the transaction has returned. For example, three chosen entries of
    // 10000 cent each give anzahl 3 and cent 30000.
    for (const std::size_t i : wahl) {
        TKontoumsatz& u = umsaetze_[i];
        u.stand = Umsatzstand::Gebucht;
        u.hinweis = gebuchtText(zeit, AnwenderName());
        u.buchen = false;
        ++s.anzahl;
        s.cent += *u.camt.cent;
    }
    return s;
}

// Three statements per entry, however many there are: the payment, its
// new ID, the reference.
void TKontoauszug::Buche(const TKontoumsatz& u, const QString& zeit)
{
    TDaten& d = Daten();
    const QString tag = datum::alsText(u.camt.buchungstag);
    const double betrag = geld::euro(*u.camt.cent);
    int zahlung = 0;
    QString art;
    if (u.ziel.art == TZiel::Einheit) {
        // The remittance text is cut to the length of the target column: 255 for unit payments,
        // 100 for developer payments.
        objekte_.at(u.ziel.id)->ZahlungenSchreiben(
            {TErwerberEinzahlung{-1, tag, betrag, textlaenge::kuerze(u.camt.verwendungszweck, bemerkungLaenge)}});
        // The payment's ID is taken from the last insert, straight after the write and before the
        // reference insert below.
        zahlung = d.LastInsertId().toInt();
        art = QStringLiteral("einzahlung");
    } else {
        TBTEinzahlung e(tag, betrag, textlaenge::kuerze(u.camt.verwendungszweck, bezeichnungLaenge));
        e.SetBauvorhabenID(u.ziel.id);
        e.Schreiben();
        zahlung = e.GetID();
        art = QStringLiteral("bteinzahlung");
    }
    // This reference row is what GebuchteLesen reads back by account, so the entry counts as
    // booked in any later import.
    d.fuehreAus(u"KontoauszugBuchungEinfuegen", {{u"Konto", u.iban},
                                                  {u"Referenz", u.camt.referenz},
                                                  {u"Buchungstag", tag},
                                                  {u"Betrag", betrag},
                                                  {u"Zahlungsart", art},
                                                  {u"ZahlungID", zahlung},
                                                  {u"Anwender", AnwenderName()},
                                                  {u"Zeit", zeit}});
}

// After a failed booking: what another desk booked meanwhile counts as
// booked here too. When the connection is gone, the next attempt tells.
void TKontoauszug::InzwischenGebuchteLesen(const std::vector<std::size_t>& wahl)
{
    try {
        const GebuchteReferenzen gebucht = GebuchteLesen();
        // Every bookable entry is checked again, but only the chosen ones are counted in
        // inzwischenGebucht_.
        for (std::size_t i = 0; i < umsaetze_.size(); ++i) {
            TKontoumsatz& u = umsaetze_[i];
            if (u.stand != Umsatzstand::Buchbar)
                continue;
            const QHash<QString, Referenz> referenzen = gebucht.value(u.iban);
            const auto r = referenzen.constFind(u.camt.referenz);
            if (r == referenzen.cend())
                continue;
            u.stand = Umsatzstand::Gebucht;
            u.hinweis = gebuchtText(r->zeit, r->anwender);
            u.buchen = false;
            if (std::find(wahl.cbegin(), wahl.cend(), i) != wahl.cend())
                ++inzwischenGebucht_;
        }
    } catch (const DatenbankFehler&) {
    }
}

void TKontoauszug::Freigeben()
{
    // Without held locks there is no database access, e.g. for a read-only user or before any
    // Laden.
    if (gehalteneEinheiten_.isEmpty() && gehalteneProjekte_.isEmpty())
        return;
    QHash<int, QSet<int>> jeProjekt;  // project ID → units
    for (const int id : gehalteneEinheiten_)
        jeProjekt[projekte_[std::size_t(einheitOrt_.value(id).first)].ID].insert(id);
    // Cleared before the statements run: after a failure these units are not counted any more and
    // are not tried again.
    gehalteneEinheiten_.clear();
    try {
        for (auto i = jeProjekt.cbegin(); i != jeProjekt.cend(); ++i)
            Daten().fuehreAus(u"KontoauszugEinheitenEntsperren",
                              {{u"BauvorhabenID", i.key()}, {u"IDs", idListe(i.value())}, {u"user", AnwenderName()}});
    } catch (const DatenbankFehler&) {
        // The failure is reported, not thrown, because the destructor calls this.
        meldeFehler(QStringLiteral("Fehler beim Entsperren des Datensatzes."));
    }
    // The set is emptied first. Each developer lock is then given up on its own, and the result is
    // not checked.
    for (const int id : std::exchange(gehalteneProjekte_, {}))
        TBauvorhaben::Entsperren(id);
}
