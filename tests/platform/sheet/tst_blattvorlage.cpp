// The fixed sheets of the analyses, loaded from their templates, filled
// as the screens fill them: the sheets' own formulas give the results.

#include "platform/sheet/Blattvorlage.h"

#include <QTest>

// Tests the analysis sheets as the screens use them: each slot loads a template with Blattvorlage,
// writes input cells, and checks the displayed texts, colours, formats and print settings that the
// template's formulas and formats produce; the last slots feed faulty or hand-written template
// text to Blattvorlage::lese.
class TestBlattvorlage : public QObject {
    Q_OBJECT

private:
    // Joins the directory given by the DOMARO_BLAETTER macro with the name and the extension, so
    // "kreditbedarf" becomes DOMARO_BLAETTER "/kreditbedarf.blatt".
    static QString vorlage(const QString& name)
    {
        return QStringLiteral(DOMARO_BLAETTER "/") + name + QStringLiteral(".blatt");
    }

    // Blattvorlage::lade returns an error message on failure and nothing on success; QVERIFY2
    // records the message as the reason the test failed.
    static void lade(Tabelle& t, const QString& name)
    {
        const auto fehler = Blattvorlage::lade(vorlage(name), t);
        QVERIFY2(!fehler, qPrintable(fehler.value_or(QString())));
    }

    // leseAdresse turns an A1-style name into a row and a column, with the row first: "G4" is row
    // 4, column 7. Its result is used without a check, so only valid names may be passed.
    static void setze(Tabelle& t, const char* zelle, double zahl)
    {
        const auto a = leseAdresse(QString::fromLatin1(zelle));
        t.setzeZahl(a->zeile, a->spalte, zahl);
    }

    // Returns the cell's displayed text, with the number format applied ("260.000", "4.611,11"),
    // not the raw value.
    static QString text(const Tabelle& t, const char* zelle)
    {
        const auto a = leseAdresse(QString::fromLatin1(zelle));
        return t.text(a->zeile, a->spalte);
    }

    // The colour the sheet shows the cell in; empty where the display sets no colour, as after a
    // result changes sign.
    static std::optional<Farbe> farbe(const Tabelle& t, const char* zelle)
    {
        const auto a = leseAdresse(QString::fromLatin1(zelle));
        return t.darstellung(a->zeile, a->spalte).farbe;
    }

