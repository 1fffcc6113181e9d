// The cost item list file: Windows-1252 with CR LF on disk, blank rows left
// out on saving, no more lines read than the editor has rows, and a clear
// German text for every file that cannot serve as a list.

#include "domain/Kostenpositionsliste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Raw bytes of the file, empty when it cannot be opened.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes past schreibe to plant files of other origin; a failed QVERIFY here leaves only
// this helper, while the test records the failure.
void schreibeRoh(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class TestKostenpositionsliste : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    QString datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void umlauteAlsWindows1252()
    {
        const QString pfad = datei("umlaute.kpf");
        const QStringList liste = {QStringLiteral("Grundstück u. NK"), QStringLiteral("Zinsen u. Geb./Fin."),
                                   QStringLiteral("Außenanlagen – Gärten 5 €")};
        // schreibe returns an empty string on success and the error text otherwise.
        QCOMPARE(Kostenpositionsliste::schreibe(pfad, liste), QString());
        // One byte per character, and every line, the last included, ends in CR LF.
        QCOMPARE(inhalt(pfad), QByteArray("Grundst\xFC" "ck u. NK\r\nZinsen u. Geb./Fin.\r\n"
                                          "Au\xDF" "enanlagen \x96 G\xE4rten 5 \x80\r\n"));
        const Kostenpositionsliste::Gelesen gelesen = Kostenpositionsliste::lies(pfad, 50);
        QCOMPARE(gelesen.fehler, QString());
        QCOMPARE(gelesen.bezeichnungen, liste);
    }

    void leereZeilenEntfallenBeimSpeichern()
    {
        const QString pfad = datei("luecken.kpf");
        // Empty and blank-only entries are dropped, while " Dach " keeps its surrounding spaces.
        QCOMPARE(Kostenpositionsliste::schreibe(pfad, {QStringLiteral("Erdarbeiten"), QStringLiteral("Rohbau"),
                                                       QString(), QStringLiteral(" Dach "), QStringLiteral(" \t "),
                                                       QStringLiteral("Fassade")}),
                 QString());
        QCOMPARE(inhalt(pfad), QByteArray("Erdarbeiten\r\nRohbau\r\n Dach \r\nFassade\r\n"));
        // An empty list still writes the file, leaving it empty.
        QCOMPARE(Kostenpositionsliste::schreibe(pfad, {}), QString());
        QCOMPARE(inhalt(pfad), QByteArray());
    }

    void liestHoechstensSovielWieVerlangt()
    {
        const QString pfad = datei("lang.kpf");
        QStringList sechzig;
        for (int i = 1; i <= 60; ++i)
            sechzig.append(QStringLiteral("Position %1").arg(i));
        QCOMPARE(Kostenpositionsliste::schreibe(pfad, sechzig), QString());
        // With 60 lines on disk and a limit of 50, the first 50 come back without error; a limit
        // of 0 yields an empty list.
        const Kostenpositionsliste::Gelesen gelesen = Kostenpositionsliste::lies(pfad, 50);
        QCOMPARE(gelesen.fehler, QString());
        QCOMPARE(gelesen.bezeichnungen, sechzig.first(50));
        QCOMPARE(Kostenpositionsliste::lies(pfad, 0).bezeichnungen, QStringList());
    }

    void dateienAndererHerkunft_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("zeilen");
        // Reading accepts LF alone and a last line without an ending.
        QTest::newRow("nur LF, ohne letztes Zeilenende")
            << QByteArray("Rohbau\nDach") << QStringList{QStringLiteral("Rohbau"), QStringLiteral("Dach")};
        // Unlike writing, reading keeps empty and blank lines, so row positions match the file.
        QTest::newRow("leere Zeilen bleiben Zeilen")
            << QByteArray("Rohbau\r\n\r\n  \r\nDach\r\n")
            << QStringList{QStringLiteral("Rohbau"), QString(), QStringLiteral("  "), QStringLiteral("Dach")};
        // UTF-8 text, with or without a byte order mark, is read as UTF-8 rather than as the
        // single-byte encoding.
        QTest::newRow("UTF-8") << QByteArray("Grundst\xC3\xBC" "ck u. NK\n")
                               << QStringList{QStringLiteral("Grundstück u. NK")};
        QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF" "Au\xC3\x9F" "enanlagen\r\n")
                                       << QStringList{QStringLiteral("Außenanlagen")};
        QTest::newRow("leere Datei") << QByteArray() << QStringList();
    }

    void dateienAndererHerkunft()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, zeilen);
        const QString pfad = datei("fremd.kpf");
        schreibeRoh(pfad, bytes);
        const Kostenpositionsliste::Gelesen gelesen = Kostenpositionsliste::lies(pfad, 50);
        QCOMPARE(gelesen.fehler, QString());
        QCOMPARE(gelesen.bezeichnungen, zeilen);
    }

    void unbrauchbareDateien_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("bytes");  // written to `pfad` when not empty
        QTest::addColumn<QString>("fehler");
        // Missing file and unreadable path give different texts, both with the full path.
        QTest::newRow("fehlt") << datei("fehlt.kpf") << QByteArray()
                               << QStringLiteral("Die Kostenpositionsliste „%1“ gibt es nicht.").arg(datei("fehlt.kpf"));
        QTest::newRow("Ordner") << ordner_.path() << QByteArray()
                                << QStringLiteral("Die Kostenpositionsliste „%1“ kann nicht gelesen werden.")
                                       .arg(ordner_.path());
        // Content errors name only the file name and the 1-based line with the problem.
        QTest::newRow("binär") << datei("bild.kpf") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                               << QStringLiteral("Die Datei „bild.kpf“ ist keine Kostenpositionsliste: "
                                                 "Zeile 2 enthält Steuerzeichen.");
        // A 5000-character second line is refused as too long.
        QTest::newRow("Zeile zu lang") << datei("lang.kpf") << QByteArray("Rohbau\r\n") + QByteArray(5000, 'x')
                                       << QStringLiteral("Die Datei „lang.kpf“ ist keine Kostenpositionsliste: "
                                                         "Zeile 2 ist zu lang.");
    }

    void unbrauchbareDateien()
    {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fehler);
        // Rows with no bytes write nothing, so the missing file stays missing and the directory
        // stays a directory.
        if (!bytes.isEmpty())
            schreibeRoh(pfad, bytes);
        const Kostenpositionsliste::Gelesen gelesen = Kostenpositionsliste::lies(pfad, 50);
        QCOMPARE(gelesen.fehler, fehler);
        // On any error the list is empty, never partly filled.
        QCOMPARE(gelesen.bezeichnungen, QStringList());
    }

    void nichtDarstellbaresZeichenSchreibtNichts()
    {
        const QString pfad = datei("bleibt.kpf");
        schreibeRoh(pfad, "alt\r\n");
        // A character the single-byte encoding cannot hold fails the whole list, naming the
        // character and the designation.
        QCOMPARE(Kostenpositionsliste::schreibe(pfad, {QStringLiteral("Rohbau"), QStringLiteral("Dvořák-Haus")}),
                 QStringLiteral("Das Zeichen „ř“ in „Dvořák-Haus“ kann eine Kostenpositionsliste nicht "
                                "aufnehmen. Bitte ändern Sie die Bezeichnung."));
        // A character outside the basic plane is named whole in the message.
        QVERIFY(Kostenpositionsliste::schreibe(pfad, {QStringLiteral("Dach 🏠")}).contains(u"„🏠“"));
        // A line break inside a designation is refused, as it would split one item into two lines.
        QVERIFY(!Kostenpositionsliste::schreibe(pfad, {QStringLiteral("Zeile\nUmbruch")}).isEmpty());
        // None of the refused writes touched the existing file.
        QCOMPARE(inhalt(pfad), QByteArray("alt\r\n"));
    }

    void unbeschreibbarerOrt()
    {
        const QString pfad = datei("gibt/es/nicht.kpf");
        // Missing directories are not created; the error names the full path.
        QCOMPARE(Kostenpositionsliste::schreibe(pfad, {QStringLiteral("Rohbau")}),
                 QStringLiteral("Die Kostenpositionsliste „%1“ kann nicht geschrieben werden.").arg(pfad));
    }
};

QTEST_GUILESS_MAIN(TestKostenpositionsliste)
#include "tst_kostenpositionsliste.moc"
