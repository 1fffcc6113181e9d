// The settings screen against the real settings row: it shows what is
// stored and stores it back unchanged, the radio groups keep one choice,
// labels tick their buttons, entries are checked when left, colours and
// folders come from their choosers, and the password change tells the truth.

#include "Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Anwender.h"
#include "domain/Benutzerablage.h"
#include "domain/Einstellungen.h"
#include "platform/sicherheit/Sicherheit.h"
#include "platform/widgets/Fenster.h"
#include "platform/widgets/Hilfefenster.h"
#include "shell/EinstellungenGUI.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

// The stored settings row, column by column.
QStringList gespeicherteZeile()
{
    // Runs the same settings query as the screen's readers and takes the first row only, so every
    // test expects exactly one settings row.
    const Ergebnis e = Daten().oeffne(u"EinstellungenEinlesen");
    QStringList werte;
    // Each entry is "column=value", so comparing two such lists before and after a save names the
    // column that changed, not just that something did.
    for (int spalte = 0; spalte < e.spalten().size(); ++spalte)
        werte << e.spalten().at(spalte) + u'=' + e.roh(0, spalte).toString();
    return werte;
}

// Reads one column of the stored settings row as text, going back to the database each time rather
// than to the settings object in memory.
QString gespeichert(const QString& spalte)
{
    return Daten().oeffne(u"EinstellungenEinlesen").erste().text(spalte);
}

// Looks the user up by name among all users; an unknown name yields an empty string instead of an
// out-of-range row.
QString gespeichertesPasswort(const QString& anwender)
{
    const Ergebnis e = Daten().oeffne(u"AlleAnwender");
    const qsizetype i = e.finde(u"Name", anwender);
    return i < 0 ? QString() : e.zeile(i).text(u"Passwort");
}

// Finds a child widget by object name and type. A missing or wrongly typed element stops the whole
// run through qFatal rather than failing one test, because every later step would dereference it.
template <typename T>
T* element(QWidget* fenster, const QString& name)
{
    T* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("kein Element %s", qPrintable(name));
    return w;
}

void klickeText(QWidget* fenster, const QString& knopfname)
{
    // Each labelled button has a separate label named after it plus "Text", for example
    // "NeuesLimit3Text"; this clicks that label, not the button.
    QTest::mouseClick(element<QLabel>(fenster, knopfname + u"Text"), Qt::LeftButton);
}

QColor farbeVon(QWidget* feld)
{
    // Colour fields show their colour as the palette's window colour, so this is what the frame
    // displays, not a stored number.
    return feld->palette().color(QPalette::Window);
}

}  // namespace

class TestEinstellungenGUI : public QObject {
    Q_OBJECT

private:
    // Stays empty when no test database is available; every test calls BRAUCHT_DATENBANK() before
    // touching it.
    std::unique_ptr<TestDatenbank> db;
    // Records each message box shown as title and text, and answers questions from its queue of
    // prepared buttons.
    std::unique_ptr<MeldungsRekorder> meldungen;
    // Collects the names of the main-window calls the screen makes in aufrufe, so a test can check
    // that saving notifies it and cancelling does not.
    std::unique_ptr<AufzeichnendesHauptfenster> hauptfenster;

    // Puts a new settings object in place of the current one; the test that edits the row directly
    // calls it again after its UPDATE.
    void neueEinstellungen() { SetzeEinstellungen(std::make_unique<TEinstellungen>()); }

private Q_SLOTS:
    // Stored user values and the current user are cleared first, so one test's user or password
    // setup cannot reach the next.
    void init()
    {
        Benutzerablage()->clear();
        SetzeAktuellenAnwender(nullptr);
        meldungen = std::make_unique<MeldungsRekorder>();
        hauptfenster = std::make_unique<AufzeichnendesHauptfenster>();
        // Without a database the recorder and main window still exist, but db and the settings
        // object do not.
        if (!TestDatenbank::verfuegbar())
            return;
        db = std::make_unique<TestDatenbank>();
        neueEinstellungen();
    }

    // Current user and settings are dropped before the main window, the recorder and finally the
    // database.
    void cleanup()
    {
        SetzeAktuellenAnwender(nullptr);
        SetzeEinstellungen(nullptr);
        hauptfenster.reset();
        meldungen.reset();
        db.reset();
    }

