// The formula engine: syntax, operators, functions and error values, each
// checked through what the cell shows.

#include "platform/sheet/Tabelle.h"

#include <QTest>

// Tests the formula engine of Tabelle through the text a cell displays, including German error
// values. ergebnis is the shared test body: it fills cells as a user types them, enters a formula
// in E5 and compares the display. texteInRechnungen and funktionen call it, so their _data tables
// supply the same three columns. The other slots check formula length and nesting limits, syntax
// error messages, circular references, shifting of relative references and the file form of a
// formula.
class TestFormel : public QObject {
    Q_OBJECT

private:
    // "A1=5|A2=3|A4=x": cells typed as a user types them.
    static void fuelle(Tabelle& t, const QString& zellen)
    {
        // An empty string gives no cells. Each entry is split at its first '=', and everything
        // after that becomes the input, so "A2==1/0" enters the formula "=1/0".
        for (const QString& zuweisung : zellen.split(u'|', Qt::SkipEmptyParts)) {
            const auto teile = zuweisung.split(u'=');
            const auto a = leseAdresse(teile[0]);
            // On a bad address QVERIFY records a failure and returns from fuelle only. The calling
            // test then goes on, but it has already failed.
            QVERIFY(a);
            t.setzeEingabe(a->zeile, a->spalte, zuweisung.mid(teile[0].size() + 1));
        }
    }

private Q_SLOTS:
    void ergebnis_data()
    {
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<QString>("formel");
        QTest::addColumn<QString>("angezeigt");

        const QString werte = QStringLiteral("A1=5|A2=3|A4=x|C8=-5");
        QTest::newRow("Punkt vor Strich") << werte << "=1+2*3" << "7";
        QTest::newRow("Klammern") << werte << "=(1+2)*3" << "9";
        // Unary minus binds tighter than ^, so this is (-2)^2 = 4.
        QTest::newRow("Vorzeichen vor Potenz") << werte << "=-2^2" << "4";
        // ^ groups to the left: (2^3)^2 = 64, not 2^9 = 512.
        QTest::newRow("Potenz links zuerst") << werte << "=2^3^2" << "64";
        QTest::newRow("Bruch") << werte << "=10/4" << "2,5";
        QTest::newRow("Prozent") << werte << "=50%" << "0,5";
        // (5+3)/3 = 8/3. The cell shows ten significant digits with a decimal comma.
        QTest::newRow("Leerzeichen") << werte << "=( A1 + A2 )/ A2" << "2,666666667";
        QTest::newRow("Bezüge") << werte << "=A1+A2" << "8";
        // An empty cell counts as 0 in arithmetic: 5*0+1 = 1.
        QTest::newRow("leere Zelle ist 0") << werte << "=A1*B9+1" << "1";
        QTest::newRow("nur leere Zelle") << werte << "=B9" << "0";
        QTest::newRow("Verkettung") << werte << "=\"Summe: \"&A1&B9" << "Summe: 5";
        // A number joined with & converts with the decimal comma.
        QTest::newRow("Zahl als Text") << werte << "=1.5&\"x\"" << "1,5x";
        QTest::newRow("Anführungszeichen im Text") << werte << "=\"a\"\"b\"" << "a\"b";
        QTest::newRow("Vergleich") << werte << "=A1>=5" << "WAHR";
        QTest::newRow("Text ohne Großschreibung") << werte << "=\"abc\"=\"ABC\"" << "WAHR";
        // Any text compares greater than any number, so "1"<1 is false.
        QTest::newRow("Text nach Zahl") << werte << "=\"1\"<1" << "FALSCH";
        QTest::newRow("leer gleich 0") << werte << "=B9=0" << "WAHR";
        // An empty cell equals both 0 and the empty text.
        QTest::newRow("leer gleich leerer Text") << werte << "=B9=\"\"" << "WAHR";
        QTest::newRow("ungleich") << werte << "=A1<>A2" << "WAHR";
        QTest::newRow("Sum gemischt geschrieben") << werte << "=Sum(A1:A2)" << "8";
        QTest::newRow("SUM mit $") << werte << "=sum($A$1:A$2)" << "8";
        QTest::newRow("SUM ohne =") << werte << "SUM(A1:A2,10)" << "18";
        // SUM skips the text cell A4 inside a range, yet converts a text given directly, as the
        // next row shows.
        QTest::newRow("SUM überspringt Text") << werte << "=SUM(A1:A4)" << "8";
        QTest::newRow("SUM wandelt direkten Text") << werte << "=SUM(\"3\",2)" << "5";
        // A reversed range covers the same cells: 5+3 = 8.
        QTest::newRow("SUM umgekehrter Bereich") << werte << "=SUM(A2:A1)" << "8";
        QTest::newRow("IF falsch") << werte
            << "=IF(C8>=0,\"Kredit bis Rohbaufertigstellung\",\"Guthaben bei Rohbaufertigstellung\")"
            << "Guthaben bei Rohbaufertigstellung";
        // C9 is empty, so 0>=0 holds and the first branch is chosen.
        QTest::newRow("IF leere Bedingung") << werte << "=IF(C9>=0,\"Kredit\",\"Guthaben\")" << "Kredit";
        // With no else branch, a false condition yields FALSCH.
        QTest::newRow("IF ohne Sonst") << werte << "=IF(A1<3,A1)" << "FALSCH";
        // The branch 1/0 is never evaluated, so no #DIV/0! arises.
        QTest::newRow("IF wertet nur seinen Zweig") << werte << "=IF(TRUE,1,1/0)" << "1";
        // 100.5/(1+5/3) = 100.5/(8/3) = 37.6875.
        QTest::newRow("IF verschachtelt") << werte << "=IF(A1>0,IF(A2>0,100.5/(1+(A1/(A2))),0),0)" << "37,6875";
        // D14 is empty, so 0>0 fails and the cell shows empty text.
        QTest::newRow("IF mit leerem Text") << werte << "=IF(D14>0,A1/D14,\"\")" << "";
        QTest::newRow("MIN") << werte << "=MIN(A1:A2)" << "3";
        QTest::newRow("MAX mit Zahl") << werte << "=MAX(A1:A2,7)" << "7";
        // MIN over only empty cells gives 0.
        QTest::newRow("MIN über Leeres") << werte << "=MIN(B9:B12)" << "0";
        QTest::newRow("MIN-Formel aus Grundschuld") << werte << "=MIN(A1:A2)-A2-B9" << "0";
        // 2.675 has no exact binary form, yet it rounds as shown, to 2,68.
        QTest::newRow("ROUND wie angezeigt") << werte << "=ROUND(2.675,2)" << "2,68";
        QTest::newRow("ROUND Hälfte von null weg") << werte << "=ROUND(-2.5,0)" << "-3";
        // A negative digit count rounds to hundreds: 1250 becomes 1300.
        QTest::newRow("ROUND Hunderter") << werte << "=ROUND(1250,-2)" << "1300";
        QTest::newRow("ABS") << werte << "=ABS(C8)" << "5";
        QTest::newRow("AND") << werte << "=AND(TRUE,A1>1)" << "WAHR";
        QTest::newRow("OR") << werte << "=or(FALSE,0)" << "FALSCH";
        // 5 counts as true, so NOT gives FALSCH.
        QTest::newRow("NOT") << werte << "=NOT(A1)" << "FALSCH";
        QTest::newRow("Zahl mal -1.0") << werte << "=-1.0*(A1-A2)" << "-2";
        QTest::newRow("Exponent") << werte << "=1E3+1" << "1001";

        QTest::newRow("Division durch 0") << werte << "=1/0" << "#DIV/0!";
        QTest::newRow("durch leere Zelle") << werte << "=A1/B9" << "#DIV/0!";
        QTest::newRow("Text in Rechnung") << werte << "=\"a\"+1" << "#WERT!";
        QTest::newRow("Text aus Zelle") << werte << "=A4*2" << "#WERT!";
        QTest::newRow("unbekannte Funktion") << werte << "=SUMME(A1)" << "#NAME?";
        QTest::newRow("unbekannter Name") << werte << "=foo+1" << "#NAME?";
        // Errors typed in their standard form display under German names: #REF! shows #BEZUG!.
        QTest::newRow("Fehlerwert geschrieben") << werte << "=#REF!+1" << "#BEZUG!";
        // The leftmost error wins over the later text error.
        QTest::newRow("erster Fehler zählt") << werte << "=1/0+\"x\"" << "#DIV/0!";
        QTest::newRow("Fehler im Bereich") << "A1=5|A2==1/0" << "=SUM(A1:A2)" << "#DIV/0!";
        QTest::newRow("Fehler in Bedingung") << werte << "=IF(1/0,1,2)" << "#DIV/0!";
        QTest::newRow("Bereich als Wert") << werte << "=A1:A2+1" << "#WERT!";
        // A result beyond the double range displays #ZAHL!.
        QTest::newRow("Überlauf") << werte << "=1E308*10" << "#ZAHL!";
        // Syntax errors and wrong argument counts both display #NAME?.
        QTest::newRow("Syntaxfehler") << werte << "=(1+" << "#NAME?";
        QTest::newRow("falsche Argumentzahl") << werte << "=IF(A1)" << "#NAME?";
        QTest::newRow("#NV") << werte << "=#N/A" << "#NV";
        // German error names are also accepted as input.
        QTest::newRow("deutscher Fehlerwert geschrieben") << werte << "=IFERROR(#WERT!,1)" << "1";
    }

