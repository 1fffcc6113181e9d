#pragma once
// The data module: the one connection to the database and the statements of
// the catalogue, run by name. Results are read completely into memory;
// executed statements report the rows their WHERE clause matched, also where
// the new values equal the stored ones.
//
// Database failures are thrown as DatenbankFehler. When the server goes away,
// the statement that hits the outage fails; the next one opens the connection
// again, unless a transaction was open on the lost connection.
//
// A data source may name several servers (the nodes of a Galera cluster).
// The module connects to the first that answers and is ready to take
// writes; after a loss it opens the connection on the next node in turn.
//
// When the data source names TLS keys, every node is reached encrypted and
// verified or not at all (Verschluesselung.h).

#include "datastore/Anweisungen.h"
#include "datastore/Datenquelle.h"
#include "datastore/Ergebnis.h"
#include "datastore/Verschluesselung.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

class DatenbankFehler : public std::runtime_error {
public:
    DatenbankFehler(const QString& anweisung, const QString& text, bool verbindungVerloren);
    QString anweisung;
    QString text;
    bool verbindungVerloren;
    // The server gave up the transaction as a deadlock (on a cluster: another
    // node committed a write to the same rows first). It is rolled back whole.
    bool konflikt = false;
    // Refused by a rule before it reached the server (the user may only
    // read, a higher limit waits for its release). `text` says why, for
    // the user to read; nothing was written.
    bool verweigert = false;
};

// What a user who may only read is told when a write is attempted.
QString Schreibschutztext();

// The state of the connected server as a cluster node; `imCluster` is false
// for a server without Galera, which counts as ready.
struct KnotenZustand {
    bool imCluster = false;
    bool bereit = true;   // wsrep_ready; always for a server without Galera
    QString zustand;  // wsrep_local_state_comment, e.g. "Synced"
    int clustergroesse = 0;
};

// Flags are stored as 'j' and 'n'.
inline QString Flag(bool wert) { return wert ? QStringLiteral("j") : QStringLiteral("n"); }

struct Parameterwert {
    QAnyStringView name;
    QVariant wert;
};
// The parameter values of one call: usually a braced list at the call site,
// `{{u"id", 212}, {u"user", name}}`, or a vector built by the caller.
using Werte = std::vector<Parameterwert>;

// Many rows as one parameter, for a statement that reads them with
// JSON_TABLE: one trip to the server however many rows. Each value travels
// as it would as a parameter of its own: a double as the exact decimal text
// (one that is not finite fails the same way, naming `anweisung`), a text as
// a text (a null one as empty), a whole number as a number.
QString JsonZeilen(QAnyStringView anweisung, const std::vector<Werte>& zeilen);

class TDaten {
public:
    TDaten();
    ~TDaten();
    TDaten(const TDaten&) = delete;
    TDaten& operator=(const TDaten&) = delete;

    // Start-up of the main program: finds the data source "PARZO", connects
    // and checks that the tables exist. Every failure is shown through the
    // message door and sets the program-wide failure flag.
    bool oeffneVerbindung();
    static bool verbindungsfehler();
    static void setzeVerbindungsfehler(bool fehler = true);

    // Connects to the given data source; on failure `fehler` gets the server's text.
    bool verbinde(const Datenquelle& quelle, QString* fehler = nullptr);
    void trenne();
    bool istVerbunden() const;
    const Datenquelle& datenquelle() const { return quelle_; }
    // The node in use as "host:port"; empty while not connected.
    QString knoten() const;
    KnotenZustand knotenZustand();
    // The data source narrowed to the node in use, for the server's own
    // tools (backup, restore), which take one server.
    Datenquelle quelleDesKnotens() const;
    // The nodes passed over at the last connect because they refused the
    // encrypted connection or failed its checks, each with its reason.
    const QStringList& abgewieseneKnoten() const { return abgewiesen_; }
    // "Die Verbindung läuft über … Übergangen wurde: …" when there are such
    // nodes (a server that pretends to be the bank's, maybe), else empty.
    QString abweisungsWarnung() const;
    TlsZustand verschluesselung() const { return LiesTlsZustand(db_); }

