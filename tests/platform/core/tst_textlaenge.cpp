// Texts cut to a column's length in characters, never inside a surrogate pair.

#include "platform/core/Textlaenge.h"

#include <QTest>

// Every row of kuerze_data runs through kuerze, which checks the exact cut text and, separately,
// that its character count is within the length.
class TestTextlaenge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kuerze_data()
    {
        // The emoji is one character stored as two UTF-16 code units, so the rows with it separate
        // counting characters from counting QString units.
        const QString emoji = QString::fromUtf8("😀");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("kurz genug") << "Sparkasse" << 20 << "Sparkasse";
        QTest::newRow("Umlaute") << "Grünstraße-Höfe" << 5 << "Grüns";
        QTest::newRow("20 Zeichen, Emoji am Ende")
            << QString(u"Sparkasse Nord ABC " + emoji) << 20 << QString(u"Sparkasse Nord ABC " + emoji);
        // "Sparkasse Nord ABCD" has 19 characters, so the first emoji fits as the 20th and the
        // second is dropped whole instead of being split.
        QTest::newRow("Emoji als 21. Zeichen")
            << QString(u"Sparkasse Nord ABCD" + emoji + emoji) << 20 << QString(u"Sparkasse Nord ABCD" + emoji);
        QTest::newRow("20 Emoji") << emoji.repeated(20) << 20 << emoji.repeated(20);
        QTest::newRow("25 Emoji") << emoji.repeated(25) << 20 << emoji.repeated(20);
        // A lone high surrogate counts as one character, so with length 2 only "a" follows it.
        QTest::newRow("einzelne Hälfte bleibt ein Zeichen") << QString(QChar(0xD83D)) + u"ab" << 2
                                                             << QString(QChar(0xD83D)) + u"a";
        QTest::newRow("leer") << "" << 20 << "";
        QTest::newRow("Länge 0") << "abc" << 0 << "";
    }

    void kuerze()
    {
        QFETCH(QString, text);
        QFETCH(int, laenge);
        QFETCH(QString, ergebnis);
        const QString gekuerzt = textlaenge::kuerze(text, laenge);
        QCOMPARE(gekuerzt, ergebnis);
        QVERIFY(textlaenge::zeichen(gekuerzt) <= laenge);
    }
};

QTEST_GUILESS_MAIN(TestTextlaenge)
#include "tst_textlaenge.moc"