    // The colour the templates use for warning values; each farbe check compares against it or
    // against no colour at all.
    static constexpr Farbe rot{255, 0, 0};

private Q_SLOTS:
    // Rows 2 to 4 hold the units and rows 5 to 7 the totals. Beyond the template's contents, this
    // checks that sums follow later edits and that sorting moves the row formulas while leaving
    // the totals row in place.
    void zahlungsuebersichtMitSummenUndSortierung()
    {
        Tabelle t;
        lade(t, "zahlungsuebersicht");
        QCOMPARE(text(t, "G1"), QStringLiteral(" davon  gezahlt"));
        QCOMPARE(t.format(1, 11).schriftgroesse, 9.0);
        QVERIFY(t.druck().querformat);
        QCOMPARE(t.druck().randLinks, 0.5);

        // Three units, two of them sold, written as the screen writes them.
        struct Einheit {
            int nr;
            const char* bezeichnung;
            const char* erwerber;
            double preis, fertig, angefordert, gezahlt, flaeche;
        };
        const Einheit einheiten[] = {
            {1, "Whg. 1", "Müller", 300000, 120000, 90000, 90000, 100},
            {2, "Whg. 2", "", 250000, 0, 0, 0, 0},
            {3, "Whg. 3", "Albers", 280000, 140000, 140000, 100000, 80},
        };
        const int n = 3;
        // n + 4 = 7 rows: one heading row, three unit rows and three totals rows.
        t.setzeZeilenzahl(n + 4);
        int zeile = 2;
        for (const Einheit& e : einheiten) {
            t.setzeZahl(zeile, 1, e.nr);
            t.setzeText(zeile, 2, QString::fromUtf8(e.bezeichnung));
            t.setzeText(zeile, 3, QString::fromUtf8(e.erwerber));
            t.setzeZahl(zeile, 4, e.preis);
            t.setzeZahl(zeile, 5, e.fertig);
            t.setzeZahl(zeile, 6, e.angefordert);
            t.setzeZahl(zeile, 7, e.gezahlt);
            // Open amount, requested minus paid: row 4 gives 140000 - 100000 = 40000, and rows 2
            // and 3 give 0, so H5 sums to 40.000.
            t.setzeFormel(zeile, 8, QStringLiteral("=F%1-G%1").arg(zeile));
            // The remaining amount is written only for sold units, so the unsold row 3 leaves I3
            // empty.
            if (!QString::fromUtf8(e.erwerber).isEmpty())
                t.setzeFormel(zeile, 9, QStringLiteral("=D%1-F%1").arg(zeile));
            t.setzeZahl(zeile, 12, e.flaeche);
            // Price per m² only where there is an area, so no division by zero is ever written; M2
            // = 300000 / 100 = 3.000,00.
            if (e.flaeche != 0)
                t.setzeFormel(zeile, 13, QStringLiteral("=D%1/L%1").arg(zeile));
            ++zeile;
        }
        // The totals start directly below the last unit row, at row 5.
        const int r = n + 2;
        t.setzeText(r, 3, "2 verk. Einh.");
        t.setzeZahl(r, 4, 580000);
        t.setzeText(r + 1, 3, "1 nicht verk. Einh.");
        t.setzeZahl(r + 1, 4, 250000);
        t.setzeText(r + 2, 3, "2 nicht verk. Stellpl.");
        t.setzeZahl(r + 2, 4, 30000);
        for (int spalte = 5; spalte <= 12; ++spalte) {
            const QString name = spaltenName(spalte);
            // Written without a leading "=", yet read back with one, as the check below shows. E5
            // = 120000 + 0 + 140000 = 260.000, and L5 = 100 + 0 + 80 = 180.
            t.setzeFormel(r, spalte, "Sum(" + name + "2:" + name + QString::number(n + 1) + ")");
        }
        // (580000 + 250000) / 180 = 4.611,11; the space after "/" is kept in the stored formula.
        t.setzeFormel(r, 13, QStringLiteral("(D%1+D%2)/ L%1").arg(r).arg(r + 1));

        QCOMPARE(t.formel(5, 5), QStringLiteral("=Sum(E2:E4)"));
        QCOMPARE(t.formel(5, 13), QStringLiteral("=(D5+D6)/ L5"));
        QCOMPARE(text(t, "E5"), QStringLiteral("260.000"));
        QCOMPARE(text(t, "H5"), QStringLiteral("40.000"));
        QCOMPARE(text(t, "L5"), QStringLiteral("180,00"));
        QCOMPARE(text(t, "M5"), QStringLiteral("4.611,11"));
        QCOMPARE(text(t, "I3"), QString());   // unsold: no remaining installments
        QCOMPARE(text(t, "M3"), QString());   // no area: no price per m²
        QCOMPARE(text(t, "M2"), QStringLiteral("3.000,00"));

        // G4 becomes 140000, so H4 = 140000 - 140000 = 0 and G5 = 90000 + 0 + 140000 = 230.000.
        t.setzeZahl(4, 7, 140000);  // a payment arrives
        QCOMPARE(text(t, "H4"), QStringLiteral("0"));
        QCOMPARE(text(t, "G5"), QStringLiteral("230.000"));
        QCOMPARE(text(t, "H5"), QStringLiteral("0"));

        // Sorting by buyer puts the unsold unit first; the totals rows stay.
        t.sortiere(Bereich(2, 1, n + 1, 13), {3, 1});
        QCOMPARE(text(t, "B2"), QStringLiteral("Whg. 2"));
        QCOMPARE(text(t, "C3"), QStringLiteral("Albers"));
        QCOMPARE(text(t, "C4"), QStringLiteral("Müller"));
        // Albers moved from row 4 to row 3, so its =F4-G4 was rewritten to =F3-G3. I3 = 280000 -
        // 140000 = 140.000.
        QCOMPARE(t.formel(3, 8), QStringLiteral("=F3-G3"));  // moved with its row
        QCOMPARE(t.formel(4, 9), QStringLiteral("=D4-F4"));
        QCOMPARE(text(t, "I3"), QStringLiteral("140.000"));
        QCOMPARE(text(t, "C5"), QStringLiteral("2 verk. Einh."));
        QCOMPARE(t.formel(5, 5), QStringLiteral("=Sum(E2:E4)"));
        QCOMPARE(text(t, "E5"), QStringLiteral("260.000"));
        QCOMPARE(text(t, "M5"), QStringLiteral("4.611,11"));
    }

