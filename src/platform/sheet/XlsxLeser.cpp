#include "XlsxLeser.h"

#include "platform/sheet/XlsxImport.h"

#include <QFile>
#include <exception>
#include <orcus/orcus_xlsx.hpp>

std::optional<QString> XlsxLeser::lade(const QString& pfad, Tabelle& ziel)
{
    const auto scheitern = [&](const QString& grund) {
        return QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2").arg(pfad, grund);
    };
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return scheitern(QStringLiteral("Sie ist nicht vorhanden oder nicht lesbar."));
    const QByteArray inhalt = datei.readAll();
    XlsxImport import;
    try {
        if (!orcus::orcus_xlsx::detect(reinterpret_cast<const unsigned char*>(inhalt.constData()),
                                       size_t(inhalt.size())))
            return scheitern(QStringLiteral("Sie ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt."));
        orcus::orcus_xlsx filter(&import);
        filter.read_stream(std::string_view(inhalt.constData(), size_t(inhalt.size())));
    } catch (const std::exception& e) {
        return scheitern(QStringLiteral("Sie ist beschädigt (%1).").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        return scheitern(QStringLiteral("Sie ist beschädigt."));
    }
    if (!import.hatBlatt())
        return scheitern(QStringLiteral("Sie enthält kein Tabellenblatt."));

    Tabelle neu;
    neu.setzeDruck(ziel.druck());
    import.uebertrage(neu);
    ziel.uebernimm(neu);
    return std::nullopt;
}
