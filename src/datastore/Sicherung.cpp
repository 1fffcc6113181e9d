/*
 * Writes, reads and restores gzip-compressed backups made by mariadb-dump. Writing streams the
 * dump's output through zlib into a QSaveFile, behind a header of comment lines giving the marker,
 * program, schema, date and database. Reading inflates the whole file, checks the marker, parses
 * the header and requires the dump's closing line. Restoring renames every table of the dump to
 * its twin and loads it with the mariadb client. It then merges the trail's twins into the live
 * trail, swaps the other twins in, recreates the trail's triggers and records the restore. Both
 * programs receive the connection data through a private temporary option file instead of the
 * command line.
 */
#include "datastore/Sicherung.h"

#include "datastore/Protokolleinrichtung.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/TDaten.h"
#include "datastore/Umstellung.h"
#include "datastore/Verschluesselung.h"
#include "platform/core/Dateirechte.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <zlib.h>

namespace {

constexpr auto kennung = QLatin1StringView("-- Domaro-Sicherung\n");
constexpr auto dumpEnde = QLatin1StringView("-- Dump completed");
// 64 KiB, used for the zlib buffers and for each piece fed to the client.
constexpr int blockGroesse = 1 << 16;

// An option file of the server's clients, readable by this user only
// (QTemporaryFile creates it 0600); removed when it goes out of scope.
class Optionsdatei {
public:
    explicit Optionsdatei(const Datenquelle& q)
    {
        // If the temporary file cannot be opened, ok_ stays false and nothing is written.
        if (!datei_.open())
            return;
        QString text = QStringLiteral("[client]\n");
        // Empty values are left out. Backslash and double quote are escaped, so the password a"b
        // is written as password="a\"b".
        const auto zeile = [&](const char* name, const QString& wert) {
            if (wert.isEmpty())
                return;
            QString maskiert = wert;
            maskiert.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            text += QLatin1StringView(name) + u"=\"" + maskiert + u"\"\n";
        };
        zeile("host", q.server);
        // A port of zero or below is omitted, leaving the client's default.
        zeile("port", q.port > 0 ? QString::number(q.port) : QString());
        zeile("socket", q.socket);
        zeile("user", q.benutzer);
        zeile("password", q.passwort);
        zeile("default-character-set", QStringLiteral("utf8mb4"));
        for (const auto& [name, wert] : TlsOptionszeilen(q.tls))
            zeile(name.toLatin1().constData(), wert);
        // The file is flushed but stays open and on disk under its name, so a client started while
        // this object lives can read it.
        ok_ = datei_.write(text.toUtf8()) >= 0 && datei_.flush();
    }
    bool ok() const { return ok_; }
    QString argument() const { return u"--defaults-extra-file=" + datei_.fileName(); }

private:
    QTemporaryFile datei_;
    bool ok_ = false;
};

QString prozessFehler(QProcess& p, const QString& programm)
{
    // A program that failed to start gets an installation hint. Otherwise its stderr is reported,
    // or its exit code when stderr is empty.
    if (p.error() == QProcess::FailedToStart)
        return programm + u" ließ sich nicht starten (Paket mariadb-client installiert?).";
    const QString text = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return programm + u" meldet: " + (text.isEmpty() ? u"Abbruch mit Code " + QString::number(p.exitCode()) : text);
}

// Feeds one chunk to deflate and writes each output block. The loop repeats while deflate filled
// the whole buffer, since more output may be pending. With Z_FINISH it also writes the gzip
// trailer. An empty chunk with Z_NO_FLUSH writes nothing.
bool packe(z_stream& z, const QByteArray& ein, int modus, QSaveFile& aus)
{
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ein.constData()));
    z.avail_in = uInt(ein.size());
    char puffer[blockGroesse];
    do {
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        // Only Z_STREAM_ERROR is failure; Z_BUF_ERROR just means deflate had nothing to do.
        if (deflate(&z, modus) == Z_STREAM_ERROR)
            return false;
        if (aus.write(puffer, qint64(sizeof puffer - z.avail_out)) < 0)
            return false;
    } while (z.avail_out == 0);
    return true;
}

