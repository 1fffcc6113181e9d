// "Erwerbergrundbücher" of project 834 from the shipped template: a copy per
// unit, the progress a clerk watches, every placeholder filled (read back
// from the PDF), the viewer's pages as the PDF's, the page preview, and the
// missing template.

#include "FortschrittsRekorder.h"
#include "../editing/Fensterhilfen.h"
#include "../reports/Berichtshilfen.h"

#include "documents/TSeitenAnsichtGUI.h"
#include "landregister/TGrundbuchListeGUI.h"
#include "platform/core/Fortschritt.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/Seitenvorschau.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The pages of the document as pdftotext reads them.
QStringList pdfSeiten(const QTextDocument& dokument)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(u"liste.pdf"_qs);
    if (!pdfausgabe::schreibe(dokument, Seitenformat::a4(20), pdf))
        return {};
    QProcess lesen;
    lesen.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
    lesen.waitForFinished();
    return QString::fromUtf8(lesen.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}

}  // namespace

class TestGrundbuchliste : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;

private Q_SLOTS:
    void init()
    {
        meldungen = std::make_unique<MeldungsRekorder>();
        if (!TestDatenbank::verfuegbar())
            return;
        db = std::make_unique<TestDatenbank>();
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(u"anna"_qs));
        neueEinstellungen();
        Einstellungen().SetPfad(QStringLiteral(DOMARO_VORLAGEN));
        Parzo().SetzeBautraeger(int(db->zahl(u"SELECT BautraegerID FROM bauvorhaben WHERE ID = 834"_qs)));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }

    void cleanup()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
        meldungen.reset();
        db.reset();
    }

    void listeDesBauvorhabens834()
    {
        BRAUCHT_DATENBANK();
        FortschrittsRekorder fortschritt;
        TGrundbuchListeGUI liste;
        QVERIFY(liste.Erstellen());
        QVERIFY(meldungen->gezeigt.isEmpty());
        QCOMPARE(liste.windowTitle(), u"Erwerbergrundbücher"_qs);
        // From 0 %, one step per unit, closed at the end.
        QVERIFY2(fortschritt.werte.size() >= 6, qPrintable(QString::number(fortschritt.werte.size())));
        QCOMPARE(fortschritt.werte.mid(fortschritt.werte.size() - 6), (QList<int>{0, 17, 33, 50, 67, 83}));
        QVERIFY(fortschritt.geschlossen && !fortschritt.offen);  // closed after the last figure
        QVERIFY(liste.Anzeige()->isReadOnly());

        const QStringList seiten = pdfSeiten(*liste.Anzeige()->rtfDokument().dokument());
        QCOMPARE(seiten.size(), 6);
        QString seite2225;
        for (const QString& s : seiten) {
            QVERIFY(s.contains(u"Erwerbergrundbuch"_qs));
            QVERIFY2(!s.contains(u'$'), qPrintable(s));
            if (s.contains(u"EG rechts"_qs))
                seite2225 = s;
        }
        QVERIFY2(seite2225.contains(u"Stellplatz 1, Garage 5"_qs), qPrintable(seite2225));
        QVERIFY(seite2225.contains(u"900.000 EUR"_qs));
        QVERIFY(seite2225.contains(u"100.000 EUR"_qs));
        QVERIFY(seite2225.contains(u"1123/2002"_qs));
        QVERIFY(seite2225.contains(u"Weißenborn"_qs));
        QVERIFY(seite2225.contains(u"1201"_qs));
        QVERIFY(seite2225.contains(Parzo().GetBauvorhaben().Bezeichnung));
    }

    // The viewer sets each unit's copy as a row filled as text, the PDF the
    // document filled where each copy was appended: page by page they read
    // the same, also when the buyers' street brings a line break, a
    // placeholder that is filled after it, or a line that wraps. A copy
    // taller than a page breaks between its lines in print, so the viewer
    // then shows the document itself as print sets it.
    void ansichtWiePdf_data()
    {
        QTest::addColumn<QString>("strasse");  // SQL
        QTest::addColumn<bool>("alsZeilen");
        QTest::newRow("Vorlage") << QString() << true;
        QTest::newRow("Zeilenumbruch") << "CONCAT('Hauptstrasse 1', CHAR(13), CHAR(10), 'Hinterhaus')" << true;
        QTest::newRow("Platzhalter im Wert") << "'$bt-Weg $R1N'" << true;
        QTest::newRow("umbrechend") << "REPEAT('Lange Strasse ', 8)" << true;
        QTest::newRow("länger als eine Seite") << "REPEAT(CONCAT('Z', CHAR(10)), 50)" << false;
    }
    void ansichtWiePdf()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, strasse);
        QFETCH(bool, alsZeilen);
        if (!strasse.isEmpty())
            db->admin(u"UPDATE erwerber SET Strasse = "_qs + strasse
                      + u" WHERE ID IN (SELECT ErwerberID FROM bauobjekt WHERE BauvorhabenID = 834)"_qs);
        TGrundbuchListeGUI liste;
        QVERIFY(liste.Erstellen());
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        RtfEditor& ansicht = *liste.Anzeige();
        ansicht.document()->pageCount();
        if (alsZeilen) {
            QCoreApplication::processEvents();
            QVERIFY(ansicht.document()->findChild<Tabellenzeilen*>());
        } else {
            QTRY_VERIFY(!ansicht.document()->findChild<Tabellenzeilen*>());
        }
        const QStringList seiten = ansichtSeiten(ansicht);

        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(u"liste.pdf"_qs);
        QVERIFY(pdfausgabe::schreibe(*ansicht.rtfDokument().dokument(), Seitenformat::a4(20), pdf));
        const QStringList gedruckt = pdfSeiten(pdf);
        QVERIFY(gedruckt.size() >= 6);
        QCOMPARE(seiten.size(), gedruckt.size());
        if (!alsZeilen) {
            // Set on the screen's pixels, the copy's lines are a little
            // taller or shorter than in print, where it breaks between them.
            QCOMPARE(seiten.join(u' '), gedruckt.join(u' '));
            return;
        }
        for (qsizetype s = 0; s < gedruckt.size(); ++s)
            QCOMPARE(seiten[s], gedruckt[s]);
    }

    // "Druckansicht" opens the page preview for the land register list at
    // page 1, also on a computer without a printer.
    void druckansicht()
    {
        BRAUCHT_DATENBANK();
        TGrundbuchListeGUI liste;
        QVERIFY(liste.Erstellen());
        QVERIFY(liste.Druckansicht()->isEnabled());
        int besitzer = 0;
        QString seite;
        bool pdf = false;
        ImDialog im([&](QDialog* d) {
            auto* vorschau = qobject_cast<TSeitenAnsichtGUI*>(d);
            QVERIFY(vorschau);
            besitzer = vorschau->Formular();
            seite = vorschau->vorschau()->seitenanzeige()->text();
            pdf = vorschau->vorschau()->pdfknopf()->isVisibleTo(vorschau);
        });
        QVERIFY(liste.DruckansichtClick());
        QVERIFY(im.gesehen);
        QCOMPARE(besitzer, 2);
        QCOMPARE(seite, u"Seite 1 von 6"_qs);
        QVERIFY(pdf);
    }

    void ohneVorlage()
    {
        BRAUCHT_DATENBANK();
        QTemporaryDir leer;
        Einstellungen().SetPfad(leer.path());
        ImFenster im([](QDialog*) {});
        TGrundbuchListeGUI liste;
        liste.Zeige();
        QVERIFY(!im.gesehen);
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(meldungen->letzterText(), u"Das Formular konnte nicht gefunden werden!"_qs);
        QCOMPARE(meldungen->letzterTitel(), u"Achtung!"_qs);
    }

    // Every placeholder of the table, in its order, and nothing else.
    void platzhalter()
    {
        const auto& p = TGrundbuchListeGUI::Platzhalter();
        QCOMPARE(int(p.size()), 17 + 12 + 12 + 1);
        QCOMPARE(p.front(), (std::pair{u"$BT"_qs, 1}));
        QCOMPARE(p[3], (std::pair{u"$OS"_qs, 0}));
        QCOMPARE(p[17], (std::pair{u"$R1N"_qs, 18}));
        QCOMPARE(p[28], (std::pair{u"$R6B"_qs, 29}));
        QCOMPARE(p[29], (std::pair{u"$V1D"_qs, 34}));
        QCOMPARE(p[40], (std::pair{u"$V4N"_qs, 45}));
        QCOMPARE(p.back(), (std::pair{u"$PE"_qs, 17}));
        // The shipped template uses every one of them.
        QFile vorlage(QStringLiteral(DOMARO_VORLAGEN "/ListeGrund.dat"));
        QVERIFY(vorlage.open(QIODevice::ReadOnly));
        const QByteArray inhalt = vorlage.readAll();
        for (const auto& [platzhalter, feld] : p)
            QVERIFY2(inhalt.contains(platzhalter.toLatin1()), qPrintable(platzhalter));
    }
};

QTEST_MAIN(TestGrundbuchliste)
#include "tst_grundbuchliste.moc"