    // The label in B8 and the colour of C8 change with the sign of the result: a red credit need,
    // or a surplus in no colour. The amount is shown without a sign in both cases.
    void kreditbedarf()
    {
        Tabelle t;
        lade(t, "kreditbedarf");
        setze(t, "C3", 500000);
        setze(t, "C4", 100000);
        setze(t, "C5", 300000);
        setze(t, "C7", 200000);
        QCOMPARE(text(t, "B8"), QStringLiteral("Kredit bis Rohbaufertigstellung"));
        QCOMPARE(text(t, "C8"), QStringLiteral("300.000"));
        QCOMPARE(farbe(t, "C8"), rot);

        setze(t, "C5", 700000);  // more buyer money than costs
        QCOMPARE(text(t, "B8"), QStringLiteral("Guthaben bei Rohbaufertigstellung"));
        QCOMPARE(text(t, "C8"), QStringLiteral("100.000"));
        QCOMPARE(farbe(t, "C8"), std::nullopt);

        setze(t, "C10", 50000);
        setze(t, "C11", 20000);
        setze(t, "C13", 400000);
        setze(t, "C15", 100000);
        // zahl gives the computed value itself, not the formatted text.
        QCOMPARE(t.zahl(16, 3), 130000.0);
        QCOMPARE(text(t, "B16"), QStringLiteral("Kredit bis Fertigstellung des BV"));
        // fett is an optional; value() would throw if the template left bold unset on B8.
        QVERIFY(t.format(8, 2).fett.value());
        QCOMPARE(t.format(17, 2).schriftgroesse, 8.0);
        // The header is kept as the template writes it, with its & codes unexpanded.
        QCOMPARE(t.druck().kopfzeile, QStringLiteral("&CKreditbedarfsrechnung per &D"));
        // The template marks C3 not editable, even though setze wrote it above; setzeZahl is not
        // stopped by that flag.
        QVERIFY(!t.editierbar(3, 3));
    }

    // The label and the red colour of C7 switch between loss and profit, and a loss carries the
    // "(!)" mark.
    void kreditNachRohbau()
    {
        Tabelle t;
        lade(t, "kredit_nach_rohbau");
        setze(t, "C3", -50000);
        setze(t, "C4", 100000);
        setze(t, "C5", 400000);
        setze(t, "C6", 300000);
        QCOMPARE(text(t, "B7"), QStringLiteral("Verlust bis Fertigstellung"));
        QCOMPARE(text(t, "C7"), QStringLiteral("150.000 (!)"));
        QCOMPARE(farbe(t, "C7"), rot);
        setze(t, "C6", 500000);
        QCOMPARE(text(t, "B7"), QStringLiteral("Gewinn bis Fertigstellung"));
        QCOMPARE(text(t, "C7"), QStringLiteral("50.000"));

        setze(t, "C10", 100000);
        setze(t, "C11", 50000);
        // 80 % of 250000, i.e. 200000.
        setze(t, "C12", 250000.0 / 100 * 80);
        setze(t, "C15", 120000);
        setze(t, "C16", 100000);
        QCOMPARE(text(t, "C17"), QStringLiteral("130.000"));
        setze(t, "C16", 400000);
        QCOMPARE(text(t, "C17"), QStringLiteral("0"));  // never a negative line
    }

