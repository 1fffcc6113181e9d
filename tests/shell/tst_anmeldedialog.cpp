// The login dialog against the demo database: right and wrong entries, a
// user who is still logged in elsewhere, the remembered name, the keys.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Benutzerablage.h"
#include "domain/Einstellungen.h"
#include "platform/core/Datum.h"
#include "shell/TanmeldungGUI.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Expected text of the refusal shown while the account still has a live session.
// zweiteAnmeldungAbgewiesen compares it verbatim, so each "\n" must match the dialog's wording.
const QString bereitsAngemeldet = QStringLiteral(
    "Anwender ist bereits angemeldet!\nEventuell ist Parzo nicht ordnungsgemäß beendet worden.\n"
    "Warten Sie in diesem Fall zwei Minuten und versuchen Sie\ndann, sich erneut anzumelden.");

// Sets the remembered login name in Benutzerablage before a dialog opens. An empty name removes
// the whole "Anwender" group instead of storing "", so the dialog finds no entry. A name of only
// blanks, such as "  ", is not empty and is stored as it is.
void merkeBenutzer(const QString& name)
{
    if (name.isEmpty())
        Benutzerablage()->remove(QStringLiteral("Anwender"));
    else
        Benutzerablage()->setValue(QStringLiteral("Anwender/Benutzer"), name);
}

}  // namespace

// Each test slot gets a fresh database and message recorder from init and loses them in cleanup,
// so flags such as angemeldet never carry over between rows.
class TestAnmeldedialog : public QObject {
    Q_OBJECT

private:
    // Owns the test database. Destroyed last in cleanup, after the current user is cleared.
    std::unique_ptr<TestDatenbank> db_;
    // Collects the messages the dialog shows, so tests can compare their text and title.
    std::unique_ptr<MeldungsRekorder> meldungen_;

    // Finds a line edit by object name ("User" or "passwort"). findChild yields nullptr for an
    // unknown name.
    QLineEdit* feld(TanmeldungGUI& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }

    // Types into the dialog as a user would and presses "Anmelden".
    void melde(TanmeldungGUI& dialog, const QString& name, const QString& passwort)
    {
        // setText fills the fields without key events, so no Enter handling or selection runs
        // here.
        feld(dialog, "User")->setText(name);
        feld(dialog, "passwort")->setText(passwort);
        // The tests read result(), visibility and the recorder right after this click, so they
        // rely on the login finishing within it.
        QTest::mouseClick(dialog.findChild<QPushButton*>("LMDButton1"), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        BRAUCHT_DATENBANK();
        db_ = std::make_unique<TestDatenbank>();
        meldungen_ = std::make_unique<MeldungsRekorder>();
        // Settings go in before the password change. Every row that expects success depends on
        // demo's password being "geheim".
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        QVERIFY(PasswortAendern(QStringLiteral("demo"), QStringLiteral("geheim")));
        // Each test starts without a remembered name; gemerkterNameUndFokus stores its own
        // afterwards.
        merkeBenutzer({});
    }

    void cleanup()
    {
        // The current user goes first, while the database it came from still exists.
        SetzeAktuellenAnwender(nullptr);
        meldungen_.reset();
        db_.reset();
    }

    void anmelden_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("angemeldet");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("sitzung");  // the session carries the name as stored
        QTest::newRow("richtig") << "demo" << "geheim" << true << "" << "demo";
        // "DEMO" still logs in, and the session then holds "demo", the spelling stored in the
        // table.
        QTest::newRow("Name in anderer Schreibweise") << "DEMO" << "geheim" << true << "" << "demo";
        QTest::newRow("falsches Passwort") << "demo" << "Geheim" << false << "Name oder Passwort nicht korrekt" << "";
        QTest::newRow("leeres Passwort") << "demo" << "" << false << "Name oder Passwort nicht korrekt" << "";
        QTest::newRow("unbekannter Name") << "niemand" << "geheim" << false << "Name oder Passwort nicht korrekt"
                                          << "";
    }

    void anmelden()
    {
        QFETCH(QString, name);
        QFETCH(QString, passwort);
        QFETCH(bool, angemeldet);
        QFETCH(QString, meldung);
        QFETCH(QString, sitzung);
        TanmeldungGUI dialog;
        dialog.show();
        // Waiting until the window is active lets the later focus checks mean something.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        melde(dialog, name, passwort);

        QCOMPARE(dialog.result(), angemeldet ? QDialog::Accepted : QDialog::Rejected);
        QCOMPARE(dialog.isVisible(), !angemeldet);
        QCOMPARE(meldungen_->letzterText(), meldung);
        // The query yields 1 while demo's angemeldet flag is 'j'. true becomes 1 and false 0, so
        // even the "unbekannter Name" row checks that demo stays logged out.
        QCOMPARE(db_->zahl(QStringLiteral("SELECT angemeldet = 'j' FROM anwender WHERE Name = 'demo'")),
                 qint64(angemeldet));
        if (angemeldet) {
            QCOMPARE(AnwenderName(), sitzung);
            // The remembered name follows the stored spelling too: typing "DEMO" remembers "demo".
            QCOMPARE(LetzterBenutzer(), sitzung);
        } else {
            QCOMPARE(meldungen_->letzterTitel(), QStringLiteral("Fehler"));
            // After a failed login both fields are emptied and focus returns to the name field.
            QVERIFY(feld(dialog, "User")->text().isEmpty());
            QVERIFY(feld(dialog, "passwort")->text().isEmpty());
            QCOMPARE(dialog.focusWidget(), feld(dialog, "User"));
            QVERIFY(!AktuellerAnwender());
        }
    }

