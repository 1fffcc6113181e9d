// The developer screen on the demo set: what it shows, what "OK" writes,
// what it refuses, and its lock while a clerk has it open.

#include "Fensterhilfen.h"

#include "domain/Institut.h"
#include "editing/TBautraegerGUI.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Reads the thirteen installment boxes GewerkZuRate1 to GewerkZuRate13 in number order and joins
// their shown texts with commas, e.g. "1,2,3,4,4,4,4,4,5,5,6,6,7". element() stops the whole run
// with qFatal if a box is missing, so a renamed box shows up at once and not as a wrong
// comparison.
QString raten(QWidget* fenster)
{
    QStringList r;
    // The boxes are numbered from 1, so the bound is inclusive: k runs 1 to 13.
    for (int k = 1; k <= 13; ++k)
        r << element<QComboBox>(fenster, QStringLiteral("GewerkZuRate%1").arg(k))->currentText();
    return r.join(u',');
}

// The labels of the thirteen trade boxes, in order.
QString gewerke(QWidget* fenster)
{
    // Each box's name comes from the labels whose buddy it is, so the order follows the box
    // numbers and not where the labels sit on the form.
    QStringList namen;
    for (int k = 1; k <= 13; ++k) {
        const auto* box = element<QComboBox>(fenster, QStringLiteral("GewerkZuRate%1").arg(k));
        // Every label is scanned once per box: a box with no buddy label adds nothing, and one
        // with two labels adds both, which would shift every later name in the joined string.
        for (const QLabel* l : fenster->findChildren<QLabel*>())
            if (l->buddy() == box)
                namen << l->text();
    }
    return namen.join(u',');
}

// Always reads developer 212 through the stored procedure and returns the named column of its
// first row. It reads from the database rather than the screen, so the checks see what "OK" or the
// lock code actually wrote.
QString spalte(TestDatenbank& db, const QString& sql)
{
    const Ergebnis e = db.daten().oeffne(u"BautraegerEinlesen", {{u"id", 212}});
    return e.erste().text(sql);
}

}  // namespace

// Deriving from ZweiPlaetze gives every test slot the db, meldungen, anna and bernd members, built
// afresh for each test function by init() and cleanup().
class TestBautraegerGUI : public QObject, ZweiPlaetze {
    Q_OBJECT

private:
    // Makes anna's desk the acting one again after a test has acted as bernd, so the next screen
    // opens in her name.
    void alsAnna() { anna->aktiv(); }

private Q_SLOTS:
    void init()
    {
        // Runs before every test function, so each one starts on a fresh demo database with an
        // empty message recorder and anna active.
        beginne();
    }

    void cleanup()
    {
        // Clears the settings and the current user and drops both desks before the database goes,
        // so no test sees state left by the one before.
        beende();
    }

    // Opens developer 212 and records what the window shows. It checks that anna holds the lock
    // while the window is open, changes only "Ort", and then checks that Name2 and the installment
    // string keep their stored values and that the lock is cleared.
    void zeigtUndSchreibtNurDieAenderung()
    {
        BRAUCHT_DATENBANK();
        QString titel, feldwerte, gzr, gewerknamen, bemerkung;
        // The steps have to exist before Zeige(), because Zeige() runs the modal loop and returns
        // only once the window is closed. The steps then run from ImFenster's timer inside that
        // loop. A QCOMPARE that fails inside the lambda returns only from the lambda, which is why
        // the values are copied out and compared after Zeige().
        ImFenster schritte([&](QDialog* f) {
            titel = f->windowTitle();
            feldwerte = QStringList{text(f, u"BautraegerEdit"_qs), text(f, u"KurzbezeichnungEdit"_qs),
                                    text(f, u"StrasseEdit"_qs), text(f, u"PLZEdit"_qs), text(f, u"OrtEdit"_qs)}
                            .join(u'|');
            gzr = raten(f);
            gewerknamen = gewerke(f);
            bemerkung = element<QPlainTextEdit>(f, u"BemerkungEdit"_qs)->toPlainText();
            // Checked while the window is still open: opening must already have written anna's
            // name into the lock column.
            QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bautraeger WHERE id = 212 AND locking = 'anna'"_qs), 1);
            ersetze(f, u"OrtEdit"_qs, u"Baunatal"_qs);
            klicke(f, u"OK"_qs);
        });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(schritte.gesehen);
        QVERIFY(!schritte.offenGeblieben);
        QCOMPARE(titel, u"Bauträger - Verwalten"_qs);
        QCOMPARE(feldwerte, u"Neubau GmbH|Neubau|Lindenallee 14|34117|Kassel"_qs);
        // The stored string "1234444455667" is shown one digit per box, which is why the expected
        // text is the same digits separated by commas.
        QCOMPARE(gzr, u"1,2,3,4,4,4,4,4,5,5,6,6,7"_qs);
        QCOMPARE(gewerknamen, u"Erdarbeiten,Rohbau,Dach,Heizung,Sanitär,Elektro,Fenster,Innenputz,Estrich,"
                              u"Fliesen,Bezug,Fassade,Fertigstg."_qs);
        QVERIFY(bemerkung.startsWith(u"Hausbank seit 1996."_qs));
        QCOMPARE(spalte(*db, u"Ort"_qs), u"Baunatal"_qs);
        QCOMPARE(spalte(*db, u"Name2"_qs), u"Wohnungsbau und Projektentwicklung"_qs);
        QCOMPARE(spalte(*db, u"GewerkzuRate"_qs), u"1234444455667"_qs);
        // An empty lock column after "OK" means the save also released the developer.
        QCOMPARE(spalte(*db, u"locking"_qs), QString());
        QVERIFY(meldungen->gezeigt.isEmpty());
    }

