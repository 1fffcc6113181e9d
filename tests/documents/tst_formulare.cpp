// The ten standard forms with the shipped templates for the demo project
// 834, read back from their PDF as pdftotext gives it: the key lines of each
// form with its options on and off, and no "$" placeholder left anywhere.

#include "Formularumgebung.h"
#include "documents/TStandardFormular.h"
#include "domain/Wohneinheit.h"
#include "platform/richtext/PdfAusgabe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Formularklassen;

namespace {

QString vorlagenordner()
{
    // The shipped templates, found relative to the test data folder given by DOMARO_TESTDATA at
    // compile time.
    return QStringLiteral(DOMARO_TESTDATA "/../../templates");
}

// The PDF's text as pdftotext reads it, once in reading order and once in
// the layout's rows, each with every run of blanks and line breaks made one
// blank (a line the layout wrapped still reads as one) and ligatures undone.
QString pdfText(const RtfDokument& dokument)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("formular.pdf"));
    QString fehler;
    // If writing the PDF fails, the returned text carries the reason. Every contains() check then
    // fails and prints it.
    if (!pdfausgabe::schreibe(*dokument.dokument(), dokument.seite(), pdf, {}, &fehler))
        return u"<kein PDF: " + fehler + u'>';
    QString text;
    // pdftotext runs twice, in reading order and with -layout. Both results are joined with " | ",
    // so an expected line passes if either order keeps it together.
    for (const QStringList& optionen : {QStringList{}, QStringList{QStringLiteral("-layout")}}) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), optionen + QStringList{pdf, QStringLiteral("-")});
        p.waitForFinished();
        // NFKC turns ligature characters back into plain letters, and simplified() makes every run
        // of whitespace one blank.
        text += QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified()
                + u" | ";
    }
    return text;
}

// The templates appended to the form's first one, each on a new page.
int seitenumbrueche(const QTextDocument& dokument)
{
    int anzahl = 0;
    // Counts the blocks that force a page break before them. Each template appended to the form
    // starts such a block.
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next())
        anzahl += bool(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    return anzahl;
}

