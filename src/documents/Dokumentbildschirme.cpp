#include "documents/Dokumentbildschirme.h"

#include "documents/TBriefkopfGUI.h"
#include "documents/TFormularGUI.h"
#include "shell/Bildschirme.h"

#include <QApplication>
#include <QPointer>

void DokumentbildschirmeAnmelden()
{
    TBildschirme& b = Bildschirme();
    // One form editor at a time; it stays open beside the main window until
    // the user closes it, and the next command opens a new one.
    b.Formulare = [](int formular) {
        static QPointer<TFormularGUI> fenster;
        if (!fenster)
            fenster = new TFormularGUI(QApplication::activeWindow());
        fenster->zeige(formular);
    };
    b.Briefkopf = [] {
        TBriefkopfGUI fenster(QApplication::activeWindow());
        fenster.exec();
    };
}
