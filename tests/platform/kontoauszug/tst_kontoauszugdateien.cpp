// The files a clerk chooses: plain documents and zip archives of them, read
// whole or refused with the file's name and reason, the rest still read.

#include "Camtmuster.h"
#include "platform/kontoauszug/Kontoauszugdateien.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray auszug(const QString& referenz, const QString& betrag, const QString& version = QString::fromLatin1(camt08))
{
    Musterumsatz u;
    u.bankreferenz = referenz;
    u.betrag = betrag;
    return camtXml({{QString::fromLatin1(demoIban), {u}}}, version);
}

QStringList referenzen(const Kontoauszugdateien& d)
{
    QStringList r;
    for (const CamtUmsatz& u : d.umsaetze)
        r << u.datei + u" " + u.referenz;
    return r;
}

}  // namespace

class TestKontoauszugdateien : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;

    QString pfad(const QString& name) const { return ordner.filePath(name); }

private Q_SLOTS:
    // A zip of two documents of either version beside a plain document:
    // every entry, in the order of the files, named by file and part.
    void zipUndEinzelneDatei()
    {
        schreibeZip(pfad(QStringLiteral("mai.zip")),
                    {{QStringLiteral("0502.xml"), auszug(QStringLiteral("R1"), QStringLiteral("1.00"), QString::fromLatin1(camt02))},
                     {QStringLiteral("liesmich.txt"), QByteArray("Kontoauszüge Mai")},
                     {QStringLiteral("0503.XML"), auszug(QStringLiteral("R2"), QStringLiteral("2.00"))}});
        schreibeDatei(pfad(QStringLiteral("0504.xml")), auszug(QStringLiteral("R3"), QStringLiteral("3.00")));
        const Kontoauszugdateien d = KontoauszuegeLesen({pfad(QStringLiteral("mai.zip")), pfad(QStringLiteral("0504.xml"))});
        QVERIFY2(d.fehler.isEmpty(), qPrintable(d.fehler.join(u'\n')));
        QCOMPARE(d.dokumente, 3);
        QCOMPARE(referenzen(d), QStringList({"mai.zip: 0502.xml A:R1", "mai.zip: 0503.XML A:R2", "0504.xml A:R3"}));
    }

    void abgewiesen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTemporaryDir& o = ordner;
        const auto p = [&o](const char* name) { return o.filePath(QString::fromLatin1(name)); };

        // Five megabytes of zeros pack into a few kilobytes.
        schreibeZip(p("bombe.zip"), {{QStringLiteral("auszug.xml"), QByteArray(5 * 1024 * 1024, '\0')}});
        QTest::newRow("Zip-Bombe") << p("bombe.zip")
                                   << QStringLiteral("Die Datei „bombe.zip“ wurde nicht gelesen. Ihr Teil „auszug.xml“ ist "
                                                     "mehr als 200-fach verdichtet");
        schreibeZip(p("leer.zip"), {{QStringLiteral("liesmich.txt"), QByteArray("nichts")}});
        QTest::newRow("Zip ohne XML") << p("leer.zip")
                                      << QStringLiteral("Die Datei „leer.zip“ wurde nicht gelesen. Sie enthält keine XML-Datei.");
        schreibeDatei(p("kaputt.zip"), QByteArray("PK\x03\x04 kein Archiv"));
        QTest::newRow("kaputtes Zip") << p("kaputt.zip")
                                      << QStringLiteral("Die Datei „kaputt.zip“ wurde nicht gelesen. Sie ist kein lesbares ZIP-Archiv.");
        schreibeZip(p("teil.zip"), {{QStringLiteral("a.xml"), auszug(QStringLiteral("R1"), QStringLiteral("1.00")).left(300)}});
        QTest::newRow("kaputter Teil") << p("teil.zip")
                                       << QStringLiteral("Die Datei „teil.zip: a.xml“ wurde nicht gelesen. Sie ist kein gültiges XML");
        // Sparse: the size is claimed, not written.
        QFile gross(p("gross.xml"));
        QVERIFY(gross.open(QIODevice::WriteOnly) && gross.resize(kontoauszugHoechstgroesse + 1));
        gross.close();
        QTest::newRow("über 100 MB") << p("gross.xml")
                                     << QStringLiteral("Die Datei „gross.xml“ wurde nicht gelesen. Sie ist größer als 100 MB.");
        QTest::newRow("fehlt") << p("fehlt.xml")
                               << QStringLiteral("Die Datei „fehlt.xml“ wurde nicht gelesen. Sie lässt sich nicht öffnen.");
    }

    // The refused file is named with its reason and gives nothing; the good
    // one beside it is read all the same.
    void abgewiesen()
    {
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        schreibeDatei(pfad(QStringLiteral("gut.xml")), auszug(QStringLiteral("G1"), QStringLiteral("5.00")));
        const Kontoauszugdateien d = KontoauszuegeLesen({datei, pfad(QStringLiteral("gut.xml"))});
        QCOMPARE(d.fehler.size(), 1);
        QVERIFY2(d.fehler.first().startsWith(meldung), qPrintable(d.fehler.first()));
        QCOMPARE(referenzen(d), QStringList{"gut.xml A:G1"});
    }
};

QTEST_GUILESS_MAIN(TestKontoauszugdateien)
#include "tst_kontoauszugdateien.moc"
