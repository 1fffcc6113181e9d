// Units, parking objects, buyers and their links: contracts, land register
// entries, payments, and the write-back when they are released.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Erwerber.h"
#include "domain/Garage.h"
#include "domain/Grundbucheintrag.h"
#include "domain/Institut.h"
#include "domain/Kaufvertrag.h"
#include "domain/Rate.h"
#include "domain/Speicherschalter.h"
#include "domain/Wohneinheit.h"

#include <QTest>

class TestObjekte : public QObject {
    Q_OBJECT

    static void alleSchalter(bool an)
    {
        Speicherschalter().SetErwerberSpeichern(an);
        Speicherschalter().SetBauobjektSpeichern(an);
        Speicherschalter().SetGewerkSpeichern(an);
        Speicherschalter().SetRateSpeichern(an);
    }

private Q_SLOTS:
    void cleanup() { alleSchalter(false); }

    void einheitLaden()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2229);
        QVERIFY(e);
        QCOMPARE(e->Bezeichnung, QStringLiteral("2.OG rechts"));
        QCOMPARE(e->Kaufpreis, 213500.0);
        QCOMPARE(e->Flaeche, 115.0);
        QCOMPARE(e->Valuta, 200000.0);
        QVERIFY(e->MaBV);
        QCOMPARE(e->MaBVProzent(1), 30.0);
        QCOMPARE(e->GZR, QStringLiteral("1234444455667"));
        QCOMPARE(e->KaufpreisStellplaetze(), 9500.0);
        QCOMPARE(e->StellplaetzeHolen().size(), size_t(1));
        QVERIFY(!TWohneinheit::Laden(999999));
        // A unit without parking and a missing MaBV flag.
        db.admin(QStringLiteral("UPDATE bauobjekt SET MaBV = NULL WHERE ID = 2228"));
        const auto ohne = TWohneinheit::Laden(2228);
        QCOMPARE(ohne->KaufpreisStellplaetze(), 0.0);
        QVERIFY(ohne->MaBV);
    }

    // A buyer lists a unit, also one typed "WE " with a blank, among his
    // units and a "PA" object among his parking objects.
    void erwerberMitObjekten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("UPDATE bauobjekt SET Typ = 'PA' WHERE ID = 2231"));
        db.admin(QStringLiteral("UPDATE bauobjekt SET Typ = 'WE ' WHERE ID = 2225"));
        TErwerber erwerber(190);
        QCOMPARE(erwerber.Name1, QStringLiteral("Weißenborn"));
        QCOMPARE(erwerber.Wohneinheiten().size(), size_t(1));
        QCOMPARE(erwerber.Wohneinheiten()[0]->ID, 2225);
        QCOMPARE(erwerber.Stellplaetze().size(), size_t(2));
        QCOMPARE(erwerber.Wohneinheiten()[0]->Kaufvertrag().Nr, QStringLiteral("1123/2002"));
        QCOMPARE(erwerber.Wohneinheiten()[0]->Grundbucheintrag().Vorrangseinraeumungen().size(), size_t(2));
    }

    // The buyer screens ask for a name; the domain stores and lists a buyer
    // without one all the same, and nothing trips over the empty texts.
    void erwerberOhneNamen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TErwerber leer;
        QVERIFY(leer.Einfuegen());
        const int id = Daten().LastInsertId().toInt();
        QCOMPARE(Institut().ErwerberListe().value(0).Eintrag, QStringLiteral(", "));
        QCOMPARE(Institut().ErwerberName(id), QStringLiteral(" "));
        TErwerber geladen(id);
        QVERIFY(geladen.Wohneinheiten().empty());
        QVERIFY(Institut().ErwerberLoeschenFallsFrei(id));
    }

    // A missing contract or land register entry reads as empty; loading
    // writes nothing, the first write makes the row, once.
    void kaufvertragEntstehtBeimSchreiben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("DELETE FROM kaufvertrag WHERE BauobjektID = 2804"));
        db.admin(QStringLiteral("DELETE FROM grundbucheintrag WHERE BauobjektID = 2804"));
        int vertrag = 0;
        {
            const auto e = TWohneinheit::Laden(2804);
            e->VerknuepfungenLaden(true);
            QCOMPARE(e->Kaufvertrag().ID, 0);
            QVERIFY(!e->Kaufvertrag().MaBValt);
            QCOMPARE(e->Erwerber().ID, TErwerber::platzhalterID);
            QVERIFY(e->ZahlungenLesen().isEmpty());
            QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2804")), 0);
            QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2804")), 0);
            e->Kaufvertrag().Notar = QStringLiteral("Notarin Kluge");
            e->Kaufvertrag().Speichern();
            vertrag = e->Kaufvertrag().ID;
            QVERIFY(vertrag > 0);
            e->Kaufvertrag().Speichern();
            e->Grundbucheintrag().GrundschuldHinzufuegen(1, QStringLiteral("Gesamtgrundschuld"), 900000);
            e->Grundbucheintrag().VorrangseinraeumungHinzufuegen(QStringLiteral("01.03.2003"),
                                                                 QStringLiteral("Landesbank"), 5000);
        }
        const auto wieder = TWohneinheit::Laden(2804);
        QCOMPARE(wieder->Kaufvertrag().ID, vertrag);
        QCOMPARE(wieder->Kaufvertrag().Notar, QStringLiteral("Notarin Kluge"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2804")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE BauobjektID = 2804")), 1);
        QCOMPARE(wieder->Grundbucheintrag().Grundschulden().size(), size_t(1));
        QCOMPARE(wieder->Grundbucheintrag().Vorrangseinraeumungen().size(), size_t(1));
    }

    // With the switch on, an untouched missing contract stays missing; one
    // that was filled in is made on release.
    void fehlenderVertragBeimFreigeben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        db.admin(QStringLiteral("DELETE FROM kaufvertrag WHERE BauobjektID IN (2804, 2805)"));
        {
            const auto leer = TWohneinheit::Laden(2804);
            leer->VerknuepfungenLaden(false);
            const auto gefuellt = TGarage::Laden(2805);
            gefuellt->Kaufvertrag().Nr = QStringLiteral("77/2003");
            alleSchalter(true);
        }
        alleSchalter(false);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2804")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE BauobjektID = 2805 "
                                        "AND Nr = '77/2003'")),
                 1);
    }

    void zahlungenSpeichern()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2225);
        TEinzahlungenListe liste = e->ZahlungenLesen();
        QCOMPARE(liste.size(), 3);
        QCOMPARE(e->SummeZahlungen(), 95560);
        liste[0].Betrag = 51000;                       // changed
        liste[1].Bemerkung = QStringLiteral("---");     // deleted
        liste.append({-1, QStringLiteral("01.02.2003"), 1234.5, QStringLiteral("neu")});
        liste.append({-1, QStringLiteral("02.02.2003"), 99, QStringLiteral("---")});  // never stored
        QVERIFY(e->ZahlungenSpeichern(liste));
        const TEinzahlungenListe neu = e->ZahlungenLesen();
        QCOMPARE(neu.size(), 3);
        QCOMPARE(e->SummeZahlungen(), 77794);  // 77.794,50 in whole euros, halves to even
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE Bemerkung = '---'")), 0);
    }

    void zahlungenAllesOderNichts()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        const auto e = TWohneinheit::Laden(2225);
        TEinzahlungenListe liste = e->ZahlungenLesen();
        liste[0].Betrag = 1;
        liste.append({-1, QStringLiteral("01.02.2003"), 5, QString(300, u'x')});  // remark too long
        QVERIFY(!e->ZahlungenSpeichern(liste));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        QCOMPARE(e->SummeZahlungen(), 95560);
    }

    void preisAenderungLaesstRatenStehen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        auto e = TWohneinheit::Laden(2228);
        e->Kaufpreis = 200000;
        e->Buergschaft = 50000;
        QVERIFY(e->Aktualisieren());
        QCOMPARE(db.zahl(QStringLiteral("SELECT Kaufpreis FROM bauobjekt WHERE ID = 2228")), 200000);
        QCOMPARE(db.zahl(QStringLiteral("SELECT SUM(Betrag) FROM rate WHERE BauobjektID = 2228")), 145250);
    }

    void garageEinfuegen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TGarage g(8, 2225, 190, 12000, QStringLiteral("Tiefgarage 1"), QStringLiteral("TG"));
        g.BauvorhabenID = 834;
        QVERIFY(g.Einfuegen());
        QVERIFY(g.ID > 0);
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM gewerk WHERE BauobjektID = " + QString::number(g.ID)), 0);
        g.Kaufpreis = 12500;
        QVERIFY(g.Aktualisieren());
        QCOMPARE(TGarage::Laden(g.ID)->Kaufpreis, 12500.0);
        QCOMPARE(TGarage::TypText(QStringLiteral("TG")), QStringLiteral("Tiefgarage"));
    }

    // Released with the switches off, nothing changed is written.
    void ohneSchalterWirdNichtsGeschrieben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        {
            TErwerber erwerber(190);
            erwerber.Name1 = QStringLiteral("Geändert");
            erwerber.Wohneinheiten()[0]->Kaufvertrag().Notar = QStringLiteral("Geändert");
            auto raten = RatenHolen(*erwerber.Wohneinheiten()[0]);
            raten[5]->Angefordert = true;
        }
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE Name1 = 'Geändert'")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE Notar = 'Geändert'")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM rate WHERE BauobjektID = 2225 AND Angefordert = 'j'")), 3);
    }

    // With the switches on, one release writes the buyer first, then every
    // contract and land register entry of his objects.
    void mitSchalternErwerberZuerst()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        QStringList reihenfolge;
        {
            TErwerber erwerber(190);
            erwerber.Name1 = QStringLiteral("Weißenborn-Kluge");
            erwerber.Wohneinheiten()[0]->Kaufvertrag().Notar = QStringLiteral("Notarin Kluge");
            erwerber.Stellplaetze()[0]->Grundbucheintrag().Blatt = QStringLiteral("9999");
            db.daten().setzeBeobachter([&](const Anweisung& a) { reihenfolge.append(a.name); });
            alleSchalter(true);
        }
        db.daten().setzeBeobachter(nullptr);
        QCOMPARE(reihenfolge.value(0), QStringLiteral("ErwerberAktualisieren"));
        QVERIFY(reihenfolge.contains(u"KaufvertragAktualisieren"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE Name1 = 'Weißenborn-Kluge'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM kaufvertrag WHERE Notar = 'Notarin Kluge'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE Blatt = '9999'")), 1);
    }

    void grundbucheintragPflegen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2226);
        TGrundbucheintrag& g = e->Grundbucheintrag();
        QCOMPARE(g.Grundschulden().size(), size_t(1));
        QVERIFY(g.Vorrangseinraeumungen().empty());
        const int id = g.VorrangseinraeumungHinzufuegen(QStringLiteral("01.03.2003"),
                                                        QStringLiteral("Genossenschaftsbank Nordhessen eG"), 7500);
        QCOMPARE(g.Vorrangseinraeumungen().back()->Name, QStringLiteral("Genossenschaftsbank "));
        QCOMPARE(db.zahl(u"SELECT LENGTH(Name) FROM vorrangseinraeumung WHERE ID = " + QString::number(id)), 20);
        g.GrundschuldHinzufuegen(2, QStringLiteral("Zusatz"), 1000);
        g.GrundschuldEntfernen(1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundschuld WHERE Bemerkung = 'Zusatz'")), 0);
        QCOMPARE(g.Grundschulden().size(), size_t(1));
    }

    // The column holds 20 characters; an emoji counts as one of them.
    void vorrangNameAufZeichenGekuerzt_data()
    {
        const QString emoji = QString::fromUtf8("🏦");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("20 Zeichen, Emoji am Ende") << QString(u"Sparkasse Nord ABC " + emoji)
                                                    << QString(u"Sparkasse Nord ABC " + emoji);
        QTest::newRow("20 Emoji") << emoji.repeated(20) << emoji.repeated(20);
        QTest::newRow("Emoji hinter dem Schnitt") << QString(u"Sparkasse Nord ABCD" + emoji + emoji)
                                                   << QString(u"Sparkasse Nord ABCD" + emoji);
    }

    void vorrangNameAufZeichenGekuerzt()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, name);
        QFETCH(QString, gespeichert);
        TestDatenbank db;
        const auto e = TWohneinheit::Laden(2226);
        const int id = e->Grundbucheintrag().VorrangseinraeumungHinzufuegen(QStringLiteral("01.03.2003"), name, 7500);
        QCOMPARE(e->Grundbucheintrag().Vorrangseinraeumungen().back()->Name, gespeichert);
        const auto wieder = TWohneinheit::Laden(2226);
        QCOMPARE(wieder->Grundbucheintrag().Vorrangseinraeumungen().back()->Name, gespeichert);
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM vorrangseinraeumung WHERE ID = " + QString::number(id)), 1);
    }
};

QTEST_GUILESS_MAIN(TestObjekte)
#include "tst_objekte.moc"
