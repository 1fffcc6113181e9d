// The developer and buyer screens as the main window opens them: menu
// entries, the buttons and a double click on the developer list; the
// developer list shows what "OK" stored at once.

#include "Fensterhilfen.h"

#include "domain/Parzo.h"
#include "editing/StammdatenBildschirme.h"
#include "shell/Auswahltabelle.h"
#include "shell/Bildschirme.h"
#include "shell/Dialoge.h"
#include "shell/THauptseiteGUI.h"

#include <QMenuBar>

namespace {

// Searches only the top-level menus of the menu bar and the entries directly under them. Both
// texts must match exactly, including the '&' of a mnemonic, so "&Erwerber" finds that menu and
// "Erwerber" does not. Returns the first match, or nullptr when no menu or entry matches.
QAction* eintrag(QMainWindow& fenster, const QString& menue, const QString& text)
{
    for (QAction* m : fenster.menuBar()->actions())
        if (m->text() == menue)
            for (QAction* e : m->menu()->actions())
                if (e->text() == text)
                    return e;
    return nullptr;
}

// Reads column 0 of every row from top to bottom, so a comparison with this list also checks the
// order the rows are shown in.
QStringList namen(TAuswahltabelle* liste)
{
    QStringList n;
    for (int zeile = 0; zeile < liste->rowCount(); ++zeile)
        n << liste->text(zeile, 0);
    return n;
}

}  // namespace

class TestStammdatenmenue : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    std::unique_ptr<THauptseiteGUI> hauptseite;

    // Looked up by object name on each call, so the test reads whichever table the main window
    // holds at that moment.
    TAuswahltabelle* bautraeger() { return hauptseite->findChild<TAuswahltabelle*>("BTTabelle"); }

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps the application running when a test's dialog or main window closes, so the later
        // tests still have a running application.
        QApplication::setQuitOnLastWindowClosed(false);
        StammdatenBildschirmeAnmelden();
    }

    void init()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        meldungen = std::make_unique<MeldungsRekorder>();
        neueEinstellungen();
        // Sets the developer to 0 before each test, so no test starts from a value an earlier test
        // left.
        Parzo().SetzeBautraeger(0);
        QCOMPARE(Anmelden(u"demo"_qs, u"demo"_qs), Anmeldeergebnis::Angemeldet);
        hauptseite = std::make_unique<THauptseiteGUI>();
        hauptseite->SetStartupStatus(false);  // no splash and login: the test has logged in
        DialogeErzeugen(hauptseite.get());
        hauptseite->show();
        QVERIFY(QTest::qWaitForWindowActive(hauptseite.get()));
        // Fills the developer list only after the window is active; the tests read this list at
        // row 0.
        hauptseite->BTAktualisieren();
    }

    void cleanup()
    {
        // Teardown runs in reverse of init: the dialogs go before the main window they were
        // created for, and the recorder and database go last.
        DialogeFreigeben();
        hauptseite.reset();
        SetzeAktuellenAnwender(nullptr);
        SetzeEinstellungen(nullptr);
        meldungen.reset();
        db.reset();
    }

    void neuerBautraegerErscheintInDerListe()
    {
        QString titel;
        // The handler is installed before the click that opens the dialog, so it runs inside that
        // dialog and closes it with "OK".
        ImFenster im([&](QDialog* f) {
            titel = f->windowTitle();
            ersetze(f, u"BautraegerEdit"_qs, u"Altbau AG"_qs);
            klicke(f, u"OK"_qs);
        });
        klicke(hauptseite.get(), u"Neu"_qs);
        QCOMPARE(titel, u"Bauträger - Neuanlage"_qs);
        // The list is compared without another refresh, so this checks that "OK" updated it at
        // once. The database starts with "Neubau GmbH" as its only developer, so the list holds
        // exactly these two names.
        QCOMPARE(namen(bautraeger()), (QStringList{u"Altbau AG"_qs, u"Neubau GmbH"_qs}));
    }

    void doppelklickVerwaltet()
    {
        QString titel;
        ImFenster im([&](QDialog* f) {
            titel = f->windowTitle() + u'|' + text(f, u"BautraegerEdit"_qs);
            ersetze(f, u"BautraegerEdit"_qs, u"Neubau Holding"_qs);
            klicke(f, u"OK"_qs);
        });
        TAuswahltabelle* liste = bautraeger();
        // Row 0 is "Neubau GmbH", the only developer. The signal is emitted directly instead of by
        // a mouse event, and the row is made active first.
        liste->setzeAktiveZeile(0);
        Q_EMIT liste->cellDoubleClicked(0, 0);
        // An empty last text means no message was shown on the way to the dialog.
        QCOMPARE(meldungen->letzterText(), QString());
        QCOMPARE(titel, u"Bauträger - Verwalten|Neubau GmbH"_qs);
        QCOMPARE(namen(bautraeger()), QStringList{u"Neubau Holding"_qs});
    }

    void erwerberNeuanlage()
    {
        QAction* neu = eintrag(*hauptseite, u"&Erwerber"_qs, u"&Neuanlage"_qs);
        QVERIFY(neu && neu->isEnabled());
        // The developer menu names its entry "Neuanlage" without a mnemonic, unlike the buyer
        // menu.
        QVERIFY(eintrag(*hauptseite, u"&Bauträger"_qs, u"Neuanlage"_qs)->isEnabled());
        QString titel;
        ImFenster im([&](QDialog* f) { titel = f->windowTitle(); });
        neu->trigger();
        QCOMPARE(titel, u"Erwerber - Neuanlage"_qs);
    }
};

QTEST_MAIN(TestStammdatenmenue)
#include "tst_stammdatenmenue.moc"
