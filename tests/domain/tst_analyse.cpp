// The bank's figures of the demo project 834 (developer 212), worked out by
// hand from the demo rows, the edge cases of the analyses, the progress they
// show and what they do when a statement fails.
//
// The demo rows the figures come from:
//   units (Nr, ID, price, buyer, guarantee, area, payments):
//     1 2225 EG rechts    150250 sold 150250  85  50000+20000+25560 = 95560
//     2 2226 EG links     150250 sold 150250  85  45000+42144       = 87144
//     3 2804 1.OG rechts  145250 unsold    0  85  none
//     4 2228 1.OG links   145250 sold 145250  85  none
//     5 2229 2.OG rechts  213500 sold 213500 115  64050+59780+76170 = 200000
//     6 2297 2.OG links   213500 sold 213500 110  64050+60634       = 124684
//     sold 872750, unsold 145250, all units 1018000; paid 507388 (parking none)
//   parking: ST 2231, 2232 (3000, sold); GA 2235, 2236, 2618 (9500, sold);
//     GA 2805 (9500, unsold)
//   finished trades: 1-3 of 2225/2226 (95560.27 each), 2804/2228 (92379 each),
//     1-5 of 2229/2297 (64050+59780+11956+4483.5+4483.5 = 144753 each)
//   requested installments: 1-3 of every sold unit: 95560.27 (2225, 2226),
//     92379 (2228), 135786 (2229, 2297); together 555071.54
//   cost items (planned, % before the shell): 490 land 258500 (100),
//     491 Zinsen 35000 (60), 492 115000 (100), 493 220000 (100), 494 40000 (100),
//     495 60000 (20), 496 35000 (5), 497 46000 (0), 498 56000 (0), 499 40000 (0);
//     planned 905500
//   bookings 668500 in all, 20000 of them interest (491); no developer payments
//   own funds 100000, 60 % before the shell; guarantee valuation 80 %
//   settings: BewertungVerkaufterWE 80, NichtVerkaufterWE 70, Grundschuld 85,
//     VorgabeAnrechnung1 on
//   land charges: 900000 on the entry of every object

#include "FortschrittsRekorder.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Analyse.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "platform/core/Fortschritt.h"

#include <QMap>
#include <QTest>
#include <functional>

namespace {

// A fresh demo database with the bank's settings, the progress and the
// messages recorded.
struct Demo {
    // Tests TAnalyse, the bank's credit, valuation and status figures for a building project,
    // against the demo database: project 834 of developer 212, with the sums worked out above.
    // Each test builds a Demo, which installs fresh settings, a test database and recorders for
    // progress and messages. Tests then change rows by SQL through db.admin, and the analysis
    // methods read the rows when they are called. The analysen map turns each operation's result
    // into one text so a whole result can be compared at once. The failure tests use it to break a
    // statement and check that the operation throws DatenbankFehler or gives the sound figures,
    // with the progress closed afterwards.
    Demo() { SetzeEinstellungen(std::make_unique<TEinstellungen>()); }
    // Removes the installed settings so no later test sees these.
    ~Demo() { SetzeEinstellungen(nullptr); }

    // Builds developer 212's analysis of project 834, writing the own funds onto the project's
    // disposition account first; the default 100000 is the demo value the figures above use.
    TAnalyse analyse(double eigenfinanzierung = 100000) const
    {
        TBauvorhaben projekt(834);
        projekt.DispoBaukonto().SetEigenfinanzierung(eigenfinanzierung);
        return TAnalyse(TBautraeger(212), projekt);
    }
    // A statement that fails as a lost connection would.
    void lassScheitern(const QString& anweisung)
    {
        // The observer sees every statement by name before it runs, and only the named one throws.
        // The name is captured by value because the observer outlives this call, and installing it
        // replaces any earlier observer.
        db.daten().setzeBeobachter([anweisung](const Anweisung& a) {
            if (a.name == anweisung)
                throw DatenbankFehler(a.name, QStringLiteral("Verbindung verloren"), true);
        });
    }

    // Declared before the recorders, so the database is set up first and torn down last.
    TestDatenbank db;
    MeldungsRekorder meldungen;
    FortschrittsRekorder fortschritt;
};

// Every analysis with its figures as one text, to be compared whole.
QString alsText(std::initializer_list<double> werte)
{
    // Each value is printed with 17 significant digits, enough to tell any two doubles apart: 0.1
    // becomes 0.10000000000000001, so even a difference in the last bit makes two texts unequal.
    QStringList t;
    for (const double w : werte)
        t.append(QString::number(w, 'g', 17));
    return t.join(u' ');
}

using Rechnung = std::function<QString(const TAnalyse&)>;

// Maps a name to an operation that flattens its result into one text, with counts cast to double.
// The names serve as data rows, and a QMap yields them in sorted order.
QMap<QString, Rechnung> analysen()
{
    return {
        {QStringLiteral("KreditBisRohbau"), [](const TAnalyse& a) { return alsText({a.KreditBisRohbau()}); }},
        {QStringLiteral("KreditNachRohbau"), [](const TAnalyse& a) { return alsText({a.KreditNachRohbau()}); }},
        {QStringLiteral("KreditbedarfBerechnen(-1)"),
         [](const TAnalyse& a) {
             // -1 asks for the real sales rather than a simulated percentage.
             const TKreditbedarfsAusgabe k = a.KreditbedarfBerechnen(-1);
             return alsText({k.Grundstueck, k.EigenmittelBisRohbau, k.Erwerberraten1, k.BaukostenBisRohbau,
                             k.EigenmittelNachRohbau, k.Erwerberraten2, k.BaukostenNachRohbau, k.Erwerberraten3,
                             double(k.Verkaufsquote), double(k.KostenBisRohbau.size()),
                             double(k.KostenNachRohbau.size()), k.KaufpreiseUnverkauft,
                             k.KaufpreiseStellplaetzeUnverkauft});
         }},
        {QStringLiteral("KreditNachRohbauDaten(voll)"),
         [](const TAnalyse& a) {
             // true asks for the full figures, including bookings and remaining costs.
             const TKreditNachRohbauDaten d = a.KreditNachRohbauDaten(true);
             return alsText({d.Saldo, d.BTEinzahlungen, d.RestlicheKosten, d.OffeneKaufpreise, d.AngeforderteRaten,
                             d.NaechsteRatenVerkauft, d.FertigeGewerkeUnverkauft, d.NaechsteGewerkeUnverkauft,
                             d.StellplaetzeUnverkauft, d.Gezahlt, d.Eigenfinanzierung,
                             d.BewertungNichtVerkaufterWE});
         }},
        {QStringLiteral("ZahlungsuebersichtBerechnen"),
         [](const TAnalyse& a) {
             const TZahlungsuebersichtausgabe z = a.ZahlungsuebersichtBerechnen();
             // The overview's own figures come first, then one part per line joined by " | ", with
             // the buyer name before the numbers.
             QString t = alsText({z.KaufpreiseStellplaetzeUnverkauft, double(z.AnzahlStellplaetzeUnverkauft)});
             for (const TZahlungsuebersichtZeile& r : z.Zeilen)
                 t += u" | " + r.Erwerber + u' '
                     + alsText({double(r.Nr), r.Kaufpreis, r.FertigeGewerke, r.AngeforderteRaten, r.Gezahlt,
                                r.Buergschaft, r.AngerechneteBuergschaft, r.Flaeche});
             return t;
         }},
        {QStringLiteral("BTStatusBerechnen"),
         [](const TAnalyse& a) {
             QString t;
             // false lists the projects that are not closed; each project's figures are appended
             // in list order.
             for (const TBTStatus& s : a.BTStatusBerechnen(false))
                 t += alsText({s.GrundschuldBewertung, s.DisponiertGesamt, s.Kontostand, s.AvalBetrag,
                               s.KaufpreiseVerkauft, s.GewerkeVerkauft, s.RatenAngefordert, s.Gezahlt,
                               s.OffeneRaten, s.KaufpreiseUnverkauft, s.GewerkeUnverkauft});
             return t;
         }},
        {QStringLiteral("GrundschuldbewertungDaten"),
         [](const TAnalyse& a) {
             // Without an argument, the analysis' own project is valued.
             const TGrundschuldbewertungDaten g = a.GrundschuldbewertungDaten();
             return alsText({g.Grundschulden, g.DisponiertOhneZinsen, g.Gezahlt, g.Kontostand,
                             g.AngerechneteBuergschaften, g.KaufpreiseUnverkauft, g.OffeneKaufpreiseVerkauft});
         }},
    };
}

}  // namespace

