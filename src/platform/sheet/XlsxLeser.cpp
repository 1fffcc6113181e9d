/*
 * Loads an xlsx file into a Tabelle in stages: the file is read whole, XlsxPaket checks the
 * package, liborcus fills an XlsxImport, and the result is built in a fresh Tabelle. That Tabelle
 * replaces the target only at the very end. Every failure returns a German message that starts
 * with the path, and in that case the target stays untouched. Column widths, hidden rows and exact
 * numbers are read by XlsxPaket from the same bytes, because liborcus does not deliver them.
 */
#include "XlsxLeser.h"

#include "platform/sheet/XlsxImport.h"
#include "platform/sheet/XlsxPaket.h"

#include <QFile>
#include <cmath>
#include <exception>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/sax_parser_base.hpp>
#include <orcus/zip_archive.hpp>

namespace {

// What went wrong in German; the library's own words only as a detail.
QString beschaedigt(const std::exception& e)
{
    QString grund;
    // The type of the exception picks the reason, and what() is appended as the technical detail.
    if (dynamic_cast<const orcus::sax::malformed_xml_error*>(&e))
        grund = QStringLiteral("Ein Teil der Arbeitsmappe ist kein gültiges XML.");
    else if (dynamic_cast<const orcus::zip_error*>(&e))
        grund = QStringLiteral("Das ZIP-Archiv der Arbeitsmappe ist beschädigt.");
    else
        grund = QStringLiteral("Ein Teil der Arbeitsmappe hat einen unzulässigen Inhalt.");
    return QStringLiteral("Sie ist beschädigt. %1 (Technische Angabe: %2)").arg(grund, QString::fromUtf8(e.what()));
}

// Files store a width with the cell padding of five pixels of a seven
// pixel digit; the user sees and typed the width without it.
double zeichenbreite(double dateibreite)
{
    // Example: a stored 10.7109375 gives 74.98 pixels, rounded to 75; minus 5 is 70, divided by 7
    // is 10 characters. A stored 0.5 gives 4 − 5 < 0 and is clamped to 0.
    return std::max(0.0, std::round((std::round(dateibreite * 7) - 5) / 7 * 100) / 100);
}

void setzeForm(const XlsxBlattform& form, Tabelle& t)
{
    // A hidden row is kept as a row of height 0.
    for (int zeile : form.versteckteZeilen)
        t.setzeZeilenhoehe(zeile, 0);
    for (const XlsxSpalten& s : form.spalten) {
        // Columns past Adresse::maxSpalte are cut off, so a range such as min=1 max=16384 stops at
        // the sheet's last column.
        for (int spalte = s.von; spalte <= std::min(s.bis, Adresse::maxSpalte); ++spalte) {
            // A hidden column gets width 0 even when the file also stores a width for it.
            if (s.versteckt)
                t.setzeSpaltenbreite(spalte, 0);
            else if (s.breite)
                t.setzeSpaltenbreite(spalte, zeichenbreite(*s.breite));
            if (s.ebene > 0)
                t.setzeSpaltenebene(spalte, s.ebene);
        }
    }
}

}  // namespace

std::optional<QString> XlsxLeser::lade(const QString& pfad, Tabelle& ziel)
{
    const auto scheitern = [&](const QString& grund) {
        return QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2").arg(pfad, grund);
    };
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return scheitern(QStringLiteral("Sie ist nicht vorhanden oder nicht lesbar."));
    const QByteArray inhalt = datei.readAll();
    // The package is checked before detect and read_stream, so liborcus only ever parses a package
    // that passed these checks.
    if (const auto grund = XlsxPaket::pruefe(inhalt))
        return scheitern(*grund);
    XlsxImport import;
    try {
        if (!orcus::orcus_xlsx::detect(reinterpret_cast<const unsigned char*>(inhalt.constData()),
                                       size_t(inhalt.size())))
            return scheitern(QStringLiteral("Sie ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt."));
        orcus::orcus_xlsx filter(&import);
        filter.read_stream(std::string_view(inhalt.constData(), size_t(inhalt.size())));
    } catch (const std::bad_alloc&) {
        return scheitern(QStringLiteral("Sie ist zu groß für den verfügbaren Speicher."));
    } catch (const std::exception& e) {
        return scheitern(beschaedigt(e));
    } catch (...) {
        return scheitern(QStringLiteral("Sie ist beschädigt."));
    }
    // A file that parsed but delivered no worksheet is refused, rather than emptying the target.
    if (!import.hatBlatt())
        return scheitern(QStringLiteral("Sie enthält kein Tabellenblatt."));

    Tabelle neu;
    // The current print settings are carried over, since the file's page set-up is not read.
    neu.setzeDruck(ziel.druck());
    const XlsxBlattform form = XlsxPaket::formDesErstenBlatts(inhalt);
    import.uebertrage(neu, form.zahlen);
    setzeForm(form, neu);
    // The target changes only here, after every step above has succeeded.
    ziel.uebernimm(neu);
    return std::nullopt;
}
