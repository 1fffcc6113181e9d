// The single-buyer window on the demo set: a new buyer needs a name and is
// found by the buyer search, an existing one is locked while open, and the
// buyer save switch is off after every way out.

#include "Fensterhilfen.h"

#include "domain/Institut.h"
#include "domain/Speicherschalter.h"
#include "editing/TEinzelErwerberGUI.h"

#include <QComboBox>

class TestEinzelErwerberGUI : public QObject {
    Q_OBJECT

private:
    // Test database for the current test; it stays null when TestDatenbank::verfuegbar() reports
    // none, which is why cleanup checks it before handing its data back.
    std::unique_ptr<TestDatenbank> db;
    // Records every message box shown (text, title) and, through its antworten queue, supplies the
    // answers to questions; recreated in init so each test counts its messages from zero.
    std::unique_ptr<MeldungsRekorder> meldungen;
    // The workplace the windows run under; lock columns compared with "anna" below are the ones
    // this workplace leaves while a window is open.
    std::unique_ptr<Arbeitsplatz> anna;

    // Reads one column of a buyer row through the query ErwerberEinlesen on db's own data, not
    // anna's connection. A missing row gives a null QString, and since Qt compares null and empty
    // strings as equal, a missing row and an empty column both match QString() in the checks.
    QString spalte(int id, const QString& name)
    {
        const Ergebnis e = db->daten().oeffne(u"ErwerberEinlesen", {{u"id", id}});
        return e.leer() ? QString() : e.erste().text(name);
    }

private Q_SLOTS:
    void init()
    {
        meldungen = std::make_unique<MeldungsRekorder>();
        // Switching it on before anything else gives cleanup's check meaning: only the window
        // under test can have turned it off again.
        Speicherschalter().SetErwerberSpeichern(true);  // as a faulty screen might have left it
        if (!TestDatenbank::verfuegbar()) {
            // Without a database no window runs, so the switch is cleared here to let cleanup's
            // check pass for the skipped test.
            Speicherschalter().SetErwerberSpeichern(false);
            return;
        }
        db = std::make_unique<TestDatenbank>();
        anna = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("anna"));
        anna->aktiv();
        neueEinstellungen();
    }

    void cleanup()
    {
        // Whichever way the window closed, the switch is off.
        QVERIFY(!Speicherschalter().GetErwerberSpeichern());
        // Settings and current user are cleared before anna and db, which they may refer to, are
        // destroyed below.
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
        // Points the global data back to db's own data, so nothing still refers to anna's
        // connection once anna is reset.
        if (db)
            setzeDaten(&db->daten());
        // anna is built on *db, so it has to go before db does.
        anna.reset();
        meldungen.reset();
        db.reset();
    }

    // The first OK carries only a first name and must be refused: the window stays, no row is
    // added and the input is kept; adding surname, title and postcode lets the second OK store the
    // buyer.
    void neuerErwerberBrauchtNamen()
    {
        BRAUCHT_DATENBANK();
        const qint64 vorher = db->zahl(u"SELECT COUNT(*) FROM erwerber"_qs);
        QString titel;
        bool offen = false;
        ImFenster schritte([&](QDialog* f) {
            titel = f->windowTitle();
            ersetze(f, u"Name2"_qs, u"Paula"_qs);
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
            QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber"_qs), vorher);
            QCOMPARE(text(f, u"Name2"_qs), u"Paula"_qs);
            ersetze(f, u"Name1"_qs, u"Zander"_qs);
            auto* anrede = element<QComboBox>(f, u"Anrede"_qs);
            // Index 3 of the list "Herr|Frau|Herr Dr.|Frau Dr." checked in feldlaengen is "Frau
            // Dr.", the value read back from the stored row at the end.
            anrede->setCurrentIndex(3);
            ersetze(f, u"PLZ"_qs, u"34117"_qs);
            klicke(f, u"OK"_qs);
        });
        TEinzelErwerberGUI fenster;
        // Id -1 opens the window for a new buyer, as the title "Neuanlage" checked next confirms;
        // the checks that follow read what the steps captured while the window was open.
        fenster.Zeige(-1);
        QCOMPARE(titel, u"Erwerber - Neuanlage"_qs);
        QVERIFY(offen);
        // Exactly one message: the name error from the first OK; the second OK shows nothing.
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(meldungen->gezeigt[0].text, u"Es kann kein Erwerber ohne Namen angelegt werden"_qs);
        QCOMPARE(meldungen->gezeigt[0].titel, u"Fehler"_qs);
        // offenGeblieben false means the second OK really closed the window.
        QVERIFY(!schritte.offenGeblieben);
        // The buyer search finds him.
        const TErwerberEintragListe liste = Institut().ErwerberListe();
        const auto treffer = std::find_if(liste.begin(), liste.end(),
                                          [](const TErwerberEintrag& e) { return e.Eintrag == u"Zander, Paula"_qs; });
        QVERIFY(treffer != liste.end());
        QCOMPARE(spalte(treffer->ID.toInt(), u"Anrede"_qs), u"Frau Dr."_qs);
        // Empty locking shows the new row keeps no lock after the window closed.
        QCOMPARE(spalte(treffer->ID.toInt(), u"locking"_qs), QString());
    }

    // Name, first name and postcode of a stored buyer: the clerk is asked first.
    void doppelterErwerberNurNachFrage()
    {
        BRAUCHT_DATENBANK();
        const qint64 vorher = db->zahl(u"SELECT COUNT(*) FROM erwerber"_qs);
        bool offenNachNein = false;
        ImFenster schritte([&](QDialog* f) {
            ersetze(f, u"Name1"_qs, u"Weißenborn"_qs);
            ersetze(f, u"Name2"_qs, u"Anna"_qs);
            ersetze(f, u"PLZ"_qs, u"34119"_qs);
            // The answer is queued before the click because the duplicate question is asked while
            // OK is being handled; "Nein" keeps the window open and writes nothing.
            meldungen->antworten.enqueue(Nein);
            klicke(f, u"OK"_qs);
            offenNachNein = f->isVisible();
            QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber"_qs), vorher);
            // "Ja" accepts the duplicate, so this OK stores a second buyer with the same name and
            // postcode.
            meldungen->antworten.enqueue(Ja);
            klicke(f, u"OK"_qs);
        });
        TEinzelErwerberGUI fenster;
        fenster.Zeige(-1);
        QVERIFY(offenNachNein);
        // One message per OK; the first is the duplicate question.
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QVERIFY(meldungen->gezeigt[0].text.startsWith(u"Es gibt bereits einen Erwerber"_qs));
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber"_qs), vorher + 1);
    }

    void bestehenderErwerber()
    {
        BRAUCHT_DATENBANK();
        QString titel, anrede, name, sperre;
        ImFenster schritte([&](QDialog* f) {
            titel = f->windowTitle();
            anrede = element<QComboBox>(f, u"Anrede"_qs)->currentText();
            name = text(f, u"Name1"_qs);
            // Read while the window is open: the buyer carries anna's lock for as long as it is
            // edited.
            sperre = spalte(189, u"locking"_qs);
            ersetze(f, u"Telefon"_qs, u"0561 1"_qs);
            klicke(f, u"OK"_qs);
        });
        TEinzelErwerberGUI fenster;
        fenster.Zeige(189);
        QCOMPARE(titel, u"Erwerber - Stammdaten verwalten"_qs);
        QCOMPARE(anrede, u"Herr Dr."_qs);
        QCOMPARE(name, u"Krüger"_qs);
        QCOMPARE(sperre, u"anna"_qs);
        QCOMPARE(spalte(189, u"Telefon"_qs), u"0561 1"_qs);
        // After OK the lock is gone again.
        QCOMPARE(spalte(189, u"locking"_qs), QString());
        // His objects are not this window's business.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    void gesperrtVonBernd()
    {
        BRAUCHT_DATENBANK();
        // Written directly, bypassing any window, so the lock belongs to another user.
        db->admin(u"UPDATE erwerber SET locking = 'bernd' WHERE id = 190"_qs);
        ImFenster schritte([](QDialog*) {});
        TEinzelErwerberGUI fenster;
        fenster.Zeige(190);
        // gesehen false means the dialog never appeared: the lock is detected before the window is
        // shown.
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(), u"Der Datensatz kann nicht exklusiv geöffnet werden.\n"
                                           "Er wird derzeit von Anwender bernd verwendet."_qs);
        QCOMPARE(meldungen->letzterTitel(), u"Fehler"_qs);
        // A refused open must leave the other user's lock in place.
        QCOMPARE(spalte(190, u"locking"_qs), u"bernd"_qs);
    }

    void abbrechenFragtNurNachAenderung()
    {
        BRAUCHT_DATENBANK();
        bool offenNachNein = false;
        ImFenster schritte([&](QDialog* f) {
            // Typing a character counts as a change; without one the cancel question would not be
            // asked, and the single queued answer would not be used.
            tippe(element(f, u"Ort"_qs), u"x"_qs);
            meldungen->antworten.enqueue(Nein);
            klicke(f, u"Abbrechen"_qs);
            offenNachNein = f->isVisible();
            meldungen->antworten.enqueue(Ja);
            // Alt+F4 is a second way out and raises the same question; "Ja" lets it close.
            QTest::keyClick(f, Qt::Key_F4, Qt::AltModifier);
        });
        TEinzelErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(offenNachNein);
        QVERIFY(!schritte.offenGeblieben);
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QCOMPARE(meldungen->gezeigt[0].text,
                 u"Sie beenden Ihre Eingaben ohne zu speichern.\nWollen Sie wirklich abbrechen?"_qs);
        // The typed "x" is not stored: the row still reads "Kassel".
        QCOMPARE(spalte(190, u"Ort"_qs), u"Kassel"_qs);
        QCOMPARE(spalte(190, u"locking"_qs), QString());
    }

    // The connection drops as "OK" writes: nothing changed, the window stays
    // with the input and the lock, and the second "OK" writes.
    void verbindungWegBeimSpeichern()
    {
        BRAUCHT_DATENBANK();
        bool offen = false;
        QString ortDanach;
        ImFenster schritte([&](QDialog* f) {
            ersetze(f, u"Ort"_qs, u"Vellmar"_qs);
            // Only anna's connection is cut, so spalte, which reads through db, still works in the
            // next lines.
            db->trenneVerbindung(anna->daten());
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
            ortDanach = spalte(190, u"Ort"_qs);
            // The failed OK keeps anna's lock, so the retry needs no new lock.
            QCOMPARE(spalte(190, u"locking"_qs), u"anna"_qs);
            klicke(f, u"OK"_qs);
        });
        TEinzelErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(offen);
        QCOMPARE(ortDanach, u"Kassel"_qs);
        QVERIFY(!schritte.offenGeblieben);
        // The second OK, on a working connection, stores the input that was kept.
        QCOMPARE(spalte(190, u"Ort"_qs), u"Vellmar"_qs);
    }

    // Runs without BRAUCHT_DATENBANK: the window is only constructed, never shown with Zeige, so
    // the limits are checked without a database.
    void feldlaengen()
    {
        TEinzelErwerberGUI fenster;
        const std::pair<const char16_t*, int> laengen[] = {
            {u"Kundennummer", 14}, {u"Name1", 100}, {u"Name2", 100}, {u"Strasse", 100}, {u"PLZ", 10},
            {u"Ort", 80},          {u"Telefon", 20}, {u"Fax", 20},    {u"Email", 50}};
        for (const auto& [name, laenge] : laengen)
            QCOMPARE(element(&fenster, QString::fromUtf16(name))->maxLength(), laenge);
        auto* anrede = element<QComboBox>(&fenster, u"Anrede"_qs);
        // Anrede is editable; its free text is limited to 250 characters on the combo box's line
        // edit.
        QCOMPARE(anrede->lineEdit()->maxLength(), 250);
        QStringList eintraege;
        for (int i = 0; i < anrede->count(); ++i)
            eintraege << anrede->itemText(i);
        QCOMPARE(eintraege.join(u'|'), u"Herr|Frau|Herr Dr.|Frau Dr."_qs);
    }
};

// QTEST_MAIN supplies main, which runs each private slot in turn with init before and cleanup
// after it.
QTEST_MAIN(TestEinzelErwerberGUI)
#include "tst_einzelerwerbergui.moc"
