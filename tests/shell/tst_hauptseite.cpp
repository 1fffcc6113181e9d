// The main window against a fresh database with the demo set: the two lists
// with their sorting and selection, the status bar, keys and wheel, the
// menu's selection checks, the exit question and the heartbeat through an
// outage of the server.

#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "Dialoghilfen.h"
#include "platform/widgets/Hilfefenster.h"
#include "shell/Auswahltabelle.h"
#include "shell/BauobjektAuswahl.h"
#include "shell/Bildschirme.h"
#include "shell/Dialoge.h"
#include "shell/Drucker.h"
#include "shell/THauptseiteGUI.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

namespace {

// Tests the main window against a fresh test database filled with the demo set and the extra rows
// below. Each test calls starte to build the database, log in, open the window and fill both
// lists. It then drives the window with clicks, keys, wheel notches and menu actions, and checks
// the lists, the status bar, the developer and project chosen in the global Parzo(), and the
// messages that MeldungsRekorder records. Parzo(), Bildschirme(), the settings and the current
// user are process-wide, so starte and cleanup reset them around every test. The outage tests
// connect through an extra database account and lock it, while the admin connection keeps working.
// weitereBautraeger adds two developers to the demo's 212 "Neubau GmbH", giving three. In the
// expected short-name order, 'alpha' comes before 'Zeta', which plain character codes would
// reverse.
const QString weitereBautraeger = QStringLiteral(
    "INSERT INTO bautraeger (ID, Name1, Kurzbezeichnung, GewerkzuRate) VALUES "
    "(300, 'Albrecht Bau KG', 'Zeta', ''), (301, 'Zimmermann Wohnbau', 'alpha', '')");

// With the demo's 834 "Wohnpark Am Lindenhof" (6 units, 258.441.930).
const QString weitereBauvorhaben = QStringLiteral(
    "INSERT INTO bauvorhaben (ID, Bezeichnung, Einheiten, BV_Konto, BautraegerID, abgeschlossen) VALUES "
    "(900, 'Am Bahnhof', 1200, '100.000.001', 212, 'n'), (901, 'Zentrum', 2, '050.000.000', 212, 'n'), "
    "(902, 'Birkenweg', 6, '300.000.000', 212, 'n'), (903, 'Altbau', 4, '111.111.111', 212, 'j')");

// Collects the texts of column nr from top to bottom, so the result shows the order the list
// currently displays.
QStringList spalte(const TAuswahltabelle* tabelle, int nr)
{
    QStringList texte;
    for (int z = 0; z < tabelle->rowCount(); ++z)
        texte.append(tabelle->text(z, nr));
    return texte;
}

// Returns the header texts in column order; the tests compare only the leading, visible columns.
QStringList ueberschriften(const QTableWidget* tabelle)
{
    QStringList texte;
    for (int s = 0; s < tabelle->columnCount(); ++s)
        texte.append(tabelle->horizontalHeaderItem(s)->text());
    return texte;
}

// Presses and releases at the centre of the row's first cell on the viewport, so the table's own
// mouse handling chooses the row as a user's click would.
void klicke(TAuswahltabelle* tabelle, int zeile)
{
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                      tabelle->visualItemRect(tabelle->item(zeile, 0)).center());
}

// One notch is 120 units of angle delta, and a positive y turns away from the user. So rasten -1
// scrolls one notch down, and -4 sends four notches as a single event of -480. sendEvent delivers
// it synchronously, so the effect is visible on return.
void drehe(QWidget* ziel, int rasten)
{
    const QPointF mitte = QPointF(ziel->rect().center());
    QWheelEvent rad(mitte, ziel->mapToGlobal(mitte), QPoint(), QPoint(0, 120 * rasten), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ziel, &rad);
}

// Matches the texts including the & mnemonic markers, so callers pass "Bau&vorhaben" rather than
// "Bauvorhaben". Returns the first entry found, or nullptr when the menu or entry is absent.
QAction* eintrag(QMainWindow& fenster, const QString& menue, const QString& text)
{
    for (QAction* m : fenster.menuBar()->actions())
        if (m->text() == menue)
            for (QAction* e : m->menu()->actions())
                if (e->text() == text)
                    return e;
    return nullptr;
}

// Closes the modal dialog that the next action opens and remembers its title.
void schliesseNaechstenDialog(QString* titel)
{
    // A zero-delay single shot runs on the next pass of an event loop, which is the modal dialog's
    // own loop once the caller triggers the action right after. Without an active modal widget the
    // title is left empty, and the test's comparison then fails. titel must outlive that pass.
    QTimer::singleShot(0, [titel] {
        QWidget* dialog = QApplication::activeModalWidget();
        *titel = dialog ? dialog->windowTitle() : QString();
        if (dialog)
            dialog->close();
    });
}

}  // namespace

