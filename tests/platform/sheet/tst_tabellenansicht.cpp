// The grid widget as a user works it: typing with the screen's checks,
// Enter moving as the screen wants, locked and hidden cells, frozen rows,
// mouse selection, copying and zoom.

#include "Tastatur.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the key presses that reach a window, by key.
class Tastenzaehler : public QObject {
public:
    // The filter sits on the window itself, so a key reaches it only when the focused child leaves
    // the event unaccepted and Qt passes it up to its parent. A count above zero therefore means
    // the editor let that key through.
    explicit Tastenzaehler(QWidget* fenster) { fenster->installEventFilter(this); }
    QMap<int, int> gedrueckt;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Counted by key code alone, so a press of Qt::Key_Shift counts whatever else is held, and
        // an upper-case letter counts under its letter key.
        if (e->type() == QEvent::KeyPress)
            ++gedrueckt[static_cast<QKeyEvent*>(e)->key()];
        // Returning false passes every event on unchanged, so counting never alters what the
        // window does; Escape still closes the dialog.
        return false;
    }
};

// Records each message text in order and answers with the message's own default button, so a test
// reads the wording without a dialog waiting for a click.
class Mitschrift : public Meldungen {
public:
    Knopf zeige(const Meldung& m) override
    {
        texte << m.text;
        return m.standard;
    }
    QStringList texte;
};

}  // namespace

class TestTabellenAnsicht : public QObject {
    Q_OBJECT

private:
    // Built anew in init and destroyed in cleanup, so no selection, format or check carries from
    // one test function to the next.
    std::unique_ptr<TabellenAnsicht> m_ansicht;

    // The sheet behind the view; changes made here are what the view shows and edits.
    Tabelle& t() { return m_ansicht->tabelle(); }

