/*
 * Command-line database tool: parzoDb gets the arguments without the program name, the output and
 * error streams, and passwortLesen for passwords, which hides typing only when stdin is a terminal
 * whose settings could be read.
 */
#include "admintool/Kommandozeile.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads a line from the terminal without echoing it; from a pipe as it comes.
QString passwortLesen(const QString& frage)
{
    std::fputs(frage.toLocal8Bit().constData(), stderr);
    termios alt{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &alt) == 0;
    if (terminal) {
        termios still = alt;
        still.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &still);
    }
    std::string zeile;
    std::getline(std::cin, zeile);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &alt);
        // Prints the line break that the hidden Enter did not echo.
        std::fputs("\n", stderr);
    }
    return QString::fromLocal8Bit(zeile.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    const int rc = parzoDb(app.arguments().mid(1), aus, fehler, passwortLesen);
    // QTextStream buffers, so both streams are flushed before main returns.
    aus.flush();
    fehler.flush();
    return rc;
}
