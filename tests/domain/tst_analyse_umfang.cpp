// An analysis reads its project with a number of statements that does not
// depend on the number of units: a project of 3 units and one of 30, each
// with parking objects, trades, installments, payments, contracts, land
// register entries with charges and subordinations, cost items and bookings,
// take the same statements for every operation.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Analyse.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"

#include <QTest>
#include <functional>

namespace {

// Project `projekt` of its own developer (the same number) with `einheiten`
// units: every third unsold, trades 1 to 2..4 finished, installments 1 and 2
// of sold units requested, one parking object per unit, every second one sold.
void erzeugeProjekt(TestDatenbank& db, int projekt, int einheiten)
{
    // The steps must run in this order, because later ones select rows inserted by earlier ones:
    // trades, installments, payments, contracts and land register entries come from the bauobjekt
    // rows, charges and subordinations from grundbucheintrag, and bookings from kostenposition.
    // IDs are built by pasting the project number in front of digits. For project 901, unit 7 gets
    // 901000 + 7 = 901007, and its parking object gets 901500 + 7 = 901507. Trade g takes digit g
    // of the GZR string as its installment number, so trade 5 gets 4. Unit 901007 has 901007 MOD 3
    // = 2, so its trades 1 to 4 are finished.
    const char* const schritte[] = {
        "INSERT INTO bautraeger (ID, Name1, Name2) VALUES (%P, 'Bauträger', '%P')",
        "INSERT INTO bauvorhaben (ID, Bezeichnung, Einheiten, Erbbau, GZR, Eigenfinanzierung, "
        "EigenfinanzierungProRoh, BautraegerID, abgeschlossen, Avalprozent) "
        "VALUES (%P, 'Projekt %P', %N, 'n', '1234444455667', 50000, 50, %P, 'n', 80)",
        "INSERT INTO erwerber (ID, Name1, Name2, Kundennummer) "
        "SELECT %P000 + seq, CONCAT('Käufer ', seq), 'Max', seq FROM seq_1_to_%N",
        "INSERT INTO bauobjekt (ID, Nr, Bezeichnung, Typ, Kaufpreis, Flaeche, ErwerberID, WEID, "
        "Buergschaft, BauvorhabenID) SELECT %P000 + seq, seq, CONCAT('Wohnung ', seq), 'WE', "
        "200000 + seq * 1000, 80, IF(seq MOD 3 = 0, 0, %P000 + seq), 0, 150000, %P FROM seq_1_to_%N",
        "INSERT INTO bauobjekt (ID, Nr, Bezeichnung, Typ, Kaufpreis, Flaeche, ErwerberID, WEID, "
        "Buergschaft, BauvorhabenID) SELECT %P500 + seq, seq, CONCAT('Platz ', seq), "
        "ELT(1 + seq MOD 4, 'GA', 'ST', 'TG', 'PA'), 10000, 0, IF(seq MOD 2 = 0, 0, %P000 + seq), "
        "%P000 + seq, 0, %P FROM seq_1_to_%N",
        "INSERT INTO gewerk (Name, Ratennummer, Betrag, Fertig, BauobjektID, Nummer, GewerkProzent) "
        "SELECT 'Gewerk', SUBSTRING('1234444455667', g.seq, 1), 1000 * g.seq, "
        "IF(g.seq <= 2 + o.ID MOD 3, 'j', 'n'), o.ID, g.seq, 0 FROM bauobjekt o JOIN seq_1_to_13 g "
        "WHERE o.BauvorhabenID = %P AND o.Typ = 'WE'",
        "INSERT INTO rate (Betrag, Nummer, Angefordert, BauobjektID) SELECT 5000 * r.seq, r.seq, "
        "IF(r.seq <= 2 AND o.ErwerberID <> 0, 'j', 'n'), o.ID FROM bauobjekt o JOIN seq_1_to_7 r "
        "WHERE o.BauvorhabenID = %P AND o.Typ = 'WE'",
        "INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
        "SELECT 30000, '01.10.2002', 'Rate', ID FROM bauobjekt WHERE BauvorhabenID = %P AND ErwerberID <> 0",
        "INSERT INTO kaufvertrag (Nr, Datum, Notar, BauobjektID) "
        "SELECT CONCAT(ID, '/2002'), '14.08.2002', 'Notar', ID FROM bauobjekt WHERE BauvorhabenID = %P",
        "INSERT INTO grundbucheintrag (Von, Blatt, BauobjektID, Amtsgericht) "
        "SELECT 'Kassel', ID, ID, 'Kassel' FROM bauobjekt WHERE BauvorhabenID = %P",
        "INSERT INTO grundschuld (Nr, Betrag, GrundbucheintragID) SELECT 1, 900000, e.ID "
        "FROM grundbucheintrag e JOIN bauobjekt o ON e.BauobjektID = o.ID WHERE o.BauvorhabenID = %P",
        "INSERT INTO vorrangseinraeumung (Datum, Betrag, Name, GrundbucheintragID) "
        "SELECT '01.01.2003', 1000, 'Bank', e.ID FROM grundbucheintrag e JOIN bauobjekt o "
        "ON e.BauobjektID = o.ID WHERE o.BauvorhabenID = %P",
        "INSERT INTO kostenposition (Kostenbezeichnung, Kosten, bisRohPro, BauvorhabenID) VALUES "
        "('Grundstück', 100000, 100, %P), ('Zinsen', 20000, 50, %P), ('Rohbau', 500000, 80, %P)",
        "INSERT INTO sollumsatz (Betrag, Datum, Lim, BauvorhabenID, KostenpositionsID, Bezeichnung) "
        "SELECT 10000, '01.01.2003', 10000, %P, ID, Kostenbezeichnung FROM kostenposition "
        "WHERE BauvorhabenID = %P",
        "INSERT INTO bteinzahlung (Betrag, Datum, BauvorhabenID, Bezeichnung) "
        "VALUES (5000, '01.01.2003', %P, 'Einlage')",
    };
    // Placeholders are replaced as plain text, so "%P000" turns into a longer number such as
    // 901000 rather than a separate value. Neither placeholder contains the other, so the order of
    // the two replacements does not matter.
    for (const char* sql : schritte)
        db.admin(QString::fromUtf8(sql)
                     .replace(QStringLiteral("%P"), QString::number(projekt))
                     .replace(QStringLiteral("%N"), QString::number(einheiten)));
}

using Operation = std::function<void(TAnalyse&)>;

// The statements of creating the analysis and running `operation` on project `projekt`.
int anweisungen(TestDatenbank& db, int projekt, const Operation& operation)
{
    // Developer and project are built before the observer is set, so any statements their
    // construction issues are not counted.
    const TBautraeger bautraeger(projekt);
    const TBauvorhaben bauvorhaben(projekt);
    int anzahl = 0;
    // The callback runs once for each statement executed through db.daten(). It holds anzahl by
    // reference, so it is cleared again before anzahl goes out of scope.
    db.daten().setzeBeobachter([&](const Anweisung&) { ++anzahl; });
    // Constructing the analysis is counted too; this is the whole measurement for the "Erzeugen"
    // entry, whose operation does nothing.
    TAnalyse analyse(bautraeger, bauvorhaben);
    operation(analyse);
    db.daten().setzeBeobachter(nullptr);
    return anzahl;
}

}  // namespace

