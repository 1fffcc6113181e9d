/*
 * Sets up a fresh database per test on the test server through an administrator connection, then
 * hands the tests a second, ordinary connection built from quelle(). The constructor's steps run
 * in this order: admin connection, database and account, odbc.ini, data connection, tables, then
 * Daten(). The destructor undoes them in reverse. The admin connection starts without a database,
 * so admin(), zahl() and stand() send USE before their statement. Each failed step throws
 * std::runtime_error naming the step and carrying the driver's message.
 */
#include "TestDatenbank.h"

#include "datastore/Einrichtung.h"
#include "datastore/Schemaabgleich.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace {

// Empty when the variable is unset, which verfuegbar() reads as no server running; Server::Tcp
// shares the standard server's socket.
QString socketPfad(TestDatenbank::Server server)
{
    return qEnvironmentVariable(server == TestDatenbank::Server::Tls ? "DOMARO_TLS_SOCKET" : "DOMARO_TEST_SOCKET");
}

// root through the server's socket, which even the TLS server takes as secure.
Datenquelle adminQuelle(TestDatenbank::Server server)
{
    // portText is kept beside the parsed port because odbcAbschnitt() writes the text as given; an
    // unset variable gives an empty text and port 0.
    Datenquelle q;
    q.name = QStringLiteral("PARZO");
    q.server = QStringLiteral("localhost");
    q.socket = socketPfad(server);
    q.portText = qEnvironmentVariable("DOMARO_TEST_PORT");
    q.port = q.portText.toInt();
    q.benutzer = QStringLiteral("root");
    return q;
}

// Turns a failed step into an exception whose text names the step, so a failure can also leave the
// constructor or a helper that returns a value.
void pruefe(bool ok, const QString& was)
{
    if (!ok)
        throw std::runtime_error(was.toStdString());
}

}  // namespace

bool TestDatenbank::verfuegbar(Server server)
{
    return !socketPfad(server).isEmpty();
}

QString TestDatenbank::zertifikat(const QString& name)
{
    return qEnvironmentVariable("DOMARO_TLS_ZERTIFIKATE") + u'/' + name;
}

TestDatenbank::TestDatenbank(Inhalt inhalt, Server server)
    : server_(server)
{
    // Process id plus counter keeps names apart within one binary and across binaries running at
    // once, e.g. t4711_1 then t4711_2; off the standard server the name is also the account's.
    static int zaehler = 0;
    name_ = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++zaehler);

    admin_ = std::make_unique<TDaten>();
    QString fehler;
    const bool verbunden = admin_->verbinde(adminQuelle(server), &fehler);
    pruefe(verbunden, u"Testserver: " + fehler);
    admin_->fuehreSqlAus(u"DROP DATABASE IF EXISTS " + name_);
    admin_->fuehreSqlAus(u"CREATE DATABASE " + name_
                         + u" CHARACTER SET utf8mb4 COLLATE utf8mb4_german2_ci");
    if (server != Server::Standard) {
        // "pw" followed by a random 64-bit number in base 36; the account may connect only from
        // 127.0.0.x, which is where quelle() points its TCP connections.
        passwort_ = QStringLiteral("pw%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        admin_->fuehreSqlAus(u"CREATE OR REPLACE USER " + name_ + u"@'127.0.0.%' IDENTIFIED BY '" + passwort_
                             + u"'");
        admin_->fuehreSqlAus(u"GRANT ALL ON " + name_ + u".* TO " + name_ + u"@'127.0.0.%'");
    }
    schreibeOdbcIni(odbcAbschnitt());

    daten_ = std::make_unique<TDaten>();
    pruefe(daten_->verbinde(quelle(), &fehler), u"Testdatenbank: " + fehler);
    // Leer leaves the database without tables, NurTabellen builds them, MitDemo builds them and
    // adds the demo set.
    if (inhalt != Leer)
        pruefe(TabellenErzeugen(*daten_, &fehler), u"Tabellen: " + fehler);
    if (inhalt == MitDemo)
        pruefe(DemoDatenSetzen(*daten_, &fehler), u"Demodaten: " + fehler);
    setzeDaten(daten_.get());
}

TestDatenbank::~TestDatenbank()
{
    // Daten() is cleared before daten_ is destroyed, and the data connection closes before its
    // database is dropped.
    setzeDaten(nullptr);
    daten_.reset();
    // A destructor must not throw, so cleanup errors are swallowed; a swapped certificate is put
    // back first so later tests meet server.pem again.
    try {
        if (zertifikatGetauscht_)
            zeigeServerzertifikat(QStringLiteral("server.pem"));
        admin_->fuehreSqlAus(u"DROP DATABASE IF EXISTS " + name_);
        if (server_ != Server::Standard)
            admin_->fuehreSqlAus(u"DROP USER IF EXISTS " + name_ + u"@'127.0.0.%'");
    } catch (...) {
    }
}

Datenquelle TestDatenbank::quelle() const
{
    Datenquelle q = adminQuelle(server_);
    q.datenbank = name_;
    if (server_ == Server::Standard)
        return q;
    q.server = QStringLiteral("127.0.0.1");
    q.socket.clear();
    q.benutzer = name_;
    q.passwort = passwort_;
    if (server_ == Server::Tls) {
        q.portText = qEnvironmentVariable("DOMARO_TLS_PORT");
        q.port = q.portText.toInt();
        q.tls.ca = zertifikat(QStringLiteral("ca.pem"));
        q.tls.pruefen = true;
    }
    return q;
}

