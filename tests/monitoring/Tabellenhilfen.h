#pragma once
// Typing into and reading from the screen's tables. Apart from the tests
// themselves because the sheets' value type and the data module's share a name.

#include <QString>

class QWidget;

class TabellenAnsicht;

// Shows the tab page that holds `tabelle`, as a clerk works on it.
void zeigeReiter(QWidget* tabelle);
// Opens the cell on its tab, types `text` and finishes the entry; false when refused.
bool tippe(TabellenAnsicht* tabelle, int zeile, int spalte, const QString& text);
// The clerk's way into a cell before typing: the window shown and active on
// the table's tab, a left click into the cell.
void klickeZelle(TabellenAnsicht* tabelle, int zeile, int spalte);
// A right click on the cell, on the table's tab.
void rechtsklicke(TabellenAnsicht* tabelle, int zeile, int spalte);
QString zelltext(TabellenAnsicht* tabelle, int zeile, int spalte);
QString zellformel(TabellenAnsicht* tabelle, int zeile, int spalte);
bool inEingabe(TabellenAnsicht* tabelle);
// The table as a plain widget (focus, enabled state).
QWidget* widget(TabellenAnsicht* tabelle);

class Tabelle;
// The text of the sheet printed into a PDF, as pdftotext reads it.
QString pdfText(const Tabelle& blatt);
QString pdfText(TabellenAnsicht* tabelle);
