#include "shell/Drucker.h"

#include "platform/core/Meldung.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool DruckerVorhanden()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPrinter& Programmdrucker()
{
    // Never destroyed: a printer must not outlive the application object,
    // and a static one would.
    static QPrinter* drucker = new QPrinter;
    return *drucker;
}

void DruckerEinrichten(QWidget* eltern)
{
    if (!DruckerVorhanden()) {
        meldeHinweis(QStringLiteral("Auf diesem Computer ist kein Drucker eingerichtet."));
        return;
    }
    // The dialog writes into the printer only when the user confirms.
    QPrintDialog dialog(&Programmdrucker(), eltern);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.exec();
}
