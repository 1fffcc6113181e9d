#pragma once
// Account statements booked: the entries read from the bank's files, each
// with what it is (bookable, booked before, a debit, of an account that is
// no project's, …), the proposed target and the clerk's choice; the record
// locks of the chosen targets; and the booking of every chosen entry in
// one transaction, which keeps each entry's reference beside its payment,
// so that no entry is booked twice, whichever files it comes in again.
//
// A project's account is recognised by the bank code of the settings and
// the project's "Baukonto" inside a German IBAN, leading zeros aside.

#include "domain/Kontoauszugzuordnung.h"
#include "platform/kontoauszug/CamtLeser.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <unordered_map>
#include <vector>

class TBauObjekt;

enum class Umsatzstand {
    Buchbar,
    Gebucht,        // booked before (by its reference)
    Doppelt,        // in an earlier file of the same import
    Lastschrift,    // a debit
    FremdesKonto,   // the account is no project's
    NichtBuchbar,   // see the note
};

struct TKontoumsatz {
    CamtUmsatz camt;
    QString iban;            // the account, upper case without blanks
    int projekt = -1;        // index into Projekte(); -1 for an account that is no project's
    Umsatzstand stand = Umsatzstand::NichtBuchbar;
    QString hinweis;         // why it cannot be booked, or when and by whom it was
    TVorschlag vorschlag;
    TZiel ziel;              // the clerk's choice, at first the proposal
    bool buchen = false;
};

class TKontoauszug {
public:
    TKontoauszug();
    ~TKontoauszug();  // gives up the locks still held
    TKontoauszug(const TKontoauszug&) = delete;
    TKontoauszug& operator=(const TKontoauszug&) = delete;

    // The projects of the accounts, their sold units, the references booked
    // before; then the proposals, and the locks of the proposed targets.
    // `bankleitzahl` is the bank's code of eight digits. Database failures
    // go to the caller (DatenbankFehler).
    void Laden(QList<CamtUmsatz> umsaetze, const QString& bankleitzahl);

    const std::vector<TKontoumsatz>& Umsaetze() const { return umsaetze_; }
    const std::vector<TKontoprojekt>& Projekte() const { return projekte_; }

    // What entry i may be given: nothing, the developer, each sold unit of its project.
    QList<TZiel> Ziele(qsizetype i) const;
    // "nicht zugeordnet", "Bauträger Neubau GmbH", "1 - EG rechts (Weißenborn, Anna)".
    QString ZielText(const TZiel& ziel) const;
    // Who else has the entry's target open; empty when nobody does.
    QString GesperrtVon(qsizetype i) const;
    // A bookable entry with a target nobody else has open.
    bool Waehlbar(qsizetype i) const;

    // The target of entry i, with its lock; the old target's lock is given
    // up when no other entry is for it. An entry with a target that is
    // free is chosen for booking, one without is not. Database failures go
    // to the caller.
    void SetzeZiel(qsizetype i, const TZiel& ziel);
    void SetzeBuchen(qsizetype i, bool buchen);

    struct Summe {
        int anzahl = 0;
        qint64 cent = 0;
    };
    Summe Gewaehlt() const;

    // Books every chosen entry in one transaction: the payment of the unit
    // or of the developer (amount to the cent, booking date, remittance
    // text) and the entry's reference. The booked entries count as booked
    // from then on. On a failure nothing is booked, the choice stays, and
    // the references booked meanwhile at another desk are read again
    // (InzwischenGebucht counts the chosen ones among them); the failure
    // goes to the caller.
    Summe Buchen();
    int InzwischenGebucht() const { return inzwischenGebucht_; }

    // Gives up every lock this statement holds. Failures are reported.
    void Freigeben();

private:
    struct Referenz {
        QString zeit;
        QString anwender;
    };
    using GebuchteReferenzen = QHash<QString, QHash<QString, Referenz>>;  // by account, by reference

    void KontenZuordnen(const QString& bankleitzahl);
    void EinheitenLesen(int projekt);
    GebuchteReferenzen GebuchteLesen() const;
    void Einordnen(TKontoumsatz& u, const GebuchteReferenzen& gebucht, QHash<QString, QString>& gesehen) const;
    void VorschlaegeSperren();
    // Who holds the target's record as last read or locked; nullptr for none.
    QString* HalterFeld(const TZiel& ziel);
    const QString* HalterFeld(const TZiel& ziel) const;
    void Nimm(const TZiel& ziel);
    void GibAuf(const TZiel& ziel);
    void Buche(const TKontoumsatz& u, const QString& zeit);
    void InzwischenGebuchteLesen(const std::vector<std::size_t>& wahl);

    std::vector<TKontoumsatz> umsaetze_;
    std::vector<TKontoprojekt> projekte_;
    std::unordered_map<int, std::unique_ptr<TBauObjekt>> objekte_;  // the sold units, by ID
    QHash<int, std::pair<int, int>> einheitOrt_;  // unit ID → its project's index and its own there
    QSet<int> gehalteneEinheiten_;
    QSet<int> gehalteneProjekte_;
    int inzwischenGebucht_ = 0;
};
