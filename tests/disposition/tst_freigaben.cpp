// Four eyes on the demo project's limit: anna (Sachbearbeitung) raises it in
// the disposition, the request waits and nothing counts yet; bernd
// (Kreditentscheidung) releases or rejects it in "Freigaben". A request
// that another booking overtook is refused, the threshold decides what needs
// a release, and the audit trail names both users.

#include "../shell/Dialoghilfen.h"
#include "Arbeitsplatz.h"
#include "Dispositionshilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Protokoll.h"
#include "disposition/Dispositionsdaten.h"
#include "disposition/TFreigabenGUI.h"
#include "domain/Analyse.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Freigabe.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "platform/core/Zahlen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// What the screens and analyses make of the account: the booked sum and
// "zur Zeit" of the disposition, the balances of the credit after the
// shell, of the land charge valuation and of the developer status.
QStringList kontostand()
{
    // Eight balances are read for project 834 in a fixed order: booked sum and latest limit of the
    // disposition (indices 0 and 1), credit balance and remaining costs (2 and 3), land charge
    // values (4 and 5), and developer status totals (6 and 7). The tests compare by these indices,
    // so reordering the list breaks their checks.
    const TDispositionsstand d = DispositionsstandLesen(834);
    const TAnalyse a;
    const TKreditNachRohbauDaten kredit = a.KreditNachRohbauDaten(true);
    const TGrundschuldbewertungDaten gs = a.GrundschuldbewertungDaten();
    // Only the first developer status entry is read, so BTStatusBerechnen must return at least one
    // entry.
    const TBTStatus status = a.BTStatusBerechnen(false).front();
    QStringList t;
    for (double wert : {d.Gebucht, d.LetztesLimit, kredit.Saldo, kredit.RestlicheKosten, gs.DisponiertOhneZinsen,
                        gs.Kontostand, status.DisponiertGesamt, status.Kontostand})
        t << zahlen::alsGeld(wert);
    return t;
}

// Turns each table row into one string, with cells joined by " | ". A cell without an item gives
// an empty string, so columns keep their positions; two cells around an empty one read "a |  | b".
QStringList zeilen(QTableWidget* t)
{
    QStringList z;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList zellen;
        for (int s = 0; s < t->columnCount(); ++s)
            zellen << (t->item(r, s) ? t->item(r, s)->text() : QString());
        z << zellen.join(u" | ");
    }
    return z;
}

}  // namespace

class TestFreigaben : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatenbank> db;
    // Records the messages shown to the user. Its letzterText and gezeigt are the tests' only view
    // of dialogs and notices.
    std::unique_ptr<MeldungsRekorder> rekorder;
    // Both workplaces are built on the same database with different users. aktiv() is called on
    // the one whose user should act next, such as anna on opening and bernd before deciding.
    std::unique_ptr<Arbeitsplatz> anna;
    std::unique_ptr<Arbeitsplatz> bernd;

    // The demo bank with its two users, four eyes on with `schwelle` EUR.
    void oeffneBank(const QString& schwelle = QStringLiteral("0"))
    {
        // Each test gets a fresh database, so counts such as 14 rows in sollumsatz start from the
        // same state every time.
        db = std::make_unique<TestDatenbank>();
        db->admin(QStringLiteral("INSERT INTO anwender (Name, Rolle) VALUES ('anna', 'Sachbearbeitung'), "
                                 "('bernd', 'Kreditentscheidung')"));
        // `schwelle` is spliced into the SQL as is, so it must be a numeric SQL literal with a
        // decimal point, such as "31499.99", not a formatted amount.
        db->admin(u"UPDATE einstellungen SET VierAugen = 'j', FreigabeSchwelle = " + schwelle);
        anna = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("anna"));
        bernd = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("bernd"));
        anna->daten().setzeAnwender(QStringLiteral("anna"));
        bernd->daten().setzeAnwender(QStringLiteral("bernd"));
        anna->aktiv();
        // Settings are replaced before the maximum limit default is set on them, and project 834
        // of developer 212 is opened last.
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Einstellungen().SetVorgabewertMaxLimit3(true);
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }

    // Books `betraege` (cost item, amount as typed) under the limit `neu`
    // in the disposition and saves with "&OK".
    void buche(const QList<std::pair<QString, QString>>& betraege, const QString& neu,
               const QString& bemerkung = QString())
    {
        // ImDialog runs the steps once the dialog shows, while gui.zeige(0) blocks. `gesehen`
        // confirms the steps ran at all, so a dialog that never opens fails the test instead of
        // passing silently.
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            for (const auto& [position, betrag] : betraege)
                eingeben(zeile(gui, position).eingabe, betrag);
            eingeben(gui.Neu(), neu);
            bestaetigenUndBuchen(gui);
            // The remark is typed only after bestaetigenUndBuchen and only when one is given.
            if (!bemerkung.isEmpty())
                tippe(gui.FreigabeBemerkung(), bemerkung);
            klicke(&gui, QStringLiteral("&OK"));
        });
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    // Runs a query that yields a single number, such as a COUNT(*) or an ID.
    qint64 zahl(const QString& sql) { return db->zahl(sql); }

