#include "admintool/Kommandozeile.h"

#include "datastore/Einrichtung.h"
#include "datastore/TDaten.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QSqlQuery>

namespace {

constexpr int nutzung = 1, datenquelle = 2, verbindung = 3, datenbank = 4;

const char* hilfe =
    "Aufruf: parzo-db setup [--demo] | check | adduser NAME\n"
    "  setup [--demo]  legt alle Tabellen neu an (vorhandene Daten gehen verloren),\n"
    "                  mit --demo zusätzlich den Demo-Datensatz\n"
    "  check           prüft die Verbindung und zählt die Tabellen\n"
    "  adduser NAME    legt einen Anwender an; das Passwort wird zweimal abgefragt\n";

class Lauf {
public:
    Lauf(QTextStream& aus, QTextStream& fehler) : aus_(aus), fehler_(fehler) {}

    int verbinde()
    {
        const DatenquellenSuche suche = sucheDatenquelle();
        if (!suche.quelle) {
            fehler_ << "Fehler (" << suche.fehlercode << "): Keine lesbare ODBC-Datenquelle \"PARZO\" in "
                    << Datenquellenorte() << ".\n";
            return datenquelle;
        }
        quelle_ = *suche.quelle;
        QString grund;
        if (!daten_.verbinde(quelle_, &grund)) {
            fehler_ << "Die Verbindung zur Datenbank " << quelle_.datenbank << " auf "
                    << quelle_.server << ":" << quelle_.port
                    << " konnte nicht hergestellt werden:\n" << grund << "\n";
            return verbindung;
        }
        return 0;
    }

    int einrichten(bool demo)
    {
        QString grund;
        if (!TabellenErzeugen(daten_, &grund)) {
            fehler_ << "Die Tabellen konnten nicht angelegt werden: " << grund << "\n";
            return datenbank;
        }
        aus_ << "Tabellen in " << quelle_.datenbank << " neu angelegt.\n";
        if (demo) {
            if (!DemoDatenSetzen(daten_, &grund)) {
                fehler_ << "Der Demo-Datensatz ist unvollständig: " << grund << "\n";
                return datenbank;
            }
            aus_ << "Demo-Datensatz angelegt. Anmeldung: " << demoAnwender << " / " << demoPasswort
                 << "\n";
        }
        return 0;
    }

    int pruefen()
    {
        QSqlQuery q(daten_.verbindung());
        q.exec(QStringLiteral("SELECT VERSION(), DATABASE(), (SELECT COUNT(*) FROM "
                              "information_schema.tables WHERE table_schema = DATABASE())"));
        if (!q.next()) {
            fehler_ << "Abfrage gescheitert.\n";
            return datenbank;
        }
        aus_ << "Server: " << q.value(0).toString() << "\nDatenbank: " << q.value(1).toString()
             << "\nTabellen: " << q.value(2).toInt() << "\n";
        return 0;
    }

    int anwenderAnlegen(const QString& name,
                        const std::function<QString(const QString&)>& passwortLesen)
    {
        if (name.trimmed().isEmpty() || name.size() > 20) {
            fehler_ << "Der Name muss 1 bis 20 Zeichen lang sein.\n";
            return nutzung;
        }
        try {
            const Ergebnis e = daten_.oeffne(u"CheckForUser", {{u"UserName", name}});
            if (!e.leer() && e.erste().ganz(u"count") > 0) {
                fehler_ << "Ein Benutzer mit diesem Namen existiert bereits.\n";
                return datenbank;
            }
            const QString passwort = passwortLesen(QStringLiteral("Passwort: "));
            if (passwortLesen(QStringLiteral("Passwortbestätigung: ")) != passwort) {
                fehler_ << "Passwörter stimmen nicht überein\n";
                return nutzung;
            }
            daten_.fuehreAus(u"AnwenderEinfuegen",
                             {{u"Name", name}, {u"Passwort", PasswortVerschluesseln(passwort)}});
        } catch (const DatenbankFehler& f) {
            fehler_ << "Fehler beim Anlegen eines Benutzers: " << f.text << "\n";
            return datenbank;
        }
        aus_ << "Anwender " << name << " angelegt.\n";
        return 0;
    }

private:
    QTextStream& aus_;
    QTextStream& fehler_;
    TDaten daten_;
    Datenquelle quelle_;
};

}  // namespace

int parzoDb(const QStringList& argumente, QTextStream& aus, QTextStream& fehler,
            const std::function<QString(const QString&)>& passwortLesen)
{
    const QString befehl = argumente.value(0);
    const bool setup = befehl == u"setup"
        && (argumente.size() == 1 || (argumente.size() == 2 && argumente[1] == u"--demo"));
    const bool check = befehl == u"check" && argumente.size() == 1;
    const bool adduser = befehl == u"adduser" && argumente.size() == 2;
    if (!setup && !check && !adduser) {
        fehler << hilfe;
        return nutzung;
    }
    Lauf lauf(aus, fehler);
    if (const int rc = lauf.verbinde())
        return rc;
    if (setup)
        return lauf.einrichten(argumente.size() == 2);
    if (check)
        return lauf.pruefen();
    return lauf.anwenderAnlegen(argumente[1], passwortLesen);
}
