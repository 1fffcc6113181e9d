/*
 * Checks that DiagrammAnsicht saves and loads chart files. A round trip must give back an equal
 * Diagramm. The shipped fixture must load with known contents. Each damaged copy of that fixture
 * must give a specific German message and leave the chart set before the load unchanged. Both
 * speichere and lade return an empty QString on success and a message otherwise. All files are
 * written into m_ordner, one temporary directory shared by every test function of the object.
 */
#include "Beispieldiagramm.h"
#include "platform/chart/DiagrammAnsicht.h"

#include <QtTest>

class TestDiagrammDatei : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void speichernUndLadenGibtDasGleicheDiagramm();
    void mitgelieferteDateiLaden();
    void kaputteDateiLaesstDasDiagrammStehen_data();
    void kaputteDateiLaesstDasDiagrammStehen();
    void speichernInFehlendenOrdner();

private:
    // Reads the fixture's raw bytes. qFatal ends the whole run if they are missing, because every
    // damaged data row is built from them.
    static QByteArray muster();
    // Temporary directory for written files, removed together with the test object.
    QTemporaryDir m_ordner;
};

QByteArray TestDiagrammDatei::muster()
{
    QFile datei(QStringLiteral(DOMARO_TESTDATA "/chart/zahlungsuebersicht.PZD"));
    if (!datei.open(QIODevice::ReadOnly))
        qFatal("Fixture fehlt");
    return datei.readAll();
}

void TestDiagrammDatei::speichernUndLadenGibtDasGleicheDiagramm()
{
    Diagramm diagramm = beispieldiagramm();
    // Quotes, a backslash and an ampersand are characters a text file format must escape to read
    // them back unchanged.
    diagramm.setzeLegende(1, QStringLiteral("\"angef.\" Raten\\ & Co."));
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the round trip must keep the exact double for the
    // diagrams to compare equal.
    diagramm.setzeWert(0, 1, 0.1 + 0.2);
    diagramm.setzeWert(2, 3, 1234567890.07);
    diagramm.setzeWert(1, 4, -3.5);
    diagramm.setzeStil(Stil{false, false, true});
    diagramm.setzeFarbe(0, QColor(1, 2, 3));
    diagramm.setzeHintergrund(Qt::white, QColor(0xee, 0xee, 0xff));
    DiagrammAnsicht ansicht;
    ansicht.setzeDiagramm(diagramm);
    // Spaces and an umlaut in the file name check path handling on both save and load.
    const QString pfad = m_ordner.filePath(QStringLiteral("hin und zurück.PZD"));
    QCOMPARE(ansicht.speichere(pfad), QString());

    DiagrammAnsicht geladen;
    QCOMPARE(geladen.lade(pfad), QString());
    QCOMPARE(geladen.diagramm(), diagramm);
}

void TestDiagrammDatei::mitgelieferteDateiLaden()
{
    DiagrammAnsicht ansicht;
    QCOMPARE(ansicht.lade(QStringLiteral(DOMARO_TESTDATA "/chart/zahlungsuebersicht.PZD")), QString());
    const Diagramm& diagramm = ansicht.diagramm();
    QCOMPARE(diagramm.reihen(), 3);
    QCOMPARE(diagramm.punkte(), 2);
    // The label as stored in the fixture keeps its carriage return and umlaut.
    QCOMPARE(diagramm.beschriftung(0), QStringLiteral("WE 1 (1)\r(Müller)"));
    QCOMPARE(diagramm.legende(1), QStringLiteral("angef.Raten"));
    QCOMPARE(diagramm.wert(1, 0), 180000.5);
    QCOMPARE(diagramm.wert(2, 1), 410000.0);
    QCOMPARE(diagramm.farbe(2), QColor(0x1e, 0x63, 0xb4));
    // The fixture's axis: maximum 410000, step 50000, values shown in thousands.
    QCOMPARE(diagramm.achse(), (Wertachse{410000, 50000, 1000, QStringLiteral("Tsd. EUR")}));
    QCOMPARE(diagramm.stil(), (Stil{true, false, true}));
    QCOMPARE(diagramm.hintergrund(), QColor(0xd4, 0xd0, 0xc8));
    QCOMPARE(diagramm.innenfarbe(), QColor(Qt::white));
}

