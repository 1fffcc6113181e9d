// The MaBV plan: 13 trades worth fixed shares of the price, paying into 7
// installments as the assignment says, created with the unit in one go.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Gewerk.h"
#include "domain/Rate.h"
#include "domain/Wohneinheit.h"

#include <QTest>

namespace {

// A unit inserted into the demo project with the given price and assignment.
std::unique_ptr<TWohneinheit> neueEinheit(double preis, const QString& gzr, const QString& erbbau = QStringLiteral("n"))
{
    // The price is the third argument, and Projektvorgaben carries the leasehold flag and the
    // assignment string; the other values are the same for every test.
    auto e = std::make_unique<TWohneinheit>(7, 0, preis, 100, 0, 80, QStringLiteral("DG"),
                                            Projektvorgaben{erbbau, gzr});
    e->BauvorhabenID = 834;
    // Einfuegen writes the unit and its plan. On failure the helper returns null, which
    // abbruchLaesstNichtsZurueck relies on.
    if (!e->Einfuegen())
        return nullptr;
    return e;
}

// Amounts in the order GewerkeHolen and RatenHolen return them, so a whole plan compares in one
// QCOMPARE.
QList<double> betraege(const std::vector<std::unique_ptr<TGewerk>>& gewerke)
{
    QList<double> l;
    for (const auto& g : gewerke)
        l.append(g->Betrag);
    return l;
}

QList<double> betraege(const std::vector<std::unique_ptr<TRate>>& raten)
{
    QList<double> l;
    for (const auto& r : raten)
        l.append(r->Betrag);
    return l;
}

// A plain double sum. restAufGewerk13 compares it as two-decimal text, since adding cent amounts
// in binary need not hit the price exactly.
double summe(const QList<double>& l)
{
    double s = 0;
    for (double d : l)
        s += d;
    return s;
}

}  // namespace

class TestMaBVPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beispiel()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = neueEinheit(150250, QStringLiteral("1233444455667"));
        QVERIFY(e && e->ID > 0);
        const auto gewerke = GewerkeHolen(*e);
        // Each trade is a fixed share of 150250: 30% gives 45075, 28% gives 42070, 2.1% gives
        // 3155.25 and 8.4% gives 12621. The 13 shares add up to 100%.
        QCOMPARE(betraege(gewerke), (QList<double>{45075.00, 42070.00, 8414.00, 3155.25, 3155.25, 3155.25, 10517.50,
                                                   6310.50, 3155.25, 4207.00, 12621.00, 3155.25, 5258.75}));
        // Digit 4 of 1233444455667 is 3, so the fourth trade pays into installment 3.
        QCOMPARE(gewerke[3]->Ratennummer, 3);
        QCOMPARE(gewerke[12]->Name, QStringLiteral("Fertigstellung"));
        QCOMPARE(gewerke[4]->Name, QStringLiteral("Sanitär"));
        QCOMPARE(gewerke[0]->GewerkProzent, 30.0);
        QVERIFY(!gewerke[0]->Fertig);
        // Each installment sums the trades whose digit names it. Installment 3 is 8414 + 3155.25 =
        // 11569.25; installment 4 is trades 5 to 8, 3155.25 + 3155.25 + 10517.50 + 6310.50 =
        // 23138.50.
        QCOMPARE(betraege(RatenHolen(*e)),
                 (QList<double>{45075.00, 42070.00, 11569.25, 23138.50, 7362.25, 15776.25, 5258.75}));
        // All 13 trades are stored as rows, not only computed.
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM gewerk WHERE BauobjektID = " + QString::number(e->ID)), 13);
    }

    void randfaelle_data()
    {
        QTest::addColumn<double>("preis");
        QTest::addColumn<QString>("gzr");
        QTest::addColumn<QString>("erbbau");
        QTest::addColumn<QList<double>>("raten");
        // A price of 0 still gives seven installments, each 0.
        QTest::newRow("Preis 0") << 0.0 << "1233444455667" << "n" << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("alles in Rate 1") << 100000.0 << "1111111111111" << "n"
                                         << QList<double>{100000, 0, 0, 0, 0, 0, 0};
        // The letters in places 2 and 4 send those trades to installment 1: 30000 + 28000 + 2100 =
        // 60100, and installment 2 stays empty.
        QTest::newRow("Buchstaben zählen als 1") << 100000.0 << "1x3y444455667" << "n"
                                                  << QList<double>{60100, 0, 5600, 15400, 4900, 10500, 3500};
        // Places beyond the end of the string count as 1: only trade 2 reaches installment 2, and
        // the other 72% go to installment 1.
        QTest::newRow("zu kurz") << 100000.0 << "12" << "n" << QList<double>{72000, 28000, 0, 0, 0, 0, 0};
        // An 8 is no installment, so trade 1 lands in installment 1 and the rest follow
        // 1234444455667.
        QTest::newRow("Ziffer 8 zählt als 1") << 100000.0 << "8234444455667" << "n"
                                               << QList<double>{30000, 28000, 5600, 17500, 4900, 10500, 3500};
        // With leasehold, trade 1 is worth 20% instead of 30% and every other trade grows by 8/7.
        // Trade 2 becomes 28000 × 8/7 = 32000, and the sum stays the price.
        QTest::newRow("Erbbaurecht") << 100000.0 << "1234444455667" << "j"
                                      << QList<double>{20000, 32000, 6400, 20000, 5600, 12000, 4000};
    }

    void randfaelle()
    {
        BRAUCHT_DATENBANK();
        QFETCH(double, preis);
        QFETCH(QString, gzr);
        QFETCH(QString, erbbau);
        QFETCH(QList<double>, raten);
        TestDatenbank db;
        const auto e = neueEinheit(preis, gzr, erbbau);
        QVERIFY(e);
        QCOMPARE(betraege(RatenHolen(*e)), raten);
        // Whatever the assignment, the trades add up to the price.
        QCOMPARE(summe(betraege(GewerkeHolen(*e))), preis);
    }

    // Half cents fall to the even cent by their decimal value, whatever side
    // of it the binary product lies on; trade 13 takes the remainder.
    void halbeCentZurGeradenZahl_data()
    {
        QTest::addColumn<double>("preis");
        QTest::addColumn<QList<double>>("gewerke");
        QTest::addColumn<QList<double>>("raten");
        // 2.1% of 100065 is 2101.365, which falls to 2101.36. Trade 13 takes the price minus the
        // other twelve: its share 3502.275 plus 5 × 0.005 gives 3502.30.
        QTest::newRow("100.065,00")
            << 100065.00
            << QList<double>{30019.50, 28018.20, 5603.64, 2101.36, 2101.36, 2101.36, 7004.55,
                             4202.73, 2101.36, 2801.82, 8405.46, 2101.36, 3502.30}
            << QList<double>{30019.50, 28018.20, 5603.64, 17511.36, 4903.18, 10506.82, 3502.30};
        // Here trade 1 holds the half cent: 30% of 100002.55 is 30000.765, which falls to the even
        // 30000.76.
        QTest::newRow("100.002,55")
            << 100002.55
            << QList<double>{30000.76, 28000.71, 5600.14, 2100.05, 2100.05, 2100.05, 7000.18,
                             4200.11, 2100.05, 2800.07, 8400.21, 2100.05, 3500.12}
            << QList<double>{30000.76, 28000.71, 5600.14, 17500.44, 4900.12, 10500.26, 3500.12};
        // 7% of 100014.50 is 7001.015, which goes up to the even 7001.02.
        QTest::newRow("100.014,50")
            << 100014.50
            << QList<double>{30004.35, 28004.06, 5600.81, 2100.30, 2100.30, 2100.30, 7001.02,
                             4200.61, 2100.30, 2800.41, 8401.22, 2100.30, 3500.52}
            << QList<double>{30004.35, 28004.06, 5600.81, 17502.53, 4900.71, 10501.52, 3500.52};
        // 30% of 100001.25 is 30000.375, which goes up to the even 30000.38.
        QTest::newRow("100.001,25")
            << 100001.25
            << QList<double>{30000.38, 28000.35, 5600.07, 2100.03, 2100.03, 2100.03, 7000.09,
                             4200.05, 2100.03, 2800.04, 8400.10, 2100.03, 3500.02}
            << QList<double>{30000.38, 28000.35, 5600.07, 17500.23, 4900.07, 10500.13, 3500.02};
    }

    void halbeCentZurGeradenZahl()
    {
        BRAUCHT_DATENBANK();
        QFETCH(double, preis);
        QFETCH(QList<double>, gewerke);
        QFETCH(QList<double>, raten);
        TestDatenbank db;
        const auto e = neueEinheit(preis, QStringLiteral("1234444455667"));
        QVERIFY(e);
        QCOMPARE(betraege(GewerkeHolen(*e)), gewerke);
        QCOMPARE(betraege(RatenHolen(*e)), raten);
        // A trade that goes missing is made again with the same rule.
        db.admin(u"DELETE FROM gewerk WHERE Nummer = 4 AND BauobjektID = " + QString::number(e->ID));
        // GewerkeHolen fills the gap while reading, so index 3 is trade 4 again.
        QCOMPARE(GewerkeHolen(*e)[3]->Betrag, gewerke[3]);
    }

    // Trades 1 to 12 are whole euros; trade 13 takes the cent.
    void restAufGewerk13()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = neueEinheit(100000.01, QStringLiteral("1234444455667"));
        QVERIFY(e);
        const QList<double> b = betraege(GewerkeHolen(*e));
        // Each share of 100000.01 lies within a cent of a whole euro, for example 30% gives
        // 30000.003, so trades 1 to 12 round to whole euros.
        for (int k = 0; k < 12; ++k)
            QCOMPARE(b[k], double(qint64(b[k])));
        // Its 3.5% share, 3500.00035, plus the cent left over.
        QCOMPARE(b[12], 3500.01);
        // Compared as two-decimal text, because the double sum may miss 100000.01 by a binary
        // fraction.
        QCOMPARE(zahlen(summe(b)), zahlen(100000.01));
    }

    // Missing rows are completed by their number: a seventh of the price each,
    // the first installment taking what makes them add up.
    void fehlendeZeilenErgaenzt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = neueEinheit(100000, QStringLiteral("1234444455667"));
        QVERIFY(e);
        const QString id = QString::number(e->ID);
        db.admin(u"DELETE FROM rate WHERE BauobjektID = " + id);
        // 100000 / 7 is 14285.71, rounded to 14286 for installments 2 to 7. Installment 1 takes
        // 100000 − 6 × 14286 = 14284.
        QCOMPARE(betraege(RatenHolen(*e)), (QList<double>{14284, 14286, 14286, 14286, 14286, 14286, 14286}));
        // Reading wrote the seven rebuilt installments back to the table.
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM rate WHERE BauobjektID = " + id), 7);

        db.admin(u"DELETE FROM gewerk WHERE BauobjektID = " + id + u" AND Nummer = 4");
        const auto gewerke = GewerkeHolen(*e);
        QCOMPARE(gewerke[3]->Nummer, 4);
        // Trade 4 is rebuilt as its 2.1% share of 100000 and keeps its place between trades 3 and
        // 5.
        QCOMPARE(gewerke[3]->Betrag, 2100.0);
        QCOMPARE(gewerke[4]->Nummer, 5);
        QCOMPARE(db.zahl(u"SELECT COUNT(DISTINCT Nummer) FROM gewerk WHERE BauobjektID = " + id), 13);
    }

    // A lost connection in the middle of the plan leaves no unit behind.
    void abbruchLaesstNichtsZurueck()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const qint64 vorher = db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt"));
        int gewerke = 0;
        db.daten().setzeBeobachter([&](const Anweisung& a) {
            // The seventh trade insert drops the connection, after the unit row and six of its
            // trades were written in the same transaction.
            if (a.name == u"GewerkEinfuegen" && ++gewerke == 7)
                db.trenneVerbindung(db.daten());
        });
        QVERIFY(!neueEinheit(150250, QStringLiteral("1233444455667")));
        db.daten().setzeBeobachter(nullptr);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        // The unit row is gone again, and the trade table holds no trade of the aborted unit.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), vorher);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk")), 78);
    }

private:
    static QString zahlen(double d) { return QString::number(d, 'f', 2); }
};

QTEST_GUILESS_MAIN(TestMaBVPlan)
#include "tst_mabvplan.moc"