// gzip detects a cut or altered file by its length and CRC at the end.
bool entpacke(const QByteArray& gepackt, QByteArray* klar)
{
    z_stream z{};
    // A window of 15 plus 16 accepts the gzip wrapper only, so a raw or zlib stream is rejected.
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.constData()));
    z.avail_in = uInt(gepackt.size());
    char puffer[blockGroesse];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        rc = inflate(&z, Z_NO_FLUSH);
        klar->append(puffer, qsizetype(sizeof puffer - z.avail_out));
        // Z_BUF_ERROR with no input left means the file ended before the stream did; the loop
        // stops and the result is false. Any other error also ends the loop, because rc is no
        // longer Z_OK.
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    // The stream must have ended and no bytes may follow it, so trailing data also counts as
    // damage.
    const bool ganz = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return ganz;
}

QByteArray kopf(const Datenquelle& q, int schema)
{
    // The date is local time in ISO form; SicherungLesen parses the same form back.
    return (kennung + u"-- Programm: Domaro " + QStringLiteral(DOMARO_VERSION) + u"\n-- Schema: "
            + QString::number(schema) + u"\n-- Datum: "
            + QDateTime::currentDateTime().toString(Qt::ISODate) + u"\n-- Datenbank: " + q.datenbank + u"\n")
        .toUtf8();
}

// Lines that name a table get the twin's name instead; data lines are left alone.
QByteArray aufZwillinge(const QByteArray& dump, QStringList* tabellen)
{
    // Statement openings as mariadb-dump writes them; a line is changed only if it starts with one
    // of them exactly.
    static const QByteArray anfaenge[] = {"DROP TABLE IF EXISTS `", "CREATE TABLE `", "LOCK TABLES `",
                                          "INSERT INTO `", "/*!40000 ALTER TABLE `"};
    const QByteArray vorsatz(zwillingsVorsatz);
    QByteArray ergebnis;
    ergebnis.reserve(dump.size() + 4096);
    qsizetype pos = 0;
    while (pos < dump.size()) {
        qsizetype ende = dump.indexOf('\n', pos);
        ende = ende < 0 ? dump.size() : ende + 1;
        const QByteArrayView zeile(dump.constData() + pos, ende - pos);
        bool ersetzt = false;
        for (const QByteArray& anfang : anfaenge) {
            if (!zeile.startsWith(anfang))
                continue;
            // With twin prefix V, "CREATE TABLE `konto` (" becomes "CREATE TABLE `Vkonto` (". The
            // rest of the line is copied unchanged.
            ergebnis.append(anfang).append(vorsatz).append(zeile.sliced(anfang.size()));
            if (anfang.startsWith("CREATE")) {
                const QByteArrayView rest = zeile.sliced(anfang.size());
                // Each CREATE line records the table name without the prefix, up to the next
                // backtick. If there is no backtick, the name is empty, and the name check in
                // SicherungEinspielen rejects it.
                tabellen->append(QString::fromUtf8(rest.first(std::max<qsizetype>(0, rest.indexOf('`')))));
            }
            ersetzt = true;
            break;
        }
        if (!ersetzt)
            ergebnis.append(zeile);
        pos = ende;
    }
    return ergebnis;
}

}  // namespace

