#pragma once
// Money moving on a project's construction account: the disposition bookings
// (`TSollumsatz`, each against one cost item, with the credit limit in force
// after it) and the developer's own payments (`TBTEinzahlung`). They live
// only as objects loaded for one screen, which inserts, updates and deletes
// them explicitly. An object not yet stored has the ID 0.

#include "datastore/TDaten.h"

#include <QString>

class TEinzahlung {
public:
    int GetID() const { return id_; }
    double GetBetrag() const { return betrag_; }
    void SetBetrag(double betrag) { betrag_ = betrag; }
    QString GetBezeichnung() const { return bezeichnung_; }
    void SetBezeichnung(const QString& bezeichnung) { bezeichnung_ = bezeichnung; }
    QString GetDatum() const { return datum_; }
    void SetDatum(const QString& datum) { datum_ = datum; }
    int GetBauvorhabenID() const { return bauvorhabenID_; }
    void SetBauvorhabenID(int id) { bauvorhabenID_ = id; }

protected:
    TEinzahlung(QString datum, double betrag, QString bezeichnung);
    explicit TEinzahlung(const Zeile& zeile);
    ~TEinzahlung() = default;
    TEinzahlung(const TEinzahlung&) = default;
    TEinzahlung& operator=(const TEinzahlung&) = default;

    // Runs the insert and takes over the new ID. Database failures are
    // reported to the user ("Daten nicht vollständig …"); false then.
    bool einfuegen(QAnyStringView anweisung, const Werte& werte);
    // The same without the report: failures go to the caller.
    void fuegeEin(QAnyStringView anweisung, const Werte& werte);
    // The values of an update: those of the insert and the row's ID.
    Werte mitID(Werte werte) const;

    int id_ = 0;
    double betrag_ = 0;
    QString bezeichnung_;
    QString datum_;
    int bauvorhabenID_ = 0;
};

class TSollumsatz : public TEinzahlung {
public:
    // A row of `Sollumsatz_BauvorhabenEinlesen`.
    explicit TSollumsatz(const Zeile& zeile);
    TSollumsatz(QString datum, int kostenpositionsID, double betrag, QString bezeichnung, double lim);

    int GetKostenpositionsID() const { return kostenpositionsID_; }
    void SetKostenpositionsID(int id) { kostenpositionsID_ = id; }
    // The credit limit after this booking.
    double GetLim() const { return lim_; }
    void SetLim(double lim) { lim_ = lim; }

    // Insert and update report a database failure (or a refusal) to the
    // user and return false; deletion failures go to the caller
    // (DatenbankFehler), which reports them once for all deletions it makes.
    bool Einfuegen();
    bool Aktualisieren();
    void Loeschen() const;
    // Inserts (ID 0) or updates the row; failures go to the caller, which
    // writes all of a save in one transaction and reports once. A new
    // booking that raises the limit beyond what four eyes allow is refused
    // (Freigabe.h).
    void Schreiben();
    // Stores the booking as part of the limit request `freigabeID`, outside
    // the account. Failures go to the caller.
    void Beantragen(int freigabeID) const;

private:
    Werte werte() const;

    int kostenpositionsID_ = 0;
    double lim_ = 0;
};

class TBTEinzahlung : public TEinzahlung {
public:
    // A row of `BTEinzahlung_BauvorhabenEinlesen`.
    explicit TBTEinzahlung(const Zeile& zeile);
    TBTEinzahlung(QString datum, double betrag, QString bezeichnung);

    // As for bookings.
    bool Einfuegen();
    bool Aktualisieren();
    void Loeschen() const;
    void Schreiben();

private:
    Werte werte() const;
};
