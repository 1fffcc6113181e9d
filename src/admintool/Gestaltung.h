#pragma once
// The look of the administration tool's windows.

class QWidget;

// Gives a window the tool's cream background.
void setzeHintergrund(QWidget* fenster);
