#pragma once
// The one place that computes the bank's figures of a project (or, for the
// developer status, of all projects of a developer): credit requirement up to
// and after the shell, the input of the analysis sheets, the status report
// and the lists. The screens only display what it returns.
//
// Every operation reads the database afresh, with a number of statements that
// does not depend on the number of units. Progress goes through the progress
// door and is closed at the end, also after an error. A database error is
// thrown as DatenbankFehler by every operation but RohbauFertig (which tells
// the user and answers false): a figure computed from part of the rows would
// be wrong without a word, so the caller reports the error and shows none.

#include "domain/Analyseergebnisse.h"
#include "domain/KoPo.h"

#include <QString>

class TBautraeger;
class TBauvorhaben;

// The guarantee under § 7 MaBV as the bank counts it: with the setting
// VorgabeAnrechnung1 no more than the buyer has paid, else in full.
double AngerechneteBuergschaft(double buergschaft, double gezahlt);

class TAnalyse {
public:
    // The current developer and project of the application root.
    TAnalyse();
    // Takes what it needs of both at once; reads the land cost and the cost
    // item selection (a failure is reported and leaves them empty).
    TAnalyse(const TBautraeger& bautraeger, const TBauvorhaben& bauvorhaben);

    // The cost items the lending value counts: every item but the land, the
    // interest items not ticked.
    TKoPoAuswahl KostenpositionenLesen() const { return auswahl_; }
    void KostenpositionenSetzen(const TKoPoAuswahl& auswahl) { auswahl_ = auswahl; }

    // Credit requirement up to the shell; never below 0.
    double KreditBisRohbau() const;
    // Maximum credit after the shell installments; never below 0.
    double KreditNachRohbau() const;
    // Trades 1 and 2 of every unit are finished (also without units).
    bool RohbauFertig() const;

    TZahlungsuebersichtausgabe ZahlungsuebersichtBerechnen() const;
    // q = −1: the actual state; q from 0 to 100: q percent of the units sold.
    TKreditbedarfsAusgabe KreditbedarfBerechnen(int q) const;
    // `voll` also reads the account balance, the developer payments and the
    // remaining costs; without it the balance is only the buyers' payments, negated.
    TKreditNachRohbauDaten KreditNachRohbauDaten(bool voll) const;
    TBreakEvenDaten BreakEvenDaten() const;
    // Of project `bauvorhabenID`; −1 for the project of this analysis.
    TGrundschuldbewertungDaten GrundschuldbewertungDaten(int bauvorhabenID = -1) const;
    // bautenstand = −1: the degree of completion of the first unit; else percent.
    TBeleihungswertDaten BeleihungswertDaten(int bautenstand) const;
    TMindestVerkaufDaten MindestVerkaufDaten() const;
    // The developer's closed or running projects, as the main window lists them.
    TBTStatusAusgabe BTStatusBerechnen(bool abgeschlossen) const;
    TGrundbuchliste GrundbuchlisteBerechnen() const;
    TKundenliste KundenlisteBerechnen() const;

private:
    TBTStatus btStatus(int bauvorhabenID, const QString& bezeichnung, double avalProzent) const;

    int bautraegerID_;
    QString bautraegerName1_;
    QString bautraegerName_;  // both lines
    int bauvorhabenID_;
    QString bauvorhabenBezeichnung_;
    double eigenfinanzierung_;
    double eigenfinanzierungProRoh_;
    double grundstueck_ = 0;
    TKoPoAuswahl auswahl_;
};