void TestDiagrammDatei::kaputteDateiLaesstDasDiagrammStehen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");

    const QByteArray gut = muster();
    // Copies the fixture and replaces text in it; QByteArray::replace changes every occurrence.
    // qFatal fires when the text is absent, so a changed fixture cannot silently test the
    // unmodified file.
    auto ersetzt = [&gut](const char* alt, const char* neu) {
        QByteArray inhalt = gut;
        if (!inhalt.contains(alt))
            qFatal("Fixture passt nicht zum Test: %s", alt);
        return inhalt.replace(alt, neu);
    };

    QTest::newRow("leer") << QByteArray() << "ist kein Parzo-Diagramm";
    // Sixteen binary bytes with embedded zeros; the explicit length keeps the bytes after the
    // first zero.
    QTest::newRow("Bild") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "ist kein Parzo-Diagramm";
    QTest::newRow("fremdes JSON") << QByteArray(R"({"format": "Tabelle", "version": 1})")
                                  << "ist kein Parzo-Diagramm";
    QTest::newRow("JSON-Liste") << QByteArray("[1, 2, 3]") << "ist kein Parzo-Diagramm";
    // The first half of the fixture, cut off mid-structure.
    QTest::newRow("abgeschnitten") << gut.left(gut.size() / 2) << "ist unvollständig oder beschädigt";
    QTest::newRow("neuere Version") << ersetzt(R"("version": 1)", R"("version": 2)")
                                    << "stammt aus einer neueren Programmversion (Format 2)";
    // Dropping the trailing comma as well keeps the rest syntactically intact, so only the missing
    // version is at fault.
    QTest::newRow("ohne Version") << ersetzt(R"("version": 1,)", "")
                                  << "ist beschädigt: die Formatversion fehlt";
    // The message counts series from 1 (Reihe 1), while the path form used below counts from 0
    // (reihen[0]).
    QTest::newRow("Wert fehlt") << ersetzt("[150000, 0]", "[150000]")
                                << "ist beschädigt: Reihe 1 hat 1 Werte, es gibt aber 2 Beschriftungen";
    QTest::newRow("Wert als Text") << ersetzt("[150000, 0]", R"([150000, "0"])")
                                   << "ist beschädigt: „reihen[0].werte[1]“ ist keine Zahl";
    // The fixture has 3 series; prepending one makes 4, one over the limit.
    QTest::newRow("vier Reihen")
        << ersetzt(R"("reihen": [)", R"("reihen": [{ "legende": "x", "farbe": "#000000", "werte": [1, 2] },)")
        << "ist beschädigt: es sind 1 bis 3 Reihen erlaubt, die Datei hat 4";
    QTest::newRow("Legende fehlt") << ersetzt(R"("legende": "Zahlungen")", R"("name": "Zahlungen")")
                                 << "ist beschädigt: der Eintrag „reihen[0].legende“ fehlt";
    QTest::newRow("Schritt null") << ersetzt(R"("schritt": 50000)", R"("schritt": 0)")
                                  << "ist beschädigt: die Wertachse ist unbrauchbar";
    QTest::newRow("Farbe") << ersetzt(R"("innen": "#ffffff")", R"("innen": "weiss")")
                           << "ist beschädigt: „weiss“ ist keine Farbe der Form #rrggbb";
    QTest::newRow("Schalter") << ersetzt(R"("abstand": true)", R"("abstand": "ja")")
                              << "ist beschädigt: „stil.abstand“ ist weder true noch false";
    QTest::newRow("Stil fehlt") << ersetzt(R"("stil":)", R"("stile":)")
                                << "ist beschädigt: der Eintrag „stil“ fehlt";
}

void TestDiagrammDatei::kaputteDateiLaesstDasDiagrammStehen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);

    // Each row writes its own file, named after its data tag, which may contain spaces.
    const QString pfad = m_ordner.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".PZD");
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();

    DiagrammAnsicht ansicht;
    // A known chart is set first so that it can be compared after the failed load.
    ansicht.setzeDiagramm(beispieldiagramm());
    const QString fehler = ansicht.lade(pfad);
    // Only part of the text is required; on failure the actual message is printed.
    QVERIFY2(fehler.contains(meldung), qPrintable(fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Datei „%1“ ").arg(pfad)), qPrintable(fehler));
    QCOMPARE(ansicht.diagramm(), beispieldiagramm());
}

void TestDiagrammDatei::speichernInFehlendenOrdner()
{
    DiagrammAnsicht ansicht;
    ansicht.setzeDiagramm(beispieldiagramm());
    // The subfolder does not exist and speichere is expected not to create it.
    const QString pfad = m_ordner.filePath(QStringLiteral("gibt es nicht/diagramm.PZD"));
    QCOMPARE(ansicht.speichere(pfad),
             QStringLiteral("Das Diagramm kann nicht unter „%1“ gespeichert werden.").arg(pfad));
    // A failed save leaves no file behind.
    QVERIFY(!QFile::exists(pfad));
    // Loading the missing path gives its own message and also keeps the chart.
    QCOMPARE(ansicht.lade(pfad), QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(pfad));
    QCOMPARE(ansicht.diagramm(), beispieldiagramm());
}

QTEST_MAIN(TestDiagrammDatei)
#include "tst_diagrammdatei.moc"
