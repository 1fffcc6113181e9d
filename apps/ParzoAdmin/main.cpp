#include "admintool/TAdmintool.h"
#include "platform/widgets/MeldungsFenster.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Parzo Administrationstool"));
        QApplication::setDesktopFileName(QStringLiteral("parzoadmin"));
        QTranslator qtDeutsch;
        if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtDeutsch);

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