    // Texts in arithmetic count only in the sheet's German form; what
    // LibreOffice Calc and Excel give, cell typed as a clerk types it.
    void texteInRechnungen_data()
    {
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<QString>("formel");
        QTest::addColumn<QString>("angezeigt");
        // With or without a leading apostrophe, a point-decimal number stays text and fails in
        // arithmetic.
        QTest::newRow("Punkt bleibt Text") << "A2='12.5" << "=A2+1" << "#WERT!";
        QTest::newRow("getippt 12.5 bleibt Text") << "A2=12.5" << "=A2+1" << "#WERT!";
        QTest::newRow("Text mit Punkt") << "" << "=\"2.5\"*2" << "#WERT!";
        // "12,5" converts to 12.5, so +1 shows 13,5.
        QTest::newRow("deutsches Komma") << "A2='12,5" << "=A2+1" << "13,5";
        // Thousands points are accepted: 1234.5*2 = 2469.
        QTest::newRow("Tausenderpunkte") << "A2='1.234,5" << "=A2*2" << "2469";
        QTest::newRow("Datum bleibt Text") << "A2='1.2.2003" << "=A2+1" << "#WERT!";
        // Each unary minus converts its operand, so two of them turn "5" into 5.
        QTest::newRow("doppeltes Minus macht Zahl") << "" << "=--\"5\"" << "5";
        QTest::newRow("doppeltes Minus auf Text") << "A1=abc" << "=--A1" << "#WERT!";
        QTest::newRow("Plus ändert nichts") << "" << "=+\"5\"&\"\"" << "5";
        QTest::newRow("dreifaches Minus") << "" << "=---\"5\"" << "-5";
        // IF handing on a cell reference passes the cell itself, so SUM skips its text as in a
        // range. A literal "abc" from IF counts as a direct argument and fails, as the next row
        // shows.
        QTest::newRow("IF in SUM reicht die Zelle weiter") << "B3=abc" << "=SUM(IF(1,B3),1)" << "1";
        QTest::newRow("IF in SUM mit Wert") << "B3=abc" << "=SUM(IF(1,\"abc\"),1)" << "#WERT!";
        // MIN, MAX, AND and OR skip a text or an empty cell IF hands them,
        // as they skip it in a range.
        QTest::newRow("IF in MIN reicht die Zelle weiter") << "B3=abc" << "=MIN(IF(1,B3),5)" << "5";
        QTest::newRow("IF in MAX mit leerer Zelle") << "" << "=MAX(IF(1,B9),-5)" << "-5";
        QTest::newRow("IF in MIN, Sonst-Zweig") << "B3=abc" << "=MIN(IF(0,1,B3),7)" << "7";
        QTest::newRow("IF in IF in MIN") << "A1=5|B3=abc" << "=MIN(IF(A1>0,IF(1,B3)),5)" << "5";
        QTest::newRow("IF in AND reicht die Zelle weiter") << "B3=abc" << "=AND(IF(1,B3),TRUE)" << "WAHR";
        QTest::newRow("IF in OR mit leerer Zelle") << "" << "=OR(IF(1,B9),FALSE)" << "FALSCH";
        // A literal empty text from IF is a direct argument, and MIN rejects it.
        QTest::newRow("IF in MIN mit Wert") << "" << "=MIN(IF(1,\"\"),5)" << "#WERT!";
        // Concatenation shows up to 15 significant digits, not the cell's ten, as the 1/3 row
        // shows.
        QTest::newRow("15 Stellen verkettet") << "" << "=123456789.12&\" EUR\"" << "123456789,12 EUR";
        QTest::newRow("Bruch verkettet") << "" << "=1/3&\"\"" << "0,333333333333333";
        QTest::newRow("große Zahl verkettet") << "" << "=1E20&\"\"" << "1E+20";
    }

