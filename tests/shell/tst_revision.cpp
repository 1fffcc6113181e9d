// ParzoPro under the role "Revision", walked through its menu: every entry
// that creates or deletes is disabled, every screen behind the others opens
// (through its choice dialog where it has one), shows its data read-only
// without a writing button, takes no record lock, and nothing is written.
// On every page of it a clerk's keys reach each field, grid and list, and
// change nothing shown. A record another clerk holds opens all the same.

#include "Camtmuster.h"
#include "Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "Tastatur.h"
#include "TestDatenbank.h"

#include "disposition/Dispositionsbildschirme.h"
#include "documents/Dokumentbildschirme.h"
#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "editing/StammdatenBildschirme.h"
#include "landregister/Grundbuchbildschirme.h"
#include "monitoring/Statusbildschirme.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/sicherheit/Sicherheit.h"
#include "reports/Analysebildschirme.h"
#include "reports/Listenbildschirme.h"
#include "shell/Auswahldialog.h"
#include "shell/Dialoge.h"
#include "shell/THauptseiteGUI.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Windows whose entries are no data of the bank's: what a print or a
// calculation is to use, the user's own letterhead, the program's facts.
// Every other window shows the bank's data, all of it read-only.
const QSet<QString> ohneDaten = {"TFormularBenutzerEingabenGUI", "TTabellenGUI", "TBriefkopfGUI", "TAboutGUI",
                                 "TBautenstandberichtGUI",       "TKundenlisteGUI", "TGrundbuchListeGUI",
                                 "TBTStatusGUI",                 "TFormularGUI",    "THilfefenster"};

// The screens of the bank's data that the walk must reach.
const QSet<QString> datenschirme = {
    "TBautraegerGUI",   "TBauvorhabenGUI",         "TEinzelErwerberGUI",        "TErwerberGUI",
    "TGrundbuchGUI",    "TGrundbuchuebersichtGUI", "TDispositionGUI",           "TErwerberzahlungenGUI",
    "TFreigabenGUI",    "TEinstellungenGUI",       "TBautenstanduebersichtGUI", "TRatenanforderungenGUI",
    "TKontoauszugGUI",
};

// Buttons that write, by their text.
const QSet<QString> schreibknoepfe = {
    "OK", "&OK", "Ok", "Übernehmen", "Buchen", "Freigeben", "Ablehnen", "Löschmarkierung",
    "&Löschungsmarkierung setzen/entfernen", "Erwerber zuweisen", "Wohneinheit zuweisen",
    "Einheiten nummerieren", "Stellplätze nummerieren", "Kostenpositionen", "alle",
    "Weitere Vorrangseinräumung anlegen",
};

// What only changes the view, or is the reader's own password.
const QSet<QString> offen = {"SortierungWE", "SortierungSP", "Sortierung", "ListeWohneinheiten",
                             "ListeStellplaetze", "Passwort", "Passwortwiederholung"};

// What a field, grid or list shows, for comparing before and after keys.
QString inhalt(QWidget* w)
{
    if (auto* f = qobject_cast<QLineEdit*>(w))
        return f->text();
    if (auto* f = qobject_cast<QPlainTextEdit*>(w))
        return f->toPlainText();
    if (auto* f = qobject_cast<QTextEdit*>(w))
        return f->toPlainText();
    QStringList zellen;
    if (auto* t = qobject_cast<TabellenAnsicht*>(w)) {
        if (const auto b = t->tabelle().benutzterBereich())
            for (int z = b->von.zeile; z <= b->bis.zeile; ++z)
                for (int s = b->von.spalte; s <= b->bis.spalte; ++s)
                    zellen << t->tabelle().text(z, s);
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
        const QAbstractItemModel* m = v->model();
        for (int z = 0; z < m->rowCount(); ++z)
            for (int s = 0; s < m->columnCount(); ++s)
                zellen << m->data(m->index(z, s)).toString() + m->data(m->index(z, s), Qt::CheckStateRole).toString();
    }
    return zellen.join(u'|');
}

QList<QWidget*> eingaben(QWidget* fenster)
{
    QList<QWidget*> liste;
    for (QWidget* w : fenster->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)
            || qobject_cast<TabellenAnsicht*>(w) || qobject_cast<QAbstractItemView*>(w))
            liste << w;
    return liste;
}

}  // namespace

class TestRevision;

