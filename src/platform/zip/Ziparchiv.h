#pragma once
// Zip archives read from memory. Before a part is unpacked, the sizes the
// archive claims are held against limits, so that a small file that
// unpacks to gigabytes (a zip bomb) is refused before it fills the memory;
// a part is unpacked only up to the size it claims.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <zip.h>

struct ZipSchliesser {
    void operator()(zip_t* archiv) const { zip_discard(archiv); }
};
using ZipArchiv = std::unique_ptr<zip_t, ZipSchliesser>;

// The archive in `inhalt`, read only (flags as zip_open takes them, for
// example ZIP_CHECKCONS); nullptr when it is no zip archive. `inhalt` must
// outlive the archive.
ZipArchiv zipOeffnen(const QByteArray& inhalt, int flags = 0);

// A part read whole; nothing when it claims more than `hoechstens` bytes or
// unpacks to another size than it claims.
std::optional<QByteArray> zipTeil(zip_t* archiv, zip_uint64_t index, qint64 hoechstens);
std::optional<QByteArray> zipTeil(zip_t* archiv, const char* name, qint64 hoechstens);

struct ZipGrenzen {
    qint64 entpackt;            // all parts together
    qint64 verhaeltnis;         // unpacked : packed, per part
    qint64 ohneVerhaeltnisBis;  // below this a part's ratio is of no concern
    qint64 teile;
};

// The first limit the archive's claims break.
struct ZipVerstoss {
    enum Art { Beschaedigt, ZuVieleTeile, ZuGross, ZuDicht };
    Art art;
    QString teil;  // the part's name for ZuDicht
};
std::optional<ZipVerstoss> zipGroessenPruefen(zip_t* archiv, const ZipGrenzen& grenzen);

// Whether `inhalt` starts as a zip archive does.
bool istZip(const QByteArray& inhalt);
