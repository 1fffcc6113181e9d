// Every screen with an editable grid or sheet, typed into as a clerk does on
// a German keyboard: capitals and "ß", umlauts, "@" and "€" with AltGr,
// Shift, Ctrl, Alt and AltGr pressed and released on their own, Backspace,
// the arrows, Home, End and the Page keys while the cell editor is open, Tab
// to leave, Escape to give up. The program lives through it and every cell
// shows what was typed. On the demo project 834.

#include "../monitoring/Tabellenhilfen.h"
#include "Projekthilfen.h"
#include "Tastatur.h"

#include "disposition/TDispositionGUI.h"
#include "domain/Kostenposition.h"
#include "editing/Einheitenseite.h"
#include "editing/Stellplatzseite.h"
#include "landregister/TGrundbuchuebersichtGUI.h"
#include "monitoring/TBautenstanduebersichtGUI.h"
#include "monitoring/TErwerberzahlungenGUI.h"
#include "monitoring/TRatenanforderungenGUI.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "reports/TTabellenGUI.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>

namespace {

constexpr int erste = TObjekttabelle::ersteZeile;
using WE = TEinheitenSeite;
using SP = TStellplatzSeite;

// The Page keys and the modifier keys alone: nothing for a text. Alt alone
// opens a window's menu bar for the keyboard; Escape leaves it again.
void nebenbei()
{
    for (const Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Shift, Qt::Key_Control, Qt::Key_AltGr,
                            Qt::Key_Alt})
        tastatur::taste(k);
    if (qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        tastatur::taste(Qt::Key_Escape);
}

// What the clerk does besides typing while an editor is open: the arrows,
// Home and End, and the keys above.
void tastenImEditor()
{
    for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        tastatur::taste(k);
    nebenbei();
}

// `text` into a cell with a slip taken back by Backspace and the editing
// keys, left with Tab; then a second entry there given up with Escape. The
// cell shows `gezeigt`, and the window is still open.
void tippeInZelle(TabellenAnsicht* t, int zeile, int spalte, const QString& text, const QString& gezeigt)
{
    klickeZelle(t, zeile, spalte);
    tastatur::tippe(text + u'x');
    tastatur::taste(Qt::Key_Backspace);
    tastenImEditor();
    QVERIFY(t->inEingabe());
    QCOMPARE(t->eingabetext(), text);
    tastatur::taste(Qt::Key_Tab);
    QVERIFY2(!t->inEingabe(), qPrintable(text));
    QCOMPARE(t->tabelle().text(zeile, spalte), gezeigt);

    klickeZelle(t, zeile, spalte);
    tastatur::tippe(QStringLiteral("Öl"));
    tastatur::taste(Qt::Key_Escape);
    QVERIFY(!t->inEingabe());
    QCOMPARE(t->tabelle().text(zeile, spalte), gezeigt);
    QVERIFY(t->window()->isVisible());
}

// A money field as the clerk fills it: click, select all, type, Enter.
void tippeInFeld(QLineEdit* feld, const QString& text, const QString& gezeigt)
{
    zeigeReiter(feld);
    QVERIFY(QTest::qWaitForWindowActive(feld->window()));
    QTest::mouseClick(feld, Qt::LeftButton);
    tastatur::taste(Qt::Key_A, Qt::ControlModifier);
    tastatur::tippe(text);
    tastenImEditor();
    tastatur::taste(Qt::Key_Return);
    QCOMPARE(feld->text(), gezeigt);
}

// Space ticks box (r, k) and, after the arrow to the right, the next one;
// modifiers alone, the Page keys and Delete change nothing.
void kaestchen(TStatusuebersicht& gui, int r, int k)
{
    QVERIFY(QTest::qWaitForWindowActive(&gui));
    QCheckBox* kasten = gui.Kasten(r, k);
    QVERIFY(kasten->isEnabled() && !kasten->isChecked());
    kasten->setFocus();
    nebenbei();
    QCOMPARE(QApplication::focusWidget(), kasten);
    tastatur::taste(Qt::Key_Space);
    QVERIFY(kasten->isChecked());
    tastatur::taste(Qt::Key_Right);
    auto* naechster = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    QVERIFY(naechster && naechster != kasten);
    const bool vorher = naechster->isChecked();
    tastatur::taste(Qt::Key_Delete);
    tastatur::taste(Qt::Key_Space);
    QCOMPARE(naechster->isChecked(), !vorher);
    QVERIFY(gui.isVisible());
}

}  // namespace

