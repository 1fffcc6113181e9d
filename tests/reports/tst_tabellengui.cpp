// The analysis window with project 834 of the demo set, as a clerk uses it:
// the menu entry and caption, the payment overview and its chart, sorting,
// highlighting, printing, files, the clipboard, the keys, and what a failed
// statement leaves on the screen.
//
// The figures of the payment overview, worked from the demo rows (unit,
// price, finished trades, requested, paid, guarantee, area):
//   1 EG rechts   150250  95560  95560  95560  150250  85
//   2 EG links    150250  95560  95560  87144  150250  85
//   3 1.OG rechts 145250  92379      0      0       0  85   unsold
//   4 1.OG links  145250  92379  92379      0  145250  85
//   5 2.OG rechts 213500 144753 135786 200000  213500 115
//   6 2.OG links  213500 144753 135786 124684  213500 110
// The credited guarantee is at most what was paid (VorgabeAnrechnung1).

#include "Analysehilfen.h"

#include "domain/Bauvorhaben.h"
#include "platform/chart/DiagrammAnsicht.h"
#include "platform/core/Datum.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Fenster.h"
#include "reports/Analysebildschirme.h"
#include "reports/Analyseseite.h"
#include "shell/Bildschirme.h"
#include "shell/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

// Collects the texts of row r of the payment sheet, columns 1 to 13 (A to M), so index i of the
// result is column i+1: zeile(gui, 2)[8] is cell I2.
QStringList zeile(const TTabellenGUI& gui, int r)
{
    QStringList texte;
    // Thirteen columns, the same width as the print area A1:M10 checked in zahlungsuebersicht.
    for (int s = 1; s <= 13; ++s)
        texte << gui.Inhalt(TTabellenGUI::Zahlungen).text(r, s);
    return texte;
}

// Turns a cell name such as "A2" into its row and column with zellname::adresse and returns the
// border flags of that cell's format, so the tests can compare them with RahmenOben, RahmenLinks
// and the like.
int rahmen(const Tabelle& t, const char* name)
{
    const Adresse a = zellname::adresse(QString::fromLatin1(name));
    return t.format(a.zeile, a.spalte).rahmen;
}

