#pragma once
// Printing a document set in pages with the margins the caller gives, with
// the printer dialog (page range, copies) or straight to a printer.

#include "platform/richtext/Seitenformat.h"

#include <QString>

class QPrinter;
class QTextDocument;
class Seitensatz;
class QWidget;

namespace druck {

// Shows the printer dialog preset to pages 1 to the page count and prints
// what the user chose under the job title `auftrag`. `seitenzahlen` as
// Seitensatz::setzeSeitenzahlen. Returns false when cancelled or failed;
// an empty document (no page) prints nothing.
bool mitDialog(QWidget* eltern, const QTextDocument& dokument, const Seitenformat& seite, const QString& auftrag,
               const QString& seitenzahlen = {});

// Prints on a printer that is set up already: its page range, or all pages,
// as many copies as it asks for.
bool drucke(QPrinter& drucker, const QTextDocument& dokument, const Seitenformat& seite,
            const QString& seitenzahlen = {});

// The same for pages set already: they print as they were set, also on a
// printer of another resolution.
bool mitDialog(QWidget* eltern, const Seitensatz& satz, const QString& auftrag);
bool drucke(QPrinter& drucker, const Seitensatz& satz);

// How many pages the document has on that paper with those margins.
int seitenzahl(const QTextDocument& dokument, const Seitenformat& seite);

}  // namespace druck