    void texteInRechnungen()
    {
        ergebnis();
    }

    // Each function against the value LibreOffice Calc 7.4 shows for it.
    void funktionen_data()
    {
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<QString>("formel");
        QTest::addColumn<QString>("angezeigt");
        // C4 and D4 are empty, and D6 holds the text "12,5".
        const QString liste = QStringLiteral("C2=Müller|C3=Albers|C4=|C5=Schulz|D2=300000|D3=250000|D5=280000|D6='12,5"
                                             "|G2=10|G3=20|G4=30|G5=40|H2=1|H3=2|H4=3|H5=4");
        // AVERAGE skips the text in D6 and the empty D4: (300000+250000+280000)/3 = 276666,6667.
        QTest::newRow("AVERAGE") << liste << "=AVERAGE(D2:D6)" << "276666,6667";
        // No numbers in the range means a division by zero.
        QTest::newRow("AVERAGE leer") << liste << "=AVERAGE(J1:J9)" << "#DIV/0!";
        // Only D2, D3 and D5 hold numbers; the names and the text in D6 are not counted.
        QTest::newRow("COUNT") << liste << "=COUNT(C2:D6)" << "3";
        // Given directly, 1, "2" and TRUE count, while "x" does not.
        QTest::newRow("COUNT direkt") << liste << "=COUNT(1,\"2\",\"x\",TRUE)" << "3";
        // The three names count; C4, C6 and C7 are empty.
        QTest::newRow("COUNTA mit Text") << liste << "=COUNTA(C2:C7)&\" Erwerber\"" << "3 Erwerber";
        QTest::newRow("COUNTIF Zahl") << liste << "=COUNTIF(D2:D6,\">=280000\")" << "2";
        QTest::newRow("COUNTIF Text") << liste << "=COUNTIF(C2:C6,\"müller\")" << "1";
        // "*er*" matches Müller and Albers but not Schulz.
        QTest::newRow("COUNTIF Platzhalter") << liste << "=COUNTIF(C2:C6,\"*er*\")" << "2";
        // "" matches the empty cells C4 and C6.
        QTest::newRow("COUNTIF leer") << liste << "=COUNTIF(C2:C6,\"\")" << "2";
        // Müller, the empty C4 and Schulz differ from Albers, so the count is 3.
        QTest::newRow("COUNTIF ungleich") << liste << "=COUNTIF(C2:C5,\"<>Albers\")" << "3";
        // The criterion takes a German decimal: 20, 30 and 40 exceed 12,5.
        QTest::newRow("COUNTIF deutsche Zahl") << liste << "=COUNTIF(G2:G5,\">12,5\")" << "3";
        // 300000 + 280000; the empty D4 adds nothing.
        QTest::newRow("SUMIF") << liste << "=SUMIF(C2:C5,\"<>Albers\",D2:D5)" << "580000";
        QTest::newRow("SUMIF ohne Summenbereich") << liste << "=SUMIF(G2:G5,\">15\")" << "90";
        // 10*1 + 20*2 + 30*3 + 40*4 = 300.
        QTest::newRow("SUMPRODUCT") << liste << "=SUMPRODUCT(G2:G5,H2:H5)" << "300";
        // The ranges have 4 and 3 rows.
        QTest::newRow("SUMPRODUCT ungleich groß") << liste << "=SUMPRODUCT(G2:G5,H2:H4)" << "#WERT!";
        QTest::newRow("IFERROR") << liste << "=IFERROR(1/0,\"keine\")" << "keine";
        QTest::newRow("IFERROR ohne Fehler") << liste << "=IFERROR(G2*2,0)" << "20";
        QTest::newRow("ISBLANK") << liste << "=ISBLANK(C4)" << "WAHR";
        QTest::newRow("ISBLANK Text") << liste << "=ISBLANK(C3)" << "FALSCH";
        QTest::newRow("ISNUMBER Text") << liste << "=ISNUMBER(D6)" << "FALSCH";
        QTest::newRow("ISNUMBER") << liste << "=ISNUMBER(D2)" << "WAHR";
        // ROUNDUP moves away from zero, so -2.341 becomes -2.35.
        QTest::newRow("ROUNDUP") << liste << "=ROUNDUP(-2.341,2)" << "-2,35";
        QTest::newRow("ROUNDDOWN") << liste << "=ROUNDDOWN(2.349,1)" << "2,3";
        // 0.1*3 lies slightly above 0.3 in binary, yet ROUNDUP still gives 0,3.
        QTest::newRow("ROUNDUP genau") << liste << "=ROUNDUP(0.1*3,1)" << "0,3";
        // INT rounds down, so -2.5 becomes -3.
        QTest::newRow("INT") << liste << "=INT(-2.5)" << "-3";
        // MOD takes the divisor's sign: -7 = 3*(-3) + 2.
        QTest::newRow("MOD") << liste << "=MOD(-7,3)" << "2";
        QTest::newRow("MOD durch 0") << liste << "=MOD(7,0)" << "#DIV/0!";
        QTest::newRow("POWER") << liste << "=POWER(2,10)" << "1024";
        // The square root of 20*10*2 = 400 is 20.
        QTest::newRow("SQRT") << liste << "=SQRT(G3*G2*2)" << "20";
        QTest::newRow("SQRT negativ") << liste << "=SQRT(-1)" << "#ZAHL!";
        QTest::newRow("DATE") << liste << "=DATE(2025,1,1)" << "45658";
        // Month 14 carries into the following year.
        QTest::newRow("DATE überzählige Monate") << liste << "=DATE(2024,14,1)" << "45689";
        QTest::newRow("YEAR") << liste << "=YEAR(45658)" << "2025";
        QTest::newRow("MONTH") << liste << "=MONTH(DATE(2024,2,29))" << "2";
        QTest::newRow("DAY aus Datumstext") << liste << "=DAY(\"07.01.2003\")" << "7";
        // Format codes use German separators and date letters.
        QTest::newRow("TEXT Zahl") << liste << "=TEXT(1234.5,\"#.##0,00\")" << "1.234,50";
        QTest::newRow("TEXT Prozent") << liste << "=TEXT(0.256,\"0,0%\")" << "25,6%";
        QTest::newRow("TEXT Datum") << liste << "=TEXT(45658,\"TT.MM.JJJJ\")" << "01.01.2025";
        QTest::newRow("LEFT") << liste << "=LEFT(C2,3)" << "Mül";
        QTest::newRow("LEFT ein Zeichen") << liste << "=LEFT(C2)" << "M";
        QTest::newRow("RIGHT") << liste << "=RIGHT(D2,3)" << "000";
        QTest::newRow("MID") << liste << "=MID(C5,2,3)" << "chu";
        // A start past the end yields empty text, while a start of 0 is an error.
        QTest::newRow("MID hinter dem Ende") << liste << "=MID(C5,10,3)" << "";
        QTest::newRow("MID Anfang 0") << liste << "=MID(C5,0,3)" << "#WERT!";
        QTest::newRow("LEN") << liste << "=LEN(C2)" << "6";
        QTest::newRow("UPPER") << liste << "=UPPER(C2)" << "MÜLLER";
        QTest::newRow("LOWER") << liste << "=LOWER(\"ÄBC\")" << "äbc";
        QTest::newRow("TRIM") << liste << "=\"[\"&TRIM(\"  a   b  \")&\"]\"" << "[a b]";
        // G2/4 = 2.5 joins as 2,5.
        QTest::newRow("CONCATENATE") << liste << "=CONCATENATE(C2,\", \",G2/4)" << "Müller, 2,5";
        // Exact lookup ignores case.
        QTest::newRow("VLOOKUP genau") << liste << "=VLOOKUP(\"schulz\",C2:D5,2,FALSE)" << "280000";
        QTest::newRow("VLOOKUP fehlt") << liste << "=VLOOKUP(\"Meier\",C2:D5,2,0)" << "#NV";
        // The approximate match takes the largest value not above 25, which is 20 in row 2, and
        // returns H3 = 2.
        QTest::newRow("VLOOKUP ungefähr") << liste << "=VLOOKUP(25,G2:H5,2)" << "2";
        QTest::newRow("VLOOKUP Spalte zu groß") << liste << "=VLOOKUP(25,G2:H5,3)" << "#BEZUG!";
        QTest::newRow("MATCH") << liste << "=MATCH(30,G2:G5,0)" << "3";
        // The largest value not above 35 is 30, the third.
        QTest::newRow("MATCH ungefähr") << liste << "=MATCH(35,G2:G5)" << "3";
        // Row 4, column 2 of C2:D5 is D5.
        QTest::newRow("INDEX") << liste << "=INDEX(C2:D5,4,2)" << "280000";
        // In a single-row range the one index picks the column, so the result is H2.
        QTest::newRow("INDEX Zeile") << liste << "=INDEX(G2:H2,2)" << "1";
        QTest::newRow("INDEX außerhalb") << liste << "=INDEX(C2:D5,5,1)" << "#BEZUG!";
        // Albers is at position 2, which picks D3.
        QTest::newRow("INDEX mit MATCH") << liste << "=INDEX(D2:D5,MATCH(\"Albers\",C2:C5,0))" << "250000";
        QTest::newRow("TODAY ist eine Zahl") << liste << "=ISNUMBER(TODAY())" << "WAHR";
    }

