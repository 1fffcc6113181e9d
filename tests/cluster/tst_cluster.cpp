// The programs against a Galera cluster of three nodes: set-up and reading
// on different nodes, record locks taken from two nodes at once, a plan cut
// off in the middle, a node that fails under a working client, and a
// transaction that loses certification to another node's write.

#include "../shell/Dialoghilfen.h"
#include "Cluster.h"
#include "MeldungsRekorder.h"
#include "Wettlauf.h"
#include "admintool/Verbindungstest.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Einstellungen.h"
#include "domain/Erwerber.h"
#include "domain/Projektvorgaben.h"
#include "domain/Wohneinheit.h"
#include "shell/Dialoge.h"
#include "shell/THauptseiteGUI.h"

#include <QScopeGuard>
#include <QTextStream>

namespace {

QString adresse(int n) { return u"127.0.0.1:" + QString::number(ClusterDatenbank::knoten(n).port); }

// A program of the lock race: "anna:2:einheit:<database>" locks unit 2225
// as anna through node 2, "…:erwerber:…" every object of buyer 190; it writes
// the holder it was told (empty when it got the lock).
int sperrprobe(const QString& aufgabe)
{
    // The task has four parts, "user:node:kind:database". For example,
    // "bernd:2:erwerber:domaro_c1_1" locks buyer 190's objects as bernd through node 2.
    const QStringList teile = aufgabe.split(u':');
    TDaten daten;
    // Exit code 90 marks a failed connection, so the test's check for exit code 0 fails on it.
    if (!daten.verbinde(ClusterDatenbank::quelle(teile[3], {teile[1].toInt()})))
        return 90;
    setzeDaten(&daten);
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(teile[0]));
    // The lock call follows wettlaufStart() directly, so connecting and setup lie outside the
    // raced part.
    wettlaufStart();
    const QString halter = teile[2] == u"erwerber" ? TErwerber::ObjekteSperren(190) : TBauObjekt::Sperren(2225);
    // An empty line means this process got the lock; otherwise the line holds the holder's name.
    QTextStream(stdout) << halter << Qt::endl;
    return 0;
}

std::unique_ptr<TWohneinheit> neueEinheit()
{
    // Builds a flat in project 834. Its insert writes the unit's plan, which planAllesOderNichts
    // counts as 13 trades and 7 installments.
    auto e = std::make_unique<TWohneinheit>(7, 0, 150250.0, 100, 0, 80, QStringLiteral("DG"),
                                            Projektvorgaben{QStringLiteral("n"), QStringLiteral("1233444455667")});
    e->BauvorhabenID = 834;
    // Gives nullptr when the insert fails, which the cut-off case expects.
    return e->Einfuegen() ? std::move(e) : nullptr;
}

}  // namespace

