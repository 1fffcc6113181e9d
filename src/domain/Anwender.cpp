/*
 * Keeps the logged-in user in a file-local owner and carries the login, heartbeat and logout
 * against the database. Anmelden checks the stored password hash, claims the user's row with a
 * statement that takes it only when the last heartbeat is older than the lock period, names the
 * user for the audit trail, then remembers and installs him. SetzeAktuellenAnwender puts the data
 * module into read-only mode for the Revision role. Herzschlag refreshes the time the claim tests,
 * and Abmelden writes the working folder, marks the logout and drops the user; the free functions
 * answer name and role from the current user, with defaults before the login.
 */
#include "domain/Anwender.h"

#include "datastore/TDaten.h"
#include "domain/Benutzerablage.h"
#include "domain/Datenfehler.h"
#include "platform/core/Datum.h"
#include "platform/sicherheit/Sicherheit.h"

namespace {

// The single owner of the current user: replaced by SetzeAktuellenAnwender, reset by Abmelden.
std::unique_ptr<TAnwender> aktueller;

// A heartbeat newer than jetzt minus this keeps the row taken: with jetzt at 10:00:00 the limit
// passed to the claim is 09:58:00.
constexpr qint64 sperrfristSekunden = 120;

}  // namespace

TAnwender::TAnwender(QString name) : name_(std::move(name))
{
    Einlesen();
}

void TAnwender::Einlesen()
{
    mitDatenfehlermeldung([&] {
        const Ergebnis e = Daten().oeffne(u"AnwenderEinlesen", {{u"Name", name_}});
        // Set before the empty check so a name without a row ends as Sachbearbeitung rather than
        // the member's initial Revision.
        rolle_ = Rolle::Sachbearbeitung;
        if (e.leer())
            return;
        arbeitsverzeichnis_ = e.erste().text(u"Arbeitsverzeichnis");
        rolle_ = LeseRolle(e.erste().text(u"Rolle")).value_or(Rolle::Revision);
    });
}

void TAnwender::ArbeitsverzeichnisSchreiben()
{
    mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"AnwenderSchreiben",
                          {{u"Arbeitsverzeichnis", arbeitsverzeichnis_}, {u"Name", name_}});
    });
}

bool TAnwender::Herzschlag(const QDateTime& jetzt)
{
    try {
        // Writes the time the login claim compares with its limit; a database error becomes false
        // instead of leaving the method.
        Daten().fuehreAus(u"Anmeldung", {{u"zeit", datum::alsText(jetzt)}, {u"name", name_}});
        return true;
    } catch (const DatenbankFehler&) {
        return false;
    }
}

TAnwender* AktuellerAnwender() { return aktueller.get(); }

void SetzeAktuellenAnwender(std::unique_ptr<TAnwender> anwender)
{
    aktueller = std::move(anwender);
    // A null user leaves the data module's read-only setting as it was.
    if (aktueller)
        Daten().setzeNurLesen(aktueller->GetRolle() == Rolle::Revision);
}

QString AnwenderName() { return aktueller ? aktueller->GetName() : QString(); }

bool IstAktuellerAnwender(const QString& name)
{
    // Before the login AnwenderName is empty, so only an empty name matches, and FremderHalter
    // then returns every nonempty holder.
    return name.compare(AnwenderName(), Qt::CaseInsensitive) == 0;
}

QString FremderHalter(const QString& sperre) { return IstAktuellerAnwender(sperre) ? QString() : sperre; }

Rolle AktuelleRolle() { return aktueller ? aktueller->GetRolle() : Rolle::Sachbearbeitung; }

bool NurLesen() { return AktuelleRolle() == Rolle::Revision; }

namespace {

Anmeldeergebnis bereitsAngemeldet()
{
    meldeFehler(QStringLiteral("Anwender ist bereits angemeldet!\n"
                               "Eventuell ist Parzo nicht ordnungsgemäß beendet worden.\n"
                               "Warten Sie in diesem Fall zwei Minuten und versuchen Sie\n"
                               "dann, sich erneut anzumelden."));
    return Anmeldeergebnis::BereitsAngemeldet;
}

}  // namespace

Anmeldeergebnis Anmelden(const QString& name, const QString& passwort, const QDateTime& jetzt)
{
    QString gespeichert;
    try {
        const Ergebnis e = Daten().oeffne(u"PasswortAbfrage", {{u"name", name}});
        const QString alt = e.leer() ? QString() : e.erste().text(u"Passwort");
        // A stored value that is not a hash is refused before the password is checked at all,
        // answering like a wrong password but with its own message.
        if (!alt.isEmpty() && !IstPasswortHash(alt)) {
            meldeFehler(QStringLiteral("Passwort muss neu vergeben werden.\n"
                                       "Das gespeicherte Passwort stammt aus der früheren Installation.\n"
                                       "Bitte lassen Sie es vom Administrator in ParzoAdmin neu setzen."));
            return Anmeldeergebnis::NameOderPasswortFalsch;
        }
        if (e.leer() || !PasswortPruefen(passwort, e.erste().text(u"Passwort"))) {
            meldeFehler(QStringLiteral("Name oder Passwort nicht korrekt"));
            return Anmeldeergebnis::NameOderPasswortFalsch;
        }
        // The server finds "anna" for "Anna"; locks and the heartbeat must
        // carry the name as stored, or the user's own locks look foreign.
        gespeichert = e.erste().text(u"Name");
        const QString zeit = e.erste().text(u"Zeit").trimmed();
        // An unreadable time on a logged-in row ends the login as an error instead of leaving the
        // decision to the claim.
        if (e.erste().text(u"angemeldet").trimmed() == u"j" && !zeit.isEmpty() && !datum::leseZeitpunkt(zeit))
            throw DatenbankFehler(QStringLiteral("Anmeldung"), QStringLiteral("Zeit unlesbar"), false);
        // The check above may be stale by now: another program can log in
        // as the same user meanwhile. The statement takes the row only while
        // it is still free, so of two logins at once exactly one succeeds.
        const qint64 belegt = Daten().fuehreAus(u"AnmeldungBelegen",
                                                {{u"zeit", datum::alsText(jetzt)},
                                                 {u"grenze", datum::alsText(jetzt.addSecs(-sperrfristSekunden))},
                                                 {u"name", gespeichert}});
        // No row taken means another session still holds the login or won the race.
        if (belegt != 1)
            return bereitsAngemeldet();
        // From here on the audit trail names this user for every write.
        Daten().setzeAnwender(gespeichert);
    } catch (const std::exception&) {
        meldeFehler(QStringLiteral("Fehler beim Anmeldevorgang!"));
        return Anmeldeergebnis::Fehler;
    }
    // Reached only on success, so the last user is stored under the spelling from the database.
    Benutzerablage()->setValue(QStringLiteral("Anwender/Benutzer"), gespeichert);
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(gespeichert));
    return Anmeldeergebnis::Angemeldet;
}

void Abmelden()
{
    if (!aktueller)
        return;
    aktueller->ArbeitsverzeichnisSchreiben();
    try {
        // Still named: a user who may only read logs out only himself.
        Daten().fuehreAus(u"Abmeldung", {{u"name", aktueller->GetName()}});
        Daten().setzeAnwender(QString());
    } catch (const DatenbankFehler&) {
        meldeFehler(QStringLiteral("Fehler beim Abmeldevorgang!"));
    }
    // The user is dropped even when the logout statement failed and was only reported.
    aktueller.reset();
}

QString LetzterBenutzer()
{
    return Benutzerablage()->value(QStringLiteral("Anwender/Benutzer")).toString();
}
