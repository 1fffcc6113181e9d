/*
 * Runs one parzo-db command and returns its exit code. parzoDb first checks the whole argument
 * list without touching the server: the command's shape, the options of protokoll, the role and
 * the bank name. A wrong call prints the help text and returns `nutzung`. Only then does it build
 * a Lauf, which connects through the ODBC data source and runs exactly one of its methods. Each
 * method writes results to `aus` and problems to `fehler`, and returns its own exit code.
 * Database, memory and other exceptions that escape a method are caught in parzoDb and also end as
 * a message and a code.
 */
#include "admintool/Kommandozeile.h"

#include "admintool/Verbindungstest.h"
#include "datastore/Einrichtung.h"
#include "datastore/Protokoll.h"
#include "datastore/Protokolleinrichtung.h"
#include "datastore/Protokollpruefung.h"
#include "datastore/Rollen.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/Sicherung.h"
#include "datastore/TDaten.h"
#include "datastore/Umstellung.h"
#include "platform/core/Datum.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <new>
#include <stdexcept>

namespace {

// Process exit codes, one for each kind of failure; 0 means success.
constexpr int nutzung = 1, datenquelle = 2, verbindung = 3, datenbank = 4, veraltet = 5, rechner = 6;

// Printed on `fehler` whenever the arguments do not fit a command, and also after a wrong
// protokoll option.
const char* hilfe =
    "Aufruf: parzo-db setup [--demo] [--bank NAME] | check | upgrade [--sicherung DATEI]\n"
    "                | backup [DATEI] | restore DATEI | bankname NAME\n"
    "                | adduser NAME [--rolle ROLLE] | rolle NAME ROLLE | protokoll ...\n"
    "  setup           legt alle Tabellen neu an (vorhandene Daten gehen verloren),\n"
    "                  mit --demo zusätzlich den Demo-Datensatz, mit --bank den Namen der Bank\n"
    "  check           vergleicht die Datenbank mit dem aktuellen Schema, prüft das\n"
    "                  Änderungsprotokoll (Tabellen, Auslöser, Rechte) und zeigt\n"
    "                  die Verbindung zu jedem Server mit ihrer Verschlüsselung\n"
    "  upgrade         sichert die Datenbank und stellt sie auf das aktuelle Schema um\n"
    "  backup [DATEI]  schreibt eine Sicherung (gzip) der Datenbank\n"
    "  restore DATEI   ersetzt die Tabellen der Datenbank durch die der Sicherung\n"
    "                  (das Änderungsprotokoll bleibt und vermerkt die Wiederherstellung)\n"
    "  bankname NAME   setzt den Namen der Bank, den die Formulare drucken\n"
    "  adduser NAME [--rolle ROLLE]\n"
    "                  legt einen Anwender an; das Passwort wird zweimal abgefragt\n"
    "  rolle NAME ROLLE\n"
    "                  gibt dem Anwender eine Rolle: Sachbearbeitung (Vorgabe),\n"
    "                  Kreditentscheidung (gibt zusätzlich frei) oder Revision (liest nur)\n"
    "  protokoll [--objekt ID | --bauvorhaben ID | --anwender NAME]\n"
    "            [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ] [--csv]\n"
    "                  zeigt das Änderungsprotokoll, mit --csv durch Semikolon getrennt\n"
    "  protokoll --aufbewahren JAHRE\n"
    "                  verschiebt ältere Protokolleinträge ins Archiv (mindestens 10 Jahre)\n";

// What `protokoll` was asked for; `fehler` holds the first wrong argument.
struct Protokollaufruf {
    // The filter kind, id, user name and date bounds that are handed to ProtokollLesen.
    Protokollfilter filter;
    bool csv = false;
    // Set only by --aufbewahren; when present, the call archives instead of listing.
    std::optional<int> aufbewahren;
    // Stays empty while the arguments are valid; the first message set here stops the parsing
    // loop.
    QString fehler;
};

// Index 0 holds the command, so parsing starts at 1. --csv takes no value; every other option
// consumes the argument that follows it. For example, "protokoll --objekt 12 --csv" yields filter
// Objekt with id 12 and csv true.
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
        // An option given as the last argument, without a value, is reported here rather than read
        // past the end of the list.
        if (i + 1 >= argumente.size()) {
            a.fehler = u"Zu " + schalter + u" fehlt der Wert.";
            break;
        }
        const QString wert = argumente[++i];
        bool zahl = false;
        // The value is parsed as a number once, for every option; options that are not numeric
        // simply ignore `zahl`.
        const qint64 nummer = wert.toLongLong(&zahl);
        if (schalter == u"--objekt" || schalter == u"--bauvorhaben" || schalter == u"--anwender") {
            // A second filter is an error. Any filter value except that of --anwender must be a
            // positive whole number.
            if (gefiltert)
                a.fehler = QStringLiteral("Nur einer von --objekt, --bauvorhaben, --anwender ist erlaubt.");
            else if (schalter != u"--anwender" && (!zahl || nummer <= 0))
                a.fehler = u"Keine gültige Nummer für " + schalter + u": " + wert;
            gefiltert = true;
            a.filter.nach = schalter == u"--objekt"        ? Protokollfilter::Nach::Objekt
                          : schalter == u"--bauvorhaben" ? Protokollfilter::Nach::Bauvorhaben
                                                          : Protokollfilter::Nach::Anwender;
            // Both fields are always filled. For --anwender, `id` holds whatever toLongLong gives
            // for the name, which is 0 when it is not a number, and `anwender` holds the text.
            a.filter.id = nummer;
            a.filter.anwender = wert;
        } else if (schalter == u"--von" || schalter == u"--bis") {
            // The result is assigned even when it is empty. The loop then ends anyway, because
            // `fehler` has been set.
            const std::optional<QDate> tag = datum::lese(wert);
            if (!tag)
                a.fehler = u"Kein gültiges Datum für " + schalter + u": " + wert;
            (schalter == u"--von" ? a.filter.von : a.filter.bis) = tag;
        } else if (schalter == u"--aufbewahren") {
            // Accepts from protokollMindestJahre up to 1000 years. A value that is not numeric
            // fails here too.
            if (!zahl || nummer < protokollMindestJahre || nummer > 1000)
                a.fehler = QStringLiteral("Die Aufbewahrungsfrist muss mindestens %1 Jahre betragen.")
                               .arg(protokollMindestJahre);
            a.aufbewahren = int(nummer);
        } else {
            a.fehler = u"Unbekannte Angabe: " + schalter;
        }
    }
    // Archiving excludes every other option.
    if (a.fehler.isEmpty() && a.aufbewahren && (gefiltert || a.csv || a.filter.von || a.filter.bis))
        a.fehler = QStringLiteral("--aufbewahren steht allein.");
    // Equal dates pass; only an end that lies before the start is rejected.
    if (a.fehler.isEmpty() && a.filter.von && a.filter.bis && *a.filter.bis < *a.filter.von)
        a.fehler = QStringLiteral("--bis liegt vor --von.");
    return a;
}

