// Building documents as the form engine does: load, search and replace
// placeholders, insert text, page breaks and tables at the caret, append
// templates, styles, save; a template filled for every entry of a list, as
// a document and as rows for the screen.

#include "RtfTesthilfe.h"
#include "platform/richtext/RtfDokument.h"
#include "platform/richtext/Tabellenzeilen.h"
#include "platform/richtext/Vorlagenseiten.h"

#include <QTemporaryDir>
#include <QtTest>

// The slots load small RTF texts with lade, change them through RtfDokument, and compare the plain
// text, the paragraph list with its page breaks, or a full description from RtfTesthilfe.h.
class TstRtfDokument : public QObject {
    Q_OBJECT

    static void lade(RtfDokument& d, const QByteArray& rtf) { QVERIFY(d.ladeRtf(rtf)); }

    // Paragraphs are joined by "/", and "|" marks a paragraph that begins a new page: "ab/|cd/ef"
    // means a break before "cd".
    static QString absaetzeMitUmbruch(const QTextDocument& d)
    {
        QStringList aus;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            aus.append((rtftest::umbruchVor(b.blockFormat()) ? "|" : "") + b.text());
        return aus.join(QLatin1Char('/'));
    }

    // A paragraph's text with "*" where bold type begins or ends.
    static QString mitFett(const QString& text, const QList<QTextLayout::FormatRange>& formate)
    {
        QString aus;
        bool fett = false;
        for (const QTextLayout::FormatRange& r : formate) {
            // Any weight above Normal counts as bold, and a "*" goes in wherever that changes
            // between ranges: a bold "Name:" followed by a normal "\tx" gives "*Name:*\tx".
            if ((r.format.fontWeight() > QFont::Normal) != fett)
                aus += u'*';
            fett = r.format.fontWeight() > QFont::Normal;
            aus += text.mid(r.start, r.length);
        }
        // A bold run that reaches the end of the paragraph is closed here.
        return aus + (fett ? u"*"_qs : QString());
    }