// The content of form `nr` for unit `einheit`, all options on or all off,
// with the entries a clerk would make in the print parameters.
std::unique_ptr<TFormularInhalt> inhalt(TStandardFormular& engine, int nr, int einheit, bool an)
{
    // Builds the content type that belongs to each form number. Numbers above 8 fall to default: 9
    // gets the notary letter and any other number the buyer letter.
    std::unique_ptr<TFormularInhalt> i;
    switch (nr) {
    case 1: {
        auto f = std::make_unique<TFreistellungWE>();
        f->Einheitsbezeichnung = QStringLiteral("EG rechts");
        // The chained assignment sets all three options to `an` at once.
        f->GemarkungDrucken = f->StellplaetzeMitGrundbuch = f->ErklaerungGegenueberEinzelnem = an;
        if (an)
            f->Erklaerungsempfaenger = QStringLiteral("Sparkasse Kassel-Nord");
        i = std::move(f);
        break;
    }
    case 2: {
        auto f = std::make_unique<TFreistellungBV>();
        f->MitPreisliste = f->SchreibenAnNotar = f->Treuhandauflage = an;
        f->Zinssatz = QStringLiteral("15");
        f->Amtsgericht = f->GrundbuchVon = QStringLiteral("Kassel");
        f->Band = QStringLiteral("344");
        f->Blatt = QStringLiteral("1201-1212");
        f->Gemarkung = QStringLiteral("Wehlheiden");
        f->Flur = QStringLiteral("85");
        f->Flurstueck = QStringLiteral("6");
        f->NotarAnrede = QStringLiteral("Herrn Notar");
        f->NotarName = QStringLiteral("Dr. Heinrich Wendt");
        f->NotarStrasse = QStringLiteral("Ständeplatz 11");
        f->NotarOrt = QStringLiteral("34117 Kassel");
        f->Briefanrede = QStringLiteral("Sehr geehrter Herr Dr. Wendt");
        i = std::move(f);
        break;
    }
    case 3: {
        auto f = std::make_unique<TVorrangWE>();
        f->GemarkungDrucken = f->StellplaetzeMitGrundbuch = an;
        // The second subordination alone is ticked.
        f->Vorraenge = {{QString(), 0, QString(), 902, true}};
        i = std::move(f);
        break;
    }
    case 4: {
        auto f = std::make_unique<TPfand>();
        f->GemarkungDrucken = f->Einzelgrundbuch = an;
        i = std::move(f);
        break;
    }
    case 5: {
        auto f = std::make_unique<TLoeBew>();
        f->GemarkungDrucken = f->AuchEinzeln = an;
        i = std::move(f);
        break;
    }
    case 6: {
        auto f = std::make_unique<TSicherung>();
        f->GemarkungDrucken = f->SchreibenAnErwerber = f->SchreibenAnBautraeger = an;
        f->BankErwerber = QStringLiteral("Volksbank Nordhessen");
        f->Aktenzeichen = QStringLiteral("VB-4711");
        f->Darlehen = 120000;
        // The value date is loaded from the unit itself. Form 6 then prints the stored figure, for
        // example "bereits mit EUR 95.560,00" for 2225.
        f->Valuta = TWohneinheit::Laden(einheit)->Valuta;
        i = std::move(f);
        break;
    }
    case 7: {
        auto f = std::make_unique<TAuszAnspr>();
        f->Bankname1 = QStringLiteral("Volksbank Nordhessen eG");
        f->Bankname2 = QStringLiteral("Baufinanzierung");
        f->Strasse = QStringLiteral("Wilhelmsstraße 1");
        f->PLZOrt = QStringLiteral("34117 Kassel");
        f->Grundschuldbetrag = 120000;
        f->Aktenzeichen = QStringLiteral("VB-4711");
        i = std::move(f);
        break;
    }
    case 8: {
        auto f = std::make_unique<TBuergschaft>();
        f->Avalkonto = QStringLiteral("0152723780");
        f->Buergschaftsbetrag = 150250;
        f->Aktenzeichen = QStringLiteral("B-2225");
        // With `an`, only the second booking-voucher setting is on; without it, only the first.
        // The rows expect one appended page with the voucher and none without it.
        Einstellungen().SetBuchungsbeleg1(!an);
        Einstellungen().SetBuchungsbeleg2(an);
        i = std::move(f);
        break;
    }
    default: {
        auto f = nr == 9 ? std::make_unique<TSchreibenNotar>() : std::make_unique<TSchreibenErwerber>();
        f->Anrede = nr == 9 ? QStringLiteral("Herrn Notar") : QStringLiteral("Frau");
        f->Name = nr == 9 ? QStringLiteral("Wendt") : QStringLiteral("Weißenborn");
        f->Vorname = nr == 9 ? QStringLiteral("Dr. Heinrich") : QStringLiteral("Anna");
        f->StrassePostfach = nr == 9 ? QStringLiteral("Ständeplatz 11") : QStringLiteral("Friedrich-Ebert-Straße 88");
        f->PLZOrt = nr == 9 ? QStringLiteral("34117 Kassel") : QStringLiteral("34119 Kassel");
        f->Anlage = an;
        i = std::move(f);
    }
    }
    // This option decides whether the "Zur Kostenberechnung" sentence with the purchase price
    // appears, as the rows "4 mit" and "5 mit" expect.
    Einstellungen().SetKaufpreisPfandentlassung(an);
    const QString id = QString::number(einheit);
    // Forms 4, 5 and 8 also need the purchase price loaded. Any failed step returns nullptr, which
    // formular() rejects with QVERIFY(i).
    if (!engine.AllgemeineDatenEinfuegen(id, *i) || ((nr == 4 || nr == 5 || nr == 8) && !i->KaufpreisLaden(id)))
        return nullptr;
    return i;
}

}  // namespace

// Each row fills one form for one unit, replaces its placeholders and renders it to PDF. The row's
// texts are then checked against pdftotext's output.
class TstFormulare : public QObject {
    Q_OBJECT

