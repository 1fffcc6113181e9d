/*
 * Hooks three menu entries into Bildschirme(): the disposition screen, which reads the preset
 * maximum limit before it is built; the list of releases; and the import of bank statements. The
 * import first asks for camt.053 XML or ZIP files in the work folder and opens the assignment only
 * when at least one file is chosen. Each screen lives on the stack for the duration of its call.
 */
#include "disposition/Dispositionsbildschirme.h"

#include "disposition/Dispositionsdaten.h"
#include "disposition/TDispositionGUI.h"
#include "disposition/TFreigabenGUI.h"
#include "disposition/TKontoauszugGUI.h"
#include "domain/Einstellungen.h"
#include "shell/Bildschirme.h"

#include <QApplication>
#include <QFileDialog>

void DispositionsbildschirmeAnmelden()
{
    Bildschirme().Disposition = [] {
        const double maxLimit = VorgabeMaxLimit();
        TDispositionGUI disposition(QApplication::activeWindow());
        disposition.zeige(maxLimit);
    };
    Bildschirme().Freigaben = [] {
        TFreigabenGUI freigaben(QApplication::activeWindow());
        freigaben.Zeige();
    };
    Bildschirme().Kontoauszuege = [] {
        QWidget* fenster = QApplication::activeWindow();
        const QStringList dateien = QFileDialog::getOpenFileNames(
            fenster, QStringLiteral("Kontoauszüge einlesen"), Einstellungen().GetArbeitsordner(),
            QStringLiteral("Kontoauszüge camt.053 (*.xml *.zip);;Alle Dateien (*)"));
        if (dateien.isEmpty())
            return;
        TKontoauszugGUI zuordnung(fenster);
        zuordnung.zeige(dateien);
    };
}
