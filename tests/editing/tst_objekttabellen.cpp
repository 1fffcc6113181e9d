// The units and parking tables of the project screen as the clerk types into
// them: the cell checks, the error panel, Enter and Escape, sorting,
// numbering, the type choice, and what a typed row becomes when saved.

#include "../monitoring/Tabellenhilfen.h"
#include "Projekthilfen.h"
#include "Tastatur.h"

#include "editing/Einheitenseite.h"
#include "editing/Stellplatzseite.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int erste = TObjekttabelle::ersteZeile;
using WE = TEinheitenSeite;
using SP = TStellplatzSeite;

}  // namespace

// Qt Test runs each private slot below as one test, and a slot ending in _data feeds its rows to
// the slot of the same name. Every test except initTestCase builds its own Projektumgebung and
// opens project 834 in a fresh TBauvorhabenGUI.
class TestObjekttabellen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { BRAUCHT_DATENBANK(); }

    // Each row gives the table (units or parking), the column, the typed text, whether the check
    // accepts it, and what the cell then shows. "250000,5" becomes "250.000,50": two decimals and
    // dots between thousands. Yet "250.000" typed with a dot is refused. "12," shows "12,00", and
    // an empty entry stays empty.
    void zellpruefung_data()
    {
        QTest::addColumn<bool>("stellplatz");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("Tausenderpunkt") << false << int(WE::Kaufpreis) << "250.000" << false << "";
        QTest::newRow("Komma") << false << int(WE::Kaufpreis) << "250000,5" << true << "250.000,50";
        QTest::newRow("Komma am Ende") << false << int(WE::Flaeche) << "12," << true << "12,00";
        QTest::newRow("leer") << false << int(WE::MEAnteil) << "" << true << "";
        // Both "1e50" and the eleven-digit "99999999999" are refused as too large, so neither the
        // exponent form nor more integer digits than the column holds gets through.
        QTest::newRow("zu groß") << false << int(WE::Kaufpreis) << "1e50" << false << "";
        QTest::newRow("zu viele Stellen") << false << int(WE::Kaufpreis) << "99999999999" << false << "";
        QTest::newRow("Nummer") << false << int(WE::Nr) << "12" << true << "12";
        QTest::newRow("Nummer mit Komma") << false << int(WE::Nr) << "1,5" << false << "";
        // The limit counts characters, not bytes: 100 'ä' pass, while 101 plain 'a' fail.
        QTest::newRow("Beschreibung 100") << false << int(WE::Beschreibung) << QString(100, u'ä') << true
                                          << QString(100, u'ä');
        QTest::newRow("Beschreibung 101") << false << int(WE::Beschreibung) << QString(101, u'a') << false << "";
        // The parking type must match a known name exactly, so the lowercase "garage" is refused
        // while "Tiefgarage" is taken.
        QTest::newRow("Typ klein") << true << int(SP::Typ) << "garage" << false << "";
        QTest::newRow("Typ") << true << int(SP::Typ) << "Tiefgarage" << true << "Tiefgarage";
        QTest::newRow("Stellplatzpreis") << true << int(SP::Kaufpreis) << "9500,25" << true << "9.500,25";
    }

    void zellpruefung()
    {
        QFETCH(bool, stellplatz);
        QFETCH(int, spalte);
        QFETCH(QString, eingabe);
        QFETCH(bool, angenommen);
        QFETCH(QString, gezeigt);
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* t = stellplatz ? gui.Stellplaetze()->Stellplatztabelle() : gui.Einheiten()->ErwerberTabelle();
        const int zeile = erste + 7;
        QCOMPARE(tippeZelle(t, zeile, spalte, eingabe), angenommen);
        // The error panel is shown exactly when the entry is refused, so this one check covers
        // both outcomes of the table.
        QCOMPARE(t->Fehlerpanel()->isVisible(), !angenommen);
        if (angenommen) {
            QCOMPARE(t->text(zeile, spalte), gezeigt);
            return;
        }
        // A refused entry keeps the cell editor open with the typed text in it, so the clerk can
        // mend it in place.
        QVERIFY(t->inEingabe());
        QCOMPARE(t->Fehlerpanel()->text(), QStringLiteral("Fehlerhafte Eingabe: ESC oder Neueingabe"));
        // Escape ends the cell edit and hides the panel, but leaves the window open.
        QTest::keyClick(t->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
        QVERIFY(!t->inEingabe());
        QVERIFY(!t->Fehlerpanel()->isVisible());
        QVERIFY(gui.isVisible());
        // No message box is raised on the way, only the panel.
        QVERIFY(u.meldungen.gezeigt.isEmpty());
    }

    // The clerk clicks into an empty row and types with Shift and AltGr
    // pressed and released around the letters: the program lives, and the
    // cell shows what was typed.
    void tippenWieSachbearbeiter_data()
    {
        QTest::addColumn<bool>("stellplatz");
        QTest::addColumn<QString>("text");
        QTest::newRow("DG") << false << "DG";
        QTest::newRow("1.OG rechts") << false << "1.OG rechts";
        QTest::newRow("Dachgeschoß Süd") << false << "Dachgeschoß Süd";
        QTest::newRow("Stellplatz") << true << "TG Nr. 12 (Süd) @Ecke";
    }

    // Types letter by letter through the keyboard helper into row erste + 6. It uses Bezeichnung
    // on the parking table and Beschreibung on the units table, then confirms with Return.
    void tippenWieSachbearbeiter()
    {
        QFETCH(bool, stellplatz);
        QFETCH(QString, text);
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* t = stellplatz ? gui.Stellplaetze()->Stellplatztabelle() : gui.Einheiten()->ErwerberTabelle();
        const int spalte = stellplatz ? int(SP::Bezeichnung) : int(WE::Beschreibung);
        klickeZelle(t, erste + 6, spalte);
        tastatur::tippe(text);
        tastatur::taste(Qt::Key_Return);
        QVERIFY(gui.isVisible());
        QCOMPARE(t->text(erste + 6, spalte), text);
        // A typed cell marks the project as changed, which is what later makes closing ask a
        // question.
        QVERIFY(gui.IstGeaendert());
    }

    // "OK" while a refused price waits in the open cell editor: the entry
    // goes through its check first and is refused again; nothing is
    // written, not even the row typed before, and the cell keeps "160.000".
    void okMitAbgelehnterEingabe()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        klickeZelle(we, erste + 6, WE::Beschreibung);
        tastatur::tippe(QStringLiteral("DG links"));
        tastatur::taste(Qt::Key_Return);
        klickeZelle(we, erste, WE::Kaufpreis);
        tastatur::tippe(QStringLiteral("160.000"));
        tastatur::taste(Qt::Key_Return);
        // "160.000" is refused like the "Tausenderpunkt" row of zellpruefung, so Return leaves the
        // editor open with the panel showing.
        QVERIFY(we->inEingabe());
        QVERIFY(we->Fehlerpanel()->isVisible());

        klicke(&gui, QStringLiteral("OK"));
        QVERIFY(gui.isVisible());
        // OK does not close the window or drop the editor. Focus also stays inside the table, so
        // the clerk can keep typing.
        QVERIFY(we->inEingabe());
        QCOMPARE(we->eingabetext(), QStringLiteral("160.000"));
        QVERIFY(we->Fehlerpanel()->isVisible());
        QVERIFY(we->isAncestorOf(QApplication::focusWidget()));
        // All or nothing: the accepted "DG links" row from before is not saved either.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE Bezeichnung = 'DG links'")), 0);
        // The lock row for project 834 still names 'anna', so the project stays held while the
        // window is open.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834 AND locking = 'anna'")), 1);

        // Mended, OK takes both.
        tastatur::taste(Qt::Key_A, Qt::ControlModifier);
        tastatur::tippe(QStringLiteral("160000"));
        klicke(&gui, QStringLiteral("OK"));
        QVERIFY(!gui.isVisible());
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE Bezeichnung = 'DG links'")), 1);
        // After OK both rows are in the table: the new unit and the price of exactly 160000 on the
        // first row.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE BauvorhabenID = 834 "
                                          "AND Kaufpreis = 160000")),
                 1);
    }

    // Escape after a paste the checks refused takes back the error panel
    // and nothing else; the next Escape is the window's.
    void escapeNachAbgelehntemEinfuegen()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        klickeZelle(we, erste + 6, WE::Nr);
        // Tab separates columns and newline separates rows. Pasted at column Nr, each line fills
        // Nr, Beschreibung and Flaeche, and the second line's Flaeche "1.000" is the entry the
        // check refuses.
        QApplication::clipboard()->setText(QStringLiteral("7\tDG links\t90,5\n8\tDG rechts\t1.000\n"));
        tastatur::taste(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(we->Fehlerpanel()->isVisible());
        // The first line was valid but was not written either, so row erste + 6 stays blank.
        QVERIFY(we->istBlank(erste + 6));

        tastatur::taste(Qt::Key_Escape);
        QVERIFY(gui.isVisible());
        QVERIFY(!we->Fehlerpanel()->isVisible());
        QVERIFY(u.meldungen.gezeigt.isEmpty());
        // With the panel gone, this Escape goes to the window and closes it.
        tastatur::taste(Qt::Key_Escape);
        QVERIFY(!gui.isVisible());
        QVERIFY(u.meldungen.gezeigt.isEmpty());  // nothing changed: no question
    }

    // What a typed row is when saved: "12," is 12, empty is 0.
    void getippteZeileGespeichert()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        QVERIFY(tippeZelle(we, erste + 6, WE::Beschreibung, QStringLiteral("Penthouse")));
        // "12," is accepted here and saved as Flaeche 12, as the query below shows.
        QVERIFY(tippeZelle(we, erste + 6, WE::Flaeche, QStringLiteral("12,")));
        // An empty Kaufpreis is accepted and saved as 0, just as the untouched Nr is saved as 0.
        QVERIFY(tippeZelle(we, erste + 6, WE::Kaufpreis, QStringLiteral("")));
        TObjekttabelle* sp = gui.Stellplaetze()->Stellplatztabelle();
        QVERIFY(tippeZelle(sp, erste + 6, SP::Bezeichnung, QStringLiteral("Carport")));
        // TypSetzen works on the selected row, so row erste + 6 is selected first.
        sp->tabelle().waehle(erste + 6, 1, erste + 6, 1);
        gui.Stellplaetze()->TypSetzen(3);  // "Sonstiges"
        QCOMPARE(sp->text(erste + 6, SP::Typ), QStringLiteral("Sonstiges"));
        // Übernehmen saves but keeps the window open. The lock stays held until reject closes it
        // at the end.
        gui.UebernehmenButClick();
        // Rows typed into the units table are saved with Typ 'WE'.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE Bezeichnung = 'Penthouse' AND Flaeche = 12 "
                                          "AND Kaufpreis = 0 AND Nr = 0 AND Typ = 'WE'")),
                 1);
        // The type chosen with index 3 is saved as 'PA'.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE Bezeichnung = 'Carport' AND Typ = 'PA'")), 1);
        // After the reload the counters count it.
        QCOMPARE(gui.Stellplaetze()->Zaehler(3)->text(), QStringLiteral("1"));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834 AND locking = 'anna'")), 1);
        gui.reject();
    }

    // Rows pasted from a spreadsheet pass the cell checks: all or nothing.
    void einfuegenAusTabellenkalkulation()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // Selects the single cell at row erste + 6, column 1, where the paste starts.
        we->tabelle().waehle(erste + 6, 1, erste + 6, 1);
        QVERIFY(!we->fuegeEin(QStringLiteral("7\tDG links\t90,5\n8\tDG rechts\t1.000\n")));
        QVERIFY(!we->Fehlerpanel()->isHidden());
        // After a refused paste the active cell is the offending one: line two (row erste + 7),
        // column Flaeche, where "1.000" was.
        QCOMPARE(we->tabelle().auswahl().aktiv, (Adresse{erste + 7, WE::Flaeche}));
        QVERIFY(we->istBlank(erste + 6));
        we->tabelle().waehle(erste + 6, 1, erste + 6, 1);
        QVERIFY(we->fuegeEin(QStringLiteral("7\tDG links\t90,5\n8\tDG rechts\t92\n")));
        // The first six rows hold the project's existing units, so the two pasted descriptions are
        // items six and seven.
        QCOMPARE(spaltentexte(we, WE::Beschreibung, 8).mid(6), QStringList({"DG links", "DG rechts"}));
        // The sum row adds the pasted areas: 90,5 + 92 = 182,5 on top of the existing units'
        // 565,00 gives 747,50.
        QCOMPARE(gui.Einheiten()->Summentabelle()->tabelle().text(1, WE::Flaeche), QStringLiteral("747,50"));
        QVERIFY(gui.IstGeaendert());
    }

    // Ctrl+Z takes back typed, cleared and pasted cells, the last first.
    void rueckgaengig()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // The first row's price was "150.250,00" before this, as the second undo below shows.
        QVERIFY(tippeZelle(we, erste, WE::Kaufpreis, QStringLiteral("160000")));
        we->tabelle().waehle(erste + 1, WE::Beschreibung, erste + 1, WE::Beschreibung);
        QTest::keyClick(we, Qt::Key_Delete);
        QCOMPARE(we->text(erste + 1, WE::Beschreibung), QString());
        // Undo goes last first: this restores the cleared description, and the next one restores
        // the price.
        QTest::keyClick(we, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(we->text(erste + 1, WE::Beschreibung), QStringLiteral("EG links"));
        QTest::keyClick(we, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(we->text(erste, WE::Kaufpreis), QStringLiteral("150.250,00"));
        // The sum row follows the undo, so it shows the total with the old price again.
        QCOMPARE(gui.Einheiten()->Summentabelle()->tabelle().text(1, WE::Kaufpreis), QStringLiteral("1.018.000,00"));
        we->tabelle().waehle(erste + 6, 1, erste + 6, 1);
        // "7\tDG" fills Nr and Beschreibung of one row. Here it takes two undo steps to blank the
        // row again, after which nothing is left to undo.
        QVERIFY(we->fuegeEin(QStringLiteral("7\tDG")));
        QVERIFY(we->machRueckgaengig());
        QVERIFY(we->machRueckgaengig());
        QVERIFY(we->istBlank(erste + 6));
        QVERIFY(!we->machRueckgaengig());
    }

    // Return moves right from the edited cell, and from the last typeable column it wraps to Nr of
    // the next row. From the last row it wraps to the first row.
    void enterLaeuftNachRechtsUndUmbricht()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        QVERIFY(tippeZelle(we, erste, WE::Kaufpreis, QStringLiteral("150250")));
        QCOMPARE(we->tabelle().auswahl().aktiv, (Adresse{erste, WE::Kaufpreis}));
        QTest::keyClick(we, Qt::Key_Return);
        QCOMPARE(we->tabelle().auswahl().aktiv, (Adresse{erste, WE::Erwerber}));
        QTest::keyClick(we, Qt::Key_Return);
        QCOMPARE(we->tabelle().auswahl().aktiv, (Adresse{erste + 1, WE::Nr}));
        we->tabelle().waehle(we->letzteZeile(), WE::Erwerber, we->letzteZeile(), WE::Erwerber);
        QTest::keyClick(we, Qt::Key_Return);
        QCOMPARE(we->tabelle().auswahl().aktiv, (Adresse{erste, WE::Nr}));
        // Column 7 is not typed into.
        we->tabelle().waehle(erste, WE::Erwerber, erste, WE::Erwerber);
        // beginneEingabe reports a refusal with false instead of opening an editor.
        QVERIFY(!we->beginneEingabe(QStringLiteral("x")));
    }

    void sortierenSchliesstLuecken()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // Row erste + 9 leaves empty rows between the existing units and the new one, and sorting
        // has to close them.
        QVERIFY(tippeZelle(we, erste + 9, WE::Beschreibung, QStringLiteral("Keller")));
        QVERIFY(tippeZelle(we, erste + 9, WE::Kaufpreis, QStringLiteral("1000")));
        we->tabelle().waehle(erste + 9, 1, erste + 9, 1);
        // Loeschmarkierung asks a question, so the answer Ja is queued before it is called.
        u.meldungen.antworten.enqueue(Ja);
        gui.Einheiten()->Loeschmarkierung();
        // Sorting by price puts Keller at 1000 first. The filled rows then run without gaps, and
        // the one blank row comes last.
        gui.Einheiten()->Sortieren(5);  // "Kaufpreis"
        QCOMPARE(spaltentexte(we, WE::Beschreibung, 8),
                 QStringList({"Keller", "1.OG rechts", "1.OG links", "EG rechts", "EG links", "2.OG rechts",
                              "2.OG links", ""}));
        // The mark and its shading travel with the row.
        QCOMPARE(we->text(erste, WE::Geloescht), QStringLiteral("X"));
        // The deletion mark X and the fill in column Nr moved to row erste with Keller, and the
        // next row carries no fill.
        QVERIFY(we->tabelle().format(erste, WE::Nr).fuellung.has_value());
        QVERIFY(!we->tabelle().format(erste + 1, WE::Nr).fuellung.has_value());
        gui.Einheiten()->Nummerieren();
        // Nummerieren numbers only the filled rows from 1 and leaves the blank row's Nr empty.
        QCOMPARE(spaltentexte(we, WE::Nr, 8), QStringList({"1", "2", "3", "4", "5", "6", "7", ""}));
        // The buyer moved together with its unit during the sort.
        QCOMPARE(we->text(erste + 3, WE::Erwerber), QStringLiteral("Weißenborn, Anna"));
    }

    // A delta of -120 is one standard wheel notch downward. The table scrolls one singleStep only
    // on the fourth notch, and the first three leave the bar where it was.
    void vierRadrastenEineZeile()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        tippeZelle(we, erste, WE::Nr, QStringLiteral("1"));
        QScrollBar* leiste = we->verticalScrollBar();
        const int vorher = leiste->value();
        for (int rast = 1; rast <= 4; ++rast) {
            // The point (10, 40) lies inside the viewport, and the same point is mapped to screen
            // coordinates for the global position.
            QWheelEvent rad(QPointF(10, 40), we->mapToGlobal(QPointF(10, 40)), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(we->viewport(), &rad);
            QCOMPARE(leiste->value(), rast < 4 ? vorher : vorher + leiste->singleStep());
        }
    }
};

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestObjekttabellen)
#include "tst_objekttabellen.moc"
