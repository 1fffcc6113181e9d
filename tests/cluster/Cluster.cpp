/*
 * Gives each test case its own database on the three-node cluster and root access to every node.
 * Node ports come from each node's my.cnf, and the program account comes from the cluster's
 * odbc.ini. The constructor uses root on node 1 to create and grant a database named uniquely per
 * process and instance, then fills it through a program connection to node 1. Root connections are
 * kept per node and reopened when they drop, so they survive node restarts. Every failed step
 * throws std::runtime_error through pruefe, and nodes are stopped and started by bash helpers from
 * the source tree.
 */
#include "Cluster.h"

#include "datastore/Einrichtung.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <stdexcept>

namespace {

// Empty when the variable is unset, which verfuegbar checks before any path built from it is used.
QString ordner() { return qEnvironmentVariable("DOMARO_CLUSTER"); }
// For example, n = 2 gives "<DOMARO_CLUSTER>/knoten2", the folder holding that node's my.cnf and
// mysqld.sock.
QString knotenordner(int n) { return ordner() + u"/knoten" + QString::number(n); }

// The value of `schluessel` in a file of "key=value" or "KEY = value" lines.
QString wertAus(const QString& datei, const QString& schluessel)
{
    QFile f(datei);
    // A missing or unreadable file gives a null string, so knoten() then reads port 0 through
    // toInt.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The key is escaped so it matches literally, and the match ignores case, so "uid" also finds
    // "UID". The lazy capture and the trailing \s* trim the spaces around the value and a trailing
    // carriage return, so "port = 3307" gives "3307".
    const QRegularExpression zeile(u"^\\s*" + QRegularExpression::escape(schluessel) + u"\\s*=\\s*(.*?)\\s*$",
                                   QRegularExpression::CaseInsensitiveOption);
    // Only the first matching line counts, and later duplicates of the key are ignored.
    for (const QString& z : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (const auto m = zeile.match(z); m.hasMatch())
            return m.captured(1);
    return QString();
}

// Raises std::runtime_error with the text `was`, so a failing step aborts the test case with a
// readable message.
void pruefe(bool ok, const QString& was)
{
    if (!ok)
        throw std::runtime_error(was.toStdString());
}

bool skript(const QString& befehl)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    // DOMARO_QUELLE is joined in as a string literal. Sourcing the shared script first makes its
    // functions, such as mariadb_stoppen, available to `befehl`.
    p.start(QStringLiteral("bash"), {u"-c"_qs, u"WURZEL=" DOMARO_QUELLE "; source \"$WURZEL/scripts/lib/gemeinsam.sh\"; "_qs
                                                  + befehl});
    // Waits at most 300000 ms (five minutes). A timeout, a start failure or a nonzero exit code
    // all yield false.
    return p.waitForFinished(300000) && p.exitCode() == 0;
}

}  // namespace

bool ClusterDatenbank::verfuegbar()
{
    // Both the variable and the cluster's odbc.ini must exist, so a half set-up folder also counts
    // as no cluster.
    return !ordner().isEmpty() && QFile::exists(ordner() + u"/odbc.ini");
}

ServerAdresse ClusterDatenbank::knoten(int n)
{
    // Nodes are always reached over loopback; only the port differs, read from the node's my.cnf.
    return {QStringLiteral("127.0.0.1"), wertAus(knotenordner(n) + u"/my.cnf", QStringLiteral("port")).toInt()};
}

Datenquelle ClusterDatenbank::quelle(const QString& datenbank, const QList<int>& knoten)
{
    Datenquelle q;
    q.name = QStringLiteral("PARZO");
    QStringList server;
    for (int n : knoten)
        server.append(u"127.0.0.1:" + QString::number(ClusterDatenbank::knoten(n).port));
    q.server = server.join(u',');
    q.datenbank = datenbank;
    // The account and password are those of the cluster's data source, not root.
    q.benutzer = wertAus(ordner() + u"/odbc.ini", QStringLiteral("UID"));
    q.passwort = wertAus(ordner() + u"/odbc.ini", QStringLiteral("PWD"));
    return q;
}

