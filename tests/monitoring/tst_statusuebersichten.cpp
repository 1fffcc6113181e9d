// The two status overviews of project 834, as a clerk uses them: what the
// rows show, what a click, "alle" and the page buttons change, and what "OK"
// writes.

#include "Bautenstaende834.h"
#include "../shell/Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "monitoring/TBautenstanduebersichtGUI.h"
#include "monitoring/TRatenanforderungenGUI.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Encodes the installment flags of six units as one string: for each unit id, in the listed order,
// seven characters for installments 1 to 7, 'j' when a rate row with that number has
// Angefordert='j' and 'n' otherwise, also when no such row exists.
QString angefordert(TestDatenbank& db)
{
    QString alles;
    for (qint64 id : {2225, 2226, 2804, 2228, 2229, 2297}) {
        for (int k = 1; k <= 7; ++k)
            alles += db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID=%1 AND Nummer=%2 "
                                            "AND Angefordert='j'").arg(id).arg(k)) ? u'j' : u'n';
        alles += u' ';
    }
    // Each group with its trailing space takes 8 characters, so installment 3 of the unit at
    // position e sits at index e*8+2; trimmed drops the last space, giving 6·7+5 = 47 characters.
    return alles.trimmed();
}

// The ticks of a shown row, "x" ticked, "-" not, upper case when disabled.
QString zeile(TStatusuebersicht& gui, int r, int spalten)
{
    QString text;
    for (int k = 1; k <= spalten; ++k) {
        // Rows count from 0 and columns from 1, as the tests address Kasten throughout.
        const QCheckBox* kasten = gui.Kasten(r, k);
        const QChar c = kasten->isChecked() ? u'x' : u'-';
        // Enabled boxes give 'x' or '-'; a disabled box gives 'X' when ticked and '=' when not, so
        // "-xX===" reads: box 1 open, box 2 ticked, box 3 ticked but locked, the rest open and
        // locked.
        text += kasten->isEnabled() ? c : (c == u'x' ? u'X' : u'=');
    }
    return text;
}

}  // namespace

