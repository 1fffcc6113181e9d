#pragma once
// Passwords are stored as salted argon2id hashes (libsodium), never as typed
// and never in a reversible form. Both programs use these two functions.

#include <QString>

// The hash text to store in anwender.Passwort. The empty password hashes like
// any other. Throws std::runtime_error when libsodium cannot be set up or runs
// out of memory.
QString PasswortVerschluesseln(const QString& passwort);

// True when `passwort` is the one the stored hash was made from. A stored
// value that is no hash (empty, or an old scrambled text) never matches.
bool PasswortPruefen(const QString& passwort, const QString& gespeichert);

// True for a stored value of PasswortVerschluesseln's form. A non-empty value
// that is none is the earlier installation's scramble, which cannot be
// checked: its user needs a new password.
bool IstPasswortHash(const QString& gespeichert);
