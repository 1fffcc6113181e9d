// What `parzo-db protokoll --csv` needs to write a long trail: the program
// runs as it would in a shell, over a trail of 1,000,000 and then
// 10,000,000 rows (DOMARO_PROTOKOLLZEILEN sets the larger figure), output to
// a file; printed are its peak memory (goal: under 50 MB, and the same for
// both sizes), its time and the lines written.

#include "Benchumgebung.h"
#include "TestDatenbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Rows up to `bis`, made by the server; a unit's payments spread over
// 10,000 units and a day of seconds, seven rows to a microsecond at times.
void fuelleBis(TestDatenbank& db, qint64 bis)
{
    // Small enough that a statement ends within the connection's read time-out.
    constexpr qint64 schritt = 100000;
    for (qint64 von = db.zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll")) + 1; von <= bis; von += schritt)
        db.admin(QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, "
                                "Art, ObjektID) SELECT '2015-01-01' + INTERVAL (seq DIV 7) MICROSECOND + INTERVAL "
                                "seq MOD 86400 SECOND, 'demo', 'parzo@localhost', 'einzahlung', seq, 'Betrag', "
                                "'1000.00', '1250.50', 'Änderung', 100000 + seq MOD 10000 FROM seq_%1_to_%2")
                         .arg(von)
                         .arg(std::min(bis, von + schritt - 1)));
}

struct Lauf {
    double sekunden = 0;
    long spitzeKb = 0;
    qint64 zeilen = 0;
    int rc = -1;
};

// Runs parzo-db with `argumente`, standard output into a file; the child's
// own peak resident memory from the kernel.
Lauf starte(const QStringList& argumente, const QString& ausgabe)
{
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    const QByteArray datei = QFile::encodeName(ausgabe);
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, datei.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    QList<QByteArray> texte = {QByteArrayLiteral(DOMARO_PARZO_DB)};
    for (const QString& a : argumente)
        texte.append(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texte)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    Lauf l;
    QElapsedTimer uhr;
    uhr.start();
    pid_t kind = 0;
    if (posix_spawn(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) != 0)
        return l;
    int status = 0;
    rusage nutzung{};
    wait4(kind, &status, 0, &nutzung);
    l.sekunden = double(uhr.elapsed()) / 1000.0;
    l.spitzeKb = nutzung.ru_maxrss;
    l.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&aktionen);
    QFile f(ausgabe);
    if (f.open(QIODevice::ReadOnly))
        while (!f.atEnd())
            l.zeilen += f.readLine().isEmpty() ? 0 : 1;
    QFile::remove(ausgabe);
    return l;
}

void drucke(const char* was, qint64 protokollzeilen, const Lauf& l)
{
    std::printf("%-34s %11lld Protokollzeilen: %11lld Zeilen ausgegeben in %7.1f s, Spitze %6.1f MB, Code %d\n",
                was, protokollzeilen, l.zeilen, l.sekunden, double(l.spitzeKb) / 1024.0, l.rc);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchServerDa())
        return 1;
    const qint64 gross = qEnvironmentVariableIsSet("DOMARO_PROTOKOLLZEILEN")
        ? qEnvironmentVariable("DOMARO_PROTOKOLLZEILEN").toLongLong()
        : 10000000;
    TestDatenbank db(TestDatenbank::NurTabellen);
    const QString ausgabe = QDir::temp().filePath(QStringLiteral("domaro-protokoll-%1.csv").arg(getpid()));
    for (const qint64 zeilen : {std::min<qint64>(1000000, gross), gross}) {
        QElapsedTimer uhr;
        uhr.start();
        fuelleBis(db, zeilen);
        std::printf("Protokoll auf %lld Zeilen gefüllt in %.1f s\n", zeilen, double(uhr.elapsed()) / 1000.0);
        drucke("parzo-db protokoll --csv", zeilen, starte({QStringLiteral("protokoll"), QStringLiteral("--csv")}, ausgabe));
        if (zeilen < gross)  // the printed form pages as the CSV does; once is enough
            drucke("parzo-db protokoll", zeilen, starte({QStringLiteral("protokoll")}, ausgabe));
        drucke("parzo-db protokoll --objekt 100011 --csv", zeilen,
               starte({QStringLiteral("protokoll"), QStringLiteral("--objekt"), QStringLiteral("100011"),
                       QStringLiteral("--csv")},
                      ausgabe));
        if (zeilen == gross)
            break;
    }
    std::printf("Ziel: Spitze unter 50 MB, unabhängig von der Länge des Protokolls\n");
    return 0;
}
