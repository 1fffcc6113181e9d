#pragma once
// Printing a sheet from a screen: through the printer dialog (a printing
// error is not reported, as the screens have always done), or into a PDF
// file the user names.

class QString;
class QWidget;
class Tabelle;

void BlattDrucken(const Tabelle& blatt, QWidget* eltern);
void BlattAlsPdf(const Tabelle& blatt, QWidget* eltern, const QString& vorschlag);
