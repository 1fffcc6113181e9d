#pragma once
// Tests that hold our files against another program's reading find that
// program here, or skip and say what is missing. LibreOffice comes in parts:
// Writer and Calc are Debian packages of their own, and a machine may have
// one without the other, while `soffice` starts whichever is there.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace fremd {

enum class LibreOffice { Writer, Calc };

// `soffice` when the part is installed, else empty.
inline QString soffice(LibreOffice teil)
{
    const QString pfad = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (pfad.isEmpty())
        return {};
    const QDir programm = QFileInfo(QFileInfo(pfad).canonicalFilePath()).dir();
    return programm.exists(teil == LibreOffice::Writer ? QStringLiteral("libswlo.so") : QStringLiteral("libsclo.so"))
        ? pfad
        : QString();
}

inline QString fehlt(LibreOffice teil)
{
    return teil == LibreOffice::Writer
        ? QStringLiteral("LibreOffice Writer (Debian-Paket libreoffice-writer) ist nicht installiert: "
                         "die Gegenprobe mit LibreOffice entfällt.")
        : QStringLiteral("LibreOffice Calc (Debian-Paket libreoffice-calc) ist nicht installiert: "
                         "die Gegenprobe mit LibreOffice entfällt.");
}

}  // namespace fremd

// Skips the test function unless the part is there.
#define BRAUCHT_LIBREOFFICE(teil)                                  \
    do {                                                           \
        if (fremd::soffice(fremd::LibreOffice::teil).isEmpty())    \
            QSKIP(qPrintable(fremd::fehlt(fremd::LibreOffice::teil))); \
    } while (false)
