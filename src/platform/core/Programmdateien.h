#pragma once
// Files shipped with the programs (the help page, the form templates): beside
// the program in the build tree, under share/domaro of the installation
// prefix (/usr/share/domaro from the Debian package) otherwise.

#include <QString>

// The absolute path of `relativ` ("Hilfe/index.html", "Vorlagen"); the one
// beside the program when it exists there.
QString Programmdatei(const QString& relativ);
// The same for a program in `programmordner`.
QString Programmdatei(const QString& relativ, const QString& programmordner);
