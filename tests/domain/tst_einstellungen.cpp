// The settings against the real settings row and a per-test settings store:
// defaults stand in for NULL columns, flags read only 'j' as true, saving
// writes every value under its own parameter, radio groups store exactly one
// 'j', and the letterhead and colours are created on the first start.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/Einrichtung.h"

#include "domain/Anwender.h"
#include "domain/Benutzerablage.h"
#include "domain/Einstellungen.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <stdexcept>

namespace {

// Runs the statement named EinstellungenEinlesen through Daten() and returns its result. Tests use
// it to read the raw settings row directly, beside TEinstellungen, so they can compare stored
// column text with what the object reports.
Ergebnis zeile()
{
    return Daten().oeffne(u"EinstellungenEinlesen");
}

// Joins the text of the given columns in the order listed, so that a radio group reads as one
// string. For example, columns holding 'n', 'j' and 'n' give "njn", which the data rows compare
// against.
QString gruppe(const Zeile& z, QStringList spalten)
{
    QString werte;
    for (const QString& s : spalten)
        werte += z.text(s);
    return werte;
}

// The warning the recorder must see when reading the settings row fails. QCOMPARE compares the
// whole string, so this text has to match the shown message character for character.
const QString datenfehler = QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen");

}  // namespace

class TestEinstellungen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before every slot. It empties the user settings store and clears the
    // current user, so first-start creation of letterhead and colours, and the user-bound working
    // folder, always start from an empty state rather than from values left by an earlier slot.
    void init()
    {
        Benutzerablage()->clear();
        SetzeAktuellenAnwender(nullptr);
    }

    // Only Name1 is changed here. That proves the object takes its values from the row and not
    // from code defaults. All other expectations are the seeded row's values.
    void liestDieZeile()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("UPDATE einstellungen SET Name1 = 'Kasseler Bank eG'"));
        const TEinstellungen e;
        QCOMPARE(e.GetName1(), QStringLiteral("Kasseler Bank eG"));
        QCOMPARE(e.GetName2(), QStringLiteral("Hauptstelle"));
        QCOMPARE(e.GetSitz(), QStringLiteral("Königsplatz 7 - 34117 Kassel"));
        QCOMPARE(e.GetBankleitzahl(), QStringLiteral("36071323"));
        QCOMPARE(e.GetBankavalkontonummer(), QStringLiteral("15"));
        QCOMPARE(e.GetGZR(), QStringLiteral("1233444455667"));
        // In the seeded row, exactly one member of the three-member NeuesLimit group is true.
        QVERIFY(e.GetVorgabewertNeuesLimit1() && !e.GetVorgabewertNeuesLimit2() && !e.GetVorgabewertNeuesLimit3());
        // Reading does not force a single choice: MaxLimit2 and MaxLimit3 both come back true from
        // the seeded row.
        QVERIFY(!e.GetVorgabewertMaxLimit1() && e.GetVorgabewertMaxLimit2());
        QVERIFY(e.GetVorgabewertMaxLimit3());
        QCOMPARE(e.GetBewertungVerkaufterWE(), 80.0);
        QCOMPARE(e.GetBewertungNichtVerkaufterWE(), 70.0);
        QCOMPARE(e.GetBewertungGrundschuld(), 85.0);
        QVERIFY(!e.GetVorgabeBeleihungswert1() && e.GetVorgabeBeleihungswert2());
        QVERIFY(e.GetVorgabeAnrechnung1() && !e.GetVorgabeAnrechnung2());
        QVERIFY(!e.GetVorgabeAusdruck1() && e.GetVorgabeAusdruck2());
        QVERIFY(!e.GetBuchungsbeleg1() && e.GetBuchungsbeleg2());
        QVERIFY(!e.GetGrundbuchnummerierung1() && e.GetGrundbuchnummerierung2());
        QVERIFY(e.GetKaufpreisPfandentlassung());
        QCOMPARE(e.GetPfad(), QStringLiteral("Vorlagen"));
    }

    // With every listed column NULL, construction must show no message at all, so the recorder
    // stays empty. String settings fall back to empty, numbers fall back to 0, and in each radio
    // group the first member becomes the chosen one.
    void nullSpaltenGebenVorgaben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral(
            "UPDATE einstellungen SET Name1=NULL, Name2=NULL, Sitz=NULL, Bankleitzahl=NULL, "
            "Bankavalkontonummer=NULL, GZR=NULL, VorgabewertNeuesLimit1=NULL, VorgabewertNeuesLimit2=NULL, "
            "VorgabewertNeuesLimit3=NULL, VorgabewertMaxLimit1=NULL, VorgabewertMaxLimit2=NULL, "
            "VorgabewertMaxLimit3=NULL, WarnGlaser=NULL, BewertungVerkaufterWE=NULL, "
            "BewertungNichtVerkaufterWE=NULL, BewertungGrundschuld=NULL, VorgabeBeleihungswert1=NULL, "
            "VorgabeBeleihungswert2=NULL, VorgabeAnrechnung1=NULL, VorgabeAnrechnung2=NULL, "
            "VorgabeAusdruck1=NULL, VorgabeAusdruck2=NULL, Buchungsbeleg1=NULL, Buchungsbeleg2=NULL, "
            "Grundbuchnummerierung1=NULL, Grundbuchnummerierung2=NULL, Ausfertigungen=NULL, Pfad=NULL"));
        MeldungsRekorder rekorder;
        TEinstellungen e;
        QVERIFY(rekorder.gezeigt.isEmpty());
        QCOMPARE(e.GetName1(), QString());
        QCOMPARE(e.GetBankleitzahl(), QString());
        // GZR has its own non-empty fallback instead of an empty string. It also differs from the
        // seeded value checked in liestDieZeile, so the two cases can be told apart.
        QCOMPARE(e.GetGZR(), QStringLiteral("1122334455667"));
        QVERIFY(e.GetVorgabewertNeuesLimit1() && !e.GetVorgabewertNeuesLimit2() && !e.GetVorgabewertNeuesLimit3());
        QVERIFY(e.GetVorgabewertMaxLimit1() && !e.GetVorgabewertMaxLimit2() && !e.GetVorgabewertMaxLimit3());
        QCOMPARE(e.GetBewertungVerkaufterWE(), 0.0);
        QCOMPARE(e.GetBewertungGrundschuld(), 0.0);
        QVERIFY(e.GetVorgabeBeleihungswert1() && !e.GetVorgabeBeleihungswert2());
        QVERIFY(e.GetVorgabeAnrechnung1() && !e.GetVorgabeAnrechnung2());
        QVERIFY(e.GetVorgabeAusdruck1() && !e.GetVorgabeAusdruck2());
        QVERIFY(e.GetBuchungsbeleg1() && !e.GetBuchungsbeleg2());
        QVERIFY(e.GetGrundbuchnummerierung1() && !e.GetGrundbuchnummerierung2());
        QCOMPARE(e.GetPfad(), QString());

        // The defaults of the columns no screen shows go back as well.
        e.Speichern();
        const Ergebnis r = zeile();
        // Saving writes the fallbacks "1" for Ausfertigungen and "n" for WarnGlaser. Bankleitzahl,
        // which reads as an empty string, is stored as NULL again. Name1 stays NULL because saving
        // does not write that column, as speichernSchreibtJedenWert shows.
        QCOMPARE(r.erste().text(u"Ausfertigungen"), QStringLiteral("1"));
        QCOMPARE(r.erste().text(u"WarnGlaser"), QStringLiteral("n"));
        QVERIFY(r.erste().istNull(u"Bankleitzahl"));
        QVERIFY(r.erste().istNull(u"Name1"));
    }

    // A flag counts as true only for a lowercase 'j'. The values 'x', uppercase 'J', the empty
    // string, '1' and 'y' all read as false.
    void nurJIstWahr()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Each bad value sits in a different column, so one false result cannot hide another. 'J'
        // differs from the true case only in letter case and still reads false.
        db.admin(QStringLiteral("UPDATE einstellungen SET VorgabewertNeuesLimit1='x', VorgabewertMaxLimit2='J', "
                                "VorgabewertMaxLimit3='', KaufpreisPfandentlassung='1', Buchungsbeleg2='y', "
                                "Grundbuchnummerierung1='j'"));
        const TEinstellungen e;
        QVERIFY(!e.GetVorgabewertNeuesLimit1());
        QVERIFY(!e.GetVorgabewertMaxLimit2());
        QVERIFY(!e.GetVorgabewertMaxLimit3());
        QVERIFY(!e.GetKaufpreisPfandentlassung());
        QVERIFY(!e.GetBuchungsbeleg2());
        QVERIFY(e.GetGrundbuchnummerierung1());
    }

    // Every setter gets a value that differs from the seeded row; the row is then saved and read
    // back through a new object. Each value must make the round trip under its own column, so two
    // parameters bound to each other's columns would show up as two wrong fields.
    void speichernSchreibtJedenWert()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        {
            // This block ends the writing object's life before a second object reads the row
            // afresh.
            TEinstellungen e;
            // Saving does not write Name1. The read-back later expects the unchanged demoBank
            // name, not this text.
            e.SetName1(QStringLiteral("wird nicht geschrieben"));
            e.SetName2(QStringLiteral("Filiale Süd"));
            e.SetSitz(QStringLiteral("Wilhelmshöher Allee 1"));
            e.SetBankleitzahl(QStringLiteral("52050353"));
            // An empty string must come back as an empty string.
            e.SetBankavalkontonummer(QString());
            e.SetGZR(QStringLiteral("1111111111111"));
            e.SetVorgabewertNeuesLimit1(false);
            // Only NeuesLimit3 is switched on. NeuesLimit1 is switched off and NeuesLimit2 keeps
            // its seeded false, so the saved group is n, n, j.
            e.SetVorgabewertNeuesLimit3(true);
            e.SetVorgabewertMaxLimit1(true);
            e.SetVorgabewertMaxLimit2(false);
            e.SetVorgabewertMaxLimit3(false);
            e.SetBewertungVerkaufterWE(12.5);
            // Zero is a real value to be written, not a signal to skip the column. It comes back
            // as 0.0.
            e.SetBewertungNichtVerkaufterWE(0);
            e.SetBewertungGrundschuld(100);
            e.SetVorgabeBeleihungswert1(true);
            e.SetVorgabeBeleihungswert2(false);
            e.SetVorgabeAnrechnung1(false);
            e.SetVorgabeAnrechnung2(true);
            e.SetVorgabeAusdruck1(true);
            e.SetVorgabeAusdruck2(false);
            e.SetBuchungsbeleg1(true);
            e.SetBuchungsbeleg2(false);
            e.SetGrundbuchnummerierung1(true);
            e.SetGrundbuchnummerierung2(false);
            e.SetKaufpreisPfandentlassung(false);
            e.SetPfad(QStringLiteral("/srv/parzo/Vorlagen"));
            e.Speichern();
        }
        const TEinstellungen e;
        QCOMPARE(e.GetName1(), QString::fromUtf8(demoBank));
        QCOMPARE(e.GetName2(), QStringLiteral("Filiale Süd"));
        QCOMPARE(e.GetSitz(), QStringLiteral("Wilhelmshöher Allee 1"));
        QCOMPARE(e.GetBankleitzahl(), QStringLiteral("52050353"));
        QCOMPARE(e.GetBankavalkontonummer(), QString());
        QCOMPARE(e.GetGZR(), QStringLiteral("1111111111111"));
        QVERIFY(!e.GetVorgabewertNeuesLimit1() && !e.GetVorgabewertNeuesLimit2() && e.GetVorgabewertNeuesLimit3());
        QVERIFY(e.GetVorgabewertMaxLimit1() && !e.GetVorgabewertMaxLimit2() && !e.GetVorgabewertMaxLimit3());
        QCOMPARE(e.GetBewertungVerkaufterWE(), 12.5);
        QCOMPARE(e.GetBewertungNichtVerkaufterWE(), 0.0);
        QCOMPARE(e.GetBewertungGrundschuld(), 100.0);
        QVERIFY(e.GetVorgabeBeleihungswert1() && !e.GetVorgabeBeleihungswert2());
        QVERIFY(!e.GetVorgabeAnrechnung1() && e.GetVorgabeAnrechnung2());
        QVERIFY(e.GetVorgabeAusdruck1() && !e.GetVorgabeAusdruck2());
        QVERIFY(e.GetBuchungsbeleg1() && !e.GetBuchungsbeleg2());
        QVERIFY(e.GetGrundbuchnummerierung1() && !e.GetGrundbuchnummerierung2());
        QVERIFY(!e.GetKaufpreisPfandentlassung());
        QCOMPARE(e.GetPfad(), QStringLiteral("/srv/parzo/Vorlagen"));
        // Untouched columns keep their stored values.
        QCOMPARE(zeile().erste().text(u"WarnGlaser"), QStringLiteral("j"));
        // No setter is called for Ausfertigungen or WarnGlaser here. Saving writes back what was
        // read, so the seeded "j" and "0" survive, just as the NULL case wrote its fallbacks.
        QCOMPARE(zeile().erste().text(u"Ausfertigungen"), QStringLiteral("0"));
    }

    // GZR starts as NULL and therefore reads as the fallback. A value set explicitly must then
    // reach both the column and a new object's getter, so the fallback never takes the place of an
    // entered value.
    void gzrBleibtErhalten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("UPDATE einstellungen SET GZR = NULL"));
        TEinstellungen e;
        e.SetGZR(QStringLiteral("1233444455667"));
        e.Speichern();
        QCOMPARE(zeile().erste().text(u"GZR"), QStringLiteral("1233444455667"));
        QCOMPARE(TEinstellungen().GetGZR(), QStringLiteral("1233444455667"));
    }

    // The rows cover no choice, each single choice, two choices and all three. With no choice, the
    // first member is stored as 'j'; with several choices, the lowest-numbered true member wins,
    // so "zweite und dritte" stores njn. The pair column comes from eins and zwei only, so in the
    // row "dritte" both are false and the pairs fall back to jn.
    void radiogruppeSpeichertGenauEinJ_data()
    {
        QTest::addColumn<bool>("eins");
        QTest::addColumn<bool>("zwei");
        QTest::addColumn<bool>("drei");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("paar");  // the two-member groups, set from the first two
        QTest::newRow("keine Wahl") << false << false << false << QStringLiteral("jnn") << QStringLiteral("jn");
        QTest::newRow("erste") << true << false << false << QStringLiteral("jnn") << QStringLiteral("jn");
        QTest::newRow("zweite") << false << true << false << QStringLiteral("njn") << QStringLiteral("nj");
        QTest::newRow("dritte") << false << false << true << QStringLiteral("nnj") << QStringLiteral("jn");
        QTest::newRow("zweite und dritte") << false << true << true << QStringLiteral("njn") << QStringLiteral("nj");
        QTest::newRow("alle") << true << true << true << QStringLiteral("jnn") << QStringLiteral("jn");
    }

    // Sets the same inputs on every radio group, saves, and checks that each group stores exactly
    // one 'j'. MaxLimit3 is never set here, and only the first two MaxLimit columns are compared.
    void radiogruppeSpeichertGenauEinJ()
    {
        BRAUCHT_DATENBANK();
        QFETCH(bool, eins);
        QFETCH(bool, zwei);
        QFETCH(bool, drei);
        QFETCH(QString, gespeichert);
        QFETCH(QString, paar);
        TestDatenbank db;
        TEinstellungen e;
        e.SetVorgabewertNeuesLimit1(eins);
        e.SetVorgabewertNeuesLimit2(zwei);
        e.SetVorgabewertNeuesLimit3(drei);
        e.SetVorgabewertMaxLimit1(eins);
        e.SetVorgabewertMaxLimit2(zwei);
        e.SetVorgabeBeleihungswert1(eins);
        e.SetVorgabeBeleihungswert2(zwei);
        e.SetVorgabeAnrechnung1(eins);
        e.SetVorgabeAnrechnung2(zwei);
        e.SetVorgabeAusdruck1(eins);
        e.SetVorgabeAusdruck2(zwei);
        e.SetBuchungsbeleg1(eins);
        e.SetBuchungsbeleg2(zwei);
        e.SetGrundbuchnummerierung1(eins);
        e.SetGrundbuchnummerierung2(zwei);
        e.Speichern();

        // Reads the raw columns. The object's own getter is checked afterwards as well: in the row
        // "alle", NeuesLimit2 was set true, but the stored "jnn" means the getter must now return
        // false.
        const Ergebnis r = zeile();
        const Zeile z = r.erste();
        QCOMPARE(gruppe(z, {"VorgabewertNeuesLimit1", "VorgabewertNeuesLimit2", "VorgabewertNeuesLimit3"}),
                 gespeichert);
        // Builds each two-member group from a base name plus '1' and '2'. MaxLimit is treated as a
        // pair here.
        for (const char* name : {"VorgabewertMaxLimit", "VorgabeBeleihungswert", "VorgabeAnrechnung",
                                 "VorgabeAusdruck", "Buchungsbeleg", "Grundbuchnummerierung"}) {
            const QString n = QString::fromLatin1(name);
            QCOMPARE(gruppe(z, {n + u'1', n + u'2'}), paar);
        }
        // What is stored is what the object now says.
        QCOMPARE(e.GetVorgabewertNeuesLimit2(), gespeichert[1] == u'j');
    }

    // Constructing the settings against an empty user store creates the letterhead and colour
    // groups and stores their defaults.
    void ersterStartLegtBriefkopfUndFarbenAn()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Checks the premise: init emptied the store, so any group found later was written by the
        // constructor.
        QVERIFY(Benutzerablage()->childGroups().isEmpty());
        const TEinstellungen e;
        // Seven lines are stored; the empty seventh prints nothing.
        const QStringList briefkopf = e.GetBriefkopf();
        // GetBriefkopf drops trailing empty lines, so seven stored lines ending in an empty one
        // give six. The empty line at index 4 stays because text follows it.
        QCOMPARE(briefkopf.size(), 6);
        QCOMPARE(BriefkopfLesen(BriefkopfZeilen).size(), 7);
        QCOMPARE(BriefkopfLesen(BriefkopfZeilen).last(), QString());
        QCOMPARE(briefkopf[0], QStringLiteral("zuständig:"));
        QVERIFY(!briefkopf[1].isEmpty());
        QVERIFY(briefkopf[2].startsWith(QStringLiteral("Tel.: ")));
        QVERIFY(briefkopf[3].startsWith(QStringLiteral("Fax.: ")));
        QCOMPARE(briefkopf[4], QString());
        QVERIFY(briefkopf[5].startsWith(QStringLiteral("E-Mail: ")));
        // The colours are compared as plain integers. Farbe1 and Farbe2 share one default, and
        // Farbe3 has a different one.
        QCOMPARE(e.GetFarbe1(), 13221818);
        QCOMPARE(e.GetFarbe2(), 13221818);
        QCOMPARE(e.GetFarbe3(), 8617085);

        // The defaults also reach the store under the keys Briefkopf/ZeileN and Farben/FarbeN.
        // Lines count from 0 and colours count from 1.
        const auto ablage = Benutzerablage();
        QCOMPARE(ablage->value("Briefkopf/Zeile0").toString(), QStringLiteral("zuständig:"));
        // Zeile4 is empty, so the check uses contains: the key must exist even when its value is
        // empty.
        QVERIFY(ablage->contains("Briefkopf/Zeile4"));
        QCOMPARE(ablage->value("Farben/Farbe1").toInt(), 13221818);
        QCOMPARE(ablage->value("Farben/Farbe3").toInt(), 8617085);
    }

    // When the groups already exist, their values are used and are not replaced by defaults,
    // except where a single entry is missing or unusable.
    void vorhandeneGruppenWerdenGelesen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        {
            const auto ablage = Benutzerablage();
            ablage->setValue("Briefkopf/Zeile0", QStringLiteral("Ihr Ansprechpartner:"));
            ablage->setValue("Briefkopf/Zeile3", QStringLiteral("Frau Kübler"));
            ablage->setValue("Farben/Farbe1", 255);
            // A colour value that is not a number falls back to the default colour, not to 0, as
            // the later Farbe3 check shows.
            ablage->setValue("Farben/Farbe3", QStringLiteral("kaputt"));
        }
        const TEinstellungen e;
        // Empty lines inside the letterhead stay; those after the last text go.
        QCOMPARE(e.GetBriefkopf(), (QStringList{QStringLiteral("Ihr Ansprechpartner:"), QString(), QString(),
                                                QStringLiteral("Frau Kübler")}));
        QCOMPARE(e.GetFarbe1(), 255);
        // Farbe2 was never written, so it takes the default even though the Farben group exists.
        QCOMPARE(e.GetFarbe2(), 13221818);
        QCOMPARE(e.GetFarbe3(), 8617085);
    }

    // The seventh line the letterhead screen stores is there after the next
    // start as well, not only until then.
    void siebteBriefkopfzeileNachDemNeustart()
    {
        // Writes seven lines the way the letterhead screen does. A non-empty seventh line must
        // survive both in the live object and in a fresh object, which stands for the next start;
        // the empty seventh line of the first start, by contrast, is dropped on read.
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // e exists before the store is written, so its own value can only come from SetBriefkopf.
        // The unnamed TEinstellungen() read later shows what the store holds.
        TEinstellungen e;
        const QStringList sieben = {"a", "b", "c", "d", "e", "f", QStringLiteral("Zeile sieben")};
        // What the letterhead screen does on OK.
        BriefkopfSchreiben(sieben);
        e.SetBriefkopf(sieben);
        QCOMPARE(e.GetBriefkopf(), sieben);
        QCOMPARE(TEinstellungen().GetBriefkopf(), sieben);
    }

    // Beenden saves the row and writes all three colours to the store. Farbe2 was not changed and
    // is written with its default.
    void beendenSchreibtZeileUndFarben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TEinstellungen e;
        e.SetName2(QStringLiteral("Geschäftsstelle"));
        e.SetFarbe1(0x00FF00);
        e.SetFarbe3(42);
        e.Beenden();
        QCOMPARE(zeile().erste().text(u"Name2"), QStringLiteral("Geschäftsstelle"));
        const auto ablage = Benutzerablage();
        QCOMPARE(ablage->value("Farben/Farbe1").toInt(), 0x00FF00);
        QCOMPARE(ablage->value("Farben/Farbe2").toInt(), 13221818);
        QCOMPARE(ablage->value("Farben/Farbe3").toInt(), 42);
    }

    // Even when saving the row throws DatenbankFehler, Beenden must not skip writing the colours
    // to the store.
    void beendenSchreibtFarbenAuchNachFehler()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TEinstellungen e;
        e.SetFarbe2(7);
        // The table is dropped only after construction, so reading has already succeeded and only
        // the write inside Beenden fails.
        db.admin(QStringLiteral("DROP TABLE einstellungen"));
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, e.Beenden());
        QCOMPARE(Benutzerablage()->value("Farben/Farbe2").toInt(), 7);
    }

    // When reading the row fails, construction shows datenfehler under the title "Achtung" and
    // falls back to defaults. Beenden must then leave the real row untouched while still storing
    // the colours.
    void unlesbareZeileWirdNichtUeberschrieben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        // The observer throws only for the read statement, which makes reading fail as if the
        // connection had been lost. It is removed right after construction, so the statements that
        // follow run normally.
        db.daten().setzeBeobachter([](const Anweisung& a) {
            if (a.name == u"EinstellungenEinlesen")
                throw DatenbankFehler(a.name, QStringLiteral("Verbindung verloren"), true);
        });
        TEinstellungen e;
        db.daten().setzeBeobachter({});
        QCOMPARE(rekorder.letzterText(), datenfehler);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Achtung"));
        // GZR reports its fallback, which shows that defaults were used.
        QCOMPARE(e.GetGZR(), QStringLiteral("1122334455667"));
        e.SetFarbe1(99);
        e.Beenden();
        // The row still holds its seeded GZR and Name2, so Beenden wrote none of the fallback
        // values over it.
        QCOMPARE(zeile().erste().text(u"GZR"), QStringLiteral("1233444455667"));
        QCOMPARE(zeile().erste().text(u"Name2"), QStringLiteral("Hauptstelle"));
        QCOMPARE(Benutzerablage()->value("Farben/Farbe1").toInt(), 99);
    }

    // Relative paths resolve against the program folder. Backslashes count as separators and the
    // result is cleaned, so "..\Vorlagen\" becomes the sibling folder with no trailing separator.
    // An absolute path stays as it is, and an empty path gives an empty folder rather than the
    // program folder.
    void vorlagenordner_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ordner");
        const QString programm = QCoreApplication::applicationDirPath();
        QTest::newRow("wie eingerichtet") << QStringLiteral("Vorlagen") << programm + u"/Vorlagen";
        QTest::newRow("absolut") << QStringLiteral("/srv/parzo/Vorlagen") << QStringLiteral("/srv/parzo/Vorlagen");
        QTest::newRow("Windows-Trenner") << QStringLiteral("..\\Vorlagen\\")
                                         << QDir::cleanPath(programm + u"/../Vorlagen");
        QTest::newRow("leer") << QString() << QString();
    }

    // GetPfad must return the text exactly as set. The path is resolved only in GetVorlagenordner.
    void vorlagenordner()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, pfad);
        QFETCH(QString, ordner);
        TestDatenbank db;
        TEinstellungen e;
        e.SetPfad(pfad);
        QCOMPARE(e.GetVorlagenordner(), ordner);
        QCOMPARE(e.GetPfad(), pfad);
    }

    // With no current user, SetArbeitsordner has no effect and the getter returns empty. With a
    // user set, the folder is read from and written to that user's Arbeitsverzeichnis.
    void arbeitsordnerGehoertDemAnwender()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TEinstellungen e;
        e.SetArbeitsordner(QStringLiteral("/home/niemand"));
        QCOMPARE(e.GetArbeitsordner(), QString());

        db.admin(QStringLiteral("UPDATE anwender SET Arbeitsverzeichnis = '/home/demo' WHERE Name = 'demo'"));
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        QCOMPARE(e.GetArbeitsordner(), QStringLiteral("/home/demo"));
        e.SetArbeitsordner(QStringLiteral("/home/demo/Listen"));
        QCOMPARE(AktuellerAnwender()->GetArbeitsverzeichnis(), QStringLiteral("/home/demo/Listen"));
        SetzeAktuellenAnwender(nullptr);
    }

    // SetzeEinstellungen installs the object that Einstellungen() returns. Once nullptr has been
    // installed, Einstellungen() throws std::logic_error instead of returning null.
    void globaleEinstellungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        QCOMPARE(Einstellungen().GetName2(), QStringLiteral("Hauptstelle"));
        SetzeEinstellungen(nullptr);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Einstellungen());
    }

    // The stored value is checked through PasswortPruefen, not by comparing text. Setting the same
    // password again and setting an empty password both succeed.
    void passwortAendern()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        QVERIFY(PasswortAendern(QStringLiteral("demo"), QStringLiteral("Geheim 1")));
        const QString gespeichert = db.daten().oeffne(u"PasswortAbfrage", {{u"name", QStringLiteral("demo")}})
                                        .erste()
                                        .text(u"Passwort");
        QVERIFY(PasswortPruefen(QStringLiteral("Geheim 1"), gespeichert));
        // The same password again matches the row as well.
        QVERIFY(PasswortAendern(QStringLiteral("demo"), QStringLiteral("Geheim 1")));
        QVERIFY(PasswortAendern(QStringLiteral("demo"), QString()));
        // An unknown user gives false.
        QVERIFY(!PasswortAendern(QStringLiteral("niemand"), QStringLiteral("x")));
        db.admin(QStringLiteral("DROP TABLE anwender"));
        // Once the anwender table has been dropped, the call returns false instead of throwing.
        QVERIFY(!PasswortAendern(QStringLiteral("demo"), QStringLiteral("x")));
    }
};

QTEST_GUILESS_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
