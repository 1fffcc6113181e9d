// The path of a newcomer, in a home folder of its own: ./scripts/run sets up
// and starts the local server (without opening ParzoPro), parzo-db and
// ParzoAdmin then find it with no variable set, --stop stops it, and the next
// run starts it again with the data of the first.

#include "MeldungsRekorder.h"
#include "admintool/TAdmintool.h"
#include "datastore/Datenquelle.h"
#include "datastore/TDaten.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestNeuling : public QObject {
    Q_OBJECT

    QTemporaryDir heim_;
    QString lokal_;  // the local server's folder in the new home

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"ODBCINI", "ODBCSYSINI", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "DOMARO_TEST_SOCKET",
                                 "DOMARO_TEST_PORT"})
            u.remove(QString::fromLatin1(name));
        u.insert(QStringLiteral("HOME"), heim_.path());
        u.insert(QStringLiteral("DOMARO_NO_GUI"), QStringLiteral("1"));
        return u;
    }

    // Runs a program of the source tree in the new home; its output in `ausgabe`.
    int fuehreAus(const QString& programm, const QStringList& argumente, QString* ausgabe = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(umgebung());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programm, argumente);
        if (!p.waitForFinished(20 * 60 * 1000))
            return -1;
        const QString text = QString::fromUtf8(p.readAll());
        if (ausgabe)
            *ausgabe = text;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            qWarning().noquote() << programm << argumente << "\n" << text;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    int run(const QStringList& argumente = {}, QString* ausgabe = nullptr)
    {
        return fuehreAus(QStringLiteral(DOMARO_QUELLE "/scripts/run"), argumente, ausgabe);
    }

    int parzoDb(const QStringList& argumente, QString* ausgabe = nullptr)
    {
        return fuehreAus(QStringLiteral(DOMARO_BAU "/apps/parzo-db/parzo-db"), argumente, ausgabe);
    }

    // ParzoAdmin's start in this process, with the environment of the new home.
    bool adminStartet(MeldungsRekorder& meldungen)
    {
        qputenv("HOME", heim_.path().toLocal8Bit());
        for (const char* name : {"ODBCINI", "ODBCSYSINI", "XDG_DATA_HOME"})
            qunsetenv(name);
        TAdmintool admin;
        return admin.starte() && meldungen.gezeigt.isEmpty();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(heim_.isValid());
        lokal_ = heim_.filePath(QStringLiteral(".local/share/domaro"));
    }

    void ersterLauf()
    {
        QString ausgabe;
        QCOMPARE(run({}, &ausgabe), 0);
        QVERIFY2(ausgabe.contains(u"Lokaler Datenbankserver läuft"), qPrintable(ausgabe));
        QVERIFY2(ausgabe.contains(u"Fertig nach "), qPrintable(ausgabe));
        QVERIFY(QFile::exists(lokal_ + u"/odbc.ini"));
        QCOMPARE(QFile(lokal_ + u"/odbc.ini").permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void programmeFindenDenServerSelbst()
    {
        QString ausgabe;
        QCOMPARE(parzoDb({QStringLiteral("check")}, &ausgabe), 0);

        MeldungsRekorder meldungen;
        QVERIFY2(adminStartet(meldungen), qPrintable(meldungen.letzterText()));
        // A row of our own, to be found again after the restart.
        const DatenquellenSuche suche = sucheDatenquelle();
        QVERIFY(suche.quelle);
        QCOMPARE(suche.quelle->datei, lokal_ + u"/odbc.ini");
        TDaten daten;
        QVERIFY(daten.verbinde(*suche.quelle));
        daten.fuehreSqlAus(QStringLiteral("INSERT INTO bautraeger (Name1) VALUES ('Neuling GmbH')"));
    }

    void stopUndZweiterLauf()
    {
        QString ausgabe;
        QCOMPARE(run({QStringLiteral("--stop")}, &ausgabe), 0);
        QVERIFY2(ausgabe.contains(u"Gestoppt"), qPrintable(ausgabe));
        QVERIFY(parzoDb({QStringLiteral("check")}) != 0);
        QCOMPARE(run({QStringLiteral("--stop")}, &ausgabe), 0);
        QVERIFY2(ausgabe.contains(u"läuft nicht"), qPrintable(ausgabe));

        QCOMPARE(run({}, &ausgabe), 0);
        QVERIFY2(!ausgabe.contains(u"Demo-Datensatz an"), qPrintable(ausgabe));  // set up once only
        const DatenquellenSuche suche = sucheDatenquelle();
        QVERIFY(suche.quelle);
        TDaten daten;
        QVERIFY(daten.verbinde(*suche.quelle));
        QCOMPARE(daten.oeffne(u"BautraegerAbfragen").anzahl(), 2);  // the demo's one and ours
    }

    void cleanupTestCase() { run({QStringLiteral("--stop")}); }
};

QTEST_MAIN(TestNeuling)
#include "tst_neuling.moc"
