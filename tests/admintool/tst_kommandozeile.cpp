// parzo-db as an administrator or a script uses it.

#include "TestDatenbank.h"
#include "admintool/Kommandozeile.h"
#include "datastore/Einrichtung.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QSqlQuery>
#include <QTest>

namespace {

struct Aufruf {
    int rc = 0;
    QString aus;
    QString fehler;
};

Aufruf parzoDb(const QStringList& argumente, QStringList passwoerter = {})
{
    Aufruf a;
    QTextStream aus(&a.aus);
    QTextStream fehler(&a.fehler);
    a.rc = parzoDb(argumente, aus, fehler, [&](const QString&) { return passwoerter.takeFirst(); });
    aus.flush();
    fehler.flush();
    return a;
}

}  // namespace

class TestKommandozeile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void falscherAufruf_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("nichts") << QStringList();
        QTest::newRow("unbekannt") << QStringList{QStringLiteral("drop")};
        QTest::newRow("setup mit Unsinn") << QStringList{QStringLiteral("setup"), QStringLiteral("--alles")};
        QTest::newRow("adduser ohne Namen") << QStringList{QStringLiteral("adduser")};
    }

    void falscherAufruf()
    {
        QFETCH(QStringList, argumente);
        const Aufruf a = parzoDb(argumente);
        QCOMPARE(a.rc, 1);
        QVERIFY(a.fehler.startsWith(u"Aufruf: parzo-db"));
    }

    void ohneDatenquelle()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        db.schreibeOdbcIni(QStringLiteral("[ANDERE]\nSERVER=x\n"));
        const Aufruf a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 2);
        QVERIFY(a.fehler.contains(u"PARZO"));
    }

    void einrichtenUndPruefen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        Aufruf a = parzoDb({QStringLiteral("setup")});
        QCOMPARE(a.rc, 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen")), 1);

        a = parzoDb({QStringLiteral("setup"), QStringLiteral("--demo")});
        QCOMPARE(a.rc, 0);
        QVERIFY(a.aus.contains(u"demo / demo"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), 12);

        a = parzoDb({QStringLiteral("check")});
        QCOMPARE(a.rc, 0);
        QVERIFY2(a.aus.contains(u"Tabellen: 17"), qPrintable(a.aus));
        QVERIFY(a.aus.contains(u"Datenbank: " + db.name()));
    }

    void anwenderAnlegen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Aufruf a = parzoDb({QStringLiteral("adduser"), QStringLiteral("Jörg")},
                           {QStringLiteral("s3cret"), QStringLiteral("s3cret")});
        QCOMPARE(a.rc, 0);
        const Ergebnis e = db.daten().oeffne(u"PasswortAbfrage", {{u"name", QStringLiteral("Jörg")}});
        QCOMPARE(e.anzahl(), 1);
        QVERIFY(PasswortPruefen(QStringLiteral("s3cret"), e.erste().text(u"Passwort")));

        // The collation treats "DEMO" as the existing "demo".
        a = parzoDb({QStringLiteral("adduser"), QStringLiteral("DEMO")});
        QCOMPARE(a.rc, 4);
        QVERIFY(a.fehler.contains(u"existiert bereits"));

        a = parzoDb({QStringLiteral("adduser"), QStringLiteral("neu")},
                    {QStringLiteral("eins"), QStringLiteral("zwei")});
        QCOMPARE(a.rc, 1);
        QVERIFY(a.fehler.contains(u"Passwörter stimmen nicht überein"));

        a = parzoDb({QStringLiteral("adduser"), QString(21, u'x')});
        QCOMPARE(a.rc, 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 2);
    }

    void bankname()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        const auto name1 = [&] {
            QSqlQuery q(db.daten().verbindung());
            q.exec(QStringLiteral("SELECT Name1 FROM einstellungen"));
            return q.next() ? q.value(0).toString() : QStringLiteral("<keine Zeile>");
        };
        Aufruf a = parzoDb({QStringLiteral("setup"), QStringLiteral("--bank"), QStringLiteral("Sparkasse Fürth-Süd"),
                            QStringLiteral("--demo")});
        QVERIFY2(a.rc == 0, qPrintable(a.fehler));
        QCOMPARE(name1(), QStringLiteral("Sparkasse Fürth-Süd"));

        a = parzoDb({QStringLiteral("bankname"), QStringLiteral("  Volksbank Kassel & Göttingen eG ")});
        QCOMPARE(a.rc, 0);
        QCOMPARE(name1(), QStringLiteral("Volksbank Kassel & Göttingen eG"));

        // Refused before anything is written.
        for (const QString& falsch : {QStringLiteral(" "), QString(121, u'x')}) {
            a = parzoDb({QStringLiteral("bankname"), falsch});
            QCOMPARE(a.rc, 1);
            QVERIFY(a.fehler.contains(u"1 bis 120 Zeichen"));
        }
        a = parzoDb({QStringLiteral("setup"), QStringLiteral("--bank")});
        QCOMPARE(a.rc, 1);
        QCOMPARE(name1(), QStringLiteral("Volksbank Kassel & Göttingen eG"));

        // The demo set brings a bank of its own.
        a = parzoDb({QStringLiteral("setup"), QStringLiteral("--demo")});
        QCOMPARE(name1(), QString::fromUtf8(demoBank));
    }
};

QTEST_GUILESS_MAIN(TestKommandozeile)
#include "tst_kommandozeile.moc"