    void funktionen()
    {
        ergebnis();
    }

    // A chain of terms nests to the left; it is computed in a loop, so a
    // formula as long as files allow neither fails nor exhausts the stack.
    void langeFormeln()
    {
        Tabelle t;
        QString formel = QStringLiteral("=A1");
        // A1 to A1001 each hold 1, and the formula adds them all, giving 1001.
        for (int z = 1; z <= 1001; ++z) {
            t.setzeZahl(z, 1, 1);
            if (z > 1)
                formel += QStringLiteral("+A%1").arg(z);
        }
        // setzeFormel returns an error message only on rejection.
        QVERIFY(!t.setzeFormel(1, 2, formel));
        QCOMPARE(t.text(1, 2), QStringLiteral("1001"));

        // 4096 ones and 4095 plus signs after '=' make 8192 characters; the extra "+1" below makes
        // 8194, which is rejected.
        const QString lang = u'=' + QStringList(4096, QStringLiteral("1")).join(u'+');
        QVERIFY(lang.size() <= Formel::maxLaenge + 1);
        QVERIFY(!t.setzeFormel(2, 2, lang));
        QCOMPARE(t.text(2, 2), QStringLiteral("4096"));
        QCOMPARE(t.setzeFormel(3, 2, lang + QStringLiteral("+1")).value_or(QString()),
                 QStringLiteral("Die Formel ist länger als 8192 Zeichen."));
    }

