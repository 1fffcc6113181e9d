// The form templates shipped in templates/: each opens, carries every
// placeholder its form fills and no other, reads the same in LibreOffice,
// and the letters put the recipient into the window of a DIN envelope.

#include "../support/Fremdprogramme.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfDokument.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks the RTF form templates in the source tree's templates directory. Each test loads a
// template with RtfDokument, either as shipped or after LibreOffice has converted it, and then
// inspects its text or a PDF printed from it. alleVorlagen lists each form's placeholders in
// replacement order, and datenfelder lists the field names that the clerk's own letters may use.
// The platzhalter and anschriftfeld rows run once on the shipped file and once on the copy
// LibreOffice saved back. libreOffice converts every template in one batch on its first call, and
// all later calls from any test only build paths into that shared output.
const QString vorlagen = QStringLiteral(DOMARO_QUELLE "/templates/");

// The placeholders each template's form replaces, in the order the steps
// replace them (a placeholder that begins with an earlier one would be cut
// apart by it).
struct Vorlage {
    // File name inside the templates directory, as a plain ASCII literal; it goes through
    // fromLatin1 wherever a QString is needed.
    const char* datei;
    // Both the presence check and the token match compare without regard to case, so $art and $ART
    // name the same step. The platzhalter test checks this order: no later token may begin with an
    // earlier entry.
    QStringList platzhalter;
};

// Built once on the first call and handed out by reference, so the data function, alleNamen and
// the LibreOffice batch all walk the same entries in the same order.
const QList<Vorlage>& alleVorlagen()
{
    static const QList<Vorlage> liste = {
        {"FreiWE.dat", {"$BT", "$EW", "$EO", "$PLZ", "$ESTR", "$BV", "$BE", "$UN", "$UD", "$NO", "$AG", "$GB", "$GK",
                        "$Nr", "$EUR", "$SM", u"$GÜ"_qs, "$KNT", "$BS", "$IN"}},
        {"FreiBV.dat", {"$AG", "$GB", "$BT", "$GK", "$Nr", "$EUR", "$SM", "$PRZNT", "$BV", "$KNT", "$BS", "$IN", "$ANL"}},
        {"PLEIN.dat", {"$DT", "$BT", "$BV", "$Nr"}},
        {"PLGA.dat", {"$DT", "$BT", "$BV", "$Nr"}},
        {"NotAnschr1.dat", {"$NA", "$NN", "$NS", "$NO", "$BR", "$BT", "$BV", "$hr", "$ANRDE", "$IN", "$ANL"}},
        {"NotAnschr2.dat", {"$NA", "$NN", "$NS", "$NO", "$BR", "$BT", "$BV", "$hr", "$ANRDE", "$IN", "$ANL"}},
        {"Vorrang.dat", {"$BT", "$BV", "$EW", "$AG", "$GB", "$GK", "$Nr", "$EUR", "$SM", "$BE", "$DAT", "$IN"}},
        {"Pfand.dat", {"$BT", "$BV", "$EW", "$AG", "$GB", "$GK", "$Nr", "$EUR", "$SM", "$ART", "$KB", "$DAT", "$IN"}},
        {"LoeBew.dat", {"$BT", "$BV", "$AG", "$GB", "$GK", "$Nr", "$EUR", "$SM", "$art", "$KB", "$DAT", "$IN"}},
        {"Sicherungsvereinbarung.dat", {"$BT", "$FB", "$EW", "$KV", "$BV", "$AG", "$GB", "$GK", "$DG", "$DL", "$AZ",
                                        "$VAL", "$BSK", "$IN", "$BLZ", "$DAT"}},
        {"SVErwerber.dat", {"$Anr", "$BR", "$BV", "$BT", "$BE", "$IN"}},
        {"SVBautraeger.dat", {"$Anr", "$BR", "$BV", "$EW", "$GS", "$BE", "$IN"}},
        {"Abtretung.dat", {"$Anr", "$BR", "$BV", "$BT", "$EW", "$AZ", "$BD", "$KV", "$UN", "$NT", "$BSKN", "$IN"}},
        {"Buergschaft.dat", {"$EW", "$NT", "$UKD", "$UN", "$BT", "$KP", "$HB", "$BSKN", "$DAT", "$AZ"}},
        {"Buchungsbeleg.dat", {"$BT", "$EW", "$BS", "$KN1", "$AZ", "$AK", "$Dat", "$In"}},
        {"SchreibenNotar.dat", {"$ANR", "$BR", "$BT", "$BV", "$EW", "$UKNR", "$UKDAT", "$IN", "$ANL"}},
        {"SchreibenErwerber.dat", {"$ANR", "$BT", "$BV", "$UKNR", "$UKDAT", "$NT", "$BR", "$IN", "$ANL"}},
    };
    return liste;
}

