// Record locks between two users on two connections.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauobjekt.h"
#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Erwerber.h"

#include <QTest>

// Two clerks at two desks: each has his own connection and login.
class Arbeitsplatz {
public:
    Arbeitsplatz(TestDatenbank& db, const QString& name) : daten_(db.weitereVerbindung()), name_(name) {}
    // Makes this desk the one the domain classes talk through.
    void aktiv()
    {
        setzeDaten(daten_.get());
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(name_));
    }
    TDaten& daten() { return *daten_; }

private:
    std::unique_ptr<TDaten> daten_;
    QString name_;
};

class TestSperren : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { SetzeAktuellenAnwender(nullptr); }

    void zweiAnwender()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));

        anna.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QString());
        bernd.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QStringLiteral("anna"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE locking = 'anna'")), 1);
        // Her own lock (left by a crash, say) does not stop her.
        anna.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QString());
        QVERIFY(TBautraeger::Entsperren(212));
        bernd.aktiv();
        QCOMPARE(TBautraeger::Sperren(212), QString());
        QVERIFY(rekorder.gezeigt.isEmpty());
    }

    void alleSperrbarenTabellen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        anna.aktiv();
        QCOMPARE(TBauvorhaben::Sperren(834), QString());
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        QCOMPARE(TErwerber::Sperren(190), QString());
        QCOMPARE(TBauvorhaben::Sperren(-1), QString());
        bernd.aktiv();
        QCOMPARE(TBauvorhaben::Sperren(834), QStringLiteral("anna"));
        QCOMPARE(TBauObjekt::Sperren(2225), QStringLiteral("anna"));
        QCOMPARE(TErwerber::Sperren(190), QStringLiteral("anna"));
    }

    // Both pass the first read; the conditional lock lets only one through
    // and the second read tells the other who holds the row.
    void wettlauf()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        QString berndErgebnis;
        bool einmal = false;
        anna.daten().setzeBeobachter([&](const Anweisung& a) {
            if (a.name != u"BautraegerSperren" || einmal)
                return;
            einmal = true;
            bernd.aktiv();
            berndErgebnis = TBautraeger::Sperren(212);
            anna.aktiv();
        });
        anna.aktiv();
        const QString annaErgebnis = TBautraeger::Sperren(212);
        anna.daten().setzeBeobachter(nullptr);
        QCOMPARE(berndErgebnis, QString());
        QCOMPARE(annaErgebnis, QStringLiteral("bernd"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bautraeger WHERE locking = 'bernd'")), 1);
    }

    void entsperrenOhneVerbindung()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        db.admin(QStringLiteral("DROP TABLE bautraeger"));
        QVERIFY(!TBautraeger::Entsperren(212));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Fehler beim Entsperren des Datensatzes."));
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler"));
    }

    void objekteEinesErwerbers()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna"));
        anna.aktiv();
        QCOMPARE(TErwerber::ObjekteSperren(190), QString());
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'")), 3);
        // Taking them again is no conflict with herself.
        QCOMPARE(TErwerber::ObjekteSperren(190), QString());
        TErwerber::ObjekteEntsperren(190);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
    }

    // One object held by another user: the bulk lock names him and takes
    // none of the others; the bulk release leaves his lock alone.
    void objekteEinesErwerbersBelegt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        Arbeitsplatz anna(db, QStringLiteral("anna")), bernd(db, QStringLiteral("bernd"));
        anna.aktiv();
        QCOMPARE(TBauObjekt::Sperren(2225), QString());
        bernd.aktiv();
        QCOMPARE(TErwerber::ObjekteSperren(190), QStringLiteral("anna"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'bernd'")), 0);
        TErwerber::ObjekteEntsperren(190);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE id = 2225 AND locking = 'anna'")), 1);
        anna.aktiv();
        QCOMPARE(TErwerber::ObjekteSperren(190), QString());
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'anna'")), 3);
    }
};

QTEST_GUILESS_MAIN(TestSperren)
#include "tst_sperren.moc"
