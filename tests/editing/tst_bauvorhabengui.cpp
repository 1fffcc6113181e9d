// The project screen against the demo bank: what it shows of project 834,
// new units with their plan, new projects, deletions, the locks, saving in
// one transaction, the cost item editor and the prints.

#include "FortschrittsRekorder.h"
#include "Projekthilfen.h"

#include "editing/Bemerkungsdruck.h"
#include "editing/Einheitenseite.h"
#include "editing/Stellplatzseite.h"
#include "editing/TKostenpositionsEditorGUI.h"
#include "editing/Tabellenvoransicht.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Zahlen.h"
#include "platform/richtext/Seitenvorschau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QScrollArea>

namespace {

// First data row of the object tables; the tests give rows as offsets from it, e.g. erste + 2 is
// the third unit.
constexpr int erste = TObjekttabelle::ersteZeile;
using WE = TEinheitenSeite;
using SP = TStellplatzSeite;

// Unlike element() from the shared helpers, this returns null for a missing name, so a wrong name
// crashes at the first use instead of stopping with a message.
template <typename T>
T* kind(QWidget* fenster, const char* name)
{
    return fenster->findChild<T*>(QString::fromLatin1(name));
}

// Reads the installment amounts of unit `nr` (type WE) of a project straight through SQL, ordered
// by installment number and formatted as money. If no such unit exists, the list is empty, so a
// missing unit fails the size check.
QStringList raten(TestDatenbank& db, int bauvorhaben, int nr)
{
    QStringList betraege;
    // The query runs on the test database's own connection, so it sees only what the screen has
    // committed.
    QSqlQuery q(db.daten().verbindung());
    q.exec(QStringLiteral("SELECT r.Betrag FROM rate r JOIN bauobjekt b ON r.BauobjektID = b.ID WHERE "
                          "b.BauvorhabenID = %1 AND b.Nr = %2 AND b.Typ = 'WE' ORDER BY r.Nummer")
               .arg(bauvorhaben)
               .arg(nr));
    while (q.next())
        betraege << zahlen::alsGeld(q.value(0).toDouble());
    return betraege;
}

// Turns a PDF into text with the external pdftotext. "-layout" keeps the column order, and "-"
// sends the text to standard output. If the program is missing, the output is empty and the
// content checks fail.
QString pdfText(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    // Waits for the program to end; readAllStandardOutput() afterwards holds the whole text.
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestBauvorhabenGUI : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test in this class uses the demo bank, so the check runs once for the class.
    void initTestCase() { BRAUCHT_DATENBANK(); }

    // Opens project 834 and checks the shown fields, the unit and parking tables with their sums,
    // and the layout of the cost rows. Opening must also take anna's lock.
    void verwaltungZeigtDasBauvorhaben()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        QCOMPARE(gui.windowTitle(), QStringLiteral("Bauvorhabenverwaltung BT: Neubau GmbH / BV: Wohnpark Am Lindenhof"));
        QCOMPARE(kind<QComboBox>(&gui, "Avalbewertung")->currentText(), QStringLiteral("  80 %"));
        QStringList zuordnung;
        for (int k = 1; k <= 13; ++k)
            zuordnung << gui.findChild<QComboBox*>(QStringLiteral("GewerZuRate%1").arg(k))->currentText();
        QCOMPARE(zuordnung.join(u','), QStringLiteral("1,2,3,4,4,4,4,4,5,5,6,6,7"));
        QCOMPARE(kind<QLineEdit>(&gui, "k112")->text(), QStringLiteral("100.000,00"));
        QCOMPARE(kind<QLineEdit>(&gui, "k113")->text(), QStringLiteral("60,00"));
        QCOMPARE(kind<QLineEdit>(&gui, "SummenEdit")->text(), QStringLiteral("905.500,00"));
        QCOMPARE(kind<QLineEdit>(&gui, "Einheiten")->text(), QStringLiteral("6"));

        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        QCOMPARE(spaltentexte(we, WE::Erwerber, 6),
                 QStringList({QStringLiteral("Weißenborn, Anna"), QStringLiteral("Schäfer, Jürgen"), QString(),
                              QStringLiteral("Hoffmann, Markus"), QStringLiteral("Krüger, Stefan"),
                              QStringLiteral("Meier, Claudia")}));
        // Row 1 of the sum table holds the totals; columns 3 to 6 are the sums of the unit
        // columns.
        const Tabelle& summe = gui.Einheiten()->Summentabelle()->tabelle();
        QCOMPARE(summe.text(1, WE::Beschreibung), QStringLiteral("Summe:"));
        QCOMPARE(QStringList({summe.text(1, 3), summe.text(1, 4), summe.text(1, 5), summe.text(1, 6)}),
                 QStringList({QStringLiteral("565,00"), QStringLiteral("0,00"), QStringLiteral("900,00"),
                              QStringLiteral("1.018.000,00")}));
        QCOMPARE(we->text(erste, WE::Kaufpreis), QStringLiteral("150.250,00"));

        const Tabelle& sp = gui.Stellplaetze()->SPSumme()->tabelle();
        // The leading spaces belong to the shown text and are compared exactly.
        QCOMPARE(sp.text(2, 1), QStringLiteral(" verkauft"));
        QCOMPARE(sp.text(2, 2), QStringLiteral("34.500,00"));
        QCOMPARE(sp.text(2, 3), QStringLiteral("5"));
        QCOMPARE(sp.text(3, 1), QStringLiteral("         nicht verkauft"));
        QCOMPARE(sp.text(3, 2), QStringLiteral("9.500,00"));
        QCOMPARE(sp.text(3, 3), QStringLiteral("1"));
        QStringList zaehler;
        for (int i = 0; i < 4; ++i)
            zaehler << gui.Stellplaetze()->Zaehler(i)->text();
        QCOMPARE(zaehler, QStringList({QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("0"),
                                       QStringLiteral("0")}));
        QCOMPARE(gui.Stellplaetze()->Stellplatztabelle()->text(erste + 2, SP::Typ), QStringLiteral("Garage"));
        QCOMPARE(gui.Stellplaetze()->Stellplatztabelle()->text(erste + 3, SP::Wohneinheit),
                 QStringLiteral("2.OG links (6)"));
        // Opening for editing writes anna's name into the project's lock column.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834 AND locking = 'anna'")), 1);
        QVERIFY(u.meldungen.gezeigt.isEmpty());

        // Cost rows 22 points apart; the area grows with its ten rows.
        gui.show();
        // Lets the shown window apply its layout before any widget positions are read.
        QApplication::processEvents();
        // 22 points converted to pixels at the screen's vertical resolution: at 96 dpi, 22 × 96 /
        // 72 = 29.33, which rounds to 29 pixels per row.
        const int abstand = qRound(22 * gui.logicalDpiY() / 72.0);
        QCOMPARE(kind<QLineEdit>(&gui, "Kosten2")->y() - kind<QLineEdit>(&gui, "Kosten1")->y(), abstand);
        QCOMPARE(kind<QLineEdit>(&gui, "Kosten10")->y() - kind<QLineEdit>(&gui, "Kosten9")->y(), abstand);
        QScrollArea* flaeche = gui.findChild<QScrollArea*>();
        // The scroll area is as tall as ten rows plus its frame at top and bottom, e.g. 290 + 2 ×
        // frameWidth at 96 dpi.
        QCOMPARE(flaeche->height(), 10 * abstand + 2 * flaeche->frameWidth());
    }