// Unlike the forms, it uses {Feld} fields instead of $ placeholders and already ends in .rtf.
// alleNamen puts it first, so LibreOffice converts it with the rest.
const QString musterbrief = QStringLiteral("Musterbrief Erwerber.rtf");

// The data fields of the clerk's own letters.
QStringList datenfelder()
{
    // The names the sample letter may use between braces; musterbriefMitDatenfeldern rejects any
    // braced word not in this list.
    QStringList felder = {
        "BTName1", "BTName2", "BTStrasse", "BTPLZ", "BTOrt", "BVBez", "BVEinheit", "BVGar", "BVSP", "BVTG",
        "BVSonst", "BVME", "BVFlaeche", "Anrede", "EWName1", "EWName2", "EWStrasse", "EWPLZ", "EWOrt", "GBAmt",
        "KVEinheitNr", "KVEinheitBez", "KVUrkDat", "KVUrkNr", "KVNotar", "KVNotKto", "KVSnderKto", "KVFlaeche",
        "RateErde", "RateRoh", "RateDach", "RateHeizng", "RateSani", "RateElektro", "RateFnstr", "RateInnen",
        "RateEstr", "RateFlies", "RateBezg", "RateFass", "RateFertig", "RateKP", "RateGarKP", "UrkFreiDat",
        "UrkPfndDat", "KPRest", "BankName1", "BankName2", "BankSitz", "BankBLZ", "Datum", "Bearbeiter"};
    // Numbered series are appended by loop, with the number where the format puts it: n = 2 gives
    // GBVon2, GmrkgStueck2 and KVGar2Bez.
    for (int n = 1; n <= 3; ++n)
        felder += {QString("GBVon%1").arg(n), QString("GBBand%1").arg(n), QString("GBNr%1").arg(n),
                   QString("GmrkgBez%1").arg(n), QString("GmrkgFlur%1").arg(n), QString("GmrkgStueck%1").arg(n),
                   QString("KVGar%1Bez").arg(n)};
    // Six land-charge pairs, from GrdschldNr1 with GrdschldBtrg1 up to GrdschldNr6 with
    // GrdschldBtrg6.
    for (int n = 1; n <= 6; ++n)
        felder += {QString("GrdschldNr%1").arg(n), QString("GrdschldBtrg%1").arg(n)};
    for (int n = 1; n <= 7; ++n)
        felder += QString("RateKfer%1").arg(n);
    for (int n = 1; n <= 4; ++n)
        felder += {QString("VrrngName%1").arg(n), QString("VrrngBetrag%1").arg(n), QString("VrrngDat%1").arg(n)};
    // Ten payment pairs, ZahlBetr1 with ZahlDat1 up to ZahlBetr10 with ZahlDat10.
    for (int n = 1; n <= 10; ++n)
        felder += {QString("ZahlBetr%1").arg(n), QString("ZahlDat%1").arg(n)};
    return felder;
}