    // Key by key to whatever has the focus, as the first key opens the editor.
    static void tippe(const QString& text, bool enter = true)
    {
        for (QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        // With enter false the editor stays open, which the Escape tests need.
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    void klicke(int zeile, int spalte, Qt::KeyboardModifiers mod = {})
    {
        // Aims at the centre of the cell's rectangle in viewport coordinates, so the click lands
        // on the cell as drawn now, after scrolling or zoom.
        QTest::mouseClick(m_ansicht->viewport(), Qt::LeftButton, mod, m_ansicht->zellRechteck(zeile, spalte).center());
    }

private Q_SLOTS:
    void init()
    {
        m_ansicht = std::make_unique<TabellenAnsicht>();
        m_ansicht->resize(600, 300);
        m_ansicht->show();
        // Keys are sent to QApplication::focusWidget(), which is only the grid once its window is
        // active; setFocus then gives the grid the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(m_ansicht.get()));
        m_ansicht->setFocus();
    }

    // Destroying the view here, before the next init, also drops any check or Enter rule a test
    // installed.
    void cleanup() { m_ansicht.reset(); }

    // A formula from a file with a function this program does not compute
    // shows the file's result, marked in its corner and explained under the
    // mouse; a formula it computes carries no mark.
    void gespeicherteErgebnisseSindMarkiert()
    {
        Zelle unbekannt;
        unbekannt.formel = Formel::uebersetze(QStringLiteral("=STDEV(B1:B3)"));
        unbekannt.ergebnis = 25166.1147842358;
        // Marks the result as taken from the file rather than computed.
        unbekannt.gespeichert = true;
        Zelle bekannt;
        bekannt.formel = Formel::uebersetze(QStringLiteral("=AVERAGE(B1:B3)"));
        bekannt.ergebnis = 7.0;
        bekannt.gespeichert = true;
        t().ladeZellen({{Adresse{2, 2}, unbekannt}, {Adresse{3, 2}, bekannt}});
        // The saved 25166.1147842358 shows with ten significant digits and a decimal comma:
        // 25166,11478.
        QCOMPARE(t().text(2, 2), QStringLiteral("25166,11478"));
        QCOMPARE(t().text(3, 2), QStringLiteral("7"));  // shown as saved, not recomputed
        QCOMPARE(m_ansicht->hinweis(2, 2),
                 QStringLiteral("Diese Formel enthält eine Funktion, die das Programm nicht berechnet. "
                                "Angezeigt wird das Ergebnis, das in der Datei gespeichert war."));
        // An empty string means no explanation under the mouse.
        QCOMPARE(m_ansicht->hinweis(3, 2), QString());

        const QImage bild = m_ansicht->viewport()->grab().toImage();
        // One pixel in from the top-left corner, past the grid line, where the mark is drawn.
        const QPoint ecke = m_ansicht->zellRechteck(2, 2).topLeft() + QPoint(1, 1);
        // The grabbed image is in device pixels, so the logical point is scaled by its ratio on
        // high-density screens.
        QCOMPARE(bild.pixelColor(ecke * bild.devicePixelRatio()), TabellenAnsicht::markenfarbe());
        const QPoint andere = m_ansicht->zellRechteck(3, 2).topLeft() + QPoint(1, 1);
        QVERIFY(bild.pixelColor(andere * bild.devicePixelRatio()) != TabellenAnsicht::markenfarbe());
    }

    void tippenSpeichertUndZeigtFormatiert()
    {
        // Column 2 shows thousands separators and two decimals.
        t().formatiereSpalte(2, {.zahlenformat = QStringLiteral("#,##0.00")});
        QSignalSpy geaendert(m_ansicht.get(), &TabellenAnsicht::zelleGeaendert);
        klicke(2, 2);
        // German input: dot for thousands, comma for decimals, so 1.500,5 is stored as 1500.5.
        tippe("1.500,5");
        QCOMPARE(t().zahl(2, 2), 1500.5);
        QCOMPARE(t().text(2, 2), QStringLiteral("1.500,50"));
        QCOMPARE(geaendert.size(), 1);
        // The signal's first argument is the row.
        QCOMPARE(geaendert[0][0].toInt(), 2);
        QCOMPARE(t().auswahl().aktiv, (Adresse{3, 2}));  // Enter goes down unless told otherwise

        klicke(2, 2);
        // F2 opens the editor on the cell's existing content rather than replacing it.
        QTest::keyClick(m_ansicht->viewport(), Qt::Key_F2);
        QVERIFY(m_ansicht->inEingabe());
        QCOMPARE(m_ansicht->eingabetext(), QStringLiteral("1500,5"));  // the plain number while typing
        // Escape closes the editor without writing anything.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_ansicht->inEingabe());
    }

    void formelnTippen()
    {
        Mitschrift meldungen;
        // Messages go to the local record; it is reset to nullptr at the end, since the record
        // lives only as long as this function.
        setzeMeldungen(&meldungen);
        t().setzeZahl(1, 1, 21);
        klicke(1, 2);
        // A1 holds 21, so =A1*2 shows 42.
        tippe("=A1*2");
        QCOMPARE(t().formel(1, 2), QStringLiteral("=A1*2"));
        QCOMPARE(t().text(1, 2), QStringLiteral("42"));

        klicke(1, 3);
        // The open parenthesis is never closed, so the parse fails: the editor keeps the text, one
        // message is shown, and the cell is not created.
        tippe("=(A1+");
        QVERIFY(m_ansicht->inEingabe());
        QCOMPARE(m_ansicht->eingabetext(), QStringLiteral("=(A1+"));
        QCOMPARE(meldungen.texte, QStringList({"Die Formel „=(A1+“ ist fehlerhaft: Die Formel endet unvollständig."}));
        QVERIFY(!t().zelle({1, 3}));
        setzeMeldungen(nullptr);
    }

    void abgelehnteEingabeBleibtImEditor()
    {
        t().setzeZahl(4, 1, 7);
        // Refuses exactly "e" and "E" in column 1; every other text and column passes.
        m_ansicht->setzeEingabepruefung([](int, int spalte, const QString& text) {
            return spalte != 1 || (text != u"e" && text != u"E");
        });
        QSignalSpy abgelehnt(m_ansicht.get(), &TabellenAnsicht::eingabeAbgelehnt);
        QSignalSpy geaendert(m_ansicht.get(), &TabellenAnsicht::zelleGeaendert);
        klicke(4, 1);
        // The refusal keeps the editor and its text, emits eingabeAbgelehnt once and leaves the
        // old 7 in place.
        tippe("e");
        QVERIFY(m_ansicht->inEingabe());
        QCOMPARE(m_ansicht->eingabetext(), QStringLiteral("e"));
        QCOMPARE(abgelehnt.size(), 1);
        QCOMPARE(t().zahl(4, 1), 7.0);

        klicke(6, 3);  // a click elsewhere does not leave the refused entry
        QVERIFY(m_ansicht->inEingabe());
        QCOMPARE(t().auswahl().aktiv, (Adresse{4, 1}));

        // Backspace removes the refused e; 12 then passes, and it is the only accepted entry, so
        // zelleGeaendert fires once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        tippe("12");
        QVERIFY(!m_ansicht->inEingabe());
        QCOMPARE(t().zahl(4, 1), 12.0);
        QCOMPARE(geaendert.size(), 1);
    }

    void escapeBeendetNurDieEingabe()
    {
        // A QDialog closes on Escape, so the dialog's visibility shows which of the two took the
        // key.
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* ansicht = new TabellenAnsicht(&dialog);
        layout->addWidget(ansicht);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ansicht->setFocus();
        ansicht->tabelle().setzeText(1, 1, "alt");
        QSignalSpy abgebrochen(ansicht, &TabellenAnsicht::eingabeAbgebrochen);
        // The editor is left open without Enter.
        tippe("neu", false);
        QVERIFY(ansicht->inEingabe());
        // The first Escape belongs to the open editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!ansicht->inEingabe());
        QVERIFY(dialog.isVisible());
        QCOMPARE(abgebrochen.size(), 1);
        // The cancelled entry leaves the old text.
        QCOMPARE(ansicht->tabelle().text(1, 1), QStringLiteral("alt"));
        QTest::keyClick(ansicht, Qt::Key_Escape);  // now it is the dialog's
        QVERIFY(!dialog.isVisible());
    }

    // A clerk types with Shift and AltGr pressed and released around the
    // letters and touches Ctrl and Alt between the words: every key the open
    // editor does not take goes on to the window once, and the cell holds
    // what was typed.
    void tippenMitModifikatoren_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("umschalt");  // Shift presses the window sees
        // The two upper-case letters O and G give the two Shift presses.
        QTest::newRow("Geschoss") << "1.OG rechts" << 2;
        QTest::newRow("ß und Umlaute") << "Dachgeschoß Süd" << 2;
        // Every character here that is not plain is typed with AltGr, so no Shift reaches the
        // window.
        QTest::newRow("AltGr") << "info@bank.de {5€} [x] \\ ~|" << 0;
        // Ä, Ö, Ü, &, C, (, N and ) give eight Shift presses.
        QTest::newRow("große Umlaute") << "ÄÖÜ & Co. (Nord)" << 8;
    }

    void tippenMitModifikatoren()
    {
        QFETCH(QString, text);
        QFETCH(int, umschalt);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* ansicht = new TabellenAnsicht(&dialog);
        layout->addWidget(ansicht);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ansicht->setFocus();
        Tastenzaehler fenster(&dialog);

        const QStringList woerter = text.split(u' ');
        for (int i = 0; i < woerter.size(); ++i) {
            // Between words Ctrl, Alt and AltGr are each tapped alone before the space, to check
            // that a lone modifier neither closes the entry nor types anything.
            if (i > 0) {
                tastatur::taste(Qt::Key_Control);
                tastatur::taste(Qt::Key_Alt);
                tastatur::taste(Qt::Key_AltGr);
                tastatur::tippe(QStringLiteral(" "));
            }
            tastatur::tippe(woerter[i]);
        }
        // After every word and modifier the editor is still open and holds exactly the typed text.
        QVERIFY(ansicht->inEingabe());
        QCOMPARE(ansicht->eingabetext(), text);
        tastatur::taste(Qt::Key_Return);
        // Return commits the entry and does not reach the dialog as a default button.
        QVERIFY(dialog.isVisible());
        QCOMPARE(ansicht->tabelle().text(1, 1), text);
        QCOMPARE(fenster.gedrueckt.value(Qt::Key_Shift), umschalt);
        // Ctrl is tapped once per gap between words, for example two times for three words.
        QCOMPARE(fenster.gedrueckt.value(Qt::Key_Control), int(woerter.size()) - 1);
        const auto mitAltGr = std::count_if(text.begin(), text.end(),
                                            [](QChar c) { return QStringLiteral("@€{}[]\\~|").contains(c); });
        QCOMPARE(fenster.gedrueckt.value(Qt::Key_AltGr), int(woerter.size() - 1 + mitAltGr));
    }

    // The keys that correct and leave an entry, inside the open editor:
    // Backspace, Delete, Home, End and the arrows stay in the text, the Page
    // keys change nothing, Tab, Shift+Tab, Enter and the arrows up and down
    // finish it and move, Escape gives it up.
    void tastenImOffenenEditor()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* ansicht = new TabellenAnsicht(&dialog);
        layout->addWidget(ansicht);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ansicht->setFocus();
        // B2 becomes the single selected and active cell, so typing opens its editor.
        ansicht->tabelle().waehle(2, 2, 2, 2);

        tastatur::tippe(QStringLiteral("Dachgeschoss"));
        // Traced: Dachgeschoss, two Backspaces give Dachgescho, ß gives Dachgeschoß, Home and
        // Delete drop the D, D restores it, the Page keys change nothing, End and " Sd" give
        // Dachgeschoß Sd, Left puts the cursor before d, and ü gives Dachgeschoß Süd.
        tastatur::taste(Qt::Key_Backspace);
        tastatur::taste(Qt::Key_Backspace);
        tastatur::tippe(QStringLiteral("ß"));
        tastatur::taste(Qt::Key_Home);
        tastatur::taste(Qt::Key_Delete);
        tastatur::tippe(QStringLiteral("D"));
        tastatur::taste(Qt::Key_PageDown);
        tastatur::taste(Qt::Key_PageUp);
        tastatur::taste(Qt::Key_End);
        tastatur::tippe(QStringLiteral(" Sd"));
        tastatur::taste(Qt::Key_Left);
        tastatur::tippe(QStringLiteral("ü"));
        QVERIFY(ansicht->inEingabe());
        QCOMPARE(ansicht->eingabetext(), QStringLiteral("Dachgeschoß Süd"));
        // Tab commits and moves one column right, to C2.
        tastatur::taste(Qt::Key_Tab);
        QCOMPARE(ansicht->tabelle().text(2, 2), QStringLiteral("Dachgeschoß Süd"));
        QCOMPARE(ansicht->tabelle().auswahl().aktiv, (Adresse{2, 3}));

        // Typing opens a fresh editor on C2; Escape discards it, leaving C2 empty and the dialog
        // open.
        tastatur::tippe(QStringLiteral("weg"));
        tastatur::taste(Qt::Key_Escape);
        QVERIFY(!ansicht->inEingabe());
        QVERIFY(ansicht->tabelle().wert(2, 3).istLeer());
        QVERIFY(dialog.isVisible());

        tastatur::tippe(QStringLiteral("Nord"));
        // Shift+Tab commits and moves one column left, back to B2.
        tastatur::taste(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ansicht->tabelle().text(2, 3), QStringLiteral("Nord"));
        QCOMPARE(ansicht->tabelle().auswahl().aktiv, (Adresse{2, 2}));
        // F2 reopens B2 with its text, End moves past it, so the ! is appended.
        tastatur::taste(Qt::Key_F2);
        tastatur::taste(Qt::Key_End);
        tastatur::tippe(QStringLiteral("!"));
        // Down commits and moves to the row below; Up at 300 does the same upwards.
        tastatur::taste(Qt::Key_Down);
        QCOMPARE(ansicht->tabelle().text(2, 2), QStringLiteral("Dachgeschoß Süd!"));
        QCOMPARE(ansicht->tabelle().auswahl().aktiv, (Adresse{3, 2}));
        tastatur::tippe(QStringLiteral("EG"));
        tastatur::taste(Qt::Key_Up);
        QCOMPARE(ansicht->tabelle().text(3, 2), QStringLiteral("EG"));
        QCOMPARE(ansicht->tabelle().auswahl().aktiv, (Adresse{2, 2}));
        QVERIFY(dialog.isVisible());
    }

