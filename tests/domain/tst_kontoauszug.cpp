// Bank statements against the demo set: what each entry of the demo
// project's account is proposed for and why, the booking to the cent with
// what it leaves alone, the references that keep an entry from being
// booked twice (the same file again, files that overlap, another desk at
// the same moment), locks of other clerks, a connection cut while booking,
// and the statements it takes.

#include "Arbeitsplatz.h"
#include "Camtmuster.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Bauvorhaben.h"
#include "domain/Kontoauszug.h"
#include "platform/core/Datum.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Bank code passed to every Laden call; the entries' references in the shown statements begin with
// A:, and the entries are read as belonging to the demo project's account.
constexpr auto bankleitzahl = "36071323";

// Parses the generated statement into entries. Any parse error stops the whole test run through
// qFatal rather than failing one test. The file name is carried into duplicate hints, e.g.
// „di-mi.xml“ in jederUmsatzNurEinmal.
QList<CamtUmsatz> umsaetze(const std::vector<Musterauszug>& auszuege, const QString& datei = QStringLiteral("mai.xml"))
{
    const CamtAuszug a = CamtLesen(camtXml(auszuege), datei);
    if (!a.fehler.isEmpty())
        qFatal("%s", qPrintable(a.fehler));
    return a.umsaetze;
}

// "stand | target | reason" of every entry.
QStringList zeilen(const TKontoauszug& k)
{
    // Indexed by int(u.stand), so these six names must stay in the order of Umsatzstand's values.
    static const char* const staende[] = {"buchbar", "gebucht", "doppelt", "Lastschrift", "fremdes Konto",
                                          "nicht buchbar"};
    QStringList z;
    // Target and reason appear only for bookable entries; any other entry shows an empty target
    // and its hint, e.g. "Lastschrift |  | Belastung".
    for (const TKontoumsatz& u : k.Umsaetze())
        z << QStringLiteral("%1 | %2 | %3")
                 .arg(QString::fromLatin1(staende[int(u.stand)]),
                      u.stand == Umsatzstand::Buchbar ? k.ZielText(u.ziel) : QString(),
                      u.stand == Umsatzstand::Buchbar ? u.vorschlag.grund : u.hinweis);
    return z;
}

// Linear search by bank reference, so tests do not depend on the order in which Laden sorts
// entries. An unknown reference ends the run through qFatal.
qsizetype mitReferenz(const TKontoauszug& k, const QString& referenz)
{
    for (qsizetype i = 0; i < qsizetype(k.Umsaetze().size()); ++i)
        if (k.Umsaetze()[std::size_t(i)].camt.referenz == referenz)
            return i;
    qFatal("kein Umsatz %s", qPrintable(referenz));
}

// Builds a unit target with the given bauobjekt ID.
TZiel einheit(int id)
{
    return {TZiel::Einheit, id};
}

}  // namespace

class TestKontoauszug : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatenbank> db;
    // Recreated in init and dropped in cleanup, so each test starts with an empty list of shown
    // messages.
    std::unique_ptr<MeldungsRekorder> meldungen;

    // The first column of the first row as text: decimals as the server writes them.
    QString text(const QString& sql)
    {
        // Uses the test database's connection, not the one the code under test may have switched
        // to, so checks see committed rows only.
        QSqlQuery q(db->daten().verbindung());
        // Without high precision a DECIMAL would come back as a double and lose its exact text,
        // e.g. "129288.17".
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("(keine Zeile)");
        return q.value(0).toString();
    }

    void alsDemo()
    {
        // Sets both the application's user and the database session's user; the lock columns then
        // read 'demo'.
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        db->daten().setzeAnwender(QStringLiteral("demo"));
    }

