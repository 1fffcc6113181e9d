#pragma once
// The current user: created by the login, asked by record locks for the
// name, by the settings for the working folder and by every screen for his
// role; logged out at the end.

#include "datastore/Rollen.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TAnwender {
public:
    // Stores the name and loads the working folder and the role.
    explicit TAnwender(QString name);

    void Einlesen();
    QString GetName() const { return name_; }
    QString GetArbeitsverzeichnis() const { return arbeitsverzeichnis_; }
    void SetArbeitsverzeichnis(const QString& ordner) { arbeitsverzeichnis_ = ordner; }
    void ArbeitsverzeichnisSchreiben();
    // A user without a row works as the column's default says; a role that
    // cannot be read or is unknown only reads.
    Rolle GetRolle() const { return rolle_; }

    // The heartbeat: marks the user logged in as of `jetzt`. False when the
    // statement failed (the caller shows the outage in its title).
    bool Herzschlag(const QDateTime& jetzt = QDateTime::currentDateTime());

private:
    QString name_;
    QString arbeitsverzeichnis_;
    Rolle rolle_ = Rolle::Revision;
};

// The logged-in user, or nullptr before the login. Setting a user tells the
// data module whether the session may write.
TAnwender* AktuellerAnwender();
void SetzeAktuellenAnwender(std::unique_ptr<TAnwender> anwender);
QString AnwenderName();  // empty before the login
// Whether `name` is the logged-in user, compared as the server compares
// names: without letter case.
bool IstAktuellerAnwender(const QString& name);
// The holder of a record lock (its column locking), unless it is the
// logged-in user: empty for a free record and for the user's own.
QString FremderHalter(const QString& sperre);
// The current user's role; Sachbearbeitung before the login.
Rolle AktuelleRolle();
// The current user may only read ("Revision"): screens open read-only and
// take no record locks, the data module refuses every write.
bool NurLesen();

enum class Anmeldeergebnis { Angemeldet, NameOderPasswortFalsch, BereitsAngemeldet, Fehler };

// The login check. Shows its own messages; on success the user is marked
// logged in, remembered as the last user and made the current user, under
// the name as stored (the name is found without regard to letter case). A
// login is refused while the user's last heartbeat is less than two minutes
// old (a time in the future counts as fresh); of two logins at the same
// moment only one succeeds.
Anmeldeergebnis Anmelden(const QString& name, const QString& passwort,
                         const QDateTime& jetzt = QDateTime::currentDateTime());

// At the end of the program: writes the working folder, marks the user
// logged out and forgets him. Does nothing when nobody is logged in.
void Abmelden();

// The last user who logged in on this computer ("Anwender/Benutzer").
QString LetzterBenutzer();
