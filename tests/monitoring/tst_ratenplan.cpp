// The computations of a unit's plan, on the figures of demo unit 2225.

#include "monitoring/Ratenplan.h"
#include "platform/core/Zahlen.h"

#include <QTest>

namespace {

// Builds demo unit 2225 as a plan of 13 trades spread over 7 installments. It then checks the
// plan's sums, percentages and rates as read, after a trade is zeroed in two different ways, after
// a cost change, a distribution and rounding, and which installments may be requested. Amounts are
// cents: geld::cent and geld::euro convert, and raten renders installments 1 to 7 as euro text, so
// one string comparison covers the whole plan. The constant holds MaBV percentages that sum to
// 100.
const TRatenplan::Prozente mabvOhneErbbau = {30, 28, 5.6, 2.1, 2.1, 2.1, 7, 4.2, 2.1, 2.8, 8.4, 2.1, 3.5};

TRatenplan einheit2225()
{
    TRatenplan plan;
    const double betraege[] = {45075.6, 42070.56, 8414.11, 3155.08, 3155.08, 3155.08, 10516.94,
                               6310.16, 3155.19, 4206.91, 12620.97, 3155.24, 5259.08};
    const QString gzr = QStringLiteral("1234444455667");
    // Digit k of gzr is the installment of trade k: trades 4 to 8 pay into 4, trades 9 and 10 into
    // 5, 11 and 12 into 6, and 13 into 7. Only trades 1 to 3 are finished.
    for (int k = 1; k <= 13; ++k) {
        plan.Gewerk(k) = geld::cent(betraege[k - 1]);
        plan.Ratennummer(k) = gzr[k - 1].digitValue();
        plan.Fertig(k) = k <= 3;
    }
    // Rates exist only after this call, so it comes before marking installments 1 to 3 as
    // requested. The trades sum to 150.250,00, and installment 4 is 3 × 3.155,08 + 10.516,94 +
    // 6.310,16 = 26.292,34.
    plan.RatenbetraegeBerechnen();
    for (int r = 1; r <= 3; ++r)
        plan.Angefordert(r) = true;
    return plan;
}

QString raten(const TRatenplan& plan)
{
    QStringList texte;
    for (int r = 1; r <= 7; ++r)
        texte << zahlen::alsGeld(geld::euro(plan.Rate(r)));
    return texte.join(u" / ");
}

// "Dach" set to 0 as the screen does it: amount and percentage removed.
struct DachNull {
    // Members initialize in declaration order, so vorher, entfernt and entfernteProzente capture
    // trade 3 (8.414,11, 5,60 %) before the constructor body zeroes it. Moving them below a
    // zeroing step would capture 0.
    TRatenplan plan = einheit2225();
    TRatenplan::Prozente vorher = plan.AlleProzente();
    qint64 entfernt = plan.Gewerk(3);
    double entfernteProzente = *plan.Prozent(3);
    DachNull() { plan.Gewerk(3) = 0; }
};

}  // namespace

