// The form editor window on the demo bank: tabs built once and anew by
// "Neu", missing templates, the file commands with one file per tab, what
// cannot be read or written, closing with unsaved tabs, the data fields of
// an own letter, the preview's zoom, and two forms built for real.

#include "Formularhilfen.h"

#include "documents/TFormularGUI.h"
#include "documents/TSeitenAnsichtGUI.h"
#include "platform/core/Datum.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/Seitenvorschau.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The window with its dialogs answered by the test: file names, the chosen
// object, and forms that are either built for real or stand-ins.
class Formularfenster : public TFormularGUI {
public:
    // Clears Qt::WA_DeleteOnClose so that a test closing the window, as schliessenFragt does, only
    // hides it. Each test owns its window on the stack, so Qt must not delete it as well.
    Formularfenster() { setAttribute(Qt::WA_DeleteOnClose, false); }

    // One counter per tab, indexed by the form number that FormularErstellen receives. A value of
    // 1 after several visits to a tab shows the tab was kept; 2 shows it was built anew.
    std::array<int, Reiterzahl> aufbauten{};
    // When true, FormularErstellen hands over to the base class, so the real print-parameters
    // dialog and the templates run. When false, no dialog appears and the tab gets a one-line
    // text.
    bool echteFormulare = false;
    // Set to false to make FormularErstellen report failure without touching the editor.
    // reiterEinmalGebaut uses this to drive the window back to tab 0.
    bool formularBestaetigt = true;
    // The path returned when the window asks which file to open.
    QString oeffnenAntwort;
    QString speichernAntwort;
    // Records the filter of every save dialog, so a test can count how often a name was asked for
    // and check which file types were offered.
    QStringList speichernGefragt;
    // The answer the window gets from its object chooser. datenfelderFuellenUndZurueck uses 2225
    // to pick that unit and 0 for a cancelled choice.
    int objekt = 0;

protected:
    QString DateiZumOeffnen() override { return oeffnenAntwort; }
    QString DateiZumSpeichern(const QString& filter, const QString&) override
    {
        speichernGefragt << filter;
        return speichernAntwort;
    }
    int ObjektWaehlen() override { return objekt; }
    // Counts the call before anything else, so a failed or real build is counted too. Unless the
    // real form is wanted, it either fails or shows a document holding "Formular" and the number;
    // form 4 gives "Formular 4", which the tab tests compare against.
    bool FormularErstellen(int formular, RtfEditor& ziel) override
    {
        ++aufbauten[formular];
        if (echteFormulare)
            return TFormularGUI::FormularErstellen(formular, ziel);
        if (!formularBestaetigt)
            return false;
        RtfDokument dokument;
        dokument.fuegeTextEin(QStringLiteral("Formular %1").arg(formular));
        ziel.zeigeDokument(dokument);
        return true;
    }
};

// Compares characters only: formatting is dropped, so RTF styling never affects a test's
// expectation.
QString inhalt(RtfEditor* editor)
{
    return editor->toPlainText();
}

// Moves to the end first so the text is appended; "Formular 4" plus " geändert" gives "Formular 4
// geändert". Typing through the editor also sets the document's modified flag, which the questions
// asked by Neu, oeffnen and closing depend on.
void schreibe(RtfEditor* editor, const QString& text)
{
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
}

