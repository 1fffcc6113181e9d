// parzo-db as an administrator or a script uses it.

#include "TestDatenbank.h"
#include "admintool/Kommandozeile.h"
#include "platform/sicherheit/Sicherheit.h"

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
};

QTEST_GUILESS_MAIN(TestKommandozeile)
#include "tst_kommandozeile.moc"
