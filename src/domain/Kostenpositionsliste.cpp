/*
 * Reads and writes the cost item list file line by line. Reading decodes each line as UTF-8 or,
 * failing that, byte by byte as Windows-1252, and rejects over-long lines and control characters.
 * Writing encodes each non-blank designation to Windows-1252, ends it with CR LF and replaces the
 * file only when everything succeeded.
 */
#include "domain/Kostenpositionsliste.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Dateirechte.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

// Far beyond any designation; a longer line means the file is something else.
constexpr qint64 laengsteZeile = 1000;

// Tab is the only control character allowed; DEL counts as one.
bool istSteuerzeichen(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7F;
}

QString alsText(const QByteArray& zeile)
{
    // Stateless, so each line is judged on its own: one invalid byte sends that line, and only
    // that line, to the Windows-1252 path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(zeile);
    if (!utf8.hasError())
        return text;
    QString cp1252;
    cp1252.reserve(zeile.size());
    for (const char byte : zeile)
        cp1252.append(cp1252::alsUnicode(static_cast<unsigned char>(byte)));
    return cp1252;
}

QString keineListe(const QString& pfad, qsizetype zeile, const char* grund)
{
    return QStringLiteral("Die Datei „%1“ ist keine Kostenpositionsliste: Zeile %2 %3.")
        .arg(QFileInfo(pfad).fileName())
        .arg(zeile)
        .arg(QString::fromUtf8(grund));
}

}  // namespace

Kostenpositionsliste::Gelesen Kostenpositionsliste::lies(const QString& pfad, int hoechstens)
{
    Gelesen ergebnis;
    const QFileInfo info(pfad);
    if (!info.exists()) {
        ergebnis.fehler = QStringLiteral("Die Kostenpositionsliste „%1“ gibt es nicht.").arg(pfad);
        return ergebnis;
    }
    QFile datei(pfad);
    if (info.isDir() || !datei.open(QIODevice::ReadOnly)) {
        ergebnis.fehler = QStringLiteral("Die Kostenpositionsliste „%1“ kann nicht gelesen werden.").arg(pfad);
        return ergebnis;
    }
    QStringList& zeilen = ergebnis.bezeichnungen;
    while (zeilen.size() < hoechstens && !datei.atEnd()) {
        QByteArray zeile = datei.readLine(laengsteZeile + 3);
        // A read that stops before a newline while data remains means the line passed the limit;
        // the reported line number is 1-based, the one after those already accepted.
        if (!zeile.endsWith('\n') && !datei.atEnd()) {
            ergebnis = {{}, keineListe(pfad, zeilen.size() + 1, "ist zu lang")};
            return ergebnis;
        }
        // Strips LF, CR LF or any run of trailing CRs, so files with either line ending read
        // alike.
        while (zeile.endsWith('\n') || zeile.endsWith('\r'))
            zeile.chop(1);
        // A UTF-8 byte order mark is dropped from the first line only, before decoding, so it
        // never becomes part of the first designation.
        if (zeilen.isEmpty() && zeile.startsWith("\xEF\xBB\xBF"))
            zeile.remove(0, 3);
        const QString text = alsText(zeile);
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return istSteuerzeichen(c.unicode()); })) {
            ergebnis = {{}, keineListe(pfad, zeilen.size() + 1, "enthält Steuerzeichen")};
            return ergebnis;
        }
        zeilen.append(text);
    }
    // A read error discards what was read so far, like the other failures, so bezeichnungen is
    // empty whenever fehler is set.
    if (datei.error() != QFileDevice::NoError)
        ergebnis = {{}, QStringLiteral("Die Kostenpositionsliste „%1“ kann nicht gelesen werden.").arg(pfad)};
    return ergebnis;
}

QString Kostenpositionsliste::schreibe(const QString& pfad, const QStringList& bezeichnungen)
{
    QByteArray inhalt;
    for (const QString& bezeichnung : bezeichnungen) {
        // Blank entries are dropped here, although lies keeps blank lines as editor rows.
        if (bezeichnung.trimmed().isEmpty())
            continue;
        for (qsizetype i = 0; i < bezeichnung.size(); ++i) {
            const char16_t c = bezeichnung[i].unicode();
            // Control characters are refused like characters Windows-1252 lacks, so lies accepts
            // every file schreibe wrote.
            const int byte = istSteuerzeichen(c) ? -1 : cp1252::alsByte(c);
            if (byte < 0) {
                // For a character outside the BMP the message quotes the whole surrogate pair
                // rather than half of it.
                const qsizetype laenge = bezeichnung[i].isHighSurrogate() ? 2 : 1;
                return QStringLiteral("Das Zeichen „%1“ in „%2“ kann eine Kostenpositionsliste nicht "
                                      "aufnehmen. Bitte ändern Sie die Bezeichnung.")
                    .arg(bezeichnung.mid(i, laenge), bezeichnung);
            }
            inhalt.append(char(byte));
        }
        inhalt.append("\r\n");
    }
    QSaveFile datei(pfad);
    // Nothing replaces the old file until commit succeeds; a failure at any earlier step leaves it
    // as it was.
    if (!datei.open(QIODevice::WriteOnly) || !datei.setPermissions(Dateirechte(pfad, Dateiart::Weitergabe))
        || datei.write(inhalt) != inhalt.size() || !datei.commit())
        return QStringLiteral("Die Kostenpositionsliste „%1“ kann nicht geschrieben werden.").arg(pfad);
    return {};
}