    void ergebnisrechnung()
    {
        Tabelle t;
        lade(t, "ergebnisrechnung");
        setze(t, "G4", 1000000);
        setze(t, "G5", 0);
        setze(t, "B7", 3);
        setze(t, "D7", 300);
        setze(t, "G7", 900000);
        setze(t, "B8", 1);
        setze(t, "G8", 20000);
        setze(t, "B14", 1);
        setze(t, "D14", 100);
        setze(t, "J14", 3000);
        setze(t, "B15", 1);
        setze(t, "J15", 20000);
        setze(t, "G39", 50000);
        setze(t, "G40", 100000);

        QCOMPARE(text(t, "J7"), QStringLiteral("3.000"));
        QCOMPARE(text(t, "J9"), QStringLiteral("0"));
        QCOMPARE(text(t, "G12"), QStringLiteral("920.000"));
        QCOMPARE(text(t, "I5"), QStringLiteral("100,00"));
        QCOMPARE(text(t, "I12"), QStringLiteral("92,00"));
        QCOMPARE(text(t, "G19"), QStringLiteral("320.000"));
        QCOMPARE(text(t, "I19"), QStringLiteral("32,00"));
        QCOMPARE(text(t, "D20"), QStringLiteral("Gewinn"));
        QCOMPARE(text(t, "G20"), QStringLiteral("240.000"));
        QCOMPARE(text(t, "I20"), QStringLiteral("24,00"));
        QCOMPARE(text(t, "D31"), QStringLiteral("80.000"));
        QCOMPARE(text(t, "F23"), QString());
        QCOMPARE(text(t, "I27"), QStringLiteral("600"));
        QCOMPARE(text(t, "I29"), QStringLiteral("20.000"));
        QCOMPARE(text(t, "I43"), QStringLiteral("100"));
        QCOMPARE(text(t, "D45"), QStringLiteral("--"));
        QCOMPARE(text(t, "I45"), QStringLiteral("--"));

        // The simulation: other plan prices typed into J14:J18.
        setze(t, "J14", 500);
        QCOMPARE(text(t, "D20"), QStringLiteral("Verlust(!)"));
        QCOMPARE(text(t, "G20"), QStringLiteral("-10.000"));
        QCOMPARE(farbe(t, "G20"), rot);

        // Once sales cover the costs, F23 shows its note and D31 shows "--" instead of an amount.
        setze(t, "G7", 1100000);  // sales cover the costs
        QCOMPARE(text(t, "F23"), QStringLiteral("Kosten bereits gedeckt !"));
        QCOMPARE(text(t, "D31"), QStringLiteral("--"));
    }

    // The expected values fit these relations: C7 = 800000 - 300000, J7 = C7 × 30 %, J10 = 100000
    // × 0,5, J8 = J9 + J10, and J19 = 400000 × 0,7 + 200000 × 0,9 = 460.000.
    void grundschulden()
    {
        Tabelle t;
        lade(t, "grundschulden");
        setze(t, "J2", 220000);
        setze(t, "C5", 800000);
        setze(t, "C6", 300000);
        setze(t, "F7", 0.3);
        setze(t, "J9", 150000);
        setze(t, "M10", 100000);
        setze(t, "H10", 0.5);
        setze(t, "C16", 400000);
        setze(t, "F16", 0.7);
        setze(t, "C18", 200000);
        setze(t, "F18", 0.9);

        QCOMPARE(text(t, "C7"), QStringLiteral("500.000 EUR"));
        QCOMPARE(text(t, "F7"), QStringLiteral("30%"));
        QCOMPARE(text(t, "J7"), QStringLiteral("150.000 EUR"));
        QCOMPARE(text(t, "J10"), QStringLiteral("50.000 EUR"));
        QCOMPARE(text(t, "J8"), QStringLiteral("200.000 EUR"));
        QCOMPARE(text(t, "K9"), QStringLiteral("S"));
        QCOMPARE(text(t, "K10"), QStringLiteral("S"));
        QCOMPARE(text(t, "J11"), QStringLiteral("50.000 EUR"));
        QCOMPARE(farbe(t, "J11"), rot);
        QCOMPARE(text(t, "J19"), QStringLiteral("460.000 EUR"));

        // With a negative J9 the marker turns from "S" to "H", K10 empties when J10 is 0, and J11
        // shows "--" instead of a red amount.
        setze(t, "F7", 0.6);
        setze(t, "J9", -20000);  // a credit balance
        setze(t, "H10", 0);
        QCOMPARE(text(t, "K9"), QStringLiteral("H"));
        QCOMPARE(text(t, "K10"), QString());
        QCOMPARE(text(t, "J8"), QStringLiteral("-20.000 EUR"));
        QCOMPARE(text(t, "J11"), QStringLiteral("--"));

        // The costs now exceed C5, yet C7 shows 0 EUR, never -100.000.
        setze(t, "C6", 900000);
        QCOMPARE(text(t, "C7"), QStringLiteral("0 EUR"));
    }

