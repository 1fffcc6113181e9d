/*
 * Reads each chosen file whole, up to a size limit, and gives its bytes either straight to the
 * camt reader or, when the content is a zip archive, first to the archive's limit checks and then
 * part by part to the reader. KontoauszuegeLesen runs the loop over the paths. nimmZipAuf and
 * nimmAuf append into the one Kontoauszugdateien, so turnovers build up in file order. A refused
 * file or part adds its message to fehler while the other files carry on. dokumente counts only
 * documents the reader accepted.
 */
#include "Kontoauszugdateien.h"

#include "platform/zip/Ziparchiv.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Turns the byte limits into the MB figures of the messages: the 100 MB per-file limit, divided by
// this, prints as 100.
constexpr qint64 megabyte = 1024 * 1024;

// Every message names the file, or "archive: part" for a zip part, and then states the reason as
// its own sentence.
QString nichtGelesen(const QString& datei, const QString& grund)
{
    return QStringLiteral("Die Datei „%1“ wurde nicht gelesen. %2").arg(datei, grund);
}

// A document the reader reports an error for adds no turnovers and is not counted; only a clean
// read raises dokumente and appends all its turnovers at once.
void nimmAuf(Kontoauszugdateien& aus, const QByteArray& xml, const QString& datei)
{
    CamtAuszug auszug = CamtLesen(xml, datei);
    if (!auszug.fehler.isEmpty()) {
        aus.fehler.append(nichtGelesen(datei, auszug.fehler));
        return;
    }
    ++aus.dokumente;
    aus.umsaetze.append(std::move(auszug.umsaetze));
}

// Turns the breach zipGroessenPruefen reports into the sentence shown to the clerk, or returns
// nullopt when the archive keeps every limit.
std::optional<QString> zipVerstoss(zip_t* archiv)
{
    const auto v = zipGroessenPruefen(
        archiv, {kontoauszugZipEntpackt, kontoauszugZipVerhaeltnis, megabyte, kontoauszugZipTeile});
    if (!v)
        return std::nullopt;
    switch (v->art) {
    case ZipVerstoss::Beschaedigt:
        return QStringLiteral("Sie ist kein lesbares ZIP-Archiv.");
    case ZipVerstoss::ZuVieleTeile:
        return QStringLiteral("Sie enthält mehr als %1 Dateien.").arg(kontoauszugZipTeile);
    case ZipVerstoss::ZuGross:
        // With the 200 MB limit for all parts together this reads "mehr als 200 MB".
        return QStringLiteral("Sie würde entpackt mehr als %1 MB belegen.").arg(kontoauszugZipEntpackt / megabyte);
    case ZipVerstoss::ZuDicht:
        return QStringLiteral("Ihr Teil „%1“ ist mehr als %2-fach verdichtet, wie es nur Dateien sind, die den "
                              "Rechner lahmlegen sollen.")
            .arg(v->teil, QString::number(kontoauszugZipVerhaeltnis));
    }
    // Reached only when v->art holds a value outside the four cases.
    return std::nullopt;
}

// The XML documents of an archive; other parts (folders, a note) are passed over.
void nimmZipAuf(Kontoauszugdateien& aus, const QByteArray& inhalt, const QString& datei)
{
    // The strict check compares each part's local header with the central
    // directory, so that neither can claim a size the other hides.
    ZipArchiv archiv = zipOeffnen(inhalt, ZIP_CHECKCONS);
    // An archive that fails to open, including one that fails the consistency check, gets the same
    // sentence as one the size check finds damaged.
    if (!archiv) {
        aus.fehler.append(nichtGelesen(datei, QStringLiteral("Sie ist kein lesbares ZIP-Archiv.")));
        return;
    }
    // The limits are checked before any part is unpacked, so an archive that breaks one of them
    // adds nothing, not even its small parts.
    if (const auto grund = zipVerstoss(archiv.get())) {
        aus.fehler.append(nichtGelesen(datei, *grund));
        return;
    }
    // Counts the XML parts found, not the ones read, so an archive whose XML parts all fail gets
    // one message per part and not also the "no XML" message.
    int dokumente = 0;
    for (zip_int64_t i = 0, n = zip_get_num_entries(archiv.get(), 0); i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archiv.get(), zip_uint64_t(i), 0));
        // The ending is compared without regard to case, so "AUSZUG.XML" counts; folders and other
        // parts are skipped without a message.
        if (!name.endsWith(u".xml", Qt::CaseInsensitive))
            continue;
        ++dokumente;
        // The name used in messages for a part, for example "bank.zip: teil1.xml".
        const QString teil = datei + u": " + name;
        // Each part is unpacked under the same per-document limit as a single file; nullopt covers
        // both a part that cannot be unpacked and one that is too large.
        const auto xml = zipTeil(archiv.get(), zip_uint64_t(i), kontoauszugHoechstgroesse);
        if (!xml)
            aus.fehler.append(nichtGelesen(teil, QStringLiteral("Sie lässt sich nicht entpacken oder ist größer "
                                                                "als %1 MB.")
                                                     .arg(kontoauszugHoechstgroesse / megabyte)));
        else
            nimmAuf(aus, *xml, teil);
    }
    if (dokumente == 0)
        aus.fehler.append(nichtGelesen(datei, QStringLiteral("Sie enthält keine XML-Datei.")));
}

}  // namespace

// The result is never a failure as a whole: each path either adds its documents or adds messages,
// and the loop goes on to the next path.
Kontoauszugdateien KontoauszuegeLesen(const QStringList& pfade)
{
    Kontoauszugdateien aus;
    for (const QString& pfad : pfade) {
        // Messages name only the file, not its folder.
        const QString datei = QFileInfo(pfad).fileName();
        const QString zuGross =
            nichtGelesen(datei, QStringLiteral("Sie ist größer als %1 MB.").arg(kontoauszugHoechstgroesse / megabyte));
        QFile f(pfad);
        // The size is checked before opening, so a file already known to be over the limit is
        // never read.
        if (f.size() > kontoauszugHoechstgroesse) {
            aus.fehler.append(zuGross);
            continue;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            aus.fehler.append(nichtGelesen(datei, QStringLiteral("Sie lässt sich nicht öffnen.")));
            continue;
        }
        // At most one byte beyond the limit, however the file grew since its size was looked at.
        const QByteArray inhalt = f.read(kontoauszugHoechstgroesse + 1);
        // read returns at most one byte more than the limit, so a larger result means the file
        // grew past the limit after the size check. Whether it is a zip archive is decided from
        // the content, not from the name.
        if (inhalt.size() > kontoauszugHoechstgroesse)
            aus.fehler.append(zuGross);
        else if (istZip(inhalt))
            nimmZipAuf(aus, inhalt, datei);
        else
            nimmAuf(aus, inhalt, datei);
    }
    return aus;
}
