// The clerk's own letters: data fields filled for a unit and for a parking
// object of the demo project 834, the payments in the order they were made,
// and a filling that fails leaving the letter as it was.

#include "Formularumgebung.h"
#include "documents/TBenutzerFormular.h"

#include <QtTest>

using namespace Formularklassen;

class TstBenutzerformular : public QObject {
    Q_OBJECT

    std::unique_ptr<Formularumgebung> umgebung;

    // Fills `text` for object `id`; the letter's text afterwards.
    static QString fuelle(int id, const QString& text, bool* erfolg = nullptr)
    {
        RtfDokument brief;
        brief.fuegeTextEin(text);
        TBenutzerFormular formular;
        formular.SetText(brief);
        TBenutzerSpez inhalt;
        inhalt.BauobjektID = QString::number(id);
        const bool ok = formular.PlatzhalterErsetzen(0, inhalt);
        if (erfolg)
            *erfolg = ok;
        return formular.GetText().text();
    }

private Q_SLOTS:
    void init()
    {
        BRAUCHT_DATENBANK();
        umgebung = std::make_unique<Formularumgebung>(fixturen());
    }
    void cleanup() { umgebung.reset(); }

    void felder_data()
    {
        QTest::addColumn<int>("objekt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        // Unit 2225: Stellplatz 1 (3.000,00) and Garage 5 (9.500,00), three
        // payments of 95.560,00 on a price of 150.250,00.
        QTest::newRow("erste Garage") << 2225 << "{KVGar1Bez}" << "Stellplatz 1 (1)";
        QTest::newRow("zweite Garage") << 2225 << "{KVGar2Bez}" << "Garage 5 (7)";
        QTest::newRow("jedes Vorkommen") << 2225 << "{KVGar1Bez}/{kvgar1bez}" << "Stellplatz 1 (1)/Stellplatz 1 (1)";
        QTest::newRow("keine dritte") << 2225 << "[{KVGar3Bez}]" << "[]";
        QTest::newRow("Garagenpreis") << 2225 << "{RateGarKP}" << "12.500,00";
        QTest::newRow("Kaufpreisrest") << 2225 << "{KPRest}" << "54.690,00";
        QTest::newRow("vierte Zahlung fehlt") << 2225 << "{ZahlBetr4}/{ZahlDat4}/" << "0,00//";
        QTest::newRow("klein geschrieben") << 2225 << "{bankblz} = {BankBLZ}" << "36071323 = 36071323";
        QTest::newRow("dritte Grundschuld fehlt") << 2225 << "{GrdschldNr3} {GrdschldBtrg3}" << "0 0,00";
        QTest::newRow("Grundbuch der Stellplätze") << 2225 << "{GBNr1} {GBNr2} {GBNr3}" << "1201 1207 1212";
        QTest::newRow("Anschrift") << 2225 << "{Anrede} {EWName1}, {EWName2}, {EWPLZ} {EWOrt}"
                                   << "Frau Weißenborn, Anna, 34119 Kassel";
        QTest::newRow("Gewerkerate") << 2225 << "{RateDach} {RateFertig}" << "8.414,11 5.259,08";
        QTest::newRow("Vorrang") << 2225 << "{VrrngName2} {VrrngBetrag2} {VrrngDat2} [{VrrngName3}] {VrrngBetrag3}"
                                 << "Volksbank Nordhessen 25.000,00 21.11.2002 [] 0,00";
        QTest::newRow("Bauvorhaben") << 2225 << "{BVBez}: {BVEinheit} WE, {BVGar} GA, {BVSP} ST, {BVFlaeche} qm"
                                     << "Wohnpark Am Lindenhof: 6 WE, 4 GA, 2 ST, 1100 qm";
        // Garage 4 (2236) of Herr Dr. Krüger: no plan, no salutation.
        QTest::newRow("Garage: Gewerk entfällt") << 2236 << "[{RateDach}][{ZahlBetr1}][{KVGar1Bez}]" << "[][][]";
        QTest::newRow("Garage: Anrede bleibt") << 2236 << "{Anrede} {EWName1}" << "{Anrede} Krüger";
        QTest::newRow("Garage: eigenes Grundbuch") << 2236 << "{GBNr1} {RateKP}" << "1211 9.500,00";
    }
    void felder()
    {
        QFETCH(int, objekt);
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        QCOMPARE(fuelle(objekt, text), ergebnis);
        QVERIFY(umgebung->rekorder.gezeigt.isEmpty());
    }

    // The letterhead lines each on a line of their own; the empty ones at
    // the end print nothing.
    void bearbeiter()
    {
        QCOMPARE(fuelle(2225, QStringLiteral("Ihr Zeichen: {Bearbeiter}Danke")),
                 QStringLiteral("Ihr Zeichen: zuständig:\nHerr Mustermann\nDanke"));
    }

    // Every field of the vocabulary is filled for a unit; for a parking
    // object only the salutation stays. The menus are built from the same
    // table, group after group in the editor's order.
    void ganzesVokabular()
    {
        QStringList platzhalter;
        for (const TDatenfeld& f : TBenutzerFormular::Datenfelder())
            platzhalter << f.Platzhalter;
        QCOMPARE(platzhalter.size(), QSet<QString>(platzhalter.cbegin(), platzhalter.cend()).size());
        const QString alle = platzhalter.join(u'|');

        QVERIFY2(!fuelle(2225, alle).contains(u'{'), qPrintable(fuelle(2225, alle)));
        const QString garage = fuelle(2236, alle);
        QCOMPARE(garage.count(u'{'), 1);
        QVERIFY(garage.contains(u"{Anrede}"));

        const QStringList gruppen{"Bauträger", "Bauvorhaben", "Erwerber", "Grundbuch", "Kaufvertrag", "Raten",
                                  "Urkunden", "Zahlungen", "Bank", "Datum", "Bearbeiter"};
        QStringList reihenfolge;
        for (const TDatenfeld& f : TBenutzerFormular::Datenfelder())
            if (reihenfolge.isEmpty() || reihenfolge.last() != f.Menue.first())
                reihenfolge << f.Menue.first();
        QCOMPARE(reihenfolge, gruppen);
    }

    // The sample letter shipped with the templates, filled for unit 2225.
    void musterbrief()
    {
        RtfDokument muster;
        QVERIFY(muster.ladeDatei(QStringLiteral(DOMARO_TESTDATA "/../../templates/Musterbrief Erwerber.rtf")));
        QVERIFY(muster.text().contains(u"{EWName1}"));
        TBenutzerFormular formular;
        formular.SetText(muster);
        TBenutzerSpez inhalt;
        inhalt.BauobjektID = QStringLiteral("2225");
        QVERIFY(formular.PlatzhalterErsetzen(0, inhalt));
        const QString text = formular.GetText().text();
        QVERIFY2(!text.contains(u'{') && !text.contains(u'}'), qPrintable(text));
        QVERIFY(text.contains(u"Anna Weißenborn"));
    }

    // Payments count in the order they were made, two of one day by their
    // rows, whatever order the database returns them in.
    void zahlungenNachDatum()
    {
        umgebung->db.admin(QStringLiteral("INSERT INTO einzahlung (ID, Betrag, Datum, Bemerkung, BauobjektID) VALUES "
                                          "(530, 100, '07.01.2003', 'späte Buchung', 2225),"
                                          "(531, 200, '15.09.2002', 'Anzahlung', 2225),"
                                          "(529, 300, '07.01.2003', 'gleicher Tag', 2225)"));
        QCOMPARE(fuelle(2225, QStringLiteral("{ZahlDat1} {ZahlDat2} {ZahlBetr4} {ZahlBetr5} {ZahlBetr6}")),
                 QStringLiteral("15.09.2002 01.10.2002 25.560,00 300,00 100,00"));
    }

    // A filling that fails leaves every field of the letter in place.
    void fehlschlagLaesstBriefUnveraendert_data()
    {
        QTest::addColumn<int>("objekt");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Zahlungen nicht lesbar") << 2225 << "RENAME TABLE einzahlung TO einzahlung_weg" << "einzahlung";
        QTest::newRow("kein solches Objekt") << 999999 << "" << "Der gewählte Datensatz konnte nicht geladen werden.";
    }
    void fehlschlagLaesstBriefUnveraendert()
    {
        QFETCH(int, objekt);
        QFETCH(QString, sql);
        QFETCH(QString, meldung);
        if (!sql.isEmpty())
            umgebung->db.admin(sql);
        const QString text = QStringLiteral("{BTName1}\n{EWName1}\n{ZahlBetr1}");
        bool erfolg = true;
        QCOMPARE(fuelle(objekt, text, &erfolg), text);
        QVERIFY(!erfolg);
        QCOMPARE(umgebung->rekorder.gezeigt.size(), 1);
        QVERIFY2(umgebung->rekorder.letzterText().contains(meldung), qPrintable(umgebung->rekorder.letzterText()));
    }
};

QTEST_MAIN(TstBenutzerformular)
#include "tst_benutzerformular.moc"