    // The copies of the document, paragraphs joined by blanks, and the
    // text of the rows, one for every copy; the rows' paragraphs in bold
    // where the document's are.
    static void vergleiche(const Vorlagenseiten& seiten, const QTextDocument& bild, QStringList& kopien,
                           QStringList& reihen)
    {
        // The copies are written into a fresh document. The first paragraph starts the first copy,
        // each paragraph that begins a page starts a new copy, and the others join the current
        // copy after a blank.
        RtfDokument dokument;
        seiten.schreibeIn(dokument);
        QStringList absaetze;
        for (QTextBlock b = dokument.dokument()->begin(); b.isValid(); b = b.next()) {
            if (kopien.isEmpty() || rtftest::umbruchVor(b.blockFormat()))
                kopien.append(b.text());
            else
                kopien.last() += u' ' + b.text();
            QList<QTextLayout::FormatRange> formate;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                formate.append({it.fragment().position() - b.position(), it.fragment().length(),
                                it.fragment().charFormat()});
            absaetze.append(mitFett(b.text(), formate));
        }
        // The screen picture carries its rows in a Tabellenzeilen child object, looked up by a
        // paragraph's position.
        const auto* zeilen = bild.findChild<Tabellenzeilen*>();
        QVERIFY(zeilen);
        QStringList zeilenabsaetze;
        for (QTextBlock b = bild.begin(); b.isValid(); b = b.next()) {
            // Each row is a paragraph holding only an object replacement character; its text and
            // cells come from Tabellenzeilen.
            QCOMPARE(b.text(), QString(QChar::ObjectReplacementCharacter));
            // Every row but the first starts a new page, just as every copy but the first does in
            // the document.
            QCOMPARE(rtftest::umbruchVor(b.blockFormat()), b != bild.begin());
            reihen.append(zeilen->text(b.position()));
            const QList<Tabellenzeilen::Zelle> zellen = zeilen->zellen(b.position());
            // Only the first cell's paragraphs are compared with the document's.
            for (const Tabellenzeilen::Absatz& a : zellen.first().absaetze)
                zeilenabsaetze.append(mitFett(a.text, a.formate));
        }
        // (the document's copies but the last end in the empty paragraph
        // where the next begins)
        absaetze.removeAll(QString());
        // Dropping empty paragraphs on both sides keeps the two lists aligned whether or not a
        // side has such a paragraph.
        zeilenabsaetze.removeAll(QString());
        QCOMPARE(zeilenabsaetze, absaetze);
    }

private Q_SLOTS:
    void ersetzeAlle_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<QString>("platzhalter");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("caretNach");  // characters before the caret afterwards
        // In every row caretNach is the position just after the last replaced value: "Bank:
        // Musterbank, auch Musterbank und " is 38 characters, plus 10 gives 48, which is before
        // the full stop.
        QTest::newRow("Groß und klein gleich") << QByteArray("{\\rtf1 Bank: $IN, auch $in und $In.}") << "$IN"
                                               << "Musterbank" << "Bank: Musterbank, auch Musterbank und Musterbank."
                                               << 48;
        // A placeholder inside a longer word is replaced too: "ABauX und Bau" is 13 characters.
        QTest::newRow("im längeren Wort") << QByteArray("{\\rtf1 A$BTX und $BTStrasse}") << "$BT" << "Bau"
                                          << "ABauX und BauStrasse" << 13;
        QTest::newRow("leerer Wert entfernt") << QByteArray("{\\rtf1 vor $GK nach}") << "$GK" << "" << "vor  nach" << 4;
        // The RTF hex escapes give a capital and a small umlaut, and the match ignores case for
        // them as well.
        QTest::newRow("Umlaute ohne Rücksicht auf Groß/klein") << QByteArray("{\\rtf1 $G\\'dc und $g\\'fc}") << u"$GÜ"_qs
                                                               << "x" << "x und x" << 7;
        // The inserted value is not searched again, so "[$A]" stays as it is; this row is why the
        // second call below may still find the placeholder.
        QTest::newRow("Wert enthält den Platzhalter") << QByteArray("{\\rtf1 $A $A}") << "$A" << "[$A]"
                                                      << "[$A] [$A]" << 9;
        // "\r\n" counts as one line break, just like "\n": 4 + 5 + 1 + 10 + 1 + 7 = 28.
        QTest::newRow("Zeilenumbruch im Wert") << QByteArray("{\\rtf1 An: $ANR Ende}") << "$ANR"
                                               << "Herrn\nMax Muster\r\nStrasse" << "An: Herrn\nMax Muster\nStrasse Ende"
                                               << 28;
        // A word without "$" is matched in any case as well.
        QTest::newRow("Wort mit Buchstaben vorn") << QByteArray("{\\rtf1 KTO, Kto und kto}") << "kTo" << "1"
                                                  << "1, 1 und 1" << 10;
        // Table cells are searched too; the caret ends after the "7" of "x7".
        QTest::newRow("in Tabellenzellen") << QByteArray("{\\rtf1\\intbl $Nr\\cell x$nr\\cell\\row}") << "$Nr" << "7"
                                           << "\n7\nx7\n" << 5;
    }
    void ersetzeAlle()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(QString, platzhalter);
        QFETCH(QString, wert);
        QFETCH(QString, erwartet);
        QFETCH(int, caretNach);
        RtfDokument d;
        lade(d, vorlage);
        d.caretAnsEnde();  // replacing starts at the top all the same
        QVERIFY(d.ersetzeAlle(platzhalter, wert));
        QCOMPARE(rtftest::text(*d.dokument()), erwartet);
        QCOMPARE(d.caret().position(), caretNach);
        QVERIFY(!d.caret().hasSelection());
        // A second pass finds nothing unless the value itself contains the placeholder.
        QVERIFY(!d.ersetzeAlle(platzhalter, wert) || wert.contains(platzhalter, Qt::CaseInsensitive));
    }

    // Every copy as rows holds the paragraphs the document holds for it:
    // words replaced in their order (a value may bring a later word), a
    // line break in a value a paragraph of its own, a last paragraph left
    // empty where the next copy begins. A template whose rows would not
    // show what the document shows gives none.
    void vorlagenseiten_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<bool>("alsZeilen");
        QTest::newRow("Absätze") << QByteArray("{\\rtf1 Titel $A\\par\\b Name:\\b0\\tab $b\\par}") << true;
        QTest::newRow("ohne leeren letzten Absatz") << QByteArray("{\\rtf1 $A\\par $B und $a}") << true;
        QTest::newRow("letzter Absatz leer gefüllt") << QByteArray("{\\rtf1 $A\\par $B}") << true;
        // A table, a page break or an empty first paragraph in the template gives no rows.
        QTest::newRow("Tabelle") << QByteArray("{\\rtf1 $A\\par\\trowd\\cellx1000 $B\\cell\\row}") << false;
        QTest::newRow("Seitenumbruch") << QByteArray("{\\rtf1 $A\\page $B}") << false;
        QTest::newRow("leerer erster Absatz") << QByteArray("{\\rtf1\\par $A $B}") << false;
    }
    void vorlagenseiten()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(bool, alsZeilen);
        RtfDokument muster;
        lade(muster, vorlage);
        Vorlagenseiten seiten(muster);
        // There are four copies. In the second, $A brings in "$b", which $B then replaces because
        // replacing ignores case, giving "drei!".
        seiten.fuegeHinzu({{"$A", "eins"}, {"$B", "zwei\r\nZeile"}});
        seiten.fuegeHinzu({{"$A", "$b!"}, {"$B", "drei"}});
        seiten.fuegeHinzu({{"$A", "vier"}, {"$B", ""}});
        // An empty $A and a $B that is only a line break test an empty value and a value that is
        // nothing but a paragraph break.
        seiten.fuegeHinzu({{"$A", ""}, {"$B", "\n"}});
        const std::unique_ptr<QTextDocument> bild = seiten.druckbild();
        // druckbild gives a document only for templates whose rows can show what the document
        // shows.
        QCOMPARE(bool(bild), alsZeilen);
        if (!bild)
            return;

        QStringList kopien, reihen;
        vergleiche(seiten, *bild, kopien, reihen);
        // Each row's text must equal its copy's paragraphs joined by blanks.
        QCOMPARE(reihen, kopien);
        QVERIFY(kopien[1].contains(u"drei!"_qs));
    }

    // Copies whose words stand where the template's do are filled without
    // searching, the others as the document is: rows still as the document,
    // also where a word runs from the template into a value, where an empty
    // value joins the text around it, where a value brings a word, and with
    // values holding the words' letters.
    void vorlagenseitenGefuellt_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<QStringList>("eintraege");  // "wort=wert;wort=wert" each
        QTest::addColumn<QString>("ersteKopie");
        // In the first copy, $Q=Z makes "x$PZ y", and then $PZ=eins gives "xeins y". In the third
        // copy "k" forms "$Pk", which $PZ no longer matches.
        QTest::newRow("Wort läuft in den Wert")
            << QByteArray("{\\rtf1 x$P$Q y\\par}")
            << QStringList{"$Q=Z;$PZ=eins;$P=zwei", "$Q=Z;$PZ=drei;$P=vier", "$Q=k;$PZ=fünf;$P=sechs",
                           "$Q=z;$PZ=sieben;$P=acht"}
            << "xeins y";
        // An empty $Q joins "$P" and "R" into "$PR", which then takes "eins"; with "x" in the
        // third copy the word stays apart.
        QTest::newRow("leerer Wert fügt zusammen")
            << QByteArray("{\\rtf1 $P$QR\\par}")
            << QStringList{"$Q=;$PR=eins;$P=zwei", "$Q=;$PR=drei;$P=vier", "$Q=x;$PR=fünf;$P=sechs"} << "eins";
        // "a$b" brings in the word $b, which $B then replaces like the template's own.
        QTest::newRow("Wert bringt ein Wort")
            << QByteArray("{\\rtf1 $A und $B\\par}") << QStringList{"$A=a;$B=b", "$A=a$b;$B=b", "$A=c;$B=d"}
            << "a und b";
        // $NA also matches the bold "$na", so the value appears twice, once in bold; the later
        // values contain the letters of "NA", "na" and "OR".
        QTest::newRow("Buchstaben der Wörter im Wert")
            << QByteArray("{\\rtf1\\b Name:\\b0\\tab $NA und\\b  $na\\b0\\par Ort: $OR\\par}")
            << QStringList{"$NA=Nord Ost;$OR=Oben", "$NA=an;$OR=", "$NA=;$OR=ro", "$NA=rna;$OR=na"}
            << "Name:\tNord Ost und Nord Ost Ort: Oben";
    }
    void vorlagenseitenGefuellt()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(QStringList, eintraege);
        QFETCH(QString, ersteKopie);
        RtfDokument muster;
        lade(muster, vorlage);
        Vorlagenseiten seiten(muster);
        for (const QString& eintrag : std::as_const(eintraege)) {
            RtfDokument::Ersetzungen woerter;
            // The word is the part before the first "=" and the value is everything after it, so
            // "$Q=" gives an empty value.
            for (const QString& paar : eintrag.split(u';'))
                woerter.append({paar.section(u'=', 0, 0), paar.section(u'=', 1)});
            seiten.fuegeHinzu(woerter);
        }
        const std::unique_ptr<QTextDocument> bild = seiten.druckbild();
        QVERIFY(bild);
        QStringList kopien, reihen;
        vergleiche(seiten, *bild, kopien, reihen);
        // Only the first copy is checked literally; the others must match their rows.
        QCOMPARE(kopien.first(), ersteKopie);
        QCOMPARE(reihen, kopien);
    }

    void sucheAbCaret()
    {
        RtfDokument d;
        lade(d, "{\\rtf1 Saldo eins, Saldo zwei}");
        // The search ignores case, starts at the caret and selects the match.
        QVERIFY(d.suche("saldo"));
        QCOMPARE(d.caret().selectedText(), "Saldo");
        QCOMPARE(d.caret().selectionStart(), 0);
        QVERIFY(d.suche("SALDO"));
        // The next match begins after "Saldo eins, ", at position 12.
        QCOMPARE(d.caret().selectionStart(), 12);
        QVERIFY(!d.suche("saldo"));
        QCOMPARE(d.caret().selectionStart(), 12);  // a failed search leaves the caret
        // With false as the second argument, the first match at 0 is found again.
        QVERIFY(d.suche("saldo", false));
        QCOMPARE(d.caret().selectionStart(), 0);
        // An empty search text finds nothing.
        QVERIFY(!d.suche(""));
    }

    void ersetzenBehaeltFormat()
    {
        RtfDokument d;
        lade(d, "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0 normal {\\b\\f1\\fs28 $BT} normal}");
        // The value takes on the bold, 14-point Times New Roman format of the placeholder's run;
        // \fs28 is given in half-points.
        QVERIFY(d.ersetzeAlle("$bt", "Bautr\u00e4ger GmbH"));
        const QTextCursor c = d.dokument()->find("GmbH");
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(c.charFormat().fontPointSize(), 14.0);
        QCOMPARE(c.charFormat().fontFamilies().toStringList(), QStringList{"Times New Roman"});
        // An anchor step: the placeholder goes, then text is inserted where it stood.
        lade(d, "{\\rtf1 Zeilen:\\par $GB\\par Ende}");
        QVERIFY(d.ersetzeAlle("$GB", ""));
        // The text goes in where the placeholder stood. Its final "\n" leaves the rest of that
        // paragraph, now empty, standing before "Ende".
        d.fuegeTextEin("Musterstadt, Band 12, Blatt 345\nMusterstadt, Band 12, Blatt 346\n");
        QCOMPARE(rtftest::text(*d.dokument()),
                 "Zeilen:\nMusterstadt, Band 12, Blatt 345\nMusterstadt, Band 12, Blatt 346\n\nEnde");
    }

    void seitenumbruch_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("mitten im Absatz") << 2 << "ab/|cd/ef";
        QTest::newRow("am Absatzanfang") << 3 << "abcd/|ef";
        // At the end of the text, the break goes on a new empty paragraph.
        QTest::newRow("am Ende") << 8 << "abcd/ef/|";
    }
    void seitenumbruch()
    {
        QFETCH(int, position);
        QFETCH(QString, erwartet);
        RtfDokument d;
        // "abcd" fills positions 0 to 3 and its paragraph end is 4, so "ef" runs from 5 to 7; the
        // rows labelled 3 and 8 use carets 5 and 7.
        lade(d, "{\\rtf1 abcd\\par ef}");
        // "ab|cd" splits; at a paragraph's start that paragraph moves, so no empty one is left behind
        d.caret().setPosition(position == 3 ? 5 : position == 8 ? 7 : position);
        d.fuegeSeitenumbruchEin();
        QCOMPARE(absaetzeMitUmbruch(*d.dokument()), erwartet);
        d.fuegeTextEin("x\ny");
        QVERIFY(!absaetzeMitUmbruch(*d.dokument()).contains("|y"));  // a new paragraph does not repeat the break
    }

    void tabelle()
    {
        RtfDokument d;
        lade(d, "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Preisliste:\\par $Nr\\par Ende}");
        QVERIFY(d.ersetzeAlle("$Nr", ""));
        // The table gets the number of rows asked for and two columns.
        QTextTable* t = d.fuegeTabelleEin(3);
        QVERIFY(t);
        QCOMPARE(t->rows(), 3);
        QCOMPARE(t->columns(), 2);
        for (int zeile = 0; zeile < 3; ++zeile) {
            // "%1" appears twice, and both take the same argument.
            RtfDokument::schreibeInZelle(t, zeile, 0, QStringLiteral("Wohnung %1 (%1)").arg(zeile + 1));
            RtfDokument::schreibeInZelle(t, zeile, 1, "250.000,00", Absatzstil::Rechts);
        }
        d.fuegeTextEin("danach\n");  // the caret stands at the start of the paragraph after the table
        QCOMPARE(rtftest::text(*d.dokument()),
                 "Preisliste:\nWohnung 1 (1)\n250.000,00\nWohnung 2 (2)\n250.000,00\nWohnung 3 (3)\n250.000,00\ndanach\nEnde");
        const QTextTableFormat f = t->format();
        // Two fixed column widths, with no border, padding or spacing.
        QCOMPARE(f.columnWidthConstraints(), (QList<QTextLength>{QTextLength(QTextLength::FixedLength, 198),
                                                                  QTextLength(QTextLength::FixedLength, 135)}));
        QCOMPARE(f.border(), 0.0);
        QCOMPARE(f.cellPadding(), 0.0);
        QCOMPARE(f.cellSpacing(), 0.0);
        const QTextCursor rechts = t->cellAt(2, 1).firstCursorPosition();
        QCOMPARE(rechts.blockFormat().alignment(), Qt::AlignRight);
        // The cell text takes the font family of the text around the table.
        QCOMPARE(rechts.block().begin().fragment().charFormat().fontFamilies().toStringList(),
                 QStringList{"Times New Roman"});

        // and it survives RTF
        RtfDokument wieder;
        QVERIFY(wieder.ladeRtf(d.alsRtf()));
        // Written to RTF and read back, the document gives the same description, table included.
        QCOMPARE(rtftest::beschreibe(*wieder.dokument()), rtftest::beschreibe(*d.dokument()));
    }

    void anhaengen()
    {
        RtfDokument erstes;
        lade(erstes, "{\\rtf1\\qc Erkl\\'e4rung\\par}");
        RtfDokument vorlage;
        lade(vorlage, "{\\rtf1\\qr Preisliste\\par\\intbl a\\cell b\\cell\\row\\pard Schluss}");
        // true starts the appended template on a new page and false joins it without a break, so
        // "|" marks only the first "Preisliste".
        erstes.anhaengen(vorlage, true);
        erstes.anhaengen(vorlage, false);
        QCOMPARE(absaetzeMitUmbruch(*erstes.dokument()),
                 u"Erklärung/|Preisliste/a/b/Schluss/Preisliste/a/b/Schluss"_qs);
        QCOMPARE(rtftest::tabellen(*erstes.dokument()).size(), 2);
        // find returns the first match, so this checks that the first appended copy kept its right
        // alignment, while the first paragraph stays centred.
        QCOMPARE(erstes.dokument()->find("Preisliste").blockFormat().alignment(), Qt::AlignRight);
        QCOMPARE(erstes.dokument()->begin().blockFormat().alignment(), Qt::AlignHCenter);
        // characterCount includes the final paragraph separator, so minus 1 is the end of the
        // text, where the caret stands after appending.
        QCOMPARE(erstes.caret().position(), erstes.dokument()->characterCount() - 1);

        RtfDokument kopie;
        // uebernehme copies the whole content, tables and formats included, but the caret starts
        // at 0.
        kopie.uebernehme(erstes);
        QCOMPARE(rtftest::beschreibe(*kopie.dokument()), rtftest::beschreibe(*erstes.dokument()));
        QCOMPARE(kopie.caret().position(), 0);
    }

    void formatvorlagen()
    {
        RtfDokument d;
        // The text style set before typing applies to the typed text; the paragraph style set
        // afterwards applies to the current paragraph.
        d.setzeTextstil(Textstil::Ueberschrift);
        d.fuegeTextEin("Titel");
        d.setzeAbsatzstil(Absatzstil::Zentriert);
        const QTextCharFormat f = d.dokument()->begin().begin().fragment().charFormat();
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QCOMPARE(f.foreground().color(), QColor(0, 0, 255));
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Arial"});
        QCOMPARE(d.dokument()->begin().blockFormat().alignment(), Qt::AlignHCenter);
        // The other styles are read straight from formatvorlagen, without a document.
        QCOMPARE(formatvorlagen::zeichen(Textstil::Unterueberschrift).foreground().color(), QColor(0, 0, 128));
        QVERIFY(formatvorlagen::zeichen(Textstil::Schluesselwort).fontItalic());
        QCOMPARE(formatvorlagen::zeichen(Textstil::Sprung2).foreground().color(), QColor(0, 128, 0));
        QVERIFY(formatvorlagen::zeichen(Textstil::Sprung1).fontUnderline());
        QCOMPARE(formatvorlagen::absatz(Absatzstil::Rechts).alignment(), Qt::AlignRight);
    }

    void dateien()
    {
        QTemporaryDir ordner;
        RtfDokument d;
        lade(d, "{\\rtf1 Gr\\'fc\\'dfe $IN}");
        const QString pfad = ordner.filePath("brief.rtf");
        QString fehler;
        QVERIFY2(d.speichereRtf(pfad, &fehler), qPrintable(fehler));

        RtfDokument geladen;
        QVERIFY(geladen.ladeDatei(pfad));
        QCOMPARE(geladen.text(), u"Grüße $IN"_qs);
        // The inserted file lands right after the existing text, with no paragraph break between.
        QVERIFY(geladen.fuegeDateiEin(pfad));
        QCOMPARE(geladen.text(), u"Grüße $INGrüße $IN"_qs);

        // Broken or missing files: a German sentence, the document unchanged.
        QVERIFY(!geladen.ladeDatei(ordner.filePath("fehlt.dat"), &fehler));
        QVERIFY2(fehler.contains("fehlt.dat") && fehler.contains("konnte nicht gelesen werden"), qPrintable(fehler));
        QFile kaputt(ordner.filePath("kaputt.dat"));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        // The content starts like a ZIP archive, and it is refused as not RTF.
        kaputt.write("PK\x03\x04 kein RTF");
        kaputt.close();
        QVERIFY(!geladen.ladeDatei(kaputt.fileName(), &fehler));
        QVERIFY2(fehler.contains("kein RTF-Dokument"), qPrintable(fehler));
        QVERIFY(!geladen.fuegeDateiEin(kaputt.fileName(), &fehler));
        // A failed insert leaves the document as it was.
        QCOMPARE(geladen.text(), u"Grüße $INGrüße $IN"_qs);
        // Saving into directories that do not exist fails with a German message.
        QVERIFY(!d.speichereRtf(ordner.filePath("gibt/es/nicht.rtf"), &fehler));
        QVERIFY2(fehler.contains("konnte nicht gespeichert werden"), qPrintable(fehler));
    }
};

QTEST_MAIN(TstRtfDokument)
#include "tst_rtfdokument.moc"
