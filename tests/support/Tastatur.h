#pragma once
// Typing as a clerk does at a German keyboard: each character with the keys
// that make it, Shift or AltGr pressed before it and released after it,
// sent to the window that has the focus and from there, as from the window
// system, to its focus widget (the shortcut override first, then the key).
// The events are those Qt delivers on X11 with the layout "de": AltGr+Q is
// Qt::Key_AltGr (GroupSwitchModifier), then Qt::Key_At with the text "@"
// and GroupSwitchModifier, then the releases; Shift+d is Qt::Key_Shift,
// then Qt::Key_D with "D" and ShiftModifier. keyClicks of a finished string
// never presses a modifier of its own.

#include <Qt>
#include <QString>

namespace tastatur {

// Types `text` key by key: letters, capitals, digits, umlauts, "ß", and
// with AltGr "@", "€", "\", "{", "[", "]", "}", "~", "|".
void tippe(const QString& text);

// Presses and releases `taste`, with the keys of `mit` pressed before it
// and released after it in reverse order. A modifier key alone (Qt::Key_Shift,
// Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr) is pressed and released
// as the clerk does between two words. Shift+Tab arrives as Qt::Key_Backtab.
void taste(Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier);

}  // namespace tastatur
