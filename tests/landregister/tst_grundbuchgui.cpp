// "Grundbuchdaten - Objekt" on the demo set: what a clerk reads for object
// 2225, the locks, both questions of "OK" and what "OK" and "Abbrechen"
// leave in the database.

#include "../editing/Fensterhilfen.h"

#include "domain/Bauobjekt.h"
#include "domain/Erwerber.h"
#include "domain/Speicherschalter.h"
#include "landregister/TGrundbuchGUI.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// Builds the name "Grundschuld<row>_<column>". For example, (1, 2) reads "Grundschuld1_2", the
// amount "900.000,00" of object 2225. Column 1 holds the number and column 3 the remark.
QString grundschuld(QWidget* f, int zeile, int spalte)
{
    return text(f, QStringLiteral("Grundschuld%1_%2").arg(zeile).arg(spalte));
}

// Sets only the number and the amount; the remark in column 3 stays as it is. Passing two empty
// strings empties the row.
void setzeGrundschuld(QWidget* f, int zeile, const QString& nr, const QString& betrag)
{
    ersetze(f, QStringLiteral("Grundschuld%1_1").arg(zeile), nr);
    ersetze(f, QStringLiteral("Grundschuld%1_2").arg(zeile), betrag);
}

// Enters and leaves the field without typing.
void durchlaufe(QWidget* f, const QString& name)
{
    // Focus plus Tab runs whatever the field does when it is left, with its text unchanged.
    auto* feld = element(f, name);
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Tab);
}

constexpr int objekt2225 = 2225;
// The land register entry of object 2225; its charge 801 hangs on it.
constexpr int eintrag2225 = 701;
constexpr int fremderEintrag = 713;  // object 2240 of another project

}  // namespace

// db, meldungen, the users anna and bernd, and beginne/beende come from the ZweiPlaetze base.
class TestGrundbuchGUI : public QObject, ZweiPlaetze {
    Q_OBJECT

private:
    // Returns the count as text so that several counts can be joined; "1" + '/' + "1" gives "1/1".
    QString zeile(const QString& sql) { return QString::number(db->zahl(sql)); }

    // Opens object `id`, runs `schritte` in its window, then "OK" with the
    // queued answers; the window must close.
    void bearbeite(int id, const std::function<void(QDialog*)>& schritte, QList<Knopf> antworten = {})
    {
        // The answers are queued inside the window just before "OK", so they answer only the
        // questions that "OK" asks.
        ImFenster im([&](QDialog* f) {
            schritte(f);
            for (Knopf k : antworten)
                meldungen->antworten.enqueue(k);
            klicke(f, u"OK"_qs);
        });
        // Zeige returns once the window has been dealt with, so the checks below see its final
        // state.
        TGrundbuchGUI fenster;
        fenster.Zeige(id);
        // gesehen means the window opened at all; offenGeblieben means it was still open when the
        // handler ended.
        QVERIFY(im.gesehen);
        QVERIFY(!im.offenGeblieben);
    }

private Q_SLOTS:
    void init()
    {
        beginne();
        // Without a database, init stops here. feldlaengen still runs; every other test stops at
        // BRAUCHT_DATENBANK.
        if (!db)
            return;
        Speicherschalter().SetErwerberSpeichern(true);  // as a faulty screen might have left them
        Speicherschalter().SetBauobjektSpeichern(true);
    }

    void cleanup()
    {
        // Every path through the screen, whether saved, cancelled or refused, must leave both
        // switches off again.
        QVERIFY(!Speicherschalter().GetErwerberSpeichern());
        QVERIFY(!Speicherschalter().GetBauobjektSpeichern());
        beende();
    }

