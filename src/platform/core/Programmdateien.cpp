/*
 * Resolves a shipped file by first trying the cleaned path beside the program, then
 * ../share/domaro relative to the program folder; when neither exists, the path beside the program
 * is returned anyway.
 */
#include "platform/core/Programmdateien.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString Programmdatei(const QString& relativ)
{
    return Programmdatei(relativ, QCoreApplication::applicationDirPath());
}

QString Programmdatei(const QString& relativ, const QString& programmordner)
{
    const QDir programm(programmordner);
    const QString daneben = QDir::cleanPath(programm.filePath(relativ));
    if (QFileInfo::exists(daneben))
        return daneben;
    const QString geteilt = QDir::cleanPath(programm.filePath(u"../share/domaro/" + relativ));
    return QFileInfo::exists(geteilt) ? geteilt : daneben;
}
