// The one rule for the permissions of written files: what a clerk hands on
// follows the umask, or the permissions of the file it replaces; what is
// private is the owner's alone, whatever it replaces.

#include "platform/core/Dateirechte.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Written as the programs write, through a saving file.
bool schreibe(const QString& pfad, Dateiart art)
{
    QSaveFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.setPermissions(Dateirechte(pfad, art))
           && datei.write("Inhalt") == 6 && datei.commit();
}

}  // namespace

class TestDateirechte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regel_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("vorhanden");  // the mode of the file replaced; -1: none
        QTest::addColumn<bool>("privat");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("Weitergabe, umask 022") << 022 << -1 << false << 0644;
        QTest::newRow("Weitergabe, umask 027") << 027 << -1 << false << 0640;
        QTest::newRow("Weitergabe, umask 077") << 077 << -1 << false << 0600;
        QTest::newRow("Weitergabe ersetzt 0664") << 077 << 0664 << false << 0664;
        QTest::newRow("Sicherung, umask 022") << 022 << -1 << true << 0600;
        QTest::newRow("Sicherung ersetzt 0644") << 022 << 0644 << true << 0600;
    }
    void regel()
    {
        QFETCH(int, umask);
        QFETCH(int, vorhanden);
        QFETCH(bool, privat);
        QFETCH(int, ergebnis);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("liste.xlsx"));
        if (vorhanden >= 0) {
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.close();
            QVERIFY(::chmod(QFile::encodeName(pfad).constData(), mode_t(vorhanden)) == 0);
        }
        const mode_t vorher = ::umask(mode_t(umask));
        const bool geschrieben = schreibe(pfad, privat ? Dateiart::Privat : Dateiart::Weitergabe);
        ::umask(vorher);
        QVERIFY(geschrieben);
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(pfad).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 0777), ergebnis);
    }
};

QTEST_MAIN(TestDateirechte)
#include "tst_dateirechte.moc"
