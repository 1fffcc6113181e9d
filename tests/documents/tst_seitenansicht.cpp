/*
 * Builds a QTextDocument whose second block forces a page break and hands it to TSeitenAnsichtGUI
 * with an A4 format. The test then checks the fixed caption, the form code, paging in the embedded
 * preview, the PDF button and closing through "Zurueck".
 */
#include "documents/TSeitenAnsichtGUI.h"
#include "platform/richtext/Seitenvorschau.h"

#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlockFormat>
#include <QtTest>

class TstSeitenansicht : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window the three owners open: its caption, the pages of the
    // document it was given, "Zurück" closing it.
    void zeigtSeitenUndSchliesst()
    {
        QTextDocument dokument;
        QTextCursor schreiber(&dokument);
        schreiber.insertText(QStringLiteral("Erste Seite"));
        QTextBlockFormat umbruch;
        // PageBreak_AlwaysBefore on the new block puts "Zweite Seite" on page 2, giving the two
        // pages the preview reports.
        umbruch.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        schreiber.insertBlock(umbruch);
        schreiber.insertText(QStringLiteral("Zweite Seite"));

        TSeitenAnsichtGUI fenster;
        fenster.SetFormular(TSeitenAnsichtGUI::Grundbuchliste);
        fenster.zeige(dokument, Seitenformat::a4(20), QStringLiteral("Erwerbergrundbücher"));
        fenster.show();
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Seitenvoransicht"));
        // Grundbuchliste is read back through Formular() as 2.
        QCOMPARE(fenster.Formular(), 2);
        QCOMPARE(fenster.vorschau()->seitenanzeige()->text(), QStringLiteral("Seite 1 von 2"));
        fenster.vorschau()->letzteSeite();
        QCOMPARE(fenster.vorschau()->seitenanzeige()->text(), QStringLiteral("Seite 2 von 2"));
        QVERIFY(fenster.vorschau()->pdfknopf()->isVisible());

        fenster.findChild<QPushButton*>(QStringLiteral("Zurueck"))->click();
        QVERIFY(!fenster.isVisible());
    }
};

QTEST_MAIN(TstSeitenansicht)
#include "tst_seitenansicht.moc"
