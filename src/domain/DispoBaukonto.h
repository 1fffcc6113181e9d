#pragma once
// The construction account of one project, through which the bank pays the
// project's costs. Its number and the developer's own funds are columns of
// the project row: the project sets them when it loads and writes them with
// itself. The bookings and the developer's payments are read per call.

#include "domain/Einzahlung.h"

#include <QString>
#include <vector>

class TDispoBaukonto {
public:
    explicit TDispoBaukonto(int bauvorhabenID) : bauvorhabenID_(bauvorhabenID) {}

    int GetBauvorhabenID() const { return bauvorhabenID_; }
    void SetBauvorhabenID(int id) { bauvorhabenID_ = id; }
    QString GetDispoBaukontoNr() const { return dispoBaukontoNr_; }
    void SetDispoBaukontoNr(const QString& nummer) { dispoBaukontoNr_ = nummer; }
    // The developer's own funds in EUR ...
    double GetEigenfinanzierung() const { return eigenfinanzierung_; }
    void SetEigenfinanzierung(double betrag) { eigenfinanzierung_ = betrag; }
    // ... and the share of them in percent spent before the shell is complete.
    double GetEigenfinanzierungProRoh() const { return eigenfinanzierungProRoh_; }
    void SetEigenfinanzierungProRoh(double prozent) { eigenfinanzierungProRoh_ = prozent; }

    // Rebuild the account's lists from the database, in the order the rows
    // come, and hand them out for the screen to work on (it may move entries
    // out). A failure shows "Fehler beim Erzeugen der Dispositionen!" and
    // leaves the list empty.
    std::vector<TSollumsatz>& Sollumsaetze();
    std::vector<TBTEinzahlung>& BTEinzahlungen();

    // The number of bookings of the project; 0 after a reported failure.
    int AnzahlBuchungen() const;

private:
    int bauvorhabenID_;
    QString dispoBaukontoNr_;
    double eigenfinanzierung_ = 0;
    double eigenfinanzierungProRoh_ = 0;
    std::vector<TSollumsatz> sollumsaetze_;
    std::vector<TBTEinzahlung> btEinzahlungen_;
};
