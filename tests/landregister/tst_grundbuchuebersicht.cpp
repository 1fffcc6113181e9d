// "Grundbuchdatenübersicht" of project 834: the rows a clerk reads, where
// Enter and the wheel lead, and that "&OK" writes only the changed rows'
// locations, leaving what a colleague saved meanwhile.

#include "../editing/Fensterhilfen.h"
#include "../monitoring/Tabellenhilfen.h"
#include "Tastatur.h"

#include "domain/Bauobjekt.h"
#include "landregister/TGrundbuchuebersichtGUI.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QLabel>
#include <QWheelEvent>

using G = TGrundbuchuebersichtGUI;

// Uses the two-user set-up of ZweiPlaetze: beginne() and beende() around each test, `anna` and
// `bernd` switched with aktiv(), `db` for direct SQL and `meldungen` for what was shown.
class TestGrundbuchuebersicht : public QObject, ZweiPlaetze {
    Q_OBJECT

private:
    // Created per test after the project is set, and released first in cleanup().
    std::unique_ptr<AufzeichnendesHauptfenster> haupt;

    // The row of object `id`.
    int zeileVon(G& gui, int id)
    {
        // Scans from the first data row to the last by the ID column, which the clerk does not
        // see; -1 when the object is not listed.
        for (int z = G::ersteZeile; z <= gui.Ansicht()->tabelle().zeilenzahl(); ++z)
            if (zelltext(gui.Ansicht(), z, G::ID) == QString::number(id))
                return z;
        return -1;
    }

    // Reads the stored value through the data module, independent of the screen; "-" when the
    // object has no entry, so a missing entry never equals a typed value.
    QString eintrag(int objekt, const QString& spalte)
    {
        const Ergebnis e = db->daten().oeffne(u"GrundbuchEinlesen", {{u"BauobjektID", objekt}});
        return e.leer() ? u"-"_qs : e.erste().text(spalte);
    }

private Q_SLOTS:
    void init()
    {
        beginne();
        // Without a database set-up stops here, and each test then skips through
        // BRAUCHT_DATENBANK().
        if (!db)
            return;
        Parzo().SetzeBautraeger(int(db->zahl(u"SELECT BautraegerID FROM bauvorhaben WHERE ID = 834"_qs)));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        haupt = std::make_unique<AufzeichnendesHauptfenster>();
    }

    void cleanup()
    {
        haupt.reset();
        Parzo().GibBauvorhabenFrei();
        beende();
    }

