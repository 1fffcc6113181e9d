// Writing RTF: a document with every supported feature reads back as itself,
// characters are written the way cp1252 readers expect, and LibreOffice
// reads what we write with the same text on the same pages.

#include "../../support/Fremdprogramme.h"
#include "PdfTesthilfe.h"
#include "RtfTesthilfe.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfFormate.h"
#include "platform/richtext/RtfLeser.h"
#include "platform/richtext/RtfSchreiber.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test class: the static helpers build documents and drive LibreOffice and poppler, each
// private slot is one test, and each _data slot feeds rows to the slot of the same name without
// the suffix.
class TstRtfSchreiber : public QObject {
    Q_OBJECT

    static QTextCharFormat schrift(const QString& familie, qreal punkte)
    {
        // Only family and size are set, so the written RTF carries no other character properties
        // unless a test adds them.
        QTextCharFormat f;
        f.setFontFamilies({familie});
        f.setFontPointSize(punkte);
        return f;
    }

    // Everything the writer knows, in one document of three pages.
    static void fuelle(QTextDocument& d)
    {
        QTextCursor c(&d);
        // a table as the very first thing
        QTextTableFormat oben;
        // Fixed widths of 100 and 200 give the writer exact cell widths to convert, and border 1
        // with padding 4 covers a table with visible lines.
        oben.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                        QTextLength(QTextLength::FixedLength, 200)});
        oben.setBorder(1);
        oben.setCellPadding(4);
        oben.setCellSpacing(0);
        // insertTable leaves the cursor at the start of the first cell, which is why each table
        // here is followed by a move to End before text continues outside it.
        QTextTable* t1 = c.insertTable(1, 2, oben);
        t1->cellAt(0, 0).firstCursorPosition().insertText("Kopf links", schrift("Arial", 10));
        t1->cellAt(0, 1).firstCursorPosition().insertText("Kopf rechts", schrift("Arial", 10));
        c.movePosition(QTextCursor::End);

        QTextBlockFormat mitte;
        mitte.setAlignment(Qt::AlignHCenter);
        // After the move to End the cursor sits in the paragraph after the table, so the centring
        // and the title go there, not into a cell.
        c.setBlockFormat(mitte);
        QTextCharFormat titel = schrift("Arial", 16);
        titel.setFontWeight(QFont::Bold);
        titel.setForeground(QColor(0, 0, 255));
        // € is in cp1252 and Ω is not, so this one line needs both a code-page escape and a
        // Unicode escape.
        c.insertText(u"Überschrift mit € und Ω"_qs, titel);

        QTextBlockFormat block;
        block.setAlignment(Qt::AlignJustify);
        block.setLeftMargin(48);
        block.setRightMargin(24);
        // A first-line indent of -24 against a left margin of 48 gives a hanging indent whose
        // first line starts at 24.
        block.setTextIndent(-24);
        block.setTopMargin(8);
        block.setBottomMargin(16);
        // ProportionalHeight 150 means 150 per cent spacing; the right-aligned paragraph below
        // uses FixedHeight, so both kinds of line height get written.
        block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        c.insertBlock(block);
        c.insertText(u"Grüße, Straße: "_qs, schrift("Times New Roman", 12));
        QTextCharFormat f = schrift("Times New Roman", 12);
        f.setFontItalic(true);
        c.insertText("kursiv ", f);
        f.setFontItalic(false);
        f.setFontUnderline(true);
        c.insertText("unterstrichen ", f);
        f.setFontUnderline(false);
        f.setFontStrikeOut(true);
        c.insertText("durch ", f);
        f.setFontStrikeOut(false);
        f.setBackground(QColor(255, 255, 0));
        f.setForeground(QColor(128, 0, 0));
        c.insertText("markiert", f);
        // Tab, line separator, the three RTF special characters, non-breaking space, soft hyphen,
        // non-breaking hyphen, a character outside the Basic Multilingual Plane and letters
        // outside cp1252, all in one run.
        c.insertText(u"\tTab\u2028Zeile {Klammer} \\ Rück\u00A0fest\u00ADweich\u2011Strich 😀 Łódź"_qs,
                     schrift("Times New Roman", 12));

        QTextBlockFormat spalten;  // tab stops of every kind, one with leading dots
        spalten.setLeftMargin(24);
        spalten.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                                 QTextOption::Tab(240, QTextOption::RightTab),
                                 QTextOption::Tab(300, QTextOption::CenterTab),
                                 QTextOption::Tab(400, QTextOption::DelimiterTab, QChar(u','))});
        // The property lists the stop positions that get leading dots; only 240, the right tab,
        // has them.
        spalten.setProperty(rtfformat::tabPunkte, QVariant::fromValue(QList<qreal>{240.0}));
        c.insertBlock(spalten);
        // Four tabs reach the four stops in order, and 12,5 lines up on its comma at the delimiter
        // stop at 400.
        c.insertText(u"Nr.\t1\t250.000,00 €\tEUR\t12,5"_qs, schrift("Courier New", 10));

        QTextBlockFormat rechts;
        rechts.setAlignment(Qt::AlignRight);
        rechts.setLineHeight(20, QTextBlockFormat::FixedHeight);
        c.insertBlock(rechts);
        c.insertText("Musterstadt, den 10.12.2026", schrift("Arial", 10));
        c.insertBlock(QTextBlockFormat());  // an empty paragraph keeps its size
        // The empty paragraph has no text, so the 20 pt on its block character format is the only
        // thing that sets its height.
        c.setBlockCharFormat(schrift("Arial", 20));

        QTextBlockFormat neueSeite;
        neueSeite.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // The break before this paragraph starts page two; seitenumbruchUndStandardtab checks that
        // such a break is written on the paragraph itself.
        c.insertBlock(neueSeite);
        c.insertText("Zweite Seite", schrift("Arial", 10));
        c.insertBlock(QTextBlockFormat());

        QTextTableFormat tabelle;
        tabelle.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 198),
                                           QTextLength(QTextLength::FixedLength, 135)});
        tabelle.setBorder(0);
        // Border 0 with BorderStyle_None is the table without lines, the opposite of the first
        // one.
        tabelle.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        tabelle.setCellPadding(0);
        tabelle.setCellSpacing(0);
        QTextTable* t2 = c.insertTable(2, 2, tabelle);
        t2->cellAt(0, 0).firstCursorPosition().insertText(u"Wohnung Süd (1)"_qs, schrift("Arial", 10));
        QTextCursor z = t2->cellAt(0, 1).firstCursorPosition();
        // The right-aligned, fixed-height format from above is reused inside a cell, so cell
        // paragraphs must carry their own formats.
        z.setBlockFormat(rechts);
        z.insertText("250.000,00", schrift("Arial", 10));
        z = t2->cellAt(1, 0).firstCursorPosition();
        z.insertText("Garage (2)", schrift("Arial", 10));
        // A second paragraph in one cell, which must stay inside that cell.
        z.insertBlock();
        z.insertText("zweiter Absatz", schrift("Arial", 10));
        // Moving to End leaves the table, so Nach der Tabelle lands in the paragraph after it.
        c.movePosition(QTextCursor::End);
        c.insertText("Nach der Tabelle", schrift("Arial", 10));

        // The break now sits on a table format, so page three starts with a table; the single 300
        // width replaces the two widths set earlier.
        tabelle.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        tabelle.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 300)});
        c.insertBlock(QTextBlockFormat());
        QTextTable* t3 = c.insertTable(1, 1, tabelle);
        t3->cellAt(0, 0).firstCursorPosition().insertText("Dritte Seite", schrift("Arial", 10));
        c.movePosition(QTextCursor::End);
        c.insertText("Schluss", schrift("Arial", 10));
    }

    static QString fuehrePdfAus(const QString& soffice, const QDir& ordner, const QString& datei)
    {
        QProcess p;
        p.setWorkingDirectory(ordner.path());
        // A profile folder inside the temporary folder keeps the run apart from the user's own
        // LibreOffice profile; the PDF goes to the same folder under the base name of datei.
        p.start(soffice, {"-env:UserInstallation=file://" + ordner.filePath("profil"), "--headless",
                          "--convert-to", "pdf", "--outdir", ordner.path(), datei});
        // The wait is two minutes in milliseconds; a hang or failed conversion returns an empty
        // string, which then fails the page count in the caller.
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return {};
        QProcess text;
        // With "-" pdftotext writes to standard output, with a form feed after each page, which
        // the caller splits on.
        text.start("pdftotext", {"-layout", ordner.filePath(QFileInfo(datei).completeBaseName() + ".pdf"), "-"});
        text.waitForFinished(60000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // LibreOffice, set up in German (decimal tabs align on the comma), converts
    // `datei` to UTF-8 text or PDF in its folder; the path of the result.
    static QString konvertiere(const QString& soffice, const QString& datei, const QString& format)
    {
        const QFileInfo info(datei);
        QProcess p;
        // The full environment is kept and only the locale is overridden, so PATH and everything
        // else still reach soffice.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("LANG", "de_DE.UTF-8");
        umgebung.insert("LC_ALL", "de_DE.UTF-8");
        p.setProcessEnvironment(umgebung);
        p.start(soffice, {"-env:UserInstallation=file://" + info.dir().filePath("profil"), "--headless",
                          "--convert-to", format, "--outdir", info.path(), datei});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return {};
        // The path is built from the name, not checked; any format but pdf ends in .txt, and lies
        // returns an empty string if the file is not there.
        return info.dir().filePath(info.completeBaseName() + (format == "pdf" ? ".pdf" : ".txt"));
    }

    static QString lies(const QString& pfad)
    {
        QFile f(pfad);
        // Every U+FEFF is removed, so an export that begins with a byte order mark compares equal
        // to our plain text.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)) : QString();
    }

    // The edge of a tab column: left or right edge of the first word that
    // starts (or ends) with `text`; LibreOffice joins a word to the dots before it.
    static double kante(const QList<pdftest::Wort>& liste, const QString& text, bool rechts)
    {
        // The first matching word in list order wins: for EUR with rechts true, the first word
        // ending in EUR gives its right edge.
        for (const pdftest::Wort& w : liste) {
            if (rechts ? w.text.endsWith(text) : w.text.startsWith(text))
                return rechts ? w.rechts : w.links;
        }
        // -1000 lies far off any page, so a word found in only one of the two lists fails the 3 pt
        // check in the caller.
        return -1000;
    }

private Q_SLOTS:
    void rundreise()
    {
        QTextDocument original;
        fuelle(original);
        // The values 25 and 15 here come back as the left and right margins checked below.
        const Seitenformat seite{{210, 297}, {25, 20, 15, 20}};
        const QByteArray rtf = RtfSchreiber::schreibe(original, seite);

        QTextDocument gelesen;
        Seitenformat seiteGelesen;
        QVERIFY(RtfLeser::lese(rtf, gelesen, seiteGelesen));
        // beschreibe turns each document into a comparable description, so any feature of fuelle
        // lost or changed on the way shows up as a difference.
        QCOMPARE(rtftest::beschreibe(gelesen), rtftest::beschreibe(original));
        // Times ten and rounded compares to a tenth of a millimetre: 25 mm gives 250, 15 mm gives
        // 150.
        QCOMPARE(qRound(seiteGelesen.raenderMm.left() * 10), 250);
        QCOMPARE(qRound(seiteGelesen.raenderMm.right() * 10), 150);

        // and once more: writing what was read gives the same bytes
        QCOMPARE(RtfSchreiber::schreibe(gelesen, seiteGelesen), rtf);
        // The filled document has no styles, so neither a style sheet nor a \s0 reference may
        // appear.
        QVERIFY(!rtf.contains("\\stylesheet") && !rtf.contains("\\s0"));
    }

    // The style sheet read goes back out, each style with its resolved
    // formats, a character style with only what it sets; the paragraphs name
    // their styles.
    void formatvorlagenBleiben()
    {
        QTextDocument d;
        Seitenformat seite;
        QVERIFY(RtfLeser::lese(rtftest::datei("brief_vorlagen.rtf"), d, seite));
        const QByteArray rtf = RtfSchreiber::schreibe(d, seite);
        // Each fragment must appear as written: Normal opens the sheet as \s0, derived styles name
        // \sbasedon0 and repeat their resolved formats, \cs21 holds only \f2\i, and paragraphs
        // name \s1 and \s20 right after \pard\plain.
        for (const char* teil : {"{\\stylesheet\n{\\s0\\ql\\f1\\fs20 Normal;}", "{\\s16\\sbasedon0\\ql\\f1\\fs20 Text Body;}",
                                 "{\\s20\\sbasedon0\\ql\\tqr\\tx3402\\tqdec\\tx7371\\f1\\fs20 Grundpfandrechte;}",
                                 "{\\*\\cs21\\f2\\i Betonung;}}", "{\\f1\\fswiss\\fprq2\\fcharset0 DejaVu Sans;}",
                                 "\\pard\\plain\\s1\\qc", "\\pard\\plain\\s20\\ql"})
            QVERIFY2(rtf.contains(teil), teil);

        QTextDocument wieder;
        QVERIFY(RtfLeser::lese(rtf, wieder, seite));
        // The style list the reader keeps as a document property must survive a second read
        // unchanged.
        QCOMPARE(wieder.property(rtfformat::formatvorlagen), d.property(rtfformat::formatvorlagen));
        QCOMPARE(RtfSchreiber::schreibe(wieder, seite), rtf);
    }

    void zeichen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        // Each expected fragment starts with the space that ends the paragraph's control words and
        // ends with \par; zeichen adds the newline.
        QTest::newRow("ASCII") << "Hallo" << QByteArray(" Hallo\\par");
        QTest::newRow("Umlaut") << u"ü"_qs << QByteArray(" \\'fc\\par");
        // cp1252 puts € at 0x80 and the quotes „ and “ at 0x84 and 0x93, so they go out as hex
        // escapes.
        QTest::newRow("Euro") << u"€"_qs << QByteArray(" \\'80\\par");
        QTest::newRow("Anführung") << u"„x“"_qs << QByteArray(" \\'84x\\'93\\par");
        QTest::newRow("nicht in cp1252") << u"Ω"_qs << QByteArray(" \\u937?\\par");
        // U+1F600 is the surrogate pair D83D DE00; as signed 16-bit numbers these are 55357 −
        // 65536 = −10179 and 56832 − 65536 = −8704.
        QTest::newRow("Ersatzpaar") << u"😀"_qs << QByteArray(" \\u-10179?\\u-8704?\\par");
        QTest::newRow("Klammern") << "{a}\\" << QByteArray(" \\{a\\}\\\\\\par");
        QTest::newRow("einzelne Ersatzhälften") << (QString("a") + QChar(0xD83D) + "b" + QChar(0xDE00)) << QByteArray(" a\\u-3?b\\u-3?\\par");
    }
    void zeichen()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QTextDocument d;
        // setPlainText gives one paragraph in the default format, so only the characters vary
        // between rows.
        d.setPlainText(text);
        const QByteArray geschrieben = RtfSchreiber::schreibe(d, Seitenformat());
        // The fragment plus newline must appear; on failure the whole RTF is printed.
        QVERIFY2(geschrieben.contains(QByteArray(rtf + "\n")), geschrieben.constData());
        // Every row also checks the header, which names ANSI and code page 1252.
        QVERIFY(geschrieben.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    }

    // Fonts keep their kind, so that a machine without them takes a like one.
    void schriftfamilien_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("art");  // QFont::StyleHint set in the document, or AnyStyle
        QTest::addColumn<QByteArray>("geschrieben");
        QTest::addColumn<int>("gelesen");
        // The first three rows set no hint, so the family comes from the name alone; Courier New
        // also gets fixed pitch, \fprq1.
        QTest::newRow("Times nach Namen") << "Times New Roman" << int(QFont::AnyStyle) << QByteArray("\\froman\\fprq2")
                                          << int(QFont::Serif);
        QTest::newRow("Arial nach Namen") << "Arial" << int(QFont::AnyStyle) << QByteArray("\\fswiss\\fprq2")
                                          << int(QFont::SansSerif);
        QTest::newRow("Courier fest") << "Courier New" << int(QFont::AnyStyle) << QByteArray("\\fmodern\\fprq1")
                                      << int(QFont::TypeWriter);
        // For a name the writer does not know, the hint set in the document decides: Serif gives
        // \froman.
        QTest::newRow("gelesene Art zählt") << "Hausschrift" << int(QFont::Serif) << QByteArray("\\froman\\fprq2")
                                            << int(QFont::Serif);
        QTest::newRow("Schreibschrift") << "Brush" << int(QFont::Cursive) << QByteArray("\\fscript\\fprq2")
                                        << int(QFont::Cursive);
    }
    void schriftfamilien()
    {
        QFETCH(QString, name);
        QFETCH(int, art);
        QFETCH(QByteArray, geschrieben);
        QFETCH(int, gelesen);
        QTextDocument d;
        QTextCharFormat f = schrift(name, 11);
        // AnyStyle stands for no hint, so those rows test what the writer derives from the name.
        if (art != QFont::AnyStyle)
            f.setFontStyleHint(QFont::StyleHint(art));
        QTextCursor(&d).insertText("x", f);
        const QByteArray rtf = RtfSchreiber::schreibe(d, Seitenformat());
        // The font table entry is family and pitch, then \fcharset0 and the name, closed by a
        // semicolon.
        QVERIFY2(rtf.contains(QByteArray(geschrieben + "\\fcharset0 " + name.toLatin1() + ";")), rtf.constData());
        QTextDocument wieder;
        Seitenformat seite;
        QVERIFY(RtfLeser::lese(rtf, wieder, seite));
        QTextCursor c(&wieder);
        // charFormat returns the format of the character before the cursor, so the cursor steps
        // past the x to see its format.
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(int(c.charFormat().fontStyleHint()), gelesen);
    }

    // The break goes on the paragraph after it, where LibreOffice and Word
    // show no empty paragraph; the default tab distance goes along.
    void seitenumbruchUndStandardtab()
    {
        QTextDocument d;
        QTextCursor c(&d);
        c.insertText("eins");
        QTextBlockFormat neueSeite;
        neueSeite.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(neueSeite);
        c.insertText("zwei");
        QTextOption option = d.defaultTextOption();
        // The document's tab distance of 48 must come out as \deftab720 and read back as 48.
        option.setTabStopDistance(48);
        d.setDefaultTextOption(option);
        const QByteArray rtf = RtfSchreiber::schreibe(d, Seitenformat());
        // The break is a paragraph property of the second paragraph, right before its \plain.
        QVERIFY2(rtf.contains("\\pagebb\\plain"), rtf.constData());
        // Both forms are checked because \pagebb itself begins with \page; \page followed by a
        // backslash or space would be a separate break.
        QVERIFY(!rtf.contains("\\page\\") && !rtf.contains("\\page "));
        QVERIFY(rtf.contains("\\deftab720"));
        QTextDocument wieder;
        Seitenformat seite;
        QVERIFY(RtfLeser::lese(rtf, wieder, seite));
        // Reading back gives two paragraphs, no empty one, and the last carries the break.
        QCOMPARE(rtftest::text(wieder), "eins\nzwei");
        QVERIFY(rtftest::umbruchVor(wieder.lastBlock().blockFormat()));
        QCOMPARE(wieder.defaultTextOption().tabStopDistance(), 48.0);
    }

    // A letter with styles, tabs, a table, a page break and umlauts: read by
    // us and by LibreOffice, and written by us and read by LibreOffice, it has
    // the same paragraphs, the same pages and tab columns within 3 pt.
    void libreOfficeBriefMitVorlagen()
    {
        BRAUCHT_LIBREOFFICE(Writer);
        const QString soffice = fremd::soffice(fremd::LibreOffice::Writer);
        // The page and position checks need pdftotext; without it the test is skipped, not failed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) ist nicht installiert; der Vergleich entfällt.");
        QTemporaryDir ordner;
        const QString vorlage = ordner.filePath("vorlage.rtf");
        // The copy sits in the temporary folder because konvertiere writes its result next to the
        // input.
        QVERIFY(QFile::copy(QStringLiteral(DOMARO_TESTDATA "/richtext/brief_vorlagen.rtf"), vorlage));
        QTextDocument d;
        Seitenformat seite;
        QVERIFY(RtfLeser::lese(rtftest::datei("brief_vorlagen.rtf"), d, seite));
        const QString geschrieben = ordner.filePath("geschrieben.rtf");
        {
            QFile f(geschrieben);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Closing the file at the end of the block flushes everything before LibreOffice opens
            // it.
            f.write(RtfSchreiber::schreibe(d, seite));
        }
        const QString unserPdf = ordner.filePath("unser.pdf");
        // Our own PDF of the read document, measured against LibreOffice's below.
        QVERIFY(pdfausgabe::schreibe(d, seite, unserPdf));

        // the same paragraphs, none added
        const QString text = lies(konvertiere(soffice, vorlage, "txt:Text (encoded):UTF8"));
        // The line with Ü and ß on page two shows the export decoded the umlauts.
        QVERIFY2(text.contains(u"Zweite Seite mit Ü und ß."_qs), qPrintable(text));
        // The export ends with a newline; our paragraphs plus that newline must match exactly, so
        // no paragraph is added or lost.
        QCOMPARE(rtftest::text(d) + "\n", text);
        QCOMPARE(lies(konvertiere(soffice, geschrieben, "txt:Text (encoded):UTF8")), text);

        // the same pages
        const QString seinPdf = konvertiere(soffice, vorlage, "pdf");
        const QString wiederPdf = konvertiere(soffice, geschrieben, "pdf");
        // pdfinfo prints a Pages: line; the captured digits are compared as strings.
        const QRegularExpression seiten("Pages:\\s+(\\d+)");
        const QString anzahl = seiten.match(pdftest::poppler("pdfinfo", {seinPdf})).captured(1);
        QCOMPARE(anzahl, "2");
        QCOMPARE(seiten.match(pdftest::poppler("pdfinfo", {unserPdf})).captured(1), anzahl);
        QCOMPARE(seiten.match(pdftest::poppler("pdfinfo", {wiederPdf})).captured(1), anzahl);

        // the style's 10 pt, and the tab columns: right, decimal, left, after dots
        const QList<pdftest::Wort> sein = pdftest::worte(seinPdf);
        // Both our PDF and LibreOffice's PDF of our RTF are measured against LibreOffice's PDF of
        // the original.
        for (const QString& pdf : {unserPdf, wiederPdf}) {
            const QList<pdftest::Wort> vergleich = pdftest::worte(pdf);
            // true compares a word's right edge, false its left edge; 1.375,5 and Datum are
            // matched by where they start.
            const QList<std::pair<QString, bool>> kanten = {
                {"Zehnpunkttext", true}, {u"Währung"_qs, true}, {"EUR", true},   {"Betrag", true},
                {"250.000,00", true},    {"1.375,5", false},    {"Datum", false}, {"Unterschrift", true},
                {"Garage", false},       {"15.000,00", true}};  // a table's cells
            for (const auto& [wort, rechts] : kanten) {
                const double erwartet = kante(sein, wort, rechts);
                const double gemessen = kante(vergleich, wort, rechts);
                // Each edge may differ by at most 3 pt; the message names the word, the file and
                // both positions.
                QVERIFY2(qAbs(gemessen - erwartet) <= 3.0,
                         qPrintable(QStringLiteral("%1 in %2: %3 pt, LibreOffice %4 pt")
                                        .arg(wort, QFileInfo(pdf).fileName()).arg(gemessen).arg(erwartet)));
            }
        }
    }

    void libreOfficeLiestGleich()
    {
        BRAUCHT_LIBREOFFICE(Writer);
        const QString soffice = fremd::soffice(fremd::LibreOffice::Writer);
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) ist nicht installiert; der Vergleich entfällt.");
        QTextDocument d;
        fuelle(d);
        QTemporaryDir ordner;
        QFile datei(ordner.filePath("geschrieben.rtf"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(RtfSchreiber::schreibe(d, Seitenformat::a4(20)));
        datei.close();

        // The text of all pages in one string, each page ended by a form feed.
        const QString pdf = fuehrePdfAus(soffice, QDir(ordner.path()), datei.fileName());
        QStringList seiten = pdf.split(QLatin1Char('\f'));
        // The form feed after the last page leaves an empty piece at the end, dropped so only real
        // pages count.
        if (seiten.last().trimmed().isEmpty())
            seiten.removeLast();
        // Three pages, from the two page breaks in fuelle.
        QCOMPARE(seiten.size(), 3);
        // LibreOffice paints the dots that lead to a tab stop
        auto worte = [](QString s) { return s.replace(QRegularExpression("( ?\\.){3,} ?"), " ").simplified(); };
        // Tab and line separator read as spaces, the soft hyphen vanishes and the non-breaking
        // hyphen reads as a plain hyphen.
        QCOMPARE(worte(seiten[0]),
                 u"Kopf links Kopf rechts Überschrift mit € und Ω Grüße, Straße: kursiv unterstrichen durch "
                 "markiert Tab Zeile {Klammer} \\ Rück festweich-Strich 😀 Łódź Nr. 1 250.000,00 € EUR 12,5 "
                 "Musterstadt, den 10.12.2026"_qs);
        // The table cells appear in reading order, row by row.
        QCOMPARE(worte(seiten[1]), u"Zweite Seite Wohnung Süd (1) 250.000,00 Garage (2) zweiter Absatz Nach der Tabelle"_qs);
        QCOMPARE(worte(seiten[2]), u"Dritte Seite Schluss"_qs);
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstRtfSchreiber)
#include "tst_rtfschreiber.moc"