class TestStatusuebersichten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, also when a failed check left it early; it
    // drops the project, settings and user so the next test starts without them.
    void cleanup()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
    }

    void bautenstaendeZeigen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        // The steps run while Zeige has the window open; gesehen, checked after Zeige returns,
        // shows that they ran at all.
        ImDialog schritte([&](QDialog*) {
            QStringList namen;
            for (int r = 0; r < 6; ++r)
                namen << gui.Zeilenbeschriftung(r)->text();
            QCOMPARE(namen, (QStringList{"1 - EG rechts", "2 - EG links", "3 - 1.OG rechts", "4 - 1.OG links",
                                         "5 - 2.OG rechts", "6 - 2.OG links"}));
            // Only six units exist, so the seventh row's label exists but stays hidden.
            QVERIFY(!gui.Zeilenbeschriftung(6)->isVisible());
            // Row 0 has trades 1 to 3 finished and row 5 trades 1 to 5, with no box locked.
            QCOMPARE(zeile(gui, 0, 13), QStringLiteral("xxx----------"));
            QCOMPARE(zeile(gui, 5, 13), QStringLiteral("xxxxx--------"));
            QCOMPARE(gui.Seitenzahl(), 1);
            // With a single page all four page buttons stay disabled.
            for (const char* k : {"<<", "<", ">", ">>"})
                QVERIFY(!knopf(&gui, QString::fromLatin1(k))->isEnabled());
            // The column heads.
            QStringList koepfe;
            for (QLabel* l : gui.findChildren<QLabel*>())
                koepfe << l->text();
            QVERIFY(koepfe.contains(QStringLiteral("Glaser/Fenster")));
            QVERIFY(koepfe.contains(QStringLiteral("Seite 1 von 1")));
            // Unchanged: closing asks nothing.
            klicke(&gui, QStringLiteral("Abbrechen"));
            QVERIFY(!gui.isVisible());
        });
        gui.Zeige();
        QVERIFY(schritte.gesehen);
        QVERIFY(rekorder.gezeigt.isEmpty());
        QVERIFY(gui.windowTitle().startsWith(QStringLiteral("Bautenstandsübersicht ")));
    }

    // Unticking "Erdarbeiten" of unit 1 unticks and disables its trades 3 to
    // 13; "OK" writes trade 1 and the finished trade 3 as open.
    void erdarbeitenAbwaehlen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Unticking trade 1 leaves trade 2 as it was but unticks and locks trades 3 to 13;
            // ticking it again unlocks them without bringing trade 3 back.
            gui.Kasten(0, 1)->click();
            QCOMPARE(zeile(gui, 0, 13), QStringLiteral("-x==========="));
            gui.Kasten(0, 1)->click();
            QCOMPARE(zeile(gui, 0, 13), QStringLiteral("xx-----------"));
            // Trade 3 is ticked again and then cleared by the second untick of trade 1, so unit 1
            // goes from "fffnn…" to "nfnn…" while the five other units keep their stored values.
            gui.Kasten(0, 3)->click();
            gui.Kasten(0, 1)->click();
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(bautenstaende(db), QStringLiteral("nfnnnnnnnnnnn fffnnnnnnnnnn fffnnnnnnnnnn fffnnnnnnnnnn "
                                                   "fffffnnnnnnnn fffffnnnnnnnn"));
    }

    void alleRohbau()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            // alle on column 2 toggles that trade in every row; unticking it locks trades 3 to 13
            // as unticking trade 1 does, seen in row 4 as "x-===========".
            gui.Alle(2)->click();
            QCOMPARE(zeile(gui, 4, 13), QStringLiteral("x-==========="));
            // The second click ticks trade 2 again and unlocks, but trades 3 to 5 of row 4 stay
            // cleared; the third click unticks once more, so OK leaves every unit with only trade
            // 1 finished.
            gui.Alle(2)->click();
            QCOMPARE(zeile(gui, 4, 13), QStringLiteral("xx-----------"));
            gui.Alle(2)->click();
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        const QString offen = QStringLiteral("fnnnnnnnnnnnn");
        QCOMPARE(bautenstaende(db), QStringList(6, offen).join(u' '));
    }

    // "alle" on a dependent trade ticks it only where the shell is finished.
    void alleNurWoRohbauFertig()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        // Trade 2 of unit 2226 is opened while its trade 3 stays finished; that unit is the second
        // group of the compared string.
        db.admin(QStringLiteral("UPDATE gewerk SET Fertig='n' WHERE BauobjektID=2226 AND Nummer=2"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Ticking column 6 reaches only the rows whose trade 2 is finished: their sixth
            // character becomes 'f', while unit 2226 keeps "fnfnnnnnnnnnn".
            gui.Alle(6)->click();
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        QCOMPARE(bautenstaende(db), QStringLiteral("fffnnfnnnnnnn fnfnnnnnnnnnn fffnnfnnnnnnn fffnnfnnnnnnn "
                                                   "ffffffnnnnnnn ffffffnnnnnnn"));
    }

    // A finished trade 3 behind an open trade 1: looking and "OK" change nothing.
    void anzeigeAendertNichts()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        // Trade 1 of unit 2225 open with trade 3 still finished, a state clicking cannot reach,
        // since unticking trade 1 clears trade 3.
        db.admin(QStringLiteral("UPDATE gewerk SET Fertig='n' WHERE BauobjektID=2225 AND Nummer=1"));
        const QString vorher = bautenstaende(db);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        int anweisungen = 0;
        ImDialog schritte([&](QDialog*) {
            // The loaded state shows as trade 3 ticked but locked.
            QCOMPARE(zeile(gui, 0, 13), QStringLiteral("-xX=========="));
            // The observer is set only once the window is open, so it counts just what OK sends;
            // OK must send no BautenstandAendern at all and leave the data as read before.
            db.daten().setzeBeobachter([&](const Anweisung& a) { anweisungen += a.name == u"BautenstandAendern"; });
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        QCOMPARE(anweisungen, 0);
        QCOMPARE(bautenstaende(db), vorher);
    }

    void zweiSeiten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        // Units 7 to 16 bring the project to sixteen units; page 2 shows only unit 16 in row 0, so
        // page 1 holds fifteen; only unit 16 gets a gewerk row, with trade 1 open.
        for (int nr = 7; nr <= 16; ++nr)
            db.admin(QStringLiteral("INSERT INTO bauobjekt (Nr, Bezeichnung, Typ, BauvorhabenID) "
                                    "VALUES (%1, 'Haus %1', 'WE', 834)").arg(nr));
        db.admin(QStringLiteral("INSERT INTO gewerk (Nummer, Fertig, BauobjektID) SELECT 1, 'n', ID FROM bauobjekt "
                                "WHERE Nr=16 AND BauvorhabenID=834"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            QCOMPARE(gui.Seitenzahl(), 2);
            QVERIFY(!knopf(&gui, QStringLiteral("<"))->isEnabled());
            QVERIFY(knopf(&gui, QStringLiteral(">>"))->isEnabled());
            // Unticks trade 3 of unit 2 (row 1 of page 1) before leaving the page.
            gui.Kasten(1, 3)->click();
            klicke(&gui, QStringLiteral(">"));
            QCOMPARE(gui.Seite(), 2);
            QCOMPARE(gui.GetAnzahlElemente(2), 0);
            QCOMPARE(gui.Zeilenbeschriftung(0)->text(), QStringLiteral("16 - Haus 16"));
            QVERIFY(!gui.Zeilenbeschriftung(1)->isVisible());
            QVERIFY(knopf(&gui, QStringLiteral("<<"))->isEnabled());
            QVERIFY(!knopf(&gui, QStringLiteral(">"))->isEnabled());
            // Ticks trade 1 of unit 16, then returns to page 1, where row 1 still shows the
            // earlier change.
            gui.Kasten(0, 1)->click();
            klicke(&gui, QStringLiteral("<<"));
            QCOMPARE(zeile(gui, 1, 13), QStringLiteral("xx-----------"));
            klicke(&gui, QStringLiteral(">>"));
            // A change on another page still counts: closing asks.
            rekorder.antworten.enqueue(Nein);
            klicke(&gui, QStringLiteral("Abbrechen"));
            QVERIFY(gui.isVisible());
            QCOMPARE(rekorder.letzterText(),
                     QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\nWollen Sie wirklich abbrechen?"));
            // The question offers Nein as its default.
            QCOMPARE(rekorder.gezeigt.last().standard, Nein);
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        // Unit 2225 unchanged, unit 2226 with trade 3 now open, and unit 16 with trade 1 finished.
        QCOMPARE(bautenstaende(db).left(27), QStringLiteral("fffnnnnnnnnnn ffnnnnnnnnnnn"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk g JOIN bauobjekt b ON g.BauobjektID=b.ID "
                                        "WHERE b.Nr=16 AND b.BauvorhabenID=834 AND g.Fertig='j'")), 1);
    }

    // Enter and Backspace go to the next enabled box below and above; the
    // grid is a single stop of the tab chain.
    void tastatur()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        // With trade 1 open in units 2226 and 2804, trade 3 is locked in rows 1 and 2, which Enter
        // and Backspace must jump over.
        db.admin(QStringLiteral("UPDATE gewerk SET Fertig='n' WHERE BauobjektID IN (2226, 2804) AND Nummer=1"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Focus and key events need an active window, so the steps wait for it first.
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            int tabstopps = 0;
            for (QCheckBox* k : gui.findChildren<QCheckBox*>())
                tabstopps += (k->focusPolicy() & Qt::TabFocus) != 0;
            // Only box (0,1) is in the tab chain; the other boxes are reached with the keys tested
            // below.
            QCOMPARE(tabstopps, 1);
            QVERIFY(gui.Kasten(0, 1)->focusPolicy() & Qt::TabFocus);
            gui.Kasten(0, 3)->setFocus();
            // Return from row 0 lands on row 3, skipping the locked rows 1 and 2; Backspace from
            // row 3 returns to row 0.
            QTest::keyClick(gui.Kasten(0, 3), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), gui.Kasten(3, 3));
            QTest::keyClick(gui.Kasten(3, 3), Qt::Key_Backspace);
            QCOMPARE(QApplication::focusWidget(), gui.Kasten(0, 3));
            QTest::keyClick(gui.Kasten(0, 3), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), gui.Kasten(0, 4));
            // Space ticks the focused box and marks the window changed without closing it.
            QTest::keyClick(gui.Kasten(0, 4), Qt::Key_Space);
            QVERIFY(gui.Kasten(0, 4)->isChecked());
            QVERIFY(gui.Geaendert());
            QVERIFY(gui.isVisible());
        });
        // Ja is queued before Zeige because the single message the size check expects comes while
        // Zeige runs.
        rekorder.antworten.enqueue(Ja);
        gui.Zeige();
        QCOMPARE(rekorder.gezeigt.size(), 1);
    }

    // Another user has unit 2 open: its row is greyed with his name and
    // neither a click nor "alle" changes it.
    void gesperrteEinheit()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        // Unit 2226 marked as held by the user bernd.
        db.admin(QStringLiteral("UPDATE bauobjekt SET locking='bernd' WHERE ID=2226"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Every box of row 1 is locked with its stored tick kept.
            QCOMPARE(zeile(gui, 1, 13), QStringLiteral("XXX=========="));
            QCOMPARE(gui.Sperrvermerk(1)->text(), QStringLiteral("in Bearbeitung bei bernd"));
            QVERIFY(!gui.Zeilenbeschriftung(1)->isEnabled());
            // alle on trade 1 unticks it in the other rows, clearing their later trades; row 1
            // stays as loaded, so OK keeps unit 2226 at "fffnnnnnnnnnn" while units 5 and 6 drop
            // from "fffff…" to "nfnn…".
            gui.Alle(1)->click();
            QCOMPARE(zeile(gui, 1, 13), QStringLiteral("XXX=========="));
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        QCOMPARE(bautenstaende(db), QStringLiteral("nfnnnnnnnnnnn fffnnnnnnnnnn nfnnnnnnnnnnn nfnnnnnnnnnnn "
                                                   "nfnnnnnnnnnnn nfnnnnnnnnnnn"));
    }

    void ohneEinheitenKeinFenster()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        // Removes every unit of type WE of project 834, the rows both windows list.
        db.admin(QStringLiteral("DELETE FROM bauobjekt WHERE BauvorhabenID=834 AND Typ='WE'"));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        // Both windows run through their shared base type; each must show the message and never
        // open, so the empty steps never run.
        for (int fenster = 0; fenster < 2; ++fenster) {
            std::unique_ptr<TStatusuebersicht> gui;
            if (fenster == 0)
                gui = std::make_unique<TBautenstanduebersichtGUI>();
            else
                gui = std::make_unique<TRatenanforderungenGUI>();
            ImDialog schritte([](QDialog*) {});
            gui->Zeige();
            QVERIFY(!schritte.gesehen);
            QCOMPARE(rekorder.letzterText(), QStringLiteral("Es sind noch keine Bauobjekte zugewiesen worden"));
            QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehlende Bauobjekte"));
        }
    }

    // A connection lost while saving: the message, nothing written, the
    // window stays open with the entries; the second "OK" saves.
    void speicherfehler()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        const QString vorher = bautenstaende(db);
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Unticks trade 1 in all six rows, so OK has several BautenstandAendern statements to
            // send.
            gui.Alle(1)->click();
            int aenderungen = 0;
            // The third such statement cuts the connection; the later check that the data equals
            // the state read before shows that the statements already sent did not stay written.
            db.daten().setzeBeobachter([&](const Anweisung& a) {
                if (a.name == u"BautenstandAendern" && ++aenderungen == 3)
                    db.trenneVerbindung(db.daten());
            });
            klicke(&gui, QStringLiteral("OK"));
            QVERIFY(gui.isVisible());
            QCOMPARE(rekorder.letzterText(),
                     QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
            QCOMPARE(bautenstaende(db), vorher);
            // With the observer gone the second OK goes through and closes with Accepted, leaving
            // every unit with only trade 2 finished.
            db.daten().setzeBeobachter({});
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(bautenstaende(db), QStringList(6, QStringLiteral("nfnnnnnnnnnnn")).join(u' '));
    }

    void ratenanforderungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        MeldungsRekorder rekorder;
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        const QString vorher = angefordert(db);
        TRatenanforderungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            // Row 2 (unit 3) has all seven boxes unticked and locked; row 0 has installments 1 to
            // 3 requested.
            QCOMPARE(gui.Zeilenbeschriftung(2)->text(), QStringLiteral("3 - 1.OG rechts"));
            QCOMPARE(zeile(gui, 2, 7), QStringLiteral("======="));
            QCOMPARE(zeile(gui, 0, 7), QStringLiteral("xxx----"));
            QVERIFY(!gui.Zeilenbeschriftung(6)->isVisible());
            // A box offers the history of its installment row (unit 2225's second one).
            QCOMPARE(gezeigterVerlauf(gui.Kasten(0, 2)),
                     (QStringList{QStringLiteral("root@localhost | Neu Betrag | – | 42.070,56"),
                                  QStringLiteral("root@localhost | Neu Angefordert | – | j")}));
            // alle on column 3 unticks installment 3 in every enabled row and leaves the locked
            // row 2 untouched.
            gui.Alle(3)->click();
            for (int r : {0, 1, 3, 4, 5})
                QVERIFY(!gui.Kasten(r, 3)->isChecked());
            QCOMPARE(zeile(gui, 2, 7), QStringLiteral("======="));
            klicke(&gui, QStringLiteral("OK"));
        });
        gui.Zeige();
        QVERIFY(gui.windowTitle().startsWith(QStringLiteral("Ratenanforderungen ")));
        QString erwartet = vorher;
        // The expected string is the stored one with installment 3 of each unit, at index
        // einheit*8+2, turned to 'n'.
        for (int einheit = 0; einheit < 6; ++einheit)
            erwartet[einheit * 8 + 2] = u'n';
        QCOMPARE(angefordert(db), erwartet);
        // Unit 2804 ends with no requested installment at all.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID=2804 AND Angefordert='j'")), 0);
    }
};

QTEST_MAIN(TestStatusuebersichten)
#include "tst_statusuebersichten.moc"
