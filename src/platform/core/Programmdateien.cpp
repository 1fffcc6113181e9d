#include "platform/core/Programmdateien.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString Programmdatei(const QString& relativ)
{
    const QDir programm(QCoreApplication::applicationDirPath());
    const QString daneben = QDir::cleanPath(programm.filePath(relativ));
    if (QFileInfo::exists(daneben))
        return daneben;
    const QString geteilt = QDir::cleanPath(programm.filePath(u"../share/domaro/" + relativ));
    return QFileInfo::exists(geteilt) ? geteilt : daneben;
}