class TestRatenplan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void summenUndProzente()
    {
        const TRatenplan plan = einheit2225();
        QCOMPARE(plan.Gewerkesumme(), 15025000);
        QCOMPARE(plan.Kaufpreis(), 15025000);
        // Installments 1 to 3 are requested: 45.075,60 + 42.070,56 + 8.414,11 = 95.560,27.
        QCOMPARE(plan.AngeforderteSumme(), 9556027);
        QStringList prozente;
        for (int k = 1; k <= 13; ++k)
            prozente << zahlen::formatiere(*plan.Prozent(k), u"0.00");
        QCOMPARE(prozente.join(u' '), QStringLiteral("30,00 28,00 5,60 2,10 2,10 2,10 7,00 4,20 2,10 2,80 8,40 2,10 3,50"));
        TRatenplan leer;
        QVERIFY(!leer.Prozent(1));
    }

    void dachNullGewichtet()
    {
        DachNull d;
        d.plan.RatenProzentualVerteilen(d.vorher, d.entfernteProzente);
        // Each remaining trade grows by about 100/94,4, so 45.075,60 becomes 47.749,61, and the
        // seven rates still add up to 150.250,00.
        QCOMPARE(raten(d.plan), QStringLiteral("47.749,61 / 44.566,31 / 0,00 / 27.852,08 / 7.798,84 / 16.712,10 / 5.571,06"));
        QCOMPARE(d.plan.Gewerkesumme(), 15025000);
        QCOMPARE(d.plan.Kaufpreis(), 15025000);
    }

    void dachNullAufDieRaten()
    {
        DachNull d;
        d.plan.RatenErhoehen(d.entfernt);
        // Trades keep their amounts, as trade 1 shows. Only the rates take up the removed
        // 8.414,11, and they again total 150.250,00.
        QCOMPARE(raten(d.plan), QStringLiteral("46.477,95 / 43.472,91 / 0,00 / 27.694,69 / 8.764,45 / 17.178,56 / 6.661,44"));
        QCOMPARE(d.plan.Gewerk(1), 4507560);
        QCOMPARE(d.plan.Kaufpreis(), 15025000);
    }

    // With everything in installment 1, that one takes the removed amount:
    // the price must not shrink. Without any installment above 0 nothing moves.
    void erhoehenMitEinerRate()
    {
        TRatenplan plan;
        for (int k = 1; k <= 13; ++k) {
            plan.Ratennummer(k) = 1;
            plan.Gewerk(k) = 1000;
        }
        plan.Gewerk(3) = 0;
        plan.RatenErhoehen(1000);
        // Twelve trades of 1000 plus the 1000 given back.
        QCOMPARE(plan.Rate(1), 13000);
        QCOMPARE(plan.Kaufpreis(), 13000);
        TRatenplan leer;
        leer.RatenErhoehen(500);
        QCOMPARE(leer.Kaufpreis(), 0);
    }

    void kostenanpassenMitAltenProzenten()
    {
        TRatenplan plan = einheit2225();
        const TRatenplan::Prozente vorher = plan.AlleProzente();
        plan.GewerkeKostenanpassen(20000000, vorher);
        QCOMPARE(plan.Gewerkesumme(), 20000000);
        // 45.075,60 of 150.250,00 are 30,0004 %.
        QCOMPARE(plan.Gewerk(1), 6000080);
    }

    // A plan without any amount takes the price by the MaBV percentages
    // instead of making every trade 0.
    void verteilenOhneProzente()
    {
        TRatenplan plan;
        for (int k = 1; k <= 13; ++k)
            plan.Ratennummer(k) = 1;
        plan.KaufpreisVerteilen(10000001, plan.AlleProzente(), mabvOhneErbbau);
        QCOMPARE(plan.Gewerkesumme(), 10000001);
        QCOMPARE(plan.Gewerk(1), 3000000);
        // 30 % of 100.000,01 is 30.000,003, kept as 30.000,00. The odd cent turns up in trade 13:
        // 3,5 % gives 3.500,01.
        QCOMPARE(plan.Gewerk(13), 350001);
        // All trades removed: the price lands on trade 13, no division by zero.
        TRatenplan alle = einheit2225();
        TRatenplan::Prozente vorher = alle.AlleProzente();
        for (int k = 1; k <= 13; ++k)
            alle.Gewerk(k) = 0;
        alle.RatenProzentualVerteilen(vorher, 100.0);
        QCOMPARE(alle.Gewerk(13), 15025000);
        QCOMPARE(alle.Kaufpreis(), 15025000);
    }

    void anforderbar()
    {
        TRatenplan plan = einheit2225();
        auto a = plan.AnforderbareRaten();
        QCOMPARE(QList<bool>(a.begin(), a.end()), (QList<bool>{true, true, true, false, false, false, false}));
        for (int k = 4; k <= 8; ++k)
            plan.Fertig(k) = true;
        plan.Ratennummer(13) = 5;  // nothing pays into 7 now
        a = plan.AnforderbareRaten();
        // Finishing trades 4 to 8 completes installment 4, while installment 5 now also waits on
        // unfinished trade 13.
        QCOMPARE(QList<bool>(a.begin(), a.end()), (QList<bool>{true, true, true, true, false, false, true}));
    }

    void runden()
    {
        TRatenplan plan = einheit2225();
        plan.RatenRunden();
        // Each rate is rounded to whole euros, so 26.292,34 becomes 26.292,00.
        QCOMPARE(raten(plan), QStringLiteral("45.076,00 / 42.071,00 / 8.414,00 / 26.292,00 / 7.362,00 / 15.776,00 / 5.259,00"));
        plan.Gewerk(1) = 250;   // 2,50 → 2
        plan.Gewerk(2) = 350;   // 3,50 → 4
        // A half goes to the even euro, as the two cases below show.
        plan.GewerkeRunden();
        QCOMPARE(plan.Gewerk(1), 200);
        QCOMPARE(plan.Gewerk(2), 400);
    }
};

QTEST_GUILESS_MAIN(TestRatenplan)
#include "tst_ratenplan.moc"