    void zeigtObjekt2225()
    {
        BRAUCHT_DATENBANK();
        QStringList gelesen;
        QString titel, sperren;
        // The fields are read while the window is open, then it is cancelled without any change.
        ImFenster im([&](QDialog* f) {
            titel = f->windowTitle();
            gelesen << element<QLabel>(f, u"ObjektText"_qs)->text() << text(f, u"Name1"_qs)
                    << text(f, u"Blatt"_qs) << text(f, u"Freistellungsverpflichtung"_qs) << text(f, u"Pfandfreigabe"_qs)
                    << text(f, u"KVUrkundennummer"_qs) << grundschuld(f, 1, 1) << grundschuld(f, 1, 2)
                    << grundschuld(f, 1, 3) << grundschuld(f, 2, 1) << text(f, u"Vorrang1_Datum"_qs)
                    << text(f, u"Vorrang1_Betrag"_qs) << text(f, u"Vorrang2_Datum"_qs)
                    << text(f, u"Vorrang2_Betrag"_qs);
            QVERIFY(element<QGroupBox>(f, u"Erwerberdaten"_qs)->isVisibleTo(f));
            QVERIFY(!element<QLabel>(f, u"NichtVerkauft"_qs)->isVisibleTo(f));
            QVERIFY(!element<QLabel>(f, u"ErwerberGesperrt"_qs)->isVisibleTo(f));
            QVERIFY(!element(f, u"Name1"_qs)->isReadOnly());
            // Counted while the window is open: anna holds both object 2225 and its buyer 190,
            // which gives "1/1".
            sperren = zeile(u"SELECT COUNT(*) FROM bauobjekt WHERE id = 2225 AND locking = 'anna'"_qs) + u'/'
                + zeile(u"SELECT COUNT(*) FROM erwerber WHERE id = 190 AND locking = 'anna'"_qs);
            klicke(f, u"Abbrechen"_qs);
        });
        TGrundbuchGUI fenster;
        fenster.Zeige(objekt2225);
        QVERIFY(!im.offenGeblieben);
        QCOMPARE(titel, u"Grundbuchdaten - Objekt"_qs);
        // Row 2 is free, so its number is empty. Row 1's remark "Gesamtgrundschuld" is in column
        // 3.
        QCOMPARE(gelesen, (QStringList{u"EG rechts (1)"_qs, u"Weißenborn"_qs, u"1201"_qs, u"02.09.2002"_qs, u"21.02.2003"_qs,
                                       u"1123/2002"_qs, u"1"_qs, u"900.000,00"_qs, u"Gesamtgrundschuld"_qs,
                                       QString(), u"18.01.2003"_qs, u"100.000,00"_qs, u"21.11.2002"_qs,
                                       u"25.000,00"_qs}));
        QCOMPARE(sperren, u"1/1"_qs);
        // An unchanged window closes without a question and releases both locks.
        QVERIFY(meldungen->gezeigt.isEmpty());
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE locking <> ''"_qs), 0);
    }

    // Rows find their charge by its identifier: an emptied row deletes its
    // charge (a remark left in it does not keep it), a filled free row adds
    // one, a changed number or remark alone is stored.
    void grundschuldZeilen_data()
    {
        // The data column holds a function so that each row can run its own edits in the window.
        QTest::addColumn<std::function<void(QDialog*)>>("schritte");
        QTest::addColumn<QString>("danach");
        // Emptying number and amount removes the entry's only charge, so the entry ends with no
        // charge text at all.
        QTest::newRow("Zeile 1 geleert") << std::function<void(QDialog*)>([](QDialog* f) {
            setzeGrundschuld(f, 1, QString(), QString());
        }) << QString();
        QTest::newRow("Zeile 5 neu") << std::function<void(QDialog*)>([](QDialog* f) {
            setzeGrundschuld(f, 5, u"2"_qs, u"50.000,00"_qs);
        }) << u"1 900000.00 Gesamtgrundschuld | 2 50000.00 "_qs;
        QTest::newRow("nur Bemerkung") << std::function<void(QDialog*)>([](QDialog* f) {
            ersetze(f, u"Grundschuld1_3"_qs, u"Gesamtgrundschuld, erstrangig"_qs);
        }) << u"1 900000.00 Gesamtgrundschuld, erstrangig"_qs;
        QTest::newRow("nur Nummer") << std::function<void(QDialog*)>([](QDialog* f) {
            ersetze(f, u"Grundschuld1_1"_qs, u"3"_qs);
        }) << u"3 900000.00 Gesamtgrundschuld"_qs;
    }

