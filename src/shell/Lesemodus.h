#pragma once
// Screens under the role "Revision": everything shown, nothing changeable.
// Entry fields and grids turn read-only (their text can still be selected
// and copied), ticks, choices and radio buttons are disabled, and so is each
// control the screen names as writing. Printing, exporting, previews,
// moving about and closing stay as they are. The data module refuses every
// write of such a user in any case; this spares him a refusal.

#include <QList>

class QWidget;

// When the current user may only read, turns `fenster` read-only as above:
// the controls in `schreibend` are disabled, those in `offen` (a sort
// order, a filter, the user's own password: nothing of the bank's data)
// stay as they are. Null entries are skipped. Returns whether the user may
// only read.
bool Lesemodus(QWidget* fenster, const QList<QWidget*>& schreibend, const QList<QWidget*>& offen = {});
