// The sheet model: recomputation after changes, typed entries, clearing,
// copying, sorting, formats, shape and selection.

#include "platform/sheet/Tabelle.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

class TestTabelle : public QObject {
    Q_OBJECT

private:
    // Turns the changed addresses into a set of texts such as "A1", so the signal's list compares
    // without regard to order or duplicates.
    static QSet<QString> namen(const QVector<Adresse>& zellen)
    {
        QSet<QString> aus;
        for (const Adresse& a : zellen)
            aus.insert(a.text());
        return aus;
    }

    static Zelle ausDatei(const QString& formel, const Wert& ergebnis)
    {
        // Builds a cell the way a loaded file brings it: the parsed formula, its stored result and
        // the gespeichert mark.
        Zelle z;
        z.formel = Formel::uebersetze(formel);
        z.ergebnis = ergebnis;
        z.gespeichert = true;
        return z;
    }

private Q_SLOTS:
    // Cells as a file brings them: every formula shows the stored result
    // until a cell it reads changes; one this sheet cannot compute keeps it.
    void gespeicherteErgebnisse()
    {
        Tabelle t;
        Zelle zahl;
        zahl.konstante = 10.0;
        t.ladeZellen({{Adresse{1, 1}, zahl},
                      {Adresse{2, 1}, ausDatei("=A1*2", 99.0)},               // stale on purpose
                      {Adresse{3, 1}, ausDatei("=STDEV(A1:A2)", 7.5)},        // unknown function
                      {Adresse{4, 1}, ausDatei("=Tabelle2!A1+A1", QString("x"))},  // does not parse here
                      {Adresse{5, 1}, ausDatei("=A2+1", 100.0)}});
        // A2 still shows 99 although A1*2 would be 20, which proves that loading keeps the stored
        // result.
        QCOMPARE(t.text(2, 1), QStringLiteral("99"));  // nothing recomputed on loading
        QCOMPARE(t.text(3, 1), QStringLiteral("7,5"));
        QCOMPARE(t.text(4, 1), QStringLiteral("x"));
        // Both the unknown function and the formula that does not parse are marked as only stored.
        // A2, which can be computed, is not.
        QVERIFY(t.nurGespeichert(3, 1));
        QVERIFY(t.nurGespeichert(4, 1));
        QVERIFY(!t.nurGespeichert(2, 1));

        Tabelle kopie;
        // uebernimm carries the stored results along.
        kopie.uebernimm(t);
        QCOMPARE(kopie.text(2, 1), QStringLiteral("99"));

        // A2 becomes 20*2 = 40, and A5, which reads A2, becomes 40+1 = 41.
        t.setzeZahl(1, 1, 20);
        QCOMPARE(t.text(2, 1), QStringLiteral("40"));
        QCOMPARE(t.text(5, 1), QStringLiteral("41"));
        QCOMPARE(t.text(3, 1), QStringLiteral("7,5"));  // kept, and still marked
        QCOMPARE(t.text(4, 1), QStringLiteral("x"));
        QVERIFY(t.nurGespeichert(3, 1));

        // A copy stands elsewhere: the file's result is not its own.
        t.kopiere(Bereich(Adresse{3, 1}), {3, 2});
        // The copy gets no stored result, so the unknown function computes to #NAME?.
        QCOMPARE(t.text(3, 2), QStringLiteral("#NAME?"));
        QVERIFY(!t.nurGespeichert(3, 2));
        // A formula typed anew is computed like any other.
        t.setzeFormel(3, 1, "=STDEV(A1:A2)");
        QCOMPARE(t.text(3, 1), QStringLiteral("#NAME?"));
        QVERIFY(!t.nurGespeichert(3, 1));
    }

    void nurAbhaengigeWerdenNeuBerechnet()
    {
        Tabelle t;
        t.setzeZahl(1, 1, 1);
        t.setzeFormel(2, 1, "=A1+1");
        t.setzeFormel(3, 1, "=A2+1");
        t.setzeZahl(1, 2, 5);
        t.setzeFormel(2, 2, "=B1*2");
        t.setzeFormel(1, 3, "=SUM(A1:A3)");
        t.setzeFormel(2, 3, "=C1+A1");

        // C1 sums A1:A3 and C2 reads C1, so a change in A1 must reach five cells but not B2.
        QSignalSpy spy(&t, &Tabelle::inhaltGeaendert);
        t.setzeZahl(1, 1, 10);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(namen(spy[0][0].value<QVector<Adresse>>()), (QSet<QString>{"A1", "A2", "A3", "C1", "C2"}));
        // With A1 = 10: A2 = 11, A3 = 12, C1 = 33, C2 = 33+10 = 43, and B2 keeps 5*2.
        QCOMPARE(t.zahl(3, 1), 12.0);
        QCOMPARE(t.zahl(1, 3), 33.0);
        QCOMPARE(t.zahl(2, 3), 43.0);
        QCOMPARE(t.zahl(2, 2), 10.0);
    }

