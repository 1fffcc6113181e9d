/*
 * Opens a ZIP held in memory read-only with libzip and reads single entries under a size cap;
 * zipGroessenPruefen checks an opened archive's entry count, total unpacked size and compression
 * ratio against the given limits.
 */
#include "Ziparchiv.h"

#include <algorithm>

ZipArchiv zipOeffnen(const QByteArray& inhalt, int flags)
{
    zip_error_t fehler;
    zip_error_init(&fehler);
    // With freep 0, libzip neither copies nor frees the bytes, so `inhalt` must outlive the
    // archive.
    zip_source_t* quelle = zip_source_buffer_create(inhalt.constData(), zip_uint64_t(inhalt.size()), 0, &fehler);
    if (!quelle) {
        zip_error_fini(&fehler);
        return nullptr;
    }
    zip_t* archiv = zip_open_from_source(quelle, flags | ZIP_RDONLY, &fehler);
    zip_error_fini(&fehler);
    if (!archiv) {
        // A failed open leaves the source with the caller, so it is freed here.
        zip_source_free(quelle);
        return nullptr;
    }
    return ZipArchiv(archiv);
}

std::optional<QByteArray> zipTeil(zip_t* archiv, zip_uint64_t index, qint64 hoechstens)
{
    zip_stat_t info;
    if (zip_stat_index(archiv, index, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)
        || qint64(info.size) > hoechstens)
        return std::nullopt;
    zip_file_t* datei = zip_fopen_index(archiv, index, 0);
    if (!datei)
        return std::nullopt;
    // One byte more than claimed is asked for: a part that unpacks to more
    // than its header says is refused after that byte, not after gigabytes.
    QByteArray daten(qsizetype(info.size) + 1, Qt::Uninitialized);
    const zip_int64_t gelesen = zip_fread(datei, daten.data(), info.size + 1);
    zip_fclose(datei);
    // Exactly the claimed size must come back: with size 10, 11 bytes are asked for, and reading 9
    // or 11 refuses.
    if (gelesen != zip_int64_t(info.size))
        return std::nullopt;
    daten.chop(1);
    return daten;
}

std::optional<QByteArray> zipTeil(zip_t* archiv, const char* name, qint64 hoechstens)
{
    const zip_int64_t index = zip_name_locate(archiv, name, ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return zipTeil(archiv, zip_uint64_t(index), hoechstens);
}

std::optional<ZipVerstoss> zipGroessenPruefen(zip_t* archiv, const ZipGrenzen& g)
{
    const zip_int64_t teile = zip_get_num_entries(archiv, 0);
    if (teile < 0)
        return ZipVerstoss{ZipVerstoss::Beschaedigt, QString()};
    if (teile > g.teile)
        return ZipVerstoss{ZipVerstoss::ZuVieleTeile, QString()};
    qint64 gesamt = 0;
    for (zip_int64_t i = 0; i < teile; ++i) {
        zip_stat_t info;
        if (zip_stat_index(archiv, zip_uint64_t(i), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)
            || !(info.valid & ZIP_STAT_COMP_SIZE))
            return ZipVerstoss{ZipVerstoss::Beschaedigt, QString()};
        // Each size is capped at the limit plus one, so one huge claimed entry cannot overflow the
        // running total before the check below stops it.
        const qint64 groesse = qint64(std::min<zip_uint64_t>(info.size, zip_uint64_t(g.entpackt) + 1));
        gesamt += groesse;
        if (gesamt > g.entpackt)
            return ZipVerstoss{ZipVerstoss::ZuGross, QString()};
        // Small entries skip the ratio test; with verhaeltnis 100, a 50 MB entry packed into 100
        // KB exceeds 10 MB and is reported by name, if above ohneVerhaeltnisBis.
        if (groesse > g.ohneVerhaeltnisBis && groesse > qint64(info.comp_size) * g.verhaeltnis)
            return ZipVerstoss{ZipVerstoss::ZuDicht, QString::fromUtf8(info.name)};
    }
    return std::nullopt;
}

bool istZip(const QByteArray& inhalt)
{
    // A local file header, or the end record of an empty archive.
    return inhalt.startsWith("PK\x03\x04") || inhalt.startsWith("PK\x05\x06");
}