// Packs the header, then the dump's output as it arrives. The file replaces any earlier one only
// on commit, after both the dump and the writing succeeded.
bool SicherungSchreiben(const Datenquelle& quelle, int schema, const QString& datei, QString* fehler,
                        const Bytemelder& fortschritt)
{
    const auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    Optionsdatei optionen(quelle);
    if (!optionen.ok())
        return scheitern(QStringLiteral("Die temporäre Optionsdatei ließ sich nicht schreiben."));
    QSaveFile aus(datei);
    if (!aus.open(QIODevice::WriteOnly))
        return scheitern(u"Die Datei " + datei + u" lässt sich nicht schreiben: " + aus.errorString());
    // The private permissions are set before any content is written.
    aus.setPermissions(Dateirechte(datei, Dateiart::Privat));

    z_stream z{};
    // Level 6, and window bits 15 plus 16 for a gzip wrapper that entpacke requires.
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    bool ok = packe(z, kopf(quelle, schema), Z_NO_FLUSH, aus);

    QProcess dump;
    // --single-transaction reads a consistent InnoDB snapshot without locking tables, so clients
    // may keep writing during the backup.
    dump.start(QStringLiteral("mariadb-dump"),
               {optionen.argument(), QStringLiteral("--single-transaction"), QStringLiteral("--skip-lock-tables"),
                QStringLiteral("--hex-blob"), QStringLiteral("--default-character-set=utf8mb4"),
                QStringLiteral("--skip-add-locks"),
                // The audit trail's triggers belong to the program's schema:
                // a restore creates them anew on the tables it swaps in.
                QStringLiteral("--skip-triggers"), quelle.datenbank});
    qint64 gelesen = 0;
    // Polls every 200 ms. Progress reports the uncompressed bytes read so far.
    while (ok && dump.state() != QProcess::NotRunning) {
        dump.waitForReadyRead(200);
        const QByteArray stueck = dump.readAllStandardOutput();
        gelesen += stueck.size();
        ok = packe(z, stueck, Z_NO_FLUSH, aus);
        if (fortschritt && !stueck.isEmpty())
            fortschritt(gelesen);
    }
    // A file that cannot be written stops the dump, which would otherwise
    // wait for its full pipe forever.
    if (!ok)
        dump.kill();
    dump.waitForFinished(-1);
    // Output left after the process ends is packed with Z_FINISH, which closes the gzip stream.
    ok = ok && packe(z, dump.readAllStandardOutput(), Z_FINISH, aus);
    deflateEnd(&z);
    // Process failures are checked only after a successful write; a dump killed because of a write
    // error is reported as that write error.
    if (ok && (dump.error() == QProcess::FailedToStart || dump.exitStatus() != QProcess::NormalExit
               || dump.exitCode() != 0)) {
        // cancelWriting leaves any file already at that path untouched.
        aus.cancelWriting();
        return scheitern(prozessFehler(dump, QStringLiteral("mariadb-dump")));
    }
    if (!ok || !aus.commit())
        return scheitern(u"Die Datei " + datei + u" ließ sich nicht vollständig schreiben: " + aus.errorString());
    return true;
}

// Loads and inflates the whole file in memory. The header fields are filled as they are found, and
// dump receives everything after the header.
bool SicherungLesen(const QString& datei, Sicherungskopf* kopf, QByteArray* dump, QString* fehler)
{
    const auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return scheitern(u"Die Datei " + datei + u" lässt sich nicht lesen: " + f.errorString());
    QByteArray klar;
    if (!entpacke(f.readAll(), &klar))
        return scheitern(u"Die Datei " + datei + u" ist beschädigt oder unvollständig.");
    if (!klar.startsWith(kennung.latin1()))
        return scheitern(u"Die Datei " + datei + u" ist keine Sicherung von Domaro.");
    qsizetype pos = kennung.size();
    // Reads comment lines while they name a known field. The first other line ends the header, and
    // the dump starts there.
    while (pos < klar.size() && klar.mid(pos, 3) == "-- ") {
        const qsizetype ende = klar.indexOf('\n', pos);
        const QString zeile = QString::fromUtf8(klar.mid(pos + 3, ende - pos - 3));
        // The value is everything after the first ": ", so a value may itself contain ": ".
        const QString wert = zeile.section(QStringLiteral(": "), 1);
        if (zeile.startsWith(u"Programm: "))
            kopf->programm = wert;
        else if (zeile.startsWith(u"Schema: "))
            kopf->schema = wert.toInt();
        else if (zeile.startsWith(u"Datum: "))
            kopf->datum = QDateTime::fromString(wert, Qt::ISODate);
        else if (zeile.startsWith(u"Datenbank: "))
            kopf->datenbank = wert;
        else
            break;
        pos = ende + 1;
    }
    // A positive schema is required, and the dump's completion line must appear somewhere in the
    // text.
    if (kopf->schema <= 0 || !klar.contains(dumpEnde.latin1()))
        return scheitern(u"Die Datei " + datei + u" ist beschädigt oder unvollständig.");
    *dump = klar.mid(pos);
    return true;
}