// Each test owns a database, a message recorder and a window. Cleanup releases them in the
// opposite order.
class TestHauptseite : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatenbank> db_;
    std::unique_ptr<MeldungsRekorder> meldungen_;
    std::unique_ptr<THauptseiteGUI> fenster_;

    // Looked up by object name on every call, so each accessor returns the widget of the current
    // window, or nullptr when none exists.
    TAuswahltabelle* bt() { return fenster_->findChild<TAuswahltabelle*>("BTTabelle"); }
    TAuswahltabelle* bv() { return fenster_->findChild<TAuswahltabelle*>("BVTabelle"); }
    QWidget* btPanel() { return fenster_->findChild<QWidget*>("BTPanel"); }
    QWidget* bvPanel() { return fenster_->findChild<QWidget*>("BVPanel"); }

    // The window as after the login: no developer chosen yet, lists filled.
    bool starte(const QStringList& sql = {}, TestDatenbank::Inhalt inhalt = TestDatenbank::MitDemo)
    {
        // NurTabellen creates only empty tables, with no demo user. In that case the login further
        // down is skipped and the window opens with nothing to list.
        db_ = std::make_unique<TestDatenbank>(inhalt);
        for (const QString& s : sql)
            db_->admin(s);
        meldungen_ = std::make_unique<MeldungsRekorder>();
        // Fresh settings plus no developer or project in Parzo(): choices made by an earlier test
        // in this process must not leak into this one.
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Parzo().SetzeBautraeger(0);
        Parzo().GibBauvorhabenFrei();
        // A failed login returns false, so QVERIFY(starte()) fails the test instead of driving a
        // window without a user.
        if (inhalt == TestDatenbank::MitDemo && Anmelden(QStringLiteral("demo"), QStringLiteral("demo")) != Anmeldeergebnis::Angemeldet)
            return false;
        fenster_ = std::make_unique<THauptseiteGUI>();
        // Cleared so the window behaves as after the start-up phase. DialogeErzeugen then creates
        // the shared dialogs with this window as owner.
        fenster_->SetStartupStatus(false);
        DialogeErzeugen(fenster_.get());
        fenster_->show();
        // The key tests need the window active, because keys go to the focused widget.
        if (!QTest::qWaitForWindowActive(fenster_.get()))
            return false;
        fenster_->BTAktualisieren();
        fenster_->BVAktualisieren(true);
        return true;
    }

    // Sends the key to whatever has focus, which is the path a real key press takes. The window is
    // used only when nothing is focused, for example when both lists are hidden.
    void taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier)
    {
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : fenster_.get();
        QTest::keyClick(ziel, taste, zusatz);
    }