private Q_SLOTS:
    // A new recorder for each test function means letzterText only sees messages from that test.
    void init() { rekorder = std::make_unique<MeldungsRekorder>(); }
    // Global project, settings and current user are cleared first. The workplaces are reset before
    // the database they were constructed on.
    void cleanup()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
        rekorder.reset();
        anna.reset();
        bernd.reset();
        db.reset();
    }

    void limiterhoehungWartetUndWirdFreigegeben()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        const QStringList vorher = kontostand();
        // The disposition starts with booked sum and limit both at 668,500.00.
        QCOMPARE(vorher.mid(0, 2), (QStringList{"668.500,00", "668.500,00"}));

        // 668,500 + 20,000 + 11,500 = 700,000. The new limit exactly covers both bookings, and the
        // increase of 31,500 exceeds threshold 0, so it waits.
        buche({{QStringLiteral("Rohbau"), QStringLiteral("20000")}, {QStringLiteral("Dach"), QStringLiteral("11.500")}},
              QStringLiteral("700000"), QStringLiteral("Nachtrag Dachstuhl"));
        QCOMPARE(rekorder->letzterText(), QStringLiteral("Limiterhöhung auf 700.000,00 EUR wartet auf Freigabe."));
        // sollumsatz stays at its 14 rows, and the two amounts go to freigabebuchung instead.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz")), 14);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabebuchung")), 2);
        // Nothing requested counts: not in the screen, not in any analysis.
        QCOMPARE(kontostand(), vorher);

        // Opened again, the screen says what waits and lists the bookings apart.
        {
            Gui gui;
            gui.Laden(0);
            QCOMPARE(gui.ZurZeit()->text(), QStringLiteral("668.500,00"));
            QVERIFY(gui.FreigabeHinweis()->isVisibleTo(&gui));
            QCOMPARE(gui.FreigabeHinweis()->text(), QStringLiteral("Limiterhöhung auf 700.000,00 EUR wartet auf Freigabe"));
            QCOMPARE(gui.Summe().gezahlt->text(), QStringLiteral("668.500,00"));
            const QStringList liste = listenzeilen(gui);
            // 16 = the 14 booked rows plus the 2 pending ones, marked FREIGABE.
            QCOMPARE(liste.size(), 16);
            const QString heute = datum::heute();
            QVERIFY(liste.contains(heute + u" | 700.000,00 | Rohbau – zur Freigabe (anna) | 20.000,00 |  | FREIGABE | 493 | "));
            QVERIFY(liste.contains(heute + u" | 700.000,00 | Dach – zur Freigabe (anna) | 11.500,00 |  | FREIGABE | 494 | "));
        }

        // anna may not decide; bernd sees the request in "Freigaben".
        const int id = int(zahl(QStringLiteral("SELECT ID FROM freigabe")));
        // anna is still the active user and has the role Sachbearbeitung, so the release is
        // refused before anything changes.
        QVERIFY(!Freigeben(id));
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Freigeben und Ablehnen dürfen nur Anwender mit der Rolle „Kreditentscheidung“."));
        bernd->aktiv();
        TFreigabenGUI fenster;
        fenster.Laden();
        QCOMPARE(zeilen(fenster.Antraege()).size(), 1);
        QVERIFY(zeilen(fenster.Antraege()).first().startsWith(
            u"Wohnpark Am Lindenhof | Limiterhöhung | anna | " + datum::heute()));
        QVERIFY(zeilen(fenster.Antraege()).first().endsWith(u" | 668.500,00 | 700.000,00 | Nachtrag Dachstuhl"));
        QCOMPARE(zeilen(fenster.Buchungen()), (QStringList{datum::heute() + u" | Rohbau | 20.000,00 | 700.000,00",
                                                            datum::heute() + u" | Dach | 11.500,00 | 700.000,00"}));
        // Releasing moves the pending amounts into the real bookings, so freigabebuchung is empty
        // afterwards.
        QTest::mouseClick(fenster.FreigebenKnopf(), Qt::LeftButton);
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Die Limiterhöhung auf 700.000,00 EUR für „Wohnpark Am Lindenhof“ ist freigegeben."));
        QCOMPARE(fenster.Antraege()->rowCount(), 0);

        // Now the higher limit and both bookings count everywhere.
        const QStringList nachher = kontostand();
        QCOMPARE(nachher.mid(0, 2), (QStringList{"700.000,00", "700.000,00"}));
        // The credit balance and the developer's disposed total each rise by 31,500 = 20,000 +
        // 11,500. They are parsed back from their formatted text to add the amount.
        QCOMPARE(nachher[2], zahlen::alsGeld(zahlen::leseZahl(vorher[2]).value() + 31500));
        QCOMPARE(nachher[6], zahlen::alsGeld(zahlen::leseZahl(vorher[6]).value() + 31500));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabebuchung")), 0);

        // The trail: anna asked, bernd released, and the bookings entered by bernd.
        QStringList spur;
        // Only project 834 entries by anna or bernd on freigabe, or on the Betrag column of
        // sollumsatz, are kept. The bookings appear under bernd because they are written when he
        // releases.
        for (const Protokolleintrag& e : ProtokollLesen(db->daten(), {Protokollfilter::Nach::Bauvorhaben, 834}))
            if ((e.anwender == u"anna" || e.anwender == u"bernd")
                && (e.tabelle == u"freigabe" || (e.tabelle == u"sollumsatz" && e.spalte == u"Betrag")))
                spur << e.anwender + u": " + e.tabelle + u' ' + e.spalte + u' ' + e.neu;
        QCOMPARE(spur, (QStringList{
                            "anna: freigabe Antrag Limiterhöhung 668.500,00 → 700.000,00 EUR, beantragt von anna",
                            "bernd: sollumsatz Betrag 20000.00",
                            "bernd: sollumsatz Betrag 11500.00",
                            "bernd: freigabe Status freigegeben von bernd, beantragt von anna",
                        }));
    }

    void ablehnenEntferntDieBuchungen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // 668,500 + 15,000 = 683,500, an increase of 15,000 over threshold 0, so the booking
        // waits.
        buche({{QStringLiteral("Elektro"), QStringLiteral("15000")}}, QStringLiteral("683500"));
        const QString vorher = db->stand();
        bernd->aktiv();
        TFreigabenGUI fenster;
        fenster.Laden();
        QTest::mouseClick(fenster.AblehnenKnopf(), Qt::LeftButton);
        // A rejection without a reason is refused, and the unchanged database state proves nothing
        // was written.
        QCOMPARE(rekorder->letzterText(), QStringLiteral("Bitte geben Sie einen Grund für die Ablehnung an."));
        QCOMPARE(db->stand(), vorher);
        tippe(fenster.Grund(), QStringLiteral("Elektro ist überzogen"));
        QTest::mouseClick(fenster.AblehnenKnopf(), Qt::LeftButton);
        QCOMPARE(fenster.Antraege()->rowCount(), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabebuchung")), 0);
        // After rejection the pending booking is gone and was never booked, so sollumsatz keeps
        // its 14 rows.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz")), 14);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabe WHERE Status = 'abgelehnt' AND Freigeber = "
                                     "'bernd' AND Grund = 'Elektro ist überzogen'")),
                 1);
        // The screen no longer says that anything waits.
        anna->aktiv();
        Gui gui;
        gui.Laden(0);
        QVERIFY(!gui.FreigabeHinweis()->isVisibleTo(&gui));
        // 14 rows again, because no FREIGABE row is listed any more.
        QCOMPARE(listenzeilen(gui).size(), 14);
    }

    // Another booking came in between: the request no longer fits.
    void ueberholterAntragWirdVerweigert()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // The first call requests 688,500 = 668,500 + 20,000 and waits. The second keeps limit
        // 668,500, which is no increase, so it books at once. That gives 15 rows and changes the
        // project under the pending request.
        buche({{QStringLiteral("Rohbau"), QStringLiteral("20000")}}, QStringLiteral("688500"));
        buche({{QStringLiteral("Fassade"), QStringLiteral("1000")}}, QStringLiteral("668500"));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz")), 15);
        const QString vorher = db->stand();
        bernd->aktiv();
        // The release is refused because the project changed after the request was made, and the
        // state stays unchanged.
        QVERIFY(!Freigeben(int(zahl(QStringLiteral("SELECT ID FROM freigabe")))));
        QVERIFY(rekorder->letzterText().startsWith(u"Das Bauvorhaben „Wohnpark Am Lindenhof“ wurde inzwischen geändert"));
        QCOMPARE(db->stand(), vorher);
    }

    void niemandGibtSichSelbstFrei()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // bernd holds the deciding role but makes the request himself. The same user may not
        // release it.
        bernd->aktiv();
        buche({{QStringLiteral("Rohbau"), QStringLiteral("20000")}}, QStringLiteral("688500"));
        const QString vorher = db->stand();
        QVERIFY(!Freigeben(int(zahl(QStringLiteral("SELECT ID FROM freigabe")))));
        QCOMPARE(rekorder->letzterText(), QStringLiteral("Den eigenen Antrag kann niemand selbst freigeben: die "
                                                          "Freigabe muss ein zweiter Anwender erteilen."));
        QCOMPARE(db->stand(), vorher);
    }

    // An increase by more than the threshold waits, one up to it is booked.
    void schwelleEntscheidet_data()
    {
        QTest::addColumn<QString>("schwelle");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<int>("gebucht");
        QTest::addColumn<int>("beantragt");
        // Each case raises by 700,000 − 668,500 = 31,500. With threshold 50,000 or exactly 31,500
        // it books (15 rows, no request). With 31,499.99 the increase exceeds the threshold, so it
        // waits (14 rows, 1 pending). A lowered limit books even with threshold 0.
        QTest::newRow("Erhöhung unter der Schwelle") << "50000" << "700000" << 15 << 0;
        QTest::newRow("Erhöhung genau um die Schwelle") << "31500" << "700000" << 15 << 0;
        QTest::newRow("Erhöhung über der Schwelle") << "31499.99" << "700000" << 14 << 1;
        QTest::newRow("Limit gesenkt") << "0" << "600000" << 15 << 0;
    }

    void schwelleEntscheidet()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, schwelle);
        QFETCH(QString, neu);
        QFETCH(int, gebucht);
        QFETCH(int, beantragt);
        oeffneBank(schwelle);
        // A 1,000 Fassade booking is made under the row's limit.
        buche({{QStringLiteral("Fassade"), QStringLiteral("1000")}}, neu);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz")), gebucht);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabebuchung")), beantragt);
    }

    // Switched off, a higher limit is booked at once, as it always was.
    void ohneVierAugenWieBisher()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // Four eyes is switched off directly in the database after the bank opens, overriding the
        // 'j' set by oeffneBank.
        db->admin(QStringLiteral("UPDATE einstellungen SET VierAugen = 'n'"));
        buche({{QStringLiteral("Rohbau"), QStringLiteral("20000")}}, QStringLiteral("900000"));
        QCOMPARE(rekorder->gezeigt.size(), 0);
        // 668,500 + 20,000 = 688,500 booked, and the limit jumps to 900,000 with no request and no
        // message.
        QCOMPARE(kontostand().mid(0, 2), (QStringList{"688.500,00", "900.000,00"}));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM freigabe")), 0);
    }

    // The domain refuses a higher limit that bypasses the request.
    void buchungAmAntragVorbeiWirdVerweigert()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // The booking is built directly in the domain with limit 669,500 = 668,500 + 1,000,
        // skipping the disposition screen. Einfuegen must refuse it on its own.
        TSollumsatz s(datum::heute(), 493, 1000, QStringLiteral("Rohbau"), 669500);
        s.SetBauvorhabenID(834);
        QVERIFY(!s.Einfuegen());
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Die Erhöhung des Limits auf 669.500,00 EUR muss von einem zweiten Anwender "
                                "freigegeben werden."));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz")), 14);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFreigaben)
#include "tst_freigaben.moc"
