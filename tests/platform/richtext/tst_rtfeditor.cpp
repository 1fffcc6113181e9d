// The editor, its actions and find dialog, the page preview and printing,
// as the form editor window and the reports use them.

#include "RtfTesthilfe.h"
#include "platform/core/Meldung.h"
#include "platform/richtext/Druck.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/RtfEditorAktionen.h"
#include "platform/richtext/Seitenvorschau.h"
#include "platform/richtext/SuchenDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace {
class Aufzeichnung : public Meldungen {
public:
    QStringList texte;
    Knopf zeige(const Meldung& m) override
    {
        texte.append(m.titel + ": " + m.text);
        return m.standard;
    }
};

// Builds a three-page document: a first line, then a page break, then a line with a one-row table
// whose second cell is right-aligned, then a second break and a third line. The caret is moved to
// the end before the second break, and the tests that use this expect the table on page two and
// "Dritte Seite" on page three.
void dreiSeiten(RtfDokument& d)
{
    d.fuegeTextEin("Erste Seite");
    d.fuegeSeitenumbruchEin();
    d.fuegeTextEin("Zweite Seite\n");
    QTextTable* t = d.fuegeTabelleEin(1);
    RtfDokument::schreibeInZelle(t, 0, 0, "Wohnung 1 (1)");
    RtfDokument::schreibeInZelle(t, 0, 1, "250.000,00", Absatzstil::Rechts);
    d.caretAnsEnde();
    d.fuegeSeitenumbruchEin();
    d.fuegeTextEin("Dritte Seite");
}
}  // namespace

class TstRtfEditor : public QObject {
    Q_OBJECT
    Aufzeichnung m_meldungen;

private Q_SLOTS:
    // Runs before each test. It empties the record and installs it as the message sink, so each
    // comparison of messages sees only the messages of the current test.
    void init()
    {
        m_meldungen.texte.clear();
        setzeMeldungen(&m_meldungen);
    }