// Extracts the text of a PDF with the pdftotext program, keeping the layout and writing to
// standard output ("-"). If the program cannot be started, the output read is empty, so every
// contains() check on it fails.
QString pdfText(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    // Blocks until pdftotext ends, with QProcess's default timeout, before the output is read in
    // one piece.
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each slot builds its own Analysedemo and window. A slot passes only if the callback given to
// ImFenster or ImDialog runs without a failed check.
class TestTabellenGUI : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The menu entry opens the window on its tab, with the main window's
    // caption; the tabs and headings are the bank's.
    void menueeintragOeffnetDasFenster()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        AufzeichnendesHauptfenster haupt;
        AnalysebildschirmeAnmelden();
        QString titel;
        QStringList menue;
        bool drucken = false;
        QStringList reiter;
        QStringList ueberschriften;
        int aktiv = -1;
        // The callback gets the open dialog. It copies what it sees into the captured locals,
        // which are compared once the window is closed. Only the font checks are made inside it.
        ImDialog schritte([&](QDialog* fenster) {
            titel = fenster->windowTitle();
            // The cast relies on the dialog opened by the Tabellen entry being a TTabellenGUI.
            auto* gui = static_cast<TTabellenGUI*>(fenster);
            for (QAction* a : fenster->findChild<QMenuBar*>()->actions()) {
                menue << a->text();
                // Separators are skipped. Each entry is recorded with a two-space indent as its
                // text, a space and its shortcut, so an entry without a shortcut ends in a space,
                // as in "  Speichern &als ".
                for (QAction* eintrag : a->menu()->actions())
                    if (!eintrag->isSeparator())
                        menue << u"  " + eintrag->text() + u' ' + eintrag->shortcut().toString();
            }
            drucken = gui->DruckenAktion()->isEnabled();
            aktiv = gui->Kartenreiter()->currentIndex();
            for (int r = 0; r < TTabellenGUI::anzahlReiter; ++r) {
                reiter << gui->Kartenreiter()->tabText(r);
                const QLabel* kopf = gui->Seite(r)->findChild<QLabel*>(QStringLiteral("Ueberschrift"));
                ueberschriften << kopf->text();
                QVERIFY(kopf->font().bold());
                QCOMPARE(kopf->font().pointSize(), 16);
            }
        });
        // Mode 4 opens the window. Mode n opens tab n for the modes 2 to 7, and tab 4 in the list
        // below is the Ergebnisrechnung, which is why Ergebnis is the expected current tab.
        Bildschirme().Tabellen(4);
        Bildschirme().Tabellen = nullptr;
        // gesehen shows that the callback ran, so the empty lists compared below cannot pass by
        // accident.
        QVERIFY(schritte.gesehen);
        QCOMPARE(titel, QStringLiteral("Analysen und Berechnungen - BT: Neubau GmbH / BV: Wohnpark Am Lindenhof"));
        QCOMPARE(aktiv, int(TTabellenGUI::Ergebnis));
        QCOMPARE(menue, (QStringList{"&Datei", "  &Öffnen Ctrl+O", "  Speichern &als ", "  Als PDF speichern… ",
                                     "  &Drucken Ctrl+P", "  Beenden Alt+X", "&Bearbeiten", "  Kopieren Ctrl+C",
                                     "Hilfe", "  Hilfe "}));
        // Printing is enabled exactly when a printer is present.
        QCOMPARE(drucken, DruckerVorhanden());
        QCOMPARE(reiter, (QStringList{"Zahlungsstände (numerisch)", "Zahlungsstände (grafisch)",
                                      "Kreditbedarfsrechnung (Simulation)", "Kreditbedarfsrechnung nach Rohbau",
                                      "Ergebnisrechnung / Break-Even Analyse", "Grundschulden (Bewertung)",
                                      "Beleihungswertermittlung", "Mindestverkauf/Vermietung"}));
        QCOMPARE(ueberschriften, (QStringList{"Zahlungsstände (numerisch)", "Zahlungsstände (grafisch)",
                                              "Kreditbedarfsrechnung",
                                              "Maximale Kreditlinie nach Eingang der Rohbauraten",
                                              "Ergebnisrechnung / Break-Even-Analyse", "Gesamtgrundschuld(en)",
                                              "Beleihungswertermittlung", "Mindestverkauf / Vermietung"}));
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    void zahlungsuebersicht()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            const Tabelle& t = gui.Inhalt(TTabellenGUI::Zahlungen);
            // Unit 1 as columns A to M. I = price minus requested (150.250 − 95.560 = 54.690). K =
            // credited guarantee, which is at most the 95.560 paid. M = price per m² (150.250 / 85
            // = 1.767,65).
            QCOMPARE(zeile(gui, 2), (QStringList{"1", "EG rechts", "Weißenborn Anna", "150.250", "95.560", "95.560",
                                                 "95.560", "0", "54.690", "150.250", "95.560", "85,00", "1.767,65"}));
            // Unsold: no buyer and no remaining installments.
            QCOMPARE(zeile(gui, 4).mid(1, 2), (QStringList{"1.OG rechts", ""}));
            QCOMPARE(zeile(gui, 4)[8], QString());
            QCOMPARE(zeile(gui, 7)[7], QStringLiteral("11.102"));  // 135786 requested, 124684 paid
            QCOMPARE(zeile(gui, 6)[7], QStringLiteral("-64.214"));  // paid beyond the request
            // Row 8 sums the sold units only: 2 × 150.250 + 145.250 + 2 × 213.500 = 872.750 in D8,
            // while unit 3's 145.250 goes to row 9.
            QCOMPARE(zeile(gui, 8).mid(2, 3), (QStringList{"5 verk. Einh.", "872.750", "665.385"}));
            QCOMPARE(zeile(gui, 9).mid(2, 2), (QStringList{"1 nicht verk. Einh.", "145.250"}));
            QCOMPARE(zeile(gui, 10).mid(2, 2), (QStringList{"1 nicht verk. Stellpl.", "9.500"}));
            QCOMPARE(t.formel(8, 5).toUpper(), QStringLiteral("=SUM(E2:E7)"));
            // The price per m² of all units: (872.750 + 145.250) / 565 m² (4 × 85 + 115 + 110) =
            // 1.801,77.
            QCOMPARE(t.formel(8, 13).remove(u' '), QStringLiteral("=(D8+D9)/L8"));
            // Paid in total: 95.560 + 87.144 + 0 + 0 + 200.000 + 124.684 = 507.388. Column K gives
            // the same, because in every line the amount paid is within the guarantee.
            QCOMPARE(zeile(gui, 8)[6], QStringLiteral("507.388"));
            QCOMPARE(zeile(gui, 8)[10], QStringLiteral("507.388"));
            QCOMPARE(zeile(gui, 8)[12], QStringLiteral("1.801,77"));
            // One heading row, six unit lines and three total lines.
            QCOMPARE(t.zeilenzahl(), 10);
            QCOMPARE(t.druck().druckbereich->text(), QStringLiteral("A1:M10"));
            QCOMPARE(t.druck().kopfzeile, u"&CZahlungsübersicht zum Bauvorhaben Wohnpark Am Lindenhof In EUR per "
                                              + datum::heute());
            // The heading keeps its double space.
            QCOMPARE(t.text(1, 7), QStringLiteral(" davon  gezahlt"));
            // The two outlines: the unit lines and the totals.
            QCOMPARE(rahmen(t, "A2"), RahmenOben | RahmenLinks);
            QCOMPARE(rahmen(t, "M7"), RahmenUnten | RahmenRechts);
            QCOMPARE(rahmen(t, "A8"), RahmenOben | RahmenLinks);
            QCOMPARE(rahmen(t, "M10"), RahmenUnten | RahmenRechts);
            // On opening, the selection is the single cell A1.
            QCOMPARE(t.auswahl().bereich.text(), QStringLiteral("A1"));

            // Selects A2:D2 (row 2, columns 1 to 4). The copy arrives as tab-separated text, and
            // trimmed() drops the line end after it.
            gui.Inhalt(TTabellenGUI::Zahlungen).waehle(2, 1, 2, 4);
            gui.Kopieren();
            QCOMPARE(QApplication::clipboard()->text().trimmed(),
                     QStringLiteral("1\tEG rechts\tWeißenborn Anna\t150.250"));
        }));
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    // A unit of 150 million, its whole price requested in one installment
    // and paid: the overview carries it in the unit's line and the totals.
    void einheitZu150Millionen()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        // Going by the row checked below, 2228 is unit 4 (1.OG links). Its price, its guarantee,
        // installment 1 and trade 1 become 150 million, the other installments and trades 0, and
        // one payment of 150 million is added.
        for (const char* sql : {"UPDATE bauobjekt SET Kaufpreis = 150000000, Buergschaft = 150000000 WHERE ID = 2228",
                                "UPDATE rate SET Betrag = IF(Nummer = 1, 150000000, 0) WHERE BauobjektID = 2228",
                                "UPDATE gewerk SET Betrag = IF(Nummer = 1, 150000000, 0) WHERE BauobjektID = 2228",
                                "INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) VALUES (150000000, "
                                "'01.03.2003', 'Kaufpreis', 2228)"})
            demo.db.admin(QString::fromLatin1(sql));
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            // Columns D to G: price, finished trades, requested and paid, all at the whole price.
            QCOMPARE(zeile(gui, 5).mid(0, 7), (QStringList{"4", "1.OG links", "Hoffmann Markus", "150.000.000",
                                                           "150.000.000", "150.000.000", "150.000.000"}));
            // 665.385 requested before, of them 92.379 (63,6 % of 145.250) for this unit.
            QCOMPARE(zeile(gui, 8).mid(2, 3), (QStringList{"5 verk. Einh.", "150.727.500", "150.573.006"}));
        }));
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    // Sorting moves the unit lines only; the outlines are drawn anew.
    void sortierung()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            const Tabelle& t = gui.Inhalt(TTabellenGUI::Zahlungen);
            // There is one sort key per column, A to M.
            QCOMPARE(gui.Sortierung()->count(), 13);
            QCOMPARE(gui.Sortierung()->currentText(), QStringLiteral("Nummer"));
            gui.Sortierung()->setCurrentIndex(2);  // "Erwerber"
            // Sorting by buyer puts unsold unit 3, whose buyer cell is empty, first.
            QCOMPARE(t.text(2, 2), QStringLiteral("1.OG rechts"));
            QCOMPARE(t.text(2, 3), QString());
            QCOMPARE(t.text(3, 3), QStringLiteral("Hoffmann Markus"));
            // The totals stay in rows 8 to 10 with the same values, whatever the order of the unit
            // lines.
            QCOMPARE(zeile(gui, 8).mid(2, 3), (QStringList{"5 verk. Einh.", "872.750", "665.385"}));
            QCOMPARE(t.text(10, 3), QStringLiteral("1 nicht verk. Stellpl."));
            QCOMPARE(rahmen(t, "A2"), RahmenOben | RahmenLinks);
            QCOMPARE(rahmen(t, "M7"), RahmenUnten | RahmenRechts);
            gui.Sortierung()->setCurrentIndex(3);  // "Kaufpreis", ties by number
            // Ascending price: units 3 and 4 (145.250 each) lead in number order, and unit 6 comes
            // after unit 5 at 213.500, so it ends in row 7.
            QCOMPARE(t.text(2, 1), QStringLiteral("3"));
            QCOMPARE(t.text(3, 1), QStringLiteral("4"));
            QCOMPARE(t.text(7, 1), QStringLiteral("6"));
            // Index 0 restores the number order, so unit 1 is back in row 2.
            gui.Sortierung()->setCurrentIndex(0);
            QCOMPARE(zeile(gui, 2)[2], QStringLiteral("Weißenborn Anna"));
        }));
    }

    // Pressing twice fills red, then takes the fill off; on the minimum
    // sales sheet a second press gives the input cells their grey back.
    void hervorheben()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            Tabelle& t = gui.Inhalt(TTabellenGUI::Zahlungen);
            // Selects B3:D4. D4 lies inside the selection and is the cell checked.
            t.waehle(3, 2, 4, 4);
            // The first click fills the selection with red (244, 0, 0). The second click on a red
            // cell removes the fill from the payment sheet.
            gui.HervorhebenKnopf(TTabellenGUI::Zahlungen)->click();
            QCOMPARE(t.format(4, 4).fuellung, std::optional<Farbe>(Farbe{244, 0, 0}));
            gui.HervorhebenKnopf(TTabellenGUI::Zahlungen)->click();
            QCOMPARE(t.format(4, 4).fuellung, std::nullopt);

            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Mindestverkauf);
            Tabelle& m = gui.Inhalt(TTabellenGUI::Mindestverkauf);
            m.waehle(4, 7, 4, 7);  // G4, grey: becomes red
            // Hervorheben() acts on the current tab's selection, here G4 of the minimum sales
            // sheet.
            gui.Hervorheben();
            QCOMPARE(m.format(4, 7).fuellung, std::optional<Farbe>(Farbe{244, 0, 0}));
            gui.Hervorheben();  // red: grey again, as G5
            QCOMPARE(m.format(4, 7).fuellung, std::optional<Farbe>(Farbe{227, 227, 227}));
            // G5 was never selected. It shows the grey that G4 gets back.
            QCOMPARE(m.format(5, 7).fuellung, std::optional<Farbe>(Farbe{227, 227, 227}));
            QCOMPARE(m.auswahl().bereich.text(), QStringLiteral("G4"));
        }));
    }

    void diagramm()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        // Mode 8 opens the window on the chart tab.
        QVERIFY(ImFenster(gui, 8, [&] {
            QCOMPARE(gui.Kartenreiter()->currentIndex(), int(TTabellenGUI::Grafik));
            const Diagramm& d = gui.Diagramm()->diagramm();
            // Three series (payments, requested installments, price) with one point per unit, six
            // in all.
            QCOMPARE(d.reihen(), 3);
            QCOMPARE(d.punkte(), 6);
            QCOMPARE((QStringList{d.legende(0), d.legende(1), d.legende(2)}),
                     (QStringList{"Zahlungen", "angef.Raten", "Kaufpreis"}));
            QCOMPARE(d.beschriftung(0), QStringLiteral("EG rechts (1)\r(Weißenborn Anna)"));
            // Each label is the unit, its number in brackets, a carriage return, and then the
            // buyer or "nicht verk." for an unsold unit.
            QCOMPARE(d.beschriftung(2), QStringLiteral("1.OG rechts (3)\r(nicht verk.)"));
            // Series 0, point 1 is unit 2's payment of 87.144. Series 1, point 4 is unit 5's
            // request of 135.786. Series 2, point 5 is unit 6's price of 213.500.
            QCOMPARE(d.wert(0, 1), 87144.0);
            QCOMPARE(d.wert(1, 4), 135786.0);
            QCOMPARE(d.wert(2, 5), 213500.0);
            // The axis ends at the largest value shown, the 213.500 price of the second-floor
            // units.
            QCOMPARE(d.achse().maximum, 213500.0);
            QCOMPARE(d.stil(), (Stil{true, true, false}));
            QCOMPARE(d.hintergrund(), AusWindowsFarbe(Einstellungen().GetFarbe2()));

            gui.Untereinander()->setChecked(false);
            gui.Balkenabstand()->setChecked(true);
            // The style flags follow the check boxes: the second flag follows Untereinander and
            // the third follows Balkenabstand. Unchecking Ansicht3D clears the first flag.
            QCOMPARE(gui.Diagramm()->diagramm().stil(), (Stil{true, false, true}));
            gui.Ansicht3D()->setChecked(false);
            QCOMPARE(gui.Diagramm()->diagramm().stil(), (Stil{false, false, true}));

            // Copied on white; the screen keeps its colour.
            QApplication::clipboard()->clear();
            gui.Kopieren();
            const QImage bild = QApplication::clipboard()->image();
            QVERIFY(!bild.isNull());
            QCOMPARE(bild.pixelColor(2, 2), QColor(Qt::white));
            QCOMPARE(gui.Diagramm()->diagramm().hintergrund(), AusWindowsFarbe(Einstellungen().GetFarbe2()));
        }));
    }

    // A tab is filled on its first visit only: what the clerk changed there
    // is still there when he comes back.
    void reiterWerdenEinmalGefuellt()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            Tabelle& kredit = gui.Inhalt(TTabellenGUI::Kreditbedarf);
            // C3 of the credit sheet is still empty while its tab has not been shown.
            QCOMPARE(kredit.text(3, 3), QString());  // not visited yet
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Kreditbedarf);
            QCOMPARE(kredit.text(3, 3), QStringLiteral("258.500"));
            // The clerk's edit. If the tab were filled again on the second visit, C3 would be back
            // at 258.500.
            kredit.setzeZahl(3, 3, 1);
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Zahlungen);
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Kreditbedarf);
            QCOMPARE(kredit.text(3, 3), QStringLiteral("1"));
        }));
    }

    // A sheet gets its template when the clerk first reaches its tab: one
    // clicked on from the payment overview looks as when the window opens on
    // it, size, scale and every cell.
    void reiterPerKlickWieGeoeffnet()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        // Takes a snapshot of a tab: zoom, the sheet widget's width and height, and then every
        // cell text row by row.
        const auto bild = [](TTabellenGUI& gui, int reiter) {
            const Tabelle& t = gui.Inhalt(reiter);
            QStringList zellen{QString::number(t.zoom()), QString::number(gui.Blatt(reiter)->width()),
                               QString::number(gui.Blatt(reiter)->height())};
            for (int z = 1; z <= t.zeilenzahl(); ++z)
                for (int s = 1; s <= t.spaltenzahl(); ++s)
                    zellen << t.text(z, s);
            return zellen;
        };
        // Runs over the tabs from Kreditbedarf to the last one. Each is opened directly by its own
        // mode number, then reached by a click from the payment overview.
        for (int reiter = TTabellenGUI::Kreditbedarf; reiter < TTabellenGUI::anzahlReiter; ++reiter) {
            QStringList geoeffnet, geklickt;
            PrueflingGUI direkt;
            QVERIFY(ImFenster(direkt, reiter, [&] { geoeffnet = bild(direkt, reiter); }));
            PrueflingGUI gui;
            QVERIFY(ImFenster(gui, 1, [&] {
                QTabBar* leiste = gui.Kartenreiter()->tabBar();
                // A real mouse click on the tab's centre, so the tab is reached the way the clerk
                // reaches it.
                QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(reiter).center());
                QCOMPARE(gui.Kartenreiter()->currentIndex(), reiter);
                QVERIFY(gui.Blatt(reiter)->isVisible());
                geklickt = bild(gui, reiter);
            }));
            // Three size entries plus more than 20 cell texts, so two empty snapshots cannot count
            // as a match.
            QVERIFY(geoeffnet.size() > 3 + 20);
            QCOMPARE(geklickt, geoeffnet);
        }
    }

    // A failed statement shows no figure: the sheet is hidden and the clerk
    // reads why. The next visit tries again.
    void datenbankfehler_data()
    {
        // modus opens the window. anweisung names the statement made to fail, one per tab.
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("anweisung");
        QTest::newRow("Zahlungsstände") << 1 << "AngeforderteRatenBerechnen";
        QTest::newRow("Diagramm") << 8 << "FertigeGewerkeBerechnen";
        QTest::newRow("Kreditbedarf") << 2 << "AnzahlWE";
        QTest::newRow("nach Rohbau") << 3 << "SummeOffeneRaten";
        QTest::newRow("Ergebnis") << 4 << "ObjektsummenNachArt";
        QTest::newRow("Grundschulden") << 5 << "SummeZahlungenZuBuergchaft";
        QTest::newRow("Beleihungswert") << 6 << "ErsteWEeinesBV";
        QTest::newRow("Mindestverkauf") << 7 << "SummeKaufpreise";
    }

    void datenbankfehler()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, modus);
        QFETCH(QString, anweisung);
        Analysedemo demo;
        demo.lassScheitern(anweisung);
        PrueflingGUI gui;
        // Maps the mode to its tab: mode 8 shows the chart on tab 1, mode 1 shows the numeric
        // overview on tab 0, and modes 2 to 7 show tab 2 to 7.
        const int reiter = modus == 8 ? 1 : modus == 1 ? 0 : modus;
        QVERIFY(ImFenster(gui, modus, [&] {
            // isVisibleTo(&gui) checks visibility within the window, not on the screen.
            QVERIFY(!gui.Seite(reiter)->Inhalt()->isVisibleTo(&gui));
            QCOMPARE(demo.meldungen.letzterText(),
                     QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
            QCOMPARE(demo.meldungen.letzterTitel(), QStringLiteral("Achtung"));
            // The connection is back: the next visit fills the tab.
            demo.db.daten().setzeBeobachter(nullptr);
            // Leaves to another tab (tab 7 when the failed one is tab 0, otherwise tab 0) and
            // comes back, because a tab is filled on being reached.
            gui.Kartenreiter()->setCurrentIndex(reiter == 0 ? 7 : 0);
            gui.Kartenreiter()->setCurrentIndex(reiter);
            QVERIFY(gui.Seite(reiter)->Inhalt()->isVisibleTo(&gui));
        }));
        // Exactly one message: the retry after the connection came back showed none.
        QCOMPARE(demo.meldungen.gezeigt.size(), 1);
    }

    void ohneEinheiten()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        // Removes every unit of project 834. The window still opens, but with nothing to list.
        demo.db.admin(QStringLiteral("DELETE FROM bauobjekt WHERE BauvorhabenID=834"));
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            // No units: the payment sheet stays hidden, and the chart tab does the same once
            // visited.
            QVERIFY(!gui.Blatt(TTabellenGUI::Zahlungen)->isVisibleTo(&gui));
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Grafik);
            QVERIFY(!gui.Diagramm()->isVisibleTo(&gui));
        }));
        // One message for each tab reached, the numeric overview on opening and the chart after
        // switching, both with the same text and title.
        QCOMPARE(demo.meldungen.gezeigt.size(), 2);
        for (const Meldung& m : demo.meldungen.gezeigt) {
            QCOMPARE(m.text, QStringLiteral("Es wurden noch keine Bauobjekte zu diesem Bauvorhaben angegeben"));
            QCOMPARE(m.titel, QStringLiteral("Achtung"));
        }
    }

    // Units without an area: no price per m² anywhere, and nothing divides by 0.
    void ohneFlaeche()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        demo.db.admin(QStringLiteral("UPDATE bauobjekt SET Flaeche=0 WHERE BauvorhabenID=834"));
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            for (int r = 2; r <= 7; ++r) {
                // Index 11 is the area (column L), index 12 the price per m² (column M), which
                // stays empty instead of dividing by 0.
                QCOMPARE(zeile(gui, r)[11], QStringLiteral("0,00"));
                QCOMPARE(zeile(gui, r)[12], QString());
            }
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Mindestverkauf);
            // The same holds on the minimum sales sheet: G11 is empty, G12 shows 0,00 EUR and G21
            // shows "--".
            QCOMPARE(zelle(gui, TTabellenGUI::Mindestverkauf, "G11"), QString());
            QCOMPARE(zelle(gui, TTabellenGUI::Mindestverkauf, "G12"), QStringLiteral("0,00 EUR"));
            QCOMPARE(zelle(gui, TTabellenGUI::Mindestverkauf, "G21"), QStringLiteral("--"));
        }));
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    // A print that fails is reported; a cancelled one says nothing; a good
    // one lands on the printer the clerk chose.
    void drucken_data()
    {
        // modus chooses the table (1) or the chart (8). meldung is the text expected when the
        // printer cannot be opened.
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Tabelle") << 1 << "Die Tabelle konnte nicht gedruckt werden: Der Drucker lässt sich nicht öffnen.";
        QTest::newRow("Diagramm") << 8
                                  << "Das Diagramm konnte nicht gedruckt werden: der Drucker lässt sich nicht öffnen.";
    }

    void drucken()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, modus);
        QFETCH(QString, meldung);
        Analysedemo demo;
        QTemporaryDir ordner;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, modus, [&] {
            QList<bool> gefragt;
            // drucker is consulted before each print with the printer and whether a chart is
            // printed. Returning true goes on to print, false cancels. The file name points into a
            // directory that does not exist, so the printer cannot be opened.
            gui.drucker = [&](QPrinter& d, bool diagramm) {
                gefragt << diagramm;
                d.setOutputFormat(QPrinter::PdfFormat);
                d.setOutputFileName(QStringLiteral("/gibt/es/nicht/druck.pdf"));
                return true;
            };
            gui.AktuelleTabelleDrucken();
            // Exactly one call, and its flag is true only for the chart.
            QCOMPARE(gefragt, QList<bool>{modus == 8});
            QCOMPARE(demo.meldungen.letzterText(), meldung);
            QCOMPARE(demo.meldungen.letzterTitel(), QStringLiteral("Fehler"));

            demo.meldungen.leeren();
            // Cancelling is silent: no message, not even an error.
            gui.drucker = [](QPrinter&, bool) { return false; };
            gui.AktuelleTabelleDrucken();
            QVERIFY(demo.meldungen.gezeigt.isEmpty());

            const QString pfad = ordner.filePath(QStringLiteral("druck.pdf"));
            // The third print writes to the temporary folder and must leave a non-empty file.
            gui.drucker = [&](QPrinter& d, bool) {
                d.setOutputFormat(QPrinter::PdfFormat);
                d.setOutputFileName(pfad);
                return true;
            };
            gui.AktuelleTabelleDrucken();
            QVERIFY(demo.meldungen.gezeigt.isEmpty());
            QVERIFY(QFileInfo(pfad).size() > 0);
        }));
    }

    // "Als PDF speichern…" for the sheet and for the chart.
    void alsPdf()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        QTemporaryDir ordner;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            // datei stands for the file name chosen in the save dialog.
            gui.datei = ordner.filePath(QStringLiteral("zahlungen.pdf"));
            gui.AktuelleTabelleAlsPdf();
            const QString text = pdfText(gui.datei);
            // On failure, QVERIFY2 prints the extracted text.
            QVERIFY2(text.contains(QStringLiteral("Weißenborn Anna")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Zahlungsübersicht zum Bauvorhaben Wohnpark Am Lindenhof")));
            QVERIFY(text.contains(QStringLiteral("5 verk. Einh.")));

            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Grafik);
            gui.datei = ordner.filePath(QStringLiteral("diagramm.pdf"));
            gui.AktuelleTabelleAlsPdf();
            // The chart's PDF carries the legend text "angef.Raten".
            QVERIFY(pdfText(gui.datei).contains(QStringLiteral("angef.Raten")));
        }));
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    // Saving and loading: a sheet as xlsx (it comes back into another tab as
    // it was, nothing recomputed), the chart as "*.PZD".
    void speichernUndLaden()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        QTemporaryDir ordner;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 1, [&] {
            gui.datei = ordner.filePath(QStringLiteral("zahlungen.xlsx"));
            // Saves the payment overview as xlsx, then loads it into the minimum sales tab.
            gui.AktuelleTabelleSpeichern();
            QVERIFY(QFileInfo::exists(gui.datei));
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Mindestverkauf);
            gui.AktuelleTabelleLaden();
            // C2 and M8 show the payment figures unchanged, so loading writes the stored cells
            // without recomputing the sheet.
            QCOMPARE(zelle(gui, TTabellenGUI::Mindestverkauf, "C2"), QStringLiteral("Weißenborn Anna"));
            QCOMPARE(zelle(gui, TTabellenGUI::Mindestverkauf, "M8"), QStringLiteral("1.801,77"));

            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Grafik);
            gui.datei = ordner.filePath(QStringLiteral("zahlungen.PZD"));
            gui.AktuelleTabelleSpeichern();
            const Diagramm vorher = gui.Diagramm()->diagramm();
            // Changes the chart after saving, so only loading can bring back the saved state.
            gui.Balkenabstand()->setChecked(true);
            gui.AktuelleTabelleLaden();
            QCOMPARE(gui.Diagramm()->diagramm(), vorher);

            // Cancelling does nothing; a broken file is reported and changes nothing.
            gui.datei.clear();
            gui.AktuelleTabelleLaden();
            QVERIFY(demo.meldungen.gezeigt.isEmpty());
            gui.datei = ordner.filePath(QStringLiteral("kaputt.PZD"));
            QFile kaputt(gui.datei);
            QVERIFY(kaputt.open(QIODevice::WriteOnly));
            kaputt.write("kein Diagramm");
            kaputt.close();
            gui.AktuelleTabelleLaden();
            // One message for the broken file, and the chart keeps its state.
            QCOMPARE(demo.meldungen.gezeigt.size(), 1);
            QCOMPARE(gui.Diagramm()->diagramm(), vorher);
        }));
        // gefragt holds the file filters offered, in order: the xlsx save and load for the sheet,
        // then the PZD prompts for the chart.
        QCOMPARE(gui.gefragt.mid(0, 2), (QStringList{"MS Excel (*.xlsx)", "MS Excel (*.xlsx)"}));
        QCOMPARE(gui.gefragt.mid(2, 2), (QStringList{"Parzo Diagramme (*.PZD)", "Parzo Diagramme (*.PZD)"}));
    }

    // Escape in an open cell editor cancels the entry only; the next one
    // closes the window. The wheel moves the panel by a tenth of its delta.
    void tastenUndRad()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        bool offenNachErstemEsc = false;
        // Mode 7 opens the window on the minimum sales sheet.
        QVERIFY(ImFenster(gui, 7, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            TabellenAnsicht* blatt = gui.Blatt(TTabellenGUI::Mindestverkauf);
            blatt->tabelle().waehle(4, 7, 4, 7);
            blatt->setFocus();
            // Opens the cell editor in G4 with "7" typed. Escape must discard that input and leave
            // G4 at 0,00 %.
            QVERIFY(blatt->beginneEingabe(QStringLiteral("7")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Recorded here and checked after the window closes, so the window must still be open
            // after the first Escape.
            offenNachErstemEsc = gui.isVisible();
            QVERIFY(!blatt->inEingabe());
            QCOMPARE(zelle(gui, TTabellenGUI::Mindestverkauf, "G4"), QStringLiteral("0,00 %"));

            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Kreditbedarf);
            Analyseseite* seite = gui.Seite(TTabellenGUI::Kreditbedarf);
            // Lets pending layout events run, so the panel's scroll range is set before the wheel
            // event.
            QTest::qWait(0);
            QVERIFY(seite->verticalScrollBar()->maximum() > 100);
            QWidget* ziel = gui.Blatt(TTabellenGUI::Kreditbedarf)->viewport();
            // A wheel step of −120 scrolls down. A tenth of the delta is 12, so the panel moves
            // from 0 to 12.
            QWheelEvent rad(QPointF(10, 10), ziel->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(ziel, &rad);
            QCOMPARE(seite->verticalScrollBar()->value(), 12);

            // The tall sheet takes the focus: whatever moves the panel
            // meanwhile, the next click in the sheet puts it back.
            const int unten = seite->verticalScrollBar()->maximum();
            seite->verticalScrollBar()->setValue(unten);
            // A mouse focus on the sheet makes the page remember its position (unten) and stop
            // repainting until the click ends.
            gui.Blatt(TTabellenGUI::Kreditbedarf)->setFocus(Qt::MouseFocusReason);
            QCOMPARE(seite->GemerktePosition(), unten);
            QVERIFY(!seite->updatesEnabled());
            seite->verticalScrollBar()->setValue(0);
            // Releasing the mouse in the sheet restores the remembered position, clears it to −1
            // and turns repainting back on, although the panel was moved to 0 meanwhile.
            QTest::mouseRelease(ziel, Qt::LeftButton, {}, QPoint(20, 20));
            QCOMPARE(seite->verticalScrollBar()->value(), unten);
            QCOMPARE(seite->GemerktePosition(), -1);
            QVERIFY(seite->updatesEnabled());

            // With no editor open, Escape closes the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!gui.isVisible());
        }));
        QVERIFY(offenNachErstemEsc);
    }
};

// QTEST_MAIN builds the application and runs every private slot in turn. The _data slots supply
// the rows for drucken and datenbankfehler.
QTEST_MAIN(TestTabellenGUI)
#include "tst_tabellengui.moc"
