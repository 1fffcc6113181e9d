// Several database servers behind one data source: the module takes the
// first that answers, moves to the next one when its server goes away, and
// runs a transaction again when the server gives it up as a deadlock.

#include "TestDatenbank.h"

#include "datastore/Einrichtung.h"

#include <QProcess>
#include <QSemaphore>
#include <QTcpServer>
#include <QTest>
#include <thread>

namespace {

// A port nobody listens on: taken from the system, then released.
int freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

ServerAdresse hauptserver()
{
    return {QStringLiteral("127.0.0.1"), qEnvironmentVariableIntValue("DOMARO_TEST_PORT")};
}

QString text(const ServerAdresse& k) { return k.server + u':' + QString::number(k.port); }

Datenquelle mitKnoten(Datenquelle q, const QList<ServerAdresse>& knoten)
{
    QStringList namen;
    for (const ServerAdresse& k : knoten)
        namen.append(text(k));
    q.server = namen.join(u',');
    q.socket.clear();
    return q;
}

// Runs a function of scripts/lib/gemeinsam.sh on a second private server.
bool skript(const QString& befehl)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"),
            {u"-c"_qs, u"WURZEL=" DOMARO_QUELLE "; source \"$WURZEL/scripts/lib/gemeinsam.sh\"; "_qs + befehl});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

}  // namespace

class TestKnoten : public QObject {
    Q_OBJECT

    QTemporaryDir zweiterOrdner;
    ServerAdresse zweiter;

    bool zweiterLaeuft() { return skript(u"mariadb_starten " + zweiterOrdner.path()); }
    void zweiterStopp() { skript(u"mariadb_stoppen " + zweiterOrdner.path()); }

private Q_SLOTS:
    void initTestCase()
    {
        if (!TestDatenbank::verfuegbar())
            return;
        zweiter = {QStringLiteral("127.0.0.1"), freierPort()};
        QVERIFY(skript(QStringLiteral("mariadb_einrichten %1 %2 'innodb_buffer_pool_size=16M'")
                           .arg(zweiterOrdner.path())
                           .arg(zweiter.port)));
    }

    void cleanupTestCase() { zweiterStopp(); }

    void ersterDerAntwortet()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const ServerAdresse tot{QStringLiteral("127.0.0.1"), freierPort()};
        TDaten d;
        QString fehler;
        QVERIFY2(d.verbinde(mitKnoten(db.quelle(), {tot, hauptserver()}), &fehler), qPrintable(fehler));
        QCOMPARE(d.knoten(), text(hauptserver()));
        QVERIFY(!d.knotenZustand().imCluster);
        QCOMPARE(d.oeffne(u"BautraegerAbfragen").anzahl(), 1);

