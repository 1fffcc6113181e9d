// The land register screens as the main window opens them: the object
// choice opens an object and takes the clerk back to the list afterwards,
// "Übersicht" and "Erwerbergrundbücher" open for the current project.

#include "../editing/Fensterhilfen.h"

#include "domain/Parzo.h"
#include "landregister/Grundbuchbildschirme.h"
#include "shell/Dialoge.h"
#include "shell/THauptseiteGUI.h"

#include <QLabel>
#include <QMenuBar>

namespace {

// Searches every menu whose visible title, ampersand included, equals `menue` and returns its
// first entry with the text `text`; nullptr when no such menu or entry exists, which is why
// callers check or trigger only entries they expect.
QAction* eintrag(QMainWindow& fenster, const QString& menue, const QString& text)
{
    for (QAction* m : fenster.menuBar()->actions())
        if (m->text() == menue)
            for (QAction* e : m->menu()->actions())
                if (e->text() == text)
                    return e;
    return nullptr;
}

}  // namespace

class TestGrundbuchmenue : public QObject {
    Q_OBJECT

private:
    // All three are created in init() and released in cleanup(), so every test gets its own
    // database, message recorder and main window.
    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    std::unique_ptr<THauptseiteGUI> hauptseite;

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps the application running when a test closes its last visible window, so the next
        // test can still open one.
        QApplication::setQuitOnLastWindowClosed(false);
        // Done once for the whole run, before init() builds the first main window.
        GrundbuchbildschirmeAnmelden();
    }

    void init()
    {
        // Without a database the test is skipped before anything is created.
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        meldungen = std::make_unique<MeldungsRekorder>();
        neueEinstellungen();
        Einstellungen().SetPfad(QStringLiteral(DOMARO_VORLAGEN));
        QCOMPARE(Anmelden(u"demo"_qs, u"demo"_qs), Anmeldeergebnis::Angemeldet);
        // The builder is read from project 834's own row, so builder and project belong together
        // before the main window is built on them.
        Parzo().SetzeBautraeger(int(db->zahl(u"SELECT BautraegerID FROM bauvorhaben WHERE ID = 834"_qs)));
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        hauptseite = std::make_unique<THauptseiteGUI>();
        // The window is shown and awaited as active so that menu actions and dialogs run as under
        // a clerk; the status bar is refreshed only after that.
        hauptseite->SetStartupStatus(false);
        DialogeErzeugen(hauptseite.get());
        hauptseite->show();
        QVERIFY(QTest::qWaitForWindowActive(hauptseite.get()));
        hauptseite->StatusleisteAktualisieren();
    }

    void cleanup()
    {
        // Teardown runs in reverse order of init(): dialogs before the window they were created
        // for, the project before user and settings, the database last.
        DialogeFreigeben();
        hauptseite.reset();
        Parzo().GibBauvorhabenFrei();
        SetzeAktuellenAnwender(nullptr);
        SetzeEinstellungen(nullptr);
        meldungen.reset();
        db.reset();
    }

    // Closing the land register window returns to the object list.
    void objektauswahlBleibtOffen()
    {
        QStringList titel;
        bool auswahlNochOffen = false;
        // The outer handler takes the object choice; the inner one, installed while the choice is
        // open, takes the object window that "OK" opens, records its title and object label, and
        // cancels it.
        ImFenster auswahl([&](QDialog* a) {
            titel << a->windowTitle();
            ImFenster objekt([&](QDialog* f) {
                titel << f->windowTitle() << f->findChild<QLabel*>(u"ObjektText"_qs)->text();
                klicke(f, u"Abbrechen"_qs);
            });
            klicke(a, u"OK"_qs);
            // Read after the object window has closed: the choice must still be open for the next
            // object.
            auswahlNochOffen = a->isVisible();
            klicke(a, u"Abbrechen"_qs);
        });
        QAction* objekt = eintrag(*hauptseite, u"&Grundbuchdaten"_qs, u"Objekt"_qs);
        QVERIFY(objekt && objekt->isEnabled());
        objekt->trigger();
        QCOMPARE(titel, (QStringList{u"Auswahl: Grundbuchdaten - Objekt"_qs, u"Grundbuchdaten - Objekt"_qs,
                                     u"EG rechts (1)"_qs}));
        QVERIFY(auswahlNochOffen);
        // Cancelling the object window leaves no object locked.
        QCOMPARE(db->zahl(u"SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''"_qs), 0);
    }

    void uebersichtUndListe()
    {
        QStringList titel;
        {
            // Each handler lives in its own block, so the first is gone before the second entry
            // opens its window.
            ImFenster im([&](QDialog* f) { titel << f->windowTitle(); });
            eintrag(*hauptseite, u"&Grundbuchdaten"_qs, u"Übersicht"_qs)->trigger();
        }
        {
            ImFenster im([&](QDialog* f) { titel << f->windowTitle(); });
            eintrag(*hauptseite, u"&Listen"_qs, u"Erwerbergrundbücher"_qs)->trigger();
        }
        // The overview's title is built from the current builder's and project's names; the list's
        // title is fixed.
        QCOMPARE(titel, (QStringList{u"Grundbuchdatenübersicht BT: "_qs + Parzo().GetBautraeger().Name1 + u" / BV: "_qs
                                         + Parzo().GetBauvorhaben().Bezeichnung,
                                     u"Erwerbergrundbücher"_qs}));
        QVERIFY(meldungen->gezeigt.isEmpty());
    }
};

QTEST_MAIN(TestGrundbuchmenue)
#include "tst_grundbuchmenue.moc"