// Checked against the untrimmed length of the name, while emptiness is checked after trimming.
constexpr qsizetype bankNameLaenge = 120;

// Holds the output streams, the connection and the data source found. verbinde must succeed before
// any other method is called, because all of them use `daten_` and `quelle_`.
class Lauf {
public:
    Lauf(QTextStream& aus, QTextStream& fehler) : aus_(aus), fehler_(fehler) {}

    // `pruefen`: for check, which also names a password file others can read.
    int verbinde(bool pruefen)
    {
        const DatenquellenSuche suche = sucheDatenquelle();
        if (!suche.quelle) {
            fehler_ << "Fehler (" << suche.fehlercode << "): Keine lesbare ODBC-Datenquelle \"PARZO\" in "
                    << Datenquellenorte() << ".\n";
            return datenquelle;
        }
        quelle_ = *suche.quelle;
        // The password-file warning appears only for check. The rejection warning further down is
        // printed for every command.
        if (const QString warnung = PasswortLesbarWarnung(quelle_); pruefen && !warnung.isEmpty())
            aus_ << "Warnung: " << warnung << "\n";
        QString grund;
        if (!daten_.verbinde(quelle_, &grund)) {
            fehler_ << "Die Verbindung zur Datenbank " << quelle_.datenbank << " auf "
                    << quelle_.server << ":" << quelle_.port
                    << " konnte nicht hergestellt werden:\n" << grund << "\n";
            return verbindung;
        }
        if (const QString warnung = daten_.abweisungsWarnung(); !warnung.isEmpty())
            fehler_ << "Warnung: " << warnung << "\n";
        return 0;
    }