    // The editor shows a copy of the source, so right after showing it is unmodified, has nothing
    // to undo and has no selection to copy.
    void formatierenUndRueckgaengig()
    {
        RtfEditor editor;
        RtfEditorAktionen aktionen(&editor);
        RtfDokument quelle;
        quelle.fuegeTextEin("Sehr geehrte Damen und Herren");
        editor.zeigeDokument(quelle);
        QVERIFY(!editor.document()->isModified());
        QVERIFY(!aktionen.rueckgaengig->isEnabled());
        QVERIFY(!aktionen.kopieren->isEnabled());

        QTextCursor c = editor.textCursor();
        // Positions 5 to 12 cover the seven letters after "Sehr ", so the selection is exactly
        // "geehrte".
        c.setPosition(5);
        c.setPosition(12, QTextCursor::KeepAnchor);  // "geehrte"
        editor.setTextCursor(c);
        QVERIFY(aktionen.kopieren->isEnabled());
        aktionen.fett->trigger();
        aktionen.zentriert->trigger();
        editor.setzeSchriftgroesse(14);
        editor.setzeSchriftart("Times New Roman");
        editor.setzeFarbe(QColor(128, 0, 0));
        const QTextCharFormat f = editor.document()->find("geehrte").charFormat();
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QCOMPARE(f.fontPointSize(), 14.0);
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Times New Roman"});
        QCOMPARE(f.foreground().color(), QColor(128, 0, 0));
        // Only the selection takes the character formats: "Sehr" stays normal. Alignment is a
        // paragraph format, so it applies to the whole first block.
        QCOMPARE(editor.document()->find("Sehr").charFormat().fontWeight(), int(QFont::Normal));
        QCOMPARE(editor.document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
        QVERIFY(aktionen.fett->isChecked());
        QVERIFY(aktionen.zentriert->isChecked() && !aktionen.links->isChecked());
        QVERIFY(editor.document()->isModified());

        QVERIFY(aktionen.rueckgaengig->isEnabled());
        // The five steps (bold, centred, size, font, colour) are undone one by one. After five
        // undos, "geehrte" is no longer bold.
        for (int i = 0; i < 5; ++i)
            aktionen.rueckgaengig->trigger();
        QCOMPARE(editor.document()->find("geehrte").charFormat().fontWeight(), int(QFont::Normal));
        QVERIFY(aktionen.wiederholen->isEnabled());

        // In read-only mode the formatting and page-break actions turn off, but copying stays on
        // because the selection is set again.
        editor.setReadOnly(true);
        editor.setTextCursor(c);
        QVERIFY(!aktionen.fett->isEnabled());
        QVERIFY(!aktionen.seitenumbruchEinfuegen->isEnabled());
        QVERIFY(aktionen.kopieren->isEnabled());
    }

    void seitenumbruchEinfuegenUndEntfernen()
    {
        RtfEditor editor;
        editor.setPlainText("abcdef");
        QTextCursor c = editor.textCursor();
        // A break at position 3 splits "abcdef" into "abc" and "def". The caret ends up in the new
        // block, which carries the break-before flag.
        c.setPosition(3);
        editor.setTextCursor(c);
        editor.fuegeSeitenumbruchEin();
        QCOMPARE(editor.document()->blockCount(), 2);
        QVERIFY(rtftest::umbruchVor(editor.textCursor().blockFormat()));
        QCOMPARE(editor.textCursor().block().text(), "def");
        QVERIFY(editor.entferneSeitenumbruch());
        QVERIFY(!rtftest::umbruchVor(editor.textCursor().blockFormat()));
        // A second removal returns false because the block no longer has a break.
        QVERIFY(!editor.entferneSeitenumbruch());
    }

    void seitenansicht()
    {
        RtfEditor editor;
        RtfDokument quelle;
        dreiSeiten(quelle);
        editor.zeigeDokument(quelle);
        editor.setzeSeite(Seitenformat::a4(20));
        editor.setzeSeitenansicht(true);
        editor.resize(900, 700);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The size change after showing checks that the page geometry does not follow the widget.
        editor.resize(600, 500);
        QCoreApplication::processEvents();

        // A4 at 96 dpi with 20 mm margins, and it stays so when the widget changes size
        QTextDocument* d = editor.document();
        // 210 mm / 25.4 × 96 ≈ 793.7 → 794 px. 297 mm ≈ 1122.5 → 1123 px. The 20 mm margin ≈ 75.6
        // → 76 px.
        QCOMPARE(qRound(d->pageSize().width()), 794);
        QCOMPARE(qRound(d->pageSize().height()), 1123);
        QCOMPARE(qRound(d->rootFrame()->frameFormat().leftMargin()), 76);
        QCOMPARE(d->pageCount(), 3);
        const QRectF zweite = d->documentLayout()->blockBoundingRect(d->find("Zweite").block());
        // The second page's text starts at least one page height plus roughly the top margin below
        // the document top.
        QVERIFY2(zweite.top() >= d->pageSize().height() + 75, qPrintable(QString::number(zweite.top())));
        QCOMPARE(d->defaultFont().family(), "Arial");
        QCOMPARE(d->defaultFont().pointSizeF(), 10.0);
        editor.viewport()->repaint();

        editor.setzeSeitenansicht(false);
        // With the page view off, the height is -1 (unlimited), so everything is one page.
        QCOMPARE(d->pageSize().height(), -1.0);
        QCOMPARE(d->pageCount(), 1);
        editor.viewport()->repaint();
    }

    // A document taken over without a copy shows in pages with its own
    // paper; the source is left with what the editor had.
    void dokumentUebernehmen()
    {
        RtfEditor editor;
        editor.setzeSeitenansicht(true);
        editor.resize(200, 40);  // as in a window not laid out yet
        RtfDokument quelle;
        dreiSeiten(quelle);
        quelle.setzeSeite(Seitenformat::a4(20));
        QTextDocument* uebernommen = quelle.dokument();
        // The editor takes over the source's own QTextDocument object rather than a copy, and the
        // source is left empty.
        editor.uebernimmDokument(quelle);
        QCOMPARE(editor.document(), uebernommen);
        QCOMPARE(editor.document()->pageCount(), 3);
        QCOMPARE(qRound(editor.document()->rootFrame()->frameFormat().leftMargin()), 76);
        // The caret starts at position 0, and the scroll bar at 0 after showing confirms the view
        // starts at the top of page one.
        QCOMPARE(editor.textCursor().position(), 0);
        QVERIFY(quelle.text().isEmpty());
        QVERIFY(editor.rtfDokument().text().startsWith(u"Erste Seite"));
        // shown from the top edge of its first page, though the hidden widget
        // was too small for the first line when the document came
        editor.resize(600, 500);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.verticalScrollBar()->value(), 0);
    }