    // A remark stored with Windows line ends: a save that changes only "Ort"
    // leaves it byte for byte as it was, and a remark the clerk adds to
    // keeps its CR LF.
    void bemerkungBleibtWieGespeichert()
    {
        BRAUCHT_DATENBANK();
        // Stores a remark with a CR LF pair in it, so the test can tell whether a save converts
        // the line end.
        db->admin(u"UPDATE bautraeger SET Bemerkung = CONCAT('Hausbank seit 1996.', CHAR(13, 10), 'Zweite Zeile') "
                  u"WHERE ID = 212"_qs);
        // Compares the stored bytes of the remark in hex with the expected text plus `ende`. It
        // yields 1 only on an exact match, so a CR LF turned into a plain LF makes it 0.
        const auto gespeichert = [&](const QString& ende) {
            return db->zahl(u"SELECT HEX(Bemerkung) = HEX(CONCAT('Hausbank seit 1996.', CHAR(13, 10), 'Zweite Zeile"_qs
                            + ende + u"')) FROM bautraeger WHERE ID = 212"_qs);
        };
        {
            // The inner block destroys this first window and its steps before the second pair is
            // built, so two searches for a modal window never run at once.
            ImFenster schritte([&](QDialog* f) {
                ersetze(f, u"OrtEdit"_qs, u"Baunatal"_qs);
                klicke(f, u"OK"_qs);
            });
            TBautraegerGUI fenster;
            fenster.Zeige(212);
            QVERIFY(schritte.gesehen);
        }
        QCOMPARE(spalte(*db, u"Ort"_qs), u"Baunatal"_qs);
        QCOMPARE(gespeichert(QString()), 1);

        ImFenster schritte([&](QDialog* f) {
            auto* bemerkung = element<QPlainTextEdit>(f, u"BemerkungEdit"_qs);
            // The click gives the remark field focus, and Ctrl+End puts the cursor after "Zweite
            // Zeile", so the typed text is appended to the stored remark.
            QTest::mouseClick(bemerkung->viewport(), Qt::LeftButton);
            QTest::keyClick(bemerkung, Qt::Key_End, Qt::ControlModifier);
            tippe(bemerkung, u" und neu"_qs);
            klicke(f, u"OK"_qs);
        });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(schritte.gesehen);
        QCOMPARE(gespeichert(u" und neu"_qs), 1);
    }