    void grundschuldZeilen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(std::function<void(QDialog*)>, schritte);
        QFETCH(QString, danach);
        // Precondition: charge 801 belongs to entry 701 before the edit, so each row of the data
        // starts from the same charge.
        QCOMPARE(zeile(u"SELECT COUNT(*) FROM grundschuld WHERE id = 801 AND GrundbucheintragID = 701"_qs), u"1"_qs);
        // "Nein" declines the copy to the project, so only entry 701 may change.
        bearbeite(objekt2225, schritte, {Nein});
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(meldungen->gezeigt[0].text,
                 u"Sie haben die Grundschuldeneinträge geändert. \nSollen diese Einträge auf alle Einheiten des "
                 "\nBauvorhabens übertragen werden?"_qs);
        // The question's default button is "Nein", so pressing Enter keeps the change on this
        // object alone.
        QCOMPARE(meldungen->gezeigt[0].standard, Nein);
        QCOMPARE(grundschulden(eintrag2225), danach);
        // The other objects of the project keep theirs.
        QCOMPARE(grundschulden(702), u"1 900000.00 Gesamtgrundschuld"_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    // "Ja": every object of project 834 carries exactly the rows' charges;
    // another project's entry is untouched.
    void grundschuldenAufsBauvorhaben()
    {
        BRAUCHT_DATENBANK();
        const QString fremdVorher = grundschulden(fremderEintrag);
        bearbeite(objekt2225, [](QDialog* f) { setzeGrundschuld(f, 5, u"2"_qs, u"50.000,00"_qs); }, {Ja});
        // All 12 objects of project 834 now carry both charge 1 and the new charge 2.
        QCOMPARE(db->zahl(u"SELECT COUNT(DISTINCT o.ID) FROM bauobjekt o "
                          "JOIN grundbucheintrag e ON e.BauobjektID = o.ID "
                          "JOIN grundschuld g1 ON g1.GrundbucheintragID = e.ID AND g1.Nr = 1 AND g1.Betrag = 900000 "
                          "JOIN grundschuld g2 ON g2.GrundbucheintragID = e.ID AND g2.Nr = 2 AND g2.Betrag = 50000 "
                          "WHERE o.BauvorhabenID = 834"_qs),
                 12);
        // 24 = 12 objects × 2 charges, so no object of the project keeps an extra charge besides
        // these two.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundschuld g JOIN grundbucheintrag e ON "
                          "g.GrundbucheintragID = e.ID JOIN bauobjekt o ON o.ID = e.BauobjektID "
                          "WHERE o.BauvorhabenID = 834"_qs),
                 24);
        QCOMPARE(grundschulden(fremderEintrag), fremdVorher);
    }

    // A charge's number, its remark, a subordination's date or name: every
    // change counts, so "Abbrechen" asks, and "Nein" keeps the window open.
    void jedeAenderungFragtBeimAbbrechen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        // Each row puts a value into a field that differs from the stored one; Flurstueck is a
        // plain field of the entry.
        for (const auto& [feld, wert] : {std::pair{u"Grundschuld1_1"_qs, u"4"_qs},
                                         {u"Grundschuld1_3"_qs, u"anders"_qs},
                                         {u"Vorrang1_Datum"_qs, u"19.01.2003"_qs},
                                         {u"Vorrang1_Name"_qs, u"Sparkasse"_qs},
                                         {u"Flurstueck"_qs, u"12/3"_qs}})
            QTest::newRow(qPrintable(feld)) << feld << wert;
    }

    void jedeAenderungFragtBeimAbbrechen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        bool nachNeinOffen = false;
        // The first "Abbrechen", answered "Nein", must leave the window open; the second, answered
        // "Ja", closes it. That makes two questions in all.
        ImFenster im([&](QDialog* f) {
            ersetze(f, feld, wert);
            meldungen->antworten.enqueue(Nein);
            klicke(f, u"Abbrechen"_qs);
            nachNeinOffen = f->isVisible();
            meldungen->antworten.enqueue(Ja);
            klicke(f, u"Abbrechen"_qs);
        });
        TGrundbuchGUI fenster;
        fenster.Zeige(objekt2225);
        QVERIFY(nachNeinOffen);
        QVERIFY(!im.offenGeblieben);
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QCOMPARE(meldungen->gezeigt[0].text,
                 u"Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"_qs);
        // The charges are unchanged, whichever field was edited.
        QCOMPARE(grundschulden(eintrag2225), u"1 900000.00 Gesamtgrundschuld"_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    // The release-obligation date is offered to the whole project only when
    // it was changed; "Ja" sets it on every entry of project 834, no other.
    void freistellungsdatum()
    {
        BRAUCHT_DATENBANK();
        // The other project's entry is counted first, so the check later holds whatever date the
        // demo data gives it.
        const qint64 fremdVorher =
            db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE id = 713 AND "
                     "Freistellungsverpflichtungsdatum = '15.09.2002'"_qs);
        // Passing through the two date fields does not count as a change, and the Flur change
        // alone asks nothing, but it is still saved.
        bearbeite(objekt2225, [](QDialog* f) {
            durchlaufe(f, u"Pfandfreigabe"_qs);
            durchlaufe(f, u"Freistellungsverpflichtung"_qs);
            ersetze(f, u"Flur"_qs, u"7"_qs);
        });
        QVERIFY(meldungen->gezeigt.isEmpty());
        QCOMPARE(zeile(u"SELECT COUNT(*) FROM grundbucheintrag WHERE id = 701 AND Flur = '7'"_qs), u"1"_qs);

        // Now the date really changes, and "Ja" copies it to the project.
        bearbeite(objekt2225, [](QDialog* f) { ersetze(f, u"Freistellungsverpflichtung"_qs, u"15.09.2002"_qs); },
                  {Ja});
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(meldungen->gezeigt[0].text,
                 u"Sie haben das Datum der Freistellungsverpflichtung geändert.\nSollen diese Einträge auf alle "
                 "Einheiten des \nBauvorhabens übertragen werden?"_qs);
        QCOMPARE(meldungen->gezeigt[0].standard, Nein);
        // 12 entries, one for each object of project 834.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag e JOIN bauobjekt o ON o.ID = e.BauobjektID "
                          "WHERE o.BauvorhabenID = 834 AND e.Freistellungsverpflichtungsdatum = '15.09.2002'"_qs),
                 12);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE id = 713 AND "
                          "Freistellungsverpflichtungsdatum = '15.09.2002'"_qs),
                 fremdVorher);

        // "Nein": only this object.
        meldungen->leeren();
        // After "Nein" only entry 701 has the new date; across the whole table exactly one entry
        // does.
        bearbeite(objekt2225, [](QDialog* f) { ersetze(f, u"Freistellungsverpflichtung"_qs, u"01.10.2002"_qs); },
                  {Nein});
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Freistellungsverpflichtungsdatum = "
                          "'01.10.2002'"_qs),
                 1);
    }

    // Bernd has another object of the project open: neither copy to the
    // whole project runs, the window stays open, nothing is written; "Nein"
    // then saves this object alone.
    void kopieVerweigertWaehrendFremderSperre_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("anfang");
        // anfang is how the refusal text starts; its end, naming bernd, is checked separately.
        QTest::newRow("Grundschulden") << u"Grundschuld5_1"_qs << u"2"_qs << u"Die Grundschulden kann"_qs;
        QTest::newRow("Freistellung") << u"Freistellungsverpflichtung"_qs << u"15.09.2002"_qs
                                      << u"Das Datum der Freistellungsverpflichtung kann"_qs;
    }

    void kopieVerweigertWaehrendFremderSperre()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(QString, anfang);
        // bernd's lock is set directly on object 2804, another object of project 834, without any
        // window of his.
        db->admin(u"UPDATE bauobjekt SET locking = 'bernd' WHERE id = 2804"_qs);
        bool offen = false;
        qint64 zwischenstand = -1;
        ImFenster im([&](QDialog* f) {
            // Both rows also fill the amount of charge row 5, so "OK" raises both copy questions;
            // one "Ja" is queued for each.
            ersetze(f, feld, wert);
            ersetze(f, u"Grundschuld5_2"_qs, u"50.000,00"_qs);
            meldungen->antworten.enqueue(Ja);
            meldungen->antworten.enqueue(Ja);
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
            // The sum counts new charges and entries with the new date; 0 means the refused copy
            // wrote nothing at all.
            zwischenstand = db->zahl(u"SELECT COUNT(*) FROM grundschuld WHERE Betrag = 50000"_qs)
                + db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Freistellungsverpflichtungsdatum = "
                           "'15.09.2002'"_qs);
            // Two "Nein" decline both copies, so the second "OK" saves this object alone.
            meldungen->antworten.enqueue(Nein);
            meldungen->antworten.enqueue(Nein);
            klicke(f, u"OK"_qs);
        });
        TGrundbuchGUI fenster;
        fenster.Zeige(objekt2225);
        QVERIFY(offen);
        QCOMPARE(zwischenstand, 0);
        QVERIFY(!im.offenGeblieben);
        // The refusal is recognised by its start and end, wherever it falls among the shown
        // messages.
        QVERIFY(std::any_of(meldungen->gezeigt.begin(), meldungen->gezeigt.end(), [&](const Meldung& m) {
            return m.text.startsWith(anfang) && m.text.endsWith(u"vom Benutzer bernd benutzt."_qs);
        }));
        // Exactly one charge of 50000, row 5 of this object.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundschuld WHERE Betrag = 50000"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID <> 2225 AND "
                          "Freistellungsverpflichtungsdatum = '15.09.2002'"_qs),
                 0);
    }

    // Bernd has the buyer open: his fields are read-only, the text says so,
    // and "OK" writes the object but neither writes nor unlocks the buyer.
    void erwerberVonBerndGesperrt()
    {
        BRAUCHT_DATENBANK();
        // bernd locks buyer 190; an empty string from Sperren is taken as success. Then anna is
        // the active user again.
        bernd->aktiv();
        QCOMPARE(TErwerber::Sperren(190), QString());
        anna->aktiv();
        QString hinweis;
        bool schreibgeschuetzt = false;
        bearbeite(objekt2225, [&](QDialog* f) {
            hinweis = element<QLabel>(f, u"ErwerberGesperrt"_qs)->isVisibleTo(f)
                ? element<QLabel>(f, u"ErwerberGesperrt"_qs)->text()
                : QString();
            // Read-only is checked on a text field and on the salutation box, which is disabled
            // instead.
            schreibgeschuetzt = element(f, u"Ort"_qs)->isReadOnly() && !element<QComboBox>(f, u"Anrede"_qs)->isEnabled();
            // Whatever reaches the field, it is not written.
            element(f, u"Ort"_qs)->setText(u"Vellmar"_qs);
            // Blatt is changed so that "OK" has something of the object to write.
            ersetze(f, u"Blatt"_qs, u"1202"_qs);
        });
        QCOMPARE(hinweis, u"Die Erwerberdaten sind derzeit durch einen anderen Benutzer gesperrt und  können nicht "
                          "geändert werden."_qs);
        QVERIFY(schreibgeschuetzt);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE Ort = 'Vellmar'"_qs), 0);
        // bernd's lock on the buyer stays as it was.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE id = 190 AND locking = 'bernd'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE id = 701 AND Blatt = '1202'"_qs), 1);
    }

    // The buyer held by this window is written with the object, in one go.
    void erwerberGeschrieben()
    {
        BRAUCHT_DATENBANK();
        bearbeite(objekt2225, [](QDialog* f) { ersetze(f, u"Ort"_qs, u"Vellmar"_qs); });
        // The empty locking shows that the save also released anna's lock on the buyer.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE id = 190 AND Ort = 'Vellmar' AND locking = ''"_qs),
                 1);
    }

    void nichtVerkauft()
    {
        BRAUCHT_DATENBANK();
        // The lowest id of an unsold object (ErwerberID 0) in project 834; the check below
        // requires that one exists.
        const int frei = int(db->zahl(u"SELECT MIN(ID) FROM bauobjekt WHERE BauvorhabenID = 834 AND ErwerberID = 0"_qs));
        QVERIFY(frei > 0);
        QString gezeigt;
        bearbeite(frei, [&](QDialog* f) {
            QVERIFY(!element<QGroupBox>(f, u"Erwerberdaten"_qs)->isVisibleTo(f));
            auto* text = element<QLabel>(f, u"NichtVerkauft"_qs);
            gezeigt = text->isVisibleTo(f) ? text->text() : QString();
            // Amtsgericht is changed so that saving the entry can be seen without any buyer.
            ersetze(f, u"Amtsgericht"_qs, u"Kassel"_qs);
        });
        QCOMPARE(gezeigt, u"Das Objekt ist noch nicht verkauft."_qs);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = %1 AND "
                                         "Amtsgericht = 'Kassel'").arg(frei)),
                 1);
    }

    void objektVonBerndGesperrt()
    {
        BRAUCHT_DATENBANK();
        bernd->aktiv();
        // bernd locks object 2225 first, so anna's window must refuse to open.
        QCOMPARE(TBauObjekt::Sperren(objekt2225), QString());
        anna->aktiv();
        // The handler does nothing; gesehen stays false because no window opens.
        ImFenster im([](QDialog*) {});
        TGrundbuchGUI fenster;
        fenster.Zeige(objekt2225);
        QVERIFY(!im.gesehen);
        QCOMPARE(meldungen->letzterText(),
                 u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer bernd benutzt"_qs);
        QCOMPARE(meldungen->gezeigt.last().titel, u"Fehler"_qs);
        // bernd's lock survives the refusal, and no buyer lock is left behind.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE id = 2225 AND locking = 'bernd'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE locking <> ''"_qs), 0);
    }

    // "OK" checks every field again and stops at the first refused one,
    // with the focus in it, before any question or write.
    void abgelehnteEingabeHaeltFest_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        // Each value is refused: an amount above the allowed size, number 21, a word instead of a
        // date, and 31 February.
        QTest::newRow("Betrag zu groß") << u"Grundschuld1_2"_qs << u"10.000.000"_qs;
        QTest::newRow("Nummer über 20") << u"Grundschuld2_1"_qs << u"21"_qs;
        QTest::newRow("kein Datum") << u"Vorrang1_Datum"_qs << u"gestern"_qs;
        QTest::newRow("Freistellung kein Datum") << u"Freistellungsverpflichtung"_qs << u"31.02.2003"_qs;
    }

    void abgelehnteEingabeHaeltFest()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        bool offen = false;
        QString fokus;
        ImFenster im([&](QDialog* f) {
            ersetze(f, feld, wert);
            // Flur is changed as well, so any write would show up in the count at the end.
            ersetze(f, u"Flur"_qs, u"7"_qs);
            klicke(f, u"OK"_qs);
            offen = f->isVisible();
            fokus = f->focusWidget() ? f->focusWidget()->objectName() : QString();
            // Queued only after the checks, so no answer was waiting when "OK" was refused.
            meldungen->antworten.enqueue(Ja);
        });
        TGrundbuchGUI fenster;
        fenster.Zeige(objekt2225);
        QVERIFY(offen);
        QCOMPARE(fokus, feld);
        QCOMPARE(grundschulden(eintrag2225), u"1 900000.00 Gesamtgrundschuld"_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Flur = '7'"_qs), 0);
    }

    // The connection drops during "OK": nothing is written, the window stays
    // open with input and locks, the second "OK" writes once.
    void verbindungWegBeimSpeichern()
    {
        BRAUCHT_DATENBANK();
        bool offen = false;
        QString zwischenstand;
        ImFenster im([&](QDialog* f) {
            // "1.000" is stored as the amount 1000.00.
            setzeGrundschuld(f, 5, u"2"_qs, u"1.000"_qs);
            ersetze(f, u"Ort"_qs, u"Vellmar"_qs);
            ersetze(f, u"Flurstueck"_qs, u"99"_qs);
            // Cut after the buyer's row is written, before the object's.
            int anweisungen = 0;
            // The observer sees each statement sent; it is removed right after "OK", so the second
            // "OK" runs without a cut.
            anna->daten().setzeBeobachter([&](const Anweisung&) {
                if (++anweisungen == 2)
                    db->trenneVerbindung(anna->daten());
            });
            // "Nein" answers the charge copy question of the first "OK".
            meldungen->antworten.enqueue(Nein);
            klicke(f, u"OK"_qs);
            anna->daten().setzeBeobachter({});
            offen = f->isVisible();
            // The last two counts are joined without a separator: 1 object lock and 1 buyer lock
            // give "11", showing both locks were kept.
            zwischenstand = grundschulden(eintrag2225) + u'|'
                + zeile(u"SELECT COUNT(*) FROM erwerber WHERE Ort = 'Vellmar'"_qs) + u'|'
                + zeile(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Flurstueck = '99'"_qs) + u'|'
                + zeile(u"SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'"_qs)
                + zeile(u"SELECT COUNT(*) FROM erwerber WHERE locking = 'anna'"_qs);
            klicke(f, u"OK"_qs);
        });
        TGrundbuchGUI fenster;
        fenster.Zeige(objekt2225);
        QVERIFY(offen);
        QCOMPARE(zwischenstand, u"1 900000.00 Gesamtgrundschuld|0|0|11"_qs);
        QVERIFY(!im.offenGeblieben);
        // After the second "OK", the new charge, the buyer's place and the parcel are each stored
        // once.
        QCOMPARE(grundschulden(eintrag2225), u"1 900000.00 Gesamtgrundschuld | 2 1000.00 "_qs);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM erwerber WHERE Ort = 'Vellmar'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM grundbucheintrag WHERE Flurstueck = '99'"_qs), 1);
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    // Every field holds no more than its column: the strict server would
    // refuse the whole save.
    void feldlaengen()
    {
        // The window is only constructed, never shown or filled, so this test needs no database.
        TGrundbuchGUI fenster;
        // Each pair gives a field's object name and the maximum length it must allow.
        const std::pair<const char16_t*, int> laengen[] = {
            {u"Kundennummer", 14},    {u"Name1", 120},         {u"PLZ", 10},           {u"Ort", 80},
            {u"Telefon", 20},         {u"Fax", 20},            {u"Email", 50},         {u"Amtsgericht", 50},
            {u"von", 50},             {u"Band", 10},           {u"Blatt", 10},         {u"Gemarkung", 50},
            {u"Flur", 10},            {u"Flurstueck", 10},     {u"Bausonderkonto", 15}, {u"KVUrkundennummer", 20},
            {u"Notar", 50},           {u"Notaranderkonto", 15}, {u"Grundschuld1_3", 150}, {u"Vorrang4_Name", 20},
            {u"Vorrang1_Betrag", 15}, {u"Vorrang1_Datum", 10}, {u"Freistellungsverpflichtung", 10}};
        for (const auto& [name, laenge] : laengen)
            QCOMPARE(element(&fenster, QString::fromUtf16(name))->maxLength(), laenge);
    }
};

QTEST_MAIN(TestGrundbuchGUI)
#include "tst_grundbuchgui.moc"
