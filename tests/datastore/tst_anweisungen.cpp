// Every statement of the catalogue: its parameters match its placeholders,
// and it runs against the demo database with the row count the demo data fixes.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Anweisungen.h"

#include <QSet>
#include <QTest>

namespace {

// One row of the catalogue check: a statement, its parameter values and the result the demo data
// must give.
struct Fall {
    // Looked up through findeAnweisung, and also used as the data row's name.
    const char* anweisung;
    const char* werte;   // "name=wert;name=wert"; unnamed parameters get 1
    // A negative value skips the count check, because jedeAnweisungLaeuft compares only when
    // zeilen >= 0.
    qint64 zeilen;       // rows read, or rows matched by an executed statement
    // Compared through zahlOderText, so "1062000" matches "1062000.00". nullptr turns into an
    // empty string, and no comparison is made.
    const char* erster;  // expected column 0 of row 0, or nullptr
};

// Demo data: developer 212, project 834, flat 2225 of buyer 190 with parking
// 2231 and 2618, land register entry 701 with charge 801 and subordinations
// 901/902, cost item 490, planned turnover 1101, trade 1001, installment 1201.
const Fall faelle[] = {
    {"BautraegerAbfragen", "", 1, nullptr},
    {"BautraegerEinlesen", "id=212", 1, nullptr},
    {"BautraegerEinfuegen", "Name1=Test", 1, nullptr},
    {"BautraegerAktualisieren", "id=212", 1, nullptr},
    {"BautraegerLoeschen", "id=212", 1, nullptr},
    {"BauvorhabenAbfragen", "id=212;Abgeschlossen=n", 1, nullptr},
    {"BauvorhabenEinlesen", "BAUVORHABEN_ID=834", 1, nullptr},
    {"BauvorhabenEinfuegen", "Abgeschlossen=n", 1, nullptr},
    {"BauvorhabenAktualisieren", "Bauvorhaben_ID=834", 1, nullptr},
    {"BauvorhabenBemerkungAktualisieren", "Bauvorhaben_ID=834;Bemerkung=Neu", 1, nullptr},
    {"LoescheBauvorhaben", "id=834", 1, nullptr},
    {"BauvorhabenLoeschen", "id=834", 1, nullptr},
    {"AnzahlBauvorhabenDesBautraegers", "BautraegerID=212", 1, "1"},
    {"BauobjekteDesBauvorhabens", "bauvorhabenid=834", 12, nullptr},
    {"BauobjekteEinlesen", "ErwerberID=190", 3, nullptr},
    {"BauobjektEinlesen", "id=2225", 1, nullptr},
    {"Wohneinheit_BauvorhabenEinlesen", "BauvorhabenID=834", 6, nullptr},
    {"Stellplatz_BauvorhabenEinlesen", "BauvorhabenID=834", 6, nullptr},
    {"ErsteWEeinesBV", "bauvorhabenid=834", 6, "2225"},
    {"ErwerberIDZurWEID", "WEID=2225", 1, "190"},
    {"StellplaetzeZuWE", "WEID=2225", 2, nullptr},
    {"StellplaetzeVonWELoesen", "WEID=2225", 2, nullptr},
    {"BauobjektEinfuegen", "Typ=WE", 1, nullptr},
    {"BauobjektAktualisieren", "BauobjektID=2225;Typ=WE", 1, nullptr},
    {"WohneinheitZahlungsdatenAktualisieren", "BauobjektID=2225;Kaufpreis=150250.01;Buergschaft=1;Valuta=0;Avalkontonummer=1", 1, nullptr},
    {"WohneinheitTabellenspaltenAktualisieren", "BauobjektID=2225;KaufpreisNeu=1;Kaufpreis=150000", 1, nullptr},
    {"StellplatzTabellenspaltenAktualisieren", "BauobjektID=2231;WEIDNeu=1;WEID=0", 1, nullptr},
    {"LoescheBauobjekt", "BauobjektID=2225", 1, nullptr},
    {"AlleBauobjekteLoeschen", "bauvorhabenid=834", 12, nullptr},
    {"AnzahlWE", "ID=834", 1, "6"},
    {"AnzahlNichtVerkaufteWE", "ID=834", 1, "1"},
    {"AnzahlNichtVerkaufteSP", "ID=834", 1, "1"},
    {"AnzahlGaragen", "ID=834", 1, "4"},
    {"AnzahlStellplaetze", "ID=834", 1, "2"},
    {"AnzahlTiefGaragen", "ID=834", 1, "0"},
    {"AnzahlSonstige", "ID=834", 1, "0"},
    {"SummeKaufpreise", "bauvorhabenid=834", 1, "1062000"},
    {"SummeKaufpreiseWE", "bauvorhabenid=834", 1, "1018000"},
    {"SummeKaufpreiseVerkaufterWE", "bauvorhabenid=834", 1, "872750"},
    {"SummeKaufpreiseNichtVerkaufteWE", "bauvorhabenid=834", 1, "145250"},
    {"SummeKaufpreiseNichtVerkaufteSP", "bauvorhabenid=834", 1, "9500"},
    {"KostenGekaufteStellplaetze", "ID=2225", 1, "12500"},
    {"SummeFlaechenGesamt", "bauvorhabenid=834", 1, "565"},
    {"SummeFlaechenNichtVerkauft", "bauvorhabenid=834", 1, "85"},
    {"ObjektsummenNachArt", "BauvorhabenID=834", 5, "0"},
    {"ErwerberAbfragen", "", 5, nullptr},
    {"ErwerberEinlesen", "id=190", 1, nullptr},
    {"ErwerberEinfuegen", "Name1=Test", 1, nullptr},
    {"ErwerberAktualisieren", "id=190", 1, nullptr},
    {"ErwerberLoeschen", "id=190", 1, nullptr},
    {"ErwerberGleichenNamens", "Name1=Hoffmann;Name2=Markus;PLZ=34117", 1, "1"},
    {"Kundenliste", "bauvorhabenid=834", 6, nullptr},
    {"KaufvertragEinlesen", "BauobjektID=2225", 1, "601"},
    {"KaufvertragEinfuegen", "BauobjektID=2225", 1, nullptr},
    {"KaufvertragAktualisieren", "id=601", 1, nullptr},
    {"AlleKaufvertraegeLoeschen", "bauobjektid=2225", 1, nullptr},
    {"KaufvertragListe", "bauvorhabenid=834", 12, nullptr},
    {"GewerkEinlesen", "BauobjektID=2225", 13, "1001"},
    {"AlleGewerke", "BauvorhabenID=834", 78, nullptr},
    {"GewerkEinfuegen", "BauobjektID=2225", 1, nullptr},
    {"GewerkAktualisieren", "ID=1001", 1, nullptr},
    {"BautenstandAbfragen", "BauvorhabenID=834", 78, nullptr},
    {"BautenstandAendern", "Fertig=j;BauobjektID=2225;Nummer=4", 1, nullptr},
    {"alleGewerkeLoeschen", "bauobjektid=2225", 13, nullptr},
    {"FertigeGewerkeBerechnen", "bauvorhabenID=834", 6, nullptr},
    {"FertigeGewerkeNichtVerkaufteWE", "bauvorhabenID=834", 1, "2804"},
    {"NaechsteGewerkeRateNichtverkaufteWE", "BauvorhabenID=834", 1, "2804"},
    {"ListeFertigeGewerke", "bauvorhabenid=834", 22, nullptr},
    {"GewerkeNamen", "BauvorhabenID=834", 13, "Erdarbeiten"},
    {"RohbauStatus", "BauvorhabenID=834", 12, nullptr},
    {"RateEinlesen", "BauobjektID=2225", 7, "1201"},
    {"RateEinfuegen", "BauobjektID=2225", 1, nullptr},
    {"RateAktualisieren", "ID=1201", 1, nullptr},
    {"RatenanforderungenAbfragen", "BauvorhabenID=834", 42, nullptr},
    {"RatenanforderungenAendern", "Angefordert=j;BauobjektID=2225;Nummer=4", 1, nullptr},
    {"AlleRatenLoeschen", "bauobjektid=2225", 7, nullptr},
    {"RatenSumme", "BauobjektID=2225", 1, "150250"},
    {"AngeforderteRatenBerechnen", "ID=834", 6, nullptr},
    {"NaechsteRateVerkaufteWE", "BauvorhabenID=834", 5, "2225"},
    {"EinzahlungenEinlesen", "ID=2225", 3, nullptr},
    // Payments of one unit as a JSON list; an ID of another unit is passed over.
    {"EinzahlungenEinfuegen",
     "BauobjektID=2225;Zahlungen=[{\"Datum\":\"01.02.2003\",\"Betrag\":\"5.5\",\"Bemerkung\":\"a\"},{}]", 2,
     nullptr},
    {"EinzahlungenAktualisieren", "BauobjektID=2225;Zahlungen=[{\"ID\":501,\"Betrag\":\"1\"},{\"ID\":504}]", 1,
     nullptr},
    {"EinzahlungenLoeschen", "BauobjektID=2225;Zahlungen=[{\"ID\":501},{\"ID\":502},{\"ID\":504}]", 2, nullptr},
    {"alleErwerberzahlungenLoeschen", "bauobjektid=2225", 3, nullptr},
    {"SummeEinzahlungen", "BauobjektID=2225", 1, "95560"},
    {"SummeErwerberzahlungen", "bauvorhabenid=834", 12, nullptr},
    {"SummeOffeneRaten", "bauvorhabenid=834", 6, nullptr},
    {"SummeOffeneRatenVerkWE", "bauvorhabenid=834", 5, nullptr},
    {"SummeZahlungenZuBuergchaft", "BauvorhabenID=834", 6, nullptr},
    {"GrundbuchEinlesen", "BauobjektID=2225", 1, "701"},
    {"GrundbuchDesObjektes", "id=2225", 1, "701"},
    {"GrundbucheintragEinfuegen", "BauobjektID=2225", 1, nullptr},
    {"GrundbuchAktualisieren", "id=701", 1, nullptr},
    {"FreitstellungsdatumAendern", "id=701", 1, nullptr},
    {"GrundbuchLoeschen", "id=701", 1, nullptr},
    {"GrundbucheintraegeEinesBV", "bauvorhabenid=834", 12, nullptr},
    {"GrundbucheintragListe", "bauvorhabenid=834", 12, nullptr},
    {"GrundbuchuebersichtEinlesen", "bauvorhabenid=834", 12, "2225"},
    {"GrundbuchLageAktualisieren", "id=701", 1, nullptr},
    {"GrundschuldEinlesen", "GrundbucheintragID=701", 1, "801"},
    {"GrundschuldEinfuegen", "GrundbucheintragID=701", 1, nullptr},
    {"GrundschuldAktualisieren", "id=801", 1, nullptr},
    {"GrundschuldLoeschen", "id=801", 1, nullptr},
    {"alleGrundschuldenLoeschen", "grundbucheintragID=701", 1, nullptr},
    {"GrundschuldenEinesBV", "bauvorhabenid=834", 12, nullptr},
    {"GrundschuldenListe", "bauvorhabenid=834", 12, nullptr},
    {"SummeGrundschulden", "BauvorhabenID=834", 6, "1"},
    {"VorrangseinraeumungEinlesen", "GrundbucheintragID=701", 2, "18.01.2003"},
    {"VorrangseinraeumungEinfuegen", "GrundbucheintragID=701", 1, nullptr},
    {"VorrangseinraeumungAktualisieren", "id=901", 1, nullptr},
    {"VorrangseinraeumungLoeschen", "id=901", 1, nullptr},
    {"alleVorrangseinraeumungenLoeschen", "grundbucheintragID=701", 2, nullptr},
    {"VorrangseinraeumungenListe", "bauvorhabenid=834", 13, nullptr},
    {"KostenpositionAbfragen", "BauvorhabenID=834", 10, "490"},
    {"KostenpositionEinfuegen", "BauvorhabenID=834", 1, nullptr},
    {"KostenpositionAktualisieren", "KostenpositionID=490", 1, nullptr},
    {"LoescheKostenposition", "kostenpositionId=490", 1, nullptr},
    {"AlleKostenpositionenLoeschen", "bauvorhabenid=834", 10, nullptr},
    {"KoPoSummeGeplant", "BauvorhabenID=834", 1, "905500"},
    {"Sollumsatz_BauvorhabenEinlesen", "BauvorhabenID=834", 14, nullptr},
    {"SollumsatzEinfuegen", "BauvorhabenID=834", 1, nullptr},
    {"SollumsatzAktualisieren", "DispoID=1101", 1, nullptr},
    {"LoescheSollumsatz", "DispoID=1101", 1, nullptr},
    {"AlleSollumsaetzeLoeschen", "bauvorhabenid=834", 14, nullptr},
    {"KoPoSummeGesamt", "BauvorhabenID=834", 1, "668500"},
    {"KPSummenNachKoPo", "BauvorhabenID=834", 7, nullptr},
    {"LetztesLimit", "BauvorhabenID=834", 14, "668500"},
    {"AnzahlDispoUmsaetze", "KostenpositionsID=493", 1, "4"},
    {"GesAnzahlDispoUmsaetze", "BauvorhabenID=834", 1, "14"},
    {"BTEinzahlung_BauvorhabenEinlesen", "BauvorhabenID=834", 0, nullptr},
    {"BTEinzahlungEinfuegen", "BauvorhabenID=834", 1, nullptr},
    {"BTEinzahlungAktualisieren", "DispoID=1", 0, nullptr},
    {"LoescheBTEinzahlung", "DispoID=1", 0, nullptr},
    {"AlleBTEinzahlungenLoeschen", "bauvorhabenid=834", 0, nullptr},
    {"BTEinzahlungSumme", "BauvorhabenID=834", 1, "0"},
    {"KontoauszugBauvorhaben", "", 1, "834"},
    {"KontoauszugEinheiten", "BauvorhabenID=834", 5, "2225"},
    {"KontoauszugEinheitenSperren", "user=demo;BauvorhabenID=834;IDs=2225,2226,2804", 3, nullptr},
    {"KontoauszugEinheitenEntsperren", "user=demo;BauvorhabenID=834;IDs=2225", 0, nullptr},
    {"KontoauszugGebuchteReferenzen", "Konto=DE74360713230258441930", 0, nullptr},
    {"KontoauszugBuchungEinfuegen", "Konto=DE74360713230258441930;Referenz=A:1;Betrag=1.5", 1, nullptr},
    {"BautraegerSperren", "user=demo;id=212", 1, nullptr},
    {"BautraegerEntsperren", "id=212;user=demo", 0, nullptr},  // only own locks, and the demo has none
    {"BauvorhabenSperren", "user=demo;id=834", 1, nullptr},
    {"BauvorhabenEntsperren", "id=834;user=demo", 0, nullptr},
    {"BauobjektSperren", "user=demo;id=2225", 1, nullptr},
    {"BauobjektEntsperren", "id=2225;user=demo", 0, nullptr},
    {"BauobjekteSperrenPruefen", "erwerberID=190", 3, nullptr},
    {"BauobjekteSperren", "user=demo;erwerberID=190", 3, nullptr},
    {"BauobjekteEntsperren", "erwerberid=190;user=demo", 0, nullptr},  // only own locks, and the demo has none
    {"ErwerberSperren", "user=demo;id=190", 1, nullptr},
    {"ErwerberEntsperren", "id=190;user=demo", 0, nullptr},
    {"PasswortAbfrage", "name=demo", 1, nullptr},
    {"Anmeldung", "zeit=13.12.2026 10:00:00;name=demo", 1, nullptr},
    {"AnmeldungBelegen", "zeit=13.12.2026 10:02:00;grenze=13.12.2026 10:00:00;name=demo", 1, nullptr},
    {"Abmeldung", "name=demo", 1, nullptr},
    {"AnwenderEinlesen", "Name=demo", 1, nullptr},
    {"AnwenderSchreiben", "Arbeitsverzeichnis=/tmp;Name=demo", 1, nullptr},
    {"PasswortAendern", "Passwort=x;Anwender=demo", 1, nullptr},
    {"EinstellungenEinlesen", "", 1, nullptr},
    {"EinstellungenAktualisieren", "", 1, nullptr},
    {"VierAugenAktualisieren", "VierAugen=j;FreigabeSchwelle=0", 1, nullptr},
    {"FreigabeEinfuegen", "Art=Limit;BauvorhabenID=834;Antragsteller=demo", 1, nullptr},
    {"FreigabeEinlesen", "id=1", 0, nullptr},
    {"OffeneFreigaben", "", 0, nullptr},
    {"OffeneLimitfreigabenDesBauvorhabens", "BauvorhabenID=834", 0, nullptr},
    {"FreigabeEntscheiden", "Status=freigegeben;id=1", 0, nullptr},
    {"FreigabebuchungEinfuegen", "FreigabeID=1;BauvorhabenID=834", 1, nullptr},
    {"FreigabebuchungenDesAntrags", "FreigabeID=1", 0, nullptr},
    {"FreigabebuchungenLoeschen", "FreigabeID=1", 0, nullptr},
    {"AlleFreigabebuchungenLoeschen", "bauvorhabenid=834", 0, nullptr},
    {"BuchungsstandDesBauvorhabens", "BauvorhabenID=834", 1, "14"},
    {"LetzteInsertIDAbfragen", "", 1, nullptr},
    {"KnotenZustandAbfragen", "", 3, nullptr},  // a server without Galera: wsrep_on OFF, wsrep_ready OFF, size 0
    {"AlleAnwender", "", 1, "2"},
    {"EinstellungenPruefen", "", 1, nullptr},
    {"CheckForUser", "UserName=DEMO", 1, "1"},
    // The 20 tables and the audit trail with its archive.
    {"TabellenDerDatenbank", "", 22, nullptr},
    {"SpaltenDerDatenbank", "", 233, nullptr},
    {"IndizesDerDatenbank", "", 58, nullptr},
    {"AnwenderOhneHash", "", 0, nullptr},
    {"BanknameSetzen", "Name1=Kasseler Bank eG", 1, nullptr},
    {"AnwenderEinfuegen", "Name=neu;Passwort=x", 1, nullptr},
    {"PasswortWechseln", "Passwort=x;Anwender=demo", 1, nullptr},
    {"RolleSetzen", "Rolle=Revision;Anwender=demo", 1, nullptr},
    {"AnwenderLoeschen", "Anwender=demo", 1, nullptr},
    {"BauvorhabenReset", "", 1, nullptr},
    {"BautraegerReset", "", 1, nullptr},
    {"AnwenderReset", "", 1, nullptr},
    {"ErwerberReset", "", 5, nullptr},
    // The audit trail holds what the demo set wrote: 50 rows hang from flat 2225.
    {"SitzungsanwenderSetzen", "Anwender=demo", 0, nullptr},
    {"ProtokollAbfragen", "ab=2000-01-01;abID=0;bis=2000-01-02;anzahl=100", 0, nullptr},
    {"ProtokollDesObjekts", "id=2225;ab=1000-01-01;abID=0;bis=9999-12-31;anzahl=100", 50, nullptr},
    {"ProtokollDesBauvorhabens", "id=834;ab=1000-01-01;abID=0;bis=9999-12-31;anzahl=100000", -1, nullptr},
    {"ProtokollDesAnwenders", "Anwender=demo;ab=1000-01-01;abID=0;bis=9999-12-31;anzahl=100", 0, nullptr},
    {"ProtokollDesDatensatzes", "Tabelle=einzahlung;id=501", 1, nullptr},
    {"ProtokollAufbewahrungsgrenze", "Jahre=10", 1, nullptr},
    {"ProtokollArchivieren", "Grenze=2000-01-01 00:00:00", 0, nullptr},
    {"ProtokollArchiviertesLoeschen", "Grenze=2000-01-01 00:00:00", 0, nullptr},
    // Against the empty twins the test makes: nothing to add.
    {"ProtokollarchivErgaenzen", "", 0, nullptr},
    {"ProtokollErgaenzen", "", 0, nullptr},
    {"WiederherstellungProtokollieren", "Stand=01.05.2024 12:00:00;Datei=/tmp/s.sql.gz", 1, nullptr},
    {"AusloeserDerDatenbank", "", 45, nullptr},
    {"KontoVorhanden", "Konto=root@localhost", 1, "1"},
    {"SchreibrechteAmProtokoll", "", 0, nullptr},
};

}  // namespace