    void reihenfolgeFolgtDenBezuegenNichtDerEingabe()
    {
        Tabelle t;
        // The formulas are entered before the cells they read. With A1 = 3: A2 = 4, A3 = 7, A4 =
        // 14. With A1 = 0: A2 = 1, A3 = 1, A4 = 2.
        t.setzeFormel(4, 1, "=A3*2");
        t.setzeFormel(3, 1, "=A2+A1");
        t.setzeFormel(2, 1, "=A1+1");
        t.setzeZahl(1, 1, 3);
        QCOMPARE(t.zahl(4, 1), 14.0);
        t.setzeZahl(1, 1, 0);
        QCOMPARE(t.zahl(3, 1), 1.0);
        QCOMPARE(t.zahl(4, 1), 2.0);
    }

    void ersetzteFormelLiestAlteZelleNichtMehr()
    {
        Tabelle t;
        t.setzeFormel(1, 2, "=A1");
        t.setzeFormel(1, 2, "=C1*2");
        t.setzeZahl(1, 3, 4);
        QSignalSpy spy(&t, &Tabelle::inhaltGeaendert);
        t.setzeZahl(1, 1, 7);
        // B1's old reference to A1 is gone, so the change lists A1 alone. B1 = C1*2 = 8.
        QCOMPARE(namen(spy[0][0].value<QVector<Adresse>>()), QSet<QString>{"A1"});
        QCOMPARE(t.zahl(1, 2), 8.0);

        t.setzeText(1, 2, "fest");  // no formula at all any more
        // If a dependency on C1 were left over, this change would overwrite the text.
        t.setzeZahl(1, 3, 5);
        QCOMPARE(t.text(1, 2), QStringLiteral("fest"));
    }

    void grosseBereicheUndFernWirkung()
    {
        Tabelle t;
        // The range spans 100000 rows but only the filled cells count. Adding A70000 = 2.5*2 makes
        // the sum 2.5+5 = 7.5.
        t.setzeFormel(1, 5, "=SUM(A1:A100000)");
        t.setzeZahl(50000, 1, 2.5);
        QCOMPARE(t.zahl(1, 5), 2.5);
        t.setzeFormel(70000, 1, "=A50000*2");
        QCOMPARE(t.zahl(1, 5), 7.5);
        QCOMPARE(t.zeilenzahl(), 70000);  // writing below the last row adds rows
    }

