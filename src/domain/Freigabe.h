#pragma once
// Four eyes on credit decisions. While the bank has it switched on (settings
// row: VierAugen, FreigabeSchwelle), a disposition that raises a project's
// limit above the last released one by more than the threshold is stored as
// a request: its bookings wait in `freigabebuchung`, outside `sollumsatz`,
// so that "zur Zeit" and every analysis go on with the released limit. The
// deletion of a project, a developer or a buyer waits likewise. A user with
// the role "Kreditentscheidung" releases or rejects, never his own request;
// a release re-reads the project and is carried out in one transaction. The
// triggers of `freigabe` write every request and decision into the audit
// trail, naming the requester and the deciding user.

#include "domain/Einzahlung.h"

#include <QString>
#include <optional>
#include <vector>

struct TVierAugen {
    bool an = false;
    double schwelle = 0;  // EUR; an increase by more than this needs a release
};
// Read anew at every call: another user may have switched it. Throws
// DatenbankFehler.
TVierAugen VierAugenLesen();
// Only a user with the role "Kreditentscheidung" switches it or moves the
// threshold; anyone else is told and nothing is written. A negative
// threshold is refused. True when stored.
bool VierAugenSpeichern(const TVierAugen& wert);

enum class Freigabeart { Limit, Bauvorhaben, Bautraeger, Erwerber };

struct TFreigabe {
    int ID = 0;
    Freigabeart Art = Freigabeart::Limit;
    int BauvorhabenID = 0;  // the project of a limit, or the project to delete
    int DatensatzID = 0;    // the developer, buyer or project to delete
    QString Bezeichnung;    // its name when the request was made
    QString Antragsteller;
    QString Antragszeit;    // dd.mm.yyyy hh:mm:ss
    double AltesLimit = 0;  // the released limit the request starts from
    double NeuesLimit = 0;
    QString Bemerkung;
    std::vector<TSollumsatz> Buchungen;  // of a limit request, in their order
    // The project's bookings when a limit was requested (count, highest ID).
    qint64 StandAnzahl = 0;
    qint64 StandLetzteID = 0;

    // "Limiterhöhung", "Löschung des Bauträgers Neubau GmbH", …
    QString Beschreibung() const;
};

// Every open request of every project, oldest first, with its bookings.
// Throws DatenbankFehler.
std::vector<TFreigabe> OffeneFreigaben();
// The open limit requests of one project, oldest first.
std::vector<TFreigabe> OffeneLimitfreigaben(int bauvorhabenID);

// The bookings of one save that need a release: new ones whose limit lies
// above the released limit by more than the threshold, while four eyes are
// on. They are moved out of `buchungen`; the rest is booked as ever. Runs
// inside the save's transaction. Throws DatenbankFehler.
std::vector<TSollumsatz> LimiterhoehungAbtrennen(int bauvorhabenID, std::vector<TSollumsatz>& buchungen);
// Stores `buchungen` (from LimiterhoehungAbtrennen) as one request of the
// current user, after the rest of the save is written; returns the limit
// that waits. Throws DatenbankFehler.
double LimitfreigabeBeantragen(int bauvorhabenID, const QString& bauvorhaben, std::vector<TSollumsatz> buchungen,
                               const QString& bemerkung);
// Whether a new booking with limit `lim` may enter `sollumsatz` of the
// project now: refused (DatenbankFehler with its reason) while four eyes are
// on and it raises the limit beyond the threshold, unless a release is
// carrying it out.
void PruefeLimitfreigabe(int bauvorhabenID, double lim);

// Whether a deletion of a project, developer or buyer must be requested
// now: four eyes are on, and no release is carrying it out.
bool LoeschungBrauchtFreigabe();
// Requests the deletion of `id` ("Bezeichnung" as the list shows it) and
// tells the user that it waits. False after a refusal or failure, which the
// user is told too.
bool LoeschungBeantragen(Freigabeart art, int id, const QString& bezeichnung, int bauvorhabenID = 0);
// What a deletion menu does first: while four eyes are on it requests the
// deletion and returns true, and the caller deletes nothing; while they are
// off it returns false and the caller deletes as ever. A setting that cannot
// be read is told, and nothing is deleted (true).
bool LoeschungZurFreigabe(Freigabeart art, int id, const QString& bezeichnung, int bauvorhabenID = 0);

// Decide on an open request as the current user. Each tells the user what
// refused it and returns false; nothing is written then. A release carries
// out what was asked for in one transaction with the decision.
bool Freigeben(int id);
bool Ablehnen(int id, const QString& grund);