class TestCluster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Skips every case when no cluster is available.
    void init() { BRAUCHT_CLUSTER(); }
    void cleanup()
    {
        // Clears the global connection and user, so the next case cannot reach this case's freed
        // connection.
        setzeDaten(nullptr);
        SetzeAktuellenAnwender(nullptr);
    }

    void einrichtenUeberKnoten1LesenUeberKnoten3()
    {
        ClusterDatenbank db;
        // The constructor set the database up through node 1, so reading it through node 3 shows
        // it was replicated.
        const auto d = db.verbinde({3});
        QCOMPARE(d->knoten(), adresse(3));
        const KnotenZustand z = d->knotenZustand();
        QVERIFY(z.imCluster);
        QVERIFY(z.bereit);
        QCOMPARE(z.zustand, QStringLiteral("Synced"));
        QCOMPARE(z.clustergroesse, 3);
        QCOMPARE(d->oeffne(u"BautraegerAbfragen").anzahl(), 1);
        const QString unverschluesselt = QStringLiteral("    unverschlüsselt");
        // The report lists every node with its state and an encryption line, and marks the node in
        // use, here node 3.
        QCOMPARE(Verbindungsbericht(db.quelle({1, 2, 3}), adresse(3)),
                 (QStringList{adresse(1) + u" – Synced, Clustergröße 3", unverschluesselt,
                              adresse(2) + u" – Synced, Clustergröße 3", unverschluesselt,
                              adresse(3) + u" – Synced, Clustergröße 3 (in Benutzung)", unverschluesselt}));
        // The payment sum is rounded to cents times 100, so zahl's integer result compares
        // exactly.
        for (const char* sql : {"SELECT COUNT(*) FROM bauobjekt", "SELECT COUNT(*) FROM rate",
                                "SELECT ROUND(SUM(Betrag) * 100) FROM einzahlung", "SELECT COUNT(*) FROM protokoll"})
            QCOMPARE(db.zahl(3, QString::fromLatin1(sql)), db.zahl(1, QString::fromLatin1(sql)));
        // Guards against both nodes agreeing on an empty audit trail.
        QVERIFY(db.zahl(3, QStringLiteral("SELECT COUNT(*) FROM protokoll")) > 0);
    }

    // Anna locks through node 1, Bernd through node 2, at the same moment,
    // round after round: never two holders, and the loser names the winner.
    void sperrwettlaufAufZweiKnoten()
    {
        ClusterDatenbank db;
        // Even rounds race for unit 2225 (1 row); odd rounds race for buyer 190's 3 objects.
        for (int runde = 0; runde < 150; ++runde) {
            const QString art = runde % 2 ? QStringLiteral("erwerber") : QStringLiteral("einheit");
            const int zeilen = runde % 2 ? 3 : 1;
            // Clears all locks through node 1 before each round, so every round starts with no
            // holder.
            db.admin(1, QStringLiteral("UPDATE bauobjekt SET locking = ''"));
            const auto ergebnis = ::wettlauf(u"anna:1:" + art + u':' + db.name(), u"bernd:2:" + art + u':' + db.name());
            QVERIFY(ergebnis);
            QCOMPARE(ergebnis->first.exitCode, 0);
            QCOMPARE(ergebnis->second.exitCode, 0);
            const QStringList halter = {QString::fromUtf8(ergebnis->first.ausgabe),
                                        QString::fromUtf8(ergebnis->second.ausgabe)};
            // Exactly one empty output means exactly one process got the lock.
            QVERIFY2(halter.count(QString()) == 1, qPrintable(u"Runde " + QString::number(runde) + u": "
                                                              + halter.join(u" / ")));
            const QString sieger = halter[0].isEmpty() ? QStringLiteral("anna") : QStringLiteral("bernd");
            // The loser's output must be the winner's name. For example, anna printing "" requires
            // bernd to print "anna".
            QCOMPARE(halter[halter[0].isEmpty() ? 1 : 0], sieger);
            // Node 3 took part in neither race, so agreement there shows the lock was replicated.
            // Both counts equal `zeilen` only if no row carries the loser's name.
            for (int n : {1, 3}) {
                QCOMPARE(db.zahl(n, u"SELECT COUNT(*) FROM bauobjekt WHERE locking = '" + sieger + u"'"), zeilen);
                QCOMPARE(db.zahl(n, QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), zeilen);
            }
        }
    }

    // The writer's connection is cut in the middle of a unit's plan: the
    // other node sees nothing of it; written again, it sees all of it.
    void planAllesOderNichts_data()
    {
        QTest::addColumn<int>("schreibknoten");
        QTest::addColumn<int>("leseknoten");
        // The two rows swap the writing and reading nodes, so both directions of failover are
        // covered.
        QTest::newRow("auf Knoten 2, gelesen auf 3") << 2 << 3;
        QTest::newRow("auf Knoten 3, gelesen auf 2") << 3 << 2;
    }

    void planAllesOderNichts()
    {
        QFETCH(int, schreibknoten);
        QFETCH(int, leseknoten);
        ClusterDatenbank db;
        MeldungsRekorder rekorder;
        // The writer's node comes first, so after the cut the connection moves on to the reading
        // node, which is checked further below.
        const auto d = db.verbinde({schreibknoten, leseknoten});
        setzeDaten(d.get());
        const qint64 einheiten = db.zahl(leseknoten, QStringLiteral("SELECT COUNT(*) FROM bauobjekt"));
        const qint64 gewerke = db.zahl(leseknoten, QStringLiteral("SELECT COUNT(*) FROM gewerk"));
        int eingefuegt = 0;
        // Counts the trade inserts of the plan and cuts the session at the seventh, partway
        // through the unit's 13 trades.
        d->setzeBeobachter([&](const Anweisung& a) {
            if (a.name == u"GewerkEinfuegen" && ++eingefuegt == 7)
                db.trenneVerbindung(*d);
        });
        QVERIFY(!neueEinheit());
        // Removed so that the second insert runs without interference.
        d->setzeBeobachter(nullptr);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        // The unit count, the trade count and the absence of audit rows without a unit show that
        // nothing of the failed attempt arrived.
        QCOMPARE(db.zahl(leseknoten, QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), einheiten);
        QCOMPARE(db.zahl(leseknoten, QStringLiteral("SELECT COUNT(*) FROM gewerk")), gewerke);
        QCOMPARE(db.zahl(leseknoten, QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE ObjektID NOT IN "
                                                     "(SELECT ID FROM bauobjekt)")), 0);

        const auto e = neueEinheit();
        QVERIFY(e);
        QCOMPARE(d->knoten(), adresse(leseknoten));  // the next node took over
        const QString id = QString::number(e->ID);
        // Read on the writing node, which stayed up, so a complete plan replicated there shows 13
        // trades and 7 installments.
        QCOMPARE(db.zahl(schreibknoten, u"SELECT COUNT(*) FROM gewerk WHERE BauobjektID = " + id), 13);
        QCOMPARE(db.zahl(schreibknoten, u"SELECT COUNT(*) FROM rate WHERE BauobjektID = " + id), 7);
    }

    // Node 1 stops while a clerk works on it: the heartbeat that hits the
    // outage says so in the title, the next one runs on node 2 and says
    // that; what was saved before is all there.
    void knotenFaelltAus()
    {
        ClusterDatenbank db;
        MeldungsRekorder rekorder;
        const auto d = db.verbinde({1, 2, 3});
        setzeDaten(d.get());
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        QCOMPARE(Anmelden(QStringLiteral("demo"), QStringLiteral("demo")), Anmeldeergebnis::Angemeldet);
        auto fenster = std::make_unique<THauptseiteGUI>();
        fenster->SetStartupStatus(false);
        DialogeErzeugen(fenster.get());
        fenster->Polling();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Domaro - demo"));
        const auto einheit = TBauObjekt::Laden(2225);
        TEinzahlungenListe zahlungen = einheit->ZahlungenLesen();
        zahlungen.append({-1, QStringLiteral("01.03.2003"), 1234.56, QStringLiteral("vor dem Ausfall")});
        QVERIFY(einheit->ZahlungenSpeichern(zahlungen));

        // Stored before the guard is made, so the restart runs even when stopping failed or a
        // later check returns early.
        const bool gestoppt = ClusterDatenbank::stoppeKnoten(1);
        const auto wiederStarten = qScopeGuard([] { ClusterDatenbank::starteKnoten(); });
        QVERIFY(gestoppt);
        // The first heartbeat hits the stopped node and shows the outage title. The second
        // heartbeat runs through node 2 and names it in the title.
        fenster->Poll();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Parzo - VERBINDUNG ZUR DATENBANK UNTERBROCHEN!"));
        fenster->Poll();
        QCOMPARE(fenster->windowTitle(), u"Domaro - demo (Server " + adresse(2) + u')');
        QCOMPARE(d->knoten(), adresse(2));
        // Read on node 3: the payment saved before the stop survived the loss of node 1.
        QCOMPARE(db.zahl(3, QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE Bemerkung = 'vor dem Ausfall' "
                                           "AND Betrag = 1234.56")), 1);
        const QStringList bericht = Verbindungsbericht(db.quelle({1, 2, 3}), d->knoten());
        // Five lines: the unreachable node 1 has one line without an encryption line, and nodes 2
        // and 3 have two each. The cluster size is now 2.
        QCOMPARE(bericht.size(), 5);
        QVERIFY2(bericht[0].startsWith(adresse(1) + u" – nicht erreichbar: "), qPrintable(bericht[0]));
        QCOMPARE(bericht.mid(1), (QStringList{adresse(2) + u" – Synced, Clustergröße 2 (in Benutzung)",
                                              QStringLiteral("    unverschlüsselt"),
                                              adresse(3) + u" – Synced, Clustergröße 2",
                                              QStringLiteral("    unverschlüsselt")}));
        // Dialogs are freed before their window, and the settings only after both.
        DialogeFreigeben();
        fenster.reset();
        SetzeEinstellungen(nullptr);
    }

    // Node 2 commits a write to the row node 1's transaction has written
    // but not yet committed: node 1's transaction loses certification. Once
    // it runs again whole and succeeds; always losing, it is reported once.
    void zertifizierungskonflikt_data()
    {
        QTest::addColumn<int>("stoerungen");
        QTest::addColumn<int>("versucheErwartet");
        QTest::newRow("einmal") << 1 << 2;
        // With a disturbance in every attempt, all KonfliktVersuche attempts are used up and none
        // succeeds.
        QTest::newRow("immer") << TDaten::KonfliktVersuche << TDaten::KonfliktVersuche;
    }

    void zertifizierungskonflikt()
    {
        QFETCH(int, stoerungen);
        QFETCH(int, versucheErwartet);
        // Leer gives no tables, so the case creates its own one-row counter.
        ClusterDatenbank db(TestDatenbank::Leer);
        db.admin(1, QStringLiteral("CREATE TABLE zaehler (id INT PRIMARY KEY, n INT) ENGINE=InnoDB"));
        db.admin(1, QStringLiteral("INSERT INTO zaehler VALUES (1, 0)"));
        const auto a = db.verbinde({1});
        const auto b = db.verbinde({2});
        int versuche = 0;
        QString gemeldet;
        try {
            // inTransaktion runs the body again on a conflict, and versuche counts the runs. While
            // a's update on node 1 is uncommitted, b commits +100 through node 2, where a's row
            // lock does not exist, so a loses certification at commit.
            a->inTransaktion([&] {
                ++versuche;
                a->fuehreSqlAus(QStringLiteral("UPDATE zaehler SET n = n + 1 WHERE id = 1"));
                if (versuche <= stoerungen)
                    b->fuehreSqlAus(QStringLiteral("UPDATE zaehler SET n = n + 100 WHERE id = 1"));
            });
        } catch (const DatenbankFehler& f) {
            gemeldet = f.text;
        }
        QCOMPARE(versuche, versucheErwartet);
        // For example, in the "einmal" row, run 1 loses and run 2 succeeds, giving n = 100 × 1 + 1
        // = 101 on every node.
        const bool erfolgreich = stoerungen < TDaten::KonfliktVersuche;
        QCOMPARE(gemeldet.isEmpty(), erfolgreich);
        if (!erfolgreich)
            QVERIFY2(gemeldet.startsWith(u"Die Änderung kam mehrmals mit der eines anderen Arbeitsplatzes"),
                     qPrintable(gemeldet));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(db.zahl(n, QStringLiteral("SELECT n FROM zaehler")), 100 * stoerungen + (erfolgreich ? 1 : 0));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The same binary is both the test and the race worker. When started with a race task, it runs
    // sperrprobe and exits without testing.
    if (const auto aufgabe = wettlaufAufgabe())
        return sperrprobe(*aufgabe);
    // Keeps the application running when the main window of knotenFaelltAus is closed or freed.
    QApplication::setQuitOnLastWindowClosed(false);
    TestCluster test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cluster.moc"
