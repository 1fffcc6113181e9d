// The application root, developers and projects with their collections.

#include "FortschrittsRekorder.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Bauobjekt.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Garage.h"
#include "domain/Institut.h"
#include "domain/Kaufvertrag.h"
#include "domain/Kostenposition.h"
#include "domain/Parzo.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Fortschritt.h"

#include <QTest>

class TestBauvorhaben : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leereAuswahlVorDerWahl()
    {
        // This test needs no database; before any choice is made, the empty developer and project
        // are returned.
        TParzo parzo;
        QCOMPARE(parzo.GetBautraeger().Name1, QString());
        QCOMPARE(parzo.GetBauvorhaben().Bezeichnung, QString());
        QCOMPARE(parzo.GetBauvorhaben().ErbBau, QString());
        QVERIFY(!parzo.IstBauvorhabenGewaehlt());
    }

    void wahlImWurzelobjekt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TParzo parzo;
        parzo.SetzeBautraeger(212);
        QCOMPARE(parzo.GetBautraeger().Name1, QStringLiteral("Neubau GmbH"));
        QCOMPARE(parzo.GetBautraeger().GewerkZuRate, QStringLiteral("1234444455667"));
        // The project is handed over as a unique_ptr, so parzo owns it.
        parzo.SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        QVERIFY(parzo.IstBauvorhabenGewaehlt());
        QCOMPARE(parzo.GetBauvorhaben().Bezeichnung, QStringLiteral("Wohnpark Am Lindenhof"));
        // LoeseBauvorhaben returns a result that tests true and leaves no project selected.
        // GibBauvorhabenFrei clears the selection as well.
        const auto geloest = parzo.LoeseBauvorhaben();
        QVERIFY(geloest);
        QVERIFY(!parzo.IstBauvorhabenGewaehlt());
        QCOMPARE(parzo.GetBauvorhaben().Bezeichnung, QString());
        parzo.SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        parzo.GibBauvorhabenFrei();
        QVERIFY(!parzo.IstBauvorhabenGewaehlt());
    }

    void bauvorhabenListe()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TBautraeger bt(212);
        // true lists running projects and false lists closed ones. Developer 212 has only project
        // 834, which is running; its ID is compared as text.
        const TBauvorhabenEintragListe laufend = bt.BauvorhabenListe(true);
        QCOMPARE(laufend.size(), 1);
        QCOMPARE(laufend[0].ID, QStringLiteral("834"));
        QCOMPARE(laufend[0].Einheiten, 6);
        QCOMPARE(laufend[0].BV_Konto, QStringLiteral("258.441.930"));
        QVERIFY(bt.BauvorhabenListe(false).isEmpty());
        // A project that is neither running nor closed is listed by neither.
        db.admin(QStringLiteral("UPDATE bauvorhaben SET abgeschlossen = NULL"));
        QVERIFY(bt.BauvorhabenListe(true).isEmpty());
        QVERIFY(bt.BauvorhabenListe(false).isEmpty());
    }

    void bauvorhabenSpeichern()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TBauvorhaben neu;
        neu.Bezeichnung = QStringLiteral("Stadtvillen Süd");
        neu.ErbBau = QStringLiteral("j");
        neu.GZR = QStringLiteral("1233444455667");
        neu.BautraegerID = 212;
        neu.Abgeschlossen = QStringLiteral("n");
        neu.Avalprozent = 70;
        // A fractional amount must survive the round trip. An account number that was never set
        // reads back as "0".
        neu.DispoBaukonto().SetEigenfinanzierung(250000.5);
        QVERIFY(neu.Einfuegen());
        const int id = Daten().LastInsertId().toInt();
        TBauvorhaben geladen(id);
        QCOMPARE(geladen.Bezeichnung, QStringLiteral("Stadtvillen Süd"));
        QCOMPARE(geladen.DispoBaukonto().GetEigenfinanzierung(), 250000.5);
        QCOMPARE(geladen.DispoBaukonto().GetDispoBaukontoNr(), QStringLiteral("0"));
        // Closing the project moves it into the list of closed projects, which is checked below
        // through a fresh TBautraeger.
        geladen.Abgeschlossen = QStringLiteral("j");
        geladen.MEDivisor = 1000;
        QVERIFY(geladen.Aktualisieren());
        QCOMPARE(TBauvorhaben(id).MEDivisor, 1000);
        QCOMPARE(TBautraeger(212).BauvorhabenListe(false).size(), 1);
        QVERIFY(geladen.Loeschen());
        QCOMPARE(db.zahl(u"SELECT COUNT(*) FROM bauvorhaben WHERE ID = " + QString::number(id)), 0);
    }

    void sammlungen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TBauvorhaben p(834);
        // Project 834 has 10 cost items and 6 units, ordered by Nr, so index 2 is "1.OG rechts".
        QCOMPARE(p.KostenpositionenLaden().size(), size_t(10));
        const auto& einheiten = p.WohneinheitenLaden();
        QCOMPARE(einheiten.size(), size_t(6));
        QCOMPARE(einheiten[2]->Bezeichnung, QStringLiteral("1.OG rechts"));  // by Nr
        QCOMPARE(p.StellplaetzeLaden().size(), size_t(6));
        QCOMPARE(p.StellplaetzeDerWohneinheit(2225).size(), size_t(2));
        // The 6 parking objects split into 4 garages and 2 Stellplätze, with no underground or
        // other types.
        QCOMPARE(p.ZaehleGaragen(), 4);
        QCOMPARE(p.ZaehleStellplaetze(), 2);
        QCOMPARE(p.ZaehleTiefgaragen(), 0);
        QCOMPARE(p.ZaehleSonstige(), 0);
        QCOMPARE(Institut().BautraegerListe().size(), 1);
        QCOMPARE(Institut().ErwerberListe().value(0).Eintrag, QStringLiteral("Hoffmann, Markus"));
        QCOMPARE(Institut().ErwerberName(175), QStringLiteral("Meier Claudia"));
        QCOMPARE(Institut().ErwerberDerWohneinheit(2225), 190);
        QCOMPARE(Institut().StandardGZR(), QStringLiteral("1233444455667"));
    }

    // Three units and three parking objects: 1/6 … 6/6 of the way.
    void fortschrittBeimLaden()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Removing three units and three parking objects leaves six objects. Progress starts at 1
        // and then reports k/6 rounded: 16.7 becomes 17, then 33, 50, 67, 83 and 100.
        db.admin(QStringLiteral("DELETE FROM bauobjekt WHERE ID IN (2228, 2229, 2297, 2236, 2618, 2232)"));
        TBauvorhaben p(834);
        FortschrittsRekorder protokoll;
        QCOMPARE(p.BauobjekteLaden(true, true).size(), size_t(6));
        QCOMPARE(protokoll.werte, (QList<int>{1, 17, 33, 50, 67, 83, 100}));
        QVERIFY(protokoll.geschlossen);
        // The first loaded object comes with its purchase contract, ID 601.
        QCOMPARE(p.Bauobjekte()[0]->Kaufvertrag().ID, 601);
    }

    void freistellungsdatum()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        // Every one of the 12 land register entries of project 834 gets the date.
        TBauvorhaben(834).FreistellungsdatumSetzen(QStringLiteral("01.04.2003"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM grundbucheintrag WHERE "
                                        "Freistellungsverpflichtungsdatum = '01.04.2003'")),
                 12);
    }

    void ladefehler()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TBauvorhaben p(834);
        // The project is loaded before the drop, so only the later collection loads fail.
        db.admin(QStringLiteral("DROP TABLE bauobjekt"));
        QVERIFY(p.WohneinheitenLaden().empty());
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Erzeugen der Bauobjekte!"));
        db.admin(QStringLiteral("DROP TABLE kostenposition"));
        QVERIFY(p.KostenpositionenLaden().empty());
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Erzeugen der Kostenpositionen!"));
        // Counting garages fails as well once bauobjekt is gone; it returns 0 and shows the
        // general data message.
        QCOMPARE(p.ZaehleGaragen(), 0);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
    }
};

QTEST_GUILESS_MAIN(TestBauvorhaben)
#include "tst_bauvorhaben.moc"