    // J7 = 400 × 1000, J12 = 300000 × 0,4, and J16 = 1500000 at the 50 % shown in E16. J19 =
    // 400000 + 120000 + 750000 - 600000, and F21 = 80 % of J19 = 536.000.
    void beleihungswert()
    {
        Tabelle t;
        lade(t, "beleihungswert");
        setze(t, "B6", 2000000);
        setze(t, "E6", 0.5);
        setze(t, "D8", 1000);
        setze(t, "H7", 400);
        setze(t, "B12", 300000);
        setze(t, "E12", 0.4);
        setze(t, "B16", 1500000);
        setze(t, "J18", 600000);

        QCOMPARE(text(t, "E6"), QStringLiteral("* 50,00%"));
        QCOMPARE(text(t, "E16"), QStringLiteral("* 50,00%"));
        QCOMPARE(text(t, "H7"), QStringLiteral("400 m² (nicht verk.)"));
        QCOMPARE(text(t, "D8"), QStringLiteral("1.000 m²"));
        QCOMPARE(text(t, "J7"), QStringLiteral("400.000 EUR"));
        QCOMPARE(text(t, "J12"), QStringLiteral("120.000 EUR"));
        QCOMPARE(text(t, "J16"), QStringLiteral("750.000 EUR"));
        QCOMPARE(text(t, "J19"), QStringLiteral("670.000 EUR"));
        QCOMPARE(text(t, "D21"), QStringLiteral("80,00%"));
        QCOMPARE(text(t, "F21"), QStringLiteral("536.000 EUR"));
        QCOMPARE(text(t, "F23"), QStringLiteral("335.000 EUR"));

        // Without deducting the buyers' payments, row 18 is emptied.
        t.leere(Bereich(18, 2, 18, 10), Leeren::NurWerte);
        QCOMPARE(text(t, "J19"), QStringLiteral("1.270.000 EUR"));
        QVERIFY(t.format(18, 2).fett.value());  // the format stays

        // A deduction larger than the values makes J19 and F22 show "---" instead of a negative
        // amount.
        setze(t, "J18", 2000000);
        QCOMPARE(text(t, "J19"), QStringLiteral("---"));
        QCOMPARE(text(t, "F22"), QStringLiteral("---"));
    }

    // G4 and G5 are the user's inputs: editable and filled grey, while G6 is not editable. The
    // expected values fit G8 = 3000000 - 600000, G12 = G8 / G9, and G16 = G8 / G6 = 80 %.
    void mindestverkauf()
    {
        Tabelle t;
        lade(t, "mindestverkauf");
        QVERIFY(t.editierbar(4, 7));
        QVERIFY(t.editierbar(5, 7));
        QVERIFY(!t.editierbar(6, 7));
        QCOMPARE(t.format(4, 7).fuellung, (Farbe{227, 227, 227}));

        setze(t, "G6", 3000000);
        setze(t, "G7", 600000);
        setze(t, "G9", 1000);
        setze(t, "G11", 3000);
        setze(t, "D18", 10);
        setze(t, "D19", 4);
        setze(t, "E19", 400);
        QCOMPARE(text(t, "G4"), QStringLiteral("0,00 %"));
        QCOMPARE(text(t, "G8"), QStringLiteral("2.400.000 EUR"));
        QCOMPARE(text(t, "G12"), QStringLiteral("2.400,00 EUR"));
        QCOMPARE(text(t, "G13"), QStringLiteral("600,00 EUR"));
        QCOMPARE(text(t, "G14"), QStringLiteral("2.400,00 EUR"));
        QCOMPARE(text(t, "G16"), QStringLiteral("80 %"));
        QCOMPARE(text(t, "C16"), QStringLiteral("Kostendeckung bei Verkaufsstand von mindestens"));
        QCOMPARE(text(t, "E18"), QStringLiteral("(1.000 m²)"));
        QCOMPARE(text(t, "G21"), QStringLiteral("40%"));

        // The user's interest rate and rent.
        t.setzeEingabe(4, 7, "5");
        t.setzeEingabe(5, 7, "8,00");
        QCOMPARE(text(t, "G5"), QStringLiteral("8,00 EUR"));
        QCOMPARE(text(t, "G14"), QStringLiteral("480,00 EUR"));
        QCOMPARE(text(t, "G16"), QStringLiteral("45 %"));
        t.setzeEingabe(5, 7, "20");
        QCOMPARE(text(t, "G14"), QStringLiteral("--"));
        QCOMPARE(text(t, "G16"), QStringLiteral("0 %"));

        // With no area, G12 shows 0,00 EUR rather than a division error, and G21 shows "--".
        setze(t, "G9", 0);  // no area
        QCOMPARE(text(t, "G12"), QStringLiteral("0,00 EUR"));
        QCOMPARE(text(t, "G21"), QStringLiteral("--"));
    }

