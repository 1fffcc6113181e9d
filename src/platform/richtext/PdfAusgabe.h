#pragma once
// Writes a document as PDF, set in pages like the printout.

#include "platform/richtext/Seitenformat.h"

#include <QString>

class QTextDocument;

namespace pdfausgabe {

// `seitenzahlen` as Seitensatz::setzeSeitenzahlen; the file is replaced only
// when the PDF is complete. On failure `fehler` receives a sentence.
bool schreibe(const QTextDocument& dokument, const Seitenformat& seite, const QString& pfad,
              const QString& seitenzahlen = {}, QString* fehler = nullptr);

}  // namespace pdfausgabe