// Runs a program, waits up to two minutes and returns its standard output decoded as UTF-8.
// Standard error and the exit code are not looked at, so a program that cannot start or prints
// nothing yields an empty string, and callers then find no words.
QString ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Splits at every run of whitespace and drops empty pieces, so line breaks, tabs and doubled
// blanks do not matter: "a", two line breaks and "b" give the two words a and b.
QStringList woerter(const QString& text)
{
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// A word of a PDF page with its box in millimetres from the top left corner.
struct Wort {
    QString text;
    // Coordinates as pdftotext reports them, with the origin at the top left and y growing
    // downward. top() is therefore the smaller y, and contains() against the window rectangle
    // works directly.
    QRectF mm;
};

// Runs pdftotext -bbox on page 1 only and reads its XHTML from standard output through the "-"
// target. Each word element becomes a Wort, in the order pdftotext lists them; the word search in
// anschriftfeld walks the list in that order.
QList<Wort> pdfWoerter(const QString& pdf)
{
    // Captures xMin, yMin, xMax, yMax and the text up to the next tag; the XHTML entities in that
    // text are undone below.
    static const QRegularExpression muster(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    // One point is 1/72 inch, so 25.4 / 72 ≈ 0.3528 mm: a yMin of 127.56 pt becomes 45 mm, the top
    // of the address window.
    constexpr double mmProPunkt = 25.4 / 72.0;
    QList<Wort> liste;
    auto treffer = muster.globalMatch(ausgabe("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"}));
    while (treffer.hasNext()) {
        const auto m = treffer.next();
        const QPointF oben(m.captured(1).toDouble() * mmProPunkt, m.captured(2).toDouble() * mmProPunkt);
        const QPointF unten(m.captured(3).toDouble() * mmProPunkt, m.captured(4).toDouble() * mmProPunkt);
        // "fi" and "fl" come out as ligatures
        QString text = m.captured(5).normalized(QString::NormalizationForm_KC);
        // Undoes pdftotext's XHTML escaping, so a word such as "&" compares equal to the plain
        // text searched for.
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        liste.append({text, QRectF(oben, unten)});
    }
    return liste;
}

}  // namespace

// All slots share one LibreOffice conversion held in this object, which QtTest keeps alive for the
// whole run.
class TstVorlagen : public QObject {
    Q_OBJECT

    QTemporaryDir m_libreOffice;
    // Set on the first call before converting, so the batch runs at most once even when it
    // produces nothing. Later calls then return paths whose files may be absent, and the tests
    // fail when they open them.
    bool m_umgewandelt = false;

    // Every template as LibreOffice reads it ("txt") and saves it back as a
    // bank's clerk would after an edit ("rtf"), converted once; empty
    // without LibreOffice.
    QString libreOffice(const QString& name, const QString& endung)
    {
        // An empty result means no Writer was found, and the caller then skips with the text of
        // fremd::fehlt.
        const QString soffice = fremd::soffice(fremd::LibreOffice::Writer);
        if (soffice.isEmpty())
            return {};
        if (!m_umgewandelt) {
            m_umgewandelt = true;
            QStringList dateien;
            for (const QString& vorlage : alleNamen()) {
                // The copies carry .rtf in the temporary directory, so each converted output keeps
                // the same base name and its path can be built by swapping the ending.
                const QString rtf = m_libreOffice.filePath(QString(vorlage).replace(".dat", ".rtf"));
                QFile::copy(vorlagen + vorlage, rtf);
                dateien.append(rtf);
            }
            // Two passes over all files: plain text in UTF-8 for the word comparison, and RTF for
            // the saved-back copies that the placeholder and address tests load.
            for (const QString& format : {QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("rtf")}) {
                QProcess p;
                p.setWorkingDirectory(m_libreOffice.path());
                // A private profile under the temporary directory keeps the headless run off the
                // user's own LibreOffice profile. The output directory is the first three
                // characters of the format, so "txt:Text (encoded):UTF8" writes into txt and "rtf"
                // into rtf.
                p.start(soffice, QStringList{"-env:UserInstallation=file://" + m_libreOffice.filePath("profil"),
                                             "--headless", "--convert-to", format, "--outdir",
                                             m_libreOffice.filePath(format.left(3))}
                                     + dateien);
                // One process converts every file, so each pass may take up to five minutes.
                p.waitForFinished(300000);
            }
        }
        // Maps a template name to its converted file: Pfand.dat with rtf gives rtf/Pfand.rtf. The
        // sample letter has no .dat, so with txt only its .rtf is swapped, giving txt/Musterbrief
        // Erwerber.txt.
        return m_libreOffice.filePath(endung + "/" + QString(name).replace(".dat", "." + endung).replace(".rtf", "." + endung));
    }