class TestAnalyse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { BRAUCHT_DATENBANK(); }

    void kreditbedarfDesDemoprojekts()
    {
        Demo demo;
        const TAnalyse analyse = demo.analyse();
        const TKreditbedarfsAusgabe k = analyse.KreditbedarfBerechnen(-1);
        // The progress recorder sees 10, 20, 30 and 80, and the window is closed at the end.
        QCOMPARE(demo.fortschritt.werte, QList<int>({10, 20, 30, 80}));
        QVERIFY(!demo.fortschritt.offen);
        QCOMPARE(k.Grundstueck, 258500.0);
        QCOMPARE(k.EigenmittelBisRohbau, 60000.0);   // 100000 × 60 %
        QCOMPARE(k.EigenmittelNachRohbau, 40000.0);  // 100000 × 40 %
        QCOMPARE(k.Erwerberraten1, 261825.0);        // 0.30 × 872750
        QCOMPARE(k.Erwerberraten2, 244370.0);        // 0.28 × 872750
        QCOMPARE(k.Erwerberraten3, 366555.0);        // 0.42 × 872750
        // 35000×60% + 115000 + 220000 + 40000 + 60000×20% + 35000×5% = 409750
        QCOMPARE(k.BaukostenBisRohbau, 409750.0);
        // 14000 + 48000 + 33250 + 46000 + 56000 + 40000 = 237250
        QCOMPARE(k.BaukostenNachRohbau, 237250.0);
        // 5 of 6 units sold is 83.3 %, stored as the whole number 83.
        QCOMPARE(k.Verkaufsquote, 83);  // 5 of 6 = 83.3 %
        QCOMPARE(k.KaufpreiseUnverkauft, 145250.0);
        QCOMPARE(k.KaufpreiseStellplaetzeUnverkauft, 9500.0);
        // Both lists hold the nine cost items 491 to 499 in item order, with the land item 490 as
        // a separate figure: [0] is 491, [5] is 496 and [8] is 499.
        QCOMPARE(k.KostenBisRohbau.size(), std::size_t(9));
        QCOMPARE(k.KostenNachRohbau.size(), std::size_t(9));
        QCOMPARE(k.KostenBisRohbau[0].Bezeichnung, QStringLiteral("Zinsen u. Geb./Fin."));
        QCOMPARE(k.KostenBisRohbau[0].Prozent, 60.0);
        // 35000 × 60 % before the shell; the other 40 % falls after it.
        QCOMPARE(k.KostenBisRohbau[0].Betrag, 21000.0);
        QCOMPARE(k.KostenNachRohbau[0].Prozent, 40.0);
        QCOMPARE(k.KostenNachRohbau[0].Betrag, 14000.0);
        QCOMPARE(k.KostenBisRohbau[5].Bezeichnung, QStringLiteral("Elektro"));
        // Item 496: 35000 × 5 % before the shell, 33250 (95 %) after.
        QCOMPARE(k.KostenBisRohbau[5].Betrag, 1750.0);
        QCOMPARE(k.KostenNachRohbau[5].Betrag, 33250.0);
        QCOMPARE(k.KostenNachRohbau[8].Bezeichnung, QStringLiteral("Fassade"));
        // Item 499 has 0 % before the shell, so all 40000 fall after it.
        QCOMPARE(k.KostenNachRohbau[8].Prozent, 100.0);
        QCOMPARE(k.KostenNachRohbau[8].Betrag, 40000.0);

        // 258500 − 60000 − 261825 + 409750
        QCOMPARE(analyse.KreditBisRohbau(), 346425.0);
    }

    // Whatever is really sold (5 of 6), the simulation sells q percent of
    // units worth 2,000,000.
    void simulation_data()
    {
        // Prices are set so the six units are worth 4 × 400000 + 2 × 200000 = 2000000. q = 50 then
        // gives 0.30, 0.28 and 0.42 of 1000000 as the three installment groups and leaves 1000000
        // unsold.
        QTest::addColumn<int>("q");
        QTest::addColumn<double>("raten1");
        QTest::addColumn<double>("raten2");
        QTest::addColumn<double>("raten3");
        QTest::addColumn<double>("unverkauft");
        QTest::newRow("50") << 50 << 300000.0 << 280000.0 << 420000.0 << 1000000.0;
        // Nothing sold: no installments, and the whole 2000000 is unsold.
        QTest::newRow("0") << 0 << 0.0 << 0.0 << 0.0 << 2000000.0;
        QTest::newRow("100") << 100 << 600000.0 << 560000.0 << 840000.0 << 0.0;
    }

    void simulation()
    {
        QFETCH(int, q);
        Demo demo;
        // Four units at 400000 each.
        demo.db.admin(QStringLiteral("UPDATE bauobjekt SET Kaufpreis = 400000 WHERE ID IN (2225, 2226, 2804, 2228)"));
        demo.db.admin(QStringLiteral("UPDATE bauobjekt SET Kaufpreis = 200000 WHERE ID IN (2229, 2297)"));
        const TKreditbedarfsAusgabe k = demo.analyse().KreditbedarfBerechnen(q);
        QTEST(k.Erwerberraten1, "raten1");
        QTEST(k.Erwerberraten2, "raten2");
        QTEST(k.Erwerberraten3, "raten3");
        QTEST(k.KaufpreiseUnverkauft, "unverkauft");
        QCOMPARE(k.Verkaufsquote, q);
        // The building costs do not depend on sales.
        QCOMPARE(k.BaukostenBisRohbau, 409750.0);
        // A simulated run records only 10, 20 and 30, unlike the four values of a real run.
        QCOMPARE(demo.fortschritt.werte, QList<int>({10, 20, 30}));
        QVERIFY(!demo.fortschritt.offen);
    }

    void kreditNachRohbauDesDemoprojekts()
    {
        Demo demo;
        const TAnalyse analyse = demo.analyse();
        const TKreditNachRohbauDaten d = analyse.KreditNachRohbauDaten(true);
        // This operation reports 10 to 40 in steps of ten.
        QCOMPARE(demo.fortschritt.werte, QList<int>({10, 20, 30, 40}));
        QVERIFY(!demo.fortschritt.offen);
        QCOMPARE(d.Saldo, 161112.0);  // 668500 − 507388 − 0
        QCOMPARE(d.BTEinzahlungen, 0.0);
        QCOMPARE(d.RestlicheKosten, 237000.0);  // 905500 − 668500
        // per unit price − paid: 54690 + 63106 + 145250 + 145250 + 13500 + 88816,
        // and the unsold garage 9500
        QCOMPARE(d.OffeneKaufpreise, 520112.0);
        QCOMPARE(d.AngeforderteRaten, 555071.54);
        // installment 4 of each sold unit: 26292.34 × 2 + 25418.75 + 37362.50 × 2
        QCOMPARE(d.NaechsteRatenVerkauft, 152728.43);
        QCOMPARE(d.FertigeGewerkeUnverkauft, 92379.0);  // trades 1-3 of 2804
        // 2804: first unfinished trade is 4, paying into installment 4 like
        // trades 5 to 8: 3050.25 × 3 + 10167.50 + 6100.50
        QCOMPARE(d.NaechsteGewerkeUnverkauft, 25418.75);
        QCOMPARE(d.StellplaetzeUnverkauft, 9500.0);
        QCOMPARE(d.Gezahlt, 507388.0);
        QCOMPARE(d.Eigenfinanzierung, 100000.0);
        QCOMPARE(d.BewertungNichtVerkaufterWE, 70.0);

        // Cleared so the short run's progress is checked on its own.
        demo.fortschritt.werte.clear();
        // With false, bookings and remaining costs are left out: Saldo is 0 − 507388 and
        // RestlicheKosten is 0. Open prices and the next trades are computed as before.
        const TKreditNachRohbauDaten kurz = analyse.KreditNachRohbauDaten(false);
        QCOMPARE(kurz.Saldo, -507388.0);
        QCOMPARE(kurz.BTEinzahlungen, 0.0);
        QCOMPARE(kurz.RestlicheKosten, 0.0);
        QCOMPARE(kurz.OffeneKaufpreise, 520112.0);
        QCOMPARE(kurz.NaechsteGewerkeUnverkauft, 25418.75);
        QCOMPARE(demo.fortschritt.werte, QList<int>({10, 20, 30, 40}));

        // 555071.54 + 152728.43 + (92379 + 25418.75 + 9500) × 70 % − 507388 − 100000
        // = 707799.97 + 89108.425 − 607388
        QCOMPARE(analyse.KreditNachRohbau(), 189520.395);
    }

    // No land item, no own funds, nothing sold: the credit up to the shell is
    // the building cost up to the shell.
    void kreditOhneGrundstueckEigenmittelUndVerkauf()
    {
        Demo demo;
        // Removes the land item 490.
        demo.db.admin(QStringLiteral("DELETE FROM kostenposition WHERE ID = 490"));
        // ErwerberID 0 marks every unit as unsold.
        demo.db.admin(QStringLiteral("UPDATE bauobjekt SET ErwerberID = 0 WHERE BauvorhabenID = 834"));
        const TAnalyse analyse = demo.analyse(0);
        const TKreditbedarfsAusgabe k = analyse.KreditbedarfBerechnen(-1);
        QCOMPARE(k.Grundstueck, 0.0);
        QCOMPARE(k.EigenmittelBisRohbau, 0.0);
        QCOMPARE(k.Erwerberraten1, 0.0);
        QCOMPARE(k.Verkaufsquote, 0);
        // All six units unsold: 150250 × 2 + 145250 × 2 + 213500 × 2 = 1018000.
        QCOMPARE(k.KaufpreiseUnverkauft, 1018000.0);
        // 0 − 0 − 0 + 409750.
        QCOMPARE(analyse.KreditBisRohbau(), 409750.0);
        // The loan-value figures see no land either.
        QCOMPARE(analyse.BeleihungswertDaten(-1).Grundstueck, 0.0);
    }

    void krediteNieNegativ()
    {
        Demo demo;
        // 258500 − 6000000 − 261825 + 409750 and 707799.97 + 89108.425 − 507388 − 10000000
        const TAnalyse analyse = demo.analyse(10000000);
        // Both credits stop at 0: the first sum is 258500 − 6000000 − 261825 + 409750 = −5593575.
        QCOMPARE(analyse.KreditBisRohbau(), 0.0);
        QCOMPARE(analyse.KreditNachRohbau(), 0.0);
    }

    // The sold share would divide by zero; it is 0 and the rest is filled.
    void projektOhneEinheiten()
    {
        Demo demo;
        // Removes every unit of the project; the costs, land and own funds stay.
        demo.db.admin(QStringLiteral("DELETE FROM bauobjekt WHERE BauvorhabenID = 834"));
        const TAnalyse analyse = demo.analyse();
        const TKreditbedarfsAusgabe k = analyse.KreditbedarfBerechnen(-1);
        // Progress still runs through all four steps.
        QCOMPARE(demo.fortschritt.werte, QList<int>({10, 20, 30, 80}));
        QCOMPARE(k.Verkaufsquote, 0);
        QCOMPARE(k.Grundstueck, 258500.0);
        QCOMPARE(k.BaukostenBisRohbau, 409750.0);
        QCOMPARE(k.EigenmittelNachRohbau, 40000.0);
        // With no units, nothing is unsold.
        QCOMPARE(k.KaufpreiseUnverkauft, 0.0);
        QCOMPARE(analyse.KreditBisRohbau(), 608250.0);  // 258500 − 60000 − 0 + 409750
        QCOMPARE(analyse.KreditNachRohbau(), 0.0);      // 0 − 0 − 100000
        // With no unit there is no unfinished shell trade, so the shell counts as finished.
        QVERIFY(analyse.RohbauFertig());
        QVERIFY(analyse.ZahlungsuebersichtBerechnen().Zeilen.empty());

        const TBreakEvenDaten b = analyse.BreakEvenDaten();
        // No unit is counted as sold or as unsold.
        QCOMPARE(b.AnzahlVerkauft[objektart::WE] + b.AnzahlUnverkauft[objektart::WE], 0);
        // There are no prices to average, so every average is zero rather than a division by zero.
        QCOMPARE(b.Durchschnittspreise, JeObjektart{});
        const TBeleihungswertDaten w = analyse.BeleihungswertDaten(-1);
        // Building progress and the unsold share are 0 with no units or area.
        QCOMPARE(w.Bautenstand, 0.0);
        QCOMPARE(w.AnteilUnverkauft, 0.0);
        const TMindestVerkaufDaten m = analyse.MindestVerkaufDaten();
        QCOMPARE(m.AnzahlWE, 0);
        // The costs are read from the items and stay 905500 without units.
        QCOMPARE(m.Gesamtkosten, 905500.0);
        // None of these cases shows a message.
        QCOMPARE(demo.meldungen.gezeigt.size(), 0);
    }

    void rohbauFertig()
    {
        Demo demo;
        QVERIFY(demo.analyse().RohbauFertig());  // trades 1 and 2 of every unit
        demo.db.admin(QStringLiteral("UPDATE gewerk SET Fertig = 'n' WHERE ID = 1054"));  // Rohbau of 2229
        QVERIFY(!demo.analyse().RohbauFertig());

        demo.db.admin(QStringLiteral("UPDATE gewerk SET Fertig = 'j' WHERE ID = 1054"));
        // Built before the failure is installed, so only the RohbauStatus statement run by
        // RohbauFertig fails.
        const TAnalyse analyse = demo.analyse();
        demo.lassScheitern(QStringLiteral("RohbauStatus"));
        // Unlike the other operations, RohbauFertig catches the failure itself: it returns false
        // and shows one warning with the connection-error text instead of throwing.
        QVERIFY(!analyse.RohbauFertig());
        QCOMPARE(demo.meldungen.gezeigt.size(), 1);
        QCOMPARE(demo.meldungen.letzterTitel(), QStringLiteral("Achtung!"));
        QCOMPARE(demo.meldungen.letzterText(),
                 QStringLiteral("Es ist ein Fehler aufgetreten. Die Verbindung zur Datenbank konnte nicht  hergestellt werden."));
        QCOMPARE(demo.meldungen.gezeigt.last().symbol, Symbol::Warnung);
    }

    void breakEvenDesDemoprojekts()
    {
        Demo demo;
        const TBreakEvenDaten b = demo.analyse().BreakEvenDaten();
        QCOMPARE(b.Gesamtkosten, 905500.0);
        QCOMPARE(b.Kostenueberschreitung, 0.0);  // every item within plan
        // Counts per object type: index 0 is units, 1 garages, 2 parking spaces, as the prices
        // below show (28500 is three garages at 9500, 6000 is two spaces at 3000).
        QCOMPARE(b.AnzahlVerkauft, (std::array<int, 5>{5, 3, 2, 0, 0}));
        // Unsold: unit 2804 and garage 2805.
        QCOMPARE(b.AnzahlUnverkauft, (std::array<int, 5>{1, 1, 0, 0, 0}));
        QCOMPARE(b.FlaecheVerkauft, 480.0);  // 85 + 85 + 85 + 115 + 110
        QCOMPARE(b.FlaecheUnverkauft, 85.0);
        QCOMPARE(b.KaufpreiseVerkauft, (JeObjektart{872750, 28500, 6000, 0, 0}));
        QCOMPARE(b.KaufpreiseUnverkauft, (JeObjektart{145250, 9500, 0, 0, 0}));
        // For units this is the unsold unit's price per square metre, 145250 / 85 ≈ 1708.82; for
        // garages it is the unsold garage's 9500.
        QCOMPARE(b.Durchschnittspreise, (JeObjektart{145250.0 / 85, 9500, 0, 0, 0}));
        QCOMPARE(b.Eigenfinanzierung, 100000.0);
        QCOMPARE(b.BTEinzahlungen, 0.0);

        // Erdarbeiten 115000 disposed of 115000, Dach 40000 of 40000, Rohbau
        // 200000 of 220000: 12000 and 20000 over plan, 10000 within it.
        demo.db.admin(QStringLiteral(
            "INSERT INTO sollumsatz (Betrag, Datum, Lim, BauvorhabenID, KostenpositionsID, Bezeichnung) VALUES "
            "(12000, '01.02.2003', 0, 834, 492, 'Erdarbeiten'), (20000, '01.02.2003', 0, 834, 494, 'Dach'),"
            "(10000, '01.02.2003', 0, 834, 493, 'Rohbau')"));
        demo.db.admin(QStringLiteral("INSERT INTO bteinzahlung (Betrag, Datum, BauvorhabenID, Bezeichnung) "
                                     "VALUES (7500, '01.02.2003', 834, 'Einlage')"));
        const TBreakEvenDaten mehr = demo.analyse().BreakEvenDaten();
        // 12000 + 20000; the 10000 on item 493 stays within its 220000.
        QCOMPARE(mehr.Kostenueberschreitung, 32000.0);
        // The developer payment inserted above.
        QCOMPARE(mehr.BTEinzahlungen, 7500.0);
    }

    void grundschuldbewertungDesDemoprojekts()
    {
        Demo demo;
        const TAnalyse analyse = demo.analyse();
        const TGrundschuldbewertungDaten g = analyse.GrundschuldbewertungDaten();
        // 900000 once, not six times: the charges are taken from one entry.
        QCOMPARE(g.Grundschulden, 900000.0);
        QCOMPARE(g.DisponiertOhneZinsen, 648500.0);  // 668500 − 20000 interest
        QCOMPARE(g.Gezahlt, 507388.0);
        // All bookings, interest included, less the payments: 668500 − 507388.
        QCOMPARE(g.Kontostand, 161112.0);
        // each sold unit counts what its buyer paid, below the guarantee
        QCOMPARE(g.AngerechneteBuergschaften, 507388.0);
        QCOMPARE(g.KaufpreiseUnverkauft, 154750.0);  // 145250 + 9500
        // 54690 + 63106 + 145250 + 13500 + 88816
        QCOMPARE(g.OffeneKaufpreiseVerkauft, 365362.0);
        // The three rates come from the settings Demo installed.
        QCOMPARE(g.BewertungGrundschuld, 85.0);
        QCOMPARE(g.BewertungVerkaufterWE, 80.0);
        QCOMPARE(g.BewertungNichtVerkaufterWE, 70.0);
        // Naming project 834 explicitly gives the same figure.
        QCOMPARE(analyse.GrundschuldbewertungDaten(834).OffeneKaufpreiseVerkauft, 365362.0);
        // A project without rows has no charges.
        QCOMPARE(analyse.GrundschuldbewertungDaten(999).Grundschulden, 0.0);
    }

    // A unit whose payments exceed its price adds nothing to the open prices.
    void ueberzahlteEinheit()
    {
        Demo demo;
        // An extra 20000 on 2229, which had already paid 200000.
        demo.db.admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
                                     "VALUES (20000, '01.02.2003', 'Sonderwunsch', 2229)"));
        const TAnalyse analyse = demo.analyse();
        // 2229 has paid 220000 for 213500: its 13500 drops out
        QCOMPARE(analyse.KreditNachRohbauDaten(true).OffeneKaufpreise, 506612.0);
        // 365362 − 13500.
        QCOMPARE(analyse.GrundschuldbewertungDaten().OffeneKaufpreiseVerkauft, 351862.0);
    }

    void angerechneteBuergschaften_data()
    {
        QTest::addColumn<bool>("anrechnung1");
        QTest::addColumn<double>("summe");
        QTest::addColumn<double>("einheit2225");
        // On: 95560 + 87144 + 0 + 0 + 200000 + 124684 (2228 has paid nothing)
        QTest::newRow("bis zur Zahlung") << true << 507388.0 << 95560.0;
        // Off: every guarantee in full
        QTest::newRow("volle Summe") << false << 872750.0 << 150250.0;
    }

    void angerechneteBuergschaften()
    {
        QFETCH(bool, anrechnung1);
        QFETCH(double, summe);
        Demo demo;
        // Written into the settings Demo installed, before the analysis reads them.
        Einstellungen().SetVorgabeAnrechnung1(anrechnung1);
        const TAnalyse analyse = demo.analyse();
        QCOMPARE(analyse.GrundschuldbewertungDaten().AngerechneteBuergschaften, summe);
        // The first line is unit 2225.
        const TZahlungsuebersichtZeile& z = analyse.ZahlungsuebersichtBerechnen().Zeilen.front();
        QCOMPARE(z.Bezeichnung, QStringLiteral("EG rechts"));
        QTEST(z.AngerechneteBuergschaft, "einheit2225");
        const TBTStatusAusgabe status = analyse.BTStatusBerechnen(false);
        QCOMPARE(status.size(), std::size_t(1));
        // 80 % of the counted sum: 405910.4 with the setting on, 698200 with it off.
        QCOMPARE(status[0].AvalBetrag, 0.8 * summe);
        // The guarantee never counts above its amount, and nothing paid counts as nothing.
        QCOMPARE(AngerechneteBuergschaft(1000, 1500), 1000.0);
        QCOMPARE(AngerechneteBuergschaft(1000, 0), anrechnung1 ? 0.0 : 1000.0);
    }

    void beleihungswertDesDemoprojekts()
    {
        Demo demo;
        TAnalyse analyse = demo.analyse();
        const TBeleihungswertDaten b = analyse.BeleihungswertDaten(-1);
        // every item but the land and the interest: 905500 − 258500 − 35000
        QCOMPARE(b.BeruecksichtigteKosten, 612000.0);
        QCOMPARE(b.Bautenstand, 0.636);  // 2225: trades 1-3 finished, 30 + 28 + 5.6 %
        // All six units: 85 × 4 + 115 + 110 = 565.
        QCOMPARE(b.Flaeche, 565.0);
        QCOMPARE(b.FlaecheUnverkauft, 85.0);
        QCOMPARE(b.Grundstueck, 258500.0);
        // The unsold 85 of 565 square metres.
        QCOMPARE(b.AnteilUnverkauft, 85.0 / 565);
        QCOMPARE(b.KaufpreiseVerkauft, 872750.0);
        QCOMPARE(b.Gezahlt, 507388.0);
        // A given percentage replaces the measured progress: 40 becomes 0.4.
        QCOMPARE(analyse.BeleihungswertDaten(40).Bautenstand, 0.4);

        // The selectable items, again without the land: nine of them, with the interest item not
        // counted by default.
        TKoPoAuswahl auswahl = analyse.KostenpositionenLesen();
        QCOMPARE(auswahl.KoPos.size(), std::size_t(9));
        QCOMPARE(auswahl.KoPos[0].Bezeichnung, QStringLiteral("Zinsen u. Geb./Fin."));
        QVERIFY(!auswahl.KoPos[0].Beruecksichtigt);
        QCOMPARE(auswahl.KoPos[0].Kosten, 35000.0);
        QVERIFY(auswahl.KoPos[8].Beruecksichtigt);
        // Switches the interest item in and Erdarbeiten out.
        auswahl.KoPos[0].Beruecksichtigt = true;
        auswahl.KoPos[1].Beruecksichtigt = false;  // Erdarbeiten 115000
        analyse.KostenpositionenSetzen(auswahl);
        // 612000 + 35000 − 115000.
        QCOMPARE(analyse.BeleihungswertDaten(-1).BeruecksichtigteKosten, 532000.0);
    }

    void alleGewerkeFertigIstVollerBautenstand()
    {
        Demo demo;
        // Finishing every trade of 2225, the unit whose progress is taken, gives full progress.
        demo.db.admin(QStringLiteral("UPDATE gewerk SET Fertig = 'j' WHERE BauobjektID = 2225"));
        QCOMPARE(demo.analyse().BeleihungswertDaten(-1).Bautenstand, 1.0);
    }

    void mindestVerkaufDesDemoprojekts()
    {
        Demo demo;
        const TMindestVerkaufDaten m = demo.analyse().MindestVerkaufDaten();
        // The same cost total as in the break-even figures.
        QCOMPARE(m.Gesamtkosten, 905500.0);
        QCOMPARE(m.Eigenfinanzierung, 100000.0);
        QCOMPARE(m.Flaeche, 565.0);
        QCOMPARE(m.FlaecheVerkauft, 480.0);
        QCOMPARE(m.Kaufpreise, 1062000.0);  // 1018000 units, 43000 parking
        QCOMPARE(m.AnzahlWE, 6);
        QCOMPARE(m.AnzahlVerkauft, 5);
    }

    void zahlungsuebersichtDesDemoprojekts()
    {
        Demo demo;
        const TZahlungsuebersichtausgabe z = demo.analyse().ZahlungsuebersichtBerechnen();
        // 20 + 80 × i ÷ 6 before line i
        QCOMPARE(demo.fortschritt.werte, QList<int>({5, 20, 33, 47, 60, 73, 87, 100}));
        QVERIFY(!demo.fortschritt.offen);
        QCOMPARE(z.KaufpreiseStellplaetzeUnverkauft, 9500.0);
        QCOMPARE(z.AnzahlStellplaetzeUnverkauft, 1);
        // One line per unit; the unsold garage appears only in the two figures above.
        QCOMPARE(z.Zeilen.size(), std::size_t(6));
        QList<int> nummern;
        for (const TZahlungsuebersichtZeile& zeile : z.Zeilen)
            nummern.append(zeile.Nr);
        // Lines come in unit number order.
        QCOMPARE(nummern, QList<int>({1, 2, 3, 4, 5, 6}));

        const TZahlungsuebersichtZeile& a = z.Zeilen[0];
        QCOMPARE(a.Typ, QStringLiteral("WE"));
        QCOMPARE(a.Erwerber, QStringLiteral("Weißenborn Anna"));
        QCOMPARE(a.Bezeichnung, QStringLiteral("EG rechts"));
        QCOMPARE(a.Kaufpreis, 150250.0);
        // Trades 1 to 3 are finished and installments 1 to 3 requested, both 95560.27. The buyer
        // has paid 95560, which is also the counted guarantee.
        QCOMPARE(a.FertigeGewerke, 95560.27);
        QCOMPARE(a.AngeforderteRaten, 95560.27);
        QCOMPARE(a.Gezahlt, 95560.0);
        QCOMPARE(a.Buergschaft, 150250.0);
        QCOMPARE(a.AngerechneteBuergschaft, 95560.0);
        QCOMPARE(a.Flaeche, 85.0);

        const TZahlungsuebersichtZeile& b = z.Zeilen[2];
        QCOMPARE(b.Nr, 3);
        // The unsold unit has no buyer, nothing requested or paid and no guarantee, but its
        // finished trades 1 to 3 still show 92379.
        QCOMPARE(b.Erwerber, QString());
        QCOMPARE(b.Bezeichnung, QStringLiteral("1.OG rechts"));
        QCOMPARE(b.Kaufpreis, 145250.0);
        QCOMPARE(b.FertigeGewerke, 92379.0);
        QCOMPARE(b.AngeforderteRaten, 0.0);
        QCOMPARE(b.Gezahlt, 0.0);
        QCOMPARE(b.Buergschaft, 0.0);
        QCOMPARE(b.AngerechneteBuergschaft, 0.0);
        QCOMPARE(b.Flaeche, 85.0);
    }

    void btStatusDesBautraegers212()
    {
        Demo demo;
        const TBTStatusAusgabe liste = demo.analyse().BTStatusBerechnen(false);
        // There is one project, so progress goes straight to 100.
        QCOMPARE(demo.fortschritt.werte, QList<int>({100}));
        QVERIFY(!demo.fortschritt.offen);
        QCOMPARE(liste.size(), std::size_t(1));
        const TBTStatus& s = liste[0];
        QCOMPARE(s.Bautraeger, QStringLiteral("Neubau GmbH Wohnungsbau und Projektentwicklung"));
        QCOMPARE(s.Bauvorhaben, QStringLiteral("Wohnpark Am Lindenhof"));
        // 85 % of (648500 − 507388), below the land charge of 900000
        QCOMPARE(s.GrundschuldBewertung, 119945.2);
        QCOMPARE(s.DisponiertGesamt, 668500.0);
        QCOMPARE(s.Kontostand, 161112.0);
        // The demo project's guarantee rate.
        QCOMPARE(s.AvalProzent, 80);
        QCOMPARE(s.AvalBetrag, 405910.4);  // 80 % of 507388
        QCOMPARE(s.AnzahlVerkauft, 5);
        QCOMPARE(s.AnzahlUnverkauft, 1);
        QCOMPARE(s.AnzahlStellplaetzeUnverkauft, 1);
        QCOMPARE(s.KaufpreiseVerkauft, 872750.0);
        // 95560.27 × 2 + 92379 + 144753 × 2
        QCOMPARE(s.GewerkeVerkauft, 573005.54);
        QCOMPARE(s.RatenAngefordert, 555071.54);
        QCOMPARE(s.Gezahlt, 507388.0);
        QCOMPARE(s.OffeneRaten, 47683.54);             // 555071.54 − 507388
        QCOMPARE(s.NochNichtAngefordert, 317678.46);  // 872750 − 555071.54
        QCOMPARE(s.KaufpreiseUnverkauft, 145250.0);
        QCOMPARE(s.GewerkeUnverkauft, 92379.0);
        QCOMPARE(s.KaufpreiseStellplaetzeUnverkauft, 9500.0);
    }

    // Payments and guarantees count in whole euros (halves to even), the
    // valuation stops at the land charge, and projects without units still
    // get their line.
    void btStatusRundetUndKappt()
    {
        Demo demo;
        // Caps the demo project's land charge at 50000.
        demo.db.admin(QStringLiteral("UPDATE grundschuld SET Betrag = 50000 WHERE ID = 801"));
        // Half-euro payments on 2225 and 2226 to test rounding.
        demo.db.admin(QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) VALUES "
                                     "(0.5, '01.02.2003', 'Rest', 2225), (1.5, '01.02.2003', 'Rest', 2226)"));
        // Seven more open projects without units, with 9001 at a guarantee rate of 42.5, and one
        // closed project, 9008.
        demo.db.admin(QStringLiteral(
            "INSERT INTO bauvorhaben (ID, Bezeichnung, BautraegerID, abgeschlossen, Avalprozent) VALUES "
            "(9001, 'Anlage 1', 212, 'n', 42.5), (9002, 'Anlage 2', 212, 'n', 0), (9003, 'Anlage 3', 212, 'n', 0),"
            "(9004, 'Anlage 4', 212, 'n', 0), (9005, 'Anlage 5', 212, 'n', 0), (9006, 'Anlage 6', 212, 'n', 0),"
            "(9007, 'Anlage 7', 212, 'n', 0), (9008, 'Alt', 212, 'j', 0)"));
        // A 5000 booking on 9001, so its disposed total and its account are not zero.
        demo.db.admin(QStringLiteral("INSERT INTO sollumsatz (Betrag, Datum, Lim, BauvorhabenID, KostenpositionsID, "
                                     "Bezeichnung) VALUES (5000, '01.02.2003', 5000, 9001, 0, 'Planung')"));
        const TAnalyse analyse = demo.analyse();
        const TBTStatusAusgabe liste = analyse.BTStatusBerechnen(false);
        // i ÷ 8 × 100 before project i: 12.5 → 12, 37.5 → 38, 62.5 → 62, 87.5 → 88
        QCOMPARE(demo.fortschritt.werte, QList<int>({12, 25, 38, 50, 62, 75, 88, 100}));
        QCOMPARE(liste.size(), std::size_t(8));
        // The demo project comes last in the list.
        QCOMPARE(liste[7].Bauvorhaben, QStringLiteral("Wohnpark Am Lindenhof"));
        const TBTStatus& demoprojekt = liste[7];
        // 95560.5 → 95560, 87145.5 → 87146: Gezahlt 507390
        QCOMPARE(demoprojekt.Gezahlt, 507390.0);
        // 668500 − 507390.
        QCOMPARE(demoprojekt.Kontostand, 161110.0);
        // 85 % of (648500 − 507390) = 119943.5, but the charge is 50000
        QCOMPARE(demoprojekt.GrundschuldBewertung, 50000.0);
        // 80 % of 95560 + 87146 + 200000 + 124684
        QCOMPARE(demoprojekt.AvalBetrag, 405912.0);

        const TBTStatus& leer = liste[0];
        QCOMPARE(leer.Bauvorhaben, QStringLiteral("Anlage 1"));
        QCOMPARE(leer.AnzahlVerkauft + leer.AnzahlUnverkauft, 0);
        QCOMPARE(leer.DisponiertGesamt, 5000.0);
        // Only the booking counts; nothing has been paid against it.
        QCOMPARE(leer.Kontostand, 5000.0);
        QCOMPARE(leer.GrundschuldBewertung, 0.0);  // no land charge at all
        QCOMPARE(leer.AvalProzent, 42);            // 42.5 to the even neighbour

        // true lists only the closed projects, here 9008 alone.
        const TBTStatusAusgabe abgeschlossen = analyse.BTStatusBerechnen(true);
        QCOMPARE(abgeschlossen.size(), std::size_t(1));
        QCOMPARE(abgeschlossen[0].Bauvorhaben, QStringLiteral("Alt"));
    }

    void grundbuchliste()
    {
        Demo demo;
        const TGrundbuchliste liste = demo.analyse().GrundbuchlisteBerechnen();
        // One row per unit.
        QCOMPARE(liste.size(), std::size_t(6));
        // From slot 18 on, charge numbers and amounts come in pairs; from slot 34 on,
        // subordinations come as date, amount and name.
        TErwerberGrundbuch erwartet;
        erwartet[0] = QStringLiteral("Stellplatz 1, Garage 5");
        erwartet[1] = QStringLiteral("Neubau GmbH");
        erwartet[2] = QStringLiteral("Wohnpark Am Lindenhof");
        erwartet[3] = QStringLiteral("EG rechts");
        erwartet[4] = QStringLiteral("Weißenborn Anna");
        erwartet[5] = QStringLiteral("Friedrich-Ebert-Straße 88");
        erwartet[6] = QStringLiteral("34119 Kassel");
        erwartet[7] = QStringLiteral("1123/2002");
        erwartet[8] = QStringLiteral("14.08.2002");
        erwartet[9] = QStringLiteral("Notar Dr. Heinrich Wendt, Kassel");
        erwartet[10] = QStringLiteral("Kassel");
        erwartet[11] = QStringLiteral("Kassel");
        erwartet[12] = QStringLiteral("344");
        erwartet[13] = QStringLiteral("1201");
        erwartet[14] = QStringLiteral("Wehlheiden");
        erwartet[15] = QStringLiteral("85");
        erwartet[16] = QStringLiteral("6");
        erwartet[17] = QStringLiteral("21.02.2003");
        erwartet[18] = QStringLiteral("1");
        erwartet[19] = QStringLiteral("900.000 EUR");
        erwartet[34] = QStringLiteral("18.01.2003");
        erwartet[35] = QStringLiteral("100.000 EUR");
        erwartet[36] = QStringLiteral("Sparkasse Kassel");
        erwartet[37] = QStringLiteral("21.11.2002");
        erwartet[38] = QStringLiteral("25.000 EUR");
        erwartet[39] = QStringLiteral("Volksbank Nordhessen");
        QCOMPARE(liste[0], erwartet);

        const TErwerberGrundbuch& unverkauft = liste[2];
        QCOMPARE(unverkauft[0], QString());
        QCOMPARE(unverkauft[3], QStringLiteral("1.OG rechts"));
        // An unsold unit's name slot holds one blank, not an empty string.
        QCOMPARE(unverkauft[4], QStringLiteral(" "));
        QCOMPARE(unverkauft[7], QString());
        QCOMPARE(unverkauft[13], QStringLiteral("1203"));
        QCOMPARE(unverkauft[19], QStringLiteral("900.000 EUR"));
        QCOMPARE(unverkauft[34], QString());

        // Charges of 0 are left out, and six at most are listed; a fifth
        // subordination has no place either.
        demo.db.admin(QStringLiteral(
            "INSERT INTO grundschuld (Nr, Betrag, GrundbucheintragID) VALUES (2, 0, 701), (3, 1000, 701),"
            "(4, 2000, 701), (5, 3000, 701), (6, 4000, 701), (7, 5000, 701), (8, 6000, 701)"));
        // Adds a subordination of 0 and three more to the entry, besides the two it already holds.
        demo.db.admin(QStringLiteral(
            "INSERT INTO vorrangseinraeumung (Datum, Betrag, Name, GrundbucheintragID) VALUES "
            "('01.03.2003', 0, 'Null', 701), ('02.03.2003', 3000, 'Dritte', 701), "
            "('03.03.2003', 4000, 'Vierte', 701), ('04.03.2003', 5000, 'Fünfte', 701)"));
        // Re-reads the list for the first unit after the inserts.
        const TErwerberGrundbuch mehr = demo.analyse().GrundbuchlisteBerechnen()[0];
        // Slots 18 to 29 hold the existing charge 1, then charges 3 to 7. Charge 2 of 0 is left
        // out, and charge 8 would be a seventh and gets no slot.
        QCOMPARE(QList<QString>(mehr.begin() + 18, mehr.begin() + 30),
                 QList<QString>({"1", "900.000 EUR", "3", "1.000 EUR", "4", "2.000 EUR", "5", "3.000 EUR", "6",
                                 "4.000 EUR", "7", "5.000 EUR"}));
        // Slots 40 to 45 hold the subordinations of 3000 and 4000; the one of 0 is left out, and
        // the last three slots stay empty.
        QCOMPARE(QList<QString>(mehr.begin() + 40, mehr.end()),
                 QList<QString>({"02.03.2003", "3.000 EUR", "Dritte", "03.03.2003", "4.000 EUR", "Vierte", "", "", ""}));
    }

    // A developer whose second name line is empty: the status report and
    // the buyer list name him without a trailing blank.
    void nameOhneZweiteZeile()
    {
        Demo demo;
        // Name2 is emptied, so the developer's name is Name1 alone.
        demo.db.admin(QStringLiteral("UPDATE bautraeger SET Name1='Öztürk Bau', Name2='' WHERE ID=212"));
        const TAnalyse analyse = demo.analyse();
        QCOMPARE(analyse.BTStatusBerechnen(false).front().Bautraeger, QStringLiteral("Öztürk Bau"));
        QCOMPARE(analyse.KundenlisteBerechnen().Bautraeger, QStringLiteral("Öztürk Bau"));
        QCOMPARE(TBautraeger(212).Name(), QStringLiteral("Öztürk Bau"));
        demo.db.admin(QStringLiteral("UPDATE bautraeger SET Name2='Bau GmbH' WHERE ID=212"));
        // With a second line, the two parts are joined by one blank.
        QCOMPARE(TBautraeger(212).Name(), QStringLiteral("Öztürk Bau Bau GmbH"));
    }

    // Through the application root, as the screens create it.
    void kundenlisteDesGewaehltenBauvorhabens()
    {
        Demo demo;
        // As the screens do it: developer and project are set on the application root, and the
        // default-constructed TAnalyse takes them from there.
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        const TKundenliste l = TAnalyse().KundenlisteBerechnen();
        // Released before the comparisons, since a failing QCOMPARE returns from the slot and
        // would leave the project set for later tests.
        Parzo().GibBauvorhabenFrei();
        QCOMPARE(l.Bauvorhaben, QStringLiteral("Wohnpark Am Lindenhof"));
        QCOMPARE(l.Bautraeger, QStringLiteral("Neubau GmbH Wohnungsbau und Projektentwicklung"));
        QCOMPARE(l.Anzahl, 6);
        // Seven entries for six units; the last has an empty designation.
        QCOMPARE(l.Kunden.size(), std::size_t(7));
        QCOMPARE(l.Kunden[0].Nr, 1);
        QCOMPARE(l.Kunden[0].Bezeichnung, QStringLiteral("EG rechts"));
        QCOMPARE(l.Kunden[0].Name1, QStringLiteral("Weißenborn"));
        QCOMPARE(l.Kunden[0].Name2, QStringLiteral("Anna"));
        QCOMPARE(l.Kunden[0].Kundennummer, QStringLiteral("4711204"));
        QCOMPARE(l.Kunden[2].Nr, 3);
        QCOMPARE(l.Kunden[2].Name1, QString());
        QCOMPARE(l.Kunden[5].Name1, QStringLiteral("Meier"));
        QCOMPARE(l.Kunden[6].Bezeichnung, QString());
    }

    // The figures follow the rows' meaning, not the order the server reads
    // them in: installment and trade numbers out of ID order, an extra land
    // charge on the first unit, a unit without an entry numbered before it,
    // bookings whose texts say otherwise than their cost item.
    void eindeutigUnabhaengigVonDerZeilenfolge()
    {
        Demo demo;
        // 11 − Nummer swaps the installment numbers 4 and 7 between rows 1204 and 1207.
        demo.db.admin(QStringLiteral("UPDATE rate SET Nummer = 11 - Nummer WHERE ID IN (1204, 1207)"));
        // 17 − Nummer swaps trade numbers 4 and 13, and 11 − Ratennummer moves 1030 from
        // installment 4 to 7 and 1039 from 7 to 4.
        demo.db.admin(QStringLiteral(
            "UPDATE gewerk SET Nummer = 17 - Nummer, Ratennummer = 11 - Ratennummer WHERE ID IN (1030, 1039)"));
        // A second charge of 100000 on the entry read for the project.
        demo.db.admin(QStringLiteral("INSERT INTO grundschuld (Nr, Betrag, GrundbucheintragID) VALUES (2, 100000, 701)"));
        // A unit numbered 0 with no land register entry, no price and no buyer.
        demo.db.admin(QStringLiteral("INSERT INTO bauobjekt (ID, Nr, Bezeichnung, Typ, Kaufpreis, ErwerberID, "
                                     "BauvorhabenID) VALUES (3000, 0, 'Keller', 'WE', 0, 0, 834)"));
        // the first booking of Erdarbeiten (492) and of the interest item (491)
        demo.db.admin(QStringLiteral("UPDATE sollumsatz SET Bezeichnung = 'Zinsen Nachtrag' WHERE ID = 1103"));
        demo.db.admin(QStringLiteral("UPDATE sollumsatz SET Bezeichnung = 'Umbuchung' WHERE ID = 1104"));
        const TAnalyse analyse = demo.analyse();
        const TKreditNachRohbauDaten d = analyse.KreditNachRohbauDaten(true);
        // 2225's lowest open installment is now 1207 (number 4, 5259.08):
        // 152728.43 − 26292.34 + 5259.08
        QCOMPARE(d.NaechsteRatenVerkauft, 131695.17);
        // 2804's lowest unfinished trade is 1039 (number 4, installment 4),
        // 1030 moved to number 13, installment 7: installment 4 holds
        // 1031, 1032 (3050.25 each), 1033 (10167.50), 1034 (6100.50), 1039 (5083.75)
        QCOMPARE(d.NaechsteGewerkeUnverkauft, 27452.25);
        const TGrundschuldbewertungDaten g = analyse.GrundschuldbewertungDaten();
        QCOMPARE(g.Grundschulden, 1000000.0);  // 2225: 900000 + 100000
        // interest is what is booked on 491, whatever the bookings' texts
        QCOMPARE(g.DisponiertOhneZinsen, 648500.0);
        // The valuation stays at 85 % of 141112, below the higher charges.
        QCOMPARE(analyse.BTStatusBerechnen(false)[0].GrundschuldBewertung, 119945.2);
        // the unit numbered 0 is the first one, and it has no finished trade
        QCOMPARE(analyse.BeleihungswertDaten(-1).Bautenstand, 0.0);
    }

    // Land and its purchase tax as two items: both are land, neither is a
    // building cost.
    void zweiGrundstueckspositionen()
    {
        Demo demo;
        // A second land item for the purchase tax, 12000, all of it before the shell.
        demo.db.admin(QStringLiteral("INSERT INTO kostenposition (Kostenbezeichnung, Kosten, bisRohPro, BauvorhabenID) "
                                     "VALUES ('Grundstückserwerbsteuer', 12000, 100, 834)"));
        const TAnalyse analyse = demo.analyse();
        const TKreditbedarfsAusgabe k = analyse.KreditbedarfBerechnen(-1);
        // 258500 + 12000, both counted as land.
        QCOMPARE(k.Grundstueck, 270500.0);
        // Neither land item enters the building cost, and the item lists keep their nine entries.
        QCOMPARE(k.BaukostenBisRohbau, 409750.0);
        QCOMPARE(k.KostenBisRohbau.size(), std::size_t(9));
        QCOMPARE(analyse.KreditBisRohbau(), 358425.0);  // 270500 − 60000 − 261825 + 409750
        // The loan value sees the same land sum.
        QCOMPARE(analyse.BeleihungswertDaten(-1).Grundstueck, 270500.0);
        QCOMPARE(analyse.KostenpositionenLesen().KoPos.size(), std::size_t(9));
    }

    // Opening a unit's land register data leaves an empty entry; the
    // project's charges are read from the first unit whose entry has some.
    void grundschuldenNichtAusLeeremEintrag()
    {
        Demo demo;
        // Keeps only the charges on entry 702, so the entries read before it have none.
        demo.db.admin(QStringLiteral("DELETE FROM grundschuld WHERE GrundbucheintragID <> 702"));
        demo.db.admin(QStringLiteral("UPDATE grundschuld SET Betrag = 2400000 WHERE GrundbucheintragID = 702"));
        const TAnalyse analyse = demo.analyse();
        QCOMPARE(analyse.GrundschuldbewertungDaten().Grundschulden, 2400000.0);
        // 85 % of (648500 − 507388), below the charges
        QCOMPARE(analyse.BTStatusBerechnen(false)[0].GrundschuldBewertung, 119945.2);
        // With no charges anywhere the figure is 0; the same analysis object reads the rows again.
        demo.db.admin(QStringLiteral("DELETE FROM grundschuld"));
        QCOMPARE(analyse.GrundschuldbewertungDaten().Grundschulden, 0.0);
        // With no charge there is nothing to value.
        QCOMPARE(analyse.BTStatusBerechnen(false)[0].GrundschuldBewertung, 0.0);
    }

    // A failing statement: every operation but RohbauFertig passes the
    // error on, the progress window is closed, and no message is shown
    // (the caller reports the error once).
    void fehlerSchliessenDenFortschritt_data()
    {
        QTest::addColumn<QString>("analyse");
        QTest::addColumn<QString>("anweisung");
        // Each row names an operation in analysen and one statement it runs; failing that
        // statement must make the operation throw.
        QTest::newRow("Kreditbedarf") << "KreditbedarfBerechnen(-1)" << "SummeKaufpreiseVerkaufterWE";
        QTest::newRow("Kredit bis Rohbau") << "KreditBisRohbau" << "SummeKaufpreiseVerkaufterWE";
        QTest::newRow("Kredit nach Rohbau") << "KreditNachRohbauDaten(voll)" << "NaechsteGewerkeRateNichtverkaufteWE";
        QTest::newRow("Zahlungsübersicht") << "ZahlungsuebersichtBerechnen" << "FertigeGewerkeBerechnen";
        QTest::newRow("Bauträgerstatus") << "BTStatusBerechnen" << "SummeGrundschulden";
        QTest::newRow("Grundschuldbewertung") << "GrundschuldbewertungDaten" << "SummeGrundschulden";
    }

    void fehlerSchliessenDenFortschritt()
    {
        QFETCH(QString, analyse);
        QFETCH(QString, anweisung);
        Demo demo;
        const TAnalyse a = demo.analyse();
        demo.lassScheitern(anweisung);
        // The observer throws inside the statement call, and the exception must leave the
        // operation.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, analysen().value(analyse)(a));
        // The progress window must be closed even though the operation ended with an exception.
        QVERIFY(!demo.fortschritt.offen);
        demo.db.daten().setzeBeobachter(nullptr);
        QCOMPARE(demo.meldungen.gezeigt.size(), 0);
    }

    // The connection cut before each statement of each analysis in turn:
    // the operation gives exactly the figures of a sound run or throws,
    // never a number computed from part of the rows.
    void verbindungVorJederAnweisungGetrennt_data()
    {
        QTest::addColumn<QString>("analyse");
        // One row per operation, named as in analysen.
        for (const QString& name : analysen().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void verbindungVorJederAnweisungGetrennt()
    {
        QFETCH(QString, analyse);
        Demo demo;
        const TAnalyse a = demo.analyse();
        const auto rechne = analysen().value(analyse);
        TDaten& daten = demo.db.daten();
        int anzahl = 0;
        // A first, undisturbed run counts the statements and gives the reference text.
        daten.setzeBeobachter([&](const Anweisung&) { ++anzahl; });
        const QString richtig = rechne(a);
        QVERIFY(anzahl > 0);
        int fehler = 0;
        // Run n cuts the connection just before statement n, covering every statement of the sound
        // run.
        for (int n = 1; n <= anzahl; ++n) {
            // The observer is removed before reconnecting, so the reopening statement is neither
            // counted nor cut.
            daten.setzeBeobachter(nullptr);
            daten.oeffne(u"EinstellungenPruefen");  // connects again after the last cut
            int zaehler = 0;
            daten.setzeBeobachter([&](const Anweisung&) {
                // zaehler counts this run's statements, and the cut comes just before the nth.
                if (++zaehler == n)
                    demo.db.trenneVerbindung(daten);
            });
            try {
                // A run that survives the cut must give exactly the reference figures.
                const QString ergebnis = rechne(a);
                QVERIFY2(ergebnis == richtig, qPrintable(u"getrennt vor Anweisung " + QString::number(n) + u": "
                                                         + ergebnis + u" statt " + richtig));
            } catch (const DatenbankFehler&) {
                ++fehler;
            }
            // The progress must be closed after every run, whether it threw or not.
            QVERIFY(!demo.fortschritt.offen);
        }
        daten.setzeBeobachter(nullptr);
        QCOMPARE(fehler, anzahl);  // a cut connection is always noticed
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestAnalyse)
#include "tst_analyse.moc"
