/*
 * Starts two copies of the test binary, each with its task in DOMARO_WETTLAUF, waits until both
 * print "bereit", then writes "los" to both so their work begins together. The child side prints
 * that line and blocks on stdin until the go arrives.
 */
#include "Wettlauf.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

namespace {

constexpr auto variable = "DOMARO_WETTLAUF";
constexpr int frist = 30000;

}  // namespace

std::optional<std::pair<Laeufer, Laeufer>> wettlauf(const QString& aufgabeA, const QString& aufgabeB)
{
    QProcess a, b;
    const std::pair<QProcess*, QString> starts[] = {{&a, aufgabeA}, {&b, aufgabeB}};
    for (const auto& [p, aufgabe] : starts) {
        // Each child gets the full environment plus its own task, and no arguments.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(variable), aufgabe);
        p->setProcessEnvironment(umgebung);
        p->start(QCoreApplication::applicationFilePath(), {});
    }
    for (QProcess* p : {&a, &b}) {
        // Each read may wait up to 30 seconds for a whole line; a silent child or any other first
        // line aborts the race.
        while (!p->canReadLine())
            if (!p->waitForReadyRead(frist))
                return std::nullopt;
        if (p->readLine().trimmed() != "bereit")
            return std::nullopt;
    }
    a.write("los\n");
    b.write("los\n");
    std::pair<Laeufer, Laeufer> ergebnis;
    for (auto [p, l] : {std::pair{&a, &ergebnis.first}, std::pair{&b, &ergebnis.second}}) {
        // Both must exit normally within 30 seconds; the exit code and trimmed stdout make each
        // result.
        if (!p->waitForFinished(frist) || p->exitStatus() != QProcess::NormalExit)
            return std::nullopt;
        l->exitCode = p->exitCode();
        l->ausgabe = p->readAllStandardOutput().trimmed();
    }
    return ergebnis;
}

std::optional<QString> wettlaufAufgabe()
{
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    return qEnvironmentVariable(variable);
}

void wettlaufStart()
{
    QTextStream aus(stdout);
    aus << "bereit" << Qt::endl;
    // Blocks until the parent's line arrives; its content is not checked.
    QTextStream(stdin).readLine();
}
