/*
 * Starts the administration tool: a Qt application with German dialogs and messages routed to a
 * message window, whose tool window is shown only once it has started; any exception ends the
 * program with 1.
 */
#include "admintool/TAdmintool.h"
#include "platform/widgets/Fenster.h"
#include "platform/widgets/MeldungsFenster.h"

#include <QApplication>

int main(int argc, char** argv)
{
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Parzo Administrationstool"));
        QApplication::setDesktopFileName(QStringLiteral("parzoadmin"));
        DeutscheQtDialoge();

        MeldungsFenster meldungsFenster;
        setzeMeldungen(&meldungsFenster);

        TAdmintool fenster;
        if (!fenster.starte())
            return 1;
        fenster.show();
        return app.exec();
    } catch (...) {
        return 1;
    }
}
