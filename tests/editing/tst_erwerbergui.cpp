// "Grundbuchdaten - Erwerber" on the demo set: what a clerk reads for buyer
// 190, the locks on the buyer and all his objects, and what "OK" and
// "Abbrechen" leave in the database: land charges matched to their rows by
// identifier, the copy to the whole project, nothing before "OK".

#include "Fensterhilfen.h"

#include "domain/Bauobjekt.h"
#include "domain/Speicherschalter.h"
#include "editing/Datumsfeld.h"
#include "editing/TErwerberGUI.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Reads one charge cell by object name Grundschuld<row>_<column>, e.g. row 2, column 3 gives
// "Grundschuld2_3"; column 1 is the number, 2 the amount and 3 the remark, matching the order
// setzeGrundschuld fills them in.
QString grundschuld(QWidget* f, int zeile, int spalte)
{
    return text(f, QStringLiteral("Grundschuld%1_%2").arg(zeile).arg(spalte));
}

void setzeGrundschuld(QWidget* f, int zeile, const QString& nr, const QString& betrag, const QString& bemerkung)
{
    ersetze(f, QStringLiteral("Grundschuld%1_1").arg(zeile), nr);
    ersetze(f, QStringLiteral("Grundschuld%1_2").arg(zeile), betrag);
    ersetze(f, QStringLiteral("Grundschuld%1_3").arg(zeile), bemerkung);
}

// Returns the object list's entries in display order, such as "EG rechts (1)".
QStringList listeneintraege(QWidget* f)
{
    auto* liste = element<QListWidget>(f, u"ObjektListe"_qs);
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i)
        eintraege << liste->item(i)->text();
    return eintraege;
}

// Matches the radio button by its text, including the & mnemonic marker; if no button has that
// text, nothing is clicked and the list does not change.
void waehleStellplaetze(QWidget* f)
{
    for (QRadioButton* r : f->findChildren<QRadioButton*>())
        if (r->text() == u"Stellplät&ze"_qs)
            QTest::mouseClick(r, Qt::LeftButton);
}

}  // namespace

// db, meldungen, anna, bernd, beginne, beende and grundschulden are not declared here and come
// from ZweiPlaetze.
class TestErwerberGUI : public QObject, ZweiPlaetze {
    Q_OBJECT

private:
    // Opens buyer `id`, runs `schritte` in his window and closes it by
    // "OK", answering the copy question with `kopieren`.
    void bearbeite(int id, const std::function<void(QDialog*)>& schritte, Knopf kopieren = Nein)
    {
        // The copy answer is queued right before OK so that it is the one used by the question OK
        // may raise.
        ImFenster im([&](QDialog* f) {
            schritte(f);
            meldungen->antworten.enqueue(kopieren);
            klicke(f, u"OK"_qs);
        });
        TErwerberGUI fenster;
        fenster.Zeige(id);
        // QVERIFY returns only from bearbeite, so after a failure here the caller's further checks
        // still run; gesehen proves the window opened, offenGeblieben false that OK closed it.
        QVERIFY(im.gesehen);
        QVERIFY(!im.offenGeblieben);
    }

private Q_SLOTS:
    void init()
    {
        beginne();
        // Without a database the switches stay off, so cleanup's checks still pass.
        if (!db)
            return;
        // Turning both switches on first gives cleanup's checks meaning: only the window under
        // test can turn them off.
        Speicherschalter().SetErwerberSpeichern(true);  // as a faulty screen might have left them
        Speicherschalter().SetBauobjektSpeichern(true);
    }

    void cleanup()
    {
        // Whichever way the window closed, both switches are off.
        QVERIFY(!Speicherschalter().GetErwerberSpeichern());
        QVERIFY(!Speicherschalter().GetBauobjektSpeichern());
        beende();
    }

