// The two print lists of the demo project 834: the progress report and the
// buyer list as the clerk reads them on the sheet and on paper, their
// messages, keys and files.
//
// Units of 834 by number: 1 EG rechts, 2 EG links, 3 1.OG rechts (unsold),
// 4 1.OG links, 5 2.OG rechts, 6 2.OG links; trades 1-3 are finished
// everywhere, trades 4 and 5 in units 5 and 6 as well.

#include "../monitoring/Tabellenhilfen.h"
#include "../shell/Dialoghilfen.h"
#include "Berichtshilfen.h"
#include "MeldungsRekorder.h"
#include "Schriften.h"
#include "TestDatenbank.h"

#include "domain/Parzo.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/sheet/XlsxLeser.h"
#include "reports/TBautenstandberichtGUI.h"
#include "reports/Listenbildschirme.h"
#include "reports/TKundenlisteGUI.h"
#include "shell/Bildschirme.h"

#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// The "X" columns E to Q of a row as a text of 13 characters, "-" for empty.
QString kreuze(const Tabelle& t, int zeile)
{
    QString s;
    // Columns 5 to 17 are E to Q, the thirteen trade columns. Any text other than "X" shows as
    // "?", so a stray value breaks the comparison instead of passing as empty.
    for (int spalte = 5; spalte <= 17; ++spalte)
        s += t.text(zeile, spalte) == u"X" ? u'X' : t.text(zeile, spalte).isEmpty() ? u'-' : u'?';
    return s;
}

QString druckbereich(const Tabelle& t)
{
    // Empty when the sheet's print settings carry no print area, so the comparison below reports a
    // missing area as an empty string.
    return t.druck().druckbereich ? t.druck().druckbereich->text() : QString();
}

// Answers the file dialog as a clerk does: a name typed over the one it
// offers, then Enter.
void dateiWaehlen(QDialog* dialog, const QString& name)
{
    // "fileNameEdit" is the object name of the name field in Qt's widget-based file dialog. A
    // native dialog has no such child, and the check then returns from this helper with "kein
    // Dateidialog".
    auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(feld, "kein Dateidialog");
    // Selecting first makes the typed name replace the offered one instead of joining it.
    feld->selectAll();
    tippe(feld, name);
    QTest::keyClick(feld, Qt::Key_Return);
}

// The mode bits of a file: 0640 for rw-r-----.
int modus(const QString& pfad)
{
    // The mask keeps only the permission bits, so a regular file's 0100640 gives 0640. A file that
    // stat cannot find gives -1, which no expected mode equals.
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

}  // namespace

