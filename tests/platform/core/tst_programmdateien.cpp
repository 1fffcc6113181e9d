// Help and templates are found beside the program in the build tree and
// under share/domaro of an installation such as the Debian package's.

#include "platform/core/Programmdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProgrammdateien : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row lists paths made under a temporary root (a trailing slash means a folder), the
    // program's folder, the name searched for and the path expected back.
    void findetDateien_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Bauordner") << QStringList{u"build/Hilfe/index.html"_qs} << "build" << "Hilfe/index.html"
                                   << "build/Hilfe/index.html";
        // From usr/bin the installed copy is found under usr/share/domaro.
        QTest::newRow("installiert") << QStringList{u"usr/bin/"_qs, u"usr/share/domaro/Hilfe/index.html"_qs}
                                     << "usr/bin" << "Hilfe/index.html" << "usr/share/domaro/Hilfe/index.html";
        QTest::newRow("Vorlagenordner") << QStringList{u"usr/bin/"_qs, u"usr/share/domaro/Vorlagen/"_qs}
                                        << "usr/bin" << "Vorlagen" << "usr/share/domaro/Vorlagen";
        // When both places have it, the one beside the program wins.
        QTest::newRow("daneben geht vor")
            << QStringList{u"usr/bin/Vorlagen/"_qs, u"usr/share/domaro/Vorlagen/"_qs} << "usr/bin" << "Vorlagen"
            << "usr/bin/Vorlagen";
        // Nothing anywhere: the path beside the program, for the message that names it.
        QTest::newRow("fehlt") << QStringList{u"usr/bin/"_qs} << "usr/bin" << "Hilfe/index.html"
                               << "usr/bin/Hilfe/index.html";
    }

    void findetDateien()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, programm);
        QFETCH(QString, gesucht);
        QFETCH(QString, erwartet);
        QTemporaryDir wurzel;
        const QDir w(wurzel.path());
        for (const QString& pfad : vorhanden) {
            // A trailing slash creates only the folder.
            if (pfad.endsWith(u'/')) {
                QVERIFY(w.mkpath(pfad));
                continue;
            }
            // Parent folders first, then an empty file.
            QVERIFY(w.mkpath(QFileInfo(pfad).path()));
            QFile f(w.filePath(pfad));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Every path is taken under the temporary root, so the search sees only what this row
        // created.
        QCOMPARE(Programmdatei(gesucht, w.filePath(programm)), w.filePath(erwartet));
    }
};

QTEST_GUILESS_MAIN(TestProgrammdateien)
#include "tst_programmdateien.moc"
