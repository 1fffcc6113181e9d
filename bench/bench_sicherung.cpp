// Converting an earlier installation's database of about 100.000 rows, and
// backup and restore of the big bank: prints times and the backup's size.

#include "Benchumgebung.h"
#include "Grossbank.h"
#include "TestDatenbank.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/Sicherung.h"
#include "datastore/Umstellung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The rows of the schema's tables that the database has: an earlier
// installation's lacks the tables added since.
qint64 zeilen(TestDatenbank& db)
{
    // Only tables that exist in the current database are counted, so tables the schema gained
    // later do not make COUNT fail.
    qint64 summe = 0;
    for (const QString& t : SchemaTabellen()) {
        if (db.zahl(u"SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = '"
                    + t + u'\'') > 0)
            summe += db.zahl(u"SELECT COUNT(*) FROM " + t);
    }
    return summe;
}

// nsecsElapsed is in nanoseconds; dividing by 1e9 gives seconds.
double sekunden(const QElapsedTimer& uhr) { return double(uhr.nsecsElapsed()) / 1e9; }

void umstellung(const QString& ordner)
{
    TestDatenbank db(TestDatenbank::Leer);
    db.ladeAltdatenbank(8000);
    const qint64 anzahl = zeilen(db);
    QElapsedTimer uhr;
    uhr.start();
    // The conversion writes its own backup to alt.sql.gz first, and its size is printed as part of
    // the measured time.
    const Umstellungsergebnis e = DatenbankUmstellen(db.daten(), ordner + u"/alt.sql.gz");
    const double dauer = sekunden(uhr);
    std::printf("upgrade einer früheren Datenbank mit %lld Zeilen: %.2f s (%s, Sicherung %.1f MB eingeschlossen)\n",
                anzahl, dauer, e.ok ? "ok" : qPrintable(e.fehler),
                double(QFileInfo(e.sicherung).size()) / 1e6);
}

void sicherung(const QString& ordner)
{
    TestDatenbank db;
    erzeugeGrossbank(db);
    const qint64 anzahl = zeilen(db);
    const QString datei = ordner + u"/gross.sql.gz";
    QString fehler;
    QElapsedTimer uhr;
    uhr.start();
    // The backup is marked with the current schemaStand, since the big bank is built on the
    // current schema.
    const bool ok = SicherungSchreiben(db.quelle(), schemaStand, datei, &fehler);
    const double dauer = sekunden(uhr);
    std::printf("backup der großen Bank (%lld Zeilen): %.2f s, %.1f MB%s%s\n", anzahl, dauer,
                double(QFileInfo(datei).size()) / 1e6, ok ? "" : " – ", qPrintable(fehler));
    uhr.restart();
    // The backup just written is restored into the same database, timed separately.
    const bool zurueck = SicherungEinspielen(db.daten(), datei, &fehler);
    std::printf("restore der großen Bank: %.2f s%s%s\n", sekunden(uhr), zurueck ? "" : " – ", qPrintable(fehler));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without the benchmark server, the run ends at once with exit code 1.
    if (!BenchServerDa())
        return 1;
    // Both files are written in a temporary directory that QTemporaryDir removes at exit.
    QTemporaryDir ordner;
    umstellung(ordner.path());
    sicherung(ordner.path());
    return 0;
}