        // None answers: the reason names the last one tried.
        TDaten keiner;
        QVERIFY(!keiner.verbinde(mitKnoten(db.quelle(), {tot}), &fehler));
        QVERIFY2(fehler.startsWith(text(tot) + u": "), qPrintable(fehler));
        QVERIFY(keiner.knoten().isEmpty());
    }

    // The statement that hits the loss fails as with one server; the next one
    // runs on the other server, and the node in use says which.
    void nachAusfallDerNaechste()
    {
        BRAUCHT_DATENBANK();
        QVERIFY(zweiterLaeuft());
        TestDatenbank db;
        {
            Datenquelle q = db.quelle();
            q.datenbank.clear();
            TDaten einrichter;
            QString fehler;
            QVERIFY2(einrichter.verbinde(mitKnoten(q, {zweiter}), &fehler), qPrintable(fehler));
            einrichter.fuehreSqlAus(u"CREATE DATABASE IF NOT EXISTS " + db.name());
            einrichter.fuehreSqlAus(u"USE " + db.name());
            QVERIFY2(TabellenErzeugen(einrichter, &fehler), qPrintable(fehler));
        }
        TDaten d;
        QString fehler;
        QVERIFY2(d.verbinde(mitKnoten(db.quelle(), {zweiter, hauptserver()}), &fehler), qPrintable(fehler));
        QCOMPARE(d.knoten(), text(zweiter));
        QCOMPARE(d.oeffne(u"BautraegerAbfragen").anzahl(), 0);

        zweiterStopp();
        try {
            d.oeffne(u"BautraegerAbfragen");
            QFAIL("die Anweisung beim Ausfall muss scheitern");
        } catch (const DatenbankFehler& f) {
            QVERIFY(f.verbindungVerloren);
        }
        QCOMPARE(d.oeffne(u"BautraegerAbfragen").anzahl(), 1);  // the demo set of the main server
        QCOMPARE(d.knoten(), text(hauptserver()));
    }

    // Two connections lock two rows crosswise; the server gives up the one
    // that wrote less, which then runs again whole and succeeds.
    void verklemmungWirdWiederholt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        db.admin(QStringLiteral("CREATE TABLE zaehler (id INT PRIMARY KEY, n INT) ENGINE=InnoDB"));
        db.admin(QStringLiteral("INSERT INTO zaehler VALUES (1,0),(2,0),(3,0),(4,0),(5,0)"));

        QSemaphore zweiteHaelt, ersteHaelt;
        QString fehlerDerAnderen;
        Datenquelle quelle = db.quelle();
        std::thread andere([&] {
            TDaten b;
            QString fehler;
            if (!b.verbinde(quelle, &fehler))
                return zweiteHaelt.release();
            try {
                Transaktion t(b);
                // More rows written than the other: the server spares this one.
                // One row at a time: a scan of the small table would wait on row 1.
                for (int id = 2; id <= 5; ++id)
                    b.fuehreSqlAus(u"UPDATE zaehler SET n = n + 10 WHERE id = " + QString::number(id));
                zweiteHaelt.release();
                ersteHaelt.acquire();
                b.fuehreSqlAus(QStringLiteral("UPDATE zaehler SET n = n + 10 WHERE id = 1"));
                t.bestaetige();
            } catch (const DatenbankFehler& f) {
                fehlerDerAnderen = f.text;
                zweiteHaelt.release();
            }
        });

        int versuche = 0;
        try {
            db.daten().inTransaktion([&] {
                ++versuche;
                db.daten().fuehreSqlAus(QStringLiteral("UPDATE zaehler SET n = n + 1 WHERE id = 1"));
                if (versuche == 1) {
                    zweiteHaelt.acquire();
                    ersteHaelt.release();
                    QThread::msleep(300);  // the other now waits for row 1
                }
                db.daten().fuehreSqlAus(QStringLiteral("UPDATE zaehler SET n = n + 1 WHERE id = 2"));
            });
        } catch (const DatenbankFehler& f) {
            andere.join();
            QFAIL(qPrintable(f.text));
        }
        andere.join();
        QCOMPARE(fehlerDerAnderen, QString());
        QCOMPARE(versuche, 2);
        // Both wrote once, the first one's first attempt left nothing.
        QCOMPARE(db.zahl(QStringLiteral("SELECT n FROM zaehler WHERE id = 1")), 11);
        QCOMPARE(db.zahl(QStringLiteral("SELECT n FROM zaehler WHERE id = 2")), 11);
        QCOMPARE(db.zahl(QStringLiteral("SELECT SUM(n) FROM zaehler")), 52);
    }

    void dauerkonfliktWirdEinmalGemeldet()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::NurTabellen);
        int versuche = 0;
        try {
            db.daten().inTransaktion([&] {
                ++versuche;
                db.daten().fuehreAus(u"ErwerberEinfuegen", {{u"Name1", QStringLiteral("Kollision")}, {u"Anrede", QString()}});
                DatenbankFehler f(QStringLiteral("COMMIT"), QStringLiteral("Deadlock found"), false);
                f.konflikt = true;
                throw f;
            });
            QFAIL("ein Dauerkonflikt muss gemeldet werden");
        } catch (const DatenbankFehler& f) {
            QVERIFY(!f.konflikt);
            QVERIFY2(f.text.startsWith(u"Die Änderung kam mehrmals mit der eines anderen Arbeitsplatzes"),
                     qPrintable(f.text));
        }
        QCOMPARE(versuche, TDaten::KonfliktVersuche);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE Name1 = 'Kollision'")), 0);

        // Other failures are not run again.
        versuche = 0;
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, db.daten().inTransaktion([&] {
            ++versuche;
            db.daten().fuehreSqlAus(QStringLiteral("SELECT * FROM gibtsnicht"));
        }));
        QCOMPARE(versuche, 1);
    }
};

QTEST_GUILESS_MAIN(TestKnoten)
#include "tst_knoten.moc"
