#include "admintool/Kommandozeile.h"

#include "datastore/Einrichtung.h"
#include "datastore/Protokoll.h"
#include "datastore/Protokolleinrichtung.h"
#include "datastore/TDaten.h"
#include "platform/core/Datum.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QSqlQuery>

namespace {

constexpr int nutzung = 1, datenquelle = 2, verbindung = 3, datenbank = 4;

const char* hilfe =
    "Aufruf: parzo-db setup [--demo] | check | adduser NAME | protokoll ...\n"
    "  setup [--demo]  legt alle Tabellen neu an (vorhandene Daten gehen verloren),\n"
    "                  mit --demo zusätzlich den Demo-Datensatz\n"
    "  check           prüft die Verbindung und zählt die Tabellen\n"
    "  adduser NAME    legt einen Anwender an; das Passwort wird zweimal abgefragt\n"
    "  protokoll [--objekt ID | --bauvorhaben ID | --anwender NAME]\n"
    "            [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ] [--csv]\n"
    "                  zeigt das Änderungsprotokoll, mit --csv durch Semikolon getrennt\n"
    "  protokoll --aufbewahren JAHRE\n"
    "                  verschiebt ältere Protokolleinträge ins Archiv (mindestens 10 Jahre)\n";

// What `protokoll` was asked for; `fehler` holds the first wrong argument.
struct Protokollaufruf {
    Protokollfilter filter;
    bool csv = false;
    std::optional<int> aufbewahren;
    QString fehler;
};

Protokollaufruf leseProtokollaufruf(const QStringList& argumente)
{
    Protokollaufruf a;
    bool gefiltert = false;
    for (qsizetype i = 1; i < argumente.size() && a.fehler.isEmpty(); ++i) {
        const QString& schalter = argumente[i];
        if (schalter == u"--csv") {
            a.csv = true;
            continue;
        }
        if (i + 1 >= argumente.size()) {
            a.fehler = u"Zu " + schalter + u" fehlt der Wert.";
            break;
        }
        const QString wert = argumente[++i];
        bool zahl = false;
        const qint64 nummer = wert.toLongLong(&zahl);
        if (schalter == u"--objekt" || schalter == u"--bauvorhaben" || schalter == u"--anwender") {
            if (gefiltert)
                a.fehler = QStringLiteral("Nur einer von --objekt, --bauvorhaben, --anwender ist erlaubt.");
            else if (schalter != u"--anwender" && (!zahl || nummer <= 0))
                a.fehler = u"Keine gültige Nummer für " + schalter + u": " + wert;
            gefiltert = true;
            a.filter.nach = schalter == u"--objekt"        ? Protokollfilter::Nach::Objekt
                          : schalter == u"--bauvorhaben" ? Protokollfilter::Nach::Bauvorhaben
                                                          : Protokollfilter::Nach::Anwender;
            a.filter.id = nummer;
            a.filter.anwender = wert;
        } else if (schalter == u"--von" || schalter == u"--bis") {
            const std::optional<QDate> tag = datum::lese(wert);
            if (!tag)
                a.fehler = u"Kein gültiges Datum für " + schalter + u": " + wert;
            (schalter == u"--von" ? a.filter.von : a.filter.bis) = tag;
        } else if (schalter == u"--aufbewahren") {
            if (!zahl || nummer < protokollMindestJahre || nummer > 1000)
                a.fehler = QStringLiteral("Die Aufbewahrungsfrist muss mindestens %1 Jahre betragen.")
                               .arg(protokollMindestJahre);
            a.aufbewahren = int(nummer);
        } else {
            a.fehler = u"Unbekannte Angabe: " + schalter;
        }
    }
    if (a.fehler.isEmpty() && a.aufbewahren && (gefiltert || a.csv || a.filter.von || a.filter.bis))
        a.fehler = QStringLiteral("--aufbewahren steht allein.");
    if (a.fehler.isEmpty() && a.filter.von && a.filter.bis && *a.filter.bis < *a.filter.von)
        a.fehler = QStringLiteral("--bis liegt vor --von.");
    return a;
}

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

    int protokoll(const Protokollaufruf& aufruf)
    {
        try {
            if (aufruf.aufbewahren) {
                const qint64 anzahl = ProtokollArchivieren(daten_, *aufruf.aufbewahren);
                aus_ << anzahl << " Protokolleinträge älter als " << *aufruf.aufbewahren
                     << " Jahre ins Archiv verschoben.\n";
                return 0;
            }
            const QList<Protokolleintrag> eintraege = ProtokollLesen(daten_, aufruf.filter);
            if (aufruf.csv)
                aus_ << ProtokollAlsCsv(eintraege);
            else
                zeigeProtokoll(eintraege);
        } catch (const DatenbankFehler& f) {
            fehler_ << "Fehler beim Lesen oder Archivieren des Protokolls: " << f.text << "\n";
            return datenbank;
        }
        return 0;
    }

private:
    void zeigeProtokoll(const QList<Protokolleintrag>& eintraege)
    {
        if (eintraege.isEmpty()) {
            aus_ << "Keine Protokolleinträge.\n";
            return;
        }
        for (const Protokolleintrag& e : eintraege)
            aus_ << datum::alsText(e.zeit) << "  " << e.anwender.leftJustified(12) << "  "
                 << QString(e.tabelle + u' ' + QString::number(e.datensatz)).leftJustified(24) << "  "
                 << e.spalte.leftJustified(14) << "  " << e.art.leftJustified(9) << "  "
                 << (e.alt.isNull() ? QStringLiteral("-") : e.alt) << " → "
                 << (e.neu.isNull() ? QStringLiteral("-") : e.neu) << "\n";
    }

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
    const bool protokoll = befehl == u"protokoll";
    if (!setup && !check && !adduser && !protokoll) {
        fehler << hilfe;
        return nutzung;
    }
    const Protokollaufruf protokollaufruf = protokoll ? leseProtokollaufruf(argumente) : Protokollaufruf{};
    if (!protokollaufruf.fehler.isEmpty()) {
        fehler << protokollaufruf.fehler << "\n" << hilfe;
        return nutzung;
    }
    Lauf lauf(aus, fehler);
    if (const int rc = lauf.verbinde())
        return rc;
    if (setup)
        return lauf.einrichten(argumente.size() == 2);
    if (check)
        return lauf.pruefen();
    if (protokoll)
        return lauf.protokoll(protokollaufruf);
    return lauf.anwenderAnlegen(argumente[1], passwortLesen);
}