private Q_SLOTS:
    void init() { meldungen = std::make_unique<MeldungsRekorder>(); }
    void cleanup()
    {
        // Points the shared data back at this test's database before it is destroyed, since a test
        // may have left another desk's connection active through Arbeitsplatz::aktiv.
        setzeDaten(db ? &db->daten() : nullptr);
        SetzeAktuellenAnwender(nullptr);
        db.reset();
        meldungen.reset();
    }

    void zuordnung_data()
    {
        QTest::addColumn<QStringList>("auftraggeber");
        QTest::addColumn<QString>("zweck");
        QTest::addColumn<int>("ziel");  // unit ID, 1 for the developer, 0 for none
        QTest::addColumn<QString>("grund");
        const QStringList niemand{QStringLiteral("Max Mustermann")};
        // The customer number has to stand as a word of its own: 47112 in the next row does not
        // match the number 4711.
        QTest::newRow("Kundennummer") << niemand << "Rate KD 4711 " << 11 << "Kundennummer 4711 im Verwendungszweck";
        QTest::newRow("Kundennummer als Teil") << niemand << "Beleg 47112" << 0 << "";
        QTest::newRow("Bezeichnung") << niemand << "Rate Whg. 2.OG links" << 12 << "Einheit „2.OG links“ im Verwendungszweck";
        // "03" and "we3" both resolve to unit number 3, so leading zeros and a number glued to a
        // prefix still match.
        QTest::newRow("Nummer") << niemand << "WE-Nr. 03, 2. Rate" << 13 << "Einheit Nr. 3 im Verwendungszweck";
        QTest::newRow("Nummer angehängt") << niemand << "we3 Rate" << 13 << "Einheit Nr. 3 im Verwendungszweck";
        // Upper case, swapped order and folded umlauts all match the owner's name, as does the
        // spelling without umlauts in the next row.
        QTest::newRow("Name mit Umlaut") << QStringList{"SCHAEFER JUERGEN"} << "" << 12 << "Name Jürgen Schäfer als Auftraggeber";
        QTest::newRow("Name ohne Umlaut") << QStringList{"Schafer, Jurgen"} << "" << 12 << "Name Jürgen Schäfer als Auftraggeber";
        // Of several payer names, the last is the one matched; the first here names no owner.
        QTest::newRow("letzter Auftraggeber") << QStringList{"Sparkasse", "Jürgen Schäfer"} << "" << 12
                                             << "Name Jürgen Schäfer als Auftraggeber";
        QTest::newRow("Name im Text") << niemand << "fuer Jürgen Schäfer" << 12 << "Name Jürgen Schäfer im Verwendungszweck";
        // A surname alone matches when it is long enough; the three-letter surname alone in the
        // next row does not, nor does a surname that is only the start of a longer word.
        QTest::newRow("nur Nachname") << QStringList{"K. Weißenborn"} << "" << 13 << "Name Weißenborn als Auftraggeber";
        QTest::newRow("kurzer Nachname allein") << QStringList{"P. Ott"} << "" << 0 << "";
        QTest::newRow("Name als Teil eines Worts") << QStringList{"Anna Ottmann"} << "" << 0 << "";
        QTest::newRow("Bauträger") << QStringList{"NEUBAU GMBH"} << "Eigenmittel" << 1 << "Auftraggeber ist der Bauträger Neubau GmbH";
        // A customer number in the purpose wins over a matching payer name.
        QTest::newRow("Kundennummer schlägt Namen") << QStringList{"Jürgen Schäfer"} << "Kd 4711" << 11
                                                    << "Kundennummer 4711 im Verwendungszweck";
        // Units 11 and 14 share an owner, so the name fits both equally: no target, and the reason
        // lists both candidates.
        QTest::newRow("zwei gleich gut") << QStringList{"Anna Ott"} << "" << 0 << "mehrdeutig: 1 - EG links, 4 - DG";
        QTest::newRow("nichts") << niemand << "Miete Mai" << 0 << "";
    }

    // The proposal alone, for a project of invented units.
    void zuordnung()
    {
        QFETCH(QStringList, auftraggeber);
        QFETCH(QString, zweck);
        QFETCH(int, ziel);
        QFETCH(QString, grund);
        // Project 834 with the developer's name as its third field; the developer row expects a
        // target of kind Bautraeger carrying this project ID.
        TKontoprojekt p{834, QStringLiteral("Lindenhof"), QStringLiteral("Neubau GmbH"), QString(), {}};
        p.Einheiten = {{11, "1", "EG links", "4711", "Ott", "Anna", ""},
                       {12, "2", "2.OG links", "4712", "Schäfer", "Jürgen", ""},
                       {13, "3", "EG rechts", "4713", "Weißenborn", "Karl", ""},
                       {14, "4", "DG", "4714", "Ott", "Anna", ""}};
        const TVorschlag v = TZuordner(p).Vorschlagen(auftraggeber, zweck);
        // Decodes the ziel column: 0 is the default TZiel, 1 the developer of project 834, any
        // other value a unit ID.
        const TZiel erwartet = ziel == 0 ? TZiel() : ziel == 1 ? TZiel{TZiel::Bautraeger, 834} : einheit(ziel);
        QCOMPARE(v.ziel.art, erwartet.art);
        QCOMPARE(v.ziel.id, erwartet.id);
        QCOMPARE(v.grund, grund);
    }

    // The demo statement: proposals with reasons, the rest greyed; "Buchen"
    // books the four chosen entries to the cent and nothing else.
    void demoauszugVorschlagenUndBuchen()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        alsDemo();
        TKontoauszug k;
        // Loads the demo statement; the proposal, greying and locking all happen here, before any
        // booking.
        k.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
        // Seven entries: four proposed, one bookable without a target, one debit and one entry for
        // an account no project owns.
        QCOMPARE(zeilen(k),
                 QStringList({"buchbar | 2 - EG links (Schäfer, Jürgen) | Kundennummer 4711202 im Verwendungszweck",
                              "buchbar | 5 - 2.OG rechts (Krüger, Stefan) | Einheit „2.OG rechts“ im Verwendungszweck",
                              "buchbar | 6 - 2.OG links (Meier, Claudia) | Name Claudia Meier als Auftraggeber",
                              "buchbar | Bauträger Neubau GmbH | Auftraggeber ist der Bauträger Neubau GmbH",
                              "buchbar | nicht zugeordnet | ",
                              "Lastschrift |  | Belastung",
                              "fremdes Konto |  | Konto DE69 3607 1323 0999 8887 77 gehört zu keinem Bauvorhaben"}));
        QCOMPARE(k.Projekte().front().Bezeichnung, QStringLiteral("Wohnpark Am Lindenhof"));
        // The bookable entry without a target is not chosen, so four entries totalling 11646268
        // cents (116462.68) are counted.
        const TKontoauszug::Summe gewaehlt = k.Gewaehlt();
        QCOMPARE(gewaehlt.anzahl, 4);
        QCOMPARE(gewaehlt.cent, qint64(11646268));
        // The proposed targets are held while the statement is open.
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM bauobjekt WHERE locking = 'demo'")),
                 QStringLiteral("2226,2229,2297"));
        QCOMPARE(text(QStringLiteral("SELECT locking FROM bauvorhaben WHERE ID = 834")), QStringLiteral("demo"));

        int anweisungen = 0;
        // Counts every statement the booking sends; cleared again right after, so later queries of
        // this test are not counted.
        db->daten().setzeBeobachter([&](const Anweisung&) { ++anweisungen; });
        const TKontoauszug::Summe gebucht = k.Buchen();
        db->daten().setzeBeobachter({});
        QCOMPARE(gebucht.anzahl, 4);
        QCOMPARE(gebucht.cent, qint64(11646268));
        // 4 booked entries times 3 statements each gives 12.
        QCOMPARE(anweisungen, 3 * 4);  // the payment, its ID, the reference

        // "bislang gezahlt" of the three units, to the cent.
        const auto gezahlt = [&](int einheit) {
            return text(QStringLiteral("SELECT SUM(Betrag) FROM einzahlung WHERE BauobjektID = %1").arg(einheit));
        };
        // Sums include the payments the demo set already had, so they check the new amount is
        // added to the cent.
        QCOMPARE(gezahlt(2226), QStringLiteral("129288.17"));
        QCOMPARE(gezahlt(2229), QStringLiteral("211956.01"));
        QCOMPARE(gezahlt(2297), QStringLiteral("162046.50"));
        // The newest payment of unit 2226 carries the booking day, the amount and the entry's
        // purpose as remark.
        QCOMPARE(text(QStringLiteral("SELECT CONCAT(Datum, '|', Betrag, '|', Bemerkung) FROM einzahlung "
                                     "WHERE BauobjektID = 2226 ORDER BY ID DESC")),
                 QStringLiteral("02.05.2024|42144.17|Kaufpreisrate 3 Kd.-Nr. 4711202"));
        QCOMPARE(text(QStringLiteral("SELECT CONCAT(Datum, '|', Betrag, '|', Bezeichnung) FROM bteinzahlung "
                                     "WHERE BauvorhabenID = 834")),
                 QStringLiteral("02.05.2024|25000.00|Eigenmittel Mai"));
        // Nothing for the unknown debtor, the debit and the other account.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 13);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung")), 1);
        // Each booked entry keeps its reference beside its payment.
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Referenz, '>', Zahlungsart) ORDER BY Referenz) "
                                     "FROM kontoauszugbuchung WHERE Konto = 'DE74360713230258441930'")),
                 QStringLiteral("A:R-1>einzahlung,A:R-2>einzahlung,A:R-3>einzahlung,A:R-4>bteinzahlung"));
        // Each unit reference points at an existing payment with the same amount.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM kontoauszugbuchung k JOIN einzahlung e ON "
                                         "e.ID = k.ZahlungID AND k.Zahlungsart = 'einzahlung' AND e.Betrag = k.Betrag")),
                 3);
        // The audit trail names the clerk for every payment booked.
        const QString trail = QStringLiteral("FROM protokoll p JOIN kontoauszugbuchung k ON p.Tabelle = k.Zahlungsart "
                                             "AND p.Datensatz = k.ZahlungID WHERE p.Art = 'Neu'");
        QCOMPARE(text(u"SELECT GROUP_CONCAT(DISTINCT p.Anwender) " + trail), QStringLiteral("demo"));
        QCOMPARE(db->zahl(u"SELECT COUNT(*) " + trail), 4);
        // After booking, the first entry's hint names the booking day and the clerk.
        QVERIFY(k.Umsaetze()[0].hinweis.startsWith(u"bereits gebucht am " + datum::heute() + u" von demo"));

        // Releases every lock the statement held; no unit or project stays locked afterwards.
        k.Freigeben();
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
        QVERIFY(meldungen->gezeigt.isEmpty());
    }

    // The same file again, and two files that overlap by a day: each entry
    // is booked once.
    void jederUmsatzNurEinmal()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        alsDemo();
        {
            TKontoauszug k;
            k.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
            QCOMPARE(k.Buchen().anzahl, 4);
        }
        TKontoauszug wieder;
        wieder.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
        // The stored references mark the first four entries as booked on reload.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(wieder.Umsaetze()[std::size_t(i)].stand, Umsatzstand::Gebucht);
            QVERIFY(wieder.Umsaetze()[std::size_t(i)].hinweis.startsWith(u"bereits gebucht am "));
        }
        // Nothing chosen and nothing booked; the payment count stays at 13.
        QCOMPARE(wieder.Gewaehlt().anzahl, 0);
        QCOMPARE(wieder.Buchen().anzahl, 0);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 13);
        wieder.Freigeben();

        // Tuesday and Wednesday, then Wednesday and Thursday, with the
        // entry references the bank repeats for the same day.
        const auto tag = [](const char* datum, const char* ref, const char* betrag) {
            Musterumsatz u;
            u.buchungstag = QString::fromLatin1(datum);
            u.eintragsreferenz = QString::fromLatin1(ref);
            u.betrag = QString::fromLatin1(betrag);
            u.auftraggeber = QStringLiteral("Claudia Meier");
            return u;
        };
        const QString iban = QString::fromLatin1(demoIban);
        // Both files are loaded together as one statement of four entries; the Wednesday entry is
        // in both.
        QList<CamtUmsatz> beide = umsaetze({{iban, {tag("2024-05-07", "1", "10.00"), tag("2024-05-08", "1", "20.00")}}},
                                           QStringLiteral("di-mi.xml"));
        beide += umsaetze({{iban, {tag("2024-05-08", "1", "20.00"), tag("2024-05-09", "1", "30.00")}}},
                          QStringLiteral("mi-do.xml"));
        TKontoauszug zwei;
        zwei.Laden(beide, QString::fromLatin1(bankleitzahl));
        // Entry 2 is the second file's copy of Wednesday, recognised by day and reference, and
        // points back at the first file.
        QCOMPARE(zwei.Umsaetze()[2].stand, Umsatzstand::Doppelt);
        QCOMPARE(zwei.Umsaetze()[2].hinweis, QStringLiteral("doppelt: schon in „di-mi.xml“"));
        // 10.00 + 20.00 + 30.00 = 6000 cents; the duplicate 20.00 is left out.
        QCOMPARE(zwei.Buchen().cent, qint64(6000));
        zwei.Freigeben();
        TKontoauszug nochmal;
        // Loading the second file alone again finds both its entries already booked.
        nochmal.Laden(umsaetze({{iban, {tag("2024-05-08", "1", "20.00"), tag("2024-05-09", "1", "30.00")}}}),
                      QString::fromLatin1(bankleitzahl));
        QCOMPARE(nochmal.Gewaehlt().anzahl, 0);
        // 162046.50 from the demo booking plus 60.00 gives 162106.50, so Wednesday was booked
        // once.
        QCOMPARE(text(QStringLiteral("SELECT SUM(Betrag) FROM einzahlung WHERE BauobjektID = 2297")),
                 QStringLiteral("162106.50"));
    }

    void nichtBuchbar_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("hinweis");
        // Each row changes one field of an otherwise bookable entry and names the hint that field
        // alone must cause.
        QTest::newRow("Dollar") << "waehrung" << "USD" << "Währung USD statt EUR";
        QTest::newRow("drei Nachkommastellen") << "betrag" << "100.005" << "Betrag „100.005“ ist nicht auf den Cent genau";
        QTest::newRow("vorgemerkt") << "status" << "PDNG" << "Status PDNG: noch nicht gebucht";
        QTest::newRow("Storno") << "storno" << "true" << "Rückbuchung (Storno)";
        QTest::newRow("ohne Buchungstag") << "buchungstag" << "" << "ohne Buchungstag";
        QTest::newRow("ohne Referenz") << "bankreferenz" << "" << "ohne eindeutige Referenz der Bank";
        // Too large an amount is refused as too large, not parsed into a wrong sum.
        QTest::newRow("zu groß") << "betrag" << "10000000000.00" << "Betrag zu groß";
        QTest::newRow("andere Bank") << "iban" << "DE35500500000001234567" << "Konto DE35 5005 0000 0001 2345 67 gehört zu keinem Bauvorhaben";
        // An account number with a wrong check digit is reported like an account no project owns.
        QTest::newRow("Prüfziffer falsch") << "iban" << "DE75360713230258441930" << "Konto DE75 3607 1323 0258 4419 30 gehört zu keinem Bauvorhaben";
    }

    // Greyed with the reason, never proposed, never booked.
    void nichtBuchbar()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(QString, hinweis);
        db = std::make_unique<TestDatenbank>();
        alsDemo();
        Musterumsatz u;
        // Defaults give the entry a bank reference and a payer name the demo set would propose, so
        // only the changed field can grey it.
        u.bankreferenz = QStringLiteral("X-1");
        u.auftraggeber = QStringLiteral("Claudia Meier");
        QString iban = QString::fromLatin1(demoIban);
        if (feld == u"waehrung") u.waehrung = wert;
        if (feld == u"betrag") u.betrag = wert;
        if (feld == u"status") u.status = wert;
        if (feld == u"storno") u.storno = true;
        if (feld == u"buchungstag") u.buchungstag = wert;
        if (feld == u"bankreferenz") u.bankreferenz = wert;
        // Replaces the statement's own account, not a field of the entry.
        if (feld == u"iban") iban = wert;
        TKontoauszug k;
        k.Laden(umsaetze({{iban, {u}}}), QString::fromLatin1(bankleitzahl));
        QCOMPARE(k.Umsaetze()[0].hinweis, hinweis);
        QVERIFY(k.Umsaetze()[0].stand != Umsatzstand::Buchbar);
        QCOMPARE(k.Umsaetze()[0].ziel.art, TZiel::Keins);
        QCOMPARE(k.Buchen().anzahl, 0);
        // The demo set's 10 payments stay untouched.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 10);
        // A greyed entry takes no lock.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
    }

    // A unit or project another clerk has open shows his name and is not
    // booked; another target can be chosen, and its lock is taken while the
    // one no entry needs any more is given up.
    void fremdeSperren()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        // The second desk locks unit 2226 and project 834 first; Sperren returns an empty string
        // when the lock is taken.
        Arbeitsplatz anna(*db, QStringLiteral("anna"));
        anna.aktiv();
        QCOMPARE(TBauObjekt::Sperren(2226), QString());
        QCOMPARE(TBauvorhaben::Sperren(834), QString());
        // Switches the shared data back to the demo desk's connection before the statement is
        // opened.
        setzeDaten(&db->daten());
        alsDemo();
        TKontoauszug k;
        k.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
        const qsizetype schaefer = mitReferenz(k, QStringLiteral("A:R-1"));
        const qsizetype bautraeger = mitReferenz(k, QStringLiteral("A:R-4"));
        QCOMPARE(k.GesperrtVon(schaefer), QStringLiteral("anna"));
        QCOMPARE(k.GesperrtVon(bautraeger), QStringLiteral("anna"));
        QVERIFY(!k.Waehlbar(schaefer) && !k.Umsaetze()[std::size_t(schaefer)].buchen);
        // Of four proposed entries, the two whose targets the other desk holds are left out,
        // leaving two.
        QCOMPARE(k.Gewaehlt().anzahl, 2);

        // Meier's payment goes to the unit of Weißenborn instead.
        const qsizetype meier = mitReferenz(k, QStringLiteral("A:R-3"));
        // Choosing unit 2225 locks it for demo and releases 2297, which no entry targets any more.
        k.SetzeZiel(meier, einheit(2225));
        QVERIFY(k.Umsaetze()[std::size_t(meier)].buchen);
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ID, ':', locking) ORDER BY ID) FROM bauobjekt "
                                     "WHERE ID IN (2225, 2226, 2297)")),
                 QStringLiteral("2225:demo,2226:anna,2297:"));
        // A target another clerk holds cannot be booked, and stays his.
        k.SetzeZiel(meier, einheit(2226));
        QCOMPARE(k.GesperrtVon(meier), QStringLiteral("anna"));
        QVERIFY(!k.Umsaetze()[std::size_t(meier)].buchen);
        k.SetzeBuchen(meier, true);
        QVERIFY(!k.Umsaetze()[std::size_t(meier)].buchen);
        k.SetzeZiel(meier, einheit(2225));
        k.SetzeBuchen(meier, false);  // left out

        // Only the 2.OG rechts entry remains chosen, so payments go from 10 to 11 and nothing
        // reaches bteinzahlung.
        QCOMPARE(k.Buchen().anzahl, 1);  // only 2.OG rechts
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 11);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung")), 0);
        k.Freigeben();
        // After release only the other desk's locks remain.
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(locking ORDER BY ID) FROM bauobjekt WHERE locking <> ''")),
                 QStringLiteral("anna"));
        QCOMPARE(text(QStringLiteral("SELECT locking FROM bauvorhaben WHERE ID = 834")), QStringLiteral("anna"));
    }

    // The connection goes while the third payment is written: nothing is
    // booked, the choice stays, and the second try books each entry once.
    void verbindungWeg()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        alsDemo();
        TKontoauszug k;
        k.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
        // Gives the unassigned entry a unit, so five entries are chosen.
        k.SetzeZiel(mitReferenz(k, QStringLiteral("A:R-5")), einheit(2228));
        int eingefuegt = 0;
        // Cuts the connection when the third payment is about to be inserted.
        db->daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name == u"EinzahlungenEinfuegen" && ++eingefuegt == 3)
                db->trenneVerbindung(db->daten());
        });
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, k.Buchen());
        db->daten().setzeBeobachter({});
        // The two payments already written are gone too: the booking is all or nothing, references
        // included.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 10);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM kontoauszugbuchung")), 0);
        // The choice and the chosen target survive the failure.
        QCOMPARE(k.Gewaehlt().anzahl, 5);
        QCOMPARE(k.Umsaetze()[4].ziel.id, 2228);

        // The second try books all five: four unit payments make 14, the developer's goes to
        // bteinzahlung, and five references are stored.
        QCOMPARE(k.Buchen().anzahl, 5);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 14);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM kontoauszugbuchung")), 5);
        // Booking again finds every entry booked.
        QCOMPARE(k.Buchen().anzahl, 0);
    }

    // Two desks give the same entry to different units at the same time:
    // the reference lets only the first booking in; the second books
    // nothing and shows the entry as booked.
    void zweiArbeitsplaetzeZugleich()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        alsDemo();
        TKontoauszug demo;
        demo.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
        const qsizetype unbekannt = mitReferenz(demo, QStringLiteral("A:R-5"));
        // Demo gives the unassigned entry to unit 2225, its desk holding the other targets through
        // their locks.
        demo.SetzeZiel(unbekannt, einheit(2225));

        Arbeitsplatz anna(*db, QStringLiteral("anna"));
        anna.aktiv();
        TKontoauszug annas;
        annas.Laden(umsaetze(demoKontoauszug()), QString::fromLatin1(bankleitzahl));
        // The other desk gives the same entry to unit 2228; only this entry is free for it.
        annas.SetzeZiel(unbekannt, einheit(2228));
        QCOMPARE(annas.Gewaehlt().anzahl, 1);  // demo holds the rest

        // Back to demo's connection and user to book first.
        setzeDaten(&db->daten());
        alsDemo();
        QCOMPARE(demo.Buchen().anzahl, 5);
        demo.Freigeben();

        anna.aktiv();
        // The second desk's insert is refused through the stored reference, raising
        // DatenbankFehler and booking nothing.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, annas.Buchen());
        // The entry booked by the other desk in the meantime is counted and now shows as booked.
        QCOMPARE(annas.InzwischenGebucht(), 1);
        QCOMPARE(annas.Umsaetze()[std::size_t(unbekannt)].stand, Umsatzstand::Gebucht);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID = 2228")), 0);
        // Unit 2225 holds four payments in all, including demo's booking of the entry.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID = 2225")), 4);
        annas.Freigeben();
    }
};

QTEST_GUILESS_MAIN(TestKontoauszug)
#include "tst_kontoauszug.moc"
