// The six calculation sheets of project 834 as the clerk reads them, with
// their controls. The figures are worked from the demo rows (see
// tests/domain/tst_analyse.cpp): sold units 872750, unsold 145250, unsold
// garage 9500, paid 507388, planned costs 905500, disposed 668500 (20000 of
// it interest), own funds 100000 (60 % before the shell), settings 80/70/85.

#include "Analysehilfen.h"

#include "domain/Bauvorhaben.h"
#include "platform/core/Datum.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "reports/Analyseseite.h"
#include "reports/TKoPoAuswahlGUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using TT = TTabellenGUI;

// Each case loads the demo rows through Analysedemo and opens PrueflingGUI with ImFenster, whose
// result must be true. Inside, it reads one sheet's cells, or changes a control and reads the
// refilled cells.
class TestRechenblaetter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kreditbedarf()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 2, [&] {
            const Tabelle& t = gui.Inhalt(TT::Kreditbedarf);
            // 258500 − 60000 − 261825 + 409750
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C8"), QStringLiteral("346.425"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "D8"), QStringLiteral("(S)"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "B8"), QStringLiteral("Kredit bis Rohbaufertigstellung"));
            QVERIFY(zelle(gui, TT::Kreditbedarf, "B5").endsWith(QStringLiteral("[83%] )")));
            // Row 16 shows the balance at completion. "(H)" marks it as a credit, as "(S)" marks
            // the debit in row 8.
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "B16"), QStringLiteral("Guthaben bei Fertigstellung"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C16"), QStringLiteral("67.250"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "D16"), QStringLiteral("(H)"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "B18"),
                     QStringLiteral("70% der kalkulierten Kaufpreise der nicht verkauften Einheiten"));
            // 70 % of the unsold units' 145250 is 101675. C19 takes the same 70 % of the unsold
            // garage's 9500, which is 6650.
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C18"), QStringLiteral("101.675"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C19"), QStringLiteral("6.650"));
            // B1 stays empty until a simulation is chosen.
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "B1"), QString());
            // Nine cost items besides the land: shares before the shell in
            // rows 22 to 30, the heading in 32, the shares after it in 33 to 41.
            QCOMPARE(t.text(22, 1), QStringLiteral("60%"));
            QCOMPARE(t.text(22, 3), QStringLiteral("21.000"));
            QVERIFY(!t.text(30, 2).isEmpty());
            QCOMPARE(t.text(31, 2), QString());
            QCOMPARE(t.text(32, 2), QStringLiteral("Investitionen nach Rohbaufertigstellung laut Plan"));
            QVERIFY(t.format(32, 2).fett.value_or(false));
            QCOMPARE(t.text(33, 1), QStringLiteral("40%"));
            QCOMPARE(t.text(41, 1), QStringLiteral("100%"));
            QCOMPARE(t.zeilenzahl(), 52);

            // Choosing 50 % marks the sheet "Simulation!" and recomputes it. C8 rises by 109125,
            // from 346425 to 455550, and B5, B11 and B15 show [50%] where B5 showed [83%].
            gui.Simulation()->setCurrentText(QStringLiteral("50%"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "B1"), QStringLiteral("Simulation!"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C5"), QStringLiteral("152.700"));
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C8"), QStringLiteral("455.550"));
            for (const char* z : {"B5", "B11", "B15"})
                QVERIFY(zelle(gui, TT::Kreditbedarf, z).endsWith(QStringLiteral("[50%] )")));
            // Index 0 leaves the simulation: B1 clears and C8 returns to 346425.
            gui.Simulation()->setCurrentIndex(0);
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "B1"), QString());
            QCOMPARE(zelle(gui, TT::Kreditbedarf, "C8"), QStringLiteral("346.425"));
        }));
        // The demo rows raise no message at any step.
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    void kreditbedarfOhneKostenpositionen()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        // With no sollumsatz rows and every cost item of 834 but 490 deleted, the credit sheet
        // stays hidden. A warning titled "Achtung" says that no cost items are given.
        demo.db.admin(QStringLiteral("DELETE FROM sollumsatz WHERE BauvorhabenID=834"));
        demo.db.admin(QStringLiteral("DELETE FROM kostenposition WHERE BauvorhabenID=834 AND ID<>490"));
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 2, [&] { QVERIFY(!gui.Blatt(TT::Kreditbedarf)->isVisibleTo(&gui)); }));
        QCOMPARE(demo.meldungen.letzterText(),
                 QStringLiteral("Es wurden noch keine Kostenpositionen zu diesem Bauvorhaben angegeben"));
        QCOMPARE(demo.meldungen.letzterTitel(), QStringLiteral("Achtung"));
    }

    void kreditNachRohbau()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 3, [&] {
            // B1 carries today's date, so the expectation is built at run time from datum::heute.
            QCOMPARE(zelle(gui, TT::NachRohbau, "B1"),
                     u"Maximale Kreditlinie nach Eingang der Rohbauraten / Stand " + datum::heute());
            QCOMPARE(zelle(gui, TT::NachRohbau, "C3"), QStringLiteral("161.112"));
            QCOMPARE(zelle(gui, TT::NachRohbau, "D3"), QStringLiteral("(S)"));
            QCOMPARE(zelle(gui, TT::NachRohbau, "B7"), QStringLiteral("Gewinn bis Fertigstellung"));
            QCOMPARE(zelle(gui, TT::NachRohbau, "C7"), QStringLiteral("122.000"));
            QCOMPARE(zelle(gui, TT::NachRohbau, "B12"),
                     QStringLiteral("fertige Gewerke (Bautenstand) nicht verk. Einh. (TEUR 92 * 70 %)"));
            // 9500 ÷ 1000 = 9.5, halves to the even 10
            QCOMPARE(zelle(gui, TT::NachRohbau, "B14"), QStringLiteral("nicht verk. Stellplätze (TEUR 10 * 70 %)"));
            // 70 % of the unsold garage's 9500 is 6650, the factor named in B14.
            QCOMPARE(zelle(gui, TT::NachRohbau, "C14"), QStringLiteral("6.650"));
            QCOMPARE(zelle(gui, TT::NachRohbau, "C17"), QStringLiteral("189.520"));
        }));
    }

    // The computed plan prices, the user's simulated ones, and back.
    void ergebnisrechnung()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 4, [&] {
            Tabelle& t = gui.Inhalt(TT::Ergebnis);
            QCOMPARE(zelle(gui, TT::Ergebnis, "G12"), QStringLiteral("907.250"));
            // 907250 set against the planned costs of 905500: 907250 ÷ 905500 × 100 ≈ 100,19.
            QCOMPARE(zelle(gui, TT::Ergebnis, "I12"), QStringLiteral("100,19"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "G20"), QStringLiteral("156.500"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "D20"), QStringLiteral("Gewinn"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "F23"), QStringLiteral("Kosten bereits gedeckt !"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "D31"), QStringLiteral("--"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "J14"), QStringLiteral("1.709"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "J15"), QStringLiteral("9.500"));
            // J14 is read-only until the simulation is switched on.
            QVERIFY(!t.editierbar(14, 10));

            // Switching on marks B2, opens J14 and J18 for input, fills J16 yellow and puts the
            // selection on J14 for the clerk to type.
            gui.SimulationErgebnis()->setChecked(true);
            QCOMPARE(zelle(gui, TT::Ergebnis, "B2"), QStringLiteral("Simulation"));
            QVERIFY(t.editierbar(14, 10) && t.editierbar(18, 10));
            QCOMPARE(t.format(16, 10).fuellung, std::optional<Farbe>(Farbe{255, 255, 0}));
            QCOMPARE(t.auswahl().bereich.text(), QStringLiteral("J14"));
            // An entry recomputes the result at once, with no further call.
            t.setzeEingabe(14, 10, QStringLiteral("1000"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "G20"), QStringLiteral("96.250"));  // 156500 − 85 × 708.82

            // Switching off drops the typed price. J14 shows the computed 1.709 again, the mark,
            // input and fill are undone, and the selection returns to A1.
            gui.SimulationErgebnis()->setChecked(false);
            QCOMPARE(zelle(gui, TT::Ergebnis, "J14"), QStringLiteral("1.709"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "G20"), QStringLiteral("156.500"));
            QCOMPARE(zelle(gui, TT::Ergebnis, "B2"), QString());
            QVERIFY(!t.editierbar(14, 10));
            QCOMPARE(t.format(16, 10).fuellung, std::nullopt);
            QCOMPARE(t.auswahl().bereich.text(), QStringLiteral("A1"));
        }));
    }

    // The guarantee valuation changes the sheet only, never the project.
    void grundschulden()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 5, [&] {
            const Tabelle& t = gui.Inhalt(TT::Grundschulden);
            // The preselected entry matches the setting of 80; the list starts with 0 %.
            QCOMPARE(gui.BewertungAvale()->currentText(), QStringLiteral("  80 %"));
            QCOMPARE(gui.BewertungAvale()->itemText(0), QStringLiteral("     0%"));
            QCOMPARE(zelle(gui, TT::Grundschulden, "B4"), u"1. Bewertung Grundschuld(en) per " + datum::heute());
            // "&C" puts the title in the centre section of the printed header.
            QCOMPARE(t.druck().kopfzeile,
                     QStringLiteral("&CGrundschuldbewertung des Bauvorhabens Wohnpark Am Lindenhof"));
            // The expected figures fit together: J7's 119945 plus J11's 447077 is J8's 567022.
            QCOMPARE(zelle(gui, TT::Grundschulden, "J7"), QStringLiteral("119.945 EUR"));
            QCOMPARE(zelle(gui, TT::Grundschulden, "J8"), QStringLiteral("567.022 EUR"));
            // Row 8 stays visible here, unlike in grundschuldenUeberMaximum, where the valuation
            // exceeds the maximum.
            QVERIFY(!t.zeileVersteckt(8));
            QCOMPARE(zelle(gui, TT::Grundschulden, "J11"), QStringLiteral("447.077 EUR"));
            QVERIFY(t.darstellung(11, 10).farbe.has_value());
            QCOMPARE(zelle(gui, TT::Grundschulden, "J19"), QStringLiteral("400.615 EUR"));

            // Item 5 reads 50 %; H10 and J10 follow the choice at once.
            gui.BewertungAvale()->setCurrentIndex(5);
            QCOMPARE(zelle(gui, TT::Grundschulden, "H10"), QStringLiteral("50%"));
            QCOMPARE(zelle(gui, TT::Grundschulden, "J10"), QStringLiteral("253.694 EUR"));
        }));
        // The choice touches only the sheet: the stored Avalprozent of 834 is still 80.
        QCOMPARE(demo.db.zahl(QStringLiteral("SELECT Avalprozent FROM bauvorhaben WHERE ID=834")), 80);
    }

    // Land charges of 100000 only: the valuation exceeds the maximum and
    // row 8 is hidden.
    void grundschuldenUeberMaximum()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        // Every land charge is set to 100000, so J8 shows 100.000 EUR.
        demo.db.admin(QStringLiteral("UPDATE grundschuld SET Betrag=100000"));
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 5, [&] {
            QCOMPARE(zelle(gui, TT::Grundschulden, "J8"), QStringLiteral("100.000 EUR"));
            QVERIFY(gui.Inhalt(TT::Grundschulden).zeileVersteckt(8));
        }));
    }

    // Eight cost items count; after unticking three in the chooser the list
    // is five long and nothing of the longer one stays below it.
    void beleihungswert()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        // Built from the settings before the window opens. Both lines are indented by four blanks,
        // as on the sheet.
        const QString ort = u"    " + Einstellungen().GetSitz() + u", den " + datum::heute();
        const QString bank = u"    " + Einstellungen().GetName1();
        QVERIFY(ImFenster(gui, 6, [&] {
            const Tabelle& t = gui.Inhalt(TT::Beleihungswert);
            QCOMPARE(zelle(gui, TT::Beleihungswert, "B2"), QStringLiteral("Bauträger: Neubau GmbH"));
            QCOMPARE(zelle(gui, TT::Beleihungswert, "F2"), QStringLiteral("Bauvorhaben: Wohnpark Am Lindenhof"));
            QCOMPARE(zelle(gui, TT::Beleihungswert, "J19"), QStringLiteral("145.127 EUR"));
            // Rows 26 to 33 list the eight counted cost items, each starting with "  - ".
            for (int r = 26; r <= 33; ++r)
                QVERIFY2(t.text(r, 2).startsWith(QStringLiteral("  - ")), qPrintable(QString::number(r)));
            QCOMPARE(t.text(26, 4), QStringLiteral("115.000 EUR"));
            // Row 34 under the list stays empty. Place and date follow in row 36, the bank's name
            // in row 41.
            QCOMPARE(t.text(34, 2), QString());
            QCOMPARE(t.text(36, 2), ort);
            QCOMPARE(t.text(41, 2), bank);

            QStringList angeboten;
            ImDialog waehlen([&](QDialog* fenster) {
                auto* auswahl = static_cast<TKoPoAuswahlGUI*>(fenster);
                // Records each box as offered: "x " for ticked, "- " for unticked.
                for (QCheckBox* k : auswahl->Kaesten())
                    angeboten << (k->isChecked() ? u"x " : u"- ") + k->text();
                // Unticks the boxes at positions 1 to 3 before confirming, leaving five items.
                for (int i : {1, 2, 3})
                    auswahl->Kaesten()[i]->setChecked(false);
                klicke(fenster, QStringLiteral("OK"));
            });
            gui.KostenKnopf()->click();
            QVERIFY(waehlen.gesehen);
            // Nine boxes are offered, and the first, "Zinsen", is unticked; the eight counted
            // items are the others.
            QCOMPARE(angeboten.size(), 9);
            QVERIFY(angeboten[0].startsWith(QStringLiteral("- Zinsen")));
            // The list now ends at row 30, and everything below moves up three rows: place from 36
            // to 33, bank from 41 to 38.
            QCOMPARE(t.text(30, 2).left(4), QStringLiteral("  - "));
            QCOMPARE(t.text(31, 2), QString());
            QCOMPARE(t.text(33, 2), ort);
            QCOMPARE(t.text(38, 2), bank);
            // The rows of the longer list's tail are cleared, not left holding stale text.
            for (int r : {36, 39, 40, 41})
                QVERIFY2(t.text(r, 2).isEmpty(), qPrintable(QString::number(r)));

            // Cancelling the chooser changes nothing.
            ImDialog abbrechen([&](QDialog* fenster) {
                // Unticks box 4 and then cancels. The bank staying at row 38 shows that the untick
                // was dropped.
                static_cast<TKoPoAuswahlGUI*>(fenster)->Kaesten()[4]->setChecked(false);
                klicke(fenster, QStringLiteral("Abbrechen"));
            });
            gui.KostenKnopf()->click();
            QCOMPARE(t.text(38, 2), bank);

            // 50 % progress updates the factors in E6 and E16 and leaves the page's remembered
            // position at 0.
            gui.Bautenstand()->setCurrentText(QStringLiteral("50%"));
            QCOMPARE(zelle(gui, TT::Beleihungswert, "E6"), QStringLiteral("* 50,00%"));
            QCOMPARE(zelle(gui, TT::Beleihungswert, "E16"), QStringLiteral("* 50,00%"));
            QCOMPARE(gui.Seite(TT::Beleihungswert)->GemerktePosition(), 0);
        }));
        QVERIFY(demo.meldungen.gezeigt.isEmpty());
    }

    // What the clerk typed into G4:G5 survives a refill.
    void mindestverkauf()
    {
        BRAUCHT_DATENBANK();
        Analysedemo demo;
        PrueflingGUI gui;
        QVERIFY(ImFenster(gui, 7, [&] {
            Tabelle& t = gui.Inhalt(TT::Mindestverkauf);
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G11"), QStringLiteral("1.879,65 EUR"));
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G12"), QStringLiteral("1.425,66 EUR"));
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G16"), QStringLiteral("76 %"));
            // 85 % is the third of the settings 80/70/85.
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G21"), QStringLiteral("85%"));
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "D18"), QStringLiteral("6"));
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "D19"), QStringLiteral("5"));
            // Only G4 and G5 take input; G6 is read-only.
            QVERIFY(t.editierbar(4, 7) && t.editierbar(5, 7) && !t.editierbar(6, 7));
            t.setzeEingabe(4, 7, QStringLiteral("5"));
            t.setzeEingabe(5, 7, QStringLiteral("8"));
            // Refills the sheet. The typed 5 and 8 survive and come back formatted as a percentage
            // and as euros.
            gui.MindestVerkauf();
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G4"), QStringLiteral("5,00 %"));
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G5"), QStringLiteral("8,00 EUR"));
            QCOMPARE(zelle(gui, TT::Mindestverkauf, "G14"), QStringLiteral("--"));  // 1425.66 − 1920
        }));
    }
};

QTEST_MAIN(TestRechenblaetter)
#include "tst_rechenblaetter.moc"
