#pragma once
// Writes a document as PDF, set in pages like the printout.

#include "platform/richtext/Seitenformat.h"

#include <QString>

class QTextDocument;
class Seitensatz;

namespace pdfausgabe {

// `seitenzahlen` as Seitensatz::setzeSeitenzahlen; the file is replaced only
// when the PDF is complete. On failure `fehler` receives a sentence.
bool schreibe(const QTextDocument& dokument, const Seitenformat& seite, const QString& pfad,
              const QString& seitenzahlen = {}, QString* fehler = nullptr);

// The same for pages set already, as they were set.
bool schreibe(const Seitensatz& satz, const QString& pfad, QString* fehler = nullptr);

}  // namespace pdfausgabe