    Ergebnis oeffne(QAnyStringView anweisung, const Werte& werte = {});
    // For statements with exactly one parameter, whatever its name
    // (id, BAUVORHABEN_ID, bauvorhabenid): runs it with `wert`.
    Ergebnis oeffneMit(QAnyStringView anweisung, const QVariant& wert);
    qint64 fuehreAus(QAnyStringView anweisung, const Werte& werte = {});
    // The identifier the last insert on this connection generated, as text;
    // an empty text when it cannot be read.
    QString LastInsertId();

    // Names the logged-in user to the session, for the audit trail's
    // triggers; kept across a reconnect. An empty name ends the naming, and
    // writes are then recorded with the server account.
    void setzeAnwender(const QString& name);
    // A user who may only read ("Revision"): every statement that writes is
    // refused here, before it reaches the server, with a DatenbankFehler that
    // says so (`verweigert`, Schreibschutztext). The statements of the
    // user's own session (the user named to setzeAnwender) still run.
    void setzeNurLesen(bool nurLesen) { nurLesen_ = nurLesen; }
    bool nurLesen() const { return nurLesen_; }

    // Statements of the set-up lists, which are not part of the catalogue.
    void fuehreSqlAus(const QString& sql);

    // Transactions nest: only the outermost one talks to the server, and a
    // rollback at any depth rolls back the whole and fails the outer commit.
    void beginneTransaktion();
    void bestaetigeTransaktion();
    void verwirfTransaktion();

    // Runs `arbeit` as one transaction. When the server rejects it as a
    // deadlock, the whole of it runs again (`arbeit` must start from what it
    // reads inside), up to `KonfliktVersuche` times with a short random pause;
    // then it fails with a message for the user. Inside an open transaction
    // it only nests: the outermost one decides about running again.
    static constexpr int KonfliktVersuche = 5;
    void inTransaktion(const std::function<void()>& arbeit);

    // Called before every statement runs; benchmarks count with it and tests
    // use it to cut the connection at a chosen moment.
    void setzeBeobachter(std::function<void(const Anweisung&)> beobachter);
    QSqlDatabase verbindung() const { return db_; }

private:
    struct Vorbereitet {
        std::unique_ptr<QSqlQuery> abfrage;
        std::shared_ptr<const Spalten> spalten;  // known after the first run
    };
    Vorbereitet& vorbereitet(const Anweisung& a);
    // Finds, binds and runs a statement of the catalogue.
    Vorbereitet& fuehreVorbereitetAus(QAnyStringView name, const Werte& werte, const Anweisung*& anweisung);
    void binde(QSqlQuery& q, const Anweisung& a, const Werte& werte);
    bool eigeneSitzung(const Anweisung& a, const Werte& werte) const;
    void stelleVerbindungSicher(const QString& anweisung);
    // Tries the nodes in turn from index `erster`; on failure `fehler` gets
    // the last node's reason.
    bool verbindeMitKnoten(int erster, QString* fehler);
    bool oeffneKnoten(const ServerAdresse& k, QString* fehler);
    void richteSitzungEin();
    bool datenbankAktuell(const QString& datenbank);
    [[noreturn]] void wirf(const QString& anweisung, const QSqlError& fehler);

    QString verbindungsName_;
    QSqlDatabase db_;
    Datenquelle quelle_;
    QList<ServerAdresse> knotenListe_;
    int knotenIndex_ = -1;
    QStringList abgewiesen_;
    bool verloren_ = false;
    int transaktionsTiefe_ = 0;
    bool verworfen_ = false;
    std::unordered_map<const Anweisung*, Vorbereitet> vorbereitet_;
    std::function<void(const Anweisung&)> beobachter_;
    QString anwender_;
    bool nurLesen_ = false;
};

// The program's data module ("Daten"); set once at start-up, by tests per case.
TDaten& Daten();
void setzeDaten(TDaten* daten);

// Rolls back unless committed: a lost connection or an exception in between
// leaves the database as it was before.
class Transaktion {
public:
    explicit Transaktion(TDaten& daten) : daten_(daten) { daten_.beginneTransaktion(); }
    ~Transaktion();
    void bestaetige();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

private:
    TDaten& daten_;
    bool fertig_ = false;
};