// Each case sets up its own test database and bank settings, then reads the lists of project 834
// through their windows or sheets.
class TestListen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // The project, settings and user a case sets are process-wide. Without clearing them, the
        // next case would start with the previous one's.
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
    }

    void bautenstandbericht()
    {
        PRUEFE_SCHRIFT("Arial");
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstandberichtGUI gui;
        QCOMPARE(gui.windowTitle(), QStringLiteral("Bautenstandbericht"));
        // Fills the sheet without showing the window, so its cells can be read directly.
        QVERIFY(gui.FachkonzeptZuGUI());
        const Tabelle& t = gui.Blatt();
        QCOMPARE(t.text(1, 2), QStringLiteral("Bautenstandsbericht"));
        QCOMPARE(t.text(3, 4), QStringLiteral("Neubau GmbH"));
        QCOMPARE(t.text(4, 4), QStringLiteral("Wohnpark Am Lindenhof"));
        // The trade headings print on two lines.
        QCOMPARE(t.text(6, 5), QStringLiteral("Erd\nbau"));
        QCOMPARE(t.text(6, 7), QStringLiteral("Dach"));
        QCOMPARE(t.text(6, 17), QStringLiteral("Fer-\ntig"));
        QCOMPARE(t.text(8, 3), QStringLiteral("GESAMTOBJEKT"));
        // Row 8 is the whole building. Trades 1 to 3 are finished in every unit, so only they are
        // ticked there.
        QCOMPARE(kreuze(t, 8), QStringLiteral("XXX----------"));
        const QStringList einheiten = {u"EG rechts"_qs, u"EG links"_qs, u"1.OG rechts"_qs,
                                       u"1.OG links"_qs, u"2.OG rechts"_qs, u"2.OG links"_qs};
        // Rows 10 to 15 hold units 1 to 6, each with its number and indented name. The buyer
        // column stays empty, and units 5 and 6 (i = 4 and 5) show trades 4 and 5 as well.
        for (int i = 0; i < 6; ++i) {
            const int z = 10 + i;
            QCOMPARE(t.text(z, 2), QString::number(i + 1));
            QCOMPARE(t.text(z, 3), u"  " + einheiten[i]);
            QCOMPARE(t.text(z, 4), QString());
            QCOMPARE(kreuze(t, z), i < 4 ? QStringLiteral("XXX----------") : QStringLiteral("XXXXX--------"));
        }
        QCOMPARE(t.text(17, 2), QStringLiteral("Die für das Gesamtobjekt bzw. bei den einzelnen Einheiten "
                                               "angekreuzten Gewerke sind fertiggestellt."));
        QCOMPARE(t.text(19, 2), QStringLiteral("Datum:"));
        QCOMPARE(t.text(19, 5), QStringLiteral("Bankmitarbeiter/"));
        QCOMPARE(t.text(20, 5), QStringLiteral("bzw. bauleitender Architekt"));
        // Twenty rows and columns A to Q: the print area covers exactly the filled sheet,
        // including the note in row 17 and the signature lines in rows 19 and 20.
        QCOMPARE(t.zeilenzahl(), 20);
        QCOMPARE(druckbereich(t), QStringLiteral("A1:Q20"));
        // The signature label stands without a border, while the last unit's "Fertig" cell at row
        // 15, column 17 is boxed on all four sides.
        QCOMPARE(t.format(19, 5).rahmen, int(KeinRahmen));
        QCOMPARE(t.format(15, 17).rahmen, int(RahmenOben | RahmenUnten | RahmenLinks | RahmenRechts));

        // simplified folds the printed line breaks, so each part below is matched with single
        // blanks. The two-line headings come out as two printed rows of words.
        const QString papier = pdfText(t).simplified();
        for (const QString& teil : {u"Bautenstandsbericht"_qs, u"Bauträger: Neubau GmbH"_qs,
                                    u"Erd Roh- Hei- Sani- Elek- Fen- Innen- Est- Flie- Be- Fas- Fer-"_qs,
                                    u"Nr. Bezeichnung Erwerber bau bau Dach zung tär tro ster putz rich sen zug sade tig"_qs,
                                    u"GESAMTOBJEKT X X X"_qs, u"6 2.OG links X X X X X"_qs, u"Seite 1"_qs})
            QVERIFY2(papier.contains(teil), qPrintable(u"fehlt: " + teil + u"\nin: " + papier));
        // All thirteen trades fit across one page.
        QVERIFY(!papier.contains(u"Seite 2"_qs));
    }

    // A status text with "+" or "n" leaves the cell empty; the whole
    // building is ticked only where every unit is.
    void bautenstandNurWoAlleFertig()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        // The expectations below follow from these two changes. Row 12, unit 3, loses its tick for
        // trade 2 and gains one for trade 13, while row 10, unit 1, gains none. The building row
        // loses trade 2 and gets no trade 13.
        db.admin(QStringLiteral("DELETE FROM gewerk WHERE BauobjektID = 2804 AND Nummer = 2"));
        db.admin(QStringLiteral("UPDATE gewerk SET Fertig = 'j' WHERE BauobjektID <> 2225 AND Nummer = 13"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstandberichtGUI gui;
        QVERIFY(gui.FachkonzeptZuGUI());
        const Tabelle& t = gui.Blatt();
        QCOMPARE(kreuze(t, 8), QStringLiteral("X-X----------"));
        QCOMPARE(kreuze(t, 10), QStringLiteral("XXX----------"));
        QCOMPARE(kreuze(t, 12), QStringLiteral("X-X---------X"));
    }

    void bautenstandOhneEinheiten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        db.admin(QStringLiteral("INSERT INTO bauvorhaben (ID, Bezeichnung, BautraegerID, abgeschlossen) "
                                "VALUES (9200, 'Leer', 212, 'n')"));
        // Project 9200 has no building objects, so showing the report stops at a message and the
        // window never opens.
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(9200));
        MeldungsRekorder rekorder;
        TBautenstandberichtGUI gui;
        ImDialog schritte([](QDialog*) {});
        gui.Zeige();
        QVERIFY(!schritte.gesehen);
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehlende Bauobjekte"));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Es sind noch keine Bauobjekte zugewiesen worden"));
        // The message offers the OK button alone.
        QCOMPARE(rekorder.gezeigt.last().knoepfe, int(Ok));
    }

    // Both exports of a list, saved through the file dialog, are for
    // colleagues: with the umask 027 the workbook reads rw-r----- as the PDF
    // does.
    void exporteFolgenDerUmask()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TKundenlisteGUI gui;
        QTemporaryDir ordner;
        // The file dialog starts in this folder, so the bare names typed below land in the
        // temporary folder that is checked at the end.
        Einstellungen().SetArbeitsordner(ordner.path());
        // Restored right after the window closes and before any check can return, so a failing
        // case does not leave the process with umask 027.
        const mode_t vorher = ::umask(027);
        ImDialog schritte([&](QDialog* fenster) {
            // Each button opens its own file dialog, which the inner ImDialog answers. The
            // workbook is saved first, then the PDF.
            for (const auto& [beschriftung, name] : {std::pair{u"Als Excel-Datei speichern…"_qs, u"liste.xlsx"_qs},
                                                     std::pair{u"Als PDF speichern…"_qs, u"druck.pdf"_qs}}) {
                ImDialog datei([&](QDialog* d) { dateiWaehlen(d, name); });
                klicke(fenster, beschriftung);
                QVERIFY(datei.gesehen);
            }
        });
        gui.Zeige();
        ::umask(vorher);
        QVERIFY(schritte.gesehen);
        // 0666 with the bits of 027 cleared gives 0640: group write and every bit for others are
        // dropped.
        QCOMPARE(modus(ordner.filePath(QStringLiteral("druck.pdf"))), 0640);
        QCOMPARE(modus(ordner.filePath(QStringLiteral("liste.xlsx"))), 0640);
    }

    void kundenliste()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TKundenlisteGUI gui;
        QTemporaryDir ordner;
        const QString xlsx = ordner.filePath(QStringLiteral("erwerber.xlsx"));
        QString papier;
        ImDialog schritte([&](QDialog* fenster) {
            QCOMPARE(fenster->windowTitle(), QStringLiteral("Erwerberliste des Bauvorhabens"));
            // Saved while the window is open; a false return means no error.
            QVERIFY(!gui.SpeichereAlsXlsx(xlsx));
            // The printed text of the filled sheet, also taken while the window is open.
            papier = pdfText(gui.Blatt()).simplified();
        });
        gui.Zeige();
        QVERIFY(schritte.gesehen);

        const Tabelle& t = gui.Blatt();
        QCOMPARE(t.text(1, 2), QStringLiteral("Erwerberliste"));
        QCOMPARE(t.text(2, 4), QStringLiteral("Neubau GmbH Wohnungsbau und Projektentwicklung"));
        QCOMPARE(t.text(3, 4), QStringLiteral("Wohnpark Am Lindenhof"));
        QCOMPARE(druckbereich(t), QStringLiteral("A1:E13"));
        // Rows 6 to 11, columns B to E, hold the number padded with blanks, the unit name, the
        // buyer and the customer number. Unsold unit 3 has a single blank as buyer and no customer
        // number.
        const QList<QStringList> zeilen = {
            {u" 1   "_qs, u"EG rechts"_qs, u"Weißenborn Anna"_qs, u"4711204"_qs},
            {u" 2   "_qs, u"EG links"_qs, u"Schäfer Jürgen"_qs, u"4711202"_qs},
            {u" 3   "_qs, u"1.OG rechts"_qs, u" "_qs, QString()},
            {u" 4   "_qs, u"1.OG links"_qs, u"Hoffmann Markus"_qs, u"4711205"_qs},
            {u" 5   "_qs, u"2.OG rechts"_qs, u"Krüger Stefan"_qs, u"4711203"_qs},
            {u" 6   "_qs, u"2.OG links"_qs, u"Meier Claudia"_qs, u"4711201"_qs},
        };
        for (int i = 0; i < zeilen.size(); ++i)
            for (int s = 0; s < 4; ++s)
                QCOMPARE(t.text(6 + i, 2 + s), zeilen[i][s]);
        // Row 12, below the six units, stays empty.
        QCOMPARE(t.text(12, 3), QString());

        QVERIFY2(papier.contains(u"Nr Bezeichnung Erwerber Kundennummer 1 EG rechts Weißenborn Anna 4711204"_qs),
                 qPrintable(papier));
        Tabelle gelesen;
        // A false return means the workbook was read. It keeps the sheet's cell positions: unit
        // 5's buyer sits in row 10, column 4, as on the sheet.
        QVERIFY(!XlsxLeser::lade(xlsx, gelesen));
        QCOMPARE(gelesen.text(10, 4), QStringLiteral("Krüger Stefan"));
        QCOMPARE(gelesen.text(2, 4), QStringLiteral("Neubau GmbH Wohnungsbau und Projektentwicklung"));
    }

    // "zurück", Escape and Enter close both lists, also with the sheet in focus.
    void schliessen_data()
    {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("zurück") << 0;
    }
    void schliessen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, taste);
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        // Shared by both windows. A taste of 0 stands for clicking "zurück" instead of pressing a
        // key.
        const auto pruefe = [taste](QDialog* fenster) {
            // Waiting until the window is active lets the key events reach it.
            QVERIFY(QTest::qWaitForWindowActive(fenster));
            if (taste == 0) {
                klicke(fenster, QStringLiteral("zurück"));
            } else {
                auto* liste = fenster->findChild<TabellenAnsicht*>();
                // The key goes to the sheet holding focus, so closing must also work when the
                // sheet, not a button, receives it.
                liste->setFocus();
                QTest::keyClick(liste, Qt::Key(taste));
            }
            QVERIFY(!fenster->isVisible());
        };
        {
            TBautenstandberichtGUI bericht;
            ImDialog schritte(pruefe);
            bericht.Zeige();
            QVERIFY(schritte.gesehen);
        }
        // As the menu opens it.
        ListenbildschirmeAnmelden();
        ImDialog schritte(pruefe);
        Bildschirme().Kundenliste();
        QVERIFY(schritte.gesehen);
    }

    // A print that fails is told; the list stays as it was.
    void druckfehler()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TKundenlisteGUI gui;
        MeldungsRekorder rekorder;
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be written and the print fails.
        drucker.setOutputFileName(QStringLiteral("/kein/solcher/ordner/liste.pdf"));
        // Prints directly without showing the window; exactly one error message is expected.
        gui.DruckeAuf(drucker);
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler"));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Es ist ein Fehler aufgetreten. Der Druckauftrag ist fehlgeschlagen."));
    }
};

QTEST_MAIN(TestListen)
#include "tst_listen.moc"
