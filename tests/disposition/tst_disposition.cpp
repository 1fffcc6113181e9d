// The disposition screen as a clerk uses it, on project 834 of the demo
// set: the figures it shows, bookings of costs and own funds, the booking
// list with its marks, dates and export, the prints, the saves with what
// they leave alone, a save that fails, and the ways out.

#include "../shell/Dialoghilfen.h"
#include "../monitoring/Tabellenhilfen.h"
#include "Dispositionshilfen.h"
#include "MeldungsRekorder.h"
#include "Schriften.h"
#include "Tastatur.h"
#include "TestDatenbank.h"
#include "disposition/Dispositionsbildschirme.h"
#include "disposition/Dispositionsdaten.h"
#include "disposition/Dispositionsdruck.h"
#include "disposition/TDispositionGUI.h"
#include "domain/Analyse.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Kostenposition.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/sheet/XlsxLeser.h"
#include "shell/Bildschirme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Scans the list rows from ersteZeile through GetLetzteZeile and gives the first row whose
// BuchungsID cell holds id; -1 means no such row, so callers check for a positive result before
// using it.
int zeileMitID(Gui& gui, const QString& id)
{
    for (int r = Gui::ersteZeile; r <= gui.GetLetzteZeile(); ++r)
        if (zelltext(gui.Umsatzliste(), r, Gui::BuchungsID) == id)
            return r;
    return -1;
}

}  // namespace

// Every test function starts the same way: BRAUCHT_DATENBANK, then oeffneBank for a fresh database
// with project 834, then a Gui whose steps run inside an ImDialog while zeige blocks. Afterwards
// the test checks the database through zahl.
class TestDisposition : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatenbank> db;
    // Records each message box the screen shows and answers them in turn from its antworten queue.
    // The tests enqueue Ja, Nein or Ok before the click that raises a question.
    std::unique_ptr<MeldungsRekorder> rekorder;

    // The database must exist before the user, settings and project are set. Settings are created
    // before Einstellungen() is read on the next lines. neuesLimit switches on exactly one of the
    // three new-limit rules. Max-limit rules 1 and 3 are on and rule 2 is off, which makes the
    // default maximum limit 0 (see vorgabeDesMaximalenLimits).
    void oeffneBank(int neuesLimit = 2)
    {
        db = std::make_unique<TestDatenbank>();
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        TEinstellungen& e = Einstellungen();
        e.SetVorgabewertNeuesLimit1(neuesLimit == 1);
        e.SetVorgabewertNeuesLimit2(neuesLimit == 2);
        e.SetVorgabewertNeuesLimit3(neuesLimit == 3);
        e.SetVorgabewertMaxLimit1(true);
        e.SetVorgabewertMaxLimit2(false);
        e.SetVorgabewertMaxLimit3(true);
        e.SetVorgabeAnrechnung1(true);
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }

    // Runs a single-value query on the test database, so a test can count what the screen really
    // wrote.
    qint64 zahl(const QString& sql) { return db->zahl(sql); }

