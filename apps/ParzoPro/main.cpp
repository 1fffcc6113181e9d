#include "datastore/TDaten.h"
#include "platform/widgets/MeldungsFenster.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Domaro 6.1"));
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    MeldungsFenster meldungsFenster;
    setzeMeldungen(&meldungsFenster);

    TDaten daten;
    setzeDaten(&daten);
    if (!daten.oeffneVerbindung())
        return 1;
    return 0;
}