class TestTastenrundgang : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { BRAUCHT_DATENBANK(); }

    void einheitenUndStellplaetze()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        gui.show();
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        tippeInZelle(we, erste + 6, WE::Nr, QStringLiteral("7"), QStringLiteral("7"));
        tippeInZelle(we, erste + 6, WE::Beschreibung, QStringLiteral("Dachgeschoß Süd"), QStringLiteral("Dachgeschoß Süd"));
        tippeInZelle(we, erste + 6, WE::Flaeche, QStringLiteral("92,5"), QStringLiteral("92,50"));
        tippeInZelle(we, erste + 6, WE::Kaufpreis, QStringLiteral("245000,5"), QStringLiteral("245.000,50"));
        tippeInZelle(we, erste + 1, WE::Beschreibung, QStringLiteral("EG links @Garten"), QStringLiteral("EG links @Garten"));
        TObjekttabelle* sp = gui.Stellplaetze()->Stellplatztabelle();
        tippeInZelle(sp, erste + 6, SP::Typ, QStringLiteral("Tiefgarage"), QStringLiteral("Tiefgarage"));
        tippeInZelle(sp, erste + 6, SP::Bezeichnung, QStringLiteral("TG Nr. 12 (Süd)"), QStringLiteral("TG Nr. 12 (Süd)"));
        tippeInZelle(sp, erste + 6, SP::Kaufpreis, QStringLiteral("9500"), QStringLiteral("9.500,00"));
        QVERIFY(gui.IstGeaendert());
        gui.done(QDialog::Rejected);
    }

    void kostenpositionen()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        gui.show();
        QVERIFY(QTest::qWaitForWindowActive(&gui));
        int frei = -1;
        QString gezeigt;
        ImDialog editor([&](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            auto* liste = d->findChild<QTableWidget*>(QStringLiteral("Kostenpositionen"));
            QVERIFY(liste);
            for (frei = 0; frei < liste->rowCount() && !liste->item(frei, 0)->text().isEmpty(); ++frei) {
            }
            liste->setFocus();
            liste->setCurrentCell(frei, 0);
            tastatur::tippe(QStringLiteral("Außenanlagen & Grün x"));
            tastatur::taste(Qt::Key_Backspace);
            tastatur::taste(Qt::Key_Backspace);
            tastenImEditor();
            tastatur::taste(Qt::Key_Return);
            gezeigt = liste->item(frei, 0)->text();
            QVERIFY(d->isVisible());
        });
        gui.KostenpositionenButClick();
        QVERIFY(editor.gesehen);
        QVERIFY(frei > 0);
        QCOMPARE(gezeigt, QStringLiteral("Außenanlagen & Grün"));
        gui.done(QDialog::Rejected);
    }

    void bautenstaende()
    {
        Projektumgebung u;
        TBautenstanduebersichtGUI gui;
        ImDialog schritte([&](QDialog*) { kaestchen(gui, 0, 4); }, true);
        gui.Zeige();
        QVERIFY(schritte.gesehen);
    }

    void ratenanforderungen()
    {
        Projektumgebung u;
        TRatenanforderungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            int k = 1;
            while (k < 7 && (gui.Kasten(0, k)->isChecked() || !gui.Kasten(0, k)->isEnabled()))
                ++k;
            kaestchen(gui, 0, k);
        }, true);
        gui.Zeige();
        QVERIFY(schritte.gesehen);
    }

    void erwerberzahlungen()
    {
        Projektumgebung u;
        TErwerberzahlungenGUI gui;
        ImDialog schritte([&](QDialog*) {
            tippeInZelle(gui.Gewerke(), 2, 4, QStringLiteral("45075,6"), QStringLiteral("45.075,60"));
            tippeInZelle(gui.Raten(), 3, 3, QStringLiteral("j"), QStringLiteral("j"));
            tippeInZelle(gui.Zahlungen(), 5, 1, QStringLiteral("1.3.03"), QStringLiteral("01.03.2003"));
            tippeInZelle(gui.Zahlungen(), 5, 2, QStringLiteral("1500,5"), QStringLiteral("1.500,50"));
            tippeInZelle(gui.Zahlungen(), 5, 3, QStringLiteral("Überweisung Müller & Söhne"),
                         QStringLiteral("Überweisung Müller & Söhne"));
            QCOMPARE(gui.Gezahlt()->text(), QStringLiteral("97.060,50"));
            tippeInFeld(gui.Buergschaftsbetrag(), QStringLiteral("12345,6"), QStringLiteral("12.345,60"));
            QVERIFY(gui.Geaendert());
        }, true);
        gui.Zeige(2225);
        QVERIFY(schritte.gesehen);
    }

    void grundbuchuebersicht()
    {
        Projektumgebung u;
        TGrundbuchuebersichtGUI gui;
        ImDialog schritte([&](QDialog*) {
            using G = TGrundbuchuebersichtGUI;
            tippeInZelle(gui.Ansicht(), G::ersteZeile, G::Gemarkung, QStringLiteral("Großostheim"),
                         QStringLiteral("Großostheim"));
            tippeInZelle(gui.Ansicht(), G::ersteZeile, G::Flurstueck, QStringLiteral("12/3"), QStringLiteral("12/3"));
            QVERIFY(gui.IstGeaendert());
        }, true);
        gui.Zeige();
        QVERIFY(schritte.gesehen);
    }

    void disposition()
    {
        Projektumgebung u;
        TDispositionGUI gui;
        ImDialog schritte([&](QDialog*) {
            QLineEdit* dach = nullptr;
            for (const auto& z : gui.Kostenzeilen())
                if (z.position->GetKostenBezeichnung() == u"Dach")
                    dach = z.eingabe;
            QVERIFY(dach);
            tippeInFeld(dach, QStringLiteral("1.500,5"), QStringLiteral("1.500,50"));
            tippeInFeld(gui.Neu(), QStringLiteral("700000"), QStringLiteral("700.000,00"));
            dach->clear();
            gui.Reiter()->setCurrentIndex(1);
            TabellenAnsicht* liste = gui.Umsatzliste();
            int r = TDispositionGUI::ersteZeile;
            while (liste->tabelle().text(r, TDispositionGUI::BuchungsID) != u"1101")
                ++r;
            tippeInZelle(liste, r, TDispositionGUI::Datum, QStringLiteral("1.3.03"), QStringLiteral("01.03.2003"));
            QVERIFY(gui.Geaendert());
        }, true);
        gui.zeige(0);
        QVERIFY(schritte.gesehen);
    }

    void analyseblaetter()
    {
        Projektumgebung u;
        TTabellenGUI gui;
        ImDialog schritte([&](QDialog*) {
            tippeInZelle(gui.Blatt(TTabellenGUI::Mindestverkauf), 4, 7, QStringLiteral("5,5"), QStringLiteral("5,50 %"));
            gui.Kartenreiter()->setCurrentIndex(TTabellenGUI::Ergebnis);
            gui.SimulationErgebnis()->setChecked(true);
            tippeInZelle(gui.Blatt(TTabellenGUI::Ergebnis), 14, 10, QStringLiteral("1000"), QStringLiteral("1.000"));
        }, true);
        gui.Zeige(7);
        QVERIFY(schritte.gesehen);
    }
};

QTEST_MAIN(TestTastenrundgang)
#include "tst_tastenrundgang.moc"
