#pragma once
// The look that the windows of the administration tool share.

class QLineEdit;
class QWidget;

// Gives a window the tool's cream background.
void setzeHintergrund(QWidget* fenster);

// An entry field that shows "*" for every typed character.
QLineEdit* passwortfeld(QWidget* eltern);
