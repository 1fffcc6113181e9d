// The choice dialogs against the demo bank: what each lists, what "OK" does
// in each mode, the refusals and questions of the deletions, the buyer
// search, and the dialogs that do not open for empty lists.

#include "Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "domain/Speicherschalter.h"
#include "domain/Wohneinheit.h"
#include "shell/BauobjektAuswahl.h"
#include "shell/BautraegerAuswahl.h"
#include "shell/BauvorhabenAuswahl.h"
#include "shell/Bildschirme.h"
#include "shell/ErwerberAuswahl.h"
#include "shell/WEAuswahl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Returns the texts of column nr from top to bottom. Column 2 holds the hidden IDs that waehle
// searches. Every cell in the column needs an item, since item() returns nullptr for an empty
// cell.
QStringList spalte(const QTableWidget* liste, int nr)
{
    QStringList texte;
    for (int zeile = 0; zeile < liste->rowCount(); ++zeile)
        texte << liste->item(zeile, nr)->text();
    return texte;
}

// Highlights the row whose hidden ID is `id` and presses "OK".
void waehle(TAuswahlDialog* dialog, int id)
{
    QTableWidget* liste = dialog->Liste();
    // indexOf gives -1 for an absent ID. QVERIFY2 then records the failure and returns from
    // waehle, so nothing is chosen and OK is not pressed.
    const int zeile = int(spalte(liste, 2).indexOf(QString::number(id)));
    QVERIFY2(zeile >= 0, qPrintable(QStringLiteral("keine Zeile mit ID %1").arg(id)));
    // Selecting a cell in column 0 makes that row current, which is what the dialogs read on OK.
    liste->setCurrentCell(zeile, 0);
    klicke(dialog, QStringLiteral("OK"));
}

// Closing question of every project deletion prompt. loeschfrage_data puts the reasons, if any, in
// front of it.
const QString frage = QStringLiteral("Wollen Sie wirklich das ausgewählte Bauvorhaben\n"
                                     "mit allen zugehörigen Bauobjekten und Zahlungsbuchungen\n"
                                     "unwiderruflich löschen?");
// Shown when a dialog should open a screen that has no callback in Bildschirme.
const QString nichtVerfuegbar = QStringLiteral("Diese Funktion steht noch nicht zur Verfügung.");

}  // namespace

// Each test opens its own bank with oeffneBank. init gives a fresh recorder, a recording main
// window, an empty Bildschirme and the object save switch turned off.
class TestAuswahldialoge : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    // Records in aufrufe the refresh calls the dialogs make on the main window, and holds reihe
    // and the abgeschlossene flag that the project dialog reads.
    std::unique_ptr<AufzeichnendesHauptfenster> hauptfenster;

    // Called by each test after BRAUCHT_DATENBANK rather than in init, so that a test can pick
    // NurTabellen. Developer 212 is made current even then.
    void oeffneBank(TestDatenbank::Inhalt inhalt = TestDatenbank::MitDemo)
    {
        db = std::make_unique<TestDatenbank>(inhalt);
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Parzo().SetzeBautraeger(212);
    }