QString TestDatenbank::odbcAbschnitt() const
{
    const Datenquelle q = quelle();
    // The standard server's block ends with SOCKET, the others' with PORT, and TLS adds SSLCA and
    // SSLVERIFY.
    QString text = u"[PARZO]\nDriver=MariaDB Unicode\nSERVER=" + q.server + u"\nDATABASE=" + q.datenbank
        + u"\nUID=" + q.benutzer + u"\nPWD=" + q.passwort + u'\n';
    if (server_ == Server::Standard)
        return text + u"SOCKET=" + q.socket + u'\n';
    text += u"PORT=" + q.portText + u'\n';
    if (server_ == Server::Tls)
        text += u"SSLCA=" + q.tls.ca + u"\nSSLVERIFY=1\n";
    return text;
}

std::unique_ptr<TDaten> TestDatenbank::weitereVerbindung() const
{
    auto d = std::make_unique<TDaten>();
    QString fehler;
    pruefe(d->verbinde(quelle(), &fehler), u"zweite Verbindung: " + fehler);
    return d;
}

void TestDatenbank::schreibeOdbcIni(const QString& text, QFileDevice::Permissions rechte)
{
    // A new name each time: odbcinst keeps what it read from a file name
    // for 20 seconds.
    QFile ini(ordner_.filePath(QStringLiteral("odbc%1.ini").arg(++odbcDateien_)));
    pruefe(ini.open(QIODevice::WriteOnly | QIODevice::Truncate), QStringLiteral("odbc.ini"));
    ini.write(text.toUtf8());
    ini.close();
    // Permissions are set after closing; the default lets only the owner read the file, which
    // holds the password.
    ini.setPermissions(rechte);
    QFile treiber(ordner_.filePath(QStringLiteral("odbcinst.ini")));
    // An empty odbcinst.ini is created once, in the folder that ODBCSYSINI then names.
    if (!treiber.exists() && treiber.open(QIODevice::WriteOnly))
        treiber.close();
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    qputenv("ODBCSYSINI", ordner_.path().toLocal8Bit());
}

void TestDatenbank::zeigeServerzertifikat(const QString& datei)
{
    const QString aktiv = zertifikat(QStringLiteral("aktiv.pem"));
    // Removed first because QFile::copy does not overwrite; FLUSH SSL makes the server reload it,
    // so only new connections see the change.
    QFile::remove(aktiv);
    pruefe(QFile::copy(zertifikat(datei), aktiv), u"Zertifikat " + datei);
    admin_->fuehreSqlAus(QStringLiteral("FLUSH SSL"));
    // Copying server.pem back clears the flag, so the destructor skips its restore.
    zertifikatGetauscht_ = datei != u"server.pem";
}

void TestDatenbank::trenneVerbindung(TDaten& daten)
{
    // The connection asks the server for its own session id, which the admin connection then
    // kills.
    QSqlQuery q(daten.verbindung());
    pruefe(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next(), QStringLiteral("CONNECTION_ID"));
    admin_->fuehreSqlAus(u"KILL " + q.value(0).toString());
}

void TestDatenbank::admin(const QString& sql)
{
    admin_->fuehreSqlAus(u"USE " + name_);
    admin_->fuehreSqlAus(sql);
}

qint64 TestDatenbank::zahl(const QString& sql)
{
    admin_->fuehreSqlAus(u"USE " + name_);
    QSqlQuery q(admin_->verbindung());
    pruefe(q.exec(sql) && q.next(), u"Abfrage: " + sql);
    return q.value(0).toLongLong();
}

QString TestDatenbank::stand()
{
    admin_->fuehreSqlAus(u"USE " + name_);
    QSqlQuery q(admin_->verbindung());
    // CHECKSUM TABLE returns one row per table as database.table and checksum; the database part
    // is cut off, e.g. t4711_1.x with 12345 becomes x=12345.
    const QString sql = u"CHECKSUM TABLE " + SchemaTabellen().join(u", ") + u", protokoll";
    pruefe(q.exec(sql), u"Abfrage: " + sql);
    QStringList tabellen;
    while (q.next())
        tabellen << q.value(0).toString().section(u'.', 1) + u'=' + q.value(1).toString();
    return tabellen.join(u' ');
}

void TestDatenbank::ladeAltdatenbank(int objekte)
{
    QProcess skript;
    skript.start(QStringLiteral("python3"), {QStringLiteral(DOMARO_TESTDATA "/altdatenbank/altdatenbank.py"),
                                             QString::number(objekte)});
    // Waits up to two minutes; a timeout or a non-zero exit throws with the script's stderr.
    pruefe(skript.waitForFinished(120000) && skript.exitCode() == 0,
           u"altdatenbank.py: " + QString::fromUtf8(skript.readAllStandardError()));
    const QString sql = QString::fromUtf8(skript.readAllStandardOutput());
    // Statements are split where a semicolon ends a line, and each runs in the test database
    // through admin().
    for (const QString& anweisung : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        admin(anweisung);
}