    void zeigtErwerber190()
    {
        BRAUCHT_DATENBANK();
        QStringList gelesen, stellplaetze;
        QString titel, sperren;
        ImFenster im([&](QDialog* f) {
            titel = f->windowTitle();
            // Collected in the order of the expected list compared after the window closes;
            // Grundschuld2_2 reads empty because the first object holds a single charge.
            gelesen << element<QLabel>(f, u"ObjekteTitel"_qs)->text() << listeneintraege(f)
                    << text(f, u"Name1"_qs) << text(f, u"KVUrkundennummer"_qs) << text(f, u"Urkundendatum"_qs)
                    << text(f, u"Blatt"_qs) << grundschuld(f, 1, 1) << grundschuld(f, 1, 2)
                    << grundschuld(f, 1, 3) << grundschuld(f, 2, 2) << text(f, u"Vorrang1_Betrag"_qs)
                    << text(f, u"Vorrang1_Name"_qs) << text(f, u"Vorrang2_Betrag"_qs)
                    << text(f, u"Vorrang2_Name"_qs);
            QVERIFY(!element<QLabel>(f, u"KeinObjekt"_qs)->isVisibleTo(f));
            // "3/1" means all three objects of the buyer and the buyer himself carry anna's lock
            // while the window is open.
            sperren = QString::number(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'"_qs)) + u'/'
                + QString::number(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE id = 190 AND locking = 'anna'"_qs));
            waehleStellplaetze(f);
            stellplaetze = listeneintraege(f);
            stellplaetze << text(f, u"KVUrkundennummer"_qs);
            // Row 1 of the parking list is "Garage 5 (7)": its contract number reads empty, while
            // charge 1 still shows 900.000,00.
            element<QListWidget>(f, u"ObjektListe"_qs)->setCurrentRow(1);
            stellplaetze << text(f, u"KVUrkundennummer"_qs) << grundschuld(f, 1, 2);
            klicke(f, u"Abbrechen"_qs);
        });
        TErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(!im.offenGeblieben);
        QCOMPARE(titel, u"Grundbuchdaten - Erwerber "_qs);
        QCOMPARE(gelesen, (QStringList{u"Erworbene Objekte : (3)"_qs, u"EG rechts (1)"_qs, u"Weißenborn"_qs,
                                       u"1123/2002"_qs, u"14.08.2002"_qs, u"1201"_qs, u"1"_qs, u"900.000,00"_qs,
                                       u"Gesamtgrundschuld"_qs, QString(), u"100.000,00"_qs,
                                       u"Sparkasse Kassel"_qs, u"25.000,00"_qs, u"Volksbank Nordhessen"_qs}));
        QCOMPARE(sperren, u"3/1"_qs);
        QCOMPARE(stellplaetze, (QStringList{u"Stellplatz 1 (1)"_qs, u"Garage 5 (7)"_qs, u"1123/2002"_qs,
                                            QString(), u"900.000,00"_qs}));
        // Cancelling without a change shows no question at all.
        QVERIFY(meldungen->gezeigt.isEmpty());
        // Closing releases every lock taken on opening, on objects and buyer alike.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE locking <> ''"_qs), 0);
    }

    // Buyer 191 has a unit and no parking: the empty list leaves the right
    // side empty and disabled; back on the units all is there again.
    void leereListe()
    {
        BRAUCHT_DATENBANK();
        // Starts as true so the check after the window proves the right side was really disabled;
        // rechts and liste below are set up the same way.
        bool rechtsAn = true;
        QString blatt, zurueck;
        ImFenster im([&](QDialog* f) {
            waehleStellplaetze(f);
            rechtsAn = element<QGroupBox>(f, u"RechteSeite"_qs)->isEnabled();
            blatt = text(f, u"Blatt"_qs);
            for (QRadioButton* r : f->findChildren<QRadioButton*>())
                if (r->text() == u"&Wohneinheiten"_qs)
                    QTest::mouseClick(r, Qt::LeftButton);
            zurueck = text(f, u"Blatt"_qs);
            klicke(f, u"OK"_qs);
        });
        TErwerberGUI fenster;
        fenster.Zeige(191);
        QVERIFY(!rechtsAn);
        QCOMPARE(blatt, QString());
        // Going back to the units refills the right side with the first unit's sheet number.
        QCOMPARE(zurueck, u"1204"_qs);
        QVERIFY(!im.offenGeblieben);
        QVERIFY(meldungen->gezeigt.isEmpty());
    }

    void erwerberOhneObjekte()
    {
        BRAUCHT_DATENBANK();
        // Detaches every object from buyer 191, so he opens with none.
        db->admin(u"UPDATE bauobjekt SET ErwerberID = 0 WHERE ErwerberID = 191"_qs);
        bool hinweis = false, rechts = true, liste = true;
        QString titel;
        ImFenster im([&](QDialog* f) {
            hinweis = element<QLabel>(f, u"KeinObjekt"_qs)->isVisibleTo(f);
            QCOMPARE(element<QLabel>(f, u"KeinObjekt"_qs)->text(),
                     u"Dem Erwerber ist noch kein Objekt zugewiesen!"_qs);
            rechts = element<QGroupBox>(f, u"RechteSeite"_qs)->isVisibleTo(f);
            liste = element<QListWidget>(f, u"ObjektListe"_qs)->isEnabled();
            titel = element<QLabel>(f, u"ObjekteTitel"_qs)->text();
            ersetze(f, u"Ort"_qs, u"Fulda"_qs);
            klicke(f, u"OK"_qs);
        });
        TErwerberGUI fenster;
        fenster.Zeige(191);
        QVERIFY(hinweis);
        QVERIFY(!rechts);
        QVERIFY(!liste);
        QCOMPARE(titel, u"Erworbene Objekte : (0)"_qs);
        // One query checks both that Ort was stored and that the lock was released.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE id = 191 AND Ort = 'Fulda' AND locking = ''"_qs), 1);
    }

    // Bernd has unit 2229 of buyer 189 open: the buyer does not open, and
    // nothing of Bernd's lock is taken or released.
    void objektVonBerndGesperrt()
    {
        BRAUCHT_DATENBANK();
        // bernd takes the lock through the domain call, which returns an empty string on success;
        // anna is made active again before opening.
        bernd->aktiv();
        QCOMPARE(TBauObjekt::Sperren(2229), QString());
        anna->aktiv();
        ImFenster im([](QDialog*) {});
        TErwerberGUI fenster;
        fenster.Zeige(189);
        QVERIFY(!im.gesehen);
        QCOMPARE(meldungen->letzterText(),
                 u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer bernd benutzt"_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE id = 2229 AND locking = 'bernd'"_qs), 1);
        // No lock of anna's remains on any object, whatever was locked before the refusal.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'"_qs), 0);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE locking <> ''"_qs), 0);
    }

    void erwerberVonBerndGesperrt()
    {
        BRAUCHT_DATENBANK();
        db->admin(u"UPDATE erwerber SET locking = 'bernd' WHERE id = 190"_qs);
        ImFenster im([](QDialog*) {});
        TErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(!im.gesehen);
        QVERIFY(meldungen->letzterText().endsWith(u"vom Benutzer bernd benutzt"_qs));
        // The refused open leaves no object lock behind either.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    // Rows find their charge by its identifier: added rows are inserted,
    // an emptied row deletes its charge, a remark alone is saved.
    void grundschuldenZeilen()
    {
        BRAUCHT_DATENBANK();
        bearbeite(190, [](QDialog* f) {
            // "150.000" uses a dot as thousands separator and "75000,5" a decimal comma; they are
            // stored as 150000.00 and 75000.50.
            setzeGrundschuld(f, 2, u"2"_qs, u"150.000"_qs, u"Zweite"_qs);
            setzeGrundschuld(f, 3, u"3"_qs, u"75000,5"_qs, u"Dritte"_qs);
        });
        QCOMPARE(grundschulden(701),
                 u"1 900000.00 Gesamtgrundschuld | 2 150000.00 Zweite | 3 75000.50 Dritte"_qs);
        QCOMPARE(meldungen->gezeigt.first().text,
                 u"Sie haben die Grundschuldeneinträge geändert. \nSollen diese Einträge auf alle Einheiten des "
                 "\nBauvorhabens übertragen werden?"_qs);
        // The copy question defaults to "Nein".
        QCOMPARE(meldungen->gezeigt.first().standard, Nein);

        bearbeite(190, [](QDialog* f) {
            // On reopening, the stored amount is shown in German format with two decimals.
            QCOMPARE(grundschuld(f, 2, 2), u"150.000,00"_qs);
            // Number and amount are cleared while the remark "Zweite" stays; that already counts
            // as an emptied row and deletes charge 2.
            ersetze(f, u"Grundschuld2_1"_qs, QString());
            ersetze(f, u"Grundschuld2_2"_qs, QString());
        });
        QCOMPARE(grundschulden(701), u"1 900000.00 Gesamtgrundschuld | 3 75000.50 Dritte"_qs);

        bearbeite(190, [](QDialog* f) {
            // After the deletion, charge 3 is shown in row 2 yet keeps number 3, because rows
            // match charges by identifier, not by position.
            QCOMPARE(grundschuld(f, 2, 3), u"Dritte"_qs);
            // Changing only the remark is enough for the charge to be written.
            ersetze(f, u"Grundschuld2_3"_qs, u"Dritte, nachrangig"_qs);
        });
        QCOMPARE(grundschulden(701), u"1 900000.00 Gesamtgrundschuld | 3 75000.50 Dritte, nachrangig"_qs);
        // The other objects of the project keep theirs.
        QCOMPARE(grundschulden(702), u"1 900000.00 Gesamtgrundschuld"_qs);
    }

    // "Yes": every object of the project carries the same charges, those of
    // other buyers too.
    void grundschuldenAufsBauvorhaben()
    {
        BRAUCHT_DATENBANK();
        bearbeite(190, [](QDialog* f) { setzeGrundschuld(f, 2, u"2"_qs, u"50.000,00"_qs, u"Nachtrag"_qs); }, Ja);
        // The project has 12 objects, and each of them must end up with charges 1 and 2.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE BauvorhabenID = 834"_qs), 12);
        QCOMPARE(db->zahl(u"SELECT COUNT(DISTINCT o.ID) FROM bauobjekt o "
                          "JOIN grundbucheintrag e ON e.BauobjektID = o.ID "
                          "JOIN grundschuld g1 ON g1.GrundbucheintragID = e.ID AND g1.Nr = 1 AND g1.Betrag = 900000 "
                          "JOIN grundschuld g2 ON g2.GrundbucheintragID = e.ID AND g2.Nr = 2 AND g2.Betrag = 50000 "
                          "WHERE o.BauvorhabenID = 834"_qs),
                 12);
        // 12 objects times 2 charges: the copy adds no extra rows anywhere.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundschuld"_qs), 24);
        QCOMPARE(grundschulden(701), u"1 900000.00 Gesamtgrundschuld | 2 50000.00 Nachtrag"_qs);
    }

    // Bernd has an object of the project open: the copy is refused, the
    // change stays with the buyer's object.
    void kopieVerweigertWaehrendFremderSperre()
    {
        BRAUCHT_DATENBANK();
        // A foreign lock on another object of the same project.
        db->admin(u"UPDATE bauobjekt SET locking = 'bernd' WHERE id = 2804"_qs);
        bearbeite(190, [](QDialog* f) { setzeGrundschuld(f, 2, u"2"_qs, u"50.000,00"_qs, u"Nachtrag"_qs); }, Ja);
        // The copy question and then the refusal naming bernd.
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QVERIFY(meldungen->gezeigt[1].text.contains(u"vom Benutzer bernd benutzt"_qs));
        QCOMPARE(grundschulden(701), u"1 900000.00 Gesamtgrundschuld | 2 50000.00 Nachtrag"_qs);
        // Another object of the project keeps only its old charge.
        QCOMPARE(grundschulden(703), u"1 900000.00 Gesamtgrundschuld"_qs);
    }

    // Edits last across switching objects and lists until "OK"; "Abbrechen"
    // then leaves the database as it was.
    void wechselnBehaeltEingabenUndAbbrechenSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        const qint64 vorher = db->zahl(u"SELECT COUNT(*) FROM grundschuld"_qs);
        QString nachWechsel;
        ImFenster im([&](QDialog* f) {
            setzeGrundschuld(f, 2, u"2"_qs, u"1.000"_qs, u"Neu"_qs);
            ersetze(f, u"Notar"_qs, u"Notarin Kolbe"_qs);
            waehleStellplaetze(f);  // the copy question: No
            // Switching lists writes nothing; edits are held until OK.
            QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundschuld"_qs), vorher);
            for (QRadioButton* r : f->findChildren<QRadioButton*>())
                if (r->text() == u"&Wohneinheiten"_qs)
                    QTest::mouseClick(r, Qt::LeftButton);
            // After switching back, both the new charge and the notary text are still in the
            // fields.
            nachWechsel = grundschuld(f, 2, 3) + u'|' + text(f, u"Notar"_qs);
            // "Ja" confirms the cancel question so the window closes without writing.
            meldungen->antworten.enqueue(Ja);
            klicke(f, u"Abbrechen"_qs);
        });
        TErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(!im.offenGeblieben);
        QCOMPARE(nachWechsel, u"Neu|Notarin Kolbe"_qs);
        QCOMPARE(meldungen->gezeigt.last().text,
                 u"Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundschuld"_qs), vorher);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM kaufvertrag WHERE Notar = 'Notarin Kolbe'"_qs), 0);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    // Garage 5 of buyer 190 has neither contract nor land register entry
    // yet: opening and cancelling leaves no row anywhere, nor in the trail;
    // "OK" with an entry for it makes each row once.
    void fehlendeZeilenErstBeimSchreiben()
    {
        BRAUCHT_DATENBANK();
        // The charges are deleted before their entry because the subquery finds them through the
        // entry's ID; with the entry gone first it would match nothing.
        db->admin(u"DELETE FROM kaufvertrag WHERE BauobjektID = 2618"_qs);
        db->admin(u"DELETE FROM grundschuld WHERE GrundbucheintragID = (SELECT ID FROM grundbucheintrag "
                  "WHERE BauobjektID = 2618)"_qs);
        db->admin(u"DELETE FROM grundbucheintrag WHERE BauobjektID = 2618"_qs);
        // Snapshot of the row count of every table listed by TabellenDerDatenbank, sorted, so a
        // row added anywhere, trail included, changes the result.
        const auto zeilen = [&] {
            QStringList stand;
            for (const Zeile z : db->daten().oeffne(u"TabellenDerDatenbank")) {
                const QString t = z.text(u"Tabelle");
                stand << t + u':' + QString::number(db->zahl(u"SELECT COUNT(*) FROM " + t));
            }
            stand.sort();
            return stand;
        };
        const QStringList vorher = zeilen();
        ImFenster abbrechen([&](QDialog* f) {
            waehleStellplaetze(f);
            element<QListWidget>(f, u"ObjektListe"_qs)->setCurrentRow(1);
            QCOMPARE(text(f, u"KVUrkundennummer"_qs), QString());
            QCOMPARE(grundschuld(f, 1, 2), QString());
            klicke(f, u"Abbrechen"_qs);
        });
        {
            // The inner block destroys the window before the counts are taken, so anything done on
            // its destruction is counted too.
            TErwerberGUI fenster;
            fenster.Zeige(190);
        }
        QVERIFY(abbrechen.gesehen);
        QCOMPARE(zeilen(), vorher);

        bearbeite(190, [](QDialog* f) {
            waehleStellplaetze(f);
            element<QListWidget>(f, u"ObjektListe"_qs)->setCurrentRow(1);
            ersetze(f, u"KVUrkundennummer"_qs, u"1130/2002"_qs);
            setzeGrundschuld(f, 1, u"1"_qs, u"900.000,00"_qs, u"Gesamtgrundschuld"_qs);
        });
        // The contract gets the new number, and only one contract row exists for the object.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2618 AND Nr = '1130/2002'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2618"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2618"_qs), 1);
        // The entry ID is read back because the entry is newly created and its ID is not known
        // beforehand.
        QCOMPARE(grundschulden(int(db->zahl(u"SELECT ID FROM grundbucheintrag WHERE BauobjektID = 2618"_qs))),
                 u"1 900000.00 Gesamtgrundschuld"_qs);
    }

    // The charges copied to the whole project make the entry the garage
    // lacked; the garage's own rows then go onto that entry, not a second.
    void kopieAufObjektOhneEintrag()
    {
        BRAUCHT_DATENBANK();
        db->admin(u"DELETE FROM grundschuld WHERE GrundbucheintragID = (SELECT ID FROM grundbucheintrag "
                  "WHERE BauobjektID = 2618)"_qs);
        db->admin(u"DELETE FROM grundbucheintrag WHERE BauobjektID = 2618"_qs);
        bearbeite(190, [](QDialog* f) { setzeGrundschuld(f, 2, u"2"_qs, u"50.000,00"_qs, u"Nachtrag"_qs); }, Ja);
        // The copy created the garage's entry; its own charges went onto that same entry, so there
        // is still only one.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2618"_qs), 1);
        QCOMPARE(grundschulden(int(db->zahl(u"SELECT ID FROM grundbucheintrag WHERE BauobjektID = 2618"_qs))),
                 u"1 900000.00 Gesamtgrundschuld | 2 50000.00 Nachtrag"_qs);
        // 24 again: no duplicate charges from the garage's own rows.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundschuld"_qs), 24);
    }

    // Edits of two objects and of the buyer go in on "OK", a subordination
    // is added and one removed.
    void okSchreibtAlleObjekte()
    {
        BRAUCHT_DATENBANK();
        bearbeite(190, [](QDialog* f) {
            ersetze(f, u"Name2"_qs, u"Anna-Lena"_qs);
            // Clearing date and amount of the second subordination removes it, which the check on
            // id 902 confirms.
            ersetze(f, u"Vorrang2_Datum"_qs, QString());
            ersetze(f, u"Vorrang2_Betrag"_qs, QString());
            // The short date "1.3.2003" is stored as '01.03.2003', as the query below expects.
            ersetze(f, u"Vorrang3_Datum"_qs, u"1.3.2003"_qs);
            ersetze(f, u"Vorrang3_Betrag"_qs, u"5000"_qs);
            ersetze(f, u"Vorrang3_Name"_qs, u"Landesbank Mitte"_qs);
            waehleStellplaetze(f);
            element<QListWidget>(f, u"ObjektListe"_qs)->setCurrentRow(1);
            ersetze(f, u"KVUrkundennummer"_qs, u"1124/2002"_qs);
            ersetze(f, u"Pfandfreigabe"_qs, u"01.04.2003"_qs);
        });
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE id = 190 AND Name2 = 'Anna-Lena'"_qs), 1);
        // Two remain on entry 701: one kept, one added, one removed.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM vorrangseinraeumung WHERE GrundbucheintragID = 701"_qs), 2);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM vorrangseinraeumung WHERE Name = 'Landesbank Mitte' "
                          "AND Datum = '01.03.2003' AND Betrag = 5000"_qs),
                 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM vorrangseinraeumung WHERE id = 902"_qs), 0);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2618 AND Nr = '1124/2002'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2618 "
                          "AND Pfandfreigabe = '01.04.2003'"_qs),
                 1);
        // The contract of the buyer's other object keeps its number; the garage's edit does not
        // spill over.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2231 AND Nr = '1123/2002'"_qs), 1);
    }

    // A refused amount stops "OK" and switching: the field keeps the focus.
    void abgelehnterBetragHaeltFest()
    {
        BRAUCHT_DATENBANK();
        bool offen = false;
        QString objekt;
        ImFenster im([&](QDialog* f) {
            // The amount is refused, so switching object or list must not happen.
            ersetze(f, u"Grundschuld1_2"_qs, u"10.000.000"_qs);
            element<QListWidget>(f, u"ObjektListe"_qs)->setCurrentRow(0);
            waehleStellplaetze(f);
            // Neither the row change nor the parking button moved the selection off "EG rechts
            // (1)".
            objekt = element<QListWidget>(f, u"ObjektListe"_qs)->currentItem()->text();
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
            QCOMPARE(f->focusWidget(), element(f, u"Grundschuld1_2"_qs));
        });
        TErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(offen);
        QCOMPARE(objekt, u"EG rechts (1)"_qs);
        // The refused amount never reached the database.
        QCOMPARE(grundschulden(701), u"1 900000.00 Gesamtgrundschuld"_qs);
    }

    // The connection drops during "OK": the database stays as it was, the
    // window stays open with input and locks, the second "OK" writes once.
    void verbindungWegBeimSpeichern()
    {
        BRAUCHT_DATENBANK();
        bool offen = false;
        QString zwischenstand;
        ImFenster im([&](QDialog* f) {
            setzeGrundschuld(f, 2, u"2"_qs, u"1.000"_qs, u"Neu"_qs);
            ersetze(f, u"Ort"_qs, u"Vellmar"_qs);
            // Cut after the buyer's row is written, before the charges are.
            int anweisungen = 0;
            anna->daten().setzeBeobachter([&](const Anweisung&) {
                // The cut happens while the second statement is observed, i.e. after the buyer's
                // row, before the charges.
                if (++anweisungen == 2)
                    db->trenneVerbindung(anna->daten());
            });
            // Answers the copy question raised by the new charge.
            meldungen->antworten.enqueue(Nein);
            klicke(f, u"OK"_qs);
            // The observer is removed before the retry so the second OK is not cut as well.
            anna->daten().setzeBeobachter({});
            offen = f->isVisible();
            zwischenstand = grundschulden(701) + u'|'
                + QString::number(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE Ort = 'Vellmar'"_qs)) + u'|'
                + QString::number(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'"_qs));
            klicke(f, u"OK"_qs);
        });
        TErwerberGUI fenster;
        fenster.Zeige(190);
        QVERIFY(offen);
        // Unchanged charges, 0 rows with "Vellmar" (the buyer's row written before the cut is not
        // there), and all 3 object locks still held.
        QCOMPARE(zwischenstand, u"1 900000.00 Gesamtgrundschuld|0|3"_qs);
        QVERIFY(!im.offenGeblieben);
        // The retry writes the charge once, not twice.
        QCOMPARE(grundschulden(701), u"1 900000.00 Gesamtgrundschuld | 2 1000.00 Neu"_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE Ort = 'Vellmar'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    // A double click opens the calendar at the field's date; the day picked
    // is written back as a typed one.
    void kalender()
    {
        BRAUCHT_DATENBANK();
        QDate vorgewaehlt;
        QString danach;
        ImFenster im([&](QDialog* f) {
            auto* feld = element<TDatumsfeld>(f, u"Urkundendatum"_qs);
            QTest::mouseDClick(feld, Qt::LeftButton);
            QVERIFY(feld->Kalender());
            vorgewaehlt = feld->Kalender()->selectedDate();
            // Emitting clicked stands for a mouse pick of 16 August; the calendar then closes.
            Q_EMIT feld->Kalender()->clicked(QDate(2002, 8, 16));
            danach = feld->text();
            QVERIFY(!feld->Kalender());
            // From the keyboard: Alt+Down, Return takes the day shown.
            QTest::keyClick(feld, Qt::Key_Down, Qt::AltModifier);
            QVERIFY(feld->Kalender());
            QCOMPARE(feld->Kalender()->selectedDate(), QDate(2002, 8, 16));
            auto* tage = feld->Kalender()->findChild<QAbstractItemView*>();
            // Right moves the day shown from 16 to 17, and Return takes it.
            QTest::keyClick(tage, Qt::Key_Right);
            QTest::keyClick(tage, Qt::Key_Return);
            QVERIFY(!feld->Kalender());
            danach += u'|' + feld->text();
        });
        TErwerberGUI fenster;
        fenster.Zeige(190);
        // The calendar opened at the date already in the field.
        QCOMPARE(vorgewaehlt, QDate(2002, 8, 14));
        QCOMPARE(danach, u"16.08.2002|17.08.2002"_qs);
    }

    void feldlaengen()
    {
        // Constructed without Zeige and without BRAUCHT_DATENBANK, so the limits are checked
        // without a database; Name1 allows 120 here against 100 in the single-buyer window.
        TErwerberGUI fenster;
        const std::pair<const char16_t*, int> laengen[] = {
            {u"Name1", 120},          {u"Email", 50},           {u"KVUrkundennummer", 20}, {u"Notar", 50},
            {u"Notaranderkonto", 15}, {u"Bausonderkonto", 15},  {u"Grundschuld1_3", 150},  {u"Vorrang1_Name", 20},
            {u"Vorrang1_Betrag", 15}, {u"Urkundendatum", 10}};
        for (const auto& [name, laenge] : laengen)
            QCOMPARE(element(&fenster, QString::fromUtf16(name))->maxLength(), laenge);
    }
};

// QTEST_MAIN supplies main, which runs each private slot with init and cleanup around it.
QTEST_MAIN(TestErwerberGUI)
#include "tst_erwerbergui.moc"
