// The payments screen of one unit as a clerk uses it, on the demo units of
// project 834: the figures it shows, the redistribution after a trade was
// set to 0, the propagation of progress, the payments it stores, the lock
// and a save that fails.

#include "../shell/Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "domain/Speicherschalter.h"
#include "domain/Wohneinheit.h"
#include "monitoring/TBautenstandAenderung.h"
#include "monitoring/TErwerberzahlungenGUI.h"
#include "monitoring/TRatendruckGUI.h"
#include "platform/sheet/Blattvorschau.h"
#include "Tabellenhilfen.h"
#include "Tastatur.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Column 2 of rows 3 to 9 of the installments table, the seven buyer installments, joined by " / "
// as in the data rows.
QString raten(TErwerberzahlungenGUI& gui)
{
    QStringList texte;
    for (int r = 1; r <= 7; ++r)
        texte << zelltext(gui.Raten(), r + 2, 2);
    return texte.join(u" / ");
}

// Colour is read from the label's style sheet by its colour code.
bool rot(const QLabel* l) { return l->styleSheet().contains(u"c00000"); }
bool gruen(const QLabel* l) { return l->styleSheet().contains(u"008000"); }

}  // namespace

// Each test opens the demo bank itself after BRAUCHT_DATENBANK(), so skipped tests create nothing;
// init() creates only the recorder, whose `antworten` queue is filled before the question it
// answers and whose `gezeigt` keeps what was shown.
class TestErwerberzahlungen : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> rekorder;

    // User and settings come before the project; the setting is changed before any screen loads.
    void oeffneBank()
    {
        db = std::make_unique<TestDatenbank>();
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Einstellungen().SetVorgabeAnrechnung1(true);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }

private Q_SLOTS:
    void init() { rekorder = std::make_unique<MeldungsRekorder>(); }
    // Reverse order of oeffneBank(), the recorder and database last.
    void cleanup()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
        rekorder.reset();
        db.reset();
    }

    void einheit2225()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        // All checks run in the handler while Zeige() has the window open; `gesehen` tells
        // afterwards whether it ran.
        ImDialog schritte([&](QDialog*) {
            QStringList prozente;
            // The thirteen trades are rows 2 to 14, their percentage in column 3; row 16 column 4
            // holds their sum.
            for (int k = 1; k <= 13; ++k)
                prozente << zelltext(gui.Gewerke(), k + 1, 3);
            QCOMPARE(prozente.join(u' '),
                     QStringLiteral("30,00 28,00 5,60 2,10 2,10 2,10 7,00 4,20 2,10 2,80 8,40 2,10 3,50"));
            QCOMPARE(zelltext(gui.Gewerke(), 16, 4), QStringLiteral("150.250,00"));
            QCOMPARE(zelltext(gui.Raten(), 11, 2), QStringLiteral("150.250,00"));
            QCOMPARE(zelltext(gui.Raten(), 12, 2), QStringLiteral("12.500,00"));
            QCOMPARE(gui.Gezahlt()->text(), QStringLiteral("95.560,00"));
            QCOMPARE(gui.OffeneRatenText()->text(), QStringLiteral("offene Raten:"));
            QCOMPARE(gui.OffeneRaten()->text(), QStringLiteral("0,27"));
            // Open installments are red, as against the green overpayment of 2229.
            QVERIFY(rot(gui.OffeneRaten()));
            QCOMPARE(gui.OffenerPreisText()->text(), QStringLiteral("offener Kaufpreis:"));
            QCOMPARE(gui.OffenerPreis()->text(), QStringLiteral("54.690,00"));
            QCOMPARE(gui.Valuta()->text(), QStringLiteral("95.560,00"));
            // The valuta falls back to 0,00.
            gui.OriginalZurueck()->click();
            QCOMPARE(gui.Valuta()->text(), QStringLiteral("0,00"));
            // Payments sorted by calendar date.
            QCOMPARE(zelltext(gui.Zahlungen(), 2, 1), QStringLiteral("01.10.2002"));
            QCOMPARE(zelltext(gui.Zahlungen(), 4, 1), QStringLiteral("07.01.2003"));
            QVERIFY(gui.Drucken()->isVisibleTo(&gui));
            // The plan sheet and the payment list as printed.
            QString plan;
            ImDialog druck([&](QDialog* d) {
                auto* fenster = qobject_cast<TRatendruckGUI*>(d);
                QVERIFY(fenster);
                plan = pdfText(fenster->Blatt());
            });
            // On the first tab the print button opens the plan window; on tab 1 it opens the
            // list's page preview; on tab 2 it is hidden.
            gui.Drucken()->click();
            QVERIFY(druck.gesehen);
            for (const char* text : {"Gewerke- und Erwerberraten", "Bauobjekt:", "1 - EG rechts", "Weißenborn Anna",
                                     "150.250,00 EUR", "Gewerkesumme", "45.075,60", "Fertigstellung"})
                QVERIFY2(plan.contains(QString::fromUtf8(text)), text);
            const QString liste = pdfText(gui.Zahlungen());
            for (const char* text : {"Übersicht der eingegangenen Zahlungen zum Objekt : 1 - EG rechts", "01.10.2002",
                                     "50.000,00", "Rest 2. und 3. Rate"})
                QVERIFY2(liste.contains(QString::fromUtf8(text)), text);
            // The payment list is printed through its page preview.
            gui.Reiter()->setCurrentIndex(1);
            ImDialog listendruck([&](QDialog* d) {
                auto* vorschau = qobject_cast<Blattvorschau*>(d);
                QVERIFY(vorschau);
                QCOMPARE(vorschau->seitenanzeige()->text(), QStringLiteral("Seite 1 von 1"));
            });
            gui.Drucken()->click();
            QVERIFY(listendruck.gesehen);
            // Tab 2 hides the print button.
            gui.Reiter()->setCurrentIndex(2);
            QVERIFY(!gui.Drucken()->isVisibleTo(&gui));
            gui.reject();
        }, true);
        // Queued before Zeige(): the one question, asked by gui.reject() inside the handler, is
        // answered "Ja".
        rekorder->antworten.enqueue(Ja);
        gui.Zeige(2225);
        QVERIFY(schritte.gesehen);
        // No price question, and closing after the tick asked first.
        QCOMPARE(rekorder->gezeigt.size(), 1);
        QVERIFY(rekorder->letzterText().startsWith(u"Sie beenden Ihre Eingaben ohne diese zu speichern."));
        // The unit's lock is released on closing.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking<>''")), 0);
    }

    void ueberbezahlt2229()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(gui.OffeneRatenText()->text(), QStringLiteral("Überbezahlung:"));
            QCOMPARE(gui.OffeneRaten()->text(), QStringLiteral("64.214,00"));
            // Overpayment of 2229 changes the label's text and turns its amount green.
            QVERIFY(gruen(gui.OffeneRaten()));
        }, true);
        gui.Zeige(2229);
        QVERIFY(schritte.gesehen);
    }

    // "Dach" of 2225 set to 0, then the table left: the three choices.
    void dachAufNull_data()
    {
        QTest::addColumn<int>("wahl");
        QTest::addColumn<QString>("raten");
        QTest::addColumn<QString>("gewerkesumme");
        // All modes keep the seven buyer installments at 150.250,00 and set the third to 0 except
        // "keine", which keeps it at 8.414,11; "keine" and "Siebtel" drop the trades to 150.250,00
        // - 8.414,11 = 141.835,89. "Siebtel" raises each other installment by 8.414,11 / 6 =
        // 1.402,35, e.g. 45.075,60 to 46.477,95; "gewichtet" adds in proportion, e.g. 45.075,60
        // gets 2.674,01.
        QTest::newRow("gewichtet") << 1 << "47.749,61 / 44.566,31 / 0,00 / 27.852,08 / 7.798,84 / 16.712,10 / 5.571,06"
                                   << "150.250,00";
        QTest::newRow("Siebtel") << 2 << "46.477,95 / 43.472,91 / 0,00 / 27.694,69 / 8.764,45 / 17.178,56 / 6.661,44"
                                 << "141.835,89";
        QTest::newRow("keine") << 3 << "45.075,60 / 42.070,56 / 8.414,11 / 26.292,34 / 7.362,10 / 15.776,21 / 5.259,08"
                               << "141.835,89";
    }

    void dachAufNull()
    {
        QFETCH(int, wahl);
        QFETCH(QString, raten);
        QFETCH(QString, gewerkesumme);
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            // Trade k is row k + 1, so row 4 column 4 is the amount of trade 3, the one checked
            // below.
            widget(gui.Gewerke())->setFocus();
            QCoreApplication::processEvents();
            QVERIFY(tippe(gui.Gewerke(), 4, 4, QStringLiteral("0")));
            // Leaving the trades table for the installments table raises the question.
            widget(gui.Raten())->setFocus();
            ImDialog verteilung([&](QDialog* frage) {
                QCOMPARE(frage->windowTitle(), QStringLiteral("Verteilungsmodus"));
                const char* knoepfe[] = {"Gewichtete Verteilung im Verhältnis der verbleibenden Gewerkeraten",
                                         "zu je einem Siebtel auf die sieben zulässigen Käuferraten",
                                         "Keine Neuverteilung der übrigen Gewerkeraten"};
                klicke(frage, QString::fromUtf8(knoepfe[wahl - 1]));
            });
            // QTRY because the question opens from the event loop after the focus change.
            QTRY_VERIFY(verteilung.gesehen);
            QCOMPARE(::raten(gui), raten);
            QCOMPARE(zelltext(gui.Gewerke(), 16, 4), gewerkesumme);
            QCOMPARE(zelltext(gui.Raten(), 11, 2), QStringLiteral("150.250,00"));
            rekorder->antworten.enqueue(Ja);
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.Zeige(2225);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // Price and installments stay at 150.250,00 in cents, and trade 3 is stored as 0.
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Kaufpreis*100) FROM bauobjekt WHERE ID=2225")), 15025000);
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(SUM(Betrag)*100) FROM rate WHERE BauobjektID=2225")), 15025000);
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Betrag*100) FROM gewerk WHERE BauobjektID=2225 AND Nummer=3")), 0);
    }

    // Trades 6 to 8 of 2229 finished: installment 4 becomes requestable, the
    // propagation shows them red and copies the ticked "Elektro" to every unit.
    void bautenstandUebertragen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            widget(gui.Gewerke())->setFocus();
            QCoreApplication::processEvents();
            // Column 1 of rows 7 to 9 is "j": trades 6 to 8 finished.
            for (int k = 6; k <= 8; ++k)
                QVERIFY(tippe(gui.Gewerke(), k + 1, 1, QStringLiteral("j")));
            widget(gui.Raten())->setFocus();
            ImDialog aenderung([&](QDialog* d) {
                auto* dialog = qobject_cast<TBautenstandAenderung*>(d);
                QVERIFY(dialog);
                for (int k = 1; k <= 13; ++k)
                    QCOMPARE(dialog->Kasten(k)->styleSheet().contains(u"red"), k >= 6 && k <= 8);
                QVERIFY(dialog->Haken(7)->isVisibleTo(dialog));
                QVERIFY(!dialog->Haken(9)->isVisibleTo(dialog));
                // Ticking trade 6 copies it to every unit of the project.
                dialog->Kasten(6)->setChecked(true);
                klicke(dialog, QStringLiteral("&OK"));
            });
            QTRY_VERIFY(aenderung.gesehen);
            // Row 6, installment 4, becomes requestable, row 7 does not.
            klicke(&gui, QStringLiteral(" Anforderbare Raten zeigen"));
            QCOMPARE(zelltext(gui.Raten(), 6, 3), QStringLiteral("j"));
            QCOMPARE(zelltext(gui.Raten(), 7, 3), QStringLiteral("n"));
            rekorder->antworten.enqueue(Ja);
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.Zeige(2229);
        // Trade 6 finished on all six units of type "WE".
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk g JOIN bauobjekt b ON g.BauobjektID=b.ID "
                                         "WHERE b.BauvorhabenID=834 AND b.Typ='WE' AND g.Nummer=6 AND g.Fertig='j'")),
                 6);
        // Trades 7 and 8 stay finished only on 2229, which was not ticked for them.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk WHERE Nummer IN (7, 8) AND Fertig='j'")), 2);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID=2229 AND Nummer=4 AND "
                                         "Angefordert='j'")), 1);
    }

    // A stored payment blanked is deleted, a new one marked "---" not
    // stored, one typed below empty rows stored to the cent; only the
    // payment data of the unit is written, the save switches stay off.
    void zahlungenSpeichern()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // Contracts are counted before, since saving payments must not touch them.
        const qint64 vertraege = db->zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag"));
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            TabellenAnsicht* z = gui.Zahlungen();
            // Blanking all three cells of row 3 deletes the stored payment 502.
            for (int s = 1; s <= 3; ++s)
                QVERIFY(tippe(z, 3, s, QString()));
            QVERIFY(tippe(z, 6, 1, QStringLiteral("03.02.2003")));
            // "---" as remark marks the row as not to be stored.
            QVERIFY(tippe(z, 6, 3, QStringLiteral("---")));
            // The short date is stored as 04.03.2003.
            QVERIFY(tippe(z, 10, 1, QStringLiteral("4.3.2003")));
            QVERIFY(tippe(z, 10, 2, QStringLiteral("200.000,01")));
            QVERIFY(tippe(z, 10, 3, QStringLiteral("Schlusszahlung")));
            // The table grows with the payments, and every row counts.
            QVERIFY(tippe(z, 51, 2, QStringLiteral("1,00")));
            // Rows 51 and 61 lie beyond the rows shown at first; the table grows and both amounts
            // count towards the paid total.
            QVERIFY(tippe(z, 61, 2, QStringLiteral("2,00")));
            QCOMPARE(gui.Gezahlt()->text(), QStringLiteral("275.563,01"));
            QCOMPARE(gui.OffenerPreisText()->text(), QStringLiteral("Kaufpreisüberbez.!"));
            rekorder->antworten.enqueue(Ja);
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.Zeige(2225);
        QCOMPARE(rekorder->gezeigt.first().text, QStringLiteral("Wollen Sie Ihre Änderungen wirklich speichern?"));
        // The unit had three payments: 3 - 1 deleted + 3 new ("Schlusszahlung", 1,00 and 2,00) =
        // 5, the "---" row not stored.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID=2225")), 5);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE ID=502")), 0);
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Betrag*100) FROM einzahlung WHERE Bemerkung='Schlusszahlung' "
                                         "AND Datum='04.03.2003'")), 20000001);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE Bemerkung='---'")), 0);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag")), vertraege);
        // The save switches stay off after the save.
        QVERIFY(!Speicherschalter().GetGewerkSpeichern());
        QVERIFY(!Speicherschalter().GetRateSpeichern());
        QVERIFY(!Speicherschalter().GetBauobjektSpeichern());
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking<>''")), 0);
    }

    void fehlerhafteEingaben()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            struct Fall {
                TabellenAnsicht* tabelle;
                int zeile, spalte;
                const char* text;
            };
            // One invalid entry per kind of column, each refused with the cell keeping its old
            // text.
            const Fall faelle[] = {{gui.Gewerke(), 2, 1, "x"},       {gui.Gewerke(), 2, 4, "abc"},
                                   {gui.Gewerke(), 2, 4, "-5"},      {gui.Gewerke(), 2, 5, "8"},
                                   {gui.Gewerke(), 2, 5, ""},        {gui.Gewerke(), 3, 1, "e"},
                                   {gui.Raten(), 3, 3, "ja"},        {gui.Zahlungen(), 2, 1, "31.02.2003"},
                                   {gui.Zahlungen(), 2, 2, "1,2,3"}, {gui.Zahlungen(), 2, 3, "E"}};
            for (const Fall& f : faelle) {
                const QString vorher = zelltext(f.tabelle, f.zeile, f.spalte);
                // The case's text is printed when the entry is not refused.
                QVERIFY2(!tippe(f.tabelle, f.zeile, f.spalte, QString::fromUtf8(f.text)), f.text);
                QVERIFY(gui.Fehlerpanel()->isVisible());
                QCOMPARE(gui.Fehlerpanel()->text(), QStringLiteral("Fehlerhafte Eingabe: ESC oder Neueingabe"));
                // Escape ends the entry, not the window.
                QTest::keyClick(&gui, Qt::Key_Escape);
                QVERIFY(!inEingabe(f.tabelle));
                QVERIFY(!gui.Fehlerpanel()->isVisible());
                QVERIFY(gui.isVisible());
                QCOMPARE(zelltext(f.tabelle, f.zeile, f.spalte), vorher);
            }
            // The total: "Abbrechen" refuses, "Nein" adapts the trades only.
            rekorder->antworten.enqueue(Abbrechen);
            // "Abbrechen" on the total's question refuses the entry.
            QVERIFY(!tippe(gui.Gewerke(), 16, 4, QStringLiteral("200.000,00")));
            gui.reject();
            rekorder->antworten.enqueue(Nein);
            // "Nein" scales only the trades, keeping the sum formula: 45.075,60 × 200.000,00 /
            // 150.250,00 gives 60.000,80, while the price stays 150.250,00.
            QVERIFY(tippe(gui.Gewerke(), 16, 4, QStringLiteral("200.000,00")));
            QCOMPARE(zelltext(gui.Gewerke(), 16, 4), QStringLiteral("200.000,00"));
            QCOMPARE(zellformel(gui.Gewerke(), 16, 4), QStringLiteral("=SUM(D2:D14)"));
            QCOMPARE(zelltext(gui.Gewerke(), 2, 4), QStringLiteral("60.000,80"));
            QCOMPARE(zelltext(gui.Raten(), 11, 2), QStringLiteral("150.250,00"));
            // The price: distributed proportionally, installments recomputed.
            rekorder->antworten.enqueue(Ok);
            // "Ok" on the price question scales the trades to the new price; trade 1 keeps its
            // 30,00 percent.
            QVERIFY(tippe(gui.Raten(), 11, 2, QStringLiteral("300.500,00")));
            QCOMPARE(zelltext(gui.Raten(), 11, 2), QStringLiteral("300.500,00"));
            QCOMPARE(zelltext(gui.Gewerke(), 16, 4), QStringLiteral("300.500,00"));
            QCOMPARE(zelltext(gui.Gewerke(), 2, 3), QStringLiteral("30,00"));
            QStringList texte;
            for (const Meldung& m : rekorder->gezeigt)
                texte << m.text;
            QVERIFY(texte.contains(QStringLiteral("Sie haben die Endsumme geändert. Die Gewerkeraten müssen nun "
                                                  "angepasst werden\nSollen auch die Erwerberraten angepaßt werden?")));
            QVERIFY(texte.contains(QStringLiteral("Sie haben die Kaufsumme geändert. Die Gewerk- und\n"
                                                  "Erwerberraten müssen nun angepasst werden")));
            rekorder->antworten.enqueue(Ja);
        }, true);
        gui.Zeige(2225);
        QVERIFY(schritte.gesehen);
        // Nothing of these entries is stored: the price stays 150.250.
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Kaufpreis) FROM bauobjekt WHERE ID=2225")), 150250);
    }

    // Delete in a table is an entry like typing: a deleted payment lowers
    // "bislang gezahlt:" and makes "Abbrechen" ask; a trade's "j"/"n" is
    // required and refuses to be emptied, and Escape then takes back the
    // error panel, not the window.
    void entfernenIstEineEingabe()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        bool gefragt = false;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            TabellenAnsicht* z = gui.Zahlungen();
            // Deleting the 45.000,00 payment lowers the paid total from 87.144,00 to 42.144,00.
            QCOMPARE(zelltext(z, 2, 2), QStringLiteral("45.000,00"));
            QCOMPARE(gui.Gezahlt()->text(), QStringLiteral("87.144,00"));
            klickeZelle(z, 2, 2);
            tastatur::taste(Qt::Key_Delete);
            QCOMPARE(zelltext(z, 2, 2), QString());
            QCOMPARE(gui.Gezahlt()->text(), QStringLiteral("42.144,00"));
            QVERIFY(gui.Geaendert());

            TabellenAnsicht* g = gui.Gewerke();
            const QString fertig = zelltext(g, 2, 1);
            klickeZelle(g, 2, 1);
            tastatur::taste(Qt::Key_Delete);
            // The finished column is required: Delete leaves its "j"/"n" and shows the error
            // panel.
            QCOMPARE(zelltext(g, 2, 1), fertig);
            QVERIFY(gui.Fehlerpanel()->isVisible());
            tastatur::taste(Qt::Key_Escape);
            QVERIFY(!gui.Fehlerpanel()->isVisible());
            QVERIFY(gui.isVisible());

            // "Nein" keeps the window open, which `gefragt` records.
            rekorder->antworten.enqueue(Nein);
            klicke(&gui, QStringLiteral("Abbrechen"));
            gefragt = gui.isVisible();
        }, true);
        gui.Zeige(2226);
        QVERIFY(schritte.gesehen);
        QVERIFY(gefragt);
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"));
        // Payment 504 is still stored with 45.000,00.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE ID=504 AND Betrag=45000")), 1);
    }

    // A guarantee amount typed and confirmed with Enter is a change: the
    // money field's formatting keeps it, and "Abbrechen" asks.
    void geaenderteBuergschaftWirdErfragt()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        bool gefragt = false;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            gui.Reiter()->setCurrentIndex(2);
            // Ctrl+A selects the old amount so the typed one replaces it.
            QTest::mouseClick(gui.Buergschaftsbetrag(), Qt::LeftButton);
            tastatur::taste(Qt::Key_A, Qt::ControlModifier);
            tastatur::tippe(QStringLiteral("100.000,00"));
            tastatur::taste(Qt::Key_Return);
            QCOMPARE(gui.Buergschaftsbetrag()->text(), QStringLiteral("100.000,00"));
            QVERIFY(gui.Geaendert());
            rekorder->antworten.enqueue(Nein);
            klicke(&gui, QStringLiteral("Abbrechen"));
            gefragt = gui.isVisible();
        }, true);
        gui.Zeige(2225);
        QVERIFY(schritte.gesehen);
        QVERIFY(gefragt);
        QCOMPARE(rekorder->letzterText(),
                 QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"));
    }

    // A refused guarantee amount is checked again by "&OK": the window stays
    // open on the field and nothing is written, also after the clerk went on.
    void buergschaftImOkGeprueft()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        bool offen = false;
        ImDialog schritte([&](QDialog*) {
            gui.Reiter()->setCurrentIndex(2);
            // Set directly, the text passes no entry check, so only "&OK" can refuse it.
            gui.Buergschaftsbetrag()->setText(QStringLiteral("12x"));
            gui.Reiter()->setCurrentIndex(0);
            klicke(&gui, QStringLiteral("&OK"));
            offen = gui.isVisible();
            // "&OK" goes back to the guarantee's tab 2.
            QCOMPARE(gui.Reiter()->currentIndex(), 2);
            gui.reject();
        }, true);
        gui.Zeige(2225);
        QVERIFY(schritte.gesehen);
        QVERIFY(offen);
        // The stored guarantee stays 150.250.
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Buergschaft) FROM bauobjekt WHERE ID=2225")), 150250);
    }

    void kaufpreisGeaendert()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // The price is changed in the database behind the plan; each answer gets its own window.
        db->admin(QStringLiteral("UPDATE bauobjekt SET Kaufpreis=160000 WHERE ID=2225"));
        for (const Knopf antwort : {Nein, Ja}) {
            // Emptied each round, so first() is this round's question.
            rekorder->leeren();
            rekorder->antworten.enqueue(antwort);
            TErwerberzahlungenGUI gui;
            QString kaufpreis;
            ImDialog schritte([&](QDialog*) { kaufpreis = zelltext(gui.Raten(), 11, 2); }, true);
            gui.Zeige(2225);
            QVERIFY(rekorder->gezeigt.first().text.startsWith(u"Der Kaufpreis ist geändert worden"));
            // "Ja" takes the new 160.000,00, "Nein" keeps the plan's 150.250,00.
            QCOMPARE(kaufpreis, antwort == Ja ? QStringLiteral("160.000,00") : QStringLiteral("150.250,00"));
        }
    }

    // A unit of 150 million whose plan pays the whole price in the first
    // installment: plan and payments hold and show it to the cent.
    void einheitZu150Millionen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TWohneinheit neu(9, 175, 150000000.0, 100, 0, 400, QStringLiteral("Penthouse"),
                         Projektvorgaben{QStringLiteral("n"), QStringLiteral("1111111111111")});
        neu.BauvorhabenID = 834;
        QVERIFY(neu.Einfuegen());
        const QString id = QString::number(neu.ID);
        QCOMPARE(db->zahl(u"SELECT ROUND(Betrag*100) FROM rate WHERE Nummer = 1 AND BauobjektID = " + id),
                 Q_INT64_C(15000000000));
        QString plan;
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            plan = zelltext(gui.Gewerke(), 16, 4) + u" / " + raten(gui);
            QVERIFY(tippe(gui.Zahlungen(), 2, 1, QStringLiteral("01.03.2003")));
            QVERIFY(tippe(gui.Zahlungen(), 2, 2, QStringLiteral("150.000.000,00")));
            QVERIFY(tippe(gui.Zahlungen(), 2, 3, QStringLiteral("Kaufpreis")));
            QCOMPARE(gui.Gezahlt()->text(), QStringLiteral("150.000.000,00"));
            QCOMPARE(gui.OffenerPreis()->text(), QStringLiteral("0,00"));
            rekorder->antworten.enqueue(Ja);
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.Zeige(neu.ID);
        QVERIFY(schritte.gesehen);
        // The trade sum, then the seven installments: only the first holds the price.
        QCOMPARE(plan, QStringLiteral("150.000.000,00 / 150.000.000,00 / 0,00 / 0,00 / 0,00 / 0,00 / 0,00 / 0,00"));
        QCOMPARE(db->zahl(u"SELECT ROUND(Betrag*100) FROM einzahlung WHERE BauobjektID = " + id),
                 Q_INT64_C(15000000000));
    }

    void gesperrtUndUnverkauft()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // A lock held by bernd refuses the unit with an error, and the handler never runs.
        db->admin(QStringLiteral("UPDATE bauobjekt SET locking='bernd' WHERE ID=2226"));
        {
            TErwerberzahlungenGUI gui;
            ImDialog schritte([](QDialog*) {}, true);
            gui.Zeige(2226);
            QVERIFY(!schritte.gesehen);
            QCOMPARE(rekorder->letzterText(), QStringLiteral("Der Datensatz kann nicht exklusiv geöffnet werden.\n"
                                                              "Er wird derzeit vom Benutzer bernd benutzt"));
            QCOMPARE(rekorder->letzterTitel(), QStringLiteral("Fehler"));
        }
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Unit 2804 opens with tab 1 and the installments table disabled, and is locked by
            // "demo" while shown.
            QVERIFY(!gui.Reiter()->isTabEnabled(1));
            QVERIFY(!widget(gui.Raten())->isEnabled());
            QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID=2804 AND locking='demo'")), 1);
            gui.reject();
        }, true);
        gui.Zeige(2804);
        QVERIFY(schritte.gesehen);
        // Closing releases every lock of "demo".
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking='demo'")), 0);
    }

    // "Änderungsverlauf" on the three tables: a right click on a row, then
    // the entry, shows that row's history; an empty row has none.
    void aenderungsverlauf()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // Changed as "Anna" through the data module, so the history names her.
        db->daten().setzeAnwender(QStringLiteral("Anna"));
        db->daten().fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = 21000 WHERE ID = 502"));
        db->daten().fuehreSqlAus(QStringLiteral("UPDATE rate SET Angefordert = 'j' WHERE ID = 1204"));
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            struct Fall {
                TabellenAnsicht* tabelle;
                int zeile;
                QStringList verlauf;  // without the set-up's rows, when `neu` counts them
                int neu;
            };
            const QList<Fall> faelle = {
                {gui.Zahlungen(), 3, {QStringLiteral("Anna | Änderung Betrag | 20.000,00 | 21.000,00")}, 1},
                {gui.Raten(), 6, {QStringLiteral("Anna | Änderung Angefordert | n | j")}, 2},
                {gui.Gewerke(), 4, {QStringLiteral("root@localhost | Neu Betrag | – | 8.414,11"),
                                       QStringLiteral("root@localhost | Neu Fertig | – | j")}, 0},
            };
            for (const Fall& f : faelle) {
                rechtsklicke(f.tabelle, f.zeile, 1);
                const auto gesehen = gezeigterVerlauf(widget(f.tabelle));
                QVERIFY(gesehen);
                // The first `neu` lines are dropped before comparing; each of them must be an
                // insert by root@localhost.
                QCOMPARE(gesehen->mid(f.neu), f.verlauf);
                for (const QString& zeile : gesehen->first(f.neu))
                    QVERIFY2(zeile.startsWith(u"root@localhost | Neu "), qPrintable(zeile));
            }
            // Below the payments nothing is stored: nothing opens.
            rechtsklicke(gui.Zahlungen(), 6, 2);
            QVERIFY(!gezeigterVerlauf(widget(gui.Zahlungen())));
        }, true);
        gui.Zeige(2225);
        QVERIFY(schritte.gesehen);
        QVERIFY2(rekorder->gezeigt.isEmpty(), qPrintable(rekorder->letzterText()));
    }

    // The connection lost in "&OK": the message, nothing written, the window
    // open with the entries and the lock; the second "&OK" saves once.
    void verbindungWegBeimSpeichern()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(tippe(gui.Zahlungen(), 5, 2, QStringLiteral("100,00")));
            QVERIFY(tippe(gui.Gewerke(), 5, 4, QStringLiteral("3.000,00")));
            int anweisungen = 0;
            // The fifteenth statement of the save drops the connection.
            db->daten().setzeBeobachter([&](const Anweisung&) {
                if (++anweisungen == 15)
                    db->trenneVerbindung(db->daten());
            });
            rekorder->antworten.enqueue(Ja);
            klicke(&gui, QStringLiteral("&OK"));
            db->daten().setzeBeobachter({});
            QVERIFY(gui.isVisible());
            QCOMPARE(rekorder->letzterText(),
                     QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
            // After the failed save: still three payments, trade 1004 at its old 3.155,08 and the
            // lock still held.
            QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID=2225")), 3);
            QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Betrag*100) FROM gewerk WHERE ID=1004")), 315508);
            QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID=2225 AND locking='demo'")), 1);
            rekorder->antworten.enqueue(Ja);
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.Zeige(2225);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // The second "&OK" stores the new payment, the fourth.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID=2225")), 4);
        // Trade 1004 now holds the typed 3.000,00.
        QCOMPARE(db->zahl(QStringLiteral("SELECT ROUND(Betrag*100) FROM gewerk WHERE ID=1004")), 300000);
    }
};

QTEST_MAIN(TestErwerberzahlungen)
#include "tst_erwerberzahlungen.moc"