    std::unique_ptr<Formularumgebung> umgebung;

private Q_SLOTS:
    void init()
    {
        BRAUCHT_DATENBANK();
        // A fresh Formularumgebung on the shipped templates for each row. cleanup() drops it
        // again, so no row sees another row's messages.
        umgebung = std::make_unique<Formularumgebung>(vorlagenordner());
        // Heft numbering, as the demo bank has it.
        Einstellungen().SetGrundbuchnummerierung1(false);
        Einstellungen().SetGrundbuchnummerierung2(true);
    }
    void cleanup() { umgebung.reset(); }

    void formular_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("an");
        QTest::addColumn<int>("einheit");
        QTest::addColumn<QStringList>("enthalten");
        QTest::addColumn<QStringList>("nichtEnthalten");
        QTest::addColumn<int>("angehaengt");

        // The "Heft" wording in these expectations depends on the Heft numbering set in init().
        const QStringList grundbuch{"Kassel, Band 344, Heft 1201"};
        const QStringList alleGrundbuecher{"Kassel, Band 344, Heft 1201", "Kassel, Band 344, Heft 1207",
                                           "Kassel, Band 344, Heft 1212"};
        const QString kostenwert = QStringLiteral("Zur Kostenberechnung wird als Wert des freigegebenen Anteils "
                                                  "EUR 150.250,00 angegeben.");
        // The columns are: form, options, unit, texts that must appear, texts that must not, and
        // the number of appended templates.
        QTest::newRow("1 ohne") << 1 << false << 2225
                                << (grundbuch + QStringList{"Weißenborn, Anna", "EG rechts, Stellplatz 1(1) , Garage 5(7)"})
                                << QStringList{"Heft 1207", "Gemarkung Wehlheiden", "gegenüber der"} << 0;
        QTest::newRow("1 mit") << 1 << true << 2225
                               << (alleGrundbuecher
                                   + QStringList{"Gemarkung Wehlheiden, Flur 85, Flurstück 6", "gegenüber der Sparkasse Kassel-Nord"})
                               << QStringList{} << 0;
        QTest::newRow("2 ohne") << 2 << false << 2225 << QStringList{"von Kassel, Band 344, Heft 1201-1212", "nebst 15% jährliche Zinsen"}
                                << QStringList{"Preisliste Einheiten", "Treuhand", "150.250,00"} << 0;
        // With all options on, form 2 prints both price lists and appends three templates.
        QTest::newRow("2 mit") << 2 << true << 2225
                               << QStringList{"EG rechts(1) 150.250,00", "EG links(2) 150.250,00", "1.OG rechts(3) 145.250,00",
                                              "1.OG links(4) 145.250,00", "2.OG rechts(5) 213.500,00", "2.OG links(6) 213.500,00",
                                              "Stellplatz 1(1) 3.000,00", "Stellplatz 2(2) 3.000,00", "Garage 2(3) 9.500,00",
                                              "Garage 3(5) 9.500,00", "Garage 4(6) 9.500,00", "Garage 5(7) 9.500,00",
                                              "Sehr geehrter Herr Dr. Wendt", "Preisliste Kfz-Stellplätze/Garagen"}
                               << QStringList{} << 3;
        QTest::newRow("3 ohne") << 3 << false << 2225 << (grundbuch + QStringList{"Volksbank Nordhessen", "EUR 25.000,00"})
                                << QStringList{"Sparkasse Kassel ", "Heft 1207"} << 0;
        QTest::newRow("3 mit") << 3 << true << 2225 << (alleGrundbuecher + QStringList{"Volksbank Nordhessen"})
                               << QStringList{"Sparkasse Kassel "} << 0;
        QTest::newRow("4 ohne") << 4 << false << 2225 << (alleGrundbuecher + QStringList{"Sondereigentum"})
                                << QStringList{"Kostenberechnung", "Gemarkung Wehlheiden"} << 0;
        QTest::newRow("4 mit") << 4 << true << 2225
                               << (alleGrundbuecher + QStringList{kostenwert, "Grundstück/e aus der Mithaft für"})
                               << QStringList{"Sondereigentum"} << 0;
        QTest::newRow("5 ohne") << 5 << false << 2225 << alleGrundbuecher << QStringList{"Kostenberechnung", "auch einzeln"} << 0;
        QTest::newRow("5 mit") << 5 << true << 2225 << QStringList{kostenwert, "auch einzeln für jedes der vorgenannten Grundbücher"}
                               << QStringList{} << 0;
        QTest::newRow("6 ohne") << 6 << false << 2225
                                << QStringList{"bereits mit EUR 95.560,00", "Volksbank Nordhessen", "120.000,00", "36071323"}
                                << QStringList{"Sehr geehrte"} << 0;
        QTest::newRow("6 mit") << 6 << true << 2225 << QStringList{"bereits mit EUR 95.560,00", "Lindenallee 14"}
                               << QStringList{} << 2;
        // Unit 2228 gives the "noch nicht" wording and no "bereits mit" line.
        QTest::newRow("6 noch nicht") << 6 << false << 2228 << QStringList{"noch nicht", "Hoffmann, Markus"}
                                      << QStringList{"bereits mit"} << 0;
        QTest::newRow("7") << 7 << false << 2225
                           << QStringList{"Volksbank Nordhessen eG", "120.000,00", "VB-4711", "1123/2002", "258.441.930"}
                           << QStringList{} << 0;
        QTest::newRow("8 ohne Beleg") << 8 << false << 2225
                                      << QStringList{"150.250,00", "B-2225/0152723780", "Weißenborn, Anna"}
                                      << QStringList{"Buchungsbeleg"} << 0;
        QTest::newRow("8 mit Beleg") << 8 << true << 2225 << QStringList{"B-2225/0152723780", "Buchungsbeleg", "0152723780"}
                                     << QStringList{} << 1;
        QTest::newRow("9") << 9 << true << 2225 << QStringList{"Wendt, Dr. Heinrich", "Weißenborn, Anna", "1123/2002", "Anlage"}
                           << QStringList{} << 0;
        QTest::newRow("10") << 10 << false << 2225 << QStringList{"Weißenborn, Anna", "14.08.2002", "Notar Dr. Heinrich Wendt"}
                            << QStringList{"Anlage"} << 0;
    }
    void formular()
    {
        QFETCH(int, nr);
        QFETCH(bool, an);
        QFETCH(int, einheit);
        QFETCH(QStringList, enthalten);
        QFETCH(QStringList, nichtEnthalten);
        QFETCH(int, angehaengt);

        TStandardFormular engine;
        const std::unique_ptr<TFormularInhalt> i = inhalt(engine, nr, einheit, an);
        QVERIFY(i);
        QVERIFY(engine.PlatzhalterErsetzen(nr, *i));
        // Filling the form must not show any message box. If it does, its text is printed as the
        // reason.
        QVERIFY2(umgebung->rekorder.gezeigt.isEmpty(), qPrintable(umgebung->rekorder.letzterText()));

        const QString text = pdfText(engine.GetText());
        for (const QString& teil : enthalten)
            QVERIFY2(text.contains(teil), qPrintable(teil + u" fehlt in: " + text));
        for (const QString& teil : nichtEnthalten)
            QVERIFY2(!text.contains(teil), qPrintable(teil + u" steht in: " + text));
        // Any "$word" left in the text is a placeholder that was not replaced.
        const QRegularExpressionMatch rest = QRegularExpression(QStringLiteral("\\$\\w+")).match(text);
        QVERIFY2(!rest.hasMatch(), qPrintable(rest.captured() + u" blieb stehen: " + text));
        // Form 8 names the bank only in its booking voucher.
        if (nr != 8 || an)
            QVERIFY2(text.contains(u"Nordhessische Baubank AG"), qPrintable(text));
        // The number of forced page breaks must equal the number of templates the row expects
        // appended.
        QCOMPARE(seitenumbrueche(*engine.GetText().dokument()), angehaengt);
    }
};

QTEST_MAIN(TstFormulare)
#include "tst_formulare.moc"
