// The letterhead screen: seven lines kept per user, the sample lines on a
// first start, an eighth line refused, "OK" storing, "Abbrechen" not.

#include "Formularhilfen.h"

#include "documents/TBriefkopfGUI.h"
#include "domain/Benutzerablage.h"

#include <QPlainTextEdit>

class TestBriefkopfGUI : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Benutzerablage()->remove(QStringLiteral("Briefkopf")); }

    // A first start writes the sample lines; the screen shows all seven.
    void mustzeilenBeimErstenStart()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        Benutzerablage()->remove(QStringLiteral("Briefkopf"));
        TBriefkopfGUI fenster;
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Briefkopfdaten editieren"));
        const QStringList zeilen = fenster.Zeilen();
        QCOMPARE(zeilen.size(), 7);
        QCOMPARE(zeilen[0], QStringLiteral("zuständig:"));
        QVERIFY(zeilen[2].startsWith(QStringLiteral("Tel.: ")));
        QVERIFY(zeilen[3].startsWith(QStringLiteral("Fax.: ")));
        QCOMPARE(zeilen[4], QString());
        QVERIFY(zeilen[5].startsWith(QStringLiteral("E-Mail: ")));
        QCOMPARE(zeilen[6], QString());
    }

    // Typing an eighth line is taken back at once; the seven stay.
    void achteZeileAbgewiesen()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        TBriefkopfGUI fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QPlainTextEdit* text = fenster.Textfeld();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral("Zimmer 12"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("x"));
        QCOMPARE(text->toPlainText().count(u'\n'), 6);
        QCOMPARE(fenster.Zeilen().last(), QStringLiteral("Zimmer 12x"));
        // Pasting several lines is refused as well.
        text->moveCursor(QTextCursor::Start);
        text->insertPlainText(QStringLiteral("eins\nzwei\n"));
        QCOMPARE(text->toPlainText().count(u'\n'), 6);
        QCOMPARE(fenster.Zeilen().first(), QStringLiteral("zuständig:"));
    }

    // "OK" stores the seven lines and hands them to the settings; the
    // seventh prints, empty lines after the last text do not.
    void okSpeichertSiebenZeilen()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        {
            TBriefkopfGUI fenster;
            fenster.Textfeld()->setPlainText(QStringLiteral("Ihr Ansprechpartner:\nFrau Kübler\n\n\n\n\nZimmer 12"));
            fenster.OkButClick();
        }
        QCOMPARE(BriefkopfLesen(7).last(), QStringLiteral("Zimmer 12"));
        QCOMPARE(Einstellungen().GetBriefkopf().size(), 7);
        QCOMPARE(TEinstellungen().GetBriefkopf().last(), QStringLiteral("Zimmer 12"));
        {
            TBriefkopfGUI fenster;
            fenster.Textfeld()->setPlainText(QStringLiteral("Ihr Ansprechpartner:\nFrau Kübler"));
            fenster.OkButClick();
        }
        QCOMPARE(BriefkopfLesen(7).size(), 7);
        QCOMPARE(Einstellungen().GetBriefkopf(),
                 (QStringList{QStringLiteral("Ihr Ansprechpartner:"), QStringLiteral("Frau Kübler")}));
    }

    // "Abbrechen" after a change asks, and writes nothing when confirmed.
    void abbrechenSchreibtNichts()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        const QStringList vorher = BriefkopfLesen(7);
        TBriefkopfGUI fenster;
        fenster.show();
        fenster.Textfeld()->setPlainText(QStringLiteral("anders"));
        bank.rekorder.antworten.enqueue(Nein);
        fenster.reject();
        QVERIFY(fenster.isVisible());
        bank.rekorder.antworten.enqueue(Ja);
        fenster.reject();
        QVERIFY(!fenster.isVisible());
        QCOMPARE(bank.rekorder.gezeigt.size(), 2);
        QCOMPARE(BriefkopfLesen(7), vorher);
    }
};

QTEST_MAIN(TestBriefkopfGUI)
#include "tst_briefkopfgui.moc"
