#include "TestDatenbank.h"

#include "datastore/Einrichtung.h"
#include "datastore/Schemaabgleich.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace {

QString socketPfad() { return qEnvironmentVariable("DOMARO_TEST_SOCKET"); }

Datenquelle serverQuelle(const QString& datenbank)
{
    Datenquelle q;
    q.name = QStringLiteral("PARZO");
    q.server = QStringLiteral("localhost");
    q.socket = socketPfad();
    q.portText = qEnvironmentVariable("DOMARO_TEST_PORT");
    q.port = q.portText.toInt();
    q.datenbank = datenbank;
    q.benutzer = QStringLiteral("root");
    return q;
}

void pruefe(bool ok, const QString& was)
{
    if (!ok)
        throw std::runtime_error(was.toStdString());
}

}  // namespace

bool TestDatenbank::verfuegbar()
{
    return !socketPfad().isEmpty();
}

TestDatenbank::TestDatenbank(Inhalt inhalt)
{
    static int zaehler = 0;
    name_ = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++zaehler);

    admin_ = std::make_unique<TDaten>();
    QString fehler;
    const bool verbunden = admin_->verbinde(serverQuelle(QString()), &fehler);
    pruefe(verbunden, u"Testserver: " + fehler);
    admin_->fuehreSqlAus(u"DROP DATABASE IF EXISTS " + name_);
    admin_->fuehreSqlAus(u"CREATE DATABASE " + name_
                         + u" CHARACTER SET utf8mb4 COLLATE utf8mb4_german2_ci");

    schreibeOdbcIni(QStringLiteral("[PARZO]\nDriver=MariaDB Unicode\nSERVER=localhost\n"
                                   "SOCKET=%1\nDATABASE=%2\nUID=root\nPWD=\n")
                        .arg(socketPfad(), name_));

    daten_ = std::make_unique<TDaten>();
    pruefe(daten_->verbinde(quelle(), &fehler), u"Testdatenbank: " + fehler);
    if (inhalt != Leer)
        pruefe(TabellenErzeugen(*daten_, &fehler), u"Tabellen: " + fehler);
    if (inhalt == MitDemo)
        pruefe(DemoDatenSetzen(*daten_, &fehler), u"Demodaten: " + fehler);
    setzeDaten(daten_.get());
}

TestDatenbank::~TestDatenbank()
{
    setzeDaten(nullptr);
    daten_.reset();
    try {
        admin_->fuehreSqlAus(u"DROP DATABASE IF EXISTS " + name_);
    } catch (...) {
    }
}

Datenquelle TestDatenbank::quelle() const
{
    return serverQuelle(name_);
}

std::unique_ptr<TDaten> TestDatenbank::weitereVerbindung() const
{
    auto d = std::make_unique<TDaten>();
    QString fehler;
    pruefe(d->verbinde(quelle(), &fehler), u"zweite Verbindung: " + fehler);
    return d;
}

void TestDatenbank::schreibeOdbcIni(const QString& text)
{
    QFile ini(ordner_.filePath(QStringLiteral("odbc.ini")));
    pruefe(ini.open(QIODevice::WriteOnly | QIODevice::Truncate), QStringLiteral("odbc.ini"));
    ini.write(text.toUtf8());
    ini.close();
    QFile treiber(ordner_.filePath(QStringLiteral("odbcinst.ini")));
    if (!treiber.exists() && treiber.open(QIODevice::WriteOnly))
        treiber.close();
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    qputenv("ODBCSYSINI", ordner_.path().toLocal8Bit());
}

void TestDatenbank::trenneVerbindung(TDaten& daten)
{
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
    pruefe(skript.waitForFinished(120000) && skript.exitCode() == 0,
           u"altdatenbank.py: " + QString::fromUtf8(skript.readAllStandardError()));
    const QString sql = QString::fromUtf8(skript.readAllStandardOutput());
    for (const QString& anweisung : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        admin(anweisung);
}
