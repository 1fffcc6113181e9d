// The developer status report: the demo developer 212 as the PDF reads,
// the rounding of its figures, the order of the words in the shipped
// templates, the page breaks, the totals of projects without units, and the
// window's messages, buttons and keys.

#include "../shell/Dialoghilfen.h"
#include "Berichtshilfen.h"
#include "MeldungsRekorder.h"
#include "Schriften.h"
#include "TestDatenbank.h"

#include "documents/TSeitenAnsichtGUI.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "platform/richtext/RtfDokument.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/Seitenvorschau.h"
#include "reports/BTStatusBericht.h"
#include "reports/TBTStatusGUI.h"

#include <QLabel>
#include <algorithm>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

QString pdfVon(const TBTStatusGUI& gui, const QTemporaryDir& ordner)
{
    const QString pfad = ordner.filePath(QStringLiteral("status.pdf"));
    const auto fehler = gui.SpeichereAlsPdf(pfad);
    return fehler ? QString() : pfad;
}

// `anzahl` projects "Anlage 01", … of developer 212 with one unsold unit
// each; they sort before the demo project.
void anlagenEinfuegen(TestDatenbank& db, int anzahl)
{
    for (int i = 1; i <= anzahl; ++i) {
        const int id = 9000 + i;
        db.admin(QStringLiteral("INSERT INTO bauvorhaben (ID, Bezeichnung, BautraegerID, abgeschlossen, Avalprozent) "
                                "VALUES (%1, 'Anlage %2', 212, 'n', 0)")
                     .arg(id)
                     .arg(i, 2, 10, QChar(u'0')));
        db.admin(QStringLiteral("INSERT INTO bauobjekt (Nr, Bezeichnung, Typ, Kaufpreis, ErwerberID, WEID, "
                                "BauvorhabenID) VALUES (1, 'Haus', 'WE', 250000, 0, 0, %1)")
                     .arg(id));
    }
}

}  // namespace