class TestAnalyseUmfang : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gleichVieleAnweisungenFuer3Und30Einheiten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder meldungen;
        // Settings are installed before any analysis is built and are removed at the end, so later
        // tests do not see them.
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        erzeugeProjekt(db, 901, 3);
        erzeugeProjekt(db, 902, 30);
        // Project 902 has unit IDs 902001 to 902030, so ID DIV 1000 = 902 picks exactly those.
        // With 30 units times 13 trades the count is 390, which proves the larger project really
        // exists before any counts are compared.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk WHERE BauobjektID DIV 1000 = 902")), 390);

        // Each entry pairs a name for failure messages with one call. The arguments 50, true, -1
        // and false are passed as given.
        const std::pair<const char*, Operation> operationen[] = {
            {"Erzeugen", [](TAnalyse&) {}},
            {"KreditBisRohbau", [](TAnalyse& a) { a.KreditBisRohbau(); }},
            {"KreditNachRohbau", [](TAnalyse& a) { a.KreditNachRohbau(); }},
            {"RohbauFertig", [](TAnalyse& a) { a.RohbauFertig(); }},
            {"ZahlungsuebersichtBerechnen", [](TAnalyse& a) { a.ZahlungsuebersichtBerechnen(); }},
            {"KreditbedarfBerechnen(50)", [](TAnalyse& a) { a.KreditbedarfBerechnen(50); }},
            {"KreditNachRohbauDaten(voll)", [](TAnalyse& a) { a.KreditNachRohbauDaten(true); }},
            {"BreakEvenDaten", [](TAnalyse& a) { a.BreakEvenDaten(); }},
            {"GrundschuldbewertungDaten", [](TAnalyse& a) { a.GrundschuldbewertungDaten(); }},
            {"BeleihungswertDaten", [](TAnalyse& a) { a.BeleihungswertDaten(-1); }},
            {"MindestVerkaufDaten", [](TAnalyse& a) { a.MindestVerkaufDaten(); }},
            {"BTStatusBerechnen", [](TAnalyse& a) { a.BTStatusBerechnen(false); }},
            {"GrundbuchlisteBerechnen", [](TAnalyse& a) { a.GrundbuchlisteBerechnen(); }},
            {"KundenlisteBerechnen", [](TAnalyse& a) { a.KundenlisteBerechnen(); }},
        };
        // Every operation gets a fresh analysis for each project, so state cached by one call
        // cannot lower the count of the next.
        for (const auto& [name, operation] : operationen) {
            const int klein = anweisungen(db, 901, operation);
            const int gross = anweisungen(db, 902, operation);
            // Requiring a count above zero keeps a silent observer from passing as 0 == 0.
            QVERIFY2(klein > 0, name);
            QVERIFY2(klein == gross, qPrintable(QStringLiteral("%1: %2 für 3, %3 für 30 Einheiten")
                                                    .arg(QString::fromUtf8(name)).arg(klein).arg(gross)));
        }
        // The figures come from the units all the same.
        TAnalyse gross{TBautraeger(902), TBauvorhaben(902)};
        // Thirty rows matches the 30 units of project 902, so counting statements did not cost any
        // data.
        QCOMPARE(gross.ZahlungsuebersichtBerechnen().Zeilen.size(), std::size_t(30));
        QCOMPARE(gross.GrundbuchlisteBerechnen().size(), std::size_t(30));
        // Ten unsold means seq 3, 6, …, 30, the units stored with ErwerberID 0.
        QCOMPARE(gross.BTStatusBerechnen(false).front().AnzahlUnverkauft, 10);
        // Neither project may have caused a message to the user.
        QCOMPARE(meldungen.gezeigt.size(), 0);
        SetzeEinstellungen(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestAnalyseUmfang)
#include "tst_analyse_umfang.moc"
