#pragma once
// The entry checks every screen shares. A refused entry flashes a short text
// over the field for a second, takes the focus and keeps what was typed. A
// field the clerk changed stays marked changed (isModified) when a check
// writes its value back formatted.
//
// Each check remembers itself on its field, so that "OK" can run every
// field's check again before anything is stored (FelderPruefen): an entry
// check that flashed while the user went on is not enough. A screen ties its
// checks to its fields with PruefeBeimVerlassen, or calls the checks from
// its own handlers; either way its OK starts with `if (!FelderPruefen(this))
// return;`.

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// Runs `pruefung` (one of the checks below, on `feld`) whenever the user
// leaves the field, and once more in FelderPruefen, also for a field the
// user never entered.
void PruefeBeimVerlassen(QLineEdit* feld, std::function<void()> pruefung);
void PruefeBeimVerlassen(QComboBox* feld, std::function<void()> pruefung);

// Finishes every open cell entry of the grids inside `fenster` through its
// check, then runs the last check of every enabled field again, in the
// order the fields were built. At the first that refuses, the grid or field
// is brought into view (its tab page chosen), a field flashes its text, the
// focus goes there, and the answer is false; true when nothing refuses.
bool FelderPruefen(QWidget* fenster);

// Money below `grenze`: written back as "#,##0.00". Refuses with "Wert zu
// groß" (the limit itself is refused) or "Ungült.Format". Empty: false, silent.
bool CheckMoneyEntry(QLineEdit* feld, double grenze);

// A whole number up to `grenze`: "Wert zu groß" and false above it. With
// `formatieren` the text is written back as "#,####" and the answer is true;
// without it the answer is false. Not a number: "Ungült.Format". Empty:
// false, silent.
bool CheckWholeNumberEntry(QLineEdit* feld, bool formatieren, double grenze);
bool CheckWholeNumberEntry(QComboBox* feld, bool formatieren, double grenze);

// A German bank code: exactly eight digits; "8 Ziffern" otherwise. Empty:
// false, silent.
bool CheckBankleitzahlEntry(QLineEdit* feld);

// A real calendar date, written back as dd.mm.yyyy; "ung.Eingabe" otherwise.
bool CheckDateEntry(QLineEdit* feld);

// Shows `text` in red in the field for 1000 ms, then restores its text,
// colour and maximum length. A message wider than the field stands whole
// on a red label over it and beyond. The window keeps painting meanwhile.
void FlashFieldMessage(QLineEdit* feld, const QString& text);

// Opens the user's mail program with a new mail to `adresse`.
void OpenMailTo(const QString& adresse);

// Switches painting of a panel off during bulk changes; switching it on
// again repaints the panel with all its children.
void SuspendRedraw(QWidget* panel, bool aussetzen);

// The scale, in percent, of a 96 dpi design on the current screen.
int ScreenScalePercent();
