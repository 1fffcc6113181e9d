#pragma once
// Who may read a file the programs write. What a clerk saves to hand on
// (spreadsheets, PDFs, letters, charts, cost item lists) follows the user's
// umask, as the files of every other program do; a file that replaces one
// keeps that one's permissions, as saving in an editor does. A backup, and
// anything else that holds the bank's data whole or a secret, is the
// owner's alone, whatever the umask and the file it replaces.

#include <QFileDevice>
#include <QString>

enum class Dateiart {
    Weitergabe,
    Privat,
};

// The permissions for the file about to be written at `pfad`.
QFileDevice::Permissions Dateirechte(const QString& pfad, Dateiart art);
