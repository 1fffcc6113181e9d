#pragma once
// One planned cost item of a project: designation, planned amount and the
// share in percent that falls due before the shell is complete. Two
// designations carry a meaning of their own: the land cost ("Grundstück …")
// and the interest cost ("Zinsen …"); every project has one of each.

#include <QString>

class Zeile;

class TKostenposition {
public:
    // A row of `KostenpositionAbfragen`.
    explicit TKostenposition(const Zeile& zeile);
    // A new item, not yet stored (ID 0), with only its designation.
    explicit TKostenposition(QString bezeichnung);
    // An item as a screen holds it; ID 0 when it is not stored yet.
    TKostenposition(int id, QString bezeichnung, double kosten, double bisRohPro, int bauvorhabenID);

    double GetKosten() const { return kosten_; }
    void SetKosten(double kosten) { kosten_ = kosten; }
    QString GetKostenBezeichnung() const { return kostenBezeichnung_; }
    void SetKostenBezeichnung(const QString& bezeichnung) { kostenBezeichnung_ = bezeichnung; }
    double GetBisRohPro() const { return bisRohPro_; }
    void SetBisRohPro(double prozent) { bisRohPro_ = prozent; }
    int GetID() const { return id_; }
    int GetBauvorhabenID() const { return bauvorhabenID_; }
    void SetBauvorhabenID(int id) { bauvorhabenID_ = id; }

    bool IstGrundstueck() const;
    bool IstZinsen() const;

    // Insert and update report a database failure to the user ("Daten nicht
    // vollständig …") and return false; an insert learns the new ID.
    bool Einfuegen();
    bool Aktualisieren();
    // Deletion failures go to the caller (DatenbankFehler): the project screen
    // reports them with its own text and stops deleting.
    void Loeschen() const;

    // The number of bookings against this item; 0 after a reported failure.
    int AnzahlBuchungen() const;

private:
    double kosten_ = 0;
    QString kostenBezeichnung_;
    double bisRohPro_ = 0;
    int id_ = 0;
    int bauvorhabenID_ = 0;
};
