#pragma once
// The printers of this computer, as the print-capable windows need them.

class QPrinter;
class QWidget;

// True when the operating system reports at least one installed printer.
bool DruckerVorhanden();

// The printer the program prints on unless a window asks for another: the
// system's default printer until the user chooses one in the set-up.
QPrinter& Programmdrucker();

// The printer set-up of the settings menu: the system's dialog for choosing
// the program's printer and its options. Without printers it says so instead.
void DruckerEinrichten(QWidget* eltern);
