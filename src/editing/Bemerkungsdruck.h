#pragma once
// Printing a project's remark: its lines in the remark field's font, long
// lines wrapped at the margin and the text carried on to as many pages as it
// needs, so that nothing is cut off.

#include <QFont>
#include <QString>

class QWidget;

namespace Bemerkungsdruck {

// The pages in a preview window with "Drucken", "Als PDF speichern…" and
// "zurück"; works without a printer.
void Voransicht(const QString& text, const QFont& schrift, QWidget* eltern);
// After the print dialog; a failure is told ("Es ist ein Fehler aufgetreten.
// Der Druckauftrag ist fehlgeschlagen.").
void MitDialog(const QString& text, const QFont& schrift, QWidget* eltern);
// The same pages as a PDF file; the reason in `fehler` on failure.
bool AlsPdf(const QString& text, const QFont& schrift, const QString& pfad, QString* fehler = nullptr);

}  // namespace Bemerkungsdruck