// Waits for the modal window that opens next (a while: a progress window
// may come first) and hands it to the test; gone with its entry.
class Rundgang : public QObject {
public:
    explicit Rundgang(TestRevision* test);

private:
    void suche(int versuch);
    TestRevision* test_;
};

class TestRevision : public QObject {
    Q_OBJECT
    friend class Rundgang;

    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    std::unique_ptr<THauptseiteGUI> hauptseite;
    QStringList besucht;   // the class of every window that opened
    QStringList befunde;   // what was found writable, or a lock taken
    QSet<QString> getippt;  // the windows whose fields had the keys
    QTemporaryDir ordner;
    QString auszug;  // the demo project's bank statement
    std::unique_ptr<Rundgang> nachDateiwahl;  // waits for the screen the chosen file opens

    qint64 fremdeSperren()
    {
        return db->zahl(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM bautraeger WHERE locking NOT IN ('', 'anna')) + (SELECT COUNT(*) FROM "
            "bauvorhaben WHERE locking NOT IN ('', 'anna')) + (SELECT COUNT(*) FROM bauobjekt WHERE locking NOT "
            "IN ('', 'anna')) + (SELECT COUNT(*) FROM erwerber WHERE locking NOT IN ('', 'anna'))"));
    }

    void pruefe(QWidget* fenster)
    {
        const QString klasse = QString::fromLatin1(fenster->metaObject()->className());
        besucht << klasse;
        if (fremdeSperren() != 0)
            befunde << klasse + u": Sperre genommen";
        const auto melde = [&](const QWidget* w, const QString& was) {
            befunde << klasse + u": " + was + u' ' + w->objectName();
        };
        // A letter prints what is stored; it adds no subordination.
        for (QPushButton* k : fenster->findChildren<QPushButton*>(QStringLiteral("VorrangAnlegen")))
            if (k->isEnabled())
                melde(k, QStringLiteral("Knopf"));
        if (ohneDaten.contains(klasse) || klasse.startsWith(u'Q'))
            return;
        for (QPushButton* k : fenster->findChildren<QPushButton*>())
            if (schreibknoepfe.contains(k->text()) && k->isEnabled() && k->isVisibleTo(fenster))
                melde(k, u"Knopf " + k->text());
        for (QLineEdit* f : fenster->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(f->parentWidget()) && !offen.contains(f->objectName()) && f->isEnabled()
                && !f->isReadOnly())
                melde(f, QStringLiteral("Feld"));
        for (QPlainTextEdit* f : fenster->findChildren<QPlainTextEdit*>())
            if (!f->isReadOnly())
                melde(f, QStringLiteral("Text"));
        for (QTextEdit* f : fenster->findChildren<QTextEdit*>())
            if (!f->isReadOnly())
                melde(f, QStringLiteral("Text"));
        for (TabellenAnsicht* t : fenster->findChildren<TabellenAnsicht*>())
            if (!t->nurLesen())
                melde(t, QStringLiteral("Tabelle"));
        QList<QWidget*> wahl;
        for (QCheckBox* w : fenster->findChildren<QCheckBox*>())
            wahl << w;
        for (QRadioButton* w : fenster->findChildren<QRadioButton*>())
            wahl << w;
        for (QComboBox* w : fenster->findChildren<QComboBox*>())
            wahl << w;
        for (QWidget* w : wahl)
            if (w->isEnabled() && !offen.contains(w->objectName()))
                melde(w, QString::fromLatin1(w->metaObject()->className()));
        // Every tab once, to look (a page fills when first shown; leaving
        // one saves what changed, and nothing may have), then once more with
        // keys on each: nothing shown may change.
        const QList<QTabWidget*> reiter = fenster->findChildren<QTabWidget*>();
        for (QTabWidget* r : reiter)
            for (int i = 0; i < r->count(); ++i)
                r->setCurrentIndex(i);
        const QList<QWidget*> alle = eingaben(fenster);
        QStringList vorher;
        for (QWidget* w : alle)
            vorher << inhalt(w);
        tippeUeberall(fenster, klasse);
        for (QTabWidget* r : reiter)
            for (int i = 0; i < r->count(); ++i) {
                r->setCurrentIndex(i);
                tippeUeberall(fenster, klasse);
            }
        for (int i = 0; i < alle.size(); ++i)
            if (inhalt(alle[i]) != vorher[i])
                befunde << klasse + u": Tasten ändern " + QString::fromLatin1(alle[i]->metaObject()->className())
                               + u' ' + alle[i]->objectName() + u": " + vorher[i] + u" → " + inhalt(alle[i]);
    }

    // A clerk's keys on each field, grid and list in sight: letters with
    // Shift and AltGr, Delete, Backspace, F2 and a digit, a paste, a cut,
    // an undo, Space, and Alt+Down for a date's calendar. Return and Escape
    // are left out: they close the window, as they should.
    void tippeUeberall(QWidget* fenster, const QString& klasse)
    {
        QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));
        fenster->activateWindow();
        if (!QTest::qWaitForWindowActive(fenster)) {
            befunde << klasse + u": nicht aktiv";
            return;
        }
        for (QWidget* w : eingaben(fenster)) {
            if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
                continue;
            w->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != w)
                continue;
            const QString vorher = inhalt(w);
            tastatur::tippe(QStringLiteral("Xä@"));
            for (const Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F2})
                tastatur::taste(k);
            tastatur::tippe(QStringLiteral("7"));
            tastatur::taste(Qt::Key_Space);
            for (const Qt::Key k : {Qt::Key_V, Qt::Key_X, Qt::Key_Z})
                tastatur::taste(k, Qt::ControlModifier);
            tastatur::taste(Qt::Key_Down, Qt::AltModifier);
            if (QWidget* aufklapp = QApplication::activePopupWidget()) {
                befunde << klasse + u": Tasten öffnen " + QString::fromLatin1(aufklapp->metaObject()->className())
                               + u" an " + w->objectName();
                aufklapp->close();
            }
            if (inhalt(w) != vorher)
                befunde << klasse + u": Tasten ändern " + w->objectName();
            getippt << klasse;
        }
    }

    // A choice dialog takes its first row and goes on to its screen, a
    // form's dialog builds the letter, every other window is checked and closed.
    void besuche(QDialog* fenster);

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        StammdatenBildschirmeAnmelden();
        StatusbildschirmeAnmelden();
        GrundbuchbildschirmeAnmelden();
        DispositionsbildschirmeAnmelden();
        DokumentbildschirmeAnmelden();
        AnalysebildschirmeAnmelden();
        ListenbildschirmeAnmelden();
    }

    void cleanup()
    {
        DialogeFreigeben();
        hauptseite.reset();
        Parzo().GibBauvorhabenFrei();
        SetzeAktuellenAnwender(nullptr);
        SetzeEinstellungen(nullptr);
        meldungen.reset();
        db.reset();
    }

    void jederBildschirmNurLesend()
    {
        BRAUCHT_DATENBANK();
        db = std::make_unique<TestDatenbank>();
        meldungen = std::make_unique<MeldungsRekorder>();
        db->admin(u"INSERT INTO anwender (Name, Passwort, Rolle) VALUES ('rita', '"
                  + PasswortVerschluesseln(QStringLiteral("geheim")) + u"', 'Revision')");
        // A clerk has a buyer open; four eyes wait on a higher limit.
        db->admin(QStringLiteral("UPDATE erwerber SET locking = 'anna' WHERE ID = 191"));
        db->admin(QStringLiteral("INSERT INTO freigabe (Art, BauvorhabenID, DatensatzID, Bezeichnung, Antragsteller, "
                                 "AltesLimit, NeuesLimit) VALUES ('Limit', 834, 834, 'Wohnpark Am Lindenhof', 'anna', "
                                 "668500, 700000)"));
        db->admin(QStringLiteral("INSERT INTO freigabebuchung (FreigabeID, Betrag, Datum, Lim, BauvorhabenID, "
                                 "KostenpositionsID, Bezeichnung) SELECT MAX(ID), 31500, '01.02.2003', 700000, 834, "
                                 "493, 'Rohbau' FROM freigabe"));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        QCOMPARE(Anmelden(QStringLiteral("rita"), QStringLiteral("geheim")), Anmeldeergebnis::Angemeldet);
        hauptseite = std::make_unique<THauptseiteGUI>();
        hauptseite->SetStartupStatus(false);
        DialogeErzeugen(hauptseite.get());
        hauptseite->show();
        QVERIFY(QTest::qWaitForWindowActive(hauptseite.get()));
        hauptseite->Poll();
        QCOMPARE(hauptseite->windowTitle(), QStringLiteral("Domaro - rita (Revision)"));
        for (QPushButton* neu : hauptseite->findChildren<QPushButton*>())
            if (neu->text() == u"Neu")
                QVERIFY(!neu->isEnabled());
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        hauptseite->BTAktualisieren();
        hauptseite->StatusleisteAktualisieren();
        auszug = ordner.filePath(QStringLiteral("0502.xml"));
        QFile datei(auszug);
        QVERIFY(datei.open(QIODevice::WriteOnly) && datei.write(camtXml(demoKontoauszug())) > 0);
        datei.close();
        const QString vorher = db->stand();

        QStringList gesperrt;
        for (QAction* menue : hauptseite->menuBar()->actions()) {
            Q_EMIT menue->menu()->aboutToShow();
            for (QAction* eintrag : menue->menu()->actions()) {
                const QString name = menue->text() + u'/' + eintrag->text();
                if (eintrag->isSeparator() || eintrag->text() == u"Ende")
                    continue;
                if (!eintrag->isEnabled()) {
                    gesperrt << name;
                    continue;
                }
                {
                    Rundgang rundgang(this);
                    eintrag->trigger();
                }
                nachDateiwahl.reset();
                // Windows that stay beside the main window: the form editor, the help.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w != hauptseite.get()) {
                        pruefe(w);
                        w->close();
                    }
                QCoreApplication::processEvents();
            }
        }
        QCOMPARE(gesperrt, (QStringList{"&Bauträger/Neuanlage", "&Bauträger/Löschen", "Bau&vorhaben/Neuanlage",
                                        "Bau&vorhaben/Löschen", "&Erwerber/&Neuanlage", "&Erwerber/Löschen"}));
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
        QStringList ohneTaste;
        for (const QString& schirm : datenschirme) {
            QVERIFY2(besucht.contains(schirm), qPrintable(schirm + u" nicht geöffnet: " + besucht.join(u", ")));
            if (!getippt.contains(schirm))
                ohneTaste << schirm;
        }
        // The progress and installment overviews are ticks and buttons only:
        // nothing to type in.
        ohneTaste.sort();
        QCOMPARE(ohneTaste, (QStringList{"TBautenstanduebersichtGUI", "TRatenanforderungenGUI"}));
        for (const Meldung& m : meldungen->gezeigt)
            QVERIFY2(m.text != Schreibschutztext(), qPrintable(m.titel));
        QCOMPARE(db->stand(), vorher);
        QCOMPARE(db->zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE ID = 191 AND locking = 'anna'")), 1);
    }
};

