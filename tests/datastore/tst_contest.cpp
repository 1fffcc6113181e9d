// The server test before a connection: quick, clear answers.

#include "datastore/ConTest.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QTcpServer>
#include <QTest>

class TestConTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offenerPort()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QVERIFY(ConTest(QStringLiteral("127.0.0.1"), server.serverPort()));
        // By name too, where the machine knows the name: a bare system
        // without /etc/hosts (a fresh chroot) resolves not even "localhost".
        if (QHostInfo::fromName(QStringLiteral("localhost")).addresses().isEmpty())
            QSKIP("Dieser Rechner löst „localhost“ nicht auf (keine /etc/hosts).");
        QVERIFY(ConTest(QStringLiteral("localhost"), server.serverPort()));
    }

    void geschlossenerPortAntwortetSchnell()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!ConTest(QStringLiteral("127.0.0.1"), port));
        QVERIFY(uhr.elapsed() < 1000);
    }

    void unsinnigeAngaben()
    {
        QVERIFY(!ConTest(QString(), 3306));
        QVERIFY(!ConTest(QStringLiteral("127.0.0.1"), 0));
        QVERIFY(!ConTest(QStringLiteral("127.0.0.1"), 70000));
        QVERIFY(!ConTest(QStringLiteral("host.invalid"), 3306));
    }
};

QTEST_GUILESS_MAIN(TestConTest)
#include "tst_contest.moc"