private Q_SLOTS:
    // Qt Test calls init before every test function and before every data row, so queued answers
    // and recorded boxes never carry over.
    void init() { rekorder = std::make_unique<MeldungsRekorder>(); }
    // Tears down in reverse order to oeffneBank: project, settings, user, recorder, and the
    // database last. Nothing that refers to the data outlives it.
    void cleanup()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
        rekorder.reset();
        db.reset();
    }

    // Checks the screen as loaded for project 834, before and after the maximum limit is computed
    // on request.
    void zeigtDieZahlenDesBauvorhabens()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        // The lambda runs once the dialog is up inside zeige, which only returns when the dialog
        // closes. A failing QVERIFY inside only returns from the lambda, so gesehen is checked
        // afterwards to prove the steps ran at all.
        ImDialog schritte([&](QDialog*) {
            QVERIFY(gui.windowTitle().startsWith(u"Disposition - Bauvorhaben - "));
            QVERIFY(gui.windowTitle().endsWith(u"/Wohnpark Am Lindenhof"));
            QCOMPARE(gui.Kostenzeilen().size(), std::size_t(10));
            // The five figures are paid, paid %, shell %, shell EUR and total. They agree with
            // paid/total and shell % of total: 20.000 / 35.000 = 57,14 and 60 % of 35.000 =
            // 21.000. For Elektro, 5.000 / 35.000 = 14,29 and 5 % of 35.000 = 1.750.
            QCOMPARE(figuren(zeile(gui, QStringLiteral("Zinsen u. Geb./Fin."))),
                     QStringList({"20.000,00", "57,14", "60,00", "21.000,00", "35.000,00"}));
            QCOMPARE(figuren(zeile(gui, QStringLiteral("Elektro"))),
                     QStringList({"5.000,00", "14,29", "5,00", "1.750,00", "35.000,00"}));
            QCOMPARE(figuren(zeile(gui, QStringLiteral("Fassade"))),
                     QStringList({"0,00", "0,00", "0,00", "0,00", "40.000,00"}));
            // The sum row keeps the same arithmetic: 668.500 / 905.500 = 73,83 % and 668.250 /
            // 905.500 = 73,80 %.
            QCOMPARE(figuren(gui.Summe()), QStringList({"668.500,00", "73,83", "73,80", "668.250,00", "905.500,00"}));
            QCOMPARE(gui.Kaufpreiseingaenge()->text(), QStringLiteral("507.388,00"));
            QCOMPARE(gui.Eigenfinanzierung()->text(), QStringLiteral("0,00"));
            QCOMPARE(gui.BisherEigenfinanziert()->text(), QStringLiteral("0,00"));
            QCOMPARE(QStringList({gui.EFProzent()->text(), gui.EFBisRohbau()->text(), gui.EFGesamt()->text()}),
                     QStringList({"60", "60.000", "100.000"}));
            // Account use is costs paid minus purchase-price receipts minus own funds: 668.500 −
            // 507.388 − 0 = 161.112.
            QCOMPARE(gui.Kontoinanspruchnahme()->text(), QStringLiteral("161.112,00"));
            QCOMPARE(gui.ZurZeit()->text(), QStringLiteral("668.500,00"));
            QCOMPARE(gui.Neu()->text(), QStringLiteral("668.500,00"));
            QCOMPARE(gui.Baukontonummer()->text(), QStringLiteral("258.441.930"));
            QCOMPARE(gui.Kontonummer()->text(), QStringLiteral("258.441.930"));
            QCOMPARE(gui.HinweisLabel()->text(), QStringLiteral("Bitte Hinweis beachten!"));
            QVERIFY(gui.Hinweis()->toPlainText().startsWith(u"Mehrfamilienhaus mit sechs Eigentumswohnungen"));
            // isVisibleTo(&gui) rather than isVisible, so the check holds for the dialog itself
            // whatever the tab or window state.
            QVERIFY(!gui.KeineKostenpositionen()->isVisibleTo(&gui));
            QVERIFY(!gui.Buchen()->isEnabled());
            QCOMPARE(gui.Sortierung()->count(), 4);
            QVERIFY(!gui.Geaendert());

            // The 14 bookings by date, the first and the last.
            const QStringList liste = listenzeilen(gui);
            // The stored bookings come sorted by date, so the first row is the oldest and the last
            // is the newest.
            QCOMPARE(liste.size(), 14);
            // Cost bookings leave the mark and payment columns empty, which is why each row ends
            // in " | " with nothing after it.
            QCOMPARE(liste.first(), QStringLiteral("14.05.2002 | 200.000,00 | Grundstück u. NK | 200.000,00 |  | 1101 | 490 | "));
            QCOMPARE(liste.last(), QStringLiteral("14.12.2002 | 668.500,00 | Heizung/Sanitär | 30.000,00 |  | 1114 | 495 | "));
            // Every column from Marke through Tag is hidden in the sheet, though listenzeilen
            // still reads the mark column.
            for (int s = Gui::Marke; s <= Gui::Tag; ++s)
                QVERIFY(gui.Umsatzliste()->tabelle().spalteVersteckt(s));

            // The maximum limit only on request, then the credit after the shell.
            QCOMPARE(gui.MaxLimit()->text(), QStringLiteral("0,00"));
            // With the max-limit rule that asks on request, the field starts at 0,00 and is locked
            // until LimitBerechnen is clicked.
            QVERIFY(!gui.MaxLimit()->isEnabled());
            QVERIFY(gui.LimitBerechnen()->isVisibleTo(&gui));
            QTest::mouseClick(gui.LimitBerechnen(), Qt::LeftButton);
            QVERIFY(gui.MaxLimit()->isEnabled());
            // The computed value is the analysis credit after the shell, formatted as money.
            // Filling it counts as a change.
            QCOMPARE(gui.MaxLimit()->text(), zahlen::alsGeld(TAnalyse().KreditNachRohbau()));
            QVERIFY(gui.Geaendert());

            // Read-only figures never take the focus.
            for (QLineEdit* feld : gui.findChildren<QLineEdit*>())
                if (feld->isReadOnly())
                    QCOMPARE(feld->focusPolicy(), Qt::NoFocus);
            // Clicking a read-only figure must not move the focus there, which the NoFocus policy
            // checked just above guarantees.
            QTest::mouseClick(gui.ZurZeit(), Qt::LeftButton);
            QVERIFY(!gui.ZurZeit()->hasFocus());
        }, true);
        // zeige's argument is the preset maximum limit. With 0 the field stays empty and locked,
        // as checked above; vorgabeDesMaximalenLimits passes a value instead.
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    // The menu's default maximum limit follows the settings.
    void vorgabeDesMaximalenLimits()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        QCOMPARE(VorgabeMaxLimit(), 0.0);  // on request only
        // Rule 3 off leaves rule 1 alone, which gives the credit after the shell.
        Einstellungen().SetVorgabewertMaxLimit3(false);
        const double nachRohbau = TAnalyse().KreditNachRohbau();
        QCOMPARE(VorgabeMaxLimit(), nachRohbau);
        Einstellungen().SetVorgabewertMaxLimit1(false);
        QCOMPARE(VorgabeMaxLimit(), 0.0);  // neither rule
        // Rule 2 alone picks between the two credits by whether the shell is finished.
        Einstellungen().SetVorgabewertMaxLimit2(true);
        const TAnalyse a;
        QCOMPARE(VorgabeMaxLimit(), a.RohbauFertig() ? a.KreditNachRohbau() : a.KreditBisRohbau());
        // Registers the screens so that Bildschirme().Disposition is set.
        DispositionsbildschirmeAnmelden();
        QVERIFY(Bildschirme().Disposition);

        Gui gui;
        ImDialog schritte([&](QDialog*) {
            // A preset limit such as 123456,78 is shown as 123.456,78, can be edited, and hides
            // the button that computes it on request.
            QCOMPARE(gui.MaxLimit()->text(), QStringLiteral("123.456,78"));
            QVERIFY(gui.MaxLimit()->isEnabled());
            QVERIFY(!gui.LimitBerechnen()->isVisibleTo(&gui));
        }, true);
        gui.zeige(123456.78);
        QVERIFY(schritte.gesehen);
    }

    // The entries sum to 10.000 + 5.000 = 15.000. Rule 2 proposes 15.000 + 668.500 = 683.500 and
    // rule 3 proposes 15.000 + 161.112 = 176.112. Rule 1 proposes nothing.
    void zweiPositionenEinKlick_data()
    {
        QTest::addColumn<int>("regel");
        QTest::addColumn<QString>("vorschlag");
        QTest::newRow("NeuesLimit2: Eingaben + zur Zeit") << 2 << QStringLiteral("683.500,00");
        QTest::newRow("NeuesLimit3: Eingaben + Kontoinanspruchnahme") << 3 << QStringLiteral("176.112,00");
        QTest::newRow("NeuesLimit1: kein Vorschlag") << 1 << QString();
    }

    void zweiPositionenEinKlick()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, regel);
        QFETCH(QString, vorschlag);
        oeffneBank(regel);
        Gui gui;
        const QString heute = datum::heute();
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            // Plain "10000" is accepted. The confirmation hint then turns red to ask for the
            // checkbox before booking.
            eingeben(zeile(gui, QStringLiteral("Fenster/Innenputz")).eingabe, QStringLiteral("10000"));
            QVERIFY(gui.Bestaetigungshinweis()->styleSheet().contains(u"#f40000"));
            QVERIFY(!gui.Geaendert());  // typing into an entry alone changes nothing yet
            // An amount already written as money, with thousands dot and decimal comma, is
            // accepted and kept as typed.
            eingeben(zeile(gui, QStringLiteral("Fassade")).eingabe, QStringLiteral("5.000,00"));
            QCOMPARE(zeile(gui, QStringLiteral("Fassade")).eingabe->text(), QStringLiteral("5.000,00"));
            QCOMPARE(gui.Limitvorschlag()->text(), vorschlag);
            // The new limit is typed before booking, and ZurZeit already shows it once the field
            // is left with Return.
            eingeben(gui.Neu(), QStringLiteral("683500"));
            QCOMPARE(gui.ZurZeit()->text(), QStringLiteral("683.500,00"));
            // Buchen stays disabled until the confirmation box is clicked; bestaetigenUndBuchen
            // does both.
            QVERIFY(!gui.Buchen()->isEnabled());
            bestaetigenUndBuchen(gui);
            // After a booking the confirmation and its hint are reset, so the next booking needs a
            // fresh confirmation.
            QVERIFY(!gui.Bestaetigung()->isEnabled());
            QVERIFY(!gui.Bestaetigungshinweis()->isVisible());

            const QStringList liste = listenzeilen(gui);
            QCOMPARE(liste.size(), 16);
            // The new rows follow the stored ones in the order they were typed. They carry today's
            // date, the new limit, their item ID and the mark NEU in place of a booking ID.
            QCOMPARE(liste[14], QString(heute + u" | 683.500,00 | Fenster/Innenputz | 10.000,00 |  | NEU | 497 | "));
            QCOMPARE(liste[15], QString(heute + u" | 683.500,00 | Fassade | 5.000,00 |  | NEU | 499 | "));
            QCOMPARE(figuren(gui.Summe()).first(), QStringLiteral("683.500,00"));
            // 683.500 / 905.500 = 75,48 %.
            QCOMPARE(gui.Summe().gezahltProzent->text(), QStringLiteral("75,48"));
            QCOMPARE(figuren(zeile(gui, QStringLiteral("Fenster/Innenputz"))).mid(0, 2),
                     QStringList({"10.000,00", "21,74"}));
            // 683.500 − 507.388 = 176.112. The booked costs raise account use by exactly their
            // 15.000.
            QCOMPARE(gui.Kontoinanspruchnahme()->text(), QStringLiteral("176.112,00"));
            QCOMPARE(gui.Neu()->text(), QStringLiteral("683.500,00"));
            QVERIFY(zeile(gui, QStringLiteral("Fassade")).eingabe->text().isEmpty());
            // Booking empties the proposal; with rule 1 it was empty from the start.
            if (regel != 1)
                QVERIFY(gui.Limitvorschlag()->text().isEmpty());
            QVERIFY(gui.Geaendert());
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // 14 stored plus 2 new makes 16 after "&OK".
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834")), 16);
        // Both rows must be stored with today's date, the limit 683.500 and the right item, and
        // amounts 10.000 and 5.000 without thousands formatting.
        QCOMPARE(zahl(u"SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834 AND Datum='" + heute
                      + u"' AND Lim=683500 AND ((KostenpositionsID=497 AND Betrag=10000 AND "
                        u"Bezeichnung='Fenster/Innenputz') OR (KostenpositionsID=499 AND Betrag=5000))"),
                 2);

        // Opened again, the new limit is the current one.
        Gui wieder;
        // A second screen on the same project reads the new limit back from the database.
        ImDialog nochmal([&](QDialog*) {
            QCOMPARE(wieder.ZurZeit()->text(), QStringLiteral("683.500,00"));
            QCOMPARE(figuren(wieder.Summe()).first(), QStringLiteral("683.500,00"));
        }, true);
        wieder.zeige(0);
        QVERIFY(nochmal.gesehen);
    }

    // Own funds are booked on their own button and do not need the cost confirmation.
    void eigenfinanzierungBuchen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            eingeben(gui.WeitererBetrag(), QStringLiteral("1.000,00"));
            QTest::mouseClick(gui.BuchenEigenfinanzierung(), Qt::LeftButton);
            QCOMPARE(gui.BisherEigenfinanziert()->text(), QStringLiteral("1.000,00"));
            QCOMPARE(gui.Eigenfinanzierung()->text(), QStringLiteral("1.000,00"));
            // Own funds lower account use: 161.112 − 1.000 = 160.112.
            QCOMPARE(gui.Kontoinanspruchnahme()->text(), QStringLiteral("160.112,00"));
            QVERIFY(gui.WeitererBetrag()->text().isEmpty());
            const QString name = Parzo().GetBautraeger().Name1 + u" " + Parzo().GetBautraeger().Name2;
            // An own payment row has no limit, booking or item and carries NEU in the payment
            // column. Its designation is built from the developer's two names.
            QCOMPARE(listenzeilen(gui).last(),
                     QString(datum::heute() + u" |  | Eigenfin.: " + name + u" | 1.000,00 |  |  |  | NEU"));
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        // Own funds go into bteinzahlung only; the cost bookings stay at 14.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung WHERE BauvorhabenID=834 AND Betrag=1000")), 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834")), 14);
    }

    // An amount or a new limit that does not read books nothing at all: the
    // field flashes, keeps its text, and the figures stay.
    void unlesbarerBetragBuchtNichts_data()
    {
        // feldart selects the field: 0 is a cost entry, 1 is own funds, 2 is the new limit. Each
        // text has a capital O where a zero belongs, so it cannot read as a number.
        QTest::addColumn<int>("feldart");
        QTest::addColumn<QString>("text");
        QTest::newRow("Kostenposition") << 0 << "1.0O0";
        QTest::newRow("Eigenfinanzierung") << 1 << "1.0O0";
        QTest::newRow("neues Limit") << 2 << "7OO.000";
    }

    void unlesbarerBetragBuchtNichts()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, feldart);
        QFETCH(QString, text);
        const bool eigenfinanzierung = feldart == 1;
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            QLineEdit* feld = feldart == 0 ? zeile(gui, QStringLiteral("Fassade")).eingabe
                : eigenfinanzierung        ? gui.WeitererBetrag()
                                           : gui.Neu();
            // A valid entry on another item, so the only thing that can stop the booking is the
            // unreadable field.
            eingeben(zeile(gui, QStringLiteral("Dach")).eingabe, QStringLiteral("100"));
            // Selecting with Ctrl+A and typing, without Return, leaves the bad text in the field
            // until the booking button checks it.
            QTest::mouseClick(feld, Qt::LeftButton);
            tastatur::taste(Qt::Key_A, Qt::ControlModifier);
            tastatur::tippe(text);
            if (eigenfinanzierung) {
                QTest::mouseClick(gui.BuchenEigenfinanzierung(), Qt::LeftButton);
            } else {
                bestaetigenUndBuchen(gui);
            }
            // Even the valid 100 on Dach is not booked. The list stays at 14 and the figures stay
            // as loaded.
            QCOMPARE(listenzeilen(gui).size(), 14);
            QCOMPARE(gui.Kontoinanspruchnahme()->text(), QStringLiteral("161.112,00"));
            QCOMPARE(gui.Eigenfinanzierung()->text(), QStringLiteral("0,00"));
            QCOMPARE(figuren(gui.Summe()).first(), QStringLiteral("668.500,00"));
            // QTRY_COMPARE polls, because the field only shows its text again after it has
            // flashed.
            QTRY_COMPARE(feld->text(), text);
            // The focus goes back to the field that did not read, so the clerk can correct it.
            QVERIFY(feld->hasFocus());
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    // First booking saved 400 and 500 as rows 15 and 16. Then 600 and 700 are booked but not
    // saved. The test marks stored booking 1114 and the row with 600, and removes the date from
    // the row with 700.
    void markierteUndUndatierteZeilen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            eingeben(zeile(gui, QStringLiteral("Dach")).eingabe, QStringLiteral("400"));
            eingeben(zeile(gui, QStringLiteral("Fassade")).eingabe, QStringLiteral("500"));
            bestaetigenUndBuchen(gui);
            gui.Reiter()->setCurrentIndex(1);  // saved on leaving "Disposition"
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834")), 16);
            gui.Reiter()->setCurrentIndex(0);
            eingeben(zeile(gui, QStringLiteral("Dach")).eingabe, QStringLiteral("600"));
            eingeben(zeile(gui, QStringLiteral("Fassade")).eingabe, QStringLiteral("700"));
            QTest::mouseClick(gui.Buchen(), Qt::LeftButton);
            // Leaving "Disposition" saves, so the new rows are worked on in the
            // list without changing tabs.
            Tabelle& t = gui.Umsatzliste()->tabelle();
            // The two unsaved bookings are the last two rows of the list.
            const int neu1 = gui.GetLetzteZeile() - 1;
            const int neu2 = gui.GetLetzteZeile();
            QCOMPARE(t.text(neu1, Gui::BuchungsID), QStringLiteral("NEU"));
            const int gespeichert = zeileMitID(gui, QStringLiteral("1114"));
            QVERIFY(gespeichert > 0);

            // Marking: a stored booking and the first new row, with the question.
            t.waehle(gespeichert, 1, gespeichert, 1);
            rekorder->antworten.enqueue(Ja);
            gui.Markieren()->click();
            QCOMPARE(rekorder->letzterText(), QStringLiteral("Möchten Sie die selektierten Dispositionen wirklich löschen?"));
            QCOMPARE(rekorder->letzterTitel(), QStringLiteral("Dispositionen löschen?"));
            // The deletion question defaults to Nein, so only an explicit Ja marks.
            QCOMPARE(rekorder->gezeigt.last().standard, Nein);
            QCOMPARE(t.text(gespeichert, Gui::Marke), QStringLiteral("X"));
            // A marked row gets a red fill in column 3 besides the X.
            QCOMPARE(t.format(gespeichert, 3).fuellung, std::optional<Farbe>(Farbe{244, 0, 0}));
            t.waehle(neu1, 1, neu1, 1);
            rekorder->antworten.enqueue(Ja);
            gui.Markieren()->click();
            // Marking a marked row again takes the mark away without a question.
            rekorder->leeren();
            t.waehle(neu1, 1, neu1, 1);
            gui.Markieren()->click();
            QVERIFY(rekorder->gezeigt.isEmpty());
            QCOMPARE(t.text(neu1, Gui::Marke), QString());
            QVERIFY(!t.format(neu1, 3).fuellung);
            rekorder->antworten.enqueue(Ja);
            // The row is marked again with Ja, so it ends marked and is not written.
            gui.Markieren()->click();
            // The second new row loses its date (the list is not on show, so
            // straight into the sheet).
            t.setzeText(neu2, Gui::Datum, QString());
            QCOMPARE(gui.Reiter()->currentIndex(), 0);
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // 16 stored − 1114 = 15. The marked 600 row and the undated 700 row are both left out.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834")), 15);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1114")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE Betrag IN (600, 700)")), 0);
    }

    // Dates in the list: real dates only, shown and stored as dd.mm.yyyy,
    // sorted by their day. Only the changed booking is written, and the
    // remark alone when it changed: other clerks' edits survive.
    void datumAendernUndNurGeaendertesSchreiben()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // A second connection acts as another clerk working at the same time.
        auto andere = db->weitereVerbindung();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            gui.Reiter()->setCurrentIndex(1);
            const int r = zeileMitID(gui, QStringLiteral("1101"));
            QCOMPARE(r, Gui::ersteZeile);
            // The rejected inputs are a word, a day past the month's end, a five-digit year and an
            // empty cell. Each must fail and, once the edit is cancelled, leave the old date.
            for (const QString& falsch : {QStringLiteral("gestern"), QStringLiteral("31.02.2003"),
                                          QStringLiteral("14.05.20022"), QString()}) {
                QVERIFY2(!tippe(gui.Umsatzliste(), r, Gui::Datum, falsch), qPrintable(falsch));
                gui.Umsatzliste()->brecheEingabeAb();
                QCOMPARE(zelltext(gui.Umsatzliste(), r, Gui::Datum), QStringLiteral("14.05.2002"));
            }
            // A short date "1.3.03" is accepted and stored as 01.03.2003.
            QVERIFY(tippe(gui.Umsatzliste(), r, Gui::Datum, QStringLiteral("1.3.03")));
            QCOMPARE(zelltext(gui.Umsatzliste(), r, Gui::Datum), QStringLiteral("01.03.2003"));
            QVERIFY(gui.Geaendert());
            // setCurrentIndex does not emit activated, so the signal is sent by hand to re-sort.
            // After sorting by day, 1101 moves from first to last and 1102 becomes first.
            gui.Sortierung()->setCurrentIndex(0);
            Q_EMIT gui.Sortierung()->activated(0);
            QCOMPARE(zeileMitID(gui, QStringLiteral("1101")), gui.GetLetzteZeile());
            QCOMPARE(zelltext(gui.Umsatzliste(), Gui::ersteZeile, Gui::BuchungsID), QStringLiteral("1102"));

            // Meanwhile another clerk changes another booking and the project.
            andere->fuehreSqlAus(QStringLiteral("UPDATE sollumsatz SET Bezeichnung='Grunderwerb' WHERE ID=1102"));
            andere->fuehreSqlAus(QStringLiteral("UPDATE bauvorhaben SET BV_Konto='999', Bemerkung='von nebenan' WHERE ID=834"));
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // Only 1101 was changed on this screen. 1102's new designation and the project's account
        // and remark from the other connection must survive the save.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1101 AND Datum='01.03.2003'")), 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1102 AND Bezeichnung='Grunderwerb'")), 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID=834 AND BV_Konto='999' "
                                     "AND Bemerkung='von nebenan'")),
                 1);

        // A changed remark is written alone.
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        Gui zweite;
        ImDialog hinweis([&](QDialog*) {
            // On the "Hinweis" tab the print button is hidden.
            zweite.Reiter()->setCurrentIndex(2);
            QVERIFY(!zweite.Drucken()->isVisible());
            zweite.Hinweis()->selectAll();
            QTest::keyClick(zweite.Hinweis(), Qt::Key_Delete);
            QVERIFY(zweite.Geaendert());
            zweite.Reiter()->setCurrentIndex(0);  // leaving "Hinweis" does nothing; arriving checks the hint
            QCOMPARE(zweite.HinweisLabel()->text(), QStringLiteral("Kein Hinweis vorhanden!"));
            andere->fuehreSqlAus(QStringLiteral("UPDATE bauvorhaben SET BV_Konto='777' WHERE ID=834"));
            // "Übernehmen" saves without closing and clears the change flag. The other
            // connection's account 777 survives because only the remark is written.
            klicke(&zweite, QStringLiteral("Übernehmen"));
            QVERIFY(!zweite.Geaendert());
            QCOMPARE(zweite.HinweisLabel()->text(), QStringLiteral("Kein Hinweis vorhanden!"));
        }, true);
        zweite.zeige(0);
        QVERIFY(hinweis.gesehen);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID=834 AND BV_Konto='777' "
                                     "AND Bemerkung=''")),
                 1);
    }

    // Delete in the booking list is an entry like typing: a stored booking's
    // date is required and refuses to be emptied, Escape then takes back the
    // error and not the window, and "&OK" leaves the date stored.
    void gespeichertesDatumNichtEntfernbar()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            TabellenAnsicht* liste = gui.Umsatzliste();
            QLabel* fehler = nullptr;
            // The error label is found by its text, since the screen offers no getter for it.
            for (QLabel* l : gui.findChildren<QLabel*>())
                if (l->text() == u"Ungültiges Datum: ESC oder Neueingabe")
                    fehler = l;
            QVERIFY(fehler);
            const int r = zeileMitID(gui, QStringLiteral("1101"));
            klickeZelle(liste, r, Gui::Datum);
            tastatur::taste(Qt::Key_Delete);
            // Delete on a stored booking's date is refused: the cell keeps its date and the error
            // shows.
            QCOMPARE(zelltext(liste, r, Gui::Datum), QStringLiteral("14.05.2002"));
            QVERIFY(fehler->isVisible());
            tastatur::taste(Qt::Key_Escape);
            QVERIFY(!fehler->isVisible());
            QVERIFY(gui.isVisible());
            // The refused delete and the Escape leave nothing changed.
            QVERIFY(!gui.Geaendert());
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1101 AND Datum='14.05.2002'")), 1);
    }

    // A connection lost in the middle of a save: one message, nothing
    // written, the screen open with the clerk's rows; the next "&OK" writes once.
    void verbindungBrichtWaehrendDesSpeichernsAb()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            // Pending changes of every kind: two cost rows, an own payment, a mark on 1113 and a
            // new remark.
            eingeben(zeile(gui, QStringLiteral("Dach")).eingabe, QStringLiteral("400"));
            eingeben(zeile(gui, QStringLiteral("Fassade")).eingabe, QStringLiteral("500"));
            bestaetigenUndBuchen(gui);
            eingeben(gui.WeitererBetrag(), QStringLiteral("250"));
            QTest::mouseClick(gui.BuchenEigenfinanzierung(), Qt::LeftButton);
            Tabelle& t = gui.Umsatzliste()->tabelle();
            const int r = zeileMitID(gui, QStringLiteral("1113"));
            t.waehle(r, 1, r, 1);
            rekorder->antworten.enqueue(Ja);
            QTest::mouseClick(gui.Markieren(), Qt::LeftButton);
            gui.Hinweis()->setPlainText(QStringLiteral("Neu"));
            rekorder->leeren();
            // The observer sees each statement the data connection runs. When it sees the one
            // named LoescheSollumsatz, it cuts the connection, so the save fails part way.
            db->daten().setzeBeobachter([&](const Anweisung& a) {
                if (a.name == u"LoescheSollumsatz")
                    db->trenneVerbindung(db->daten());
            });
            klicke(&gui, QStringLiteral("&OK"));
            // The observer is removed before anything else runs, so the checks and the second save
            // are not cut.
            db->daten().setzeBeobachter({});
            QVERIFY(gui.isVisible());
            QCOMPARE(rekorder->gezeigt.size(), 1);
            QCOMPARE(rekorder->letzterText(),
                     QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
            // Nothing at all is written: no new bookings, no payment, no remark, and 1113 still
            // stored.
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834")), 14);
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung WHERE BauvorhabenID=834")), 0);
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID=834 AND Bemerkung='Neu'")), 0);
            // 14 stored + 2 cost rows + 1 own payment = 17 rows are still shown.
            QCOMPARE(listenzeilen(gui).size(), 17);
            QCOMPARE(t.text(zeileMitID(gui, QStringLiteral("1113")), Gui::Marke), QStringLiteral("X"));
            klicke(&gui, QStringLiteral("&OK"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // The retry writes everything once: 14 + 2 − 1113 = 15 bookings, one payment and the
        // remark.
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE BauvorhabenID=834")), 15);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1113")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung WHERE BauvorhabenID=834")), 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID=834 AND Bemerkung='Neu'")), 1);
    }

    // Leaving "Umsatzliste" with changes asks; "Nein" stays on the tab.
    void reiterwechselNachAenderung()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            gui.Reiter()->setCurrentIndex(1);
            Tabelle& t = gui.Umsatzliste()->tabelle();
            // Selects the first row, booking 1101, and marks it for deletion.
            t.waehle(Gui::ersteZeile, 1, Gui::ersteZeile, 1);
            rekorder->antworten.enqueue(Ja);
            QTest::mouseClick(gui.Markieren(), Qt::LeftButton);
            // Nein to the save question keeps the tab and writes nothing.
            rekorder->antworten.enqueue(Nein);
            gui.Reiter()->setCurrentIndex(0);
            QCOMPARE(rekorder->letzterText(), QStringLiteral("Sie haben Änderungen vorgenommen.\n"
                                                             "Sollen die Änderungen an die Datenbank übertragen werden?"));
            QCOMPARE(rekorder->letzterTitel(), QStringLiteral("Achtung!"));
            QCOMPARE(gui.Reiter()->currentIndex(), 1);
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1101")), 1);
            // Ja saves on the way to tab 2. 1101 is deleted and the list shrinks to 13 rows.
            rekorder->antworten.enqueue(Ja);
            gui.Reiter()->setCurrentIndex(2);
            QCOMPARE(gui.Reiter()->currentIndex(), 2);
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM sollumsatz WHERE ID=1101")), 0);
            QCOMPARE(listenzeilen(gui).size(), 13);
            QVERIFY(!gui.Geaendert());
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    // Leaving "Disposition" saves; when that fails the tab stays, and
    // nothing is written.
    void reiterwechselMitFehlschlag()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            eingeben(gui.WeitererBetrag(), QStringLiteral("250"));
            QTest::mouseClick(gui.BuchenEigenfinanzierung(), Qt::LeftButton);
            // Cuts the connection when the payment insert is seen, so leaving "Disposition" fails
            // to save.
            db->daten().setzeBeobachter([&](const Anweisung& a) {
                if (a.name == u"BTEinzahlungEinfuegen")
                    db->trenneVerbindung(db->daten());
            });
            gui.Reiter()->setCurrentIndex(1);
            db->daten().setzeBeobachter({});
            QCOMPARE(rekorder->letzterText(),
                     QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
            // A failed save keeps the tab on "Disposition" and keeps the change flag, so the data
            // is not lost.
            QCOMPARE(gui.Reiter()->currentIndex(), 0);
            QVERIFY(gui.Geaendert());
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung")), 0);
            // With the connection back, the same tab change saves the payment of 250.
            gui.Reiter()->setCurrentIndex(1);
            QCOMPARE(gui.Reiter()->currentIndex(), 1);
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung WHERE Betrag=250")), 1);
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    void abbrechenFragtNurNachAenderung_data()
    {
        // Both ways out ask the same question but end it differently: "Abbrechen" with
        // "fortfahren", closing the window with "abbrechen".
        QTest::addColumn<bool>("altF4");
        QTest::addColumn<QString>("frage");
        QTest::newRow("Abbrechen") << false
                                   << QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\n"
                                                     "Möchten Sie wirklich fortfahren?");
        QTest::newRow("Alt+F4") << true
                                << QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\n"
                                                  "Möchten Sie wirklich abbrechen?");
    }

    void abbrechenFragtNurNachAenderung()
    {
        BRAUCHT_DATENBANK();
        QFETCH(bool, altF4);
        QFETCH(QString, frage);
        oeffneBank();
        // Leaves either by closing the window, as Alt+F4 would, or by the "Abbrechen" button.
        const auto verlassen = [&](Gui& gui) {
            if (altF4)
                gui.close();
            else
                klicke(&gui, QStringLiteral("Abbrechen"));
        };
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            eingeben(gui.WeitererBetrag(), QStringLiteral("250"));
            QTest::mouseClick(gui.BuchenEigenfinanzierung(), Qt::LeftButton);
            verlassen(gui);  // the default answer is "Abbrechen": stay
            QCOMPARE(rekorder->letzterText(), frage);
            QCOMPARE(rekorder->letzterTitel(), QStringLiteral("Achtung!"));
            QCOMPARE(rekorder->gezeigt.last().standard, Abbrechen);
            QVERIFY(gui.isVisible());
            // Ok to the question leaves the screen without saving the 250.
            rekorder->antworten.enqueue(Ok);
            verlassen(gui);
            QVERIFY(!gui.isVisible());
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        // One question for each attempt to leave; the payment was never written.
        QCOMPARE(rekorder->gezeigt.size(), 2);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung")), 0);

        rekorder->leeren();
        // A screen with no changes leaves without any question.
        Gui unveraendert;
        ImDialog ohneFrage([&](QDialog*) {
            verlassen(unveraendert);
            QVERIFY(!unveraendert.isVisible());
        }, true);
        unveraendert.zeige(0);
        QVERIFY(rekorder->gezeigt.isEmpty());
    }

    // Escape first ends a date being typed, then leaves like "Abbrechen".
    void escape()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            // With nothing changed and no date being typed, Escape closes the screen without a
            // question.
            QTest::keyClick(&gui, Qt::Key_Escape);
            QVERIFY(!gui.isVisible());
        }, true);
        gui.zeige(0);
        QVERIFY(rekorder->gezeigt.isEmpty());
    }

    void ohneKostenpositionen()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // All cost items of 834 are removed and the project is loaded again, so the screen starts
        // without any.
        db->admin(QStringLiteral("DELETE FROM kostenposition WHERE BauvorhabenID=834"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            QVERIFY(gui.KeineKostenpositionen()->isVisible());
            QCOMPARE(gui.KeineKostenpositionen()->text(),
                     QStringLiteral("Es sind noch keine Kostenpositionen angelegt worden!"));
            // Without items there is nothing to book: Buchen and ZurZeit are hidden and no sort
            // orders are offered. The 14 stored bookings are still listed.
            QVERIFY(!gui.Buchen()->isVisible());
            QVERIFY(!gui.ZurZeit()->isVisible());
            QCOMPARE(gui.Sortierung()->count(), 0);
            QCOMPARE(listenzeilen(gui).size(), 14);
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    void dispositionDrucken()
    {
        PRUEFE_SCHRIFT("Arial");
        BRAUCHT_DATENBANK();
        oeffneBank();
        Gui gui;
        QString text;
        ImDialog schritte([&](QDialog*) {
            // A nested ImDialog catches the print preview that the "Drucken" button opens inside
            // the running screen.
            ImDialog druck([&](QDialog* d) {
                auto* fenster = qobject_cast<TDispoDruckGUI*>(d);
                QVERIFY(fenster);
                QCOMPARE(fenster->windowTitle(), QStringLiteral("Disposition drucken - Voransicht"));
                QVERIFY(knopf(fenster, QStringLiteral("Als PDF speichern…")));
                text = pdfText(fenster->Blatt());
            });
            klicke(&gui, QStringLiteral("Drucken"));
            QVERIFY(druck.gesehen);
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        // Finds the first line of the printed text whose trimmed form starts with anfang,
        // collapsing whitespace. It gives an empty string when no line starts that way.
        const auto zeileMit = [&](const QString& anfang) {
            for (const QString& z : text.split(u'\n'))
                if (z.trimmed().startsWith(anfang))
                    return z.simplified();
            return QString();
        };
        QVERIFY2(text.contains(u"Status des Bauvorhabens Wohnpark Am Lindenhof ("), qPrintable(text));
        QVERIFY(text.contains(u"Seite 1"));
        // The print repeats the screen's figures for the item and the sum row.
        QCOMPARE(zeileMit(QStringLiteral("Zinsen u. Geb./Fin.")),
                 QStringLiteral("Zinsen u. Geb./Fin. 20.000,00 57,14 60,00 21.000,00 35.000,00"));
        QCOMPARE(zeileMit(QStringLiteral("SUMME")), QStringLiteral("SUMME 668.500,00 73,83 73,80 668.250,00 905.500,00"));
        // The backslash is doubled only for C++. The printed text reads ".\.".
        QCOMPARE(zeileMit(QStringLiteral(".\\. erfasste")), QStringLiteral(".\\. erfasste Kaufpreiseing. 507.388,00"));
        QCOMPARE(zeileMit(QStringLiteral(".\\. Eigenfin.")), QStringLiteral(".\\. Eigenfin. 0,00 60 60.000 100.000"));
        QCOMPARE(zeileMit(QStringLiteral("= rechn.")), QStringLiteral("= rechn. Kontoinanspruchnahme 161.112,00"));
        QCOMPARE(zeileMit(QStringLiteral("+ Val. Avale")), QStringLiteral("+ Val. Avale 405.910 (Bew.: 80 %)"));
        QCOMPARE(zeileMit(QStringLiteral("= Bew. Gesamt-GS")), QStringLiteral("= Bew. Gesamt-GS 567.022,40"));
        // Trade lines count units and give their share: 6 units are 100 % and 2 of them are 33 %.
        QCOMPARE(zeileMit(QStringLiteral("- Erdarbeiten")), QStringLiteral("- Erdarbeiten 6 ( 100% )"));
        QCOMPARE(zeileMit(QStringLiteral("- Heizung")), QStringLiteral("- Heizung 2 ( 33% )"));
        QVERIFY(text.contains(u"Bautenstandsübersicht:"));
    }

    // Without units the trade lines keep their counts and no share.
    void druckOhneWohneinheiten()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // Typ 'GA' on the building objects leaves the project without units for the share.
        db->admin(QStringLiteral("UPDATE bauobjekt SET Typ='GA' WHERE BauvorhabenID=834"));
        Gui gui;
        Tabelle blatt;
        // Fills the print sheet directly, without the preview, while the screen is open.
        ImDialog schritte([&](QDialog*) { gui.DispositionDruckenFuellen(blatt); }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        const QString text = pdfText(blatt);
        QVERIFY(text.contains(u"Bautenstandsübersicht:"));
        QVERIFY(text.contains(u"(Bew.: 80 %)"));
        // No trade line may print a share ending in "% )".
        QVERIFY2(!text.contains(u"% )"), qPrintable(text));
    }

    // "Änderungsverlauf" on a row of the list: a cost booking's history from
    // the bookings, an own payment's from the developer's payments.
    void aenderungsverlaufDerUmsaetze()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // A stored own payment so the list has a row with a payment ID.
        db->admin(QStringLiteral("INSERT INTO bteinzahlung (Datum, Betrag, BauvorhabenID, Bezeichnung) "
                                 "VALUES ('03.03.2003', 1000, 834, 'Eigenmittel')"));
        const qint64 buchung = zahl(QStringLiteral("SELECT MIN(ID) FROM sollumsatz WHERE BauvorhabenID = 834"));
        const qint64 einzahlung = zahl(QStringLiteral("SELECT MIN(ID) FROM bteinzahlung WHERE BauvorhabenID = 834"));
        QVERIFY(buchung > 0 && einzahlung > 0);
        // Changes made after this are recorded in the history under that user.
        db->daten().setzeAnwender(QStringLiteral("Anna"));
        for (const auto& [tabelle, id] : {std::pair{QStringLiteral("sollumsatz"), buchung},
                                          std::pair{QStringLiteral("bteinzahlung"), einzahlung}})
            db->daten().fuehreSqlAus(
                QStringLiteral("UPDATE %1 SET Betrag = 1234.5 WHERE ID = %2").arg(tabelle).arg(id));
        Gui gui;
        ImDialog schritte([&](QDialog*) {
            TabellenAnsicht* liste = gui.Umsatzliste();
            for (const auto& [spalte, id] : {std::pair{int(Gui::BuchungsID), buchung},
                                             std::pair{int(Gui::EinzahlungsID), einzahlung}}) {
                int zeile = 0;
                // Scans the whole sheet for the row that holds the ID in the booking or payment
                // column.
                for (int r = Gui::ersteZeile; r <= liste->tabelle().zeilenzahl(); ++r)
                    if (liste->tabelle().text(r, spalte) == QString::number(id))
                        zeile = r;
                QVERIFY(zeile > 0);
                // Selecting a cell of the row is enough for gezeigterVerlauf to read the history
                // shown for it.
                liste->tabelle().waehle(zeile, Gui::Datum, zeile, Gui::Datum);
                const auto verlauf = gezeigterVerlauf(liste);
                QVERIFY(verlauf && !verlauf->isEmpty());
                // The newest entry names the user and the changed amount, with the new value
                // 1234,5 shown as 1.234,50.
                QVERIFY2(verlauf->last().startsWith(u"Anna | Änderung Betrag | ")
                             && verlauf->last().endsWith(u" | 1.234,50"),
                         qPrintable(verlauf->join(u'\n')));
            }
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    void umsatzlisteDruckenUndExportieren()
    {
        BRAUCHT_DATENBANK();
        oeffneBank();
        // The folder and the exported file are removed when ordner goes out of scope.
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Dispositionen.xlsx"));
        Gui gui;
        QString text;
        ImDialog schritte([&](QDialog*) {
            gui.Reiter()->setCurrentIndex(1);
            // The list tab's "Drucken" opens the table view, which is caught like the print
            // preview.
            ImDialog tabelle([&](QDialog* d) {
                auto* fenster = qobject_cast<TDispoTabGUI*>(d);
                QVERIFY(fenster);
                QCOMPARE(fenster->windowTitle(), QStringLiteral("Tabellarische Ansicht"));
                text = pdfText(fenster->Blatt());
            });
            klicke(&gui, QStringLiteral("Drucken"));
            QVERIFY(tabelle.gesehen);
            QVERIFY(gui.DatenExportieren(datei));
            QVERIFY(rekorder->gezeigt.isEmpty());
            // A file that cannot be written is told.
            QVERIFY(!gui.DatenExportieren(ordner.filePath(QStringLiteral("fehlt/Dispositionen.xlsx"))));
            QCOMPARE(rekorder->letzterTitel(), QStringLiteral("Fehler"));
            QVERIFY(rekorder->letzterText().contains(u"wurde nicht geschrieben"));
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
        QVERIFY(text.contains(u"Dispositionen"));
        QVERIFY(text.contains(u"Seite 1"));
        QVERIFY(QRegularExpression(QStringLiteral("Datum\\s+Limit\\s+Kostenbezeichnung\\s+Betrag")).match(text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("14.12.2002\\s+668.500,00\\s+Heizung/Sanitär\\s+30.000,00"))
                    .match(text)
                    .hasMatch());

        Tabelle gelesen;
        // lade gives no error (nullopt) when the file reads.
        QCOMPARE(XlsxLeser::lade(datei, gelesen), std::nullopt);
        QCOMPARE(gelesen.text(1, 3), QStringLiteral("Kostenbezeichnung"));
        int zeilen = 0;
        // Row 1 is the header, so only rows whose first cell reads as a date are counted; there
        // must be the 14 bookings.
        for (int r = 2; r <= gelesen.zeilenzahl(); ++r)
            zeilen += datum::lese(gelesen.text(r, 1)).has_value();
        QCOMPARE(zeilen, 14);
        QCOMPARE(gelesen.text(2, 1), QStringLiteral("14.05.2002"));
        // Row 15 holds the 14th booking after the header: 30.000 with limit 668.500, the last row
        // of the list.
        QCOMPARE(gelesen.zahl(15, 4), 30000.0);
        QCOMPARE(gelesen.zahl(15, 2), 668500.0);
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test function.
QTEST_MAIN(TestDisposition)
#include "tst_disposition.moc"