    // "&Hilfe" opens the section of the page shown: one per data page of a new
    // project, the project's own section in maintenance and for the remark.
    void hilfeFolgtDerSeite_data()
    {
        // One expected help section per tab, in tab order; a new project has its own section for
        // each data page.
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QStringList>("abschnitte");
        QTest::newRow("Neuanlage") << true
                                   << QStringList{"bauvorhaben-neu", "bauvorhaben-einheiten",
                                                  "bauvorhaben-stellplaetze", "bauvorhaben"};
        QTest::newRow("Verwaltung") << false
                                    << QStringList{"bauvorhaben", "bauvorhaben", "bauvorhaben", "bauvorhaben"};
    }

    void hilfeFolgtDerSeite()
    {
        QFETCH(bool, neu);
        QFETCH(QStringList, abschnitte);
        Projektumgebung u;
        // The help page is read from the source tree so each section name can be checked as an
        // anchor in it.
        QFile hilfe(QStringLiteral(DOMARO_TESTDATA "/../../help/Hilfe/index.html"));
        QVERIFY(hilfe.open(QIODevice::ReadOnly));
        const QString seite = QString::fromUtf8(hilfe.readAll());
        TBauvorhabenGUI gui;
        // -1 opens a new project, 834 the demo project for maintenance.
        QVERIFY(gui.Oeffne(neu ? -1 : 834));
        QTabWidget* seiten = gui.findChild<QTabWidget*>();
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            QCOMPARE(gui.HilfeAbschnitt(), abschnitte[i]);
            QVERIFY2(seite.contains(u"id=\"" + abschnitte[i] + u'"'), qPrintable(abschnitte[i]));
        }
        // Closes without saving; nothing was changed, so no question is shown.
        gui.reject();
    }

    // A unit typed into the first free row gets its 13 trades and 7
    // installments by page 1's assignment and Erbbaurecht.
    void neueEinheitErhaeltIhrenPlan_data()
    {
        // `raten` holds the expected first installments. For 834 they start at 45.075,00 and
        // 42.070,00, which are 30 % and 28 % of the price 150.250,00. With Erbbaurecht only the
        // first is given, 30.050,00, which is 20 % of that price.
        QTest::addColumn<bool>("neuesProjekt");
        QTest::addColumn<bool>("erbbau");
        QTest::addColumn<QStringList>("raten");
        QTest::newRow("834") << false << false
                             << QStringList{"45.075,00", "42.070,00", "8.414,00", "26.293,75", "7.362,25",
                                            "15.776,25", "5.258,75"};
        QTest::newRow("erstes Bauvorhaben") << true << false
                                            << QStringList{"45.075,00", "42.070,00", "11.569,25", "23.138,50",
                                                           "7.362,25", "15.776,25", "5.258,75"};
        QTest::newRow("mit Erbbaurecht") << true << true << QStringList{"30.050,00"};
    }

    void neueEinheitErhaeltIhrenPlan()
    {
        QFETCH(bool, neuesProjekt);
        QFETCH(bool, erbbau);
        QFETCH(QStringList, raten);
        Projektumgebung u;
        if (neuesProjekt) {
            // A developer without projects, made current, and no current project: the window then
            // creates the developer's first project.
            u.db.admin(QStringLiteral("INSERT INTO bautraeger (ID, Name1) VALUES (300, 'Erstbau AG')"));
            Parzo().SetzeBautraeger(300);
            Parzo().GibBauvorhabenFrei();
        }
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(neuesProjekt ? -1 : 834));
        // Read right after opening: a new project is already stored at this point, so it has its
        // id before any save.
        const int id = gui.ProjektID();
        if (neuesProjekt) {
            QCOMPARE(gui.windowTitle(), QStringLiteral("Bauvorhaben - Neuanlage"));
            kind<QLineEdit>(&gui, "BezeichnungEdit")->setText(QStringLiteral("Am Hang"));
            kind<QCheckBox>(&gui, "Erbbaurecht")->setChecked(erbbau);
        }
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // The first free row below the last occupied one.
        const int zeile = we->letzteBelegte() + 1;
        QVERIFY(tippeZelle(we, zeile, WE::Nr, QStringLiteral("7")));
        QVERIFY(tippeZelle(we, zeile, WE::Kaufpreis, QStringLiteral("150250")));
        // The sum grows by the new price: 1.018.000,00 + 150.250,00 = 1.168.250,00.
        if (!neuesProjekt)
            QCOMPARE(gui.Einheiten()->Summentabelle()->tabelle().text(1, WE::Kaufpreis), QStringLiteral("1.168.250,00"));
        QVERIFY(gui.IstGeaendert());
        // Built just before the save, so it records only the progress values shown while saving; a
        // new project reports a different sequence from an existing one.
        FortschrittsRekorder fortschritt;
        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(fortschritt.werte, neuesProjekt ? QList<int>({10, 30, 40, 50, 70}) : QList<int>({10, 40, 60, 80, 90}));

        // "::" is needed because the local `raten` fetched above hides the helper of the same
        // name.
        const QStringList gespeichert = ::raten(u.db, id, 7);
        // Only as many installments as the row gives are compared, yet every case must have all
        // seven.
        QCOMPARE(gespeichert.mid(0, raten.size()), raten);
        QCOMPARE(gespeichert.size(), 7);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Einheiten FROM bauvorhaben WHERE ID = %1").arg(id)),
                 neuesProjekt ? 1 : 7);
        // After a successful "OK" no project may be left locked.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
        // The saved project is the current one, also a new one.
        QVERIFY(Parzo().IstBauvorhabenGewaehlt());
        QCOMPARE(Parzo().GetBauvorhaben().ID, id);
        if (neuesProjekt) {
            QCOMPARE(u.db.zahl(QStringLiteral("SELECT BautraegerID FROM bauvorhaben WHERE ID = %1").arg(id)), 300);
            // The two items every project needs, added with their shares.
            QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM kostenposition WHERE BauvorhabenID = %1 AND "
                                              "((Kostenbezeichnung = 'Grundstück u. NK' AND bisRohPro = 100) OR "
                                              "(Kostenbezeichnung = 'Zinsen u. Geb./Fin.' AND bisRohPro = 40))")
                                   .arg(id)),
                     2);
            // A new project ends with a message titled "Achtung!", and the main window is asked to
            // refresh its project display.
            QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Achtung!"));
            QVERIFY(u.hauptfenster.aufrufe.contains(QStringLiteral("BVAktualisieren")));
        }
    }

    void neuesBauvorhabenAbgebrochen()
    {
        Projektumgebung u;
        // The count before opening; both blocks below must leave it unchanged.
        const qint64 vorher = u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben"));
        {
            TBauvorhabenGUI gui;
            QVERIFY(gui.Oeffne(-1));
            // Stored at once with its developer, not closed, locked.
            QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = %1 AND BautraegerID = 212 "
                                              "AND Abgeschlossen = 'n' AND locking = 'anna'")
                                   .arg(gui.ProjektID())),
                     1);
            // Closing the unchanged new project asks nothing; the row stored on opening is gone
            // again, as the count check at the end shows.
            gui.reject();
            QVERIFY(u.meldungen.gezeigt.isEmpty());
        }
        {
            TBauvorhabenGUI gui;
            QVERIFY(gui.Oeffne(-1));
            TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
            QVERIFY(tippeZelle(we, erste, WE::Beschreibung, QStringLiteral("Haus 1")));
            // After typing, closing asks first, and "Nein" keeps the window. The count is then
            // vorher + 1: the first block's row is already gone, and this one's still exists.
            u.meldungen.antworten.enqueue(Nein);
            gui.reject();
            QCOMPARE(u.meldungen.letzterText(),
                     QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\nWollen Sie wirklich abbrechen?"));
            QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben")), vorher + 1);
            u.meldungen.antworten.enqueue(Ja);
            gui.reject();
        }
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben")), vorher);
    }

    // Escape outside a cell editor, the close box and Alt+F4 take the way of
    // "Abbrechen": a question after a change, the lock released on leaving.
    void escapeWieAbbrechen()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        gui.show();
        // keyClicks() appends " Nord" to the name, which marks the window as changed.
        QTest::keyClicks(kind<QLineEdit>(&gui, "BezeichnungEdit"), QStringLiteral(" Nord"));
        QVERIFY(gui.IstGeaendert());
        u.meldungen.antworten.enqueue(Nein);
        // Escape on the window, not inside a cell editor, must take the "Abbrechen" path and ask;
        // the queued "Nein" keeps it open.
        QTest::keyClick(&gui, Qt::Key_Escape);
        QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Achtung"));
        QVERIFY(gui.isVisible());
        u.meldungen.antworten.enqueue(Ja);
        // close() stands for the close box and gets the same question; "Ja" ends the window
        // without saving.
        gui.close();
        QVERIFY(!gui.isVisible());
        QCOMPARE(u.meldungen.gezeigt.size(), 2);
        // Neither the lock nor the typed " Nord" may remain in the database.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> '' OR Bezeichnung LIKE "
                                          "'%Nord'")),
                 0);
    }

    // The choice dialogs reach the window only while it is open.
    void zuweisungenNurWaehrendOffen()
    {
        Projektumgebung u;
        {
            TBauvorhabenGUI gui;
            // While the window exists, the three assignment hooks point into it.
            QVERIFY(Bildschirme().WohneinheitenErwerberZuweisen && Bildschirme().StellplaetzenErwerberZuweisen
                    && Bildschirme().StellplaetzenWohneinheitZuweisen);
        }
        // Checked after the window is destroyed but before Projektumgebung's destructor resets
        // Bildschirme(), so the window must clear the hooks itself.
        QVERIFY(!Bildschirme().WohneinheitenErwerberZuweisen && !Bildschirme().StellplaetzenErwerberZuweisen
                && !Bildschirme().StellplaetzenWohneinheitZuweisen);
    }

    void leereBezeichnungHaeltAn()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        // An empty name must stop "OK" with a message and leave the stored name and anna's lock
        // unchanged.
        kind<QLineEdit>(&gui, "BezeichnungEdit")->clear();
        gui.OkButClick();
        QCOMPARE(u.meldungen.letzterText(), QStringLiteral("Bitte Bauvorhabenbezeichnung eingeben!"));
        QVERIFY(gui.result() != QDialog::Accepted);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834 AND locking = 'anna' AND "
                                          "Bezeichnung = 'Wohnpark Am Lindenhof'")),
                 1);
        // A refused amount stops the save in its field; empty stays 0.
        kind<QLineEdit>(&gui, "BezeichnungEdit")->setText(QStringLiteral("Wohnpark"));
        // "12x" is not an amount: "OK" must stop, and the earlier fix of the name must not be
        // written either.
        kind<QLineEdit>(&gui, "k113")->setText(QStringLiteral("12x"));
        u.meldungen.leeren();
        gui.OkButClick();
        QVERIFY(gui.result() != QDialog::Accepted);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE Bezeichnung = 'Wohnpark'")), 0);
        // An empty amount field is accepted and stored as 0 in the column read below.
        kind<QLineEdit>(&gui, "k113")->clear();
        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT EigenfinanzierungProRoh FROM bauvorhaben WHERE ID = 834")), 0);
    }

    void markierteObjekteWerdenGeloescht()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // 2804 is unit 3, 2225 unit 1.
        for (const int zeile : {erste + 2, erste}) {
            we->tabelle().waehle(zeile, 1, zeile, 1);
            u.meldungen.antworten.enqueue(Ja);
            gui.Einheiten()->Loeschmarkierung();
            QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Bauobjekte löschen?"));
        }
        // The marked row shows "X" in the deleted column until the save.
        QCOMPARE(we->text(erste + 2, WE::Geloescht), QStringLiteral("X"));
        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // The save removes the dependent rows of both units from all five tables.
        for (const char* tabelle : {"gewerk", "rate", "kaufvertrag", "grundbucheintrag", "einzahlung"})
            QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BauobjektID IN (2804, 2225)")
                                   .arg(QString::fromLatin1(tabelle))),
                     0);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID IN (2804, 2225)")), 0);
        // The parking objects 2231 and 2618 stay, with their unit link set to 0 and their buyer
        // 190 kept.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID IN (2231, 2618) AND WEID = 0 AND "
                                          "ErwerberID = 190")),
                 2);
        // The project's unit count drops from 6 to 4.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Einheiten FROM bauvorhaben WHERE ID = 834")), 4);
    }

    void markierenUndZurueck()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // Selects rows erste to erste + 1, columns 1 to 7: two units at once.
        we->tabelle().waehle(erste, 1, erste + 1, 7);
        // Each round marks and then unmarks again. Only the marking asks, so two rounds give
        // exactly two questions, and the row's fill appears and disappears with the mark.
        for (int runde = 0; runde < 2; ++runde) {
            u.meldungen.antworten.enqueue(Ja);
            gui.Einheiten()->Loeschmarkierung();
            QCOMPARE(spaltentexte(we, WE::Geloescht, 2), QStringList({"X", "X"}));
            QVERIFY(we->tabelle().format(erste + 1, WE::Erwerber).fuellung.has_value());
            gui.Einheiten()->Loeschmarkierung();
            QCOMPARE(spaltentexte(we, WE::Geloescht, 2), QStringList({"", ""}));
            QVERIFY(!we->tabelle().format(erste + 1, WE::Erwerber).fuellung.has_value());
        }
        QCOMPARE(u.meldungen.gezeigt.size(), 2);
    }

    void stellplaetzeFolgenDenEinheitenDerTabelle()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* sp = gui.Stellplaetze()->Stellplatztabelle();
        // Returns 0 for a name not found; waehle() would then select row 0, and the checks fail.
        const auto zeileVon = [&](const QString& bezeichnung) {
            for (int z = erste; z <= sp->letzteZeile(); ++z)
                if (sp->text(z, SP::Bezeichnung) == bezeichnung)
                    return z;
            return 0;
        };
        const auto waehle = [&](const QString& bezeichnung) {
            const int z = zeileVon(bezeichnung);
            sp->tabelle().waehle(z, 1, z, 1);
            return z;
        };

        // An unsold parking object to an unsold unit: no question.
        int z = waehle(QStringLiteral("Garage 2"));
        // 2804 is unit 3, "1.OG rechts". Both objects are unsold, so no question is asked.
        gui.StellplaetzenWohneinheitZuweisen(2804);
        QVERIFY(u.meldungen.gezeigt.isEmpty());
        QCOMPARE(sp->text(z, SP::Wohneinheit), QStringLiteral("1.OG rechts (3)"));
        QCOMPARE(sp->text(z, SP::WohneinheitID), QStringLiteral("2804"));

        // Unit 1 of Weißenborn to Meier's garage: asked, OK gives it to her.
        z = waehle(QStringLiteral("Garage 3"));
        // Garage 3 already has a buyer who differs from unit 1's, so the assignment asks; "Ok"
        // replaces the garage's buyer with the unit's.
        u.meldungen.antworten.enqueue(Ok);
        gui.StellplaetzenWohneinheitZuweisen(2225);
        QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Erwerber ersetzen?"));
        QCOMPARE(sp->text(z, SP::Erwerber), QStringLiteral("Weißenborn Anna"));
        QCOMPARE(sp->text(z, SP::ErwerberID), QStringLiteral("190"));

        // Hoffmann to unit 1 in the units table: its parking rows follow.
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        we->tabelle().waehle(erste, 1, erste, 1);
        // Cleared so the emptiness check below covers only the calls after it.
        u.meldungen.leeren();
        // Giving unit 1 a new buyer also changes the buyer of every parking row tied to that unit
        // in the table.
        gui.WohneinheitenErwerberZuweisen(191);
        QCOMPARE(we->text(erste, WE::Erwerber), QStringLiteral("Hoffmann Markus"));
        for (const QString& name : {QStringLiteral("Stellplatz 1"), QStringLiteral("Garage 5"),
                                    QStringLiteral("Garage 3")})
            QCOMPARE(sp->text(zeileVon(name), SP::Erwerber), QStringLiteral("Hoffmann Markus"));
        // The table's buyer of the unit counts, not the one stored: no question.
        z = waehle(QStringLiteral("Stellplatz 1"));
        // The garage's unit already has buyer 191 in the table, though not yet in the database, so
        // no question is asked and the unit link 2225 stays.
        gui.StellplaetzenErwerberZuweisen(191);
        QVERIFY(u.meldungen.gezeigt.isEmpty());
        QCOMPARE(sp->text(z, SP::WohneinheitID), QStringLiteral("2225"));

        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ErwerberID = 191 AND ID IN (2225, 2231, "
                                          "2618, 2235)")),
                 4);
        // The first assignment, Garage 2 to unit 2804, is stored as well.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT WEID FROM bauobjekt WHERE ID = 2805")), 2804);
    }

    void sperrenUndFreigeben()
    {
        Projektumgebung u;
        // A lock held by bernd makes Oeffne() fail with the error message.
        u.db.admin(QStringLiteral("UPDATE bauvorhaben SET locking = 'bernd' WHERE ID = 834"));
        {
            TBauvorhabenGUI gui;
            QVERIFY(!gui.Oeffne(834));
            QCOMPARE(u.meldungen.letzterText(), QStringLiteral("Der Datensatz kann nicht exklusiv geöffnet werden.\n"
                                                               "Er wird derzeit vom Benutzer bernd benutzt"));
            QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Fehler"));
        }
        // An empty lock column counts as free.
        u.db.admin(QStringLiteral("UPDATE bauvorhaben SET locking = '' WHERE ID = 834"));
        u.meldungen.leeren();
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        kind<QCheckBox>(&gui, "abgeschlossen")->click();
        FortschrittsRekorder fortschritt;
        // "Übernehmen" saves but keeps the window open and the lock held, and then reloads the
        // project.
        gui.UebernehmenButClick();
        QCOMPARE(gui.ProjektID(), 834);
        // The reload after saving runs from 0 to 90 %.
        QCOMPARE(fortschritt.werte.mid(fortschritt.werte.lastIndexOf(0)), QList<int>({0, 20, 50, 80, 90}));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834 AND locking = 'anna' AND "
                                          "Abgeschlossen = 'j'")),
                 1);
        QVERIFY(u.hauptfenster.aufrufe.contains(QStringLiteral("BTAktualisieren")));
        // Only leaving the window releases the lock kept after "Übernehmen".
        gui.reject();
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
    }

    // Only the clerk's changes are written: a colleague's guarantee survives.
    void nurGeaenderteSpalten()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        // Another desk changes rows after the window has loaded them; the save must not write them
        // back with the old values.
        u.db.admin(QStringLiteral("UPDATE bauobjekt SET Buergschaft = 4711, AvalOriginal = 'j' WHERE ID = 2225"));
        u.db.admin(QStringLiteral("UPDATE bauobjekt SET Buergschaft = 999, Bezeichnung = '1.OG links B' WHERE ID = 2228"));
        // Row erste + 3 is object 2228; only its price changes.
        QVERIFY(tippeZelle(gui.Einheiten()->ErwerberTabelle(), erste + 3, WE::Kaufpreis, QStringLiteral("146000")));
        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Buergschaft FROM bauobjekt WHERE ID = 2225 AND AvalOriginal = 'j'")),
                 4711);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Buergschaft FROM bauobjekt WHERE ID = 2228")), 999);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Kaufpreis FROM bauobjekt WHERE ID = 2228")), 146000);
        // Of a changed row only the changed column is written.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID = 2228 AND Bezeichnung = "
                                          "'1.OG links B'")),
                 1);
    }

    // A remark stored with Windows line ends stays byte for byte as it was
    // when only "Baukonto" changes.
    void unberuehrteBemerkungBleibt()
    {
        Projektumgebung u;
        // A remark with a CR LF pair, which an unchanged remark must keep byte for byte.
        u.db.admin(QStringLiteral("UPDATE bauvorhaben SET Bemerkung = CONCAT('Erste Zeile', CHAR(13, 10), "
                                  "'Zweite Zeile') WHERE ID = 834"));
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        auto* baukonto = kind<QLineEdit>(&gui, "Baukonto");
        baukonto->selectAll();
        tippe(baukonto, QStringLiteral("4711"));
        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        // The account field is stored in BV_Konto, and the remark's bytes must still match the
        // stored original.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE ID = 834 AND BV_Konto = '4711' AND "
                                          "HEX(Bemerkung) = HEX(CONCAT('Erste Zeile', CHAR(13, 10), 'Zweite Zeile'))")),
                 1);
    }

    // The connection breaks in the middle of "OK": nothing is written, the
    // window stays open with the input, the second "OK" writes once.
    void verbindungsabbruchBeimSpeichern()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        // A new unit 7 in row erste + 6, plus a price change in an existing row, all to be written
        // in one save.
        QVERIFY(tippeZelle(we, erste + 6, WE::Nr, QStringLiteral("7")));
        QVERIFY(tippeZelle(we, erste + 6, WE::Beschreibung, QStringLiteral("DG")));
        QVERIFY(tippeZelle(we, erste + 3, WE::Kaufpreis, QStringLiteral("146000")));
        kind<QLineEdit>(&gui, "BezeichnungEdit")->setText(QStringLiteral("Lindenhof II"));
        TDaten& daten = u.db.daten();
        bool getrennt = false;
        // Watches every statement of the save and cuts the connection at the first one with one of
        // the two names, so the break falls in the middle of the write.
        daten.setzeBeobachter([&](const Anweisung& a) {
            if (a.name == u"StellplatzTabellenspaltenAktualisieren" || (a.name == u"GewerkEinfuegen" && !getrennt)) {
                // Cuts only once; later matches in the same save do nothing.
                if (!getrennt) {
                    getrennt = true;
                    u.db.trenneVerbindung(daten);
                }
            }
        });
        gui.OkButClick();
        // Removed before the second "OK", so that save can run to its end.
        daten.setzeBeobachter({});
        QVERIFY(getrennt);
        QVERIFY(gui.result() != QDialog::Accepted);
        QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Fehler"));
        // None of the three changes reached the database, so the part already written was taken
        // back.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE BauvorhabenID = 834 AND Typ = 'WE'")), 6);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Kaufpreis FROM bauobjekt WHERE ID = 2228")), 145250);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE Bezeichnung = 'Lindenhof II'")), 0);
        // The typed row is still in the table for the next try.
        QCOMPARE(we->text(erste + 6, WE::Beschreibung), QStringLiteral("DG"));

        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE BauvorhabenID = 834 AND Typ = 'WE'")), 7);
        // The second "OK" creates the new unit with all 13 trades.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM gewerk g JOIN bauobjekt b ON g.BauobjektID = b.ID "
                                          "WHERE b.Bezeichnung = 'DG'")),
                 13);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT Kaufpreis FROM bauobjekt WHERE ID = 2228")), 146000);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
    }

    void gesperrtesObjektWirdGenannt()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        // Bernd locks unit 3 after anna has opened the project; deleting it must then fail at the
        // save.
        u.db.admin(QStringLiteral("UPDATE bauobjekt SET locking = 'bernd' WHERE ID = 2804"));
        TObjekttabelle* we = gui.Einheiten()->ErwerberTabelle();
        we->tabelle().waehle(erste + 2, 1, erste + 2, 1);
        u.meldungen.antworten.enqueue(Ja);
        gui.Einheiten()->Loeschmarkierung();
        gui.OkButClick();
        QVERIFY(gui.result() != QDialog::Accepted);
        // The message names the locked object with the one who holds the lock.
        QVERIFY2(u.meldungen.letzterText().contains(QStringLiteral("1.OG rechts (bernd)")),
                 qPrintable(u.meldungen.letzterText()));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE ID = 2804")), 1);
    }

    void unbezeichnetesObjektHaeltAn()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        TObjekttabelle* sp = gui.Stellplaetze()->Stellplatztabelle();
        // A parking row with a price but no name stops the save, and the selection jumps to column
        // 1 of that row.
        QVERIFY(tippeZelle(sp, erste + 8, SP::Kaufpreis, QStringLiteral("5000")));
        gui.OkButClick();
        QCOMPARE(u.meldungen.letzterTitel(), QStringLiteral("Achtung! - Unbezeichnetes Bauobjekt"));
        QCOMPARE(sp->tabelle().auswahl().aktiv, (Adresse{erste + 8, 1}));
        QVERIFY(gui.result() != QDialog::Accepted);
    }

    void kostenpositionenBearbeiten()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        // The editor works on the open project window and hands its result back to it on "OK".
        TKostenpositionsEditorGUI editor(gui);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Festlegung der Kostenpositionen"));
        // Loading a new list is off because bookings exist on at least one item; the tooltip gives
        // the reason.
        QVERIFY(!editor.LadenKnopf()->isEnabled());
        QCOMPARE(editor.LadenKnopf()->toolTip(),
                 QStringLiteral("Bei mindestens einer Kostenposition wurden bereits Buchungen vorgenommen. Die "
                                "Positionsliste kann daher nicht ersetzt werden."));
        QTableWidget* liste = editor.Liste();
        QCOMPARE(liste->item(3, 0)->text(), QStringLiteral("Rohbau"));
        // Emptying "Rohbau" is refused: the text comes back, and the message says it cannot be
        // deleted.
        liste->item(3, 0)->setText(QString());
        QCOMPARE(liste->item(3, 0)->text(), QStringLiteral("Rohbau"));
        QVERIFY(u.meldungen.letzterText().startsWith(QStringLiteral("Die gewählte Kostenposition kann nicht gelöscht")));
        // Emptying a row deletes its item, and text in an empty row adds one: 10 − 1 + 1 = 10
        // items.
        liste->item(9, 0)->setText(QString());  // Fassade, without bookings
        liste->item(10, 0)->setText(QStringLiteral("Außenanlagen"));
        editor.OkButClick();
        QCOMPARE(gui.getObjektListe().size(), 10);
        // Dropping Fassade lowers the total from 905.500,00 to 865.500,00, i.e. by 40.000,00.
        QCOMPARE(kind<QLineEdit>(&gui, "SummenEdit")->text(), QStringLiteral("865.500,00"));
        gui.OkButClick();
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT SUM(Kosten) FROM kostenposition WHERE BauvorhabenID = 834")), 865500);
        // The deleted item's row, id 499, is gone after the project's save.
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM kostenposition WHERE ID = 499")), 0);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM kostenposition WHERE Kostenbezeichnung = 'Außenanlagen'")),
                 1);
    }

    void keinPlatzFuerPflichtpositionen()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        // A reference into the window's own list, so the edits below change what the save sees.
        QList<KPEintrag>& kp = gui.getObjektListe();
        kp.removeFirst();  // "Grundstück u. NK"
        // Fills the list up to the maximum after removing a required item, so the save finds no
        // room to add it back.
        while (kp.size() < TBauvorhabenGUI::maxKostenpositionen)
            kp.append({0, QStringLiteral("Position %1").arg(kp.size()), 0, 0});
        // Rebuilds the cost fields from the edited list before the save.
        gui.KostenfelderAufbauen();
        gui.OkButClick();
        QVERIFY(gui.result() != QDialog::Accepted);
        QVERIFY(u.meldungen.letzterText().contains(QStringLiteral("höchstens 50")));
        // The refused save adds nothing to the list, which stays at 50, and the database keeps its
        // 10 items.
        QCOMPARE(kp.size(), 50);
        QCOMPARE(u.db.zahl(QStringLiteral("SELECT COUNT(*) FROM kostenposition WHERE BauvorhabenID = 834")), 10);
    }

    void vorschauenAlsPdf()
    {
        Projektumgebung u;
        TBauvorhabenGUI gui;
        QVERIFY(gui.Oeffne(834));
        QTemporaryDir ordner;
        // The print dialog is built from the units page; SpeichereAlsPdf() writes the file, and
        // success returns a value that tests false.
        TWohneinheitenDruckGUI einheiten(*gui.Einheiten());
        QCOMPARE(einheiten.windowTitle(), QStringLiteral("Wohneinheiten drucken - Voransicht"));
        QVERIFY(!einheiten.SpeichereAlsPdf(ordner.filePath(QStringLiteral("we.pdf"))));
        const QString we = pdfText(ordner.filePath(QStringLiteral("we.pdf")));
        // Each text must appear in the PDF, including the total and a buyer's name with an umlaut.
        for (const char* text : {"Wohneinheiten", "SUMME (gesamt) / EUR", "1.018.000,00", "Seite 1", "Weißenborn, Anna"})
            QVERIFY2(we.contains(QString::fromUtf8(text)), text);

        TStellplatzDruckGUI stellplaetze(*gui.Stellplaetze());
        QVERIFY(!stellplaetze.SpeichereAlsPdf(ordner.filePath(QStringLiteral("sp.pdf"))));
        const QString sp = pdfText(ordner.filePath(QStringLiteral("sp.pdf")));
        for (const char* text : {"Stellplätze", "34.500,00", "nicht verkauft", "Seite 1", "Garage 5"})
            QVERIFY2(sp.contains(QString::fromUtf8(text)), text);
    }

    void langeBemerkungAufMehrerenSeiten()
    {
        QStringList zeilen;
        for (int i = 1; i <= 200; ++i)
            zeilen << QStringLiteral("Zeile %1: ").arg(i) + QStringLiteral("Baufortschritt geprüft, ").repeated(i == 7 ? 20 : 1)
                          + QStringLiteral("Ende %1").arg(i);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("bemerkung.pdf"));
        QVERIFY(Bemerkungsdruck::AlsPdf(zeilen.join(u'\n'), QFont(QStringLiteral("Arial"), 10), pfad));
        const QString text = pdfText(pfad);
        // pdftotext ends each page with a form feed, so at least three of them means at least
        // three pages.
        QVERIFY(text.count(u'\f') >= 3);
        // The preview of "Drucken" on the page "Bemerkung" shows the same pages.
        int seiten = 0;
        // ImDialog's steps record the page count of the preview window while it is open.
        ImDialog vorschau([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Bemerkung drucken - Voransicht"));
            seiten = d->findChild<Seitenvorschau*>()->seitenzahl();
        });
        // Builds the preview from the same text and font as the PDF; its page count must equal the
        // PDF's.
        Bemerkungsdruck::Voransicht(zeilen.join(u'\n'), QFont(QStringLiteral("Arial"), 10), nullptr);
        QVERIFY(vorschau.gesehen);
        QCOMPARE(seiten, text.count(u'\f'));
        // Each "Ende n" must end in a newline or space, so "Ende 1" cannot match inside "Ende 10";
        // this also proves no line was lost at a page break.
        for (int i = 1; i <= 200; ++i)
            QVERIFY2(text.contains(QStringLiteral("Ende %1\n").arg(i)) || text.contains(QStringLiteral("Ende %1 ").arg(i)),
                     qPrintable(QStringLiteral("Ende %1").arg(i)));
    }
};

QTEST_MAIN(TestBauvorhabenGUI)
#include "tst_bauvorhabengui.moc"