    void eingabe_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("inhalt");
        // A dot is read as a thousands separator only before groups of three digits, and a
        // trailing comma is allowed. A date-like or English-decimal input stays text.
        QTest::newRow("Zahl deutsch") << "1.500,50" << "Zahl" << "1500,5";
        QTest::newRow("Zahl mit Komma") << "12,5" << "Zahl" << "12,5";
        QTest::newRow("negativ") << "-3" << "Zahl" << "-3";
        QTest::newRow("Blanks") << " 7 " << "Zahl" << "7";
        QTest::newRow("Komma am Ende") << "12," << "Zahl" << "12";
        QTest::newRow("Datum bleibt Text") << "1.2.2003" << "Text" << "1.2.2003";
        QTest::newRow("Punkt ohne Dreiergruppe") << "12.5" << "Text" << "12.5";
        // The apostrophe forces text and does not appear in eingabeText. A lone "=" is text, and
        // the formula keeps its case.
        QTest::newRow("Apostroph") << "'123" << "Text" << "123";
        QTest::newRow("Text") << "NEU" << "Text" << "NEU";
        QTest::newRow("Formel") << "=Sum(A1:A2)" << "Formel" << "=Sum(A1:A2)";
        QTest::newRow("Gleich allein") << "=" << "Text" << "=";
        QTest::newRow("leer") << "" << "Leer" << "";
    }

    void eingabe()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, art);
        QFETCH(QString, inhalt);
        Tabelle t;
        // Bold and a prior number are set first, so each row checks that typing replaces the
        // content but keeps the format.
        t.formatiere(Bereich(Adresse{3, 3}), {.fett = true});
        t.setzeZahl(3, 3, 99);
        t.setzeEingabe(3, 3, eingabe);
        const Zelle* z = t.zelle({3, 3});
        // The cell still exists even for empty input, since its format keeps it.
        QVERIFY(z);
        const QString gefunden = z->formel ? "Formel"
                               : z->konstante.istZahl() ? "Zahl"
                               : z->konstante.istText() ? "Text" : "Leer";
        QCOMPARE(gefunden, art);
        QCOMPARE(t.eingabeText(3, 3), inhalt);
        QVERIFY(t.format(3, 3).fett.value());  // typing never loses the format
    }

    void eingabetextOhneBinaerrest()
    {
        Tabelle t;
        t.setzeZahl(1, 1, 0.1 + 0.2);
        t.setzeZahl(1, 2, 1234567.891);
        // The shortest decimal is shown, so 0.1+0.2 reads "0,3" without binary residue.
        QCOMPARE(t.eingabeText(1, 1), QStringLiteral("0,3"));
        QCOMPARE(t.eingabeText(1, 2), QStringLiteral("1234567,891"));
    }

    void leeren()
    {
        Tabelle t;
        t.formatiere(Bereich(1, 1, 2, 2), {.zahlenformat = QStringLiteral("#,##0.00")});
        t.setzeZahl(1, 1, 1);
        t.setzeZahl(2, 2, 2);
        t.setzeFormel(3, 1, "=A1+B2");
        // The range is A1:B1. A3 = A1+B2 = 0+2 = 2, and A1's format stays.
        t.leere(Bereich(1, 1, 1, 2), Leeren::NurWerte);
        QCOMPARE(t.zahl(3, 1), 2.0);
        QCOMPARE(t.format(1, 1).zahlenformat, QStringLiteral("#,##0.00"));
        // Clearing everything in A1:B2 empties A3's inputs and removes the formats, so B2
        // disappears altogether.
        t.leere(Bereich(1, 1, 2, 2), Leeren::Alles);
        QCOMPARE(t.zahl(3, 1), 0.0);
        QCOMPARE(t.format(2, 2).zahlenformat, std::nullopt);
        QVERIFY(!t.zelle({2, 2}));
    }

    void kopierenVerschiebtFormeln()
    {
        Tabelle t;
        t.setzeZahl(1, 1, 2);
        t.setzeZahl(2, 1, 3);
        t.setzeFormel(1, 2, "=A1*$A$1");
        t.setzeFormel(2, 2, "=A2+B$1");
        t.formatiere(Bereich(Adresse{2, 2}), {.fett = true});
        // A1:B2 is copied to D5, which shifts it by 4 rows and 3 columns. A1 becomes D5 and A2
        // becomes D6, the fixed $A$1 stays, and B$1 becomes E$1. So E5 = 2*2 = 4 and E6 = 3+0 = 3.
        t.kopiere(Bereich(1, 1, 2, 2), {5, 4});
        QCOMPARE(t.formel(5, 5), QStringLiteral("=D5*$A$1"));
        QCOMPARE(t.formel(6, 5), QStringLiteral("=D6+E$1"));
        QCOMPARE(t.zahl(5, 5), 4.0);
        QCOMPARE(t.zahl(6, 5), 3.0);  // E1 is empty
        QVERIFY(t.format(6, 5).fett.value());

        // Overlapping: the copy reads the source as it was.
        t.kopiere(Bereich(1, 1, 2, 1), {2, 1});
        QCOMPARE(t.zahl(2, 1), 2.0);
        QCOMPARE(t.zahl(3, 1), 3.0);
    }

    void sortierenMitDreiSchluesseln()
    {
        Tabelle t;
        const QStringList namen = {"Bär", "apfel", "Ärger", "Apfel", "", "Apfel"};
        const double zahlen[] = {1, 2, 3, 2, 5, 1};
        for (int i = 0; i < namen.size(); ++i) {
            t.setzeText(i + 2, 1, namen[i]);
            t.setzeZahl(i + 2, 2, zahlen[i]);
            t.setzeZahl(i + 2, 3, i + 1);  // the original position
            t.setzeFormel(i + 2, 4, QStringLiteral("=C%1*10+$C$1").arg(i + 2));
        }
        t.setzeZahl(1, 3, 1000);
        t.setzeFormel(9, 3, "=SUM(C2:C7)");
        // Rows 2 to 7 are sorted by column A, then by B. The formulas move with their rows but
        // still read their own row, and row 9 lies outside the range.
        t.sortiere(Bereich(2, 1, 7, 4), {1, 2});

        QStringList reihenfolge;
        for (int z = 2; z <= 7; ++z)
            reihenfolge << t.text(z, 3);
        // empty first; A and Ä together; "apfel"/"Apfel" tie on case, then
        // by the number; the last tie keeps its order.
        QCOMPARE(reihenfolge, QStringList({"5", "6", "2", "4", "3", "1"}));
        QCOMPARE(t.formel(2, 4), QStringLiteral("=C2*10+$C$1"));
        // Row 2 now holds position 5: 5*10+1000 = 1050. Row 7 holds position 1: 1010. C9 still
        // sums 1 to 6 = 21.
        QCOMPARE(t.zahl(2, 4), 1050.0);
        QCOMPARE(t.zahl(7, 4), 1010.0);
        QCOMPARE(t.zahl(9, 3), 21.0);
    }

    void sortierenZahlenVorTexten()
    {
        Tabelle t;
        t.setzeText(1, 1, "b");
        t.setzeZahl(2, 1, 10);
        t.setzeZahl(3, 1, 9);
        t.setzeText(4, 1, "A");
        // Numbers come first, compared by value (9 before 10). Texts follow, without regard to
        // case (A before b).
        t.sortiere(Bereich(1, 1, 4, 1), {1});
        QCOMPARE(QStringList({t.text(1, 1), t.text(2, 1), t.text(3, 1), t.text(4, 1)}),
                 QStringList({"9", "10", "A", "b"}));
    }

    void formateUndFuellung()
    {
        Tabelle t;
        // The column format applies where a cell has none of its own, while D2's own format wins.
        // Both codes are written in English notation but displayed in German.
        t.formatiereSpalte(4, {.zahlenformat = QStringLiteral("#,##0")});
        t.formatiere(Bereich(Adresse{2, 4}), {.zahlenformat = QStringLiteral("0.00"), .fett = true});
        t.setzeZahl(1, 4, 1234.5);
        t.setzeZahl(2, 4, 1234.5);
        QCOMPARE(t.text(1, 4), QStringLiteral("1.234"));
        QCOMPARE(t.text(2, 4), QStringLiteral("1234,50"));
        QCOMPARE(t.format(1, 4).schriftart, QStringLiteral("Arial"));
        QCOMPARE(t.format(1, 4).schriftgroesse, 10.0);

        // -1 stands for all columns, so the selection is all of row 3.
        t.waehle(3, -1, 3, -1);  // a whole row
        QCOMPARE(t.auswahl().bereich, Bereich(3, 1, 3, t.spaltenzahl()));
        const Farbe rot{244, 0, 0};
        // "Hervorheben": no fill yet, so fill red; the second time, remove it.
        QCOMPARE(t.fuellungDerAuswahl(), std::nullopt);
        t.setzeFuellung(t.auswahl().bereich, rot);
        // Column 26 shows that the fill reaches the far end of the row.
        QCOMPARE(t.format(3, 26).fuellung, rot);
        QCOMPARE(t.fuellungDerAuswahl(), rot);
        t.setzeFuellung(t.auswahl().bereich, std::nullopt);
        QCOMPARE(t.format(3, 1).fuellung, std::nullopt);
        // Once the fill is removed, C26 holds nothing and is dropped.
        QVERIFY(!t.zelle({3, 26}));  // a cell left with nothing in it is gone

        // Only the outline is drawn: corners get two edges, and the inside gets none.
        t.umrande(Bereich(2, 1, 4, 13));
        QCOMPARE(t.format(2, 1).rahmen, RahmenOben | RahmenLinks);
        QCOMPARE(t.format(4, 13).rahmen, RahmenUnten | RahmenRechts);
        QCOMPARE(t.format(3, 5).rahmen, int(KeinRahmen));
        t.entferneRahmen(Bereich(1, 1, 10, 13));
        QCOMPARE(t.format(2, 1).rahmen, int(KeinRahmen));
        // A2 held only a border, so it is gone, while D2 keeps its bold.
        QVERIFY(!t.zelle({2, 1}));
        QCOMPARE(t.format(2, 4).fett, true);  // other formats stay
    }

    // Many values in one change, each as setzeWert sets it: the cell's
    // format stays, a formula there goes, what reads them is recomputed,
    // the view hears of it once; addresses outside the sheet are skipped.
    void vieleWerteAufEinmal()
    {
        Tabelle t;
        t.formatiere(Bereich(Adresse{1, 1}), {.zahlenformat = QStringLiteral("0.00")});
        t.setzeFormel(2, 1, "=B1");
        t.setzeFormel(3, 1, "=A1+A2");
        QSignalSpy spy(&t, &Tabelle::inhaltGeaendert);
        // Row 0 lies outside the sheet and is skipped. A2's formula gives way to 3, and A3, which
        // reads A1 and A2, is recomputed.
        t.setzeWerte({{Adresse{1, 1}, 2.0},
                      {Adresse{2, 1}, 3.0},
                      {Adresse{1, 2}, QStringLiteral("Text")},
                      {Adresse{0, 1}, 9.0}});
        QCOMPARE(spy.size(), 1);
        QCOMPARE(namen(spy[0][0].value<QVector<Adresse>>()), (QSet<QString>{"A1", "A2", "B1", "A3"}));
        // A1 keeps its format "0.00", so the 2 is shown as "2,00".
        QCOMPARE(t.text(1, 1), QStringLiteral("2,00"));
        QCOMPARE(t.formel(2, 1), QString());
        QCOMPARE(t.zahl(3, 1), 5.0);
        QCOMPARE(t.text(1, 2), QStringLiteral("Text"));
        t.setzeZahl(1, 2, 7);  // A2 no longer reads B1
        // A2 no longer reads B1, so the new value in B1 leaves it at 3.
        QCOMPARE(t.zahl(2, 1), 3.0);
    }

    void gestaltUndSchutz()
    {
        Tabelle t;
        QSignalSpy aufbau(&t, &Tabelle::aufbauGeaendert);
        // A width or height of 0 hides the column or row. Each change emits aufbauGeaendert once.
        t.setzeSpaltenbreite(9, 0);
        t.setzeZeilenhoehe(8, 0);
        QVERIFY(t.spalteVersteckt(9));
        QVERIFY(t.zeileVersteckt(8));
        QVERIFY(!t.spalteVersteckt(8));
        QCOMPARE(aufbau.size(), 2);

        t.setzeZahl(10, 1, 1);
        t.setzeFormel(1, 1, "=A10+1");
        // Shrinking to 5 rows drops A10, so A1 is recomputed to 0+1 = 1.
        t.setzeZeilenzahl(5);
        QCOMPARE(t.zeilenzahl(), 5);
        QVERIFY(!t.zelle({10, 1}));
        QCOMPARE(t.zahl(1, 1), 1.0);

        QVERIFY(t.editierbar(2, 2));  // unprotected: everything may be typed
        t.setzeSchutz(true);
        QVERIFY(!t.editierbar(2, 2));
        // Under protection, cells are locked by default until their format sets gesperrt to false.
        t.formatiere(Bereich(Adresse{2, 2}), {.gesperrt = false});
        QVERIFY(t.editierbar(2, 2));
    }

    void uebernehmenErsetztAlles()
    {
        Tabelle quelle;
        quelle.setzeZahl(1, 1, 2);
        quelle.setzeFormel(1, 2, "=A1*3");
        quelle.setzeSpaltenbreite(3, 0);
        Druckeinstellungen druck;
        druck.kopfzeile = QStringLiteral("Kopf");
        quelle.setzeDruck(druck);

        Tabelle ziel;
        ziel.setzeText(5, 5, "alt");
        // The target's old cells, its layout, its print settings and its dependencies are all
        // replaced. Changing the target later leaves the source at 2*3 = 6, while the target gives
        // 5*3 = 15.
        ziel.uebernimm(quelle);
        QVERIFY(!ziel.zelle({5, 5}));
        QCOMPARE(ziel.zahl(1, 2), 6.0);
        QVERIFY(ziel.spalteVersteckt(3));
        QCOMPARE(ziel.druck().kopfzeile, QStringLiteral("Kopf"));
        ziel.setzeZahl(1, 1, 5);  // the dependencies came along
        QCOMPARE(ziel.zahl(1, 2), 15.0);
        QCOMPARE(quelle.zahl(1, 2), 6.0);
    }
};

QTEST_GUILESS_MAIN(TestTabelle)
#include "tst_tabelle.moc"
