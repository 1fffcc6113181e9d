#pragma once
// What every window of the programs shares: a background colour taken from
// the settings, where colours are Windows colour values (red in the lowest
// byte, then green, then blue), the help page beside the program, and the
// masked password field.

#include <QColor>
#include <QString>

class QLineEdit;
class QWidget;

QColor AusWindowsFarbe(int wert);
int AlsWindowsFarbe(const QColor& farbe);

// Fills the window's background with the Windows colour `wert`.
void SetzeHintergrundfarbe(QWidget* fenster, int wert);

// Opens Hilfe/index.html of the program's folder in the help window, at the
// section whose anchor is `abschnitt` (a window's own section). Called from
// inside a modal dialog, the help window belongs to it and takes input.
void HilfeOeffnen(const QString& abschnitt = QString());

// An entry field that shows "*" for every typed character.
QLineEdit* Passwortfeld(QWidget* eltern);

// Qt's own dialogs (file, colour, print) speak German; call once after the
// application object exists.
void DeutscheQtDialoge();