    // A session whose last heartbeat is less than two minutes old blocks a
    // second login; once the first program logged out, the login succeeds.
    void zweiteAnmeldungAbgewiesen()
    {
        // One minute back lies within the two minutes the refusal asks the user to wait, so this
        // session counts as alive.
        const QString vorEinerMinute = datum::alsText(QDateTime::currentDateTime().addSecs(-60));
        db_->admin(u"UPDATE anwender SET angemeldet = 'j', Zeit = '" + vorEinerMinute + u"' WHERE Name = 'demo'");
        TanmeldungGUI dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        melde(dialog, QStringLiteral("demo"), QStringLiteral("geheim"));
        QCOMPARE(meldungen_->letzterText(), bereitsAngemeldet);
        QVERIFY(dialog.isVisible());
        QVERIFY(!AktuellerAnwender());
        // Unlike a wrong password, this refusal keeps the typed name in the field.
        QCOMPARE(feld(dialog, "User")->text(), QStringLiteral("demo"));

        // Only the flag is cleared; Zeit keeps its recent value.
        db_->admin(QStringLiteral("UPDATE anwender SET angemeldet = 'n' WHERE Name = 'demo'"));
        // Emptying the recorder lets the next check see only the second attempt.
        meldungen_->leeren();
        melde(dialog, QStringLiteral("demo"), QStringLiteral("geheim"));
        QVERIFY(meldungen_->gezeigt.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(AnwenderName(), QStringLiteral("demo"));
    }

    void gemerkterNameUndFokus_data()
    {
        QTest::addColumn<QString>("gemerkt");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("Name gemerkt") << "demo" << "passwort";
        QTest::newRow("kein Name") << "" << "User";
        // Blanks count as no name: focus goes to the name field, yet the field still shows the two
        // blanks.
        QTest::newRow("nur Leerzeichen") << "  " << "User";
    }

    void gemerkterNameUndFokus()
    {
        QFETCH(QString, gemerkt);
        QFETCH(QString, fokus);
        merkeBenutzer(gemerkt);
        TanmeldungGUI dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(feld(dialog, "User")->text(), gemerkt);
        // toLatin1 turns the column's object name into the char pointer that feld takes.
        QCOMPARE(dialog.focusWidget(), feld(dialog, fokus.toLatin1()));
    }

    // Enter in the name field moves on, in the password field it logs in;
    // entering a field selects what it holds.
    void enterFuehrtDurchDieFelder()
    {
        TanmeldungGUI dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* name = feld(dialog, "User");
        QLineEdit* passwort = feld(dialog, "passwort");
        QTest::keyClicks(name, QStringLiteral("demo"));
        // Preset text, so that moving into the field can be seen to select it.
        passwort->setText(QStringLiteral("alt"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), passwort);
        // QTRY_COMPARE retries while events run, since the selection may appear only after the
        // focus change is processed.
        QTRY_COMPARE(passwort->selectedText(), QStringLiteral("alt"));
        QVERIFY(dialog.isVisible());

        // Typing replaces the selected "alt", so the field holds exactly "geheim" and the login
        // succeeds.
        QTest::keyClicks(passwort, QStringLiteral("geheim"));
        QTest::keyClick(passwort, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), QDialog::Accepted);
        QCOMPARE(AnwenderName(), QStringLiteral("demo"));
    }

    void abbrechen_data()
    {
        QTest::addColumn<int>("wie");
        // 0 presses "LMDButton2", 1 sends Escape to the name field, and 2 closes the window.
        QTest::newRow("Abbrechen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Fenster schließen") << 2;
    }

    void abbrechen()
    {
        QFETCH(int, wie);
        TanmeldungGUI dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // A filled password shows that cancelling discards it instead of logging in.
        feld(dialog, "passwort")->setText(QStringLiteral("geheim"));
        if (wie == 0)
            QTest::mouseClick(dialog.findChild<QPushButton*>("LMDButton2"), Qt::LeftButton);
        else if (wie == 1)
            QTest::keyClick(feld(dialog, "User"), Qt::Key_Escape);
        else
            dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), QDialog::Rejected);
        QVERIFY(!AktuellerAnwender());
        QVERIFY(meldungen_->gezeigt.isEmpty());
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAnmeldedialog)
#include "tst_anmeldedialog.moc"