    // Creates the tables, then the optional demo set, then the optional bank name, and stops at
    // the first failure. A null `bank` means --bank was not given. A given name is trimmed first.
    int einrichten(bool demo, const QString& bank)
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
        return bank.isNull() ? 0 : bankname(bank.trimmed());
    }

    int bankname(const QString& name)
    {
        try {
            // A DatenbankFehler is turned into `datenbank` here, so setup with --bank also ends
            // with that code.
            daten_.fuehreAus(u"BanknameSetzen", {{u"Name1", name}});
        } catch (const DatenbankFehler& f) {
            fehler_ << "Der Name der Bank konnte nicht gespeichert werden: " << f.text << "\n";
            return datenbank;
        }
        aus_ << "Name der Bank: " << name << "\n";
        return 0;
    }

    // Without a file name, the backup path comes from vorschlag. Each progress line is flushed at
    // once, so a long upgrade shows its steps while it runs.
    int umstellen(const QString& datei)
    {
        const Umstellungsergebnis e = DatenbankUmstellen(
            daten_, datei.isEmpty() ? vorschlag() : datei, [this](const QString& zeile) {
                aus_ << zeile << "\n";
                aus_.flush();
            });
        if (!e.ok) {
            fehler_ << e.fehler << "\n";
            return datenbank;
        }
        return 0;
    }

    int sichern(const QString& datei)
    {
        const QString ziel = datei.isEmpty() ? vorschlag() : datei;
        QString grund;
        // A backup of a schema that is not current is marked as one level below schemaStand.
        int stand = schemaStand;
        try {
            if (!SchemaPruefen(daten_).aktuell())
                stand = schemaStand - 1;
        } catch (const DatenbankFehler& f) {
            fehler_ << "Die Datenbank lässt sich nicht prüfen: " << f.text << "\n";
            return datenbank;
        }
        // Writes from quelleDesKnotens rather than from `quelle_`.
        if (!SicherungSchreiben(daten_.quelleDesKnotens(), stand, ziel, &grund)) {
            fehler_ << "Die Sicherung ist gescheitert: " << grund << "\n";
            return datenbank;
        }
        aus_ << "Sicherung geschrieben: " << ziel << " (" << QFileInfo(ziel).size() << " Bytes)\n";
        return 0;
    }

    int wiederherstellen(const QString& datei)
    {
        QString grund;
        if (!SicherungEinspielen(daten_, datei, &grund)) {
            fehler_ << "Die Wiederherstellung ist gescheitert: " << grund << "\n";
            return datenbank;
        }
        aus_ << "Die Datenbank " << quelle_.datenbank << " ist aus " << datei << " wiederhergestellt.\n";
        return 0;
    }

    // Reports server, database and table count, then one line per connection. After that come the
    // schema and change-log findings. The schema is judged before the log, so an outdated schema
    // returns `veraltet` with the upgrade hint. Log defects also return `veraltet`, while hints
    // are only printed.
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
             << "\nTabellen: " << q.value(2).toInt() << "\nVerbindung:\n";
        for (const QString& zeile : Verbindungsbericht(quelle_, daten_.knoten()))
            aus_ << "  " << zeile << "\n";
        Schemabefund befund;
        Protokollbefund spur;
        try {
            befund = SchemaPruefen(daten_);
            spur = ProtokollPruefen(daten_);
        } catch (const DatenbankFehler& f) {
            fehler_ << "Der Vergleich mit dem Schema ist gescheitert: " << f.text << "\n";
            return datenbank;
        }
        for (const Tabellenbefund& t : befund.tabellen)
            for (const QString& zeile : t.beschreibung())
                aus_ << "Tabelle " << t.tabelle << ": " << zeile << "\n";
        for (const Tabellenbefund& t : befund.fremdeTabellen)
            for (const QString& zeile : t.beschreibung())
                aus_ << "Tabelle " << t.tabelle << " (nicht von Domaro): " << zeile << "\n";
        for (const QString& name : befund.anwenderOhneHash)
            aus_ << "Anwender " << name << ": Passwort muss neu vergeben werden\n";
        for (const QString& zeile : spur.maengel + spur.hinweise)
            aus_ << "Protokoll: " << zeile << "\n";
        if (!befund.aktuell()) {
            aus_ << "Die Datenbank ist nicht aktuell. Umstellen mit: parzo-db upgrade\n";
            return veraltet;
        }
        if (!spur.maengel.isEmpty()) {
            aus_ << "Das Änderungsprotokoll ist nicht in Ordnung. Fehlende Tabellen und Auslöser richtet "
                    "parzo-db upgrade ein; die Rechte der Konten vergibt der Administrator (README).\n";
            return veraltet;
        }
        aus_ << "Die Datenbank ist aktuell.\n";
        return 0;
    }

    // The name must be 1 to 20 characters. Its existence is checked before the passwords are
    // asked, so a taken name never prompts. The insert and the role are written inside one
    // inTransaktion call.
    int anwenderAnlegen(const QString& name, Rolle rolle,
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
            // The confirmation must match exactly; otherwise nothing is written and `nutzung` is
            // returned.
            if (passwortLesen(QStringLiteral("Passwortbestätigung: ")) != passwort) {
                fehler_ << "Passwörter stimmen nicht überein\n";
                return nutzung;
            }
            daten_.inTransaktion([&] {
                daten_.fuehreAus(u"AnwenderEinfuegen",
                                 {{u"Name", name}, {u"Passwort", PasswortVerschluesseln(passwort)}});
                RolleSetzen(daten_, name, rolle);
            });
        } catch (const DatenbankFehler& f) {
            fehler_ << "Fehler beim Anlegen eines Benutzers: " << f.text << "\n";
            return datenbank;
        }
        aus_ << "Anwender " << name << " angelegt (Rolle " << RollenText(rolle) << ").\n";
        return 0;
    }

    // RolleSetzen's result other than 1 is taken to mean no user of that name exists.
    int rolleSetzen(const QString& name, Rolle rolle)
    {
        try {
            if (RolleSetzen(daten_, name, rolle) != 1) {
                fehler_ << "Einen Anwender " << name << " gibt es nicht.\n";
                return datenbank;
            }
        } catch (const DatenbankFehler& f) {
            fehler_ << "Die Rolle konnte nicht gesetzt werden: " << f.text << "\n";
            return datenbank;
        }
        aus_ << "Anwender " << name << " hat die Rolle " << RollenText(rolle)
             << "; sie gilt ab der nächsten Anmeldung.\n";
        return 0;
    }

    // --aufbewahren archives, prints the count and returns without listing anything.
    int protokoll(const Protokollaufruf& aufruf)
    {
        try {
            if (aufruf.aufbewahren) {
                const qint64 anzahl = ProtokollArchivieren(daten_, *aufruf.aufbewahren);
                aus_ << anzahl << " Protokolleinträge älter als " << *aufruf.aufbewahren
                     << " Jahre ins Archiv verschoben.\n";
                return 0;
            }
            // Written as read: the whole trail may not fit into memory.
            if (aufruf.csv)
                aus_ << ProtokollCsvKopf();
            // Stays true when the callback never runs. In CSV form only the header is written
            // then, with no "none" line, so the output stays valid CSV.
            bool leer = true;
            ProtokollLesen(daten_, aufruf.filter, [&](const Protokolleintrag& e) {
                leer = false;
                if (aufruf.csv)
                    aus_ << ProtokollCsvZeile(e);
                else
                    zeigeProtokollzeile(e);
            });
            if (leer && !aufruf.csv)
                aus_ << "Keine Protokolleinträge.\n";
        } catch (const DatenbankFehler& f) {
            fehler_ << "Fehler beim Lesen oder Archivieren des Protokolls: " << f.text << "\n";
            return datenbank;
        }
        return 0;
    }