// Runs pdftotext with -layout and "-" as the output so the text arrives on standard output.
// waitForFinished blocks with Qt's default timeout. If the program fails or is missing, the result
// is simply empty; echteFormulare calls this only after findExecutable has found it.
QString pdfText(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Every slot creates its own Formularbank and Formularfenster, so no window state passes from one
// slot to the next.
class TestFormularGUI : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A form tab is built the first time it is entered, by zeige or by the
    // tab itself, and kept; "Neu" on an unmodified form builds it anew; a
    // cancelled dialog leads back to tab 0.
    void reiterEinmalGebaut()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        Formularfenster fenster;
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Formulare und Textverarbeitung"));
        QCOMPARE(fenster.Reiter()->count(), 11);
        QCOMPARE(fenster.Reiter()->tabText(8), QStringLiteral("Bürgschaft gemäß § 7 MaBV"));
        // zeige(4) builds the tab, and zeige(0) leaves it. The tab bar then re-enters it, and the
        // count of 1 shows that re-entering reused the built tab.
        fenster.zeige(4);
        fenster.zeige(0);
        fenster.Reiter()->setCurrentIndex(4);
        QCOMPARE(fenster.aufbauten[4], 1);
        QCOMPARE(fenster.AktiverReiter(), 4);
        QCOMPARE(inhalt(fenster.Editor(4)), QStringLiteral("Formular 4"));

        // Switching away and back keeps the typed text, so a built tab is never rebuilt just
        // because it is entered again.
        schreibe(fenster.Editor(4), QStringLiteral(" geändert"));
        fenster.Reiter()->setCurrentIndex(0);
        fenster.Reiter()->setCurrentIndex(4);
        QCOMPARE(inhalt(fenster.Editor(4)), QStringLiteral("Formular 4 geändert"));

        // Modified: the question first; "Nein" builds anew, "Abbrechen" keeps it.
        bank.rekorder.antworten.enqueue(Abbrechen);
        // With tab 4 modified, Neu asks first. The queued Abbrechen answer leaves the tab as it
        // was, so the count stays at 1.
        fenster.Neu();
        QCOMPARE(bank.rekorder.letzterText(), QStringLiteral("Möchten Sie die Änderungen im aktuellen Dokument speichern?"));
        QCOMPARE(fenster.aufbauten[4], 1);
        bank.rekorder.antworten.enqueue(Nein);
        // Nein discards the change: FormularErstellen runs a second time and the editor holds only
        // "Formular 4" again.
        fenster.Neu();
        QCOMPARE(fenster.aufbauten[4], 2);
        QCOMPARE(inhalt(fenster.Editor(4)), QStringLiteral("Formular 4"));

        // zeige(6) builds tab 6 once. Neu on the unmodified tab asks nothing and calls
        // FormularErstellen again, which makes the count 2. That call fails, so the window goes
        // back to tab 0 and leaves tab 6 unbuilt and empty.
        fenster.zeige(6);
        fenster.formularBestaetigt = false;
        fenster.Neu();
        QCOMPARE(fenster.aufbauten[6], 2);
        QCOMPARE(fenster.AktiverReiter(), 0);
        QVERIFY(!fenster.IstErzeugt(6));
        QCOMPARE(inhalt(fenster.Editor(6)), QString());
    }

    // A form whose templates are not all there does not start; a template
    // whose name differs only in case is found.
    void fehlendeVorlage()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        QTemporaryDir ordner;
        // Copies every template except PLGA.dat and upper-cases each name, then points the
        // settings at the copy. Form 2 thus lacks one template, while form 1 finds its templates
        // only under names whose case differs.
        for (const QString& datei : QDir(vorlagenordner()).entryList(QDir::Files)) {
            if (datei != u"PLGA.dat")
                QVERIFY(QFile::copy(vorlagenordner() + u'/' + datei, ordner.filePath(datei.toUpper())));
        }
        Einstellungen().SetPfad(ordner.path());
        Formularfenster fenster;
        fenster.zeige(2);
        // The template check runs before FormularErstellen, which is why the count for form 2
        // stays 0. Unlike the missing project, the window stays on tab 2.
        QCOMPARE(bank.rekorder.letzterText(), QStringLiteral("Das Formular konnte nicht gefunden werden!"));
        QCOMPARE(bank.rekorder.letzterTitel(), QStringLiteral("Achtung!"));
        QCOMPARE(fenster.aufbauten[2], 0);
        QCOMPARE(fenster.AktiverReiter(), 2);
        fenster.zeige(1);
        QCOMPARE(fenster.aufbauten[1], 1);
    }

    // Without a project nothing is built and tab 0 shows.
    void ohneBauvorhaben()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        // After GibBauvorhabenFrei, zeige(3) shows the message and falls back to tab 0 without
        // calling FormularErstellen.
        Parzo().GibBauvorhabenFrei();
        Formularfenster fenster;
        fenster.zeige(3);
        QCOMPARE(bank.rekorder.letzterText(), QStringLiteral("Es wurde noch kein Bauvorhaben gewählt!"));
        QCOMPARE(fenster.aufbauten[3], 0);
        QCOMPARE(fenster.AktiverReiter(), 0);
    }

    // Every menu item of the window, and the rules that enable them.
    void menuesUndFreigaben()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        Formularfenster fenster;
        // Each entry pairs a menu text with its expected shortcut. An empty QKeySequence means the
        // shortcut is not checked, not that the item must lack one.
        const QList<std::pair<const char16_t*, QKeySequence>> eintraege = {
            {u"Neu", {}}, {u"Öffnen...", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {u"Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)}, {u"Speichern unter...", {}}, {u"Seitenansicht", {}},
            {u"Als PDF speichern…", {}}, {u"Druckereinstellungen...", {}},
            {u"Drucken", QKeySequence(Qt::CTRL | Qt::Key_P)}, {u"Beenden", {}},
            {u"Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {u"Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {u"Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C)}, {u"Einfügen", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {u"Löschen", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, {u"Suchen...", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {u"Weitersuchen", QKeySequence(Qt::Key_F3)}, {u"Ersetzen", {}},
            {u"Alles markieren", QKeySequence(Qt::CTRL | Qt::Key_A)}, {u"Schriftart wählen...", {}},
            {u"Links ausrichten", {}}, {u"Zentriert", {}}, {u"Rechts ausrichten", {}},
            {u"Seitenumbruch einfügen", {}}, {u"Seitenumbruch entfernen", {}}, {u"Datenfelder füllen", {}},
            {u"Datum", {}}, {u"Bearbeiter", {}}, {u"Name 1", {}}, {u"Kaufpreisrest", {}}, {u"Hilfe", {}}};
        for (const auto& [text, taste] : eintraege) {
            QAction* a = fenster.Aktion(QString::fromUtf16(text));
            // QVERIFY2 names the missing text, so a failure shows which menu item was not found.
            QVERIFY2(a, qPrintable(QString::fromUtf16(text)));
            if (!taste.isEmpty())
                QCOMPARE(a->shortcut(), taste);
        }
        QStringList menues;
        for (QAction* a : fenster.menuBar()->actions())
            menues << a->text();
        // The order of the top-level menus is compared as well, not just their presence.
        QCOMPARE(menues, (QStringList{"Datei", "Bearbeiten", "Format", "Einfügen", "Hilfe"}));

        // The districts: "Flur-Eintrag" in the main menu, "Gemarkung" in the popup.
        QVERIFY(fenster.Aktion(QStringLiteral("1. Flur-Eintrag")));
        QVERIFY(!fenster.Aktion(QStringLiteral("1. Gemarkung")));

        // Data fields on tab 0 only; copy with a selection, undo after a change.
        fenster.zeige(0);
        QVERIFY(fenster.Aktion(QStringLiteral("Datenfelder füllen"))->isEnabled());
        QVERIFY(!fenster.Aktion(QStringLiteral("Kopieren"))->isEnabled());
        QVERIFY(!fenster.Aktion(QStringLiteral("Rückgängig"))->isEnabled());
        // "Name 1" inserts its placeholder "{BTName1}" into the free document; this change is what
        // enables Rückgängig.
        fenster.Aktion(QStringLiteral("Name 1"))->trigger();
        QCOMPARE(inhalt(fenster.Editor(0)), QStringLiteral("{BTName1}"));
        QVERIFY(fenster.Aktion(QStringLiteral("Rückgängig"))->isEnabled());
        fenster.Editor(0)->selectAll();
        QVERIFY(fenster.Aktion(QStringLiteral("Kopieren"))->isEnabled());
        // Entering tab 5 builds that form. Data fields and the first popup item are then disabled,
        // and Rückgängig follows the new tab's editor rather than tab 0's history.
        fenster.zeige(5);
        QVERIFY(!fenster.Aktion(QStringLiteral("Datenfelder füllen"))->isEnabled());
        QVERIFY(!fenster.Popupmenue()->actions().first()->isEnabled());
        QVERIFY(!fenster.Aktion(QStringLiteral("Rückgängig"))->isEnabled());
    }

    // Each tab has its own file: saving a form never lands in the file of
    // the free document, and "Neu" forgets the tab's file.
    void dateinameJeReiter()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        QTemporaryDir ordner;
        Formularfenster fenster;
        schreibe(fenster.Editor(0), QStringLiteral("Mein Brief"));
        fenster.speichernAntwort = ordner.filePath(QStringLiteral("brief.rtf"));
        // The first save asks for a name. On success the window title becomes the file name and
        // the modified flag is cleared.
        QVERIFY(fenster.Speichern());
        QCOMPARE(fenster.windowTitle(), QStringLiteral("brief.rtf"));
        QVERIFY(!fenster.Editor(0)->document()->isModified());

        // Tab 9 has no file of its own, so the title returns to the default and Speichern asks a
        // second time instead of writing to brief.rtf.
        fenster.zeige(9);
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Formulare und Textverarbeitung"));
        fenster.speichernAntwort = ordner.filePath(QStringLiteral("notar.rtf"));
        QVERIFY(fenster.Speichern());
        QCOMPARE(fenster.speichernGefragt.size(), 2);
        RtfEditor gelesen;
        QVERIFY(gelesen.ladeDatei(ordner.filePath(QStringLiteral("brief.rtf"))));
        // brief.rtf still holds the free document's text, so saving tab 9 did not overwrite it.
        QCOMPARE(gelesen.toPlainText(), QStringLiteral("Mein Brief"));

        fenster.zeige(0);
        // Tab 0 is unmodified after the save, so Neu asks nothing; it empties the editor and
        // forgets the tab's file name.
        fenster.Neu();
        QCOMPARE(fenster.Dateiname(0), QString());
        QCOMPARE(inhalt(fenster.Editor(0)), QString());
        schreibe(fenster.Editor(0), QStringLiteral("Zweiter Brief"));
        fenster.speichernAntwort.clear();
        // The save dialog is asked a third time. With no name given, Speichern returns false and
        // brief.rtf keeps its old content.
        QVERIFY(!fenster.Speichern());
        QCOMPARE(fenster.speichernGefragt.size(), 3);
        QVERIFY(gelesen.ladeDatei(ordner.filePath(QStringLiteral("brief.rtf"))));
        QCOMPARE(gelesen.toPlainText(), QStringLiteral("Mein Brief"));
    }

    // A document that cannot be written is reported and stays modified; a
    // file that cannot be read is reported and changes nothing.
    void schreibUndLesefehler()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        QTemporaryDir ordner;
        Formularfenster fenster;
        schreibe(fenster.Editor(0), QStringLiteral("Wichtig"));
        // The "fehlt" subfolder does not exist, so writing fails. The text stays modified, and no
        // file name is assigned to the tab.
        fenster.speichernAntwort = ordner.filePath(QStringLiteral("fehlt/brief.rtf"));
        QVERIFY(!fenster.Speichern());
        QVERIFY(bank.rekorder.letzterText().startsWith(QStringLiteral("Das Dokument konnte nicht gespeichert werden")));
        QVERIFY(fenster.Editor(0)->document()->isModified());
        QCOMPARE(fenster.Dateiname(0), QString());

        fenster.speichernAntwort = ordner.filePath(QStringLiteral("brief.rtf"));
        QVERIFY(fenster.Speichern());
        // The paths tried are a file that does not exist and the temporary folder itself. Each is
        // opened after clearing the recorder, so the check sees only that attempt's message, and
        // the saved text and file name must remain.
        for (const QString& kaputt : {ordner.filePath(QStringLiteral("gibtsnicht.rtf")), ordner.path()}) {
            bank.rekorder.leeren();
            fenster.oeffnenAntwort = kaputt;
            fenster.oeffnen();
            QVERIFY(bank.rekorder.letzterText().contains(QStringLiteral("konnte nicht gelesen werden")));
            QCOMPARE(inhalt(fenster.Editor(0)), QStringLiteral("Wichtig"));
            QCOMPARE(fenster.Dateiname(0), ordner.filePath(QStringLiteral("brief.rtf")));
        }
    }

    // Opening over a modified free document asks first: "Abbrechen" keeps
    // it, "Nein" lets the file replace it.
    void oeffnenFragtVorher()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        QTemporaryDir ordner;
        Formularfenster fenster;
        schreibe(fenster.Editor(0), QStringLiteral("Gespeicherter Brief"));
        fenster.speichernAntwort = ordner.filePath(QStringLiteral("brief.rtf"));
        QVERIFY(fenster.Speichern());
        // Neu on the saved, unmodified tab clears it without a question, so the typed draft is the
        // only change the next oeffnen can ask about.
        fenster.Neu();
        schreibe(fenster.Editor(0), QStringLiteral("Entwurf"));
        fenster.oeffnenAntwort = ordner.filePath(QStringLiteral("brief.rtf"));
        bank.rekorder.antworten.enqueue(Abbrechen);
        fenster.oeffnen();
        // The question when opening uses its own wording and title, different from the one Neu
        // asks.
        QCOMPARE(bank.rekorder.letzterText(), QStringLiteral("Möchten Sie jetzt speichern?"));
        QCOMPARE(bank.rekorder.letzterTitel(), QStringLiteral("Datei wurde geändert."));
        QCOMPARE(inhalt(fenster.Editor(0)), QStringLiteral("Entwurf"));
        bank.rekorder.antworten.enqueue(Nein);
        // Nein loads the file in place of the draft. The freshly read document is unmodified and
        // gives the window its name.
        fenster.oeffnen();
        QCOMPARE(inhalt(fenster.Editor(0)), QStringLiteral("Gespeicherter Brief"));
        QVERIFY(!fenster.Editor(0)->document()->isModified());
        QCOMPARE(fenster.windowTitle(), QStringLiteral("brief.rtf"));
    }

    // A text file is read as text and is written only under a new name.
    void textdatei()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("notiz.txt"));
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            // The bytes are written raw, with a CRLF line end, so the open command must decode
            // them itself.
            datei.write("Gr\xfc\xdf" "e an Frau Wei\xdf" "enborn\r\nzweite Zeile");  // Windows-1252
        }
        Formularfenster fenster;
        fenster.zeige(3);
        fenster.oeffnenAntwort = pfad;
        // Opening from form tab 3 switches to tab 0, because a file always goes to the free
        // document. No message may appear, and the CRLF comes back as a single line break.
        fenster.oeffnen();
        QVERIFY2(bank.rekorder.gezeigt.isEmpty(), qPrintable(bank.rekorder.letzterText()));
        QCOMPARE(fenster.AktiverReiter(), 0);
        QCOMPARE(inhalt(fenster.Editor(0)), QStringLiteral("Grüße an Frau Weißenborn\nzweite Zeile"));
        QCOMPARE(fenster.windowTitle(), QStringLiteral("notiz.txt"));
        schreibe(fenster.Editor(0), QStringLiteral("!"));
        fenster.speichernAntwort = ordner.filePath(QStringLiteral("notiz.rtf"));
        // Although the tab already has a name, the save dialog is asked exactly once, offering
        // only RTF. The .txt file keeps its old end without the added "!", and the tab's name
        // moves to notiz.rtf.
        QVERIFY(fenster.Speichern());
        QCOMPARE(fenster.speichernGefragt, QStringList{QStringLiteral("RichText (*.rtf)")});
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QVERIFY(datei.readAll().endsWith("zweite Zeile"));
        QCOMPARE(fenster.Dateiname(0), ordner.filePath(QStringLiteral("notiz.rtf")));
    }

    // Closing with a modified document on any tab asks, whichever tab is
    // active and however the window is closed; without changes it does not.
    void schliessenFragt()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        Formularfenster fenster;
        fenster.show();
        // The window must be exposed so the Escape key event reaches it.
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // Only tab 7 is modified, and tab 0 is active when closing, so the question must cover
        // every tab rather than just the current one.
        fenster.zeige(7);
        schreibe(fenster.Editor(7), QStringLiteral(" ergänzt"));
        fenster.zeige(0);
        bank.rekorder.antworten.enqueue(Abbrechen);
        QTest::keyClick(&fenster, Qt::Key_Escape);
        QVERIFY(fenster.isVisible());
        QCOMPARE(bank.rekorder.letzterText(),
                 QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\nMöchten Sie wirklich fortfahren?"));
        QCOMPARE(bank.rekorder.letzterTitel(), QStringLiteral("Achtung!"));
        // The question's default button is Abbrechen, so simply confirming the dialog keeps the
        // window open.
        QCOMPARE(bank.rekorder.gezeigt.last().standard, Abbrechen);
        fenster.Aktion(QStringLiteral("Beenden"))->trigger();
        QVERIFY(fenster.isVisible());
        // Beenden leads to the same question, making two recorded, and the window is still shown.
        QCOMPARE(bank.rekorder.gezeigt.size(), 2);
        bank.rekorder.antworten.enqueue(Ok);
        // With Ok queued, close goes through and returns true.
        QVERIFY(fenster.close());

        Formularfenster unveraendert;
        unveraendert.show();
        // The recorder is cleared after show, so the empty check covers only what close itself
        // displayed.
        bank.rekorder.leeren();
        QVERIFY(unveraendert.close());
        QVERIFY(bank.rekorder.gezeigt.isEmpty());
    }

    // An own letter filled for unit 2225; one "Rückgängig" brings back the
    // data fields.
    void datenfelderFuellenUndZurueck()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        Formularfenster fenster;
        const QString brief = QStringLiteral("{EWName1}, {KVGar1Bez}, {KVGar2Bez}, {KPRest}");
        schreibe(fenster.Editor(0), brief);
        // 2225 is the answer of the object chooser. Each placeholder is replaced by that unit's
        // value, for example "{KPRest}" becomes "54.690,00".
        fenster.objekt = 2225;
        fenster.Aktion(QStringLiteral("Datenfelder füllen"))->trigger();
        QCOMPARE(inhalt(fenster.Editor(0)), QStringLiteral("Weißenborn, Stellplatz 1 (1), Garage 5 (7), 54.690,00"));
        // A single undo restores all four placeholders, so the whole fill is one undo step.
        fenster.Aktion(QStringLiteral("Rückgängig"))->trigger();
        QCOMPARE(inhalt(fenster.Editor(0)), brief);

        // Cancelled in the chooser: nothing changes.
        fenster.objekt = 0;
        fenster.DatenfelderFuellen();
        QCOMPARE(inhalt(fenster.Editor(0)), brief);
    }

    // The preview of the active tab: its zoom box refuses 5 % and takes "75".
    void seitenansichtZoom()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        Formularfenster fenster;
        fenster.zeige(1);
        // The handler is given the dialog that Seitenansicht opens. It checks the form number and
        // the page count of tab 1 before trying the zoom box.
        ImFenster hand([&](QDialog* d) {
            auto* vorschau = qobject_cast<TSeitenAnsichtGUI*>(d);
            QVERIFY(vorschau);
            QCOMPARE(vorschau->Formular(), 1);
            QCOMPARE(vorschau->vorschau()->seitenanzeige()->text(), QStringLiteral("Seite 1 von 1"));
            QLineEdit* zoom = vorschau->vorschau()->zoomfeld()->lineEdit();
            const int vorher = vorschau->vorschau()->zoomProzent();
            zoom->selectAll();
            // "5%" lies below the accepted range of 10 to 500, so a message appears and the zoom
            // keeps its earlier value. "75" is then taken as 75 percent.
            QTest::keyClicks(zoom, QStringLiteral("5%"));
            QTest::keyClick(zoom, Qt::Key_Return);
            QCOMPARE(bank.rekorder.letzterText(), QStringLiteral("Bitte Zahl zwischen 10 und 500 eingeben"));
            QCOMPARE(bank.rekorder.letzterTitel(), QStringLiteral("Skalierung"));
            QCOMPARE(vorschau->vorschau()->zoomProzent(), vorher);
            zoom->selectAll();
            QTest::keyClicks(zoom, QStringLiteral("75"));
            QTest::keyClick(zoom, Qt::Key_Return);
            QCOMPARE(vorschau->vorschau()->zoomProzent(), 75);
        });
        fenster.Seitenansicht();
        QVERIFY(hand.gesehen);

        // An empty document has no page to show.
        ImFenster keins([](QDialog*) {});
        fenster.zeige(0);
        fenster.Seitenansicht();
        // The short wait gives any dialog time to open, so gesehen staying false shows that the
        // empty tab 0 opened no preview.
        QTest::qWait(50);
        QVERIFY(!keins.gesehen);
    }

    // Two forms through their real print-parameters dialog: the guarantee of
    // 2225 and the release undertaking for Frau Weißenborn, as PDF.
    void echteFormulare()
    {
        BRAUCHT_DATENBANK();
        Formularbank bank;
        QTemporaryDir ordner;
        Formularfenster fenster;
        fenster.echteFormulare = true;
        {
            ImFenster hand([](QDialog* d) {
                // Fills one field of the form 8 dialog with an amount and confirms it. The amount
                // must appear in the built text.
                ersetze(d, QStringLiteral("LMDEdit28"), QStringLiteral("5.000,00"));
                klick(d, QStringLiteral("OkButton"));
            });
            fenster.zeige(8);
            QVERIFY(hand.gesehen);
        }
        QVERIFY(fenster.IstErzeugt(8));
        QVERIFY(inhalt(fenster.Editor(8)).contains(QStringLiteral("5.000,00")));
        // A freshly built form counts as unmodified, so closing or Neu right after building asks
        // nothing.
        QVERIFY(!fenster.Editor(8)->document()->isModified());
        {
            ImFenster hand([](QDialog* d) {
                // Picks unit 2225 in the dialog of form 1. Afterwards no '$' may remain, meaning
                // every placeholder of the template was replaced.
                waehleEinheit(d, QStringLiteral("EinheitComboFreiWE"), 2225);
                klick(d, QStringLiteral("OkButton"));
            });
            fenster.zeige(1);
        }
        const QString text = inhalt(fenster.Editor(1));
        QVERIFY(text.contains(QStringLiteral("Weißenborn")));
        QVERIFY(!text.contains(u'$'));
        fenster.speichernAntwort = ordner.filePath(QStringLiteral("frei.pdf"));
        // The PDF goes to the name the save dialog returns. Its text is checked only where
        // pdftotext is installed; otherwise only the file's existence is tested.
        fenster.AlsPdfSpeichern();
        QVERIFY(QFile::exists(fenster.speichernAntwort));
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QVERIFY(pdfText(fenster.speichernAntwort).contains(QStringLiteral("Weißenborn")));
    }
};

QTEST_MAIN(TestFormularGUI)
#include "tst_formulargui.moc"
