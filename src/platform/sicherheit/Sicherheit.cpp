/*
 * Wraps libsodium's argon2id string functions to hash passwords for storage and to check them,
 * after making sure the library is set up once per process.
 */
#include "platform/sicherheit/Sicherheit.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void initialisiere()
{
    // The function-local static runs sodium_init only on the first call; a failure is kept, so
    // every later call throws too.
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw std::runtime_error("libsodium konnte nicht initialisiert werden");
}

}  // namespace

QString PasswortVerschluesseln(const QString& passwort)
{
    initialisiere();
    const QByteArray klar = passwort.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits keep a login well under a second on an office PC.
    if (crypto_pwhash_str(hash, klar.constData(), quint64(klar.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Zu wenig Speicher für die Passwortverschlüsselung");
    return QString::fromLatin1(hash);
}

bool PasswortPruefen(const QString& passwort, const QString& gespeichert)
{
    initialisiere();
    const QByteArray hash = gespeichert.toLatin1();
    // An empty text, or one of STRBYTES bytes or more, cannot be libsodium's zero-terminated hash
    // string, so it fails before verification.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray klar = passwort.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), klar.constData(), quint64(klar.size())) == 0;
}

bool IstPasswortHash(const QString& gespeichert)
{
    return gespeichert.startsWith(u"$argon2");
}