private:
    // Fixed-width columns. A null old or new value is shown as "-".
    void zeigeProtokollzeile(const Protokolleintrag& e)
    {
        aus_ << datum::alsText(e.zeit) << "  " << e.anwender.leftJustified(12) << "  "
             << QString(e.tabelle + u' ' + QString::number(e.datensatz)).leftJustified(24) << "  "
             << e.spalte.leftJustified(14) << "  " << e.art.leftJustified(9) << "  "
             << (e.alt.isNull() ? QStringLiteral("-") : e.alt) << " → "
             << (e.neu.isNull() ? QStringLiteral("-") : e.neu) << "\n";
    }

    // The file name is built from the database name and the current time.
    QString vorschlag() const
    {
        return SicherungsdateiVorschlag(quelle_.datenbank, QDateTime::currentDateTime());
    }

    QTextStream& aus_;
    QTextStream& fehler_;
    TDaten daten_;
    Datenquelle quelle_;
};

}  // namespace

// passwortLesen is called only by adduser, twice, each time with the prompt text.
int parzoDb(const QStringList& argumente, QTextStream& aus, QTextStream& fehler,
            const std::function<QString(const QString&)>& passwortLesen)
{
    const QString befehl = argumente.value(0);
    const qsizetype n = argumente.size();
    // setup takes --demo and --bank NAME in any order.
    bool demo = false;
    QString bank;
    bool setupOk = befehl == u"setup";
    for (qsizetype i = 1; setupOk && i < n; ++i) {
        if (argumente[i] == u"--demo" && !demo)
            demo = true;
        else if (argumente[i] == u"--bank" && bank.isNull() && i + 1 < n)
            bank = argumente[++i];
        else
            setupOk = false;
    }
    // Either "upgrade" alone or "upgrade --sicherung DATEI".
    const bool upgrade = befehl == u"upgrade" && (n == 1 || (n == 3 && argumente[1] == u"--sicherung"));
    const bool adduser = befehl == u"adduser" && (n == 2 || (n == 4 && argumente[2] == u"--rolle"));
    const bool rolle = befehl == u"rolle" && n == 3;
    // protokoll passes with any arguments here, because leseProtokollaufruf checks them next.
    const bool gueltig = setupOk || (befehl == u"check" && n == 1) || upgrade
        || (befehl == u"backup" && n <= 2) || (befehl == u"restore" && n == 2)
        || (befehl == u"bankname" && n == 2) || adduser || rolle || befehl == u"protokoll";
    if (!gueltig) {
        fehler << hilfe;
        return nutzung;
    }
    const Protokollaufruf protokollaufruf =
        befehl == u"protokoll" ? leseProtokollaufruf(argumente) : Protokollaufruf{};
    if (!protokollaufruf.fehler.isEmpty()) {
        fehler << protokollaufruf.fehler << "\n" << hilfe;
        return nutzung;
    }
    // The role comes from position 3 for adduser and from position 2 for rolle. Without one,
    // Sachbearbeitung is used. A non-null text that LeseRolle rejects gives `nutzung`.
    const QString rollentext = adduser && n == 4 ? argumente[3] : rolle ? argumente[2] : QString();
    const std::optional<Rolle> gewaehlteRolle =
        rollentext.isNull() ? std::optional<Rolle>(Rolle::Sachbearbeitung) : LeseRolle(rollentext);
    if (!gewaehlteRolle) {
        fehler << "Unbekannte Rolle: " << rollentext
               << " (möglich sind Sachbearbeitung, Kreditentscheidung, Revision)\n";
        return nutzung;
    }
    // This is null when neither bankname nor --bank supplied a name, and then the length check is
    // skipped.
    const QString name = befehl == u"bankname" ? argumente[1] : bank;
    if (!name.isNull() && (name.trimmed().isEmpty() || name.size() > bankNameLaenge)) {
        fehler << "Der Name der Bank muss 1 bis " << bankNameLaenge << " Zeichen lang sein.\n";
        return nutzung;
    }
    // Each command reports what it expects; whatever else the server or the
    // machine throws still ends with a message and an exit code of its kind.
    try {
        Lauf lauf(aus, fehler);
        // Only check asks verbinde for the password-file warning.
        if (const int rc = lauf.verbinde(befehl == u"check"))
            return rc;
        if (setupOk)
            return lauf.einrichten(demo, bank);
        if (befehl == u"check")
            return lauf.pruefen();
        // value(2) is empty without --sicherung, and umstellen then falls back to vorschlag.
        // backup's value(1) works the same way.
        if (upgrade)
            return lauf.umstellen(argumente.value(2));
        if (befehl == u"backup")
            return lauf.sichern(argumente.value(1));
        if (befehl == u"restore")
            return lauf.wiederherstellen(argumente[1]);
        if (befehl == u"bankname")
            return lauf.bankname(name.trimmed());
        if (befehl == u"protokoll")
            return lauf.protokoll(protokollaufruf);
        if (rolle)
            return lauf.rolleSetzen(argumente[1], *gewaehlteRolle);
        // Every other valid command has returned above, so only adduser reaches this line.
        return lauf.anwenderAnlegen(argumente[1], *gewaehlteRolle, passwortLesen);
    } catch (const DatenbankFehler& f) {
        fehler << (f.verbindungVerloren ? "Die Verbindung zur Datenbank ist abgebrochen: "
                                        : "Fehler in der Datenbank: ")
               << f.text << "\n";
        // A lost connection maps to `verbindung`; any other database error maps to `datenbank`.
        return f.verbindungVerloren ? verbindung : datenbank;
    } catch (const std::bad_alloc&) {
        fehler << "Der Arbeitsspeicher reicht nicht aus.\n";
        return rechner;
    } catch (const std::exception& f) {
        fehler << "Unerwarteter Fehler: " << QString::fromLocal8Bit(f.what()) << "\n";
        return rechner;
    }
}