class TestBTStatus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every case reads lines and page breaks of the printed report.
    void initTestCase() { PRUEFE_SCHRIFT("Arial"); }

    void cleanup()
    {
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
    }

    // Thousands of euros, halves to the even neighbour, never "-0"; the
    // balance marked (H) when negative, (S) when positive.
    void betraege_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("tausend");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("Guthaben") << -1499.0 << "-1" << "-1 (H)";
        QTest::newRow("Schuld halb") << 2500.0 << "2" << "2 (S)";
        QTest::newRow("halb ungerade") << 3500.0 << "4" << "4 (S)";
        QTest::newRow("Null") << 0.0 << "0" << "0";
        QTest::newRow("kleines Guthaben") << -400.0 << "0" << "0 (H)";
        QTest::newRow("Investition") << 668500.0 << "668" << "668 (S)";
        QTest::newRow("Tausender") << 1234567.0 << "1.235" << "1.235 (S)";
    }
    void betraege()
    {
        QFETCH(double, betrag);
        QFETCH(QString, tausend);
        QFETCH(QString, saldo);
        QCOMPARE(btstatus::Tausend(betrag), tausend);
        QCOMPARE(btstatus::Saldo(betrag), saldo);
    }

    // Each word is found from the caret on, exactly once and after the one
    // before it: no fixed text of a template holds a word after its place.
    void vorlagenHabenDieWoerterInIhrerReihenfolge_data()
    {
        const QStringList einheiten = {u"AVE"_qs,   u"VEKauf"_qs, u"VEfertig"_qs, u"VEangef"_qs,
                                       u"VEgezahlt"_qs, u"VEoffen"_qs, u"VErestlich"_qs, u"ANE"_qs,
                                       u"NEKauf"_qs, u"NEfertig"_qs, u"ANS"_qs, u"NSKauf"_qs};
        const QStringList kopf = {u"Bewert"_qs, u"Invest"_qs, u"Saldo"_qs, u"Avale"_qs};
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("woerter");
        QTest::newRow("Titel") << "BTStatusTitel.dat" << QStringList{u"$BT"_qs, u"$D"_qs};
        QTest::newRow("mit Einheiten") << "BTStatus.dat" << QStringList{u"Bauvorhaben"_qs} + kopf + einheiten;
        QTest::newRow("ohne Einheiten") << "BTStatusGS.dat" << QStringList{u"Bauvorhaben"_qs} + kopf;
        QTest::newRow("Summen") << "BTStatusEndeNeu.dat"
                                << kopf + einheiten + QStringList{u"ANG"_qs, u"Gkauf"_qs, u"BemBT"_qs};
    }
    void vorlagenHabenDieWoerterInIhrerReihenfolge()
    {
        QFETCH(QString, datei);
        QFETCH(QStringList, woerter);
        RtfDokument vorlage;
        QString fehler;
        QVERIFY2(vorlage.ladeDatei(QStringLiteral(DOMARO_VORLAGEN "/") + datei, &fehler), qPrintable(fehler));
        const QString text = vorlage.text();
        qsizetype caret = 0;
        for (const QString& wort : woerter) {
            const qsizetype stelle = text.indexOf(wort, caret, Qt::CaseInsensitive);
            QVERIFY2(stelle >= 0, qPrintable(wort + u" fehlt"));
            QVERIFY2(text.indexOf(wort, stelle + 1, Qt::CaseInsensitive) < 0,
                     qPrintable(wort + u" steht hinter seinem Platz noch einmal"));
            caret = stelle + wort.size();
        }
    }

    // Developer 212 with the demo project 834, as the printed report reads.
    void bautraeger212()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBautraeger(212);
        TBTStatusGUI gui;
        FortschrittsRekorder fortschritt;
        MeldungsRekorder rekorder;
        ImDialog schritte([](QDialog* fenster) {
            QCOMPARE(fenster->windowTitle(), QStringLiteral("Bauträgerstatus"));
            QVERIFY(fenster->findChild<RtfEditor*>()->isReadOnly());
        });
        gui.Zeige();
        QVERIFY(schritte.gesehen);
        QVERIFY(rekorder.gezeigt.isEmpty());
        // One run from 0 to 100, closed once at its end: the one project's
        // figures fill the first half, its block and the totals the second.
        QCOMPARE(fortschritt.werte, QList<int>({0, 50, 50, 100}));
        QCOMPARE(fortschritt.schliessungen, QList<qsizetype>({4}));

        QTemporaryDir ordner;
        const QStringList seiten = pdfSeiten(pdfVon(gui, ordner));
        QCOMPARE(seiten.size(), 1);
        const QString& text = seiten[0];
        for (const QString& teil : {
                 u"Bauträger: Neubau GmbH Wohnungsbau und Projektentwicklung"_qs,
                 QString(u"Stand: "_qs + datum::heute()),
                 u"Wohnpark Am Lindenhof GS-Wert 120 Disposition 668 Kontostand 161 (S) "
                 u"Bürgschaften 406 [80%]"_qs,
                 u"verkaufte Einheiten 5 873 573 555 507 48 318"_qs,
                 u"unverkaufte Einheiten 1 145 92 freie Stellplätze 1 10"_qs,
                 u"Summe der Bauvorhaben mit Einheiten GS-Wert 120 Disposition 668 Kontostand 161 "
                 u"Bürgschaften 406 "_qs,
                 u"Bauvorhaben ohne Einheiten: 0 Kontostand dieser Bauvorhaben in EUR: 0"_qs,
                 u"Bemerkung zum Bauträger Hausbank seit 1996. Geschäftsführer: Herr Dipl.-Ing. Walter Brückner "
                 u"Jahresabschluss 2001 liegt vor."_qs})
            QVERIFY2(text.contains(teil), qPrintable(u"fehlt: " + teil + u"\nin: " + text));
        // The totals carry no (S) and no percentage.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\d \\(S\\)"))), 1);
        QCOMPARE(text.count(u"[80%]"_qs), 1);
    }

    // A project without units takes the short block; its balance of
    // −400,00 EUR shows as "0 (H)" and enters only "Gkauf", in euros.
    void bauvorhabenOhneEinheiten()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        db.admin(QStringLiteral("INSERT INTO bauvorhaben (ID, Bezeichnung, BautraegerID, abgeschlossen, Avalprozent) "
                                "VALUES (9100, 'Grundstück Auestraße', 212, 'n', 0)"));
        db.admin(QStringLiteral("INSERT INTO bteinzahlung (Datum, Betrag, BauvorhabenID, Bezeichnung) "
                                "VALUES ('03.02.2003', 400, 9100, 'Einlage')"));
        Parzo().SetzeBautraeger(212);
        TBTStatusGUI gui;
        ImDialog schritte([](QDialog*) {});
        gui.Zeige();
        QVERIFY(schritte.gesehen);

        QTemporaryDir ordner;
        const QString text = pdfSeiten(pdfVon(gui, ordner)).join(u' ');
        QVERIFY2(text.contains(u"Grundstück Auestraße GS-Wert 0 Disposition 0 Kontostand 0 (H) "
                               u"Bürgschaften 0 [0%] ohne Einheiten"_qs),
                 qPrintable(text));
        QVERIFY(!text.contains(u"-0"_qs));
        QVERIFY(text.contains(u"Bauvorhaben ohne Einheiten: 1 Kontostand dieser Bauvorhaben in EUR: -400"_qs));
        // The totals are those of the demo project alone.
        QVERIFY(text.contains(u"Summe der Bauvorhaben mit Einheiten GS-Wert 120 Disposition 668 "
                              u"Kontostand 161 Bürgschaften 406 "_qs));
    }

    // The title and nine blocks fill the first page, ten blocks every
    // further one; the totals follow the last block without a page break.
    void seitenumbrueche_data()
    {
        QTest::addColumn<int>("anlagen");
        QTest::addColumn<QList<int>>("bloeckeJeSeite");
        QTest::newRow("zwölf Bauvorhaben") << 11 << QList<int>{9, 3};
        QTest::newRow("zwanzig Bauvorhaben") << 19 << QList<int>{9, 10, 1};
    }
    void seitenumbrueche()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, anlagen);
        QFETCH(QList<int>, bloeckeJeSeite);
        TestDatenbank db;
        BankeinstellungenLaden();
        anlagenEinfuegen(db, anlagen);
        Parzo().SetzeBautraeger(212);
        FortschrittsRekorder fortschritt;
        TBTStatusGUI gui;
        ImDialog schritte([](QDialog*) {});
        gui.Zeige();
        QVERIFY(schritte.gesehen);
        // One run: never back, from 0 to 100, closed once at its end.
        QCOMPARE(fortschritt.werte.first(), 0);
        QCOMPARE(fortschritt.werte.last(), 100);
        QVERIFY(std::is_sorted(fortschritt.werte.cbegin(), fortschritt.werte.cend()));
        QCOMPARE(fortschritt.schliessungen, QList<qsizetype>({fortschritt.werte.size()}));
        if (anlagen == 11)  // 50 + k ÷ 12 × 50 for block k, after the figures' half
            QCOMPARE(fortschritt.werte.mid(fortschritt.werte.size() - 12),
                     QList<int>({54, 58, 62, 66, 71, 75, 79, 84, 88, 92, 96, 100}));

        QTemporaryDir ordner;
        const QStringList seiten = pdfSeiten(pdfVon(gui, ordner));
        QCOMPARE(seiten.size(), bloeckeJeSeite.size());
        for (qsizetype s = 0; s < seiten.size(); ++s)
            QCOMPARE(seiten[s].count(QRegularExpression(QStringLiteral("GS-Wert \\d")))
                         - (s + 1 == seiten.size() ? 1 : 0),
                     bloeckeJeSeite[s]);
        QVERIFY(seiten.last().contains(u"Wohnpark Am Lindenhof"_qs));
        QVERIFY(seiten.last().contains(u"Summe der Bauvorhaben mit Einheiten"_qs));
        QVERIFY(seiten.first().contains(u"Anlage 09"_qs));
        QVERIFY(!seiten.first().contains(u"Anlage 10"_qs));
    }

    // The viewer sets the report's pages as the PDF prints them: for twenty
    // projects over three pages, the same text on every page.
    void ansichtWiePdf()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        BankeinstellungenLaden();
        anlagenEinfuegen(db, 19);
        Parzo().SetzeBautraeger(212);
        TBTStatusGUI gui;
        QStringList ansicht;
        ImDialog schritte([&ansicht](QDialog* fenster) { ansicht = ansichtSeiten(*fenster->findChild<RtfEditor*>()); });
        gui.Zeige();
        QVERIFY(schritte.gesehen);

        QTemporaryDir ordner;
        const QStringList pdf = pdfSeiten(pdfVon(gui, ordner));
        QCOMPARE(pdf.size(), 3);
        QCOMPARE(ansicht.size(), pdf.size());
        for (qsizetype s = 0; s < pdf.size(); ++s)
            QCOMPARE(ansicht[s], pdf[s]);
    }

    void meldungen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("symbol");
        QTest::newRow("Vorlage fehlt") << "Vorlage" << "Achtung!" << "Das Formular konnte nicht gefunden werden!"
                                       << int(Symbol::Warnung);
        QTest::newRow("kein Bauvorhaben") << "leer" << "Achtung"
                                          << "Zu dem gewählten Bauträger existiert noch kein Bauvorhaben!"
                                          << int(Symbol::Fehler);
    }
    void meldungen()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, fall);
        TestDatenbank db;
        BankeinstellungenLaden();
        QTemporaryDir ordner;
        if (fall == u"Vorlage") {
            QFile::copy(QStringLiteral(DOMARO_VORLAGEN "/BTStatus.dat"), ordner.filePath(QStringLiteral("BTStatus.dat")));
            Einstellungen().SetPfad(ordner.path());
            Parzo().SetzeBautraeger(212);
        } else {
            db.admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1, Name2) VALUES (300, 'Ohne Projekte', '')"));
            Parzo().SetzeBautraeger(300);
        }
        MeldungsRekorder rekorder;
        TBTStatusGUI gui;
        ImDialog schritte([](QDialog*) {});
        gui.Zeige();
        QVERIFY(!schritte.gesehen);
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(int, symbol);
        QCOMPARE(rekorder.letzterTitel(), titel);
        QCOMPARE(rekorder.letzterText(), text);
        QCOMPARE(int(rekorder.gezeigt.last().symbol), symbol);
    }

    // "Druckansicht" opens the page preview as the status report's; Enter
    // and Escape close the window like "zurück".
    void knoepfeUndTasten_data()
    {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void knoepfeUndTasten()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, taste);
        TestDatenbank db;
        BankeinstellungenLaden();
        Parzo().SetzeBautraeger(212);
        TBTStatusGUI gui;
        bool vorschauGesehen = false;
        bool zu = false;
        ImDialog schritte([&](QDialog* fenster) {
            ImDialog vorschau([&](QDialog* d) {
                auto* ansicht = qobject_cast<TSeitenAnsichtGUI*>(d);
                QVERIFY(ansicht);
                QCOMPARE(ansicht->Formular(), int(TSeitenAnsichtGUI::Bautraegerstatus));
                QCOMPARE(ansicht->vorschau()->seitenanzeige()->text(), QStringLiteral("Seite 1 von 1"));
                vorschauGesehen = true;
            });
            klicke(fenster, QStringLiteral("Druckansicht"));
            QTest::keyClick(fenster->findChild<RtfEditor*>(), Qt::Key(taste));
            zu = !fenster->isVisible();
        });
        gui.Zeige();
        QVERIFY(schritte.gesehen);
        QVERIFY(vorschauGesehen);
        QVERIFY(zu);
    }
};

QTEST_MAIN(TestBTStatus)
#include "tst_btstatus.moc"