    // As print sets it: read-only, a copy with the table as rows, the same
    // pages as the document; a selection copies the rows as their cells.
    void druckbild()
    {
        RtfEditor editor;
        // Print mode is switched on before the document arrives. The editor then becomes read-only
        // and shows a copy with the table turned into rows, while rtfDokument() still returns the
        // original.
        editor.setzeDruckbild(true);
        editor.setzeSeitenansicht(true);
        RtfDokument quelle;
        dreiSeiten(quelle);
        quelle.setzeSeite(Seitenformat::a4(20));
        QTextDocument* original = quelle.dokument();
        editor.uebernimmDokument(quelle);
        QVERIFY(editor.isReadOnly());
        QCOMPARE(editor.rtfDokument().dokument(), original);
        QVERIFY(editor.document() != original);
        QVERIFY(rtftest::tabellen(*editor.document()).isEmpty());
        QCOMPARE(editor.document()->pageCount(), 3);
        editor.resize(600, 500);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        editor.selectAll();
        editor.copy();
        // Copying the flattened table joins the row's cells with a tab.
        QCOMPARE(QApplication::clipboard()->text(),
                 u"Erste Seite\nZweite Seite\nWohnung 1 (1)\t250.000,00\nDritte Seite"_qs);

        // Leaving print mode puts the original document, with its table, back into the editor.
        editor.setzeDruckbild(false);
        QCOMPARE(editor.document(), original);
        QCOMPARE(rtftest::tabellen(*editor.document()).size(), 1);
    }

    void suchenUndErsetzen()
    {
        RtfEditor editor;
        editor.setPlainText("Saldo eins, saldo zwei, Saldo drei");
        SuchenDialog dialog(&editor);
        // The search ignores case: "SALDO" first finds "Saldo" at 0, then "saldo" at 12 ("Saldo
        // eins, " is 12 characters).
        dialog.setzeSuchtext("SALDO");
        QVERIFY(dialog.weitersuchen());
        QCOMPARE(editor.textCursor().selectionStart(), 0);
        QVERIFY(dialog.weitersuchen());
        QCOMPARE(editor.textCursor().selectionStart(), 12);
        dialog.setzeErsatz("Konto");
        QVERIFY(dialog.ersetzen());  // replaces the selected one, selects the next
        QCOMPARE(editor.toPlainText(), "Saldo eins, Konto zwei, Saldo drei");
        QCOMPARE(editor.textCursor().selectedText(), "Saldo");
        // This replaces the last "Saldo". The next search then finds nothing and reports it once
        // through the message sink.
        QVERIFY(dialog.ersetzen());
        QVERIFY(!dialog.weitersuchen());
        QCOMPARE(m_meldungen.texte, QStringList{"Suche abgeschlossen: Das gesuchte Element konnte nicht gefunden werden."});

        // The search runs from the caret, so it is moved back to the start before replacing all.
        editor.moveCursor(QTextCursor::Start);
        dialog.setzeSuchtext("konto");
        dialog.setzeErsatz("X");
        QCOMPARE(dialog.alleErsetzen(), 2);
        QCOMPARE(editor.toPlainText(), "Saldo eins, X zwei, X drei");
        // One undo reverts both replacements, so replace-all is a single undo step.
        editor.undo();
        QCOMPARE(editor.toPlainText(), "Saldo eins, Konto zwei, Konto drei");
    }