    // Delete is an entry like typing: each cell it would empty passes the
    // check as an empty text; a refused one (a required field) keeps its
    // value, the screen hears of it, and the cells after it stay.
    void entfernenGehtDurchDiePruefung()
    {
        QList<Adresse> geprueft;
        // Records each cell the check sees and refuses an empty text in column 1 only.
        m_ansicht->setzeEingabepruefung([&](int zeile, int spalte, const QString& text) {
            geprueft.append({zeile, spalte});
            return spalte != 1 || !text.isEmpty();
        });
        QSignalSpy abgelehnt(m_ansicht.get(), &TabellenAnsicht::eingabeAbgelehnt);
        QSignalSpy geaendert(m_ansicht.get(), &TabellenAnsicht::zelleGeaendert);
        t().setzeText(2, 1, "12.03.2009");
        t().setzeText(2, 2, "45000");
        t().setzeText(2, 3, "Rate 1");

        // Row 2, columns 2 to 3: neither is in column 1, so both pass.
        t().waehle(Bereich(2, 2, 2, 3));
        tastatur::taste(Qt::Key_Delete);
        // Checked one by one in column order, each passing cell emptied and reported.
        QCOMPARE(geprueft, (QList<Adresse>{{2, 2}, {2, 3}}));
        QCOMPARE(geaendert.size(), 2);
        QVERIFY(t().wert(2, 2).istLeer());
        QVERIFY(t().wert(2, 3).istLeer());

        t().setzeText(2, 3, "Rate 1");
        // Now the range starts at the required column 1.
        t().waehle(Bereich(2, 1, 2, 3));
        tastatur::taste(Qt::Key_Delete);
        // One refusal, carrying row 2, column 1 and the empty text.
        QCOMPARE(abgelehnt.size(), 1);
        QCOMPARE(abgelehnt[0][0].toInt(), 2);
        QCOMPARE(abgelehnt[0][1].toInt(), 1);
        QCOMPARE(abgelehnt[0][2].toString(), QString());
        QCOMPARE(t().text(2, 1), QStringLiteral("12.03.2009"));
        QCOMPARE(t().text(2, 3), QStringLiteral("Rate 1"));
        // No further change signal: the refusal stopped the Delete, so C2 still holds Rate 1.
        QCOMPARE(geaendert.size(), 2);
    }