bool SicherungEinspielen(TDaten& daten, const QString& datei, QString* fehler, const Bytemelder& fortschritt)
{
    const auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    Sicherungskopf kopf;
    QByteArray dump;
    if (!SicherungLesen(datei, &kopf, &dump, fehler))
        return false;
    // Only exactly the current schema is accepted; both older and newer backups are refused.
    if (kopf.schema != schemaStand)
        return scheitern(u"Die Sicherung hat den Schemastand " + QString::number(kopf.schema)
                         + u", dieses Programm den Stand " + QString::number(schemaStand)
                         + u". Sie wird nicht eingespielt.");
    QStringList tabellen;
    const QByteArray zwillinge = aufZwillinge(dump, &tabellen);
    // Every name the dump creates must be 1 to 52 letters, digits or underscores before anything
    // touches the database.
    static const QRegularExpression tabellenname(QStringLiteral("^[A-Za-z0-9_]{1,52}$"));
    if (tabellen.isEmpty())
        return scheitern(u"Die Datei " + datei + u" enthält keine Tabellen.");
    for (const QString& t : tabellen)
        if (!tabellenname.match(t).hasMatch())
            return scheitern(u"Die Datei " + datei + u" nennt eine unzulässige Tabelle: " + t);

    Optionsdatei optionen(daten.quelleDesKnotens());
    if (!optionen.ok())
        return scheitern(QStringLiteral("Die temporäre Optionsdatei ließ sich nicht schreiben."));
    try {
        // Twins are discarded before loading, and again if the load fails.
        ZwillingeVerwerfen(daten, tabellen);
        QProcess client;
        client.start(QStringLiteral("mariadb"), {optionen.argument(), QStringLiteral("--batch"),
                                                  daten.datenquelle().datenbank});
        if (!client.waitForStarted(-1))
            return scheitern(prozessFehler(client, QStringLiteral("mariadb")));
        // Writes 64 KiB at a time and waits until each piece is taken. For 150000 bytes, progress
        // reports 65536, 131072, then 150000.
        for (qsizetype pos = 0; pos < zwillinge.size(); pos += blockGroesse) {
            client.write(zwillinge.mid(pos, blockGroesse));
            while (client.bytesToWrite() > 0 && client.waitForBytesWritten(-1)) {
            }
            if (fortschritt)
                fortschritt(std::min(pos + blockGroesse, zwillinge.size()));
        }
        client.closeWriteChannel();
        client.waitForFinished(-1);
        // Only twins were written, so dropping them leaves the live tables as they were.
        if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
            const QString grund = prozessFehler(client, QStringLiteral("mariadb"));
            ZwillingeVerwerfen(daten, tabellen);
            return scheitern(grund + u"\nDie Datenbank ist unverändert.");
        }
        // The trail is not replaced: it keeps what was recorded since the backup.
        const QStringList ergaenzt = ProtokollAusZwillingenErgaenzen(daten, tabellen);
        QStringList einsetzen = tabellen;
        for (const QString& t : ergaenzt)
            einsetzen.removeAll(t);
        ZwillingeEinsetzen(daten, einsetzen);
        ZwillingeVerwerfen(daten, ergaenzt);
    } catch (const DatenbankFehler& f) {
        return scheitern(f.text);
    }
    QString grund;
    // The dump carries no triggers and the swapped-in tables have none, so the trail's triggers
    // are created again here.
    if (!ProtokollEinrichten(daten, &grund))
        return scheitern(u"Das Änderungsprotokoll ließ sich nicht wieder einrichten: " + grund);
    try {
        // The absolute path is recorded, so the entry names the file independent of the working
        // directory.
        WiederherstellungProtokollieren(daten, QFileInfo(datei).absoluteFilePath(), kopf.datum);
    } catch (const DatenbankFehler& f) {
        return scheitern(u"Die Datenbank ist wiederhergestellt, die Wiederherstellung ließ sich aber nicht "
                         u"im Änderungsprotokoll vermerken: " + f.text);
    }
    return true;
}

QString SicherungsdateiVorschlag(const QString& datenbank, const QDateTime& jetzt)
{
    // The database name, then the time as yyyyMMdd-HHmmss, so names of one database sort by time.
    return u"domaro-" + datenbank + u"-" + jetzt.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u".sql.gz";
}
