/*
 * Hands each caller its own QSettings store for "Parzo".
 */
#include "domain/Benutzerablage.h"

std::unique_ptr<QSettings> Benutzerablage()
{
    return std::make_unique<QSettings>(QStringLiteral("Parzo"), QStringLiteral("Parzo"));
}
