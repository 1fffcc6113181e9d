// Stored passwords are salted argon2id hashes.

#include "platform/sicherheit/Sicherheit.h"

#include <QTest>

class TestSicherheit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pruefenNurMitDemRichtigenPasswort_data()
    {
        QTest::addColumn<QString>("passwort");
        QTest::newRow("einfach") << QStringLiteral("geheim");
        QTest::newRow("leer") << QString();
        QTest::newRow("Umlaute") << QStringLiteral("Grüße€ß");
        QTest::newRow("lang") << QString(300, u'x');
    }

    // Each password, including empty, long and non-ASCII ones, must hash to an argon2id string,
    // must not appear in it, and must verify only against itself.
    void pruefenNurMitDemRichtigenPasswort()
    {
        QFETCH(QString, passwort);
        const QString hash = PasswortVerschluesseln(passwort);
        QVERIFY(hash.startsWith(u"$argon2id$"));
        QVERIFY(hash.size() <= 255);  // fits anwender.Passwort
        // An empty password is contained in every string, so a control character is searched for
        // instead.
        QVERIFY(!hash.contains(passwort.isEmpty() ? QStringLiteral("\x01") : passwort));
        QVERIFY(PasswortPruefen(passwort, hash));
        // Appending one character must already make verification fail.
        QVERIFY(!PasswortPruefen(passwort + u"x", hash));
    }

    void gleichesPasswortVerschiedenerHash()
    {
        const QString a = PasswortVerschluesseln(QStringLiteral("demo"));
        const QString b = PasswortVerschluesseln(QStringLiteral("demo"));
        // Equal passwords give different hashes since each hash is salted, yet both verify.
        QVERIFY(a != b);
        QVERIFY(PasswortPruefen(QStringLiteral("demo"), a));
        QVERIFY(PasswortPruefen(QStringLiteral("demo"), b));
    }

    // An empty column or an old reversible scramble lets nobody in.
    void keinHashKeinZugang()
    {
        QVERIFY(!PasswortPruefen(QString(), QString()));
        QVERIFY(!PasswortPruefen(QStringLiteral("6937"), QStringLiteral("6937")));
        // A string of only dollar signs mimics the field separators of a hash but must still be
        // refused.
        QVERIFY(!PasswortPruefen(QStringLiteral("x"), QString(200, u'$')));
    }
};

QTEST_GUILESS_MAIN(TestSicherheit)
#include "tst_sicherheit.moc"
