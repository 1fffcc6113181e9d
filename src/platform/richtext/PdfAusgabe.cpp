/*
 * Writes a document, or pages already set, as a PDF through QSaveFile, so a file already at the
 * path is replaced only by a complete PDF. The document is set on a writer without a file, which
 * measures like the writer of the file.
 */
#include "platform/richtext/PdfAusgabe.h"

#include "platform/core/Dateirechte.h"
#include "platform/richtext/Seitensatz.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace pdfausgabe {

bool schreibe(const QTextDocument& dokument, const Seitenformat& seite, const QString& pfad,
              const QString& seitenzahlen, QString* fehler)
{
    // set on a writer like the file's: same paper, same resolution
    QPdfWriter masstab{QString()};
    Seitensatz satz(dokument, seite, masstab);
    satz.setzeSeitenzahlen(seitenzahlen);
    return schreibe(satz, pfad, fehler);
}

bool schreibe(const Seitensatz& satz, const QString& pfad, QString* fehler)
{
    QSaveFile datei(pfad);
    // Setting the file permissions is part of success: if they cannot be set, nothing is written.
    bool gut = datei.open(QIODevice::WriteOnly) && datei.setPermissions(Dateirechte(pfad, Dateiart::Weitergabe));
    if (gut) {
        // The check comes after the file is opened, and cancelWriting drops the temporary file, so
        // an existing file at the path stays untouched.
        if (satz.seitenzahl() < 1) {
            // an empty file is no PDF, and no success either
            datei.cancelWriting();
            if (fehler)
                *fehler = QStringLiteral("Die PDF-Datei „%1“ wurde nicht geschrieben: Das Dokument hat keine Seite.")
                              .arg(QDir::toNativeSeparators(pfad));
            return false;
        }
        QPdfWriter pdf(&datei);
        pdf.setCreator(QStringLiteral("Domaro"));
        // The file is committed only after printing succeeded; otherwise the temporary file is not
        // committed and the old file stays.
        gut = satz.drucke(pdf) && datei.commit();
    }
    if (!gut && fehler)
        *fehler = QStringLiteral("Die PDF-Datei „%1“ konnte nicht geschrieben werden: %2")
                      .arg(QDir::toNativeSeparators(pfad), datei.errorString());
    return gut;
}

}  // namespace pdfausgabe