    // The sample letter first, then the forms in table order; the conversion and the word
    // comparison both walk this list.
    static QStringList alleNamen()
    {
        QStringList namen{musterbrief};
        for (const Vorlage& v : alleVorlagen())
            namen.append(QString::fromLatin1(v.datei));
        return namen;
    }

private Q_SLOTS:
    // Every form appears twice, once as shipped and once after LibreOffice saved it back, with
    // rows named like "Pfand.dat nach LibreOffice".
    void platzhalter_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("platzhalter");
        QTest::addColumn<bool>("nachLibreOffice");
        for (bool nachLibreOffice : {false, true}) {
            for (const Vorlage& v : alleVorlagen())
                QTest::addRow("%s%s", v.datei, nachLibreOffice ? " nach LibreOffice" : "")
                    << QString::fromLatin1(v.datei) << v.platzhalter << nachLibreOffice;
        }
    }

    // Each template opens on A4 and holds every placeholder of its form; a
    // "$" word that no step replaces is a misspelt placeholder the letter
    // would print, and one that begins with a placeholder replaced before it
    // would be cut apart. So does a template LibreOffice saved back.
    void platzhalter()
    {
        QFETCH(QString, datei);
        QFETCH(QStringList, platzhalter);
        QFETCH(bool, nachLibreOffice);
        // Checks the directory listing first, so a missing template fails with its name rather
        // than with a load error.
        QVERIFY2(QDir(vorlagen).entryList(QDir::Files).contains(datei), qPrintable(datei + " fehlt"));
        QString pfad = vorlagen + datei;
        if (nachLibreOffice) {
            // The saved-back copy replaces the shipped path; without LibreOffice only these rows
            // skip.
            pfad = libreOffice(datei, "rtf");
            if (pfad.isEmpty())
                QSKIP(qPrintable(fremd::fehlt(fremd::LibreOffice::Writer)));
        }
        RtfDokument d;
        QString fehler;
        QVERIFY2(d.ladeDatei(pfad, &fehler), qPrintable(fehler));
        // toSize rounds to whole millimetres, so a page of 209.9 × 297.1 mm still passes as A4.
        QCOMPARE(d.seite().papierMm.toSize(), QSize(210, 297));
        const QString text = d.text();

        // Presence is tested in any case, matching how the token loop below finds the step.
        for (const QString& p : platzhalter)
            QVERIFY2(text.contains(p, Qt::CaseInsensitive), qPrintable(p + " fehlt in " + datei));

        // A $ followed by letters or digits of any script, so $GÜ is one token. A $ with nothing
        // after it yields the token "$", which no step replaces, so it fails the check.
        static const QRegularExpression token("\\$[\\p{L}\\p{N}]*");
        auto treffer = token.globalMatch(text);
        while (treffer.hasNext()) {
            const QString wort = treffer.next().captured();
            // The position of the matching entry is the step that replaces this word.
            const auto schritt = std::find_if(platzhalter.begin(), platzhalter.end(), [&](const QString& p) {
                return p.compare(wort, Qt::CaseInsensitive) == 0;
            });
            QVERIFY2(schritt != platzhalter.end(), qPrintable(wort + " ersetzt kein Schritt von " + datei));
            // No earlier step may be a prefix of the word: if $BS stood before $BSKN in a list,
            // replacing $BS first would leave KN behind in the printed letter.
            for (auto frueher = platzhalter.begin(); frueher != schritt; ++frueher)
                QVERIFY2(!wort.startsWith(*frueher, Qt::CaseInsensitive),
                         qPrintable(*frueher + " zerschneidet " + wort + " in " + datei));
        }
    }

    // The sample own letter uses only data fields the form editor fills, and
    // no placeholder of the standard forms.
    void musterbriefMitDatenfeldern()
    {
        RtfDokument d;
        QString fehler;
        QVERIFY2(d.ladeDatei(vorlagen + musterbrief, &fehler), qPrintable(fehler));
        const QString text = d.text();
        // Any $ would be a placeholder of the standard forms, which the editor of own letters does
        // not fill.
        QVERIFY(!text.contains('$'));
        // Captures the text between a pair of braces with no brace inside, so {EWName1} yields
        // EWName1.
        static const QRegularExpression feld("\\{([^{}]*)\\}");
        QStringList gefunden;
        auto treffer = feld.globalMatch(text);
        while (treffer.hasNext())
            gefunden += treffer.next().captured(1);
        // Three known fields must be found, so a letter whose fields were not read at all cannot
        // pass the loop below with nothing to check.
        QVERIFY(gefunden.contains("EWName1") && gefunden.contains("KPRest") && gefunden.contains("Bearbeiter"));
        for (const QString& name : std::as_const(gefunden))
            QVERIFY2(datenfelder().contains(name), qPrintable("{" + name + "} ist kein Datenfeld"));
    }

    // LibreOffice reads every template with the same words in the same order.
    void libreOfficeLiestDenselbenText()
    {
        // The first name without a converted file skips the whole test, since QSKIP leaves the
        // function.
        for (const QString& name : alleNamen()) {
            const QString pfad = libreOffice(name, "txt");
            if (pfad.isEmpty())
                QSKIP(qPrintable(fremd::fehlt(fremd::LibreOffice::Writer)));
            QFile txt(pfad);
            QVERIFY2(txt.open(QIODevice::ReadOnly), qPrintable(name + ": LibreOffice schrieb keinen Text"));
            // Drops the byte order mark U+FEFF so the first word compares equal.
            const QStringList libreOffice = woerter(QString::fromUtf8(txt.readAll()).remove(QChar(0xFEFF)));
            RtfDokument d;
            QVERIFY(d.ladeDatei(vorlagen + name));
            const QStringList unsere = woerter(d.text());
            // Advances to the first word that differs; the test passes only if both lists end at
            // the same point.
            qsizetype i = 0;
            while (i < unsere.size() && i < libreOffice.size() && unsere[i] == libreOffice[i])
                ++i;
            // value(i) gives an empty string past the end, so the message still works when one
            // side ran out of words first.
            QVERIFY2(i == unsere.size() && i == libreOffice.size(),
                     qPrintable(QString("%1, Wort %2: wir „%3“, LibreOffice „%4“")
                                    .arg(name).arg(i).arg(unsere.value(i), libreOffice.value(i))));
        }
    }

    void anschriftfeld_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("anschrift");  // placeholder, value, placeholder, value ...
        QTest::addColumn<QString>("danach");         // the first word below the field
        QTest::addColumn<bool>("nachLibreOffice");

        // A buyer address as one multi-line value, with an empty line before the postcode line;
        // its words are looked for one after another.
        const QString erwerber = u"Frau\nWeißenborn, Anna\nFriedrich-Ebert-Straße 88\n\n34119 Kassel"_qs;
        // The notary letters fill four placeholders, one per address line.
        const QStringList notar = {"$NA", "Herrn Notar", "$NN", "Dr. Thomas Meyer", "$NS", u"Wilhelmshöher Allee 12"_qs,
                                   "$NO", "34117 Kassel"};
        // Each letter with its fill pairs and the word expected first below the window.
        const struct {
            QString datei;
            QStringList anschrift;
            QString danach;
        } briefe[] = {
            {"NotAnschr1.dat", notar, "Bauvorhaben"},
            {"NotAnschr2.dat", notar, "Bauvorhaben"},
            {"SVErwerber.dat", {"$Anr", erwerber}, "Bauvorhaben"},
            {"SVBautraeger.dat", {"$Anr", u"Nordhessische Wohnbau GmbH\nWilhelmsstraße 3\n\n34117 Kassel"_qs},
             "Bauvorhaben"},
            {"Abtretung.dat", {"$Anr", u"Volksbank Nordhessen eG\nBaufinanzierung\nBahnhofstraße 5\n\n34117 Kassel"_qs},
             "Bauvorhaben"},
            {"Buergschaft.dat", {"$EW", erwerber}, u"Bürgschaft"_qs},
            {"SchreibenNotar.dat", {"$ANR", "Herrn Notar\nMeyer, Thomas\nPostfach 10 12\n\n34011 Kassel\n"},
             "Bauvorhaben"},
            {"SchreibenErwerber.dat", {"$ANR", erwerber}, "Bauvorhaben"},
            {musterbrief,
             {"{Anrede}", "Frau", "{EWName2}", "Anna", "{EWName1}", u"Weißenborn"_qs, "{EWStrasse}",
              u"Friedrich-Ebert-Straße 88"_qs, "{EWPLZ}", "34119", "{EWOrt}", "Kassel"},
             "Bauvorhaben"},
        };
        // Every letter is checked as shipped and after the LibreOffice round trip.
        for (bool nachLibreOffice : {false, true}) {
            for (const auto& brief : briefe)
                QTest::addRow("%s%s", qPrintable(brief.datei), nachLibreOffice ? " nach LibreOffice" : "")
                    << brief.datei << brief.anschrift << brief.danach << nachLibreOffice;
        }
    }

    // Letters in DIN 5008 form B: the address stands in the field 45 mm from
    // the top and 20 mm from the left edge, 85 × 45 mm (the window of a DL
    // envelope), the return line above it in the same field, the info block
    // from 125 mm on beside it, and the letter goes on below the field; also
    // after LibreOffice saved the template back.
    void anschriftfeld()
    {
        // Without pdftotext no word can be located, so every row skips.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) ist nicht installiert.");
        QFETCH(QString, datei);
        QFETCH(QStringList, anschrift);
        QFETCH(QString, danach);
        QFETCH(bool, nachLibreOffice);
        QString pfad = vorlagen + datei;
        if (nachLibreOffice) {
            pfad = libreOffice(datei, "rtf");
            if (pfad.isEmpty())
                QSKIP(qPrintable(fremd::fehlt(fremd::LibreOffice::Writer)));
        }

        RtfDokument d;
        QVERIFY(d.ladeDatei(pfad));
        QStringList anschriftWoerter;
        // Walks the placeholder/value pairs, and each replacement must succeed. The value's words,
        // without line breaks, are queued in order for the window check.
        for (qsizetype i = 0; i + 1 < anschrift.size(); i += 2) {
            QVERIFY2(d.ersetzeAlle(anschrift[i], anschrift[i + 1]), qPrintable(anschrift[i]));
            anschriftWoerter += woerter(anschrift[i + 1]);
        }
        const QString infoblock = u"zuständig:\nHerr Mustermann\nTel.: 0561 00000-123\n\nKassel, den 13.12.2026"_qs;
        // The return values are not checked: only letters holding $BR or {Bearbeiter} get this
        // block, and the others keep their own.
        d.ersetzeAlle("$BR", infoblock);
        d.ersetzeAlle("{Bearbeiter}", infoblock);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath("brief.pdf");
        QString fehler;
        // Prints the filled document on the page the template set, into a file that disappears
        // with the temporary directory.
        QVERIFY2(pdfausgabe::schreibe(*d.dokument(), d.seite(), pdf, {}, &fehler), qPrintable(fehler));
        const QList<Wort> seite = pdfWoerter(pdf);
        QVERIFY(!seite.isEmpty());

        // The address window in millimetres: x from 20 to 105, y from 45 to 90.
        const QRectF fenster(20, 45, 85, 45);
        // Returns the first word in page order with exactly this text whose top lies at or below
        // abMm, or null. The pointer points into seite and stays valid for the rest of the test.
        auto finde = [&](const QString& text, double abMm) -> const Wort* {
            for (const Wort& w : seite)
                if (w.text == text && w.mm.top() >= abMm)
                    return &w;
            return nullptr;
        };
        // The address follows the return line, word by word.
        const Wort* ruecksendung = finde(u"Königsplatz"_qs, 45);
        QVERIFY(ruecksendung && fenster.contains(ruecksendung->mm));
        // The search starts below the return line and then moves to the top of each word found. A
        // word on the same line as the previous one has the same top and is still found, while a
        // word above it is not matched.
        double ab = ruecksendung->mm.bottom();
        for (const QString& wort : anschriftWoerter) {
            const Wort* w = finde(wort, ab);
            QVERIFY2(w, qPrintable(wort + " fehlt in der Anschrift"));
            QVERIFY2(fenster.contains(w->mm), qPrintable(QString("%1 steht bei %2/%3 mm bis %4/%5 mm")
                                                           .arg(wort).arg(w->mm.left()).arg(w->mm.top())
                                                           .arg(w->mm.right()).arg(w->mm.bottom())));
            ab = w->mm.top();
        }

        // The info block is found by its first word as replaced into $BR or {Bearbeiter}.
        // Buergschaft.dat has no $BR, so its own word Zeichen stands in for it.
        const Wort* info = finde(u"zuständig:"_qs, 0);
        if (datei == "Buergschaft.dat")
            info = finde("Zeichen", 0);
        QVERIFY(info);
        // 124.5 allows half a millimetre short of 125 mm; the top must lie in the window's upper
        // part, from 45 mm to below 60 mm.
        QVERIFY2(info->mm.left() >= 124.5 && info->mm.top() >= 45 && info->mm.top() < 60,
                 qPrintable(QString("Infoblock bei %1/%2 mm").arg(info->mm.left()).arg(info->mm.top())));

        // Searched from the last address word on, and it must start below 90 mm, the window's
        // lower edge.
        const Wort* weiter = finde(danach, ab);
        QVERIFY2(weiter && weiter->mm.top() > 90, qPrintable(danach + " steht im Anschriftfeld"));
    }
};

QTEST_MAIN(TstVorlagen)
#include "tst_vorlagen.moc"