    void fehlerhafteVorlageLaesstBlattUnveraendert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Eigenschaft") << "A1: x\nB2 [fet]: 1" << "Zeile 2: Unbekannte Eigenschaft „fet“.";
        QTest::newRow("Einstellung") << "zeilenzahl: 3" << "Zeile 1: Unbekannte Einstellung „zeilenzahl“.";
        QTest::newRow("Wert") << "\n# Kommentar\nzoom: 1000" << "Zeile 3: „1000“ ist kein gültiger Wert für zoom.";
        QTest::newRow("Format") << "A1 [format X]: 1" << "Zeile 1: Das Zahlenformat „X“ ist nicht benannt.";
        QTest::newRow("Spalte") << "spalte 4: breite 3" << "Zeile 1: „4“ nennt keine Spalte.";
        QTest::newRow("Ränder") << "raender: 1 2 3" << "Zeile 1: „1 2 3“ ist kein gültiger Wert für raender.";
        QTest::newRow("keine Anweisung") << "Hallo Welt" << "Zeile 1: „Hallo Welt“ ist weder eine Zelle noch eine Einstellung.";
    }

    void fehlerhafteVorlageLaesstBlattUnveraendert()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        Tabelle t;
        t.setzeText(1, 1, "vorher");
        QCOMPARE(Blattvorlage::lese(text, t).value_or(QString()), meldung);
        QCOMPARE(t.text(1, 1), QStringLiteral("vorher"));
        QCOMPARE(t.zoom(), 100);
    }

    // A file that cannot be opened gives a message naming its path, rather than an empty sheet.
    void fehlendeDatei()
    {
        Tabelle t;
        const auto fehler = Blattvorlage::lade("/gibt/es/nicht.blatt", t);
        QCOMPARE(fehler.value_or(QString()),
                 QStringLiteral("Die Blattvorlage „/gibt/es/nicht.blatt“ lässt sich nicht öffnen."));
    }

    // Reads template text directly. "spalten: 14" makes column N (14) exist before it is hidden.
    // The settings for columns B and C reach cells that are not written here, such as B9. A row
    // height of 0 counts as hidden.
    void spaltenZeilenUndDruck()
    {
        Tabelle t;
        const auto fehler = Blattvorlage::lese(
            "spalten: 14\nspalte N: versteckt\nspalte B:C: breite 20, fett\nzeile 8: hoehe 0\n"
            "druckbereich: A1:M7\nfusszeile: &CSeite &P von &N\nA2:C3 [rahmen]\n"
            "B4: \"  = Summe \"\nC4: 0.8\nD4: 1.500\nE4 [offen, füllung #F40000]:", t);
        QVERIFY2(!fehler, qPrintable(fehler.value_or(QString())));
        QVERIFY(t.spalteVersteckt(14));
        QCOMPARE(t.spaltenbreite(3), 20.0);
        QVERIFY(t.format(9, 2).fett.value());
        QVERIFY(t.zeileVersteckt(8));
        QCOMPARE(t.druck().druckbereich, leseBereich(u"A1:M7"));
        QCOMPARE(t.druck().fusszeile, QStringLiteral("&CSeite &P von &N"));
        // "[rahmen]" on A2:C3 draws only the outer edge of the range: A2 gets top and left, C3
        // bottom and right, and B3 only bottom.
        QCOMPARE(t.format(2, 1).rahmen, RahmenOben | RahmenLinks);
        QCOMPARE(t.format(3, 3).rahmen, RahmenUnten | RahmenRechts);
        QCOMPARE(t.format(3, 2).rahmen, int(RahmenUnten));
        // Quotation marks keep the leading and trailing spaces of a text.
        QCOMPARE(t.text(4, 2), QStringLiteral("  = Summe "));
        QCOMPARE(t.zahl(4, 3), 0.8);
        QCOMPARE(t.zahl(4, 4), 1.5);  // numbers in templates are written the C way
        // The hex colour #F40000 is read as 244, 0, 0. The cell has formats but no value after its
        // colon.
        QCOMPARE(t.format(4, 5).fuellung, (Farbe{244, 0, 0}));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBlattvorlage)
#include "tst_blattvorlage.moc"