ClusterDatenbank::ClusterDatenbank(TestDatenbank::Inhalt inhalt)
{
    static int zaehler = 0;
    // The pid separates parallel test processes, and the static counter separates instances in one
    // process, for example "domaro_c4711_2" for the second instance.
    name_ = QStringLiteral("domaro_c%1_%2").arg(QCoreApplication::applicationPid()).arg(++zaehler);
    TDaten& r = root(1);
    // Dropped first, so that a leftover from an earlier run with the same pid cannot make CREATE
    // fail.
    r.fuehreSqlAus(u"DROP DATABASE IF EXISTS " + name_);
    r.fuehreSqlAus(u"CREATE DATABASE " + name_ + u" CHARACTER SET utf8mb4 COLLATE utf8mb4_german2_ci");
    r.fuehreSqlAus(u"GRANT ALL ON " + name_ + u".* TO '" + quelle({1}).benutzer + u"'@'127.0.0.1'");
    // Set up through node 1 alone.
    const auto einrichter = verbinde({1});
    QString fehler;
    // Leer leaves the database without tables. MitDemo creates the tables and then the demo data,
    // in that order.
    if (inhalt != TestDatenbank::Leer)
        pruefe(TabellenErzeugen(*einrichter, &fehler), u"Tabellen: " + fehler);
    if (inhalt == TestDatenbank::MitDemo)
        pruefe(DemoDatenSetzen(*einrichter, &fehler), u"Demodaten: " + fehler);
}

ClusterDatenbank::~ClusterDatenbank()
{
    // Tries nodes 1 to 3 in order and returns after the first successful drop, since the cluster
    // carries the drop to the others. Every exception is swallowed, so the destructor never
    // throws.
    for (int n = 1; n <= 3; ++n)
        try {
            root(n).fuehreSqlAus(u"DROP DATABASE IF EXISTS " + name_);
            return;
        } catch (...) {
            // That node is down: another one drops it for all.
        }
}

std::unique_ptr<TDaten> ClusterDatenbank::verbinde(const QList<int>& knoten) const
{
    auto d = std::make_unique<TDaten>();
    QString fehler;
    // Throws when the connection fails, so callers always get a connected object.
    pruefe(d->verbinde(quelle(knoten), &fehler), u"Cluster: " + fehler);
    return d;
}

TDaten& ClusterDatenbank::root(int n)
{
    // Indexed by n - 1, so n must lie between 1 and 3.
    std::unique_ptr<TDaten>& r = root_[n - 1];
    // Reconnects when there is no connection yet or when it has dropped, for example after the
    // node was stopped and started again.
    if (!r || !r->istVerbunden()) {
        Datenquelle q;
        q.name = QStringLiteral("PARZO");
        // "localhost" with a socket path connects as root through the node's unix socket, not over
        // TCP.
        q.server = QStringLiteral("localhost");
        q.socket = knotenordner(n) + u"/mysqld.sock";
        q.benutzer = QStringLiteral("root");
        r = std::make_unique<TDaten>();
        QString fehler;
        pruefe(r->verbinde(q, &fehler), u"Knoten " + QString::number(n) + u": " + fehler);
    }
    return *r;
}

void ClusterDatenbank::admin(int n, const QString& sql)
{
    // Repeated on every call, because root() may just have opened a fresh connection that has no
    // database selected.
    root(n).fuehreSqlAus(u"USE " + name_);
    root(n).fuehreSqlAus(sql);
}

qint64 ClusterDatenbank::zahl(int n, const QString& sql)
{
    root(n).fuehreSqlAus(u"USE " + name_);
    QSqlQuery q(root(n).verbindung());
    // Needs at least one row and returns column 0 of the first row as an integer.
    pruefe(q.exec(sql) && q.next(), u"Abfrage: " + sql);
    return q.value(0).toLongLong();
}

void ClusterDatenbank::trenneVerbindung(TDaten& daten)
{
    QSqlQuery q(daten.verbindung());
    // The id is read on daten's own session, so it names exactly the session to be cut.
    pruefe(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next(), QStringLiteral("CONNECTION_ID"));
    for (int n = 1; n <= 3; ++n)
        if (daten.knoten() == u"127.0.0.1:" + QString::number(knoten(n).port)) {
            // KILL is run as root on the node that holds the session, because a session id is only
            // known on its own node.
            root(n).fuehreSqlAus(u"KILL " + q.value(0).toString());
            return;
        }
    pruefe(false, u"kein Knoten " + daten.knoten());
}

bool ClusterDatenbank::stoppeKnoten(int n)
{
    // Stops the node through the shared script's mariadb_stoppen with that node's folder.
    return skript(u"mariadb_stoppen " + knotenordner(n));
}

bool ClusterDatenbank::starteKnoten()
{
    // Output is discarded; only the exit code decides the result.
    return skript(QStringLiteral("\"$WURZEL/scripts/cluster\" start >/dev/null"));
}
