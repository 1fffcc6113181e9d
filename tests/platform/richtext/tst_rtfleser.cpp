// Reading RTF: characters, formats, destinations, tables, page breaks,
// broken input, and files written by LibreOffice and in Word's manner.

#include "RtfTesthilfe.h"
#include "platform/richtext/RtfFormate.h"
#include "platform/richtext/RtfLeser.h"

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>

#include <QDir>
#include <QtTest>

using rtftest::tabellen;
using rtftest::text;

class TstRtfLeser : public QObject {
    Q_OBJECT

    static bool lies(const QByteArray& rtf, QTextDocument& dokument, Seitenformat* seite = nullptr)
    {
        Seitenformat s;
        const bool gut = RtfLeser::lese(rtf, dokument, s);
        if (seite)
            *seite = s;
        return gut;
    }

    static QTextCharFormat formatVon(const QTextDocument& dokument, const QString& wort)
    {
        // The search is case-sensitive. A cursor reports the format of the character before its
        // position, so this is the format of the word's last character.
        QTextCursor c = dokument.find(wort, 0, QTextDocument::FindCaseSensitively);
        return c.charFormat();
    }

private Q_SLOTS:
    void zeichen_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("einfach") << QByteArray("{\\rtf1 Hallo Welt}") << "Hallo Welt";
        // Bytes in the 0x80 to 0x9F range follow code page 1252, giving characters such as the
        // euro sign and the typographic quotes.
        QTest::newRow("cp1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\'80 \\'84x\\'93\\'9f}")
                                << u"Grüße € „x“Ÿ"_qs;
        QTest::newRow("unicode") << QByteArray("{\\rtf1\\uc1 \\u8364?\\u937? A}") << u"€Ω A"_qs;
        QTest::newRow("uc2 überspringt zwei") << QByteArray("{\\rtf1\\uc2\\u8364\\'80\\'80 x}") << u"€ x"_qs;
        QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0\\u252 ber}") << u"über"_qs;
        // Negative values are taken as 16-bit units: -10179 + 65536 = 55357 (a high surrogate) and
        // -8704 + 65536 = 56832 (a low surrogate), and the two form one emoji.
        QTest::newRow("negativ, Ersatzpaar") << QByteArray("{\\rtf1\\u-10179?\\u-8704?!}") << u"😀!"_qs;
        QTest::newRow("Überspringen endet mit der Gruppe") << QByteArray("{\\rtf1{\\uc3\\u252}abc}") << u"üabc"_qs;
        // \~ becomes a no-break space, \- a soft hyphen and \_ a non-breaking hyphen. Escaped
        // braces and backslash stay literal.
        QTest::newRow("Steuerzeichen") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}")
                                       << u"a\u00A0b\u00ADc\u2011d{}\\"_qs;
        QTest::newRow("benannte Zeichen")
            << QByteArray("{\\rtf1 a\\tab b\\line c\\endash d\\emdash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
            << u"a\tb\u2028c–d—•‘’“”"_qs;
        // Destinations are dropped with their subgroups: anything starting with \*, plus info,
        // header, footer, pict and stylesheet.
        QTest::newRow("Ziele übersprungen")
            << QByteArray("{\\rtf1 A{\\*\\unbekannt B{C}}D{\\info{\\title T}}E{\\header H}{\\footer F}"
                          "{\\pict\\pngblip 00ff}{\\stylesheet{\\s0 Normal;}}G}")
            << "ADEG";
        // A field keeps only its result text, not its instruction.
        QTest::newRow("Feldergebnis bleibt") << QByteArray("{\\rtf1 Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} von 5}")
                                             << "Seite 3 von 5";
        // \bin6 takes the next six raw bytes, "}{x\}y", without counting braces, so the group
        // still closes at the right brace. \bin3 does the same with "{}}".
        QTest::newRow("bin mit Klammern") << QByteArray("{\\rtf1 A{\\*\\blob\\bin6 }{x\\}y}B\\bin3 {}}C}") << "ABC";
        // Unknown control words vanish together with their numeric parameter and the space that
        // ends them.
        QTest::newRow("unbekannte Wörter") << QByteArray("{\\rtf1\\foo\\bar12 Text\\baz-3 weiter}") << "Textweiter";
        QTest::newRow("versteckt") << QByteArray("{\\rtf1 a{\\v versteckt}b}") << "ab";
        // The expected text has no trailing line break, although the source ends with \par.
        QTest::newRow("Absätze") << QByteArray("{\\rtf1 eins\\par zwei\\par}") << "eins\nzwei";
        QTest::newRow("Backslash-Zeilenende") << QByteArray("{\\rtf1 eins\\\nzwei}") << "eins\nzwei";
        QTest::newRow("Zeilenenden im Text zählen nicht") << QByteArray("{\\rtf1 ei\r\nns}") << "eins";
        QTest::newRow("fehlende Klammern") << QByteArray("{\\rtf1 {\\b fett") << "fett";
        QTest::newRow("nach dem Ende") << QByteArray("{\\rtf1 A}B{C}") << "A";
        // A surrogate half that cannot pair becomes U+FFFD. -10240 wraps to 55296, which is also a
        // high half.
        QTest::newRow("einzelne hohe Hälfte") << QByteArray("{\\rtf1\\u55296?x\\u-10240?}") << u"\uFFFDx\uFFFD"_qs;
        QTest::newRow("einzelne tiefe Hälfte") << QByteArray("{\\rtf1\\u56320?x}") << u"\uFFFDx"_qs;
        // Only the first high half is replaced; the second pairs with the low half that follows.
        QTest::newRow("hohe Hälfte vor hoher") << QByteArray("{\\rtf1\\u55296?\\u55357?\\u56832?}")
                                               << u"\uFFFD😀"_qs;
        // Values outside the 16-bit range give U+FFFD.
        QTest::newRow("keine UTF-16-Einheit") << QByteArray("{\\rtf1\\u-99999?x\\u70000?y}") << u"\uFFFDx\uFFFDy"_qs;
        // Symbol and Wingdings fonts (\fcharset2), and the private-use bullet even outside them,
        // are mapped to the Unicode characters listed.
        QTest::newRow("Symbol-Aufzählungszeichen")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}"
                          "\\u61623?a{\\f1\\u61623?b\\'b7c}{\\f2\\'a7\\u61692?\\u61656?}}")
            << u"•a•b•c▪✓➢"_qs;
        QTest::newRow("riesige Zahl") << QByteArray("{\\rtf1\\fs99999999999999999999 x\\uc99999999999\\u65 0123456789abcdefZ}")
                                      << "xAZ";
    }
    void zeichen()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        QTextDocument dokument;
        QVERIFY(lies(rtf, dokument));
        QCOMPARE(text(dokument), erwartet);
    }

    void zeichenformate()
    {
        QTextDocument d;
        // The first colour entry is empty, so \cf1 is red and \highlight2 is navy. \fs counts
        // half-points.
        QVERIFY(lies("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1{\\*\\panose 0202}Times New Roman;}"
                     "{\\f2\\fnil Gr\\'fcn Sans;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                     "\\fs20 normal {\\b fett}{\\i kursiv}{\\ul unter\\ulnone nicht}{\\strike durch}"
                     "{\\f1\\fs28 times}{\\f2 gruen}{\\cf1 rot}{\\highlight2 marine}{\\b\\b0 wieder}"
                     "{\\super hoch}\\b\\plain schlicht}",
                     d));
        QCOMPARE(formatVon(d, "normal").fontFamilies().toStringList(), QStringList{"Arial"});
        QCOMPARE(formatVon(d, "normal").fontPointSize(), 10.0);
        QCOMPARE(formatVon(d, "normal").fontWeight(), int(QFont::Normal));
        QCOMPARE(formatVon(d, "fett").fontWeight(), int(QFont::Bold));
        QVERIFY(formatVon(d, "kursiv").fontItalic());
        QVERIFY(formatVon(d, "unter").fontUnderline());
        QVERIFY(!formatVon(d, "nicht").fontUnderline());
        QVERIFY(formatVon(d, "durch").fontStrikeOut());
        QCOMPARE(formatVon(d, "times").fontFamilies().toStringList(), QStringList{"Times New Roman"});
        QCOMPARE(formatVon(d, "times").fontPointSize(), 14.0);
        QCOMPARE(formatVon(d, "gruen").fontFamilies().toStringList(), QStringList{u"Grün Sans"_qs});
        QCOMPARE(formatVon(d, "rot").foreground().color(), QColor(255, 0, 0));
        QCOMPARE(formatVon(d, "marine").background().color(), QColor(0, 0, 128));
        // \b0 right after \b switches bold off again.
        QCOMPARE(formatVon(d, "wieder").fontWeight(), int(QFont::Normal));
        QCOMPARE(formatVon(d, "hoch").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        // \plain drops the earlier \b and returns to the default size of 12 pt, not to the
        // document's \fs20.
        QCOMPARE(formatVon(d, "schlicht").fontPointSize(), 12.0);
        QCOMPARE(formatVon(d, "schlicht").fontWeight(), int(QFont::Normal));
        // Text with no colour given keeps no foreground brush, rather than an explicit black.
        QCOMPARE(formatVon(d, "normal").foreground().style(), Qt::NoBrush);
    }

    // Styles: \\sN sets the paragraph style's formats, \\plain returns to
    // them, \\pard to the normal style; a style adds to the one it is based on.
    void formatvorlagen()
    {
        QTextDocument d;
        QVERIFY(lies("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\froman Times;}}"
                     "{\\stylesheet{\\s0\\f0\\fs20 Normal;}{\\s16\\sbasedon0 Text Body;}"
                     "{\\s2\\sbasedon16\\qc\\b\\sa240 Titel;}{\\*\\cs17\\i\\f1 Betont;}"
                     "{\\s5\\sbasedon6\\fs30 Kreis A;}{\\s6\\sbasedon5\\ul Kreis B;}}"
                     "vorweg\\par\\pard\\plain\\s16 Zehnpunkttext\\par"
                     "\\pard\\plain\\s2 Kopf {\\cs17 betont} \\plain schlicht\\par"
                     "\\pard\\plain normal\\par\\pard\\plain\\s5 kreis\\par\\pard\\plain\\s99 fremd\\par}",
                     d));
        for (const char* wort : {"vorweg", "Zehnpunkttext", "normal", "fremd"}) {
            // These paragraphs end up in the normal style, s0, at 10 pt DejaVu Sans. That includes
            // text before the first \pard, style 16 (which adds nothing to s0) and the unknown
            // s99.
            QCOMPARE(formatVon(d, wort).fontPointSize(), 10.0);
            QCOMPARE(formatVon(d, wort).fontFamilies().toStringList(), QStringList{"DejaVu Sans"});
            QCOMPARE(formatVon(d, wort).fontWeight(), int(QFont::Normal));
        }
        // The style hint comes from the font table's family: \fswiss gives SansSerif and \froman
        // gives Serif.
        QCOMPARE(formatVon(d, "Zehnpunkttext").fontStyleHint(), QFont::SansSerif);
        QCOMPARE(d.find("Kopf").blockFormat().alignment(), Qt::AlignHCenter);
        // \sa240 in style 2 is 240 / 15 = 16 px at 96 dpi.
        QCOMPARE(d.find("Kopf").blockFormat().bottomMargin(), 16.0);
        QCOMPARE(formatVon(d, "Kopf").fontWeight(), int(QFont::Bold));
        QCOMPARE(formatVon(d, "Kopf").fontPointSize(), 10.0);
        QVERIFY(formatVon(d, "betont").fontItalic());
        // The character style cs17 adds italic and Times on top of the paragraph style's bold.
        QCOMPARE(formatVon(d, "betont").fontWeight(), int(QFont::Bold));
        QCOMPARE(formatVon(d, "betont").fontFamilies().toStringList(), QStringList{"Times"});
        QCOMPARE(formatVon(d, "betont").fontStyleHint(), QFont::Serif);
        QVERIFY(!formatVon(d, "schlicht").fontItalic());
        // \plain inside the paragraph returns to style 2's formats: bold stays on, and the italic
        // from cs17 goes.
        QCOMPARE(formatVon(d, "schlicht").fontWeight(), int(QFont::Bold));
        QCOMPARE(d.find("normal").blockFormat().alignment(), Qt::AlignLeft);
        // Styles 5 and 6 name each other as base. Resolving still ends, and s5 gets its own 30
        // half-points (15 pt) plus s6's underline.
        QCOMPARE(formatVon(d, "kreis").fontPointSize(), 15.0);  // a loop of bases ends
        QVERIFY(formatVon(d, "kreis").fontUnderline());
    }

    // Word writes the normal style without \\s0; text before \\pard is in it too.
    void normalvorlageOhneNummer()
    {
        QTextDocument d;
        // The first stylesheet entry, having no \sN, is style 0, so "x" before any \pard is
        // right-aligned at 9 pt (fs18).
        QVERIFY(lies("{\\rtf1{\\stylesheet{\\qr\\fs18\\snext0 Normal;}{\\s1\\fs28 heading 1;}}x\\par\\pard\\s1 y\\par}", d));
        QCOMPARE(formatVon(d, "x").fontPointSize(), 9.0);
        QCOMPARE(d.begin().blockFormat().alignment(), Qt::AlignRight);
        QCOMPARE(formatVon(d, "y").fontPointSize(), 14.0);
    }

    // Tab stops count from the left margin, as in LibreOffice; the default
    // stop distance is \\deftab (720 twips when the file names none).
    void tabstopps()
    {
        QTextDocument d;
        QVERIFY(lies("{\\rtf1\\deftab720 A\\tab B\\par\\pard\\tx2835 C\\tab D\\par"
                     "\\pard\\li1440\\tx2880 E\\tab F\\par"
                     "\\pard\\tqr\\tldot\\tx5760\\tqc\\tx7200\\tqdec\\tx8640 G\\tab rechts\\tab mitte\\tab 1.234,56\\par"
                     "\\pard\\tqdec\\tx8640\\tab 99,75\\par"
                     "\\pard\\tqdec\\tx8640 X, Y\\tab Betrag\\par}",
                     d));
        // \deftab720 is 720 / 15 = 48 px.
        QCOMPARE(d.defaultTextOption().tabStopDistance(), 48.0);
        // A fixed text width followed by documentSize() forces a layout, so positions can be
        // measured.
        d.setTextWidth(800);
        d.documentLayout()->documentSize();
        // x of a text's first character, and of its end, from the left margin
        auto links = [&d](const QString& wort) {
            const QTextCursor c = d.find(wort, 0, QTextDocument::FindCaseSensitively);
            const QTextBlock b = c.block();
            const int i = c.selectionStart() - b.position();
            const QTextLine zeile = b.layout()->lineForTextPosition(i);
            // The block's layout x plus the caret's x in its line, less the document margin,
            // measures from where the text of an unindented paragraph starts.
            return b.layout()->position().x() + zeile.cursorToX(i) - d.documentMargin();
        };
        auto rechts = [&d](const QString& wort) {
            const QTextCursor c = d.find(wort, 0, QTextDocument::FindCaseSensitively);
            const QTextBlock b = c.block();
            const int i = c.selectionEnd() - b.position();
            const QTextLine zeile = b.layout()->lineForTextPosition(i);
            return b.layout()->position().x() + zeile.cursorToX(i) - d.documentMargin();
        };
        QCOMPARE(qRound(links("B")), 48);
        QCOMPARE(qRound(links("D")), 189);  // 2835 twips
        QCOMPARE(qRound(links("F")), 192);  // 2880 twips from the margin, not from the indent
        // Stops at 5760, 7200 and 8640 twips are 384, 480 and 576 px. The right stop puts the end
        // of "rechts" at 384 and the centre stop centres "mitte" on 480.
        QCOMPARE(qRound(rechts("rechts")), 384);
        QVERIFY(qAbs((links("mitte") + rechts("mitte")) / 2 - 480) <= 1);
        // At a decimal stop, the comma lines up with the stop, whether or not text precedes the
        // tab in its paragraph.
        QVERIFY(qAbs(links(",56") - 576) <= 1);
        QVERIFY(qAbs(links(",75") - 576) <= 1);
        QVERIFY(qAbs(rechts("Betrag") - 576) <= 1);  // no comma: right-aligned, as in LibreOffice
        // The dot leader (\tldot) of the right stop at 384 px is stored in the tabPunkte block
        // property.
        const QList<qreal> punkte =
            d.find("rechts").blockFormat().property(rtfformat::tabPunkte).value<QList<qreal>>();
        QCOMPARE(punkte, QList<qreal>{384.0});

        // a paragraph repeats its style's stops; each position holds one, the last named
        QTextDocument mitVorlage;
        QVERIFY(lies("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s5\\tqr\\tx2000\\tx4000 Spalten;}}"
                     "\\pard\\s5\\tqr\\tx2000\\tqc\\tx4000 a\\par}",
                     mitVorlage));
        const QList<QTextOption::Tab> tabs = mitVorlage.begin().blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs[0].type, QTextOption::RightTab);
        QCOMPARE(tabs[1].type, QTextOption::CenterTab);
    }

    // Formats taking turns, as in a letter's runs and a table's cells: each
    // run and paragraph keeps its own when five states come round again, and
    // a font added in between is the one a later run in its number gets.
    void formateImWechsel()
    {
        QTextDocument d;
        QByteArray rtf("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\fs20 ");
        for (int runde = 0; runde < 2; ++runde) {
            const QByteArray n = QByteArray::number(runde);
            // Each round writes five groups, each with one change of font, bold, italic or size.
            rtf += "{\\f0 a" + n + "}{\\f1 b" + n + "}{\\b c" + n + "}{\\i d" + n + "}{\\fs28 e" + n + "}";
        }
        rtf += "\\par\\trowd\\cellx1000\\cellx2000";
        for (int zeile = 0; zeile < 3; ++zeile) {
            const QByteArray n = QByteArray::number(zeile);
            // In every row the left cell's paragraph is indented and the right cell's is
            // right-aligned, so each \pard must reset what the other cell set.
            rtf += "\\pard\\intbl\\li100 L" + n + "\\cell\\pard\\intbl\\qr R" + n + "\\cell\\row";
        }
        // A font table later in the body redefines \f1. Text before it keeps Times New Roman, and
        // text after it gets Courier New.
        rtf += "\\pard{\\f1 vorher}{\\fonttbl{\\f1 Courier New;}}{\\f1 spaeter}\\par}";
        QVERIFY(lies(rtf, d));
        for (const char* runde : {"0", "1"}) {
            const auto format = [&](const char* wort) { return formatVon(d, wort + QString::fromLatin1(runde)); };
            QCOMPARE(format("a").fontFamilies().toStringList(), QStringList{"Arial"});
            QCOMPARE(format("b").fontFamilies().toStringList(), QStringList{"Times New Roman"});
            QCOMPARE(format("c").fontWeight(), int(QFont::Bold));
            QVERIFY(format("d").fontItalic());
            QCOMPARE(format("d").fontWeight(), int(QFont::Normal));
            QCOMPARE(format("e").fontPointSize(), 14.0);
            // The base \fs20 holds again after each group closes, so "a" is 10 pt in both rounds.
            QCOMPARE(format("a").fontPointSize(), 10.0);
        }
        const QTextTable* t = tabellen(d).value(0);
        QVERIFY(t);
        for (int zeile = 0; zeile < 3; ++zeile) {
            const QTextBlockFormat links = t->cellAt(zeile, 0).firstCursorPosition().blockFormat();
            const QTextBlockFormat rechts = t->cellAt(zeile, 1).firstCursorPosition().blockFormat();
            QCOMPARE(links.alignment(), Qt::AlignLeft);
            // \li100 is 100 / 15 px.
            QCOMPARE(links.leftMargin(), 100 / 15.0);
            QCOMPARE(rechts.alignment(), Qt::AlignRight);
            QCOMPARE(rechts.leftMargin(), 0.0);
        }
        QCOMPARE(formatVon(d, "vorher").fontFamilies().toStringList(), QStringList{"Times New Roman"});
        QCOMPARE(formatVon(d, "spaeter").fontFamilies().toStringList(), QStringList{"Courier New"});
    }

    void absatzformate()
    {
        QTextDocument d;
        // Each \pard resets paragraph formats. The last paragraph, "links", has no closing \par
        // but is still a block.
        QVERIFY(lies("{\\rtf1\\qc mitte\\par\\pard\\qr rechts\\par\\pard\\qj\\li720\\ri360\\fi-360\\sb120\\sa240"
                     "\\sl360\\slmult1 block\\par\\pard\\sl-300\\slmult0 genau\\par\\pard links}",
                     d));
        QCOMPARE(d.blockCount(), 5);
        QCOMPARE(d.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(d.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
        const QTextBlockFormat block = d.findBlockByNumber(2).blockFormat();
        QCOMPARE(block.alignment(), Qt::AlignJustify);
        // Twips divided by 15 give pixels at 96 dpi, so \ri360 is 24, \fi-360 is -24, \sb120 is 8
        // and \sa240 is 16.
        QCOMPARE(block.leftMargin(), 48.0);  // 720 twips at 96 dpi
        QCOMPARE(block.rightMargin(), 24.0);
        QCOMPARE(block.textIndent(), -24.0);
        QCOMPARE(block.topMargin(), 8.0);
        QCOMPARE(block.bottomMargin(), 16.0);
        QCOMPARE(block.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // \sl360 with \slmult1 is 360 / 240 lines, i.e. 150 % proportional.
        QCOMPARE(block.lineHeight(), 150.0);
        // A negative \sl with \slmult0 gives a fixed line height.
        QCOMPARE(d.findBlockByNumber(3).blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(d.findBlockByNumber(4).blockFormat().alignment(), Qt::AlignLeft);
        QCOMPARE(d.findBlockByNumber(4).blockFormat().leftMargin(), 0.0);
    }

    void seitenumbrueche_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");  // "|" before a paragraph that starts a page
        QTest::newRow("page zwischen Absätzen") << QByteArray("{\\rtf1 a\\par\\page b\\par}") << "a |b";
        QTest::newRow("page mitten im Absatz") << QByteArray("{\\rtf1 a\\page b}") << "a |b";
        // Word's "\page\par" puts the break before the next paragraph and creates no empty one.
        QTest::newRow("Word: page am Absatzende") << QByteArray("{\\rtf1 a\\page\\par b}") << "a |b";
        // A \page in a paragraph of its own leaves that paragraph empty, with the break before it.
        QTest::newRow("page allein im Absatz") << QByteArray("{\\rtf1 a\\par\\page\\par b}") << "a | b";
        QTest::newRow("page page") << QByteArray("{\\rtf1 a\\page\\par\\page\\par b}") << "a | |b";
        QTest::newRow("pagebb") << QByteArray("{\\rtf1 a\\par\\pard\\pagebb b\\par\\pard c}") << "a |b c";
        QTest::newRow("sect beginnt eine Seite") << QByteArray("{\\rtf1 a\\par\\sect b}") << "a |b";
        // \sbknone makes \sect continue on the same page.
        QTest::newRow("sect ohne Umbruch") << QByteArray("{\\rtf1\\sbknone a\\par\\sect b}") << "a b";
        // A break with nothing after it is dropped.
        QTest::newRow("Umbruch am Ende fällt weg") << QByteArray("{\\rtf1 a\\par\\page}") << "a";
    }
    void seitenumbrueche()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        QTextDocument d;
        QVERIFY(lies(rtf, d));
        QStringList absaetze;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            absaetze.append((rtftest::umbruchVor(b.blockFormat()) ? "|" : "") + b.text());
        QCOMPARE(absaetze.join(' '), erwartet);
    }

    void tabellen_()
    {
        QTextDocument d;
        QVERIFY(lies("{\\rtf1 davor\\par"
                     "\\trowd\\trgaph60\\clbrdrt\\brdrs\\brdrw15\\cellx2970\\cellx4995"
                     "\\pard\\intbl eins\\cell\\pard\\intbl\\qr zwei\\par zweiter Absatz\\cell\\row"
                     "\\trowd\\cellx2970\\cellx4995\\pard\\intbl drei\\cell vier\\cell\\row"
                     "\\pard danach\\par"
                     "\\trowd\\cellx1000\\pard\\intbl\\pagebb neu\\cell\\row}",
                     d));
        const QList<QTextTable*> t = tabellen(d);
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0]->rows(), 2);
        QCOMPARE(t[0]->columns(), 2);
        QCOMPARE(rtftest::zelle(t[0], 0, 1), "zwei\nzweiter Absatz");
        QCOMPARE(rtftest::zelle(t[0], 1, 1), "vier");
        QCOMPARE(t[0]->cellAt(0, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
        const QTextTableFormat f = t[0]->format();
        // The widths come from the cell boundaries: 2970 / 15 = 198 px, and (4995 − 2970) / 15 =
        // 135 px.
        QCOMPARE(f.columnWidthConstraints().value(0), QTextLength(QTextLength::FixedLength, 198));
        QCOMPARE(f.columnWidthConstraints().value(1), QTextLength(QTextLength::FixedLength, 135));
        // \brdrw15 gives a 1 px border, and \trgaph60 gives 4 px cell padding.
        QCOMPARE(f.border(), 1.0);
        QCOMPARE(f.cellPadding(), 4.0);
        QVERIFY(!rtftest::umbruchVor(f));
        // \pagebb inside the cell puts the break before the table, not before the cell's first
        // paragraph.
        QVERIFY(rtftest::umbruchVor(t[1]->format()));
        QVERIFY(!rtftest::umbruchVor(t[1]->cellAt(0, 0).firstCursorPosition().blockFormat()));
        // no empty paragraph between "davor" and the table, "danach" follows it
        QCOMPARE(text(d), "davor\neins\nzwei\nzweiter Absatz\ndrei\nvier\ndanach\nneu\n");
    }

    void tabellenSonderfaelle_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("zeilen");  // rows x columns of each table
        QTest::addColumn<QString>("erwartet");
        // Word's repeat of the row definition in a group before \row adds no extra row, so the
        // table stays 2 × 2.
        QTest::newRow("Word wiederholt die Zeile vor row")
            << QByteArray("{\\rtf1\\trowd\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell"
                          "\\pard\\intbl{\\trowd\\cellx100\\cellx200\\row}"
                          "\\trowd\\cellx100\\cellx200\\pard\\intbl c\\cell d\\cell{\\row}\\pard x}")
            << "2x2" << "\na\nb\nc\nd\nx";
        QTest::newRow("ohne Zeilendefinition") << QByteArray("{\\rtf1\\intbl a\\cell b\\cell c\\cell\\row}")
                                               << "1x3" << "\na\nb\nc\n";
        // When a later row has more cells, the table widens and the earlier row gets an empty
        // cell.
        QTest::newRow("mehr Zellen in der zweiten Zeile")
            << QByteArray("{\\rtf1\\intbl a\\cell\\row\\intbl b\\cell c\\cell\\row}") << "2x2" << "\na\n\nb\nc\n";
        QTest::newRow("row fehlt am Ende") << QByteArray("{\\rtf1\\intbl a\\cell b") << "1x2" << "\na\nb\n";
        // A paragraph without \intbl closes the open row, and its text follows the table.
        QTest::newRow("Text ohne intbl beendet die Zeile")
            << QByteArray("{\\rtf1\\intbl a\\cell\\pard b}") << "1x1" << "\na\nb";
        // \nestcell builds no nested table; the text stays in the one cell.
        QTest::newRow("verschachtelt bleibt Text") << QByteArray("{\\rtf1\\intbl a\\nestcell b\\cell\\row}")
                                                   << "1x1" << "\na\nb\n";
        QTest::newRow("zwei Tabellen hintereinander")
            << QByteArray("{\\rtf1\\intbl a\\cell\\row\\pard\\par\\intbl b\\cell\\row}") << "1x1 1x1" << "\na\n\nb\n";
        QTest::newRow("Formatvorlage nach intbl") << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s5\\qc Mitte;}}"
                                                            "\\pard\\intbl\\s5 a\\cell\\row}")
                                                 << "1x1" << "\na\n";
        // Cells beyond 63 go into the last column, and their text is kept.
        QTest::newRow("höchstens 63 Spalten")
            << QByteArray("{\\rtf1\\intbl " + QByteArray("x\\cell ").repeated(70) + "\\row}") << "1x63"
            << "\n" + QString("x\n").repeated(70);
    }
    void tabellenSonderfaelle()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, zeilen);
        QFETCH(QString, erwartet);
        QTextDocument d;
        QVERIFY(lies(rtf, d));
        QStringList groessen;
        for (QTextTable* t : tabellen(d))
            groessen.append(QStringLiteral("%1x%2").arg(t->rows()).arg(t->columns()));
        QCOMPARE(groessen.join(' '), zeilen);
        QCOMPARE(text(d), erwartet);
    }

    // Cells beyond the column limit stay as paragraphs of the last cell, in
    // linear time (20,000 cells in one row took seconds).
    void vieleZellenInEinerZeile()
    {
        QTextDocument d;
        QVERIFY(lies("{\\rtf1 \\trowd\\cellx1000\\intbl " + QByteArray("x\\cell ").repeated(40000) + "\\row}", d));
        const QList<QTextTable*> t = tabellen(d);
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0]->columns(), 63);
        // Columns 0 to 61 take one cell each, and all 40000 − 62 remaining x's land in column 62.
        QCOMPARE(rtftest::zelle(t[0], 0, 62).count(QLatin1Char('x')), 40000 - 62);
    }

    // Paper and margins that leave no room for text are brought into bounds.
    void winzigesPapier_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("1 Twip") << QByteArray("{\\rtf1\\paperw1\\paperh1 x}");
        QTest::newRow("Ränder breiter als das Papier")
            << QByteArray("{\\rtf1\\paperw2000\\paperh2000\\margl14400\\margr14400\\margt14400\\margb14400 x}");
    }
    void winzigesPapier()
    {
        QFETCH(QByteArray, rtf);
        QTextDocument d;
        Seitenformat seite;
        QVERIFY(lies(rtf, d, &seite));
        // The bounded page is at least 30 mm each way and leaves about 20 mm or more for text
        // between the margins.
        QVERIFY(seite.papierMm.width() >= 30 && seite.papierMm.height() >= 30);
        QVERIFY(seite.papierMm.width() - seite.raenderMm.left() - seite.raenderMm.right() >= 19.9);
        QVERIFY(seite.papierMm.height() - seite.raenderMm.top() - seite.raenderMm.bottom() >= 19.9);
        // Bounding the result again changes nothing.
        QCOMPARE(seite, seite.begrenzt());
    }

    void seitenformat()
    {
        QTextDocument d;
        Seitenformat seite;
        // 11906 × 25.4 / 1440 ≈ 210 mm and 16838 twips ≈ 297 mm. \margl1417 ≈ 25.0 mm and
        // \margt567 ≈ 10.0 mm.
        QVERIFY(lies("{\\rtf1\\paperw11906\\paperh16838\\margl1417\\margr1134\\margt567\\margb1134 x}", d, &seite));
        QCOMPARE(qRound(seite.papierMm.width()), 210);
        QCOMPARE(qRound(seite.papierMm.height()), 297);
        QCOMPARE(qRound(seite.raenderMm.left() * 10), 250);
        QCOMPARE(qRound(seite.raenderMm.top() * 10), 100);
    }

    void kaputteEingabe_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("Text") << QByteArray("Sehr geehrte Damen und Herren");
        QTest::newRow("HTML") << QByteArray("<html><body>{\\rtf1 x}</body></html>");
        QTest::newRow("nur Klammer") << QByteArray("{");
    }
    void kaputteEingabe()
    {
        QFETCH(QByteArray, daten);
        QTextDocument d;
        d.setPlainText("bleibt");
        Seitenformat seite = Seitenformat::a4(20);
        QString fehler;
        // A failed read leaves both the document and the page format as they were, and names the
        // reason in the error text. This holds even for HTML that contains RTF.
        QVERIFY(!RtfLeser::lese(daten, d, seite, &fehler));
        QVERIFY2(fehler.contains("kein RTF-Dokument"), qPrintable(fehler));
        QCOMPARE(d.toPlainText(), "bleibt");
        QCOMPARE(seite, Seitenformat::a4(20));
    }

    void tiefeGruppen()
    {
        // 100000 nested groups: bounded state, text before and after survives.
        QByteArray rtf = "{\\rtf1 a" + QByteArray(100000, '{') + "b" + QByteArray(100000, '}') + "c}";
        QTextDocument d;
        QVERIFY(lies(rtf, d));
        QCOMPARE(text(d), "abc");
    }

    void libreOffice()
    {
        QTextDocument d;
        Seitenformat seite;
        QVERIFY(lies(rtftest::datei("brief_libreoffice.rtf"), d, &seite));
        const QString t = text(d);
        QVERIFY2(t.startsWith(u"Freistellungsverpflichtungserklärung\n"
                              "Grüße aus Köln: Straße, Maß, Ärger, Öl, Übel – Preis 1.234,56 €.\n"
                              "Normal fett kursiv unterstrichen durchgestrichen rot in Times Ende.\n"
                              "Musterstadt, den 10.12.2026\n"
                              "Eingerückter Absatz für $BT und $in, Anführungszeichen „so“ und ‚so‘.\n"
                              "Wohnung Süd (1)\n250.000,00 €\nGarage Öst (2)\n15.000,00 €\n"
                              "Stellplatz Groß (3)\n9.500,00 €\nNach der Tabelle.\n"
                              "Zweite Seite mit Ü und ß.\n\nLetzte Zeile der zweiten Seite.\n"
                              "Dritte Seite beginnt mit Tabelle\nZelle zwei\nzweiter Absatz\nSchluss."_qs),
                 qPrintable(t));
        // Cutting the text just after "Schluss." (8 characters) must change nothing, so the
        // document ends exactly there.
        QCOMPARE(t, t.left(t.indexOf(u"Schluss.") + 8));

        QCOMPARE(formatVon(d, "Freistellungs").fontWeight(), int(QFont::Bold));
        QCOMPARE(formatVon(d, "Freistellungs").fontPointSize(), 16.0);
        QCOMPARE(d.begin().blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(formatVon(d, "Grüße").fontFamilies().toStringList(), QStringList{"Arial"});
        QVERIFY(formatVon(d, "kursiv").fontItalic());
        QVERIFY(formatVon(d, "unterstrichen").fontUnderline());
        QVERIFY(formatVon(d, "durchgestrichen").fontStrikeOut());
        QCOMPARE(formatVon(d, "rot in").foreground().color(), QColor(0xc0, 0, 0));
        QCOMPARE(formatVon(d, "rot in").fontFamilies().toStringList(), QStringList{"Times New Roman"});
        QCOMPARE(d.find("Musterstadt").blockFormat().alignment(), Qt::AlignRight);
        // 1 cm is 96 / 2.54 ≈ 37.8 px.
        QCOMPARE(qRound(d.find("Eingerückter").blockFormat().leftMargin()), 38);  // 1 cm

        const QList<QTextTable*> t2 = tabellen(d);
        QCOMPARE(t2.size(), 2);
        QCOMPARE(t2[0]->rows(), 3);
        QCOMPARE(t2[0]->columns(), 2);
        QCOMPARE(rtftest::zelle(t2[0], 1, 0), u"Garage Öst (2)"_qs);
        QCOMPARE(t2[0]->cellAt(0, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
        QVERIFY(rtftest::umbruchVor(d.find("Zweite Seite").blockFormat()));
        QVERIFY(rtftest::umbruchVor(t2[1]->format()));
        QCOMPARE(qRound(seite.raenderMm.left()), 25);
        QCOMPARE(qRound(seite.raenderMm.right()), 20);
    }

    void wordStil()
    {
        QTextDocument d;
        Seitenformat seite;
        QVERIFY(lies(rtftest::datei("brief_word.rtf"), d, &seite));
        QCOMPARE(text(d), u"Schreiben an Erwerber\n"
                          "Sehr geehrte Frau Müller, Ihr Kaufpreis beträgt 250.000,00 € für die Wohnung in der Hauptstraße.\n"
                          "Kursiv und unterstrichen, Griechisch Ω und Polnisch Łódź.\n"
                          "$ANR\n"
                          "Nach dem Bild.\n"
                          "1. Rate\n75.000,00 €\n2. Rate Übergabe\n175.000,00 €\n"
                          "Mit freundlichen Grüßen\n"
                          "Zweite Seite: $IN"_qs);
        QCOMPARE(formatVon(d, "Schreiben").foreground().color(), QColor(0, 0, 255));
        QCOMPARE(formatVon(d, "Schreiben").fontPointSize(), 16.0);
        QCOMPARE(formatVon(d, "Müller").fontFamilies().toStringList(), QStringList{"Arial"});
        const QList<QTextTable*> t = tabellen(d);
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0]->rows(), 2);
        QCOMPARE(t[0]->columns(), 2);
        QCOMPARE(t[0]->format().border(), 1.0);
        QCOMPARE(t[0]->cellAt(1, 1).firstCursorPosition().blockFormat().alignment(), Qt::AlignRight);
        QVERIFY(rtftest::umbruchVor(d.find("Zweite Seite").blockFormat()));
        QCOMPARE(qRound(seite.raenderMm.top()), 25);
    }

    // A file read from bytes the reader takes gives back what it has read
    // as it goes (beyond 4 MB): the document is the one read from a view of
    // the same bytes, the text, tables and formats after the point where the
    // rest moved.
    void langeDateiWieAusAnsicht()
    {
        QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw16838\\paperh11906\\f0\\fs20 Anfang\\par\n");
        const QByteArray fuellung = QByteArray("Gr\\'fc\\u8364?e ").repeated(20);
        // Rows are added until the file passes 9 MiB.
        for (int zeile = 1; rtf.size() < 9 * 1024 * 1024; ++zeile)
            rtf += "\\trowd\\cellx9000\\pard\\intbl Zeile " + QByteArray::number(zeile) + " " + fuellung + "\\cell\\row\n";
        rtf += "\\pard Mitte {\\b fett}\\par\n"
               "\\trowd\\cellx3000\\cellx6000\\pard\\intbl A\\cell\\pard\\intbl B\\cell\\row\n"
               "\\pard Schluss \\u8364?\\par}";
        QTextDocument ausAnsicht;
        Seitenformat seiteAnsicht;
        // The view overload reads without owning the bytes. The second call passes a temporary
        // QByteArray for the reader to take.
        QVERIFY(RtfLeser::lese(QByteArrayView(rtf), ausAnsicht, seiteAnsicht));
        QTextDocument genommen;
        Seitenformat seite;
        QVERIFY(RtfLeser::lese(QByteArray(rtf), genommen, seite));

        QCOMPARE(genommen.toPlainText(), ausAnsicht.toPlainText());
        QVERIFY(genommen.toPlainText().endsWith(u"Schluss €"_qs));
        const QList<QTextTable*> tabellen = rtftest::tabellen(genommen);
        const QList<QTextTable*> erwartet = rtftest::tabellen(ausAnsicht);
        QCOMPARE(tabellen.size(), 2);
        QCOMPARE(erwartet.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(tabellen[i]->rows(), erwartet[i]->rows());
            QCOMPARE(tabellen[i]->columns(), erwartet[i]->columns());
        }
        QCOMPARE(formatVon(genommen, "fett").fontWeight(), QFont::Bold);
        QCOMPARE(formatVon(genommen, "Mitte").fontWeight(), QFont::Normal);
        QVERIFY(seite == seiteAnsicht);
        // \paperw16838 wider than \paperh11906 gives a landscape page.
        QVERIFY(seite.papierMm.width() > seite.papierMm.height());
    }

    // Inputs the fuzzer found interesting; each must read without harm.
    void fuzzKorpus()
    {
        // DOMARO_TESTDATA is the test data folder, and there must be at least ten inputs.
        const QDir ordner(QStringLiteral(DOMARO_TESTDATA "/richtext/corpus"));
        const QStringList dateien = ordner.entryList(QDir::Files);
        QVERIFY(dateien.size() >= 10);
        for (const QString& name : dateien) {
            QFile f(ordner.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTextDocument d;
            Seitenformat seite;
            // The read's result is ignored. The test only requires that each file reads to
            // completion and leaves a document with at least one block.
            RtfLeser::lese(f.readAll(), d, seite);
            QVERIFY(d.blockCount() >= 1);
        }
    }
};

QTEST_MAIN(TstRtfLeser)
#include "tst_rtfleser.moc"
