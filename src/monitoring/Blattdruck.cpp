/*
 * Sends a sheet either through the printer dialog or, after a save dialog, into a PDF file. A
 * cancelled dialog (empty path) writes nothing, and a PDF error is shown as a message.
 */
#include "monitoring/Blattdruck.h"

#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenDruck.h"

#include <QFileDialog>

void BlattDrucken(const Tabelle& blatt, QWidget* eltern)
{
    TabellenDruck::druckeMitDialog(blatt, eltern);
}

void BlattAlsPdf(const Tabelle& blatt, QWidget* eltern, const QString& vorschlag)
{
    const QString pfad = QFileDialog::getSaveFileName(eltern, QStringLiteral("Als PDF speichern"), vorschlag,
                                                      QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    if (const auto fehler = TabellenDruck::druckeAlsPdf(blatt, pfad))
        meldeFehler(*fehler);
}