    void vorschau()
    {
        RtfDokument d;
        dreiSeiten(d);
        Seitenvorschau vorschau;
        vorschau.resize(800, 600);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        vorschau.zeige(*d.dokument(), Seitenformat::a4(20));
        QCOMPARE(vorschau.seitenzahl(), 3);
        QCOMPARE(vorschau.seitenanzeige()->text(), "Seite 1 von 3");
        vorschau.naechsteSeite();
        QCOMPARE(vorschau.seitenanzeige()->text(), "Seite 2 von 3");
        // Navigation stops at the ends: "next" after the last page stays on 3, and "previous"
        // after the first stays on 1.
        vorschau.letzteSeite();
        vorschau.naechsteSeite();
        QCOMPARE(vorschau.seite(), 3);
        vorschau.ersteSeite();
        vorschau.vorherigeSeite();
        QCOMPARE(vorschau.seite(), 1);

        // A zoom value is accepted with or without a percent sign and is shown with one.
        QVERIFY(vorschau.setzeZoom("75"));
        QCOMPARE(vorschau.zoomProzent(), 75);
        QCOMPARE(vorschau.zoomfeld()->currentText(), "75%");
        QVERIFY(vorschau.setzeZoom("150%"));
        QCOMPARE(vorschau.zoomProzent(), 150);
        // Values outside 10 to 500, and text that is not a number, are each rejected with a
        // message (three in all) and leave the zoom at 150.
        QVERIFY(!vorschau.setzeZoom("5%"));
        QVERIFY(!vorschau.setzeZoom("501"));
        QVERIFY(!vorschau.setzeZoom("abc"));
        QCOMPARE(m_meldungen.texte, QStringList(3, "Skalierung: Bitte Zahl zwischen 10 und 500 eingeben"));
        QCOMPARE(vorschau.zoomProzent(), 150);
        // The two named entries switch the view to fit-to-width and fit-in-view.
        QVERIFY(vorschau.setzeZoom("Seitenbreite"));
        QCOMPARE(vorschau.ansicht()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        QVERIFY(vorschau.setzeZoom("Ganze Seite"));
        QCOMPARE(vorschau.ansicht()->zoomMode(), QPrintPreviewWidget::FitInView);
    }

    // The first page goes into the view at once, the others when the event
    // loop turns; the count is right from the start. The preview keeps the
    // document as it was given, though it changes afterwards, until it is
    // given another.
    void vorschauErsteSeiteZuerst()
    {
        RtfDokument d;
        dreiSeiten(d);
        Seitenvorschau vorschau;
        vorschau.resize(800, 600);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        vorschau.zeige(*d.dokument(), Seitenformat::a4(20));
        // Right after showing, the view holds one page, but the page label already counts all
        // three.
        QCOMPARE(vorschau.ansicht()->pageCount(), 1);
        QCOMPARE(vorschau.seitenanzeige()->text(), "Seite 1 von 3");
        // This change to the source must not reach the preview, which keeps counting three pages
        // even after updatePreview().
        d.dokument()->setPlainText(u"Geändert"_qs);
        QTRY_COMPARE(vorschau.ansicht()->pageCount(), 3);
        vorschau.ansicht()->updatePreview();  // drawn anew, from what it was given
        QCOMPARE(vorschau.ansicht()->pageCount(), 3);
        vorschau.letzteSeite();
        QCOMPARE(vorschau.seitenanzeige()->text(), "Seite 3 von 3");

        // Showing again takes the changed one-line document. The short wait lets any page
        // additions still pending from the first showing run, and the count must stay at one.
        vorschau.zeige(*d.dokument(), Seitenformat::a4(20));
        QCOMPARE(vorschau.seitenanzeige()->text(), "Seite 1 von 1");
        QTest::qWait(20);
        QCOMPARE(vorschau.ansicht()->pageCount(), 1);
    }

    // Paper of one twip: preview, page count and printer agree on the pages
    // of the paper brought into bounds.
    void winzigesPapier()
    {
        RtfDokument d;
        // The paper is one twip wide and high, and the left margin of 14400 twips is wider than
        // the paper itself.
        QVERIFY(d.ladeRtf("{\\rtf1\\paperw1\\paperh1\\margl14400 Sehr geehrte Damen und Herren}"));
        // Paper of 0.01 × 0.01 mm with 300 mm margins is far too small for text and must be
        // brought into bounds.
        const Seitenformat winzig{{0.01, 0.01}, {300, 300, 300, 300}};
        const int seiten = druck::seitenzahl(*d.dokument(), winzig);
        QVERIFY(seiten >= 1 && seiten < 10);
        // The page format read from the RTF and the tiny format give the same page count.
        QCOMPARE(druck::seitenzahl(*d.dokument(), d.seite()), seiten);
        Seitenvorschau vorschau;
        vorschau.resize(800, 600);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        vorschau.zeige(*d.dokument(), winzig);
        QCOMPARE(vorschau.seitenzahl(), seiten);
        QCOMPARE(vorschau.seitenanzeige()->text(), QStringLiteral("Seite 1 von %1").arg(seiten));
    }

    void druckdialogAbgebrochen()
    {
        RtfDokument d;
        dreiSeiten(d);
        // The zero-delay timer fires once the print dialog's own event loop is running. It rejects
        // the active modal dialog through a queued call, so the dialog closes as if cancelled.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        // A cancelled dialog makes mitDialog return false.
        QVERIFY(!druck::mitDialog(nullptr, *d.dokument(), Seitenformat::a4(20), "Status Bauträger"));
    }

    void druckenSeitenbereichUndKopien()
    {
        // The test reads the printed PDF back with pdftotext and is skipped when that tool is not
        // found.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) ist nicht installiert.");
        RtfDokument d;
        dreiSeiten(d);
        QCOMPARE(druck::seitenzahl(*d.dokument(), Seitenformat::a4(20)), 3);
        QTemporaryDir ordner;
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ordner.filePath("druck.pdf"));
        drucker.setPrintRange(QPrinter::PageRange);
        // Pages 2 to 3 in two copies should give four printed pages.
        drucker.setFromTo(2, 3);
        drucker.setCopyCount(2);
        QVERIFY(druck::drucke(drucker, *d.dokument(), Seitenformat::a4(20), "Seite %1"));

        QProcess p;
        p.start("pdftotext", {ordner.filePath("druck.pdf"), "-"});
        QVERIFY(p.waitForFinished());
        // pdftotext ends each page with a form feed. Removing empty strings drops the piece after
        // the last one.
        QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        seiten.removeAll(QString());
        // The first printed page carries "Seite 2", so "%1" is filled with the page's number in
        // the document, not its place in the print.
        QCOMPARE(seiten.size(), 4);
        QVERIFY2(seiten[0].contains("Zweite Seite") && seiten[0].contains("Wohnung 1 (1)") && seiten[0].contains("Seite 2"),
                 qPrintable(seiten[0]));
        QVERIFY(seiten[1].contains("Dritte Seite") && seiten[1].contains("Seite 3"));
        // The third page equals the first, so the copies come out in order 2, 3, 2, 3.
        QCOMPARE(seiten[2], seiten[0]);
    }
};

QTEST_MAIN(TstRtfEditor)
#include "tst_rtfeditor.moc"