private Q_SLOTS:
    void init()
    {
        meldungen = std::make_unique<MeldungsRekorder>();
        hauptfenster = std::make_unique<AufzeichnendesHauptfenster>();
        // With Bildschirme emptied, no screen is registered unless a test sets its callback.
        Bildschirme() = {};
        Speicherschalter().SetBauobjektSpeichern(false);
    }

    void cleanup()
    {
        // The chosen project is released before the database it came from is closed.
        Parzo().GibBauvorhabenFrei();
        hauptfenster.reset();
        meldungen.reset();
        SetzeEinstellungen(nullptr);
        db.reset();
    }

    // --- developer choice ---

    void bautraegerAuswahlMachtIhnAktuell()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // A second developer gives the list two rows. 300 becomes current with project 834, so the
        // switch to another developer can be seen to drop the project.
        db->admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1, Kurzbezeichnung) VALUES (300, 'Altbau AG', 'Altbau')"));
        Parzo().SetzeBautraeger(300);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautraegerAuswahlGUI dialog;
        // The steps run while the dialog is open; gesehen tells afterwards whether it opened.
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Bauträger - Auswahl"));
            // Altbau AG comes first, so row 1 is Neubau GmbH, which the ID check after closing
            // shows to be 212.
            QCOMPARE(spalte(dialog.Liste(), 0), QStringList({"Altbau AG", "Neubau GmbH"}));
            QCOMPARE(spalte(dialog.Liste(), 1), QStringList({"Altbau", "Neubau"}));
            QVERIFY(dialog.Liste()->isColumnHidden(2));
            dialog.Liste()->setCurrentCell(1, 0);
            // Enter in the list acts as "OK".
            QTest::keyClick(dialog.Liste(), Qt::Key_Return);
        });
        dialog.Zeige(TBautraegerAuswahlGUI::Auswahl);
        QVERIFY(schritte.gesehen);
        QCOMPARE(Parzo().GetBautraeger().ID, 212);
        QVERIFY(!Parzo().IstBauvorhabenGewaehlt());
        // The status bar refreshes first, then the project list from its first entry. reihe stays
        // -1.
        QCOMPARE(hauptfenster->aufrufe, QStringList({"StatusleisteAktualisieren", "BVAktualisieren(erste)"}));
        QCOMPARE(hauptfenster->reihe, -1);
        QVERIFY(!dialog.isVisible());
    }

    void bautraegerAbbrechenLaesstKeineZeileZumBearbeiten()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TBautraegerAuswahlGUI dialog;
        // Escape cancels: no refresh at all and no row handed on.
        ImDialog schritte([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        dialog.Zeige(TBautraegerAuswahlGUI::Stammdaten);
        QVERIFY(schritte.gesehen);
        QCOMPARE(hauptfenster->reihe, -1);
        QVERIFY(hauptfenster->aufrufe.isEmpty());
    }

    void bautraegerStammdatenOeffnenDenBautraegerschirm()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        QList<int> geoeffnet;
        TBautraegerAuswahlGUI dialog;
        {
            // The inner scope ends this ImDialog before the second one is set up.
            ImDialog schritte([&](QDialog*) { waehle(&dialog, 212); });
            dialog.Zeige(TBautraegerAuswahlGUI::Stammdaten);
        }
        // Until the developer screen registers, the user is told so.
        QCOMPARE(meldungen->letzterText(), nichtVerfuegbar);

        Bildschirme().Bautraeger = [&](int id) { geoeffnet << id; };
        // Drops the first round's refreshes, so only the second round's are compared.
        hauptfenster->aufrufe.clear();
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Bauträger - Stammdatenverwaltung"));
            waehle(&dialog, 212);
        });
        dialog.Zeige(TBautraegerAuswahlGUI::Stammdaten);
        // The registered screen gets the chosen ID once, and the only refresh is of the developer
        // list.
        QCOMPARE(geoeffnet, QList<int>({212}));
        QCOMPARE(hauptfenster->aufrufe, QStringList({"BTAktualisieren"}));
    }

    void bautraegerMitBauvorhabenWirdNichtGeloescht()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TBautraegerAuswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Bauträger - Löschen"));
            waehle(&dialog, 212);
        });
        // 212 still owns project 834, so the deletion is refused with a warning and the row stays.
        dialog.Zeige(TBautraegerAuswahlGUI::Loeschen);
        QCOMPARE(meldungen->gezeigt.size(), 1);
        const Meldung& m = meldungen->gezeigt.first();
        QCOMPARE(m.text, QStringLiteral("Diesem Bauträger sind noch Bauvorhaben zugewiesen. "
                                        "Er kann daher nicht  gelöscht werden!"));
        QCOMPARE(m.titel, QStringLiteral("Fehler"));
        QCOMPARE(m.symbol, Symbol::Warnung);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE ID = 212")), 1);
        // The refreshes happen even though nothing was deleted.
        QCOMPARE(hauptfenster->aufrufe, QStringList({"BTAktualisieren", "BVAktualisieren(erste)"}));
    }

    void bautraegerOhneBauvorhabenNachRueckfrage_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<qint64>("bleibt");
        // Ok deletes 300 (0 rows left), and Abbrechen keeps it (1 row).
        QTest::newRow("OK") << int(Ok) << qint64(0);
        QTest::newRow("Abbrechen") << int(Abbrechen) << qint64(1);
    }

    void bautraegerOhneBauvorhabenNachRueckfrage()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, antwort);
        QFETCH(qint64, bleibt);
        oeffneBank();
        db->admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1, Kurzbezeichnung) VALUES (300, 'Altbau AG', 'Altbau')"));
        // The queued answer is used by the deletion question. 300 has no projects, so no refusal
        // comes first.
        meldungen->antworten.enqueue(Knopf(antwort));
        TBautraegerAuswahlGUI dialog;
        ImDialog schritte([&](QDialog*) { waehle(&dialog, 300); });
        dialog.Zeige(TBautraegerAuswahlGUI::Loeschen);
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Wollen Sie wirklich diesen Bauträger löschen?"));
        QCOMPARE(meldungen->letzterTitel(), QStringLiteral("Achtung"));
        QCOMPARE(meldungen->gezeigt.first().knoepfe, Ok | Abbrechen);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE ID = 300")), bleibt);
        // Deleting 300 must leave developer 212 untouched.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE ID = 212")), 1);
    }

    void ohneBautraegerOeffnetNichts()
    {
        BRAUCHT_DATENBANK();
        // NurTabellen has no developers, so the dialog never opens and only a notice appears.
        oeffneBank(TestDatenbank::NurTabellen);
        TBautraegerAuswahlGUI dialog;
        ImDialog schritte([](QDialog*) {});
        dialog.Zeige(TBautraegerAuswahlGUI::Auswahl);
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Es sind noch keine Bauträger erfasst"));
        QCOMPARE(meldungen->letzterTitel(), QStringLiteral("Achtung"));
    }

    // --- project choice ---

    void bauvorhabenAuswahlMachtEsAktuell()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TBauvorhabenauswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Bauvorhaben - Auswahl"));
            QCOMPARE(spalte(dialog.Liste(), 0), QStringList({"Wohnpark Am Lindenhof"}));
            // The second column is compared as the text the dialog shows.
            QCOMPARE(spalte(dialog.Liste(), 1), QStringList({"258.441.930"}));
            waehle(&dialog, 834);
        });
        dialog.Zeige(TBauvorhabenauswahlGUI::Auswahl);
        QVERIFY(Parzo().IstBauvorhabenGewaehlt());
        QCOMPARE(Parzo().GetBauvorhaben().ID, 834);
        QCOMPARE(Parzo().GetBauvorhaben().Bezeichnung, QStringLiteral("Wohnpark Am Lindenhof"));
        QCOMPARE(hauptfenster->aufrufe, QStringList({"StatusleisteAktualisieren"}));
    }

    void bauvorhabenAuswahlFolgtDenRadioknoepfen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // With this flag set, the dialog lists closed projects only. 834 is open at first, so
        // nothing is listed; after it is marked 'j', one row appears.
        hauptfenster->abgeschlossene = true;
        TBauvorhabenauswahlGUI dialog;
        {
            ImDialog schritte([](QDialog*) {});
            dialog.Zeige(TBauvorhabenauswahlGUI::Auswahl);
            QVERIFY(!schritte.gesehen);
            QCOMPARE(meldungen->letzterText(), QStringLiteral("Es sind noch keine Bauvorhaben erfasst"));
        }
        db->admin(QStringLiteral("UPDATE bauvorhaben SET abgeschlossen = 'j' WHERE ID = 834"));
        ImDialog schritte([&](QDialog*) { QCOMPARE(dialog.Liste()->rowCount(), 1); });
        dialog.Zeige(TBauvorhabenauswahlGUI::Auswahl);
        QVERIFY(schritte.gesehen);
    }

    void bauvorhabenAuswahlBrauchtEinenBautraeger()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // With 4711 as the current developer, Loeschen mode does not open and says that no
        // developer has been chosen.
        Parzo().SetzeBautraeger(4711);
        TBauvorhabenauswahlGUI dialog;
        ImDialog schritte([](QDialog*) {});
        dialog.Zeige(TBauvorhabenauswahlGUI::Loeschen);
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Es wurde noch kein Bauträger ausgewählt!"));
        QCOMPARE(meldungen->letzterTitel(), QStringLiteral("Achtung"));
    }

    void loeschfrage_data()
    {
        QTest::addColumn<QStringList>("vorbereitung");
        QTest::addColumn<QString>("text");
        // A payment on 2231, the first sold parking space, adds parking to the payment sentence.
        const QString zahlungStellplatz2231 = QStringLiteral(
            "INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) VALUES (3000, '01.10.2002', 'Stellplatz', 2231)");
        // Removes the buyer from every unit of type WE, so only parking stays sold.
        const QString wohnungenUnverkauft = QStringLiteral("UPDATE bauobjekt SET ErwerberID = 0 WHERE Typ = 'WE'");

        // The prompt is the sentence on sold units, then the sentence on payments, then frage,
        // each sentence naming only the kinds that apply. Here both kinds are sold and the demo
        // payments lie only on units, so it says "für Wohneinheiten".
        QTest::newRow("Demo: beides verkauft, Zahlungen nur auf der Wohnung")
            << QStringList()
            << QStringLiteral("In diesem Bauvorhaben existieren Wohneinheiten und Stellplätze denen bereits Erwerber "
                              "zugeordnet sind.\nEs wurden bereits Einzahlungen für Wohneinheiten gebucht.\n")
                + frage;
        QTest::newRow("Zahlungen auf Wohnung und Stellplatz")
            << QStringList({zahlungStellplatz2231})
            << QStringLiteral("In diesem Bauvorhaben existieren Wohneinheiten und Stellplätze denen bereits Erwerber "
                              "zugeordnet sind.\nEs wurden bereits Einzahlungen für Wohneinheiten und Stellplätze "
                              "gebucht.\n")
                + frage;
        QTest::newRow("nur Stellplätze verkauft und bezahlt")
            << QStringList({wohnungenUnverkauft, zahlungStellplatz2231})
            << QStringLiteral("In diesem Bauvorhaben existieren Stellplätze denen bereits Erwerber zugeordnet sind.\n"
                              "Es wurden bereits Einzahlungen für Stellplätze gebucht.\n")
                + frage;
        QTest::newRow("nur Wohnungen verkauft")
            << QStringList({QStringLiteral("UPDATE bauobjekt SET ErwerberID = 0 WHERE Typ <> 'WE'")})
            << QStringLiteral("In diesem Bauvorhaben existieren Wohneinheiten denen bereits Erwerber zugeordnet sind.\n"
                              "Es wurden bereits Einzahlungen für Wohneinheiten gebucht.\n")
                + frage;
        // With nothing sold, the prompt is frage alone.
        QTest::newRow("nichts verkauft") << QStringList({QStringLiteral("UPDATE bauobjekt SET ErwerberID = 0")})
                                         << frage;
        // Only the first sold unit counts: 2225 has no payments, the later units have.
        QTest::newRow("erste verkaufte Wohnung ohne Zahlungen")
            << QStringList({QStringLiteral("DELETE FROM einzahlung WHERE BauobjektID = 2225")})
            << QStringLiteral("In diesem Bauvorhaben existieren Wohneinheiten und Stellplätze denen bereits Erwerber "
                              "zugeordnet sind.\n")
                + frage;
        // Likewise for parking: the first sold one is 2231, the payment is on 2618.
        QTest::newRow("erster verkaufter Stellplatz ohne Zahlungen")
            << QStringList({wohnungenUnverkauft,
                            QStringLiteral("INSERT INTO einzahlung (Betrag, Datum, Bemerkung, BauobjektID) "
                                           "VALUES (9500, '01.10.2002', 'Garage', 2618)")})
            << QStringLiteral("In diesem Bauvorhaben existieren Stellplätze denen bereits Erwerber zugeordnet sind.\n")
                + frage;
    }

    void loeschfrage()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QStringList, vorbereitung);
        QFETCH(QString, text);
        oeffneBank();
        // The statements run in list order.
        for (const QString& sql : vorbereitung)
            db->admin(sql);
        TBauvorhabenauswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Bauvorhaben - Löschen"));
            waehle(&dialog, 834);
        });
        dialog.Zeige(TBauvorhabenauswahlGUI::Loeschen);
        QCOMPARE(meldungen->gezeigt.size(), 1);
        const Meldung& m = meldungen->gezeigt.first();
        QCOMPARE(m.text, text);
        // Unlike the other prompts, this title is in upper case.
        QCOMPARE(m.titel, QStringLiteral("ACHTUNG"));
        QCOMPARE(m.symbol, Symbol::Frage);
        QCOMPARE(m.knoepfe, Ja | Nein);
        // The default answer keeps the project.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834")), 1);
    }

    void loeschenMitJaEntferntAlles_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("Ja") << int(Ja) << true;
        QTest::newRow("Nein") << int(Nein) << false;
    }

    void loeschenMitJaEntferntAlles()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, antwort);
        QFETCH(bool, geloescht);
        oeffneBank();
        // 834 is made current, so its release on deletion can be checked.
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        meldungen->antworten.enqueue(Knopf(antwort));
        TBauvorhabenauswahlGUI dialog;
        ImDialog schritte([&](QDialog*) { waehle(&dialog, 834); });
        dialog.Zeige(TBauvorhabenauswahlGUI::Loeschen);
        // bleibt is 0 after Ja and 1 after Nein, and the counts scale with it: after Nein 1
        // project, 12 objects and 3 payments on 2225 remain, after Ja none.
        const qint64 bleibt = geloescht ? 0 : 1;
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834")), bleibt);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE BauvorhabenID = 834")), 12 * bleibt);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID = 2225")), 3 * bleibt);
        QCOMPARE(Parzo().IstBauvorhabenGewaehlt(), !geloescht);
        // After a deletion, the project list refreshes first and then the status bar; after Nein
        // nothing refreshes.
        QCOMPARE(hauptfenster->aufrufe,
                 geloescht ? QStringList({"BVAktualisieren(erste)", "StatusleisteAktualisieren"}) : QStringList());
    }

    // --- buyer choice ---

    void erwerbersuche_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("name");
        QTest::newRow("mei") << QStringLiteral("mei") << QStringLiteral("Meier");
        // The search ignores case for a to z, so "MEI" finds Meier.
        QTest::newRow("großgeschrieben") << QStringLiteral("MEI") << QStringLiteral("Meier");
        // Matches anywhere in the name. Hoffmann has no "r", so Krüger is the first hit in list
        // order.
        QTest::newRow("mitten im Namen") << QStringLiteral("r") << QStringLiteral("Krüger");
        // Without a match the current row goes to row 0, Hoffmann.
        QTest::newRow("unbekannt") << QStringLiteral("xyz") << QStringLiteral("Hoffmann");
        QTest::newRow("Umlaut wie getippt") << QStringLiteral("schä") << QStringLiteral("Schäfer");
        // Only a to z change case: "Ä" never meets the "ä" of Schäfer.
        QTest::newRow("Umlaut groß") << QStringLiteral("SCHÄ") << QStringLiteral("Hoffmann");
        QTest::newRow("ß") << QStringLiteral("ß") << QStringLiteral("Weißenborn");
    }

    void erwerbersuche()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, eingabe);
        QFETCH(QString, name);
        oeffneBank();
        TErwerberauswahlGUI dialog;
        ImDialog schritte([&](QDialog* d) {
            // Waits until the window is active, so the focus check on the list holds.
            QVERIFY(QTest::qWaitForWindowActive(d));
            QCOMPARE(spalte(dialog.Liste(), 0), QStringList({"Hoffmann", "Krüger", "Meier", "Schäfer", "Weißenborn"}));
            QCOMPARE(spalte(dialog.Liste(), 1), QStringList({"Markus", "Stefan", "Claudia", "Jürgen", "Anna"}));
            QVERIFY(dialog.Liste()->hasFocus());
            // Starting on row 4 makes each jump visible, including the jump to row 0 when nothing
            // matches.
            dialog.Liste()->setCurrentCell(4, 0);
            tippe(dialog.Suchfeld(), eingabe);
            QCOMPARE(dialog.Liste()->item(dialog.Liste()->currentRow(), 0)->text(), name);
            dialog.Suchfeld()->clear();
            QCOMPARE(dialog.Liste()->currentRow(), 0);
        });
        dialog.Zeige(TErwerberauswahlGUI::Stammdaten);
        QVERIFY(schritte.gesehen);
    }

    void erwerberModiOeffnenIhrenSchirm_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("1") << 1 << QStringLiteral("Auswahl: Erwerber - Stammdaten verwalten") << QStringLiteral("EinzelErwerber");
        QTest::newRow("2") << 2 << QStringLiteral("Auswahl: Grundbuchdaten - Erwerber") << QStringLiteral("Erwerber");
        QTest::newRow("4") << 4 << QStringLiteral("Auswahl: Erwerber - Wohneinheit zuweisen")
                           << QStringLiteral("WohneinheitenErwerberZuweisen");
        QTest::newRow("5") << 5 << QStringLiteral("Auswahl: Erwerber - Stellplatz zuweisen")
                           << QStringLiteral("StellplaetzenErwerberZuweisen");
    }

    void erwerberModiOeffnenIhrenSchirm()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, modus);
        QFETCH(QString, titel);
        QFETCH(QString, ziel);
        oeffneBank();
        QStringList geoeffnet;
        // Builds a callback for one screen that records "<name> <id>". wer is captured by value
        // and the list by reference.
        const auto merke = [&geoeffnet](const QString& wer) {
            return [&geoeffnet, wer](int id) { geoeffnet << QStringLiteral("%1 %2").arg(wer).arg(id); };
        };
        Bildschirme().EinzelErwerber = merke(QStringLiteral("EinzelErwerber"));
        Bildschirme().Erwerber = merke(QStringLiteral("Erwerber"));
        Bildschirme().WohneinheitenErwerberZuweisen = merke(QStringLiteral("WohneinheitenErwerberZuweisen"));
        Bildschirme().StellplaetzenErwerberZuweisen = merke(QStringLiteral("StellplaetzenErwerberZuweisen"));

        TErwerberauswahlGUI dialog;
        // Two rounds on one dialog show that each showing resets the search and the row.
        for (int runde = 0; runde < 2; ++runde) {
            ImDialog schritte([&](QDialog*) {
                QCOMPARE(dialog.windowTitle(), titel);
                // The dialog is reused: each showing starts with an empty search on row 1.
                QCOMPARE(dialog.Suchfeld()->text(), QString());
                QCOMPARE(dialog.Liste()->currentRow(), 0);
                QTest::keyClicks(dialog.Suchfeld(), QStringLiteral("mei"));
                // Enter in the search field acts as OK on the found row, Meier with ID 175, which
                // goes to the mode's screen.
                QTest::keyClick(dialog.Suchfeld(), Qt::Key_Return);
            });
            dialog.Zeige(modus);
            QVERIFY(schritte.gesehen);
            // After closing, the current row is back at 0.
            QCOMPARE(dialog.Liste()->currentRow(), 0);
        }
        QCOMPARE(geoeffnet, QStringList({ziel + u" 175", ziel + u" 175"}));
        QVERIFY(meldungen->gezeigt.isEmpty());
    }

    void erwerberLoeschen_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<qint64>("bleibt");
        QTest::addColumn<QString>("meldung");
        // 300 is inserted later without objects; 175 has objects.
        QTest::newRow("frei, OK") << 300 << int(Ok) << qint64(0) << QString();
        QTest::newRow("frei, Abbrechen") << 300 << int(Abbrechen) << qint64(1) << QString();
        QTest::newRow("mit Objekten") << 175 << int(Ok) << qint64(1)
                                      << QStringLiteral("Diesem Erwerber sind Objekte zugewiesen. Er kann nicht gelöscht werden!");
    }

    void erwerberLoeschen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, id);
        QFETCH(int, antwort);
        QFETCH(qint64, bleibt);
        QFETCH(QString, meldung);
        oeffneBank();
        db->admin(QStringLiteral("INSERT INTO erwerber (ID, Name1, Name2) VALUES (300, 'Aal', 'Anton')"));
        // The answer goes to the question, which comes first in every row. For 175 the refusal
        // follows an Ok.
        meldungen->antworten.enqueue(Knopf(antwort));
        TErwerberauswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Auswahl: Erwerber - Löschen"));
            waehle(&dialog, id);
        });
        dialog.Zeige(TErwerberauswahlGUI::Loeschen);
        const Meldung& f = meldungen->gezeigt.first();
        QCOMPARE(f.text, QStringLiteral("Wollen Sie diesen Erwerber wirklich löschen?"));
        QCOMPARE(f.titel, QStringLiteral("Achtung"));
        // The default button of the question is Abbrechen.
        QCOMPARE(f.standard, Abbrechen);
        // One message for a free buyer, two when the refusal follows.
        QCOMPARE(meldungen->gezeigt.size(), meldung.isEmpty() ? 1 : 2);
        if (!meldung.isEmpty())
            QCOMPARE(meldungen->letzterText(), meldung);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE ID = %1").arg(id)), bleibt);
    }

    // With four eyes on, each deletion menu asks as ever and then only requests.
    void loeschenMitVierAugenWirdBeantragt_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("beschreibung");
        QTest::newRow("Bauträger") << 0 << 300 << "bautraeger" << "Löschung des Bauträgers Altbau AG";
        QTest::newRow("Bauvorhaben") << 1 << 834 << "bauvorhaben" << "Löschung des Bauvorhabens Wohnpark Am Lindenhof";
        QTest::newRow("Erwerber") << 2 << 300 << "erwerber" << "Löschung des Erwerbers Aal Anton";
    }

    void loeschenMitVierAugenWirdBeantragt()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, dialog);
        QFETCH(int, id);
        QFETCH(QString, tabelle);
        QFETCH(QString, beschreibung);
        oeffneBank();
        db->admin(QStringLiteral("UPDATE einstellungen SET VierAugen = 'j'"));
        db->admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1) VALUES (300, 'Altbau AG')"));
        db->admin(QStringLiteral("INSERT INTO erwerber (ID, Name1, Name2) VALUES (300, 'Aal', 'Anton')"));
        // Project deletion asks with Ja/Nein and the others with Ok/Abbrechen; the queued answer
        // confirms either way.
        meldungen->antworten.enqueue(dialog == 1 ? Ja : Ok);
        if (dialog == 0) {
            TBautraegerAuswahlGUI d;
            ImDialog schritte([&](QDialog*) { waehle(&d, id); });
            d.Zeige(TBautraegerAuswahlGUI::Loeschen);
        } else if (dialog == 1) {
            TBauvorhabenauswahlGUI d;
            ImDialog schritte([&](QDialog*) { waehle(&d, id); });
            d.Zeige(TBauvorhabenauswahlGUI::Loeschen);
        } else {
            TErwerberauswahlGUI d;
            ImDialog schritte([&](QDialog*) { waehle(&d, id); });
            d.Zeige(TErwerberauswahlGUI::Loeschen);
        }
        // The question, then the notice that the deletion has been requested.
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QCOMPARE(meldungen->letzterText(), u"Die " + beschreibung + u" ist beantragt. Sie wird ausgeführt, "
                                               u"sobald ein Anwender mit der Rolle „Kreditentscheidung“ sie freigibt.");
        // The record stays, and an open request carrying its ID is in freigabe instead.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM " + tabelle + u" WHERE ID = " + QString::number(id)), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM freigabe WHERE Status = 'offen' AND DatensatzID = "
                          + QString::number(id)),
                 1);
    }

    void ohneErwerberOeffnetNichts()
    {
        BRAUCHT_DATENBANK();
        oeffneBank(TestDatenbank::NurTabellen);
        TErwerberauswahlGUI dialog;
        ImDialog schritte([](QDialog*) {});
        dialog.Zeige(TErwerberauswahlGUI::Stammdaten);
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Es sind noch keine Erwerber erfasst"));
    }

    // --- unit choice ---

    void wohneinheitGehtAnDieStellplatztabelle()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        QStringList zugewiesen;
        // Records ID and Bezeichnung of the unit handed to the parking assignment screen.
        Bildschirme().StellplaetzenWohneinheitZuweisen = [&](const TWohneinheit& we) {
            zugewiesen << QStringLiteral("%1 %2").arg(we.ID).arg(we.Bezeichnung);
        };
        TWEAuswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            // Column 0 numbers the rows 1 to 6. 2804 is the third, "1.OG rechts".
            QCOMPARE(spalte(dialog.Liste(), 0), QStringList({"1", "2", "3", "4", "5", "6"}));
            QCOMPARE(spalte(dialog.Liste(), 1).at(2), QStringLiteral("1.OG rechts"));
            waehle(&dialog, 2804);
        });
        dialog.Zeige();
        QCOMPARE(zugewiesen, QStringList({"2804 1.OG rechts"}));
    }

    void wohneinheitenEinesNeuenBauvorhabens()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        // A new project lists its own units, not those of the current project.
        const TBauvorhaben neu;
        TWEAuswahlGUI dialog;
        ImDialog schritte([](QDialog*) {});
        // The default project has no units, so nothing opens and a notice appears.
        dialog.Zeige(&neu);
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Es sind noch keine Wohneinheiten erfasst!"));
    }

    // --- object choice ---

    void objektauswahlFuerZahlungenBleibtOffen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        QList<int> geoeffnet;
        Bildschirme().Erwerberzahlungen = [&](int id) { geoeffnet << id; };
        TBauobjektAuswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Auswahl: Disposition - Ratenpläne/Erwerberzahlungen"));
            // The parking checkbox is hidden in this mode, and only the six units are listed.
            QVERIFY(!dialog.StellplaetzeAnzeigen()->isVisible());
            QCOMPARE(spalte(dialog.Liste(), 2), QStringList({"2225", "2226", "2804", "2228", "2229", "2297"}));
            waehle(&dialog, 2229);
            // OK opens the screen and leaves the dialog open for the next choice.
            QVERIFY(dialog.isVisible());
            waehle(&dialog, 2225);
            QVERIFY(dialog.isVisible());
        });
        dialog.Zeige(TBauobjektAuswahlGUI::Erwerberzahlungen);
        QCOMPARE(geoeffnet, QList<int>({2229, 2225}));
    }

    void objektauswahlFuerGrundbuchZeigtStellplaetze()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        QList<int> geoeffnet;
        // The land register screen saves: it turns the object switch on.
        Bildschirme().Grundbuch = [&](int id) {
            geoeffnet << id;
            Speicherschalter().SetBauobjektSpeichern(true);
        };
        // The switch is on before opening, so the check inside shows that filling the list turns
        // it off.
        Speicherschalter().SetBauobjektSpeichern(true);
        TBauobjektAuswahlGUI dialog;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Auswahl: Grundbuchdaten - Objekt"));
            // Filling the list turned the switch off.
            QVERIFY(!Speicherschalter().GetBauobjektSpeichern());
            QVERIFY(dialog.StellplaetzeAnzeigen()->isVisible());
            QVERIFY(dialog.StellplaetzeAnzeigen()->isChecked());
            QCOMPARE(dialog.Liste()->rowCount(), 12);
            QCOMPARE(spalte(dialog.Liste(), 1).at(6), QStringLiteral("Stellplatz 1"));
            waehle(&dialog, 2236);
            // The callback turned the switch on, yet it is off again after the choice.
            QVERIFY(!Speicherschalter().GetBauobjektSpeichern());
            dialog.StellplaetzeAnzeigen()->click();
            // Unchecking hides parking, so 12 rows become 6.
            QCOMPARE(dialog.Liste()->rowCount(), 6);
            dialog.StellplaetzeAnzeigen()->click();
            QCOMPARE(dialog.Liste()->rowCount(), 12);
        });
        dialog.Zeige(TBauobjektAuswahlGUI::Grundbuchdaten);
        QCOMPARE(geoeffnet, QList<int>({2236}));
    }

    void objektauswahlExecute_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<int>("id");
        // OK and double click return true with ID 2805; Abbrechen returns false with ID 0.
        QTest::newRow("OK") << QStringLiteral("OK") << true << 2805;
        QTest::newRow("Doppelklick") << QStringLiteral("Doppelklick") << true << 2805;
        QTest::newRow("Abbrechen") << QStringLiteral("Abbrechen") << false << 0;
    }

    void objektauswahlExecute()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, wie);
        QFETCH(bool, ergebnis);
        QFETCH(int, id);
        oeffneBank();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBauobjektAuswahlGUI dialog;
        ImDialog schritte([&](QDialog* d) {
            // Waits until exposed, so the cell rectangles are valid.
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QTableWidget* liste = dialog.Liste();
            const int zeile = int(spalte(liste, 2).indexOf(QStringLiteral("2805")));
            liste->setCurrentCell(zeile, 0);
            if (wie == u"Doppelklick") {
                // Scrolls so that the cell's center lies inside the viewport.
                liste->scrollToItem(liste->item(zeile, 1));
                const QRect feld = liste->visualItemRect(liste->item(zeile, 1));
                // A double click is a click followed by the double-click event.
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
                QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, feld.center());
            } else {
                klicke(&dialog, wie);
            }
        });
        QCOMPARE(dialog.Execute(), ergebnis);
        QVERIFY(schritte.gesehen);
        QCOMPARE(dialog.GetGewaehlteBauobjektID(), id);
    }

    void ohneObjekteOeffnetNichts()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        // Retyping every WE as GA leaves no objects for the payments mode.
        db->admin(QStringLiteral("UPDATE bauobjekt SET Typ = 'GA' WHERE Typ = 'WE'"));
        TBauobjektAuswahlGUI dialog;
        {
            ImDialog schritte([](QDialog*) {});
            dialog.Zeige(TBauobjektAuswahlGUI::Erwerberzahlungen);
            QVERIFY(!schritte.gesehen);
            QCOMPARE(meldungen->letzterText(), QStringLiteral("Es sind noch keine Bauobjekte erfasst"));
        }
        // Without a current project, Execute returns false without opening and without a message.
        Parzo().GibBauvorhabenFrei();
        meldungen->leeren();
        ImDialog schritte([](QDialog*) {});
        QVERIFY(!dialog.Execute());
        QVERIFY(!schritte.gesehen);
        QVERIFY(meldungen->gezeigt.isEmpty());
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAuswahldialoge)
#include "tst_auswahldialoge.moc"