    // The settings' assignment "1233444455667" preselects the lists; a name
    // is required, and the new developer takes his place in the list.
    void neuerBautraeger()
    {
        BRAUCHT_DATENBANK();
        // The row count before, used to prove that the refused first "OK" inserted nothing.
        const qint64 vorher = db->zahl(u"SELECT COUNT(*) FROM bautraeger"_qs);
        QString titel, gzr;
        bool offenNachLeeremNamen = false, fokusImNamen = false;
        ImFenster schritte([&](QDialog* f) {
            titel = f->windowTitle();
            gzr = raten(f);
            ersetze(f, u"OrtEdit"_qs, u"Kassel"_qs);
            // This first "OK" comes with an empty name. The next lines check that the window stays
            // open, that focus moves to the name field, that the typed "Ort" survives and that no
            // row was written.
            klicke(f, u"OK"_qs);
            offenNachLeeremNamen = f->isVisible();
            fokusImNamen = f->focusWidget() == element(f, u"BautraegerEdit"_qs);
            QCOMPARE(text(f, u"OrtEdit"_qs), u"Kassel"_qs);
            QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bautraeger"_qs), vorher);
            ersetze(f, u"BautraegerEdit"_qs, u"Altbau AG"_qs);
            // Index 6 leaves the thirteenth digit at 7, as the stored string checked at the end
            // shows.
            element<QComboBox>(f, u"GewerkZuRate13"_qs)->setCurrentIndex(6);
            klicke(f, u"OK"_qs);
        });
        TBautraegerGUI fenster;
        // Id -1 opens an empty window for a new developer, with the title "Neuanlage".
        fenster.Zeige(-1);
        QCOMPARE(titel, u"Bauträger - Neuanlage"_qs);
        QCOMPARE(gzr, u"1,2,3,3,4,4,4,4,5,5,6,6,7"_qs);
        QVERIFY(offenNachLeeremNamen);
        QVERIFY(fokusImNamen);
        // Exactly one message, the one for the refused first "OK"; the second, valid "OK" shows
        // none.
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(meldungen->gezeigt[0].text, u"Bitte Bauträgernamen eingeben!"_qs);
        QCOMPARE(meldungen->gezeigt[0].titel, u"Achtung"_qs);
        QVERIFY(!schritte.offenGeblieben);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bautraeger WHERE Name1 = 'Altbau AG' AND Ort = 'Kassel' "
                          "AND GewerkzuRate = '1233444455667' AND COALESCE(Name2, '') = ''"_qs),
                 1);
        // The list is sorted by name: "Altbau AG" comes before "Neubau GmbH". A size of 2 means
        // the demo set has only developer 212 besides the new one.
        const TBautraegerEintragListe liste = Institut().BautraegerListe();
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].Name1, u"Altbau AG"_qs);
        QCOMPARE(liste[1].Name1, u"Neubau GmbH"_qs);
    }

    // Missing digits and other characters show installment 1.
    void kurzeOderFalscheZuordnung_data()
    {
        // Each row pairs a stored assignment string with the boxes expected on screen. Traced for
        // "1x30567": 1→1, x→1, 3→3, 0→1, 5→5, 6→6, 7→7, and positions 8 to 13 are missing, so they
        // show 1.
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("zwei Ziffern") << u"12"_qs << u"1,2,1,1,1,1,1,1,1,1,1,1,1"_qs;
        QTest::newRow("Buchstabe und Null") << u"1x30567"_qs << u"1,1,3,1,5,6,7,1,1,1,1,1,1"_qs;
        QTest::newRow("leer") << QString() << u"1,1,1,1,1,1,1,1,1,1,1,1,1"_qs;
    }

    void kurzeOderFalscheZuordnung()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, gespeichert);
        QFETCH(QString, gezeigt);
        // The string is put into the SQL as it stands; an empty QString yields '' in the database.
        db->admin(u"UPDATE bautraeger SET GewerkzuRate = '"_qs + gespeichert + u"' WHERE id = 212"_qs);
        QString gzr;
        // The steps only read, so ImFenster closes the still-open window with Rejected, and
        // Zeige() returns.
        ImFenster schritte([&](QDialog* f) { gzr = raten(f); });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QCOMPARE(gzr, gezeigt);
    }

    void gesperrtVonBernd()
    {
        BRAUCHT_DATENBANK();
        bernd->aktiv();
        // Bernd takes the lock first; an empty string back from Sperren() is the success case
        // here.
        QCOMPARE(TBautraeger::Sperren(212), QString());
        alsAnna();
        // Empty steps: if gesehen stays false, the window never became modal, so the refusal came
        // before any window was shown.
        ImFenster schritte([](QDialog*) {});
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(),
                 u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer bernd benutzt"_qs);
        QCOMPARE(meldungen->letzterTitel(), u"Fehler"_qs);
        QCOMPARE(meldungen->gezeigt.last().symbol, Symbol::Fehler);
        // The refused attempt must not touch bernd's lock.
        QCOMPARE(spalte(*db, u"locking"_qs), u"bernd"_qs);
    }

    // Her own lock, left by a crash, opens; "No" to the question keeps
    // window and lock, "Yes" closes and releases without saving.
    void eigeneSperreUndAbbrechen()
    {
        BRAUCHT_DATENBANK();
        // A lock already in anna's name stands for one left behind by a crash; she may still open
        // the record.
        db->admin(u"UPDATE bautraeger SET locking = 'anna' WHERE id = 212"_qs);
        bool offenNachNein = false;
        QString sperreNachNein;
        ImFenster schritte([&](QDialog* f) {
            ersetze(f, u"OrtEdit"_qs, u"Baunatal"_qs);
            // Answers are queued before the action that asks. Escape gets "Nein" and must keep the
            // window and the lock; then "Ja" to "Abbrechen" closes without saving.
            meldungen->antworten.enqueue(Nein);
            QTest::keyClick(f, Qt::Key_Escape);
            offenNachNein = f->isVisible();
            sperreNachNein = spalte(*db, u"locking"_qs);
            meldungen->antworten.enqueue(Ja);
            klicke(f, u"Abbrechen"_qs);
        });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(schritte.gesehen);
        QVERIFY(offenNachNein);
        QCOMPARE(sperreNachNein, u"anna"_qs);
        QVERIFY(!schritte.offenGeblieben);
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QCOMPARE(meldungen->gezeigt[0].text,
                 u"Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"_qs);
        // The question's default button is "Nein", so pressing Enter there would keep the input.
        QCOMPARE(meldungen->gezeigt[0].standard, Nein);
        // "Ort" is still "Kassel": the typed "Baunatal" was thrown away, and the lock is released
        // anyway.
        QCOMPARE(spalte(*db, u"Ort"_qs), u"Kassel"_qs);
        QCOMPARE(spalte(*db, u"locking"_qs), QString());
    }

    // Unchanged, every way out closes at once without a question.
    void unveraendertSchliessenOhneFrage()
    {
        BRAUCHT_DATENBANK();
        // With nothing changed, close() must end the dialog, show no question and release the
        // lock.
        ImFenster schritte([&](QDialog* f) { f->close(); });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(!schritte.offenGeblieben);
        QVERIFY(meldungen->gezeigt.isEmpty());
        QCOMPARE(spalte(*db, u"locking"_qs), QString());
    }

    // A developer without a name would count everywhere as none chosen.
    void geleerterNameWirdAbgelehnt()
    {
        BRAUCHT_DATENBANK();
        bool offen = false;
        ImFenster schritte([&](QDialog* f) {
            // With empty text, ersetze() selects all and presses Delete, so the name field really
            // ends up empty.
            ersetze(f, u"BautraegerEdit"_qs, QString());
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
        });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(offen);
        QCOMPARE(meldungen->gezeigt.first().text, u"Bitte Bauträgernamen eingeben!"_qs);
        QCOMPARE(spalte(*db, u"Name1"_qs), u"Neubau GmbH"_qs);
    }

    // A developer deleted meanwhile does not open empty ("OK" would write
    // the empty fields), and leaves no lock behind.
    void geloeschterBautraegerOeffnetNicht()
    {
        BRAUCHT_DATENBANK();
        ImFenster schritte([](QDialog*) {});
        TBautraegerGUI fenster;
        // Id 4711 is not in the demo set, so no window may open; only the message is shown.
        fenster.Zeige(4711);
        QVERIFY(!schritte.gesehen);
        QCOMPARE(meldungen->letzterText(), u"Der Bauträger ist nicht mehr vorhanden."_qs);
    }

    // The connection drops as "OK" writes: the window stays with the input
    // and the lock; the second "OK" writes.
    void verbindungWegBeimSpeichern()
    {
        BRAUCHT_DATENBANK();
        bool offen = false;
        QString sperre;
        ImFenster schritte([&](QDialog* f) {
            ersetze(f, u"OrtEdit"_qs, u"Baunatal"_qs);
            // The connection of anna's desk is cut between the edit and "OK", so the first save
            // fails inside the open window.
            db->trenneVerbindung(anna->daten());
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
            QCOMPARE(text(f, u"OrtEdit"_qs), u"Baunatal"_qs);
            sperre = spalte(*db, u"locking"_qs);
            // The second "OK" has to succeed after the failure: it writes "Baunatal" and clears
            // the lock, which closes the window.
            klicke(f, u"OK"_qs);
        });
        TBautraegerGUI fenster;
        fenster.Zeige(212);
        QVERIFY(offen);
        QCOMPARE(sperre, u"anna"_qs);
        QCOMPARE(meldungen->gezeigt.first().text,
                 u"Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"_qs);
        QVERIFY(!schritte.offenGeblieben);
        QCOMPARE(spalte(*db, u"Ort"_qs), u"Baunatal"_qs);
        QCOMPARE(spalte(*db, u"locking"_qs), QString());
    }

    // Needs no database: the window is only built, never filled by Zeige(), and the maximum
    // lengths come from the form itself.
    void feldlaengen()
    {
        TBautraegerGUI fenster;
        const std::pair<const char16_t*, int> laengen[] = {
            {u"BautraegerEdit", 55}, {u"KurzbezeichnungEdit", 55}, {u"StrasseEdit", 55}, {u"PLZEdit", 9},
            {u"OrtEdit", 40},        {u"TelefonEdit", 25},         {u"FaxEdit", 25},     {u"EmailEdit", 55}};
        for (const auto& [name, laenge] : laengen)
            QCOMPARE(element(&fenster, QString::fromUtf16(name))->maxLength(), laenge);
        // The title bar must offer no close button, so the window can be left only through its own
        // buttons.
        QVERIFY(!(fenster.windowFlags() & Qt::WindowCloseButtonHint));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class as a test.
QTEST_MAIN(TestBautraegerGUI)
#include "tst_bautraegergui.moc"