Rundgang::Rundgang(TestRevision* test) : test_(test)
{
    QTimer::singleShot(0, this, [this] { suche(0); });
}

void Rundgang::suche(int versuch)
{
    // A dialog that was just closed may still count as the modal one.
    auto* fenster = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (fenster && fenster->isVisible())
        test_->besuche(fenster);
    else if (versuch < 100)
        QTimer::singleShot(10, this, [this, versuch] { suche(versuch + 1); });
}

void TestRevision::besuche(QDialog* fenster)
{
    if (auto* auswahl = qobject_cast<TAuswahlDialog*>(fenster)) {
        besucht << QString::fromLatin1(auswahl->metaObject()->className());
        Rundgang weiter(this);
        klicke(auswahl, QStringLiteral("OK"));
        if (auswahl->isVisible())
            auswahl->reject();
        return;
    }
    // The statements to read: the demo project's, into its screen.
    auto* dateiwahl = qobject_cast<QFileDialog*>(fenster);
    if (dateiwahl && dateiwahl->windowTitle() == u"Kontoauszüge einlesen") {
        besucht << QString::fromLatin1(dateiwahl->metaObject()->className());
        // The screen opens after the file dialog has returned, so the
        // search for it outlives this call.
        nachDateiwahl = std::make_unique<Rundgang>(this);
        dateiwahl->selectFile(auszug);
        static_cast<QDialog*>(dateiwahl)->accept();  // as "Öffnen" does
        return;
    }
    pruefe(fenster);
    if (besucht.last() == u"TFormularBenutzerEingabenGUI")
        klicke(fenster, QStringLiteral("OK"));
    if (fenster->isVisible())
        fenster->done(QDialog::Rejected);
}

QTEST_MAIN(TestRevision)
#include "tst_revision.moc"
