// The standard form engine on the demo project 834 with small templates of
// the test's own (tests/data/documents): the general data of unit 2225, the
// recurring blocks, the order and reach of replacements, the price lists,
// and what happens when a template or the database fails.

#include "Formularumgebung.h"
#include "documents/TStandardFormular.h"
#include "domain/Wohneinheit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace Formularklassen;

namespace {

// Collects only tables that are direct children of the root frame, in document order. Tables
// nested in other frames or cells are not returned.
QList<QTextTable*> tabellen(const QTextDocument& dokument)
{
    QList<QTextTable*> liste;
    for (QTextFrame* rahmen : dokument.rootFrame()->childFrames())
        if (auto* tabelle = qobject_cast<QTextTable*>(rahmen))
            liste.append(tabelle);
    return liste;
}

QString zelle(QTextTable* tabelle, int zeile, int spalte)
{
    const QTextTableCell z = tabelle->cellAt(zeile, spalte);
    QTextCursor c = z.firstCursorPosition();
    c.setPosition(z.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

// A block's page break lives in its block format, but a table's lives in its own frame format.
// Both are therefore counted, once per top-level table.
int seitenumbrueche(const QTextDocument& dokument)
{
    int anzahl = 0;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            ++anzahl;
    for (QTextTable* t : tabellen(dokument))
        if (t->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            ++anzahl;
    return anzahl;
}

}  // namespace

class TstStandardformular : public QObject {
    Q_OBJECT

    std::unique_ptr<Formularumgebung> umgebung;

    // Sets the unit label, lets the hook change options, and then loads the data of unit 2225, so
    // options are already in place when the data is loaded. If either step fails, a marker text is
    // returned and every contains check fails visibly.
    QString formular1(const std::function<void(TFreistellungWE&)>& optionen = {})
    {
        TStandardFormular engine;
        TFreistellungWE inhalt;
        inhalt.Einheitsbezeichnung = QStringLiteral("EG rechts");
        if (optionen)
            optionen(inhalt);
        if (!engine.AllgemeineDatenEinfuegen(QStringLiteral("2225"), inhalt) || !engine.PlatzhalterErsetzen(1, inhalt))
            return QStringLiteral("<nicht erstellt>");
        return engine.GetText().text();
    }

private Q_SLOTS:
    // Qt Test calls init before and cleanup after every slot, so each slot gets its own
    // Formularumgebung built from the fixture folder.
    void init()
    {
        BRAUCHT_DATENBANK();
        umgebung = std::make_unique<Formularumgebung>(fixturen());
    }
    void cleanup() { umgebung.reset(); }

    // Unit 2225 with Stellplatz 1 (Nr 1) and Garage 5 (Nr 7): its entry
    // first, then theirs by Nr; the dialog's tick stays with its
    // subordination (902), not with a position.
    void allgemeineDatenDerEinheit()
    {
        TStandardFormular engine;
        TVorrangWE inhalt;
        // A single pre-ticked entry for ID 902. After loading there are two entries, and the tick
        // has moved with 902 to position 1 while 901 at position 0 is unticked.
        inhalt.Vorraenge = {{QString(), 0, QString(), 902, true}};
        QVERIFY(engine.AllgemeineDatenEinfuegen(QStringLiteral("2225"), inhalt));

        QCOMPARE(inhalt.BTName1, QStringLiteral("Neubau GmbH"));
        QCOMPARE(inhalt.BVBezeichnung, QStringLiteral("Wohnpark Am Lindenhof"));
        QCOMPARE(inhalt.BVKonto, QStringLiteral("258.441.930"));
        QCOMPARE(inhalt.EWName1 + u", " + inhalt.EWName2, QStringLiteral("Weißenborn, Anna"));
        QCOMPARE(inhalt.KVNr, QStringLiteral("1123/2002"));
        QCOMPARE(inhalt.BauobjektNr, 1);
        QStringList blaetter;
        for (const TGrundbuch& g : inhalt.Grundbuecher)
            blaetter << g.Blatt;
        QCOMPARE(blaetter, QStringList({"1201", "1207", "1212"}));
        QCOMPARE(inhalt.Stellplaetze.size(), 2);
        QCOMPARE(inhalt.Stellplaetze[1].Bezeichnung, QStringLiteral("Garage 5"));
        QCOMPARE(inhalt.Stellplaetze[1].Nr, 7);
        QCOMPARE(inhalt.Grundschulden.size(), 1);
        QCOMPARE(inhalt.Grundschulden[0].Betrag, 900000.0);

        QCOMPARE(inhalt.Vorraenge.size(), 2);
        QCOMPARE(inhalt.Vorraenge[0].ID, 901);
        QVERIFY(!inhalt.Vorraenge[0].Drucken);
        QCOMPARE(inhalt.Vorraenge[1].Name, QStringLiteral("Volksbank Nordhessen"));
        QVERIFY(inhalt.Vorraenge[1].Drucken);

        QCOMPARE(int(inhalt.Einheiten->size()), 6);
        QCOMPARE(int(inhalt.StellplatzObjekte->size()), 6);
    }

    // The postcode prints as the buyer's record holds it.
    void postleitzahlWieGespeichert_data()
    {
        // Each row stores a postcode exactly as given. With the empty row, the expected text has
        // two spaces between the comma and the town.
        QTest::addColumn<QString>("plz");
        QTest::newRow("führende Null") << QStringLiteral("01067");
        QTest::newRow("mit Länderkennung") << QStringLiteral("D-55118");
        QTest::newRow("leer") << QString();
    }
    void postleitzahlWieGespeichert()
    {
        QFETCH(QString, plz);
        // The postcode is written straight into buyer record 190 before form 1 is built, so the
        // printed form must show that stored value unchanged.
        umgebung->db.admin(u"UPDATE erwerber SET PLZ='" + plz + u"' WHERE ID=190");
        QVERIFY(formular1().contains(u"Friedrich-Ebert-Straße 88, " + plz + u" Kassel"));
    }

    // Form 1 with its options: land register lines with the numbering word,
    // districts, the parking objects in the unit's line, the addressee.
    void formular1MitOptionen_data()
    {
        QTest::addColumn<bool>("mitStellplaetzen");
        QTest::addColumn<bool>("gemarkung");
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<QStringList>("enthalten");
        QTest::addColumn<QStringList>("nichtEnthalten");
        // Without the parking objects' land register only sheet 1201 is listed. The parking
        // objects still appear in the unit's line, and the numbering word is "Heft".
        QTest::newRow("nur die Einheit, Heft")
            << false << false << false
            << QStringList{"Kassel, Band 344, Heft 1201\n", "Einheit: EG rechts, Stellplatz 1(1) , Garage 5(7) \n"}
            << QStringList{"1207", "Gemarkung", "Blatt"};
        QTest::newRow("mit Stellplätzen und Gemarkung")
            << true << true << false
            << QStringList{"Kassel, Band 344, Heft 1201\nKassel, Band 344, Heft 1207\nKassel, Band 344, Heft 1212\n",
                           "Gemarkung Wehlheiden, Flur 85, Flurstück 6\nGemarkung Wehlheiden, Flur 85, Flurstück 6\n"
                           "Gemarkung Wehlheiden, Flur 85, Flurstück 6\n"}
            << QStringList{"Blatt"};
        QTest::newRow("Blatt-Nr.") << false << false << true << QStringList{"Kassel, Band 344, Blatt 1201\n"}
                                   << QStringList{"Heft"};
    }
    void formular1MitOptionen()
    {
        QFETCH(bool, mitStellplaetzen);
        QFETCH(bool, gemarkung);
        QFETCH(bool, blatt);
        QFETCH(QStringList, enthalten);
        QFETCH(QStringList, nichtEnthalten);
        // The two numbering settings are always set opposite to each other; blatt=true selects the
        // word "Blatt", and false selects "Heft".
        Einstellungen().SetGrundbuchnummerierung1(blatt);
        Einstellungen().SetGrundbuchnummerierung2(!blatt);
        const QString text = formular1([&](TFreistellungWE& i) {
            i.StellplaetzeMitGrundbuch = mitStellplaetzen;
            i.GemarkungDrucken = gemarkung;
        });
        for (const QString& teil : enthalten)
            QVERIFY2(text.contains(teil), qPrintable(text));
        for (const QString& teil : nichtEnthalten)
            QVERIFY2(!text.contains(teil), qPrintable(text));
        // No '$' may survive in any row, so every placeholder of the template is replaced whatever
        // the options.
        QVERIFY2(!text.contains(u'$'), qPrintable(text));
    }

    // Every occurrence of a block placeholder gets the block; the land
    // charges form their three columns; "$GÜ" only with an addressee;
    // "$in" written small is the institute's name.
    void ersetzungenImFormular1()
    {
        // Without options, the repeated block placeholder is filled at each of its places, the
        // addressee sentence stays short, and the date line carries today's date as dd.MM.yyyy.
        const QString ohne = formular1();
        QVERIFY(ohne.contains(u"Nochmals: Kassel, Band 344, Heft 1201\n"));
        QVERIFY(ohne.contains(u"Gegenüber.\n"));
        QVERIFY(ohne.contains(u"Erwerber: Weißenborn, Anna, Friedrich-Ebert-Straße 88"));
        QVERIFY(ohne.contains(u"Kassel, den " + QDate::currentDate().toString(u"dd.MM.yyyy") + u"\nNordhessische Baubank AG\nEnde"));

        TStandardFormular engine;
        TFreistellungWE inhalt;
        inhalt.ErklaerungGegenueberEinzelnem = true;
        inhalt.Erklaerungsempfaenger = QStringLiteral("Sparkasse Kassel-Nord");
        QVERIFY(engine.AllgemeineDatenEinfuegen(QStringLiteral("2225"), inhalt));
        QVERIFY(engine.PlatzhalterErsetzen(1, inhalt));
        QVERIFY(engine.GetText().text().contains(u"Gegenüber gegenüber der Sparkasse Kassel-Nord."));
        // The single land charge becomes one table of three cells: position, currency and the
        // amount 900.000,00.
        const QList<QTextTable*> spalten = tabellen(*engine.GetText().dokument());
        QCOMPARE(spalten.size(), 1);
        QCOMPARE(zelle(spalten[0], 0, 0), QStringLiteral("1\u2029"));
        QCOMPARE(zelle(spalten[0], 0, 1), QStringLiteral("EUR\u2029"));
        QCOMPARE(zelle(spalten[0], 0, 2), QStringLiteral("900.000,00\u2029"));
    }

    // Without a bank name the line of "$IN" disappears instead of printing
    // empty; without land charges nothing stands where they would.
    void leereWerteDruckenKeineLeerzeile()
    {
        Einstellungen().SetName1(QString());
        // Deletes the land charges of register entry 701. Together with the empty bank name, the
        // date line is then followed directly by "Ende" and no "EUR" appears.
        umgebung->db.admin(QStringLiteral("DELETE FROM grundschuld WHERE GrundbucheintragID=701"));
        const QString text = formular1();
        QVERIFY2(text.contains(QDate::currentDate().toString(u"dd.MM.yyyy") + u"\nEnde"), qPrintable(text));
        QVERIFY(!text.contains(u"EUR"));
    }

    // A placeholder the template lacks inserts nothing anywhere: form 3's
    // template has neither "$GB" nor "$BE".
    void fehlenderPlatzhalterFuegtNichtsEin()
    {
        TStandardFormular engine;
        TVorrangWE inhalt;
        QVERIFY(engine.AllgemeineDatenEinfuegen(QStringLiteral("2225"), inhalt));
        // Ticks the second subordination. Because the template has no "$BE", its name still must
        // not appear.
        inhalt.Vorraenge[1].Drucken = true;
        QVERIFY(engine.PlatzhalterErsetzen(3, inhalt));
        const QString text = engine.GetText().text();
        QVERIFY2(text.startsWith(u"Anfang\nVorrang für Weißenborn, Anna\nFriedrich-Ebert-Straße 88\nKassel\n"),
                 qPrintable(text));
        QVERIFY(!text.contains(u"Band 344"));
        QVERIFY(!text.contains(u"Volksbank"));
        QVERIFY(text.endsWith(u"Nordhessische Baubank AG\n"));
    }

    // The notary's fee value: the smaller of the land charges and the price.
    void kostenwert_data()
    {
        // With a price of 250000, the sums 100000+50000=150000 and 300000 give 150.000,00 and
        // 250.000,00 respectively. The equal case prints the shared value, and with the setting
        // off the sentence is absent.
        QTest::addColumn<bool>("einstellung");
        QTest::addColumn<QList<double>>("grundschulden");
        QTest::addColumn<QString>("satz");
        const QString satz = QStringLiteral("Zur Kostenberechnung wird als Wert des freigegebenen Anteils EUR %1 angegeben.");
        QTest::newRow("Grundschulden kleiner") << true << QList<double>{100000, 50000} << satz.arg(u"150.000,00");
        QTest::newRow("Kaufpreis kleiner") << true << QList<double>{300000} << satz.arg(u"250.000,00");
        QTest::newRow("gleich") << true << QList<double>{250000} << satz.arg(u"250.000,00");
        QTest::newRow("Einstellung aus") << false << QList<double>{100000} << QString();
    }
    void kostenwert()
    {
        QFETCH(bool, einstellung);
        QFETCH(QList<double>, grundschulden);
        QFETCH(QString, satz);
        Einstellungen().SetKaufpreisPfandentlassung(einstellung);
        TStandardFormular engine;
        TPfand inhalt;
        inhalt.BVBezeichnung = QStringLiteral("Wohnpark");
        inhalt.Kaufpreis = 250000;
        // The land charges are appended directly, without AllgemeineDatenEinfuegen, so form 4 sees
        // only the price and these amounts.
        for (double betrag : grundschulden)
            inhalt.Grundschulden.append({QStringLiteral("1"), betrag});
        QVERIFY(engine.PlatzhalterErsetzen(4, inhalt));
        const QString text = engine.GetText().text();
        QVERIFY2(text.contains(u"Mithaft für die Grundschuld"), qPrintable(text));
        // An empty expected sentence means "im Grundbuch." is followed directly by "Schluss".
        if (satz.isEmpty())
            QVERIFY2(text.contains(u"im Grundbuch.\nSchluss"), qPrintable(text));
        else
            QVERIFY2(text.contains(u"im Grundbuch.\n" + satz + u"\nSchluss"), qPrintable(text));
    }

    // Form 2 with price lists: the declaration, then each list on a page of
    // its own as one table, a row per object with its price on the right.
    void preislistenAlsEineTabelle()
    {
        TStandardFormular engine;
        TFreistellungBV inhalt;
        inhalt.MitPreisliste = true;
        // Uses the ID of the first object from GetBauobjektListe as the key for loading the data.
        QVERIFY(engine.AllgemeineDatenEinfuegen(QString::number(engine.GetBauobjektListe().front()->ID), inhalt));
        QVERIFY(engine.PlatzhalterErsetzen(2, inhalt));
        const QTextDocument& dokument = *engine.GetText().dokument();
        const QList<QTextTable*> listen = tabellen(dokument);
        QCOMPARE(listen.size(), 2);
        QCOMPARE(listen[0]->rows(), 6);
        QCOMPARE(listen[1]->rows(), 6);
        QCOMPARE(zelle(listen[0], 0, 0), QStringLiteral("EG rechts(1)"));
        QCOMPARE(zelle(listen[0], 0, 1), QStringLiteral("150.250,00"));
        // Masking with AlignHorizontal_Mask ignores vertical alignment bits, so only right
        // alignment of the price cell is checked.
        QCOMPARE(listen[0]->cellAt(0, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(zelle(listen[1], 5, 0), QStringLiteral("Garage 5(7)"));
        // Each of the two lists starts a page of its own, which gives exactly two page breaks.
        QCOMPARE(seitenumbrueche(dokument), 2);
        const QString text = engine.GetText().text();
        QVERIFY2(text.contains(u"Anlage:\nPreisliste/n\n"), qPrintable(text));
        QVERIFY(text.contains(u"Preisliste Einheiten Wohnpark Am Lindenhof"));
        QVERIFY(!text.contains(u'$'));
    }

    // A template that cannot be read is named, and nothing is built: not
    // even the part whose templates were there.
    void unlesbareVorlage_data()
    {
        QTest::addColumn<int>("formular");
        QTest::addColumn<QString>("fehlt");
        // Form 7 lacks its own template. For form 2 only the parking objects' price list template
        // is missing, while the declaration and unit list templates are present.
        QTest::newRow("Abtretung") << 7 << QStringLiteral("Abtretung.dat");
        QTest::newRow("Preisliste der Stellplätze") << 2 << QStringLiteral("PLGA.dat");
    }
    void unlesbareVorlage()
    {
        QFETCH(int, formular);
        QFETCH(QString, fehlt);
        QTemporaryDir ordner;
        for (const QString& datei : QDir(fixturen()).entryList(QDir::Files))
            if (datei != fehlt)
                QVERIFY(QFile::copy(fixturen() + u'/' + datei, ordner.filePath(datei)));
        Einstellungen().SetPfad(ordner.path());

        TStandardFormular engine;
        TFreistellungBV bv;
        bv.MitPreisliste = true;
        TAuszAnspr abtretung;
        // Form 2 needs TFreistellungBV with price lists switched on, and form 7 uses TAuszAnspr;
        // both are passed as TFormularInhalt.
        TFormularInhalt& inhalt = formular == 2 ? static_cast<TFormularInhalt&>(bv) : abtretung;
        QVERIFY(engine.AllgemeineDatenEinfuegen(QStringLiteral("2225"), inhalt));
        // Loading the data still succeeds; only building fails. The text stays empty, and exactly
        // one "Fehler" message names the missing file.
        QVERIFY(!engine.PlatzhalterErsetzen(formular, inhalt));
        QVERIFY(engine.GetText().text().isEmpty());
        QCOMPARE(umgebung->rekorder.gezeigt.size(), 1);
        QCOMPARE(umgebung->rekorder.letzterTitel(), QStringLiteral("Fehler"));
        QVERIFY2(umgebung->rekorder.letzterText().contains(fehlt), qPrintable(umgebung->rekorder.letzterText()));
    }

    // Template names are found whatever their case: the fixture of form 1
    // is stored as "freiwe.dat".
    void vorlagennamenOhneGrossKlein()
    {
        // Vorlagenpfad returns the name as it is stored on disk: "FreiWE.dat" resolves to
        // "freiwe.dat", and "PLEIN.dat" already matches.
        QCOMPARE(QFileInfo(TStandardFormular::Vorlagenpfad(QStringLiteral("FreiWE.dat"))).fileName(),
                 QStringLiteral("freiwe.dat"));
        QCOMPARE(QFileInfo(TStandardFormular::Vorlagenpfad(QStringLiteral("PLEIN.dat"))).fileName(),
                 QStringLiteral("PLEIN.dat"));
    }

    // The price as the sum of the installments, and a database that cannot
    // give it: the clerk reads why, the price stays, the caller stops.
    void kaufpreis()
    {
        TBuergschaft inhalt;
        // The price is the sum of the unit's installments. Unit 2231 yields 0 and still returns
        // true, so having no installments is not an error.
        QVERIFY(inhalt.KaufpreisLaden(QStringLiteral("2225")));
        QCOMPARE(inhalt.Kaufpreis, 150250.0);
        QVERIFY(inhalt.KaufpreisLaden(QStringLiteral("2231")));
        QCOMPARE(inhalt.Kaufpreis, 0.0);

        inhalt.Kaufpreis = 12.5;
        // Renaming the installment table makes the query fail. KaufpreisLaden returns false and
        // leaves the earlier 12.5 untouched.
        umgebung->db.admin(QStringLiteral("RENAME TABLE rate TO rate_weg"));
        QVERIFY(!inhalt.KaufpreisLaden(QStringLiteral("2225")));
        QCOMPARE(inhalt.Kaufpreis, 12.5);
        // The static GetKaufpreis fails the same way. Each failure shows one message, two in all,
        // and the last names both the price and the table.
        QVERIFY(!TStandardFormular::GetKaufpreis(QStringLiteral("2225")));
        QCOMPARE(umgebung->rekorder.gezeigt.size(), 2);
        const QString text = umgebung->rekorder.letzterText();
        QVERIFY2(text.contains(u"Kaufpreis") && text.contains(u"rate"), qPrintable(text));
    }
};

QTEST_MAIN(TstStandardformular)
#include "tst_standardformular.moc"
