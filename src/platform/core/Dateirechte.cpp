/*
 * Picks the permissions for a file about to be written. A private file gets owner read and write
 * only, and an existing file keeps its own. A new shared file gets the read and write bits the
 * umask allows, turned into Qt's flags.
 */
#include "platform/core/Dateirechte.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// The process's umask; reading it means setting it, and back at once.
mode_t umaske()
{
    // umask(0) returns the old mask, which is put back at once.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return maske;
}

}  // namespace

QFileDevice::Permissions Dateirechte(const QString& pfad, Dateiart art)
{
    using P = QFileDevice;
    if (art == Dateiart::Privat)
        return P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    if (QFileInfo(pfad).isFile())
        return QFile::permissions(pfad);
    // Example: umask 022 leaves 0644, so owner read and write, group read, others read.
    const mode_t erlaubt = 0666 & ~umaske();
    QFileDevice::Permissions rechte;
    // The owner bits also set Qt's User flags, which stand for the current user.
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, P::ReadOwner | P::ReadUser}, {S_IWUSR, P::WriteOwner | P::WriteUser},
        {S_IRGRP, P::ReadGroup},               {S_IWGRP, P::WriteGroup},
        {S_IROTH, P::ReadOther},               {S_IWOTH, P::WriteOther},
    };
    for (const auto& [bit, recht] : bits)
        if (erlaubt & bit)
            rechte |= recht;
    return rechte;
}
