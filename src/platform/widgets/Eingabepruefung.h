#pragma once
// The entry checks every screen shares. A refused entry flashes a short text
// inside the field for a second, takes the focus and keeps what was typed.

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Money below `grenze`: written back as "#,##0.00". Refuses with "Wert zu
// groß" (the limit itself is refused) or "Ungült.Format". Empty: false, silent.
bool CheckMoneyEntry(QLineEdit* feld, double grenze);

// A whole number up to `grenze`: "Wert zu groß" and false above it. With
// `formatieren` the text is written back as "#,####" and the answer is true;
// without it the answer is false. Not a number: "Ungült.Format". Empty:
// false, silent.
bool CheckWholeNumberEntry(QLineEdit* feld, bool formatieren, double grenze);
bool CheckWholeNumberEntry(QComboBox* feld, bool formatieren, double grenze);

// A real calendar date, written back as dd.mm.yyyy; "ung.Eingabe" otherwise.
bool CheckDateEntry(QLineEdit* feld);

// Shows `text` in red inside the field for 1000 ms, then restores its text,
// colour and maximum length. The window keeps painting meanwhile.
void FlashFieldMessage(QLineEdit* feld, const QString& text);

// Opens the user's mail program with a new mail to `adresse`.
void OpenMailTo(const QString& adresse);

// Switches painting of a panel off during bulk changes; switching it on
// again repaints the panel with all its children.
void SuspendRedraw(QWidget* panel, bool aussetzen);

// The scale, in percent, of a 96 dpi design on the current screen.
int ScreenScalePercent();