// Checks the statement catalogue on two levels: its structure without a database, and each
// statement run once against the demo data.
class TestAnweisungen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each name must be unique, and each parameter index must appear among the placeholders. The
    // number of '?' in positionsSql must equal the placeholder count, since there is one entry per
    // position and a parameter used twice has two.
    void katalogIstVollstaendig()
    {
        QSet<QString> namen;
        for (const Anweisung& a : alleAnweisungen()) {
            // Checked before insert, so a repeated name is reported by name.
            QVERIFY2(!namen.contains(a.name), qPrintable(u"doppelt: " + a.name));
            namen.insert(a.name);
            // Every declared parameter is used, every placeholder declared.
            for (int i = 0; i < a.parameter.size(); ++i)
                QVERIFY2(a.platzhalter.contains(i),
                         qPrintable(a.name + u": " + a.parameter[i].name + u" unbenutzt"));
            QCOMPARE(a.positionsSql.count(u'?'), a.platzhalter.size());
        }
        // A lower bound, so a catalogue that shrinks by mistake fails even if the case table
        // shrank with it.
        QVERIFY(namen.size() >= 143);
        QSet<QString> geprueft;
        for (const Fall& f : faelle)
            geprueft.insert(QString::fromLatin1(f.anweisung));
        // Both sets must be equal, so a new statement without a case, or a case for a statement
        // that no longer exists, fails here.
        QCOMPARE(geprueft, namen);
        // An unknown name gives null rather than some other statement.
        QVERIFY(!findeAnweisung(u"GibtEsNicht"));
    }

    void platzhalterOhneRuecksichtAufGrossschreibung()
    {
        const Anweisung* a = findeAnweisung(u"BauvorhabenAktualisieren");
        QVERIFY(a);
        // Parameter lookup ignores case, so the spellings used in the case table all find the same
        // parameter.
        QCOMPARE(a->parameterIndex(u"BAUVORHABEN_ID"), a->parameterIndex(u"bauvorhaben_id"));
        // Makes sure the equal indices above are not both the not-found value.
        QVERIFY(a->parameterIndex(u"Bauvorhaben_ID") >= 0);
    }

    void jedeAnweisungLaeuft_data()
    {
        QTest::addColumn<QString>("anweisung");
        QTest::addColumn<QString>("werte");
        QTest::addColumn<qint64>("zeilen");
        QTest::addColumn<QString>("erster");
        // One data row per case, named after the statement, so a failure names the statement that
        // broke.
        for (const Fall& f : faelle)
            QTest::newRow(f.anweisung) << QString::fromLatin1(f.anweisung)
                                       << QString::fromLatin1(f.werte) << f.zeilen
                                       << (f.erster ? QString::fromUtf8(f.erster) : QString());
    }

    void jedeAnweisungLaeuft()
    {
        // Skipped without a test database. The database is built once, on the first row that runs,
        // and shared by all rows.
        BRAUCHT_DATENBANK();
        if (!db) {
            db = std::make_unique<TestDatenbank>();
            // The twins a restore loads the backup's trail into, for the
            // statements that merge them; temporary, so no transaction ends.
            for (const char* t : {"protokoll", "protokollarchiv"})
                db->daten().fuehreSqlAus(u"CREATE TEMPORARY TABLE domaro_neu_" + QLatin1StringView(t) + u" LIKE "
                                         + QLatin1StringView(t));
        }
        QFETCH(QString, anweisung);
        QFETCH(QString, werte);
        QFETCH(qint64, zeilen);
        QFETCH(QString, erster);

        const Anweisung* a = findeAnweisung(anweisung);
        QVERIFY(a);
        QMap<QString, QVariant> gegeben;
        // Keys are lowercased to match parameter names in any case. section(u'=', 1) keeps any
        // further '=' in the value, but a value cannot contain ';'. An empty string gives no
        // pairs.
        for (const QString& paar : werte.split(u';', Qt::SkipEmptyParts))
            gegeben.insert(paar.section(u'=', 0, 0).toLower(), paar.section(u'=', 1));
        // Each statement runs inside a transaction that is rolled back, so
        // every case starts from the untouched demo data.
        Transaktion t(db->daten());
        Werte w;
        // Every declared parameter gets a value, in declaration order. Those not named get "1", so
        // "BautraegerEinfuegen" fills all but Name1 with "1".
        for (const Parameter& p : a->parameter)
            w.push_back({p.name, gegeben.value(p.name.toLower(), QStringLiteral("1"))});
        qint64 anzahl = 0;
        QString ersterWert;
        // Statements that return rows are counted by rows read; the others by the count fuehreAus
        // returns.
        if (a->liefertZeilen()) {
            const Ergebnis e = db->daten().oeffne(anweisung, w);
            anzahl = e.anzahl();
            // Left empty when no row came back, which zahlOderText turns into "0.00".
            if (!e.leer())
                ersterWert = e.erste().wert(0).toString();
        } else {
            anzahl = db->daten().fuehreAus(anweisung, w);
        }
        // The -1 of ProtokollDesBauvorhabens lands here and skips only the count.
        if (zeilen >= 0)
            QCOMPARE(anzahl, zeilen);
        // An empty expectation means only the count is checked.
        if (!erster.isEmpty())
            QCOMPARE(zahlOderText(ersterWert), zahlOderText(erster));
    }

    // Drops the shared database once, after the last row.
    void cleanupTestCase() { db.reset(); }

private:
    // Formats numbers to two places, so "150250" and "150250.00" both become "150250.00". An empty
    // string becomes "0.00" so it equals an expected "0". Text such as "18.01.2003" does not parse
    // as a number and stays as it is.
    static QString zahlOderText(const QString& s)
    {
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? QString::number(d, 'f', 2) : (s.isEmpty() ? QStringLiteral("0.00") : s);
    }

    // Shared across rows, because each case's transaction is rolled back and leaves the demo data
    // untouched.
    std::unique_ptr<TestDatenbank> db;
    // Lives as long as the test object, so it covers every row.
    MeldungsRekorder rekorder;
};

// A main without a GUI application, since these cases open no windows.
QTEST_GUILESS_MAIN(TestAnweisungen)
#include "tst_anweisungen.moc"
