#pragma once
// The record-lock protocol of the lockable tables (bautraeger, bauvorhaben,
// bauobjekt, erwerber): the row's `locking` column holds the login name of
// the user who has it open. The lock statement only takes a free row or one
// the user already holds, so of two users who try at once exactly one gets it
// and the other is told who.

#include <QAnyStringView>
#include <QString>

// Returns the foreign holder, or an empty text when the current user now
// holds row `id`. Database failures are thrown to the caller. A user who
// may only read takes no lock (and gets an empty text): he never blocks a
// clerk, and his screens write nothing.
QString Sperren(QAnyStringView leseAnweisung, QAnyStringView sperrAnweisung, int id);

// Clears the current user's lock of row `id`; another user's lock stays. On
// failure shows "Fehler beim Entsperren des Datensatzes." and returns false.
// A user who may only read has none to clear.
bool Entsperren(QAnyStringView entsperrAnweisung, int id);