    // After a refusal with no editor open (Delete, or a screen's paste)
    // Escape takes back the error the screen shows and nothing else; the
    // next Escape is the window's again.
    void escapeNachAblehnungOhneEditor()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* ansicht = new TabellenAnsicht(&dialog);
        layout->addWidget(ansicht);
        // Any empty text is refused, so Delete on a filled cell is always refused.
        ansicht->setzeEingabepruefung([](int, int, const QString& text) { return !text.isEmpty(); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ansicht->setFocus();
        ansicht->tabelle().setzeText(1, 1, "Pflicht");
        QSignalSpy abgebrochen(ansicht, &TabellenAnsicht::eingabeAbgebrochen);
        // Delete on the active A1 is refused and leaves Pflicht with no editor open.
        tastatur::taste(Qt::Key_Delete);
        QCOMPARE(ansicht->tabelle().text(1, 1), QStringLiteral("Pflicht"));
        // This Escape only takes back the refusal and emits eingabeAbgebrochen; the dialog stays.
        tastatur::taste(Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(abgebrochen.size(), 1);
        // With no refusal pending, Escape reaches the dialog and closes it.
        tastatur::taste(Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // A refused entry keeps its editor while the focus is elsewhere; coming
    // back to the grid, the clerk types on in the editor.
    void zurueckInDieAbgelehnteEingabe()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* ansicht = new TabellenAnsicht(&dialog);
        auto* feld = new QLineEdit(&dialog);
        layout->addWidget(ansicht);
        layout->addWidget(feld);
        // Refuses any text containing a dot.
        ansicht->setzeEingabepruefung([](int, int, const QString& text) { return !text.contains(u'.'); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ansicht->setFocus();
        tastatur::tippe(QStringLiteral("160.000"));
        // Moving the focus to the line edit does not close the entry, whose dotted text the check
        // refuses.
        feld->setFocus();
        QVERIFY(ansicht->inEingabe());
        ansicht->setFocus();
        QCOMPARE(ansicht->eingabetext(), QStringLiteral("160.000"));
        // Ctrl+A selects the whole text in the editor, so the next typing replaces it.
        tastatur::taste(Qt::Key_A, Qt::ControlModifier);
        tastatur::tippe(QStringLiteral("160000"));
        QCOMPARE(ansicht->eingabetext(), QStringLiteral("160000"));
        tastatur::taste(Qt::Key_Return);
        QCOMPARE(ansicht->tabelle().zahl(1, 1), 160000.0);
    }

    // Alt alone opens the window's menu bar for the keyboard: the open
    // entry waits, Escape brings the clerk back into it.
    void altAlleinLaesstDieEingabeOffen()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* leiste = new QMenuBar(&dialog);
        // The & makes D the menu's mnemonic.
        leiste->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("Beenden"));
        layout->setMenuBar(leiste);
        auto* ansicht = new TabellenAnsicht(&dialog);
        layout->addWidget(ansicht);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        ansicht->setFocus();
        tastatur::tippe(QStringLiteral("Süd"));
        // Alt alone moves the focus to the menu bar while the entry stays open and unwritten.
        tastatur::taste(Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), leiste);
        QVERIFY(ansicht->inEingabe());
        QVERIFY(ansicht->tabelle().wert(1, 1).istLeer());
        // Escape leaves the menu and returns the focus to the editor, so en is appended: Süden.
        tastatur::taste(Qt::Key_Escape);
        tastatur::tippe(QStringLiteral("en"));
        tastatur::taste(Qt::Key_Return);
        QCOMPARE(ansicht->tabelle().text(1, 1), QStringLiteral("Süden"));
        QVERIFY(dialog.isVisible());
    }

    void enterZiel_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<bool>("eigenesZiel");
        QTest::addColumn<int>("vonSpalte");
        QTest::addColumn<int>("nachZeile");
        QTest::addColumn<int>("nachSpalte");
        // Columns are richtung, eigenesZiel, vonSpalte and the expected row and column; every
        // entry is made in row 2.
        QTest::newRow("rechts über versteckte Spalte") << int(TabellenAnsicht::Enterrichtung::Rechts) << false << 3 << 2 << 5;
        QTest::newRow("unten") << int(TabellenAnsicht::Enterrichtung::Unten) << false << 3 << 3 << 3;
        QTest::newRow("bleiben") << int(TabellenAnsicht::Enterrichtung::Bleiben) << false << 3 << 2 << 3;
        // From column 5 the screen's rule and Rechts agree on column 6.
        QTest::newRow("Bildschirmregel mitten") << int(TabellenAnsicht::Enterrichtung::Rechts) << true << 5 << 2 << 6;
        // Rechts alone would give column 8 of row 2; the screen's rule wins and goes to row 3,
        // column 1.
        QTest::newRow("Bildschirmregel Zeilenende") << int(TabellenAnsicht::Enterrichtung::Rechts) << true << 7 << 3 << 1;
    }

    void enterZiel()
    {
        QFETCH(int, richtung);
        QFETCH(bool, eigenesZiel);
        QFETCH(int, vonSpalte);
        QFETCH(int, nachZeile);
        QFETCH(int, nachSpalte);
        // A width of 0 hides column 4, so Enter to the right from column 3 lands on column 5.
        t().setzeSpaltenbreite(4, 0);  // an identifier column
        m_ansicht->setzeEnterrichtung(TabellenAnsicht::Enterrichtung(richtung));
        if (eigenesZiel)  // as the units table: from column 7 on to column 1 of the next row
            m_ansicht->setzeEnterziel([](Adresse a) {
                // Any column from 7 on wraps to column 1 of the next row; below 7 it steps one
                // column right.
                return a.spalte >= 7 ? Adresse{a.zeile + 1, 1} : Adresse{a.zeile, a.spalte + 1};
            });
        klicke(2, vonSpalte);
        tippe("x");
        QCOMPARE(t().text(2, vonSpalte), QStringLiteral("x"));
        QCOMPARE(t().auswahl().aktiv, (Adresse{nachZeile, nachSpalte}));
    }

    void gesperrteZellenNehmenNichtsAn()
    {
        // With protection on, every cell is locked unless formatted otherwise; here only B2 is
        // unlocked.
        t().setzeSchutz(true);
        t().formatiere(Bereich(Adresse{2, 2}), {.gesperrt = false});
        klicke(1, 1);
        // A key on a locked cell opens no editor and creates no cell.
        QTest::keyClicks(m_ansicht->viewport(), "5");
        QVERIFY(!m_ansicht->inEingabe());
        QVERIFY(!t().zelle({1, 1}));
        klicke(2, 2);
        tippe("5");
        QCOMPARE(t().zahl(2, 2), 5.0);

        t().setzeZahl(1, 1, 9);
        t().setzeZahl(2, 3, 9);
        t().formatiere(Bereich(Adresse{2, 3}), {.gesperrt = false});
        // A1 stays locked; C2 has just been unlocked and B2 was already.
        t().waehle(Bereich(1, 1, 2, 3));
        // Delete empties only the unlocked cells of the selection; the locked A1 keeps its 9.
        QTest::keyClick(m_ansicht->viewport(), Qt::Key_Delete);
        QCOMPARE(t().zahl(1, 1), 9.0);
        QVERIFY(t().wert(2, 2).istLeer());
        QVERIFY(t().wert(2, 3).istLeer());
    }

    void mausUndTastaturWaehlen()
    {
        QSignalSpy auswahl(m_ansicht.get(), &TabellenAnsicht::auswahlGeaendert);
        QSignalSpy doppelt(m_ansicht.get(), &TabellenAnsicht::doppelklick);
        // Column 3 is hidden.
        t().setzeSpaltenbreite(3, 0);
        klicke(2, 2);
        // Shift+Right from B2 skips the hidden column 3 and extends to column 4; Shift+Down adds
        // row 3.
        QTest::keyClick(m_ansicht->viewport(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(m_ansicht->viewport(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(t().auswahl().bereich, Bereich(2, 2, 3, 4));  // over the hidden column
        // At least one signal for the click and one for each key; more are allowed.
        QVERIFY(auswahl.size() >= 3);

        const QRect zeile5 = m_ansicht->zellRechteck(5, 1);
        // A click at x 5, the viewport's left edge, selects all of row 5 from column 1 to the last
        // column.
        QTest::mouseClick(m_ansicht->viewport(), Qt::LeftButton, {}, QPoint(5, zeile5.center().y()));
        QCOMPARE(t().auswahl().bereich, Bereich(5, 1, 5, t().spaltenzahl()));

        // A right click inside the selection keeps it; outside it takes the cell under the mouse.
        QTest::mouseClick(m_ansicht->viewport(), Qt::RightButton, {}, m_ansicht->zellRechteck(5, 2).center());
        QCOMPARE(t().auswahl().bereich, Bereich(5, 1, 5, t().spaltenzahl()));
        QTest::mouseClick(m_ansicht->viewport(), Qt::RightButton, {}, m_ansicht->zellRechteck(7, 2).center());
        QCOMPARE(t().auswahl().bereich, Bereich(7, 2, 7, 2));
        QCOMPARE(t().auswahl().aktiv, (Adresse{7, 2}));

        // A double click emits doppelklick with the column as second argument and opens the editor
        // on that cell.
        QTest::mouseDClick(m_ansicht->viewport(), Qt::LeftButton, {}, m_ansicht->zellRechteck(3, 5).center());
        QCOMPARE(doppelt.size(), 1);
        QCOMPARE(doppelt[0][1].toInt(), 5);
        QVERIFY(m_ansicht->inEingabe());
    }

    void kopierenAlsTextUndHtml()
    {
        t().setzeText(1, 1, "Nr.");
        t().setzeText(1, 2, "Kaufpreis");
        t().setzeZahl(2, 1, 1);
        t().setzeZahl(2, 2, 250000);
        t().setzeZahl(2, 3, 4711);  // the hidden identifier
        // Hides column 3, so the copy leaves out the 4711 in it.
        t().setzeSpaltenbreite(3, 0);
        t().formatiereSpalte(2, {.zahlenformat = QStringLiteral("#,##0.00")});
        t().setzeFuellung(Bereich(Adresse{2, 2}), Farbe{244, 0, 0});
        t().waehle(Bereich(1, 1, 2, 3));
        QTest::keyClick(m_ansicht->viewport(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* daten = QApplication::clipboard()->mimeData();
        QVERIFY(daten);
        // Cells are separated by tabs and each row ends with a newline, the last included; numbers
        // are copied as displayed.
        QCOMPARE(daten->text(), QStringLiteral("Nr.\tKaufpreis\n1\t250.000,00\n"));
        // The fill 244, 0, 0 is written as #F40000, and a number is aligned right.
        QVERIFY(daten->html().contains(QStringLiteral("<td style=\"background-color:#F40000;text-align:right\">250.000,00</td>")));
        QVERIFY(!daten->html().contains(QStringLiteral("4711")));
    }

    void fixierteZeilenBleibenStehen()
    {
        // 300 rows give room to scroll.
        t().setzeZeilenzahl(300);
        // Row 1 stays at the top while the rest scrolls.
        t().setzeFixierteZeilen(1);
        t().setzeText(1, 1, "Titel");
        const QRect vorher = m_ansicht->zellRechteck(1, 1);
        klicke(2, 1);
        t().waehle(Bereich(Adresse{250, 1}));
        // Scrolls so that row 250 is visible.
        m_ansicht->zeigeZelle(250, 1);
        QVERIFY(m_ansicht->verticalScrollBar()->value() > 0);
        // The frozen row keeps its place and size.
        QCOMPARE(m_ansicht->zellRechteck(1, 1), vorher);
        // The scrolled row is drawn below the frozen one and inside the viewport.
        QVERIFY(m_ansicht->zellRechteck(250, 1).top() >= vorher.bottom());
        QVERIFY(m_ansicht->zellRechteck(250, 1).bottom() < m_ansicht->viewport()->height());
        // A click just below the frozen row hits a scrolled row, not row 2.
        QTest::mouseClick(m_ansicht->viewport(), Qt::LeftButton, {}, QPoint(vorher.center().x(), vorher.bottom() + 3));
        // Below the frozen row the click hits a scrolled row, which lies beyond row 2.
        QVERIFY(t().auswahl().aktiv.zeile > 2);
    }

    void zoomUndMalen()
    {
        t().setzeText(1, 1, "Hervorgehoben");
        t().setzeFuellung(Bereich(Adresse{2, 2}), Farbe{244, 0, 0});
        const QRect normal = m_ansicht->zellRechteck(2, 2);
        // At 200 per cent each cell is twice as wide and high; the tolerance of one pixel allows
        // for rounding.
        t().setzeZoom(200);
        const QRect doppelt = m_ansicht->zellRechteck(2, 2);
        QVERIFY(std::abs(doppelt.width() - 2 * normal.width()) <= 1);
        QVERIFY(std::abs(doppelt.height() - 2 * normal.height()) <= 1);

        // Background for cells with no fill of their own.
        m_ansicht->setzeHintergrund(QColor(255, 255, 204));
        const QImage bild = m_ansicht->viewport()->grab().toImage();
        QCOMPARE(bild.pixelColor(doppelt.center() + QPoint(doppelt.width() / 4, 0)), QColor(244, 0, 0));
        const QRect leer = m_ansicht->zellRechteck(3, 3);
        // An empty, unfilled cell shows the set background.
        QCOMPARE(bild.pixelColor(leer.center()), QColor(255, 255, 204));
    }
};

// QTEST_MAIN creates the QApplication that widgets, focus and the clipboard need.
QTEST_MAIN(TestTabellenAnsicht)
#include "tst_tabellenansicht.moc"