    void ergebnis()
    {
        QFETCH(QString, zellen);
        QFETCH(QString, formel);
        QFETCH(QString, angezeigt);
        Tabelle t;
        fuelle(t, zellen);
        // Syntax errors are not checked here; they show up as the displayed #NAME?.
        t.setzeFormel(5, 5, formel);
        QCOMPARE(t.text(5, 5), angezeigt);
    }

    void syntaxfehlerNenntDenGrund_data()
    {
        QTest::addColumn<QString>("formel");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Klammer") << "=(1+2" << "Eine schließende Klammer fehlt.";
        QTest::newRow("Ende") << "=1+" << "Die Formel endet unvollständig.";
        QTest::newRow("Text offen") << "=\"abc" << "Ein Text in Anführungszeichen ist nicht abgeschlossen.";
        QTest::newRow("Zeichen") << "=1 § 2" << "Das Zeichen „§“ an Stelle 3 gehört in keine Formel.";
        QTest::newRow("IF leer") << "=IF()" << "IF erwartet 2 bis 3 Argumente.";
        QTest::newRow("ROUND") << "=round(1)" << "ROUND erwartet 2 Argument(e).";
        QTest::newRow("Bereich halb") << "=SUM(A1:)" << "Nach „:“ fehlt die zweite Zelle des Bereichs.";
        // 150 nested parentheses exceed the nesting limit.
        QTest::newRow("tief") << "=" + QString(150, u'(') + "1" + QString(150, u')')
                              << "Die Formel ist zu tief verschachtelt.";
    }

    void syntaxfehlerNenntDenGrund()
    {
        QFETCH(QString, formel);
        QFETCH(QString, grund);
        Tabelle t;
        QCOMPARE(t.setzeFormel(1, 1, formel).value_or(QString()), grund);
        QCOMPARE(t.formel(1, 1), formel);  // kept as typed, nothing lost
        QCOMPARE(t.text(1, 1), QStringLiteral("#NAME?"));
    }

    void zirkelIstFehlerwertUndLoestSichAuf()
    {
        Tabelle t;
        // A cell that reads itself shows #ZIRKEL!.
        t.setzeFormel(1, 1, "=A1");
        QCOMPARE(t.text(1, 1), QStringLiteral("#ZIRKEL!"));

        // B1 and C1 read each other. D1 only reads C1 and still shows the error, while E1's IF
        // never evaluates B1.
        t.setzeFormel(1, 2, "=C1+1");
        t.setzeFormel(1, 3, "=B1*2");
        t.setzeFormel(1, 4, "=C1&\"!\"");  // only reads the circle
        t.setzeFormel(1, 5, "=IF(TRUE,7,B1)");
        QCOMPARE(t.text(1, 2), QStringLiteral("#ZIRKEL!"));
        QCOMPARE(t.text(1, 3), QStringLiteral("#ZIRKEL!"));
        QCOMPARE(t.text(1, 4), QStringLiteral("#ZIRKEL!"));
        QCOMPARE(t.text(1, 5), QStringLiteral("7"));

        // With C1 = 4, B1 becomes 4+1 = 5 and D1 becomes "4!".
        t.setzeZahl(1, 3, 4);  // breaks the circle
        QCOMPARE(t.text(1, 2), QStringLiteral("5"));
        QCOMPARE(t.text(1, 4), QStringLiteral("4!"));
    }

    void verschiebenFolgtRelativenBezuegen_data()
    {
        QTest::addColumn<QString>("formel");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<QString>("ergebnis");
        // A shift of 2 rows and 1 column moves only the parts without $: A1 becomes B3, B$2
        // becomes C$2, and $C3 becomes $C5.
        QTest::newRow("gemischt") << "A1+$B$1+B$2+$C3" << 2 << 1 << "B3+$B$1+C$2+$C5";
        QTest::newRow("Bereich") << "Sum( E2:E11 )" << 3 << 0 << "Sum( E5:E14 )";
        // Moving A1 up one row leaves the sheet.
        QTest::newRow("aus dem Blatt") << "A1*2" << -1 << 0 << "#REF!*2";
        // Shifted up 3, A1 would leave the sheet, so the whole range becomes #REF!.
        QTest::newRow("Bereich halb hinaus") << "SUM(A1:A5)" << -3 << 0 << "SUM(#REF!)";
        QTest::newRow("Texte bleiben") << "\"A1\"&A1" << 1 << 1 << "\"A1\"&B2";
        QTest::newRow("Funktionsname bleibt") << "LOG10(A1)" << 0 << 1 << "LOG10(B1)";
        QTest::newRow("Leerzeichen im Bereich") << "SUM(UA1 : B2)" << 1 << 0 << "SUM(UA2 : B3)";
        // A formula with a syntax error still has its references shifted in its text.
        QTest::newRow("fehlerhafte Formel verschoben") << "==A1" << 1 << 0 << "=A2";
    }

    void verschiebenFolgtRelativenBezuegen()
    {
        QFETCH(QString, formel);
        QFETCH(int, zeilen);
        QFETCH(int, spalten);
        QFETCH(QString, ergebnis);
        QCOMPARE(Formel::uebersetze(formel)->verschoben(zeilen, spalten)->text(), ergebnis);
    }

    void dateitextInGrossbuchstaben()
    {
        // The file form drops the leading '=', upper-cases names and references, and turns ';'
        // into ','; spaces stay.
        QCOMPARE(Formel::uebersetze("=Sum(e2:e11; 3)/ $l$12")->fuerDatei(), QStringLiteral("SUM(E2:E11, 3)/ $L$12"));
        // Unknown names are kept, upper-cased where the letters allow it.
        QCOMPARE(Formel::uebersetze("=ΰrwe+summe(1)")->fuerDatei(), QStringLiteral("ΰRWE+SUMME(1)"));
        // Error values typed in German go into files in their standard codes.
        QCOMPARE(Formel::uebersetze("=IFERROR(#wert!;#NV)")->fuerDatei(), QStringLiteral("IFERROR(#VALUE!,#N/A)"));
    }
};

QTEST_GUILESS_MAIN(TestFormel)
#include "tst_formel.moc"