    void zeigtZwoelfObjekte()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        TabellenAnsicht* a = gui.Ansicht();
        QVERIFY(gui.windowTitle().startsWith(u"Grundbuchdatenübersicht BT: "_qs));
        QVERIFY(gui.windowTitle().endsWith(u" / BV: "_qs + Parzo().GetBauvorhaben().Bezeichnung));
        // Rows 1 to ersteZeile - 1 hold headings, so twelve objects end at row ersteZeile + 11.
        QCOMPARE(a->tabelle().zeilenzahl(), G::ersteZeile - 1 + 12);
        QStringList koepfe, namen;
        // The ten headings are read from row 1, columns Nr to Flurstueck.
        for (int s = G::Nr; s <= G::Flurstueck; ++s)
            koepfe << zelltext(a, 1, s);
        for (int z = G::ersteZeile; z < G::ersteZeile + 12; ++z)
            namen << zelltext(a, z, G::Bezeichnung);
        QCOMPARE(koepfe, (QStringList{u"Nr"_qs, u"Bezeichnung"_qs, u"Erwerber"_qs, u"Amtsgericht"_qs, u"von"_qs,
                                      u"Gemarkung"_qs, u"Band"_qs, u"Blatt"_qs, u"Flur"_qs, u"Flurstück"_qs}));
        // Six flats first, then the parking objects from "Stellplatz 1" to "Garage 5".
        QCOMPARE(namen.size(), 12);
        QCOMPARE(namen[6], u"Stellplatz 1"_qs);
        QCOMPARE(namen[11], u"Garage 5"_qs);
        // Object 2225 is the first data row and numbered 1.
        const int z2225 = zeileVon(gui, 2225);
        QCOMPARE(z2225, G::ersteZeile);
        QCOMPARE(zelltext(a, z2225, G::Nr), u"1"_qs);
        QVERIFY(zelltext(a, z2225, G::Erwerber).startsWith(u"Weißenborn "_qs));
        QCOMPARE(zelltext(a, z2225, G::Blatt), u"1201"_qs);
        // Row 1 stays visible while the ID column that zeileVon reads is hidden.
        QVERIFY(a->tabelle().zeileVersteckt(1) == false && a->tabelle().spalteVersteckt(G::ID));
        // Columns 1 to 3 are read-only, 4 to 10 editable.
        for (int s = G::Nr; s <= G::Flurstueck; ++s)
            QCOMPARE(a->tabelle().editierbar(z2225, s), s >= G::Amtsgericht);
        // Loading alone does not count as a change.
        QVERIFY(!gui.IstGeaendert());
    }

    // A project without objects keeps one empty row; "&OK" writes nothing.
    void ohneObjekte()
    {
        BRAUCHT_DATENBANK();
        // A new project 999 of builder 212 with no objects at all.
        db->admin(u"INSERT INTO bauvorhaben (ID, Bezeichnung, BautraegerID, abgeschlossen) VALUES (999, 'Leer', "
                  "212, 'n')"_qs);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(999));
        G gui;
        QVERIFY(gui.Laden());
        // The row count equals ersteZeile: the headings plus one empty row.
        QCOMPARE(gui.Ansicht()->tabelle().zeilenzahl(), int(G::ersteZeile));
        QCOMPARE(zelltext(gui.Ansicht(), G::ersteZeile, G::Bezeichnung), QString());
        gui.show();
        // With nothing changed "&OK" closes without any message.
        klicke(&gui, u"&OK"_qs);
        QVERIFY(!gui.isVisible());
        QVERIFY(meldungen->gezeigt.isEmpty());
    }

    // Anna changes one parcel; meanwhile Bernd saves another object's
    // district and this entry's special account: all three stay.
    void okSchreibtNurGeaenderteZeilen()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        const int z2225 = zeileVon(gui, 2225);
        // tippe is true only when the entry was accepted.
        QVERIFY(tippe(gui.Ansicht(), z2225, G::Flurstueck, u"0815"_qs));
        QCOMPARE(zelltext(gui.Ansicht(), z2225, G::Flurstueck), u"0815"_qs);
        // Bernd writes straight to the database after Anna's load: another object's district, and
        // a column of Anna's own row that the overview does not show.
        db->admin(u"UPDATE grundbucheintrag SET Gemarkung = 'Bernds Gemarkung' WHERE BauobjektID = 2226"_qs);
        db->admin(u"UPDATE grundbucheintrag SET Bausonderkonto = '4711' WHERE BauobjektID = 2225"_qs);
        int anweisungen = 0;
        // Counts every statement Anna's connection sends during the save; removed right after, so
        // the reads below do not count.
        anna->daten().setzeBeobachter([&](const Anweisung&) { ++anweisungen; });
        klicke(&gui, u"&OK"_qs);
        anna->daten().setzeBeobachter({});
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // Anna's parcel and both of Bernd's values are stored: Anna's save leaves the columns
        // Bernd changed as he saved them.
        QCOMPARE(eintrag(2225, u"Flurstueck"_qs), u"0815"_qs);
        QCOMPARE(eintrag(2226, u"Gemarkung"_qs), u"Bernds Gemarkung"_qs);
        QCOMPARE(eintrag(2225, u"Bausonderkonto"_qs), u"4711"_qs);
        // The lock look and one update: nothing for the eleven unchanged rows.
        QCOMPARE(anweisungen, 2);
        QVERIFY(meldungen->gezeigt.isEmpty());
    }

    // Bernd has 2226 open: its row is read-only and names him; the other
    // rows are saved. An object Bernd opens after the load is left alone, and
    // the clerk is told.
    void fremdGeoeffneteObjekte()
    {
        BRAUCHT_DATENBANK();
        // Bernd locks 2226 before Anna loads; Sperren returns empty text when the lock is taken.
        bernd->aktiv();
        QCOMPARE(TBauObjekt::Sperren(2226), QString());
        anna->aktiv();
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        const int z2226 = zeileVon(gui, 2226);
        // The GesperrtVon column names the lock holder and is empty for free rows.
        QCOMPARE(zelltext(gui.Ansicht(), z2226, G::GesperrtVon), u"bernd"_qs);
        QVERIFY(!gui.Ansicht()->tabelle().editierbar(z2226, G::Flurstueck));
        QCOMPARE(zelltext(gui.Ansicht(), zeileVon(gui, 2225), G::GesperrtVon), QString());

        QVERIFY(tippe(gui.Ansicht(), zeileVon(gui, 2225), G::Flur, u"3"_qs));
        const int z2228 = zeileVon(gui, 2228);
        QVERIFY(tippe(gui.Ansicht(), z2228, G::Flur, u"4"_qs));
        // Bernd locks 2228 after Anna's load, while her change to it is still pending.
        bernd->aktiv();
        QCOMPARE(TBauObjekt::Sperren(2228), QString());
        anna->aktiv();
        klicke(&gui, u"&OK"_qs);
        QCOMPARE(eintrag(2225, u"Flur"_qs), u"3"_qs);
        // The later lock wins: 2228 keeps its value while 2225's change is written.
        QVERIFY(eintrag(2228, u"Flur"_qs) != u"4"_qs);
        QCOMPARE(meldungen->gezeigt.size(), 1);
        // The single message names the skipped object's designation with the holder in
        // parentheses.
        QVERIFY(meldungen->letzterText().contains(zelltext(gui.Ansicht(), z2228, G::Bezeichnung) + u" (bernd)"_qs));
    }

    // Enter walks to the right up to "Flurstück", then to column 1 of the
    // next row, from the last row back to the first.
    void enterReihenfolge()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gui));
        TabellenAnsicht* a = gui.Ansicht();
        a->setFocus();
        // Selects one cell, presses Return and returns the active cell as "row/column".
        const auto nachEnter = [&](int zeile, int spalte) {
            a->tabelle().waehle(zeile, spalte, zeile, spalte);
            QTest::keyClick(a, Qt::Key_Return);
            const Adresse z = a->tabelle().auswahl().aktiv;
            return QStringLiteral("%1/%2").arg(z.zeile).arg(z.spalte);
        };
        const int letzte = G::ersteZeile + 11;
        QCOMPARE(nachEnter(G::ersteZeile, G::Amtsgericht), QStringLiteral("%1/%2").arg(G::ersteZeile).arg(G::von));
        QCOMPARE(nachEnter(G::ersteZeile, G::Flurstueck), QStringLiteral("%1/1").arg(G::ersteZeile + 1));
        QCOMPARE(nachEnter(letzte, G::Flurstueck), QStringLiteral("%1/1").arg(G::ersteZeile));
        QVERIFY(gui.isVisible());  // Enter never presses a button
        gui.done(QDialog::Rejected);
    }

    // Four notches of the wheel make one row, not past the first or last.
    void mausrad()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gui));
        TabellenAnsicht* a = gui.Ansicht();
        a->setFocus();
        // Sends one event per notch with an angle delta of 120, negative for positive counts,
        // which scrolls down; returns the active row afterwards.
        const auto drehe = [&](int rasten) {
            for (int i = 0; i < std::abs(rasten); ++i) {
                QWheelEvent rad(QPointF(20, 40), a->viewport()->mapToGlobal(QPointF(20, 40)), QPoint(),
                                QPoint(0, rasten > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                false);
                QApplication::sendEvent(a->viewport(), &rad);
            }
            return a->tabelle().auswahl().aktiv.zeile;
        };
        // Notches carry over between calls: three stay on the first row, the fourth moves one row,
        // eight more move two to ersteZeile + 3, forty back stop at the first row and a hundred
        // forward stop at the last, ersteZeile + 11.
        QCOMPARE(drehe(3), G::ersteZeile);
        QCOMPARE(drehe(1), G::ersteZeile + 1);
        QCOMPARE(drehe(8), G::ersteZeile + 3);
        QCOMPARE(drehe(-40), G::ersteZeile);
        QCOMPARE(drehe(100), G::ersteZeile + 11);
        gui.done(QDialog::Rejected);
    }

    // A cell holds no more than its column: the strict server would refuse the save.
    void zellenlaengen_data()
    {
        // Each row pairs a column with the longest text it accepts.
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("laenge");
        QTest::newRow("Amtsgericht") << int(G::Amtsgericht) << 50;
        QTest::newRow("von") << int(G::von) << 150;
        QTest::newRow("Band") << int(G::Band) << 10;
        QTest::newRow("Flurstück") << int(G::Flurstueck) << 10;
    }

    void zellenlaengen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, spalte);
        QFETCH(int, laenge);
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        QVERIFY(QTest::qWaitForWindowActive(&gui));
        // One character over the limit is refused, and the hint names the limit.
        QVERIFY(!tippe(gui.Ansicht(), G::ersteZeile, spalte, QString(laenge + 1, u'x')));
        QCOMPARE(gui.findChild<QLabel*>(u"Hinweis"_qs)->text(),
                 QStringLiteral("Höchstens %1 Zeichen: ESC oder Neueingabe").arg(laenge));
        tastatur::taste(Qt::Key_Escape);  // gives the entry up, and its message
        QVERIFY(!gui.Ansicht()->inEingabe());
        QVERIFY(gui.isVisible());
        QCOMPARE(gui.findChild<QLabel*>(u"Hinweis"_qs)->text(), QString());
        // Exactly the limit is accepted and stored.
        QVERIFY(tippe(gui.Ansicht(), G::ersteZeile, spalte, QString(laenge, u'x')));
        klicke(&gui, u"&OK"_qs);
        QVERIFY(meldungen->gezeigt.isEmpty());
        // The names list starts at Amtsgericht, so spalte - G::Amtsgericht picks the database
        // column: G::Band gives index 3, "Band"; CHAR_LENGTH counts characters, not bytes.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2225 AND "
                                         "CHAR_LENGTH(%1) = %2")
                              .arg(QStringList{u"Amtsgericht"_qs, u"von"_qs, u"Gemarkung"_qs, u"Band"_qs,
                                               u"Blatt"_qs, u"Flur"_qs, u"Flurstueck"_qs}[spalte - G::Amtsgericht])
                              .arg(laenge)),
                 1);
    }

    // "Abbrechen", Escape and Alt+F4 ask after a change; "Nein" stays.
    void abbrechenFragtNachAenderung()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gui));
        // Without a change "Abbrechen" closes without asking.
        klicke(&gui, u"Abbrechen"_qs);
        QVERIFY(!gui.isVisible());
        QVERIFY(meldungen->gezeigt.isEmpty());

        gui.show();
        QVERIFY(tippe(gui.Ansicht(), G::ersteZeile, G::Flur, u"9"_qs));
        // Queued before the question is asked; "Nein" keeps the window open with the input.
        meldungen->antworten.enqueue(Nein);
        QTest::keyClick(&gui, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(gui.isVisible());
        QCOMPARE(meldungen->letzterText(),
                 u"Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"_qs);
        // "Ja" closes, and the typed "9" is not stored.
        meldungen->antworten.enqueue(Ja);
        klicke(&gui, u"Abbrechen"_qs);
        QVERIFY(!gui.isVisible());
        QVERIFY(eintrag(2225, u"Flur"_qs) != u"9"_qs);
    }

    // The connection drops during "&OK": nothing is written, the window
    // stays open with the input; the next "&OK" writes.
    void verbindungWeg()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        gui.show();
        QVERIFY(tippe(gui.Ansicht(), G::ersteZeile, G::Flur, u"9"_qs));
        QVERIFY(tippe(gui.Ansicht(), G::ersteZeile + 1, G::Flur, u"8"_qs));
        int anweisungen = 0;
        // The third statement of the save drops Anna's connection, after the lock look and before
        // both rows are through.
        anna->daten().setzeBeobachter([&](const Anweisung&) {
            if (++anweisungen == 3)
                db->trenneVerbindung(anna->daten());
        });
        klicke(&gui, u"&OK"_qs);
        anna->daten().setzeBeobachter({});
        QVERIFY(gui.isVisible());
        QCOMPARE(meldungen->gezeigt.size(), 1);
        // Neither the "9" nor the "8" is stored: the save writes both rows or none.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Flur IN ('8', '9')"_qs), 0);
        // Without the observer the second "&OK" writes both rows and closes.
        klicke(&gui, u"&OK"_qs);
        QVERIFY(!gui.isVisible());
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Flur IN ('8', '9')"_qs), 2);
    }

    void druck()
    {
        BRAUCHT_DATENBANK();
        G gui;
        QVERIFY(gui.Laden());
        // The print layout is set before reading the PDF; its heading differs from the window
        // title in ":" and "/".
        gui.Drucklayout();
        const QString text = pdfText(gui.Ansicht());
        QVERIFY2(text.contains(u"Grundbuchdatenübersicht :"_qs + Parzo().GetBautraeger().Name1 + u" / "_qs
                               + Parzo().GetBauvorhaben().Bezeichnung),
                 qPrintable(text));
        // Page labels are German: "Seite 1" appears and "Page" does not.
        QVERIFY(text.contains(u"Seite 1"_qs));
        QVERIFY(text.contains(u"Garage 5"_qs));
        QVERIFY(!text.contains(u"Page"_qs));
    }
};

QTEST_MAIN(TestGrundbuchuebersicht)
#include "tst_grundbuchuebersicht.moc"