    // Opens on untouched data and presses "OK" without a change: the widgets must show the stored
    // values and the save must write back the identical row.
    void zeigtUndSpeichertUnveraendert()
    {
        BRAUCHT_DATENBANK();
        const QStringList vorher = gespeicherteZeile();
        TEinstellungenGUI schirm;
        schirm.show();
        QStringList raten;
        // The thirteen combo boxes each show one digit of the GZR string, in order from Gewerk1 to
        // Gewerk13.
        for (int k = 1; k <= 13; ++k)
            raten << element<QComboBox>(&schirm, QStringLiteral("Gewerk%1").arg(k))->currentText();
        QCOMPARE(raten.join(u','), QStringLiteral("1,2,3,3,4,4,4,4,5,5,6,6,7"));
        // Name1 is shown but cannot be edited.
        QVERIFY(!element<QLineEdit>(&schirm, QStringLiteral("Name1"))->isEnabled());
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("Name2"))->text(), QStringLiteral("Hauptstelle"));
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("Bankleitzahl"))->text(), QStringLiteral("36071323"));
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("Pfad"))->text(), QStringLiteral("Vorlagen"));
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("BewertungVerkaufterWE"))->text(), QStringLiteral("80"));
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("BewertungGrundschuld"))->text(), QStringLiteral("85"));
        QVERIFY(element<QRadioButton>(&schirm, QStringLiteral("NeuesLimit1"))->isChecked());
        QVERIFY(element<QRadioButton>(&schirm, QStringLiteral("MaxLimit2"))->isChecked());
        QVERIFY(element<QCheckBox>(&schirm, QStringLiteral("MaxLimit3"))->isChecked());
        QVERIFY(element<QRadioButton>(&schirm, QStringLiteral("Beleihungswert2"))->isChecked());
        QVERIFY(element<QRadioButton>(&schirm, QStringLiteral("Anrechnung1"))->isChecked());
        QVERIFY(element<QRadioButton>(&schirm, QStringLiteral("Ausdruck2"))->isChecked());
        QVERIFY(element<QRadioButton>(&schirm, QStringLiteral("Grundbuchnummerierung2"))->isChecked());
        QVERIFY(element<QCheckBox>(&schirm, QStringLiteral("KaufpreisPfandentlassung"))->isChecked());
        // 13221818 is red 186, green 191, blue 201.
        QCOMPARE(farbeVon(element<QFrame>(&schirm, QStringLiteral("Farbe1"))), QColor(186, 191, 201));
        // The third colour is also read from the frame, so both ends of the stored-to-shown
        // conversion are covered.
        QCOMPARE(farbeVon(element<QFrame>(&schirm, QStringLiteral("Farbe3"))), QColor(125, 124, 131));

        klicke(&schirm, QStringLiteral("OK"));
        QCOMPARE(schirm.result(), int(QDialog::Accepted));
        // The whole row, column by column, must be byte for byte what it was before.
        QCOMPARE(gespeicherteZeile(), vorher);
        // Comparing the full list demands exactly one call, the colour refresh, and no other.
        QCOMPARE(hauptfenster->aufrufe, QStringList({"AktualisiereFarbeinstellungen"}));
    }

    // Sets values of several kinds at once (text, combo box, number, radio button, check box) and
    // checks each stored form.
    void okSpeichertDieEingaben()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        element<QLineEdit>(&schirm, QStringLiteral("Name2"))->setText(QStringLiteral("Filiale Nord"));
        // Index 6 shows 7 and index 0 shows 1, so the stored GZR "1233444455667" becomes
        // "1273444455661", as checked below.
        element<QComboBox>(&schirm, QStringLiteral("Gewerk3"))->setCurrentIndex(6);
        element<QComboBox>(&schirm, QStringLiteral("Gewerk13"))->setCurrentIndex(0);
        element<QLineEdit>(&schirm, QStringLiteral("BewertungNichtVerkaufterWE"))->setText(QStringLiteral("55"));
        // Not a number: refused, nothing stored, until it is mended.
        auto* grundschuld = element<QLineEdit>(&schirm, QStringLiteral("BewertungGrundschuld"));
        grundschuld->setText(QStringLiteral("viel"));
        element<QRadioButton>(&schirm, QStringLiteral("Buchungsbeleg1"))->click();
        // MaxLimit3 starts checked, so this click unchecks it and "n" is expected.
        element<QCheckBox>(&schirm, QStringLiteral("MaxLimit3"))->click();
        klicke(&schirm, QStringLiteral("OK"));
        // The first "OK" is refused because of "viel": the screen stays open and Name2 still holds
        // the old value, so no field was stored.
        QVERIFY(schirm.isVisible());
        QCOMPARE(gespeichert(QStringLiteral("Name2")), QStringLiteral("Hauptstelle"));
        // Zero counts as a valid rating.
        grundschuld->setText(QStringLiteral("0"));
        klicke(&schirm, QStringLiteral("OK"));
        QVERIFY(!schirm.isVisible());

        QCOMPARE(gespeichert(QStringLiteral("Name2")), QStringLiteral("Filiale Nord"));
        QCOMPARE(gespeichert(QStringLiteral("GZR")), QStringLiteral("1273444455661"));
        QCOMPARE(gespeichert(QStringLiteral("BewertungNichtVerkaufterWE")), QStringLiteral("55"));
        QCOMPARE(gespeichert(QStringLiteral("BewertungGrundschuld")), QStringLiteral("0"));
        // Clicking Buchungsbeleg1 stores "j" for it and "n" for its partner, read together as
        // "jn".
        QCOMPARE(gespeichert(QStringLiteral("Buchungsbeleg1")) + gespeichert(QStringLiteral("Buchungsbeleg2")),
                 QStringLiteral("jn"));
        QCOMPARE(gespeichert(QStringLiteral("VorgabewertMaxLimit3")), QStringLiteral("n"));
        // Besides the row, the settings object in memory carries the new GZR.
        QCOMPARE(Einstellungen().GetGZR(), QStringLiteral("1273444455661"));
    }

    // Four eyes are switched by who decides on credit, and by nobody else.
    void vierAugenNurFuerKreditentscheidung()
    {
        // Two users are added: anna, who may not decide, and bernd, who may.
        BRAUCHT_DATENBANK();
        db->admin(QStringLiteral("INSERT INTO anwender (Name, Rolle) VALUES ('anna', 'Sachbearbeitung'), "
                                 "('bernd', 'Kreditentscheidung')"));
        // The database side works as bernd, which is the name the change log must record below.
        db->daten().setzeAnwender(QStringLiteral("bernd"));
        for (const QString& name : {QStringLiteral("anna"), QStringLiteral("bernd")}) {
            SetzeAktuellenAnwender(std::make_unique<TAnwender>(name));
            TEinstellungenGUI schirm;
            schirm.show();
            // anna comes first, so her screen is checked and left untouched before bernd changes
            // and saves anything.
            const bool entscheidet = name == u"bernd";
            auto* vierAugen = element<QCheckBox>(&schirm, QStringLiteral("VierAugen"));
            auto* schwelle = element<QLineEdit>(&schirm, QStringLiteral("FreigabeSchwelle"));
            QVERIFY(!vierAugen->isChecked());
            QCOMPARE(schwelle->text(), QStringLiteral("0,00"));
            QCOMPARE(vierAugen->isEnabled(), entscheidet);
            QCOMPARE(schwelle->isEnabled(), entscheidet);
            if (!entscheidet)
                continue;
            // The label must be on the visible page to take a mouse click, so the second page is
            // shown first.
            schirm.Reiter()->setCurrentIndex(1);
            klickeText(&schirm, QStringLiteral("VierAugen"));
            schwelle->setFocus();
            schwelle->selectAll();
            // The threshold is typed in German form and stored with a dot and no thousands
            // separator: "25.000,50" becomes "25000.50".
            tippe(schwelle, QStringLiteral("25.000,50"));
            klicke(&schirm, QStringLiteral("OK"));
            QVERIFY(!schirm.isVisible());
        }
        QCOMPARE(gespeichert(QStringLiteral("VierAugen")), QStringLiteral("j"));
        QCOMPARE(gespeichert(QStringLiteral("FreigabeSchwelle")), QStringLiteral("25000.50"));
        // Exactly one log row for the VierAugen column with bernd and the new value "j"; anna's
        // screen, closed unsaved, logs nothing.
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Tabelle = 'einstellungen' AND "
                                         "Spalte = 'VierAugen' AND Anwender = 'bernd' AND Neu = 'j'")),
                 1);
    }

    // A reader sees every setting and changes only his own password.
    void revisionSiehtNur()
    {
        BRAUCHT_DATENBANK();
        // A user with the role Revision is created and made current before the screen is built.
        db->admin(QStringLiteral("INSERT INTO anwender (Name, Rolle) VALUES ('rita', 'Revision')"));
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("rita")));
        TEinstellungenGUI schirm;
        schirm.show();
        // Settings can be seen but not saved: "OK" is disabled and the other fields are read-only
        // or disabled.
        QVERIFY(!knopf(&schirm, QStringLiteral("OK"))->isEnabled());
        QVERIFY(element<QLineEdit>(&schirm, QStringLiteral("Name2"))->isReadOnly());
        QVERIFY(!element<QComboBox>(&schirm, QStringLiteral("Gewerk1"))->isEnabled());
        QVERIFY(!element<QRadioButton>(&schirm, QStringLiteral("NeuesLimit2"))->isEnabled());
        QVERIFY(!element<QPushButton>(&schirm, QStringLiteral("Farbe1Aendern"))->isEnabled());
        // The password fields and their button stay usable for this role.
        QVERIFY(!element<QLineEdit>(&schirm, QStringLiteral("Passwort"))->isReadOnly());
        QVERIFY(knopf(&schirm, QStringLiteral("Passwort ändern"))->isEnabled());
    }

    // Edits a text and a combo box, then cancels: neither the object in memory nor the row may
    // change.
    void abbrechenSpeichertNichts()
    {
        BRAUCHT_DATENBANK();
        const QStringList vorher = gespeicherteZeile();
        TEinstellungenGUI schirm;
        schirm.show();
        element<QLineEdit>(&schirm, QStringLiteral("Name2"))->setText(QStringLiteral("Filiale Nord"));
        element<QComboBox>(&schirm, QStringLiteral("Gewerk1"))->setCurrentIndex(6);
        klicke(&schirm, QStringLiteral("Abbrechen"));
        QCOMPARE(schirm.result(), int(QDialog::Rejected));
        QCOMPARE(Einstellungen().GetName2(), QStringLiteral("Hauptstelle"));
        // GZR still has its original digits; without the edit to Gewerk1 the first digit would
        // have become 7.
        QCOMPARE(Einstellungen().GetGZR(), QStringLiteral("1233444455667"));
        QCOMPARE(gespeicherteZeile(), vorher);
        // A cancelled screen makes no main-window calls, not even the colour refresh.
        QVERIFY(hauptfenster->aufrufe.isEmpty());
    }

    void gzrMitFehlendenOderFalschenZiffern()
    {
        BRAUCHT_DATENBANK();
        // The stored GZR is too short and has a letter and an out-of-range digit. The screen is
        // not even shown; the combo boxes are read straight after construction.
        Einstellungen().SetGZR(QStringLiteral("12x90"));
        TEinstellungenGUI schirm;
        QStringList raten;
        for (int k = 1; k <= 13; ++k)
            raten << element<QComboBox>(&schirm, QStringLiteral("Gewerk%1").arg(k))->currentText();
        // "12x90" shows as 1,2 then 1 for the "x", 1 for the 9, 1 for the 0, and 1 for each of the
        // eight missing places.
        QCOMPARE(raten.join(QString()), QStringLiteral("1211111111111"));
    }

    void radiogruppenSpeichernGenauEinJ()
    {
        BRAUCHT_DATENBANK();
        // Breaks three groups: NeuesLimit has no "j", Ausdruck has two, and Anrechnung has an
        // unknown value and a NULL. Saving unchanged must repair every group.
        db->admin(QStringLiteral("UPDATE einstellungen SET VorgabewertNeuesLimit1 = 'n', VorgabewertNeuesLimit2 = 'n', "
                                 "VorgabewertNeuesLimit3 = 'n', VorgabeAusdruck1 = 'j', VorgabeAusdruck2 = 'j', "
                                 "VorgabeAnrechnung1 = 'x', VorgabeAnrechnung2 = NULL"));
        neueEinstellungen();
        TEinstellungenGUI schirm;
        schirm.show();
        klicke(&schirm, QStringLiteral("OK"));
        // Each entry lacks its first "(" and last ")"; the query adds them, giving for instance
        // "SELECT (VorgabewertMaxLimit1 = 'j') + (VorgabewertMaxLimit2 = 'j') FROM einstellungen",
        // where each comparison counts as 0 or 1.
        const QStringList gruppen = {
            "VorgabewertNeuesLimit1 = 'j') + (VorgabewertNeuesLimit2 = 'j') + (VorgabewertNeuesLimit3 = 'j'",
            "VorgabewertMaxLimit1 = 'j') + (VorgabewertMaxLimit2 = 'j'",
            "VorgabeBeleihungswert1 = 'j') + (VorgabeBeleihungswert2 = 'j'",
            "VorgabeAnrechnung1 = 'j') + (VorgabeAnrechnung2 = 'j'",
            "VorgabeAusdruck1 = 'j') + (VorgabeAusdruck2 = 'j'",
            "Buchungsbeleg1 = 'j') + (Buchungsbeleg2 = 'j'",
            "Grundbuchnummerierung1 = 'j') + (Grundbuchnummerierung2 = 'j'"};
        for (const QString& summe : gruppen)
            QCOMPARE(db->zahl(u"SELECT (" + summe + u") FROM einstellungen"), 1);
    }

    void klickAufTextKreuztAn()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        auto* zwei = element<QRadioButton>(&schirm, QStringLiteral("NeuesLimit2"));
        auto* drei = element<QRadioButton>(&schirm, QStringLiteral("NeuesLimit3"));
        // The limit labels are on the second page, which must be visible for the clicks to land.
        schirm.Reiter()->setCurrentIndex(1);
        klickeText(&schirm, QStringLiteral("NeuesLimit3"));
        QVERIFY(drei->isChecked());
        klickeText(&schirm, QStringLiteral("NeuesLimit2"));
        QVERIFY(zwei->isChecked() && !drei->isChecked());
        // A second click on the label of the checked radio button leaves it checked rather than
        // clearing it.
        klickeText(&schirm, QStringLiteral("NeuesLimit2"));
        QVERIFY(zwei->isChecked());

        auto* kaufpreis = element<QCheckBox>(&schirm, QStringLiteral("KaufpreisPfandentlassung"));
        // The check box starts checked, so its label toggles it off and then on again; radio
        // labels only ever set.
        schirm.Reiter()->setCurrentIndex(3);
        klickeText(&schirm, QStringLiteral("KaufpreisPfandentlassung"));
        QVERIFY(!kaufpreis->isChecked());
        klickeText(&schirm, QStringLiteral("KaufpreisPfandentlassung"));
        QVERIFY(kaufpreis->isChecked());

        klicke(&schirm, QStringLiteral("OK"));
        // After the clicks NeuesLimit2 is the one choice, stored as "njn".
        QCOMPARE(gespeichert(QStringLiteral("VorgabewertNeuesLimit1")) + gespeichert(QStringLiteral("VorgabewertNeuesLimit2"))
                     + gespeichert(QStringLiteral("VorgabewertNeuesLimit3")),
                 QStringLiteral("njn"));
    }

    // Each row gives what is typed into a rating field and what the field shows just after it is
    // left: a value above 100, the limit itself, and a non-number.
    void bewertungWirdBeimVerlassenGeprueft_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("angezeigt");
        QTest::newRow("101") << QStringLiteral("101") << QStringLiteral("Wert zu groß");
        QTest::newRow("100") << QStringLiteral("100") << QStringLiteral("100");
        QTest::newRow("kein Wert") << QStringLiteral("8x") << QStringLiteral("Ungült.Format");
    }

    void bewertungWirdBeimVerlassenGeprueft()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, eingabe);
        QFETCH(QString, angezeigt);
        TEinstellungenGUI schirm;
        schirm.show();
        // Keyboard input and the focus move need the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&schirm));
        // The rating fields are on the third page.
        schirm.Reiter()->setCurrentIndex(2);
        auto* feld = element<QLineEdit>(&schirm, QStringLiteral("BewertungVerkaufterWE"));
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, eingabe);
        QString waehrendDessen;
        // The timer is tied to the field, so it cannot fire after the field is gone; 300 ms after
        // leaving, the field should show its message or value.
        QTimer::singleShot(300, feld, [&] { waehrendDessen = feld->text(); });
        QTest::keyClick(feld, Qt::Key_Tab);
        // Waits in the event loop until the timer has sampled the text, since the sample is empty
        // until then.
        QTRY_VERIFY(!waehrendDessen.isEmpty());
        QCOMPARE(waehrendDessen, angezeigt);
        // Afterwards the typed text is back, unformatted.
        QTRY_COMPARE(feld->text(), eingabe);
    }

    // The bank code is the one of every project account's IBAN: eight
    // digits or nothing. A wrong one flashes when the field is left, and
    // "OK" stores nothing until it is mended.
    void bankleitzahlHatAchtZiffern()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        QVERIFY(QTest::qWaitForWindowActive(&schirm));
        auto* feld = element<QLineEdit>(&schirm, QStringLiteral("Bankleitzahl"));
        feld->setFocus();
        // End then Backspace drops the last digit: "36071323" becomes the seven digits "3607132".
        QTest::keyClick(feld, Qt::Key_End);
        QTest::keyClick(feld, Qt::Key_Backspace);
        QString waehrendDessen;
        QTimer::singleShot(300, feld, [&] { waehrendDessen = feld->text(); });
        QTest::keyClick(feld, Qt::Key_Tab);
        QTRY_VERIFY(!waehrendDessen.isEmpty());
        QCOMPARE(waehrendDessen, QStringLiteral("8 Ziffern"));
        // After the message the shortened entry is back, so the user can mend it.
        QTRY_COMPARE(feld->text(), QStringLiteral("3607132"));

        klicke(&schirm, QStringLiteral("OK"));
        QVERIFY(schirm.isVisible());
        // The refused "OK" puts the cursor back into the wrong field, and the stored code is still
        // the old one.
        QCOMPARE(QApplication::focusWidget(), feld);
        QCOMPARE(gespeichert(QStringLiteral("Bankleitzahl")), QStringLiteral("36071323"));

        QTest::keyClick(feld, Qt::Key_End);
        // Adding a 9 restores eight digits, "36071329", which "OK" now stores.
        QTest::keyClick(feld, Qt::Key_9);
        klicke(&schirm, QStringLiteral("OK"));
        QVERIFY(!schirm.isVisible());
        QCOMPARE(gespeichert(QStringLiteral("Bankleitzahl")), QStringLiteral("36071329"));
    }

    void enterGehtZumNaechstenFeld()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        QVERIFY(QTest::qWaitForWindowActive(&schirm));
        auto* name2 = element<QLineEdit>(&schirm, QStringLiteral("Name2"));
        name2->setFocus();
        // Return in a text field moves the focus on to the next field, Sitz, and does not close
        // the screen.
        QTest::keyClick(name2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), element<QLineEdit>(&schirm, QStringLiteral("Sitz")));
        QVERIFY(schirm.isVisible());
        // On a button Enter presses it.
        QPushButton* abbrechen = knopf(&schirm, QStringLiteral("Abbrechen"));
        abbrechen->setFocus();
        QTest::keyClick(abbrechen, Qt::Key_Return);
        QVERIFY(!schirm.isVisible());
        // The folder fields are chosen, never entered.
        auto* pfad = element<QLineEdit>(&schirm, QStringLiteral("Pfad"));
        QVERIFY(pfad->isReadOnly());
        QCOMPARE(pfad->focusPolicy(), Qt::NoFocus);
    }

    // Typed and "OK" at once: the screen stays open on the refused field,
    // on its page, and stores nothing until the value is mended.
    void okPrueftJedesFeldNochEinmal()
    {
        BRAUCHT_DATENBANK();
        // Kept to show that the refused "OK" leaves the stored rating as it was.
        const QString vorher = gespeichert(QStringLiteral("BewertungVerkaufterWE"));
        TEinstellungenGUI schirm;
        schirm.show();
        QVERIFY(QTest::qWaitForWindowActive(&schirm));
        schirm.Reiter()->setCurrentIndex(2);
        auto* feld = element<QLineEdit>(&schirm, QStringLiteral("BewertungVerkaufterWE"));
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QStringLiteral("101"));
        // The first page is shown before "OK", so going back to the third page is the screen's
        // doing.
        schirm.Reiter()->setCurrentIndex(0);
        klicke(&schirm, QStringLiteral("OK"));
        QVERIFY(schirm.isVisible());
        QCOMPARE(schirm.Reiter()->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), feld);
        // The wrong value stays in the field unchanged for mending.
        QCOMPARE(feld->text(), QStringLiteral("101"));
        QCOMPARE(gespeichert(QStringLiteral("BewertungVerkaufterWE")), vorher);

        feld->setText(QStringLiteral("90"));
        klicke(&schirm, QStringLiteral("OK"));
        QVERIFY(!schirm.isVisible());
        // Compared as a number, so any stored text that reads as 90 passes.
        QCOMPARE(gespeichert(QStringLiteral("BewertungVerkaufterWE")).toDouble(), 90.0);
    }

    void oeffnetImErstenFeld()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        QVERIFY(QTest::qWaitForWindowActive(&schirm));
        // The focus starts in Name2, the first editable field, since Name1 is disabled.
        QCOMPARE(QApplication::focusWidget(), element<QLineEdit>(&schirm, QStringLiteral("Name2")));
    }

    // "&Hilfe" opens the program's own help window at the settings' section.
    void hilfeZeigtDenAbschnittDerEinstellungen()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        klicke(&schirm, QStringLiteral("&Hilfe"));
        // Help must open without any message box, for example about a missing file.
        QVERIFY(meldungen->gezeigt.isEmpty());
        auto* hilfe = qobject_cast<THilfefenster*>(sichtbaresFenster(QStringLiteral("Hilfefenster")));
        QVERIFY(hilfe);
        // The help browser's source must point at the anchor "einstellungen", and that heading
        // must actually be scrolled into view.
        QCOMPARE(hilfe->Text()->source().fragment(), QStringLiteral("einstellungen"));
        QVERIFY(ueberschriftSichtbar(hilfe->Text(), QStringLiteral("9. Einstellungen und Passwort")));
        // The help window is a separate window and is closed here.
        hilfe->close();
    }

    void zeigtJedesMalDieErsteSeite()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        // Hiding and showing again returns to page 0, whichever page was open.
        schirm.Reiter()->setCurrentIndex(4);
        schirm.hide();
        schirm.show();
        QCOMPARE(schirm.Reiter()->currentIndex(), 0);
        // The sixth page is titled "Benutzer".
        QCOMPARE(schirm.Reiter()->tabText(5), QStringLiteral("Benutzer"));
    }

    void farbeAusDemFarbwaehler()
    {
        BRAUCHT_DATENBANK();
        TEinstellungenGUI schirm;
        schirm.show();
        {
            // The handler acts on the dialog that the next click opens; the block ends this
            // handler before the next one is set up.
            ImDialog schritte([](QDialog* d) {
                auto* waehler = qobject_cast<QColorDialog*>(d);
                QVERIFY(waehler);
                waehler->setCurrentColor(QColor(10, 20, 30));
                waehler->accept();
            });
            element<QPushButton>(&schirm, QStringLiteral("Farbe2Aendern"))->click();
            // gesehen is true only if a dialog was actually opened and handled.
            QVERIFY(schritte.gesehen);
        }
        QCOMPARE(farbeVon(element<QFrame>(&schirm, QStringLiteral("Farbe2"))), QColor(10, 20, 30));
        {
            // Cancelling the chooser keeps the colour.
            ImDialog schritte([](QDialog* d) {
                // A colour is set before the cancel, so a screen that took the chooser's current
                // colour anyway would fail the check below.
                qobject_cast<QColorDialog*>(d)->setCurrentColor(Qt::red);
                d->reject();
            });
            element<QPushButton>(&schirm, QStringLiteral("Farbe2Aendern"))->click();
        }
        QCOMPARE(farbeVon(element<QFrame>(&schirm, QStringLiteral("Farbe2"))), QColor(10, 20, 30));
        klicke(&schirm, QStringLiteral("OK"));
        // The colour is stored with red in the lowest byte: 10 + 20·256 + 30·65536 = 1971210.
        QCOMPARE(Einstellungen().GetFarbe2(), 10 + 20 * 256 + 30 * 65536);
        // Farbe1 was not touched and keeps its stored value.
        QCOMPARE(Einstellungen().GetFarbe1(), 13221818);
    }

    void ordnerAusDemOrdnerwaehler()
    {
        BRAUCHT_DATENBANK();
        // The work folder belongs to the current user, so a user must be set before the screen
        // opens.
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        // Temporary folders that exist for the whole test, as a folder chooser needs real paths.
        QTemporaryDir vorlagen;
        QTemporaryDir eigene;
        TEinstellungenGUI schirm;
        schirm.show();
        const std::pair<const char*, QString> faelle[] = {{"PfadWaehlen", vorlagen.path()},
                                                          {"ArbeitsordnerWaehlen", eigene.path()}};
        // Each button opens its own chooser; the handler types that case's folder into it.
        for (const auto& [knopfname, ordner] : faelle) {
            ImDialog schritte([ordner](QDialog* d) {
                auto* waehler = qobject_cast<QFileDialog*>(d);
                QVERIFY(waehler);
                // As if typed into the chooser's name field.
                waehler->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(ordner);
                d->accept();
            });
            element<QAbstractButton>(&schirm, QString::fromLatin1(knopfname))->click();
            QVERIFY(schritte.gesehen);
        }
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("Pfad"))->text(), vorlagen.path());
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("Arbeitsordner"))->text(), eigene.path());
        klicke(&schirm, QStringLiteral("OK"));
        // The template folder lands in the settings row; the work folder lands on the current
        // user, not in the row.
        QCOMPARE(gespeichert(QStringLiteral("Pfad")), vorlagen.path());
        QCOMPARE(AktuellerAnwender()->GetArbeitsverzeichnis(), eigene.path());
    }

    // Each row: user shown on the screen, both entries, the answer to the first question, the
    // messages expected in order, and the password the stored hash of demo must verify afterwards.
    void passwortAendern_data()
    {
        QTest::addColumn<QString>("anwender");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QString>("wiederholung");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QString>("gilt");  // the password that the stored hash verifies afterwards

        const QString erfolg = QStringLiteral("Hinweis: Das neue Passwort wurde in der Datenbank eingetragen.");
        const QString leer = QStringLiteral("Warnung: Soll das leere Passwort in die Datenbank übertragen werden?");
        // Before each row, demo's stored hash verifies "demo", so every failing case expects
        // "demo" in the last column.
        QTest::newRow("neu") << "demo" << "geheim" << "geheim" << int(Ok) << QStringList({erfolg}) << "geheim";
        QTest::newRow("dasselbe") << "demo" << "demo" << "demo" << int(Ok) << QStringList({erfolg}) << "demo";
        QTest::newRow("ungleich") << "demo" << "geheim" << "geheimer" << int(Ok)
                                  << QStringList({"Fehler: Passwörter stimmen nicht überein"}) << "demo";
        // An empty password first asks; cancelling it shows only the question and stores nothing.
        QTest::newRow("leer, abgebrochen") << "demo" << "" << "" << int(Abbrechen) << QStringList({leer}) << "demo";
        // Confirming the empty password shows the question, then the success message, and the hash
        // afterwards verifies the empty string.
        QTest::newRow("leer, bestätigt") << "demo" << "" << "" << int(Ok) << QStringList({leer, erfolg}) << "";
        // An unknown user name fails with an error and demo's password is left as it was.
        QTest::newRow("unbekannter Anwender")
            << "niemand" << "geheim" << "geheim" << int(Ok)
            << QStringList({"Fehler: Die Passwortänderung konnte nicht ordnungsgemäß durchgeführt werden."}) << "demo";
    }

    void passwortAendern()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, anwender);
        QFETCH(QString, passwort);
        QFETCH(QString, wiederholung);
        QFETCH(int, antwort);
        QFETCH(QStringList, texte);
        QFETCH(QString, gilt);
        // The user name comes from the stored user values and is shown in the screen's Anwender
        // field.
        Benutzerablage()->setValue(QStringLiteral("Anwender/Benutzer"), anwender);
        // The answer must be queued before the button is pressed, as the question is answered from
        // this queue.
        meldungen->antworten.enqueue(Knopf(antwort));
        TEinstellungenGUI schirm;
        schirm.show();
        QCOMPARE(element<QLineEdit>(&schirm, QStringLiteral("Anwender"))->text(), anwender);
        auto* feld1 = element<QLineEdit>(&schirm, QStringLiteral("Passwort"));
        auto* feld2 = element<QLineEdit>(&schirm, QStringLiteral("Passwortwiederholung"));
        QCOMPARE(feld1->echoMode(), QLineEdit::Password);
        feld1->setText(passwort);
        feld2->setText(wiederholung);
        klicke(&schirm, QStringLiteral("Passwort ändern"));

        QStringList gezeigt;
        // Each message is written as "title: text" so that the whole sequence can be compared with
        // the row.
        for (const Meldung& m : meldungen->gezeigt)
            gezeigt << m.titel + u": " + m.text;
        QCOMPARE(gezeigt, texte);
        // The password is checked against the hash in the database, not compared as text.
        QVERIFY(PasswortPruefen(gilt, gespeichertesPasswort(QStringLiteral("demo"))));
        // A mismatch keeps the entries for mending; everything else empties them.
        const bool ungleich = passwort != wiederholung;
        QCOMPARE(feld1->text().isEmpty(), !ungleich);
        QCOMPARE(feld2->text().isEmpty(), !ungleich);
        // Independent of "OK" or "Abbrechen".
        klicke(&schirm, QStringLiteral("Abbrechen"));
        QVERIFY(PasswortPruefen(gilt, gespeichertesPasswort(QStringLiteral("demo"))));
    }
};

// Creates the application object and runs every private slot, with init before and cleanup after
// each; the moc include is needed because the class is defined in this .cpp file.
QTEST_MAIN(TestEinstellungenGUI)
#include "tst_einstellungengui.moc"