private Q_SLOTS:
    // The exit tests close the window. Without this, closing the last window would quit the
    // application before the remaining tests run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { BRAUCHT_DATENBANK(); }

    void cleanup()
    {
        // Opener callbacks registered by a test are dropped, so the next test starts with every
        // later-stage screen unregistered.
        Bildschirme() = TBildschirme();
        DialogeFreigeben();
        fenster_.reset();
        SetzeAktuellenAnwender(nullptr);
        meldungen_.reset();
        db_.reset();
    }

    void bautraegerliste_data()
    {
        QTest::addColumn<int>("sortierung");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("Name") << 0 << QStringList{"Albrecht Bau KG", "Neubau GmbH", "Zimmermann Wohnbau"};
        QTest::newRow("Kurzbezeichnung") << 1 << QStringList{"Zimmermann Wohnbau", "Neubau GmbH", "Albrecht Bau KG"};
    }

    void bautraegerliste()
    {
        QFETCH(int, sortierung);
        QFETCH(QStringList, namen);
        // Name order puts 300, 212 and 301 in rows 0 to 2. Their IDs sit in the hidden third
        // column.
        QVERIFY(starte({weitereBautraeger}));
        QCOMPARE(ueberschriften(bt()).mid(0, 2),
                 (QStringList{"Bauträger ( Fokus mit <F3> )", "Kurzbezeichnung"}));
        QVERIFY(bt()->isColumnHidden(2));
        QVERIFY(btPanel()->isVisible());
        QVERIFY(!bvPanel()->isVisible());
        QCOMPARE(spalte(bt(), 0), (QStringList{"Albrecht Bau KG", "Neubau GmbH", "Zimmermann Wohnbau"}));
        QCOMPARE(spalte(bt(), 2), (QStringList{"300", "212", "301"}));

        // Changing the box re-sorts at once, without refreshing the list.
        fenster_->findChild<QComboBox*>("SortierungBT")->setCurrentIndex(sortierung);
        QCOMPARE(spalte(bt(), 0), namen);
        // Each row keeps its own ID.
        QCOMPARE(bt()->id(namen.indexOf("Neubau GmbH")), 212);
    }

    void bauvorhabenliste_data()
    {
        QTest::addColumn<int>("sortierung");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("Name") << 0
                              << QStringList{"Am Bahnhof", "Birkenweg", "Wohnpark Am Lindenhof", "Zentrum"};
        // By value, not by text ("1.200" < "2"); equal counts by name.
        QTest::newRow("Einheiten") << 1
                                   << QStringList{"Zentrum", "Birkenweg", "Wohnpark Am Lindenhof", "Am Bahnhof"};
        QTest::newRow("BV-Kontonummer")
            << 2 << QStringList{"Zentrum", "Am Bahnhof", "Wohnpark Am Lindenhof", "Birkenweg"};
    }

    // The box decides the order when the list is filled, and a change of
    // the box re-sorts while the highlight stays on the current project.
    void bauvorhabenliste()
    {
        QFETCH(int, sortierung);
        QFETCH(QStringList, namen);
        // The current list holds 834, 900, 901 and 902. 903 is marked closed ('j') and stays out.
        QVERIFY(starte({weitereBauvorhaben}));
        auto* box = fenster_->findChild<QComboBox*>("SortierungBV");
        // Set before the developer is chosen, so the order applies when the list is filled, not
        // through a later re-sort.
        box->setCurrentIndex(sortierung);
        klicke(bt(), 0);

        QVERIFY(bvPanel()->isVisible());
        QCOMPARE(ueberschriften(bv()).mid(0, 3),
                 (QStringList{"Bauvorhaben ( Fokus mit <F4> )", "Einheiten", "BV Kontonr."}));
        QVERIFY(bv()->isColumnHidden(3));
        QCOMPARE(spalte(bv(), 0), namen);
        QCOMPARE(bv()->text(namen.indexOf("Am Bahnhof"), 1), QStringLiteral("1.200"));
        QCOMPARE(bv()->id(namen.indexOf("Wohnpark Am Lindenhof")), 834);
        // Filling the list chooses its first row, so the project chosen in Parzo() is the top name
        // of the chosen order.
        QCOMPARE(Parzo().GetBauvorhaben().Bezeichnung, namen.first());
        QCOMPARE(bv()->aktiveZeile(), 0);

        // Switches to one of the other two orders. The highlight must follow the chosen project to
        // its new row.
        box->setCurrentIndex((sortierung + 1) % 3);
        QCOMPARE(bv()->text(bv()->aktiveZeile(), 0), namen.first());
    }

    void auswahlInDerStatusleiste()
    {
        // Nothing is chosen yet, so both status fields show only their prefix.
        QVERIFY(starte({weitereBautraeger}));
        QCOMPARE(fenster_->StatusleistenText(0), QStringLiteral("BT: "));
        QCOMPARE(fenster_->StatusleistenText(1), QStringLiteral("BV: "));

        // Row 1 in name order is Neubau GmbH (212). Its single current demo project, 834, is
        // chosen with it.
        klicke(bt(), 1);
        QCOMPARE(Parzo().GetBautraeger().ID, 212);
        QCOMPARE(Parzo().GetBauvorhaben().ID, 834);
        QCOMPARE(fenster_->StatusleistenText(0), QStringLiteral("BT: Neubau GmbH"));
        QCOMPARE(fenster_->StatusleistenText(1), QStringLiteral("BV: Wohnpark Am Lindenhof"));
        QCOMPARE(fenster_->findChild<QLabel*>("StatusBV")->text(), QStringLiteral("BV: Wohnpark Am Lindenhof"));

        // Arrow keys only move the highlight; Enter chooses. A developer
        // without projects leaves no project chosen.
        taste(Qt::Key_F3);
        // F3 put focus on the developer list. Down highlights row 2, Zimmermann Wohnbau (301),
        // without choosing it.
        taste(Qt::Key_Down);
        QCOMPARE(Parzo().GetBautraeger().ID, 212);
        taste(Qt::Key_Return);
        QCOMPARE(Parzo().GetBautraeger().ID, 301);
        QVERIFY(!bvPanel()->isVisible());
        QVERIFY(!Parzo().IstBauvorhabenGewaehlt());
        QCOMPARE(fenster_->StatusleistenText(0), QStringLiteral("BT: Zimmermann Wohnbau"));
        QCOMPARE(fenster_->StatusleistenText(1), QStringLiteral("BV: "));
    }

    void abgeschlosseneBauvorhaben()
    {
        QVERIFY(starte());
        klicke(bt(), 0);
        QVERIFY(bvPanel()->isVisible());
        // The demo set holds no closed project, so switching to closed ones hides the project
        // half.
        QAction* abgeschlossenEintrag = eintrag(*fenster_, "Bau&vorhaben", "Abgeschlossene Bauvorhaben");
        QVERIFY(abgeschlossenEintrag);

        QTest::mouseClick(fenster_->findChild<QRadioButton*>("BV_Abgeschlossen"), Qt::LeftButton);
        QVERIFY(!bvPanel()->isVisible());
        QVERIFY(!abgeschlossenEintrag->isChecked());

        // The rows are inserted behind the window's back. Switching back to current projects reads
        // them anew: 834 plus 900 to 902 gives 4, with 903 left out.
        db_->admin(weitereBauvorhaben);
        QTest::mouseClick(fenster_->findChild<QRadioButton*>("BV_Aktuell"), Qt::LeftButton);
        QCOMPARE(bv()->rowCount(), 4);
        // The menu entry and the radio button must stay in step whichever one is used.
        abgeschlossenEintrag->trigger();
        QVERIFY(fenster_->findChild<QRadioButton*>("BV_Abgeschlossen")->isChecked());
        QVERIFY(abgeschlossenEintrag->isChecked());
        QVERIFY(fenster_->ZeigtAbgeschlosseneBauvorhaben());
        QCOMPARE(spalte(bv(), 0), QStringList{"Altbau"});
    }

    void ohneBautraeger()
    {
        // Empty tables: both halves stay hidden, F3 must not give focus to a hidden list, and the
        // window must survive the key.
        QVERIFY(starte({}, TestDatenbank::NurTabellen));
        QVERIFY(!btPanel()->isVisible());
        QVERIFY(!bvPanel()->isVisible());
        taste(Qt::Key_F3);
        QVERIFY(!bt()->hasFocus());
        QVERIFY(fenster_->isVisible());
    }

    void fokustasten()
    {
        QVERIFY(starte());
        klicke(bt(), 0);
        taste(Qt::Key_F3);
        QVERIFY(bt()->hasFocus());
        taste(Qt::Key_F4);
        QVERIFY(bv()->hasFocus());
        taste(Qt::Key_F3);

        // F5 reads the focused list anew.
        db_->admin(weitereBautraeger);
        taste(Qt::Key_F5);
        QCOMPARE(bt()->rowCount(), 3);
    }

    void mausrad_data()
    {
        QTest::addColumn<bool>("projektliste");
        QTest::addColumn<int>("start");
        // Positive values are notches up, negative ones down. Each entry is one wheel event, so -4
        // is four notches at once.
        QTest::addColumn<QList<int>>("rasten");  // -1 a notch down, +1 up
        QTest::addColumn<int>("ende");
        // The developer list has three rows. Three notches down from row 1 still leave row 1, and
        // the fourth moves to row 2. Eight notches from row 0 stop at row 2, the last one.
        QTest::newRow("drei nach unten") << false << 1 << QList<int>{-1, -1, -1} << 1;
        QTest::newRow("vier nach unten") << false << 1 << QList<int>{-1, -1, -1, -1} << 2;
        QTest::newRow("eine runter, eine rauf") << false << 1 << QList<int>{-1, 1} << 0;
        QTest::newRow("vier nach oben") << false << 1 << QList<int>{1, 1, 1, 1} << 0;
        QTest::newRow("acht nach unten") << false << 0 << QList<int>{-4, -4} << 2;
        QTest::newRow("nicht über das Ende") << false << 2 << QList<int>{-1, -1, -1, -1} << 2;
        // The project list of 212 has four rows with the extra projects. Four notches down from
        // row 0 end on row 1.
        QTest::newRow("Projektliste") << true << 0 << QList<int>{-1, -1, -1, -1} << 1;
    }

    void mausrad()
    {
        QFETCH(bool, projektliste);
        QFETCH(int, start);
        QFETCH(QList<int>, rasten);
        QFETCH(int, ende);
        QVERIFY(starte({weitereBautraeger, weitereBauvorhaben}));
        // Choosing Neubau GmbH first fills the project list, and it is also the starting row 1 for
        // the developer cases.
        klicke(bt(), 1);
        TAuswahltabelle* liste = projektliste ? bv() : bt();
        klicke(liste, start);
        liste->setFocus();

        // The wheel goes to the viewport, where a real wheel event arrives.
        for (int r : rasten)
            drehe(liste->viewport(), r);

        QCOMPARE(liste->aktiveZeile(), ende);
        // The wheel chooses as well as highlights: the row it ends on must be the one chosen in
        // Parzo().
        if (projektliste)
            QCOMPARE(Parzo().GetBauvorhaben().ID, bv()->id(ende));
        else
            QCOMPARE(Parzo().GetBautraeger().ID, bt()->id(ende));
        QVERIFY(liste->hasFocus());
    }

    void menueBrauchtBauvorhaben_data()
    {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Grundbuchdaten") << "&Grundbuchdaten" << "Objekt" << "Auswahl: Grundbuchdaten - Objekt";
        QTest::newRow("Ratenpläne") << "&Disposition" << "Ratenpläne/Erwerberzahlungen"
                                    << "Auswahl: Disposition - Ratenpläne/Erwerberzahlungen";
    }

    void menueBrauchtBauvorhaben()
    {
        QFETCH(QString, menue);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        // No-op openers make these entries enabled. Without them, spaetereBildschirmeGesperrt
        // shows both entries disabled.
        Bildschirme().Grundbuch = [](int) {};
        Bildschirme().Erwerberzahlungen = [](int) {};
        QVERIFY(starte());
        QAction* e = eintrag(*fenster_, menue, text);
        QVERIFY(e && e->isEnabled());

        // No project is chosen yet. The entry must warn exactly once and leave the shared project
        // choice hidden.
        e->trigger();
        QCOMPARE(meldungen_->gezeigt.size(), 1);
        QCOMPARE(meldungen_->letzterText(), QStringLiteral("Es wurde noch kein Bauvorhaben ausgewählt!"));
        QCOMPARE(meldungen_->letzterTitel(), QStringLiteral("Achtung"));
        QVERIFY(!Bauobjektauswahl().isVisible());

        // With a project the same entry opens its choice.
        klicke(bt(), 0);
        meldungen_->leeren();
        QString geoeffnet;
        schliesseNaechstenDialog(&geoeffnet);
        e->trigger();
        QCOMPARE(geoeffnet, titel);
        QVERIFY(meldungen_->gezeigt.isEmpty());
    }

    // Bank statements name their accounts: reading them needs no project
    // chosen first.
    void kontoauszuegeOhneBauvorhaben()
    {
        int aufrufe = 0;
        // Counts how often the window calls the registered opener: once, and with no warning.
        Bildschirme().Kontoauszuege = [&] { ++aufrufe; };
        QVERIFY(starte());
        QAction* e = eintrag(*fenster_, "&Disposition", "Kontoauszüge einlesen…");
        QVERIFY(e && e->isEnabled());
        e->trigger();
        QCOMPARE(aufrufe, 1);
        QVERIFY(meldungen_->gezeigt.isEmpty());
    }

    // Screens of later stages stand in the menu, disabled; their buttons too.
    // Choice dialogs that would lead to no screen count among them.
    void spaetereBildschirmeGesperrt()
    {
        QVERIFY(starte());
        // With no opener registered in Bildschirme(), each of these entries must be disabled.
        // fromUtf8 keeps the umlauts in the menu texts.
        for (const auto& [menue, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"&Erwerber", "Stammdaten verwalten/pflegen"},
                 {"&Grundbuchdaten", "Erwerber"},
                 {"&Grundbuchdaten", "Objekt"},
                 {"&Disposition", "Ratenpläne/Erwerberzahlungen"}})
            QVERIFY2(!eintrag(*fenster_, QString::fromUtf8(menue), QString::fromUtf8(text))->isEnabled(), text);
        QVERIFY(!eintrag(*fenster_, "&Status", "Bautenstände")->isEnabled());
        QVERIFY(!eintrag(*fenster_, "&Formulare", "Schreiben an Notar")->isEnabled());
        // These entries need no later screen and stay enabled.
        QVERIFY(eintrag(*fenster_, "&Erwerber", "Löschen")->isEnabled());
        QVERIFY(eintrag(*fenster_, "E&instellungen", "Optionen")->isEnabled());
        // Of the developer buttons, only the refresh button works without the screens.
        for (QPushButton* k : btPanel()->findChildren<QPushButton*>())
            QCOMPARE(k->isEnabled(), k->text() == "Aktualisieren");
    }

    // A screen that registers its opener enables its entries (and the
    // buttons that stand for them) the next time the menu opens, and a
    // triggered entry reaches it; gone again, the entry waits again.
    void eintragFolgtSeinemBildschirm()
    {
        QVERIFY(starte());
        QAction* neu = eintrag(*fenster_, "&Bauträger", "Neuanlage");
        QAction* objekt = eintrag(*fenster_, "&Grundbuchdaten", "Objekt");
        QAction* bautenstaende = eintrag(*fenster_, "&Status", "Bautenstände");
        // Right after start-up all three are disabled, because no opener is registered yet.
        QVERIFY(!neu->isEnabled() && !objekt->isEnabled() && !bautenstaende->isEnabled());

        QList<int> bautraeger;
        int bautenstandAufrufe = 0;
        Bildschirme().Bautraeger = [&](int id) { bautraeger << id; };
        Bildschirme().Bautenstanduebersicht = [&] { ++bautenstandAufrufe; };
        // The enabled states are refreshed when a menu is about to open, so emitting the signal
        // stands in for the user opening every menu.
        for (QAction* m : fenster_->menuBar()->actions())
            Q_EMIT m->menu()->aboutToShow();
        QVERIFY(neu->isEnabled() && bautenstaende->isEnabled());
        // Grundbuch has no opener here, so Objekt stays disabled while the two registered screens
        // come alive.
        QVERIFY(!objekt->isEnabled());
        for (QPushButton* k : btPanel()->findChildren<QPushButton*>())
            QVERIFY2(k->isEnabled(), qPrintable(k->text()));

        neu->trigger();
        klicke(bt(), 0);
        eintrag(*fenster_, "&Bauträger", "Stammdaten verwalten/pflegen")->trigger();
        // Neuanlage opens the developer screen with -1. The entry for master data passes the
        // chosen developer, 212.
        QCOMPARE(bautraeger, (QList<int>{-1, 212}));
        bautenstaende->trigger();
        QCOMPARE(bautenstandAufrufe, 1);

        Bildschirme().Bautraeger = nullptr;
        neu->trigger();  // before the menu opens again: nothing runs
        QCOMPARE(bautraeger.size(), 2);
        // Opening the first menu again is enough for the entry to turn off once its opener is
        // gone.
        Q_EMIT fenster_->menuBar()->actions().first()->menu()->aboutToShow();
        QVERIFY(!neu->isEnabled());
        QVERIFY(meldungen_->gezeigt.isEmpty());
    }

    void druckereinrichtungOhneDrucker()
    {
        // With a real printer the entry would open the system's printer setup instead of the hint.
        if (DruckerVorhanden())
            QSKIP("Auf diesem Rechner ist ein Drucker eingerichtet");
        QVERIFY(starte());
        eintrag(*fenster_, "E&instellungen", "Drucker")->trigger();
        QCOMPARE(meldungen_->letzterText(), QStringLiteral("Auf diesem Computer ist kein Drucker eingerichtet."));
        QCOMPARE(meldungen_->letzterTitel(), QStringLiteral("Hinweis"));
    }

    // Every way to close asks: Alt+F4 as a key the window sees, the close
    // request a window manager sends for its own Alt+F4 and the close box,
    // and "Ende".
    void beenden_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("offen");
        for (const char* weg : {"Alt+F4", "Schließanforderung", "Ende"}) {
            // The "OK" answer lets the window close (offen false). "Abbrechen" must leave it open.
            QTest::addRow("%s OK", weg) << QString::fromUtf8(weg) << int(Ok) << false;
            QTest::addRow("%s Abbrechen", weg) << QString::fromUtf8(weg) << int(Abbrechen) << true;
        }
    }

    void beenden()
    {
        QFETCH(QString, weg);
        QFETCH(int, antwort);
        QFETCH(bool, offen);
        QVERIFY(starte());
        // Queued before the request, so the recorder answers the exit question that the request
        // raises.
        meldungen_->antworten.enqueue(Knopf(antwort));
        // Alt+F4 as a key the window itself receives. windowHandle()->close() goes through the
        // platform window, like a window manager's close request.
        if (weg == u"Alt+F4")
            taste(Qt::Key_F4, Qt::AltModifier);
        else if (weg == u"Ende")
            eintrag(*fenster_, "Pa&rzo", "Ende")->trigger();
        else
            fenster_->windowHandle()->close();
        QCOMPARE(meldungen_->gezeigt.size(), 1);
        QCOMPARE(meldungen_->letzterText(), QStringLiteral("Möchten Sie Parzo wirklich beenden?"));
        QCOMPARE(meldungen_->letzterTitel(), QStringLiteral("Parzo beenden?"));
        QCOMPARE(meldungen_->gezeigt.last().symbol, Symbol::Frage);
        QCOMPARE(fenster_->isVisible(), offen);

        // A declined question holds for that request only: the next one asks again.
        if (offen) {
            meldungen_->antworten.enqueue(Ok);
            fenster_->windowHandle()->close();
            QCOMPARE(meldungen_->gezeigt.size(), 2);
            QVERIFY(!fenster_->isVisible());
        }
    }

    // Before the login (a cancelled login ends the program) nothing is asked.
    void schliessenVorDerAnmeldung()
    {
        QVERIFY(starte());
        // Without a current user the window treats the close as happening before the login and
        // must not ask.
        SetzeAktuellenAnwender(nullptr);
        fenster_->close();
        QVERIFY(!fenster_->isVisible());
        QVERIFY(meldungen_->gezeigt.isEmpty());
    }

    void hilfeZeigtDenAbschnittDesHauptfensters()
    {
        QVERIFY(starte());
        eintrag(*fenster_, "Pa&rzo", "Hilfe zu Parzo")->trigger();
        QVERIFY(meldungen_->gezeigt.isEmpty());
        // sichtbaresFenster looks the help window up among the shown top-level windows by its
        // object name.
        auto* hilfe = qobject_cast<THilfefenster*>(sichtbaresFenster(QStringLiteral("Hilfefenster")));
        QVERIFY(hilfe);
        QVERIFY(hilfe->isMaximized());
        QCOMPARE(hilfe->Text()->source().fragment(), QStringLiteral("hauptfenster"));
        QCOMPARE(ersteSichtbareZeile(hilfe->Text()), QStringLiteral("2. Das Hauptfenster"));
        QVERIFY(hilfe->Text()->toPlainText().contains(u"Fokus auf die Bauträgerliste"));

        // The page's own links move inside the window; back returns.
        hilfe->Text()->setSource(QUrl(QStringLiteral("#einstellungen")));
        QVERIFY(ueberschriftSichtbar(hilfe->Text(), QStringLiteral("9. Einstellungen und Passwort")));
        QVERIFY(!ueberschriftSichtbar(hilfe->Text(), QStringLiteral("2. Das Hauptfenster")));
        hilfe->Text()->backward();
        QCOMPARE(ersteSichtbareZeile(hilfe->Text()), QStringLiteral("2. Das Hauptfenster"));

        // The search finds a word further down and marks it.
        auto* suche = hilfe->findChild<QLineEdit*>(QStringLiteral("Suche"));
        suche->setText(QStringLiteral("Passwort"));
        // Return in the search field starts the search. The found word ends up selected in the
        // text cursor.
        QTest::keyClick(suche, Qt::Key_Return);
        QCOMPARE(hilfe->Text()->textCursor().selectedText(), QStringLiteral("Passwort"));
        hilfe->close();
    }

    // The server refuses the program for a while: every heartbeat meanwhile
    // shows the outage, the first one after it shows the user again.
    void herzschlagDurchEinenAusfall()
    {
        QVERIFY(starte());
        // The account name starts with "h" followed by the database name, so it differs from the
        // "l" account of ausfallUndWiederkehrDerListen. CREATE OR REPLACE also covers an account
        // left over when an earlier run failed before its DROP USER.
        const QString konto = u"'h" + db_->name() + u"'@'localhost'";
        db_->admin(u"CREATE OR REPLACE USER " + konto + u" IDENTIFIED BY 'herz'");
        db_->admin(u"GRANT ALL ON " + db_->name() + u".* TO " + konto);
        Datenquelle quelle = db_->quelle();
        quelle.benutzer = u"h" + db_->name();
        quelle.passwort = QStringLiteral("herz");
        // The data connection now runs through the extra account. Locking that account below cuts
        // off the program, while db_->admin keeps its own working connection.
        QVERIFY(db_->daten().verbinde(quelle));

        // An old timestamp that a working heartbeat must overwrite, which the query below
        // confirms.
        db_->admin(QStringLiteral("UPDATE anwender SET Zeit = '01.01.2000 00:00:00' WHERE Name = 'demo'"));
        fenster_->Polling();
        QCOMPARE(fenster_->windowTitle(), QStringLiteral("Domaro - demo"));
        QCOMPARE(db_->zahl(QStringLiteral("SELECT Zeit <> '01.01.2000 00:00:00' FROM anwender WHERE Name = 'demo'")),
                 1);
        // The heartbeat runs on a window timer of 60000 ms, one minute.
        bool minutentakt = false;
        for (const QTimer* t : fenster_->findChildren<QTimer*>())
            minutentakt |= t->isActive() && t->interval() == 60000;
        QVERIFY(minutentakt);

        db_->admin(u"ALTER USER " + konto + u" ACCOUNT LOCK");
        // Locking alone keeps the open session. Dropping the connection makes the next heartbeat
        // reconnect and meet the lock.
        db_->trenneVerbindung(db_->daten());
        // Two heartbeats in a row: the outage must show in the title each time without any message
        // box.
        for (int schlag = 0; schlag < 2; ++schlag) {
            fenster_->Poll();
            QCOMPARE(fenster_->windowTitle(), QStringLiteral("Parzo - VERBINDUNG ZUR DATENBANK UNTERBROCHEN!"));
        }
        QVERIFY(meldungen_->gezeigt.isEmpty());

        db_->admin(u"ALTER USER " + konto + u" ACCOUNT UNLOCK");
        fenster_->Poll();
        QCOMPARE(fenster_->windowTitle(), QStringLiteral("Domaro - demo"));
        db_->admin(u"DROP USER " + konto);
    }

    // The server goes away while the user refreshes both lists: both halves
    // hide. Once the server answers again (at the next heartbeat, or at once
    // with F5) both come back, filled, with the developer and project kept.
    void ausfallUndWiederkehrDerListen_data()
    {
        QTest::addColumn<bool>("mitF5");
        QTest::newRow("Herzschlag") << false;
        QTest::newRow("F5") << true;
    }

    void ausfallUndWiederkehrDerListen()
    {
        QFETCH(bool, mitF5);
        QVERIFY(starte({weitereBautraeger, weitereBauvorhaben}));
        const QString konto = u"'l" + db_->name() + u"'@'localhost'";
        db_->admin(u"CREATE OR REPLACE USER " + konto + u" IDENTIFIED BY 'liste'");
        db_->admin(u"GRANT ALL ON " + db_->name() + u".* TO " + konto);
        Datenquelle quelle = db_->quelle();
        quelle.benutzer = u"l" + db_->name();
        quelle.passwort = QStringLiteral("liste");
        QVERIFY(db_->daten().verbinde(quelle));

        // Rows are found by ID, because the extra rows change the positions of the demo ones.
        klicke(bt(), bt()->zeileMitId(212));
        klicke(bv(), bv()->zeileMitId(901));
        QCOMPARE(Parzo().GetBauvorhaben().ID, 901);

        db_->admin(u"ALTER USER " + konto + u" ACCOUNT LOCK");
        db_->trenneVerbindung(db_->daten());
        // F4 then F5 refreshes the project list, and F3 then F5 the developer list, both while the
        // server refuses the account.
        taste(Qt::Key_F4);
        taste(Qt::Key_F5);
        taste(Qt::Key_F3);
        taste(Qt::Key_F5);
        QVERIFY(!btPanel()->isVisible());
        QVERIFY(!bvPanel()->isVisible());
        // Each failed refresh may report, so only a lower bound is checked.
        QVERIFY(meldungen_->gezeigt.size() >= 2);
        fenster_->Poll();
        QCOMPARE(fenster_->windowTitle(), QStringLiteral("Parzo - VERBINDUNG ZUR DATENBANK UNTERBROCHEN!"));
        QVERIFY(!btPanel()->isVisible());

        db_->admin(u"ALTER USER " + konto + u" ACCOUNT UNLOCK");
        // Inserted during the outage. 4 rows afterwards (212, 300, 301, 302) show that the list
        // was read anew on return and not restored from before.
        db_->admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1, Kurzbezeichnung) VALUES (302, 'Aachen Bau', 'A')"));
        meldungen_->leeren();
        // One row recovers by the next heartbeat and the other at once with F5. Both must bring
        // back the lists and the earlier choice.
        if (mitF5)
            taste(Qt::Key_F5);
        else
            fenster_->Poll();
        QVERIFY(meldungen_->gezeigt.isEmpty());
        QVERIFY(btPanel()->isVisible());
        QVERIFY(bvPanel()->isVisible());
        QCOMPARE(bt()->rowCount(), 4);
        QCOMPARE(bt()->id(bt()->aktiveZeile()), 212);
        QCOMPARE(bv()->id(bv()->aktiveZeile()), 901);
        QCOMPARE(Parzo().GetBautraeger().ID, 212);
        QCOMPARE(Parzo().GetBauvorhaben().ID, 901);
        QCOMPARE(fenster_->StatusleistenText(1), QStringLiteral("BV: Zentrum"));
        // The keys work on the lists again.
        taste(Qt::Key_F3);
        QVERIFY(bt()->hasFocus());
        db_->admin(u"DROP USER " + konto);
    }

    void zusammenklappen()
    {
        QVERIFY(starte());
        QStatusBar* leiste = fenster_->statusBar();
        // A click on the status bar toggles between collapsed and full height.
        QTest::mouseClick(leiste, Qt::LeftButton);
        QVERIFY(fenster_->IstZusammengeklappt());
        // The collapsed height is menu bar plus status bar plus 5. QTRY waits because the resize
        // takes effect asynchronously.
        QTRY_COMPARE(fenster_->height(), fenster_->menuBar()->height() + leiste->height() + 5);
        QVERIFY(!bt()->isVisible());

        QTest::mouseClick(leiste, Qt::LeftButton);
        QVERIFY(!fenster_->IstZusammengeklappt());
        // Expanding restores a frame height of 550 and shows the lists again.
        QTRY_COMPARE(fenster_->frameGeometry().height(), 550);
        QVERIFY(bt()->isVisible());
    }
};

QTEST_MAIN(TestHauptseite)
#include "tst_hauptseite.moc"
