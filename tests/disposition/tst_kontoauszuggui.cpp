// "Kontoauszüge - Zuordnung" as a clerk uses it, logged in as demo: the
// texts of the demo statement, a target chosen and an entry left out with
// the keys, "Buchen" with its message, a connection cut while booking,
// leaving with and without changes, files that are refused, a bank code
// that is not one, the help, and a reader ("Revision") who changes nothing.

#include "../shell/Dialoghilfen.h"
#include "Camtmuster.h"
#include "MeldungsRekorder.h"
#include "Tastatur.h"
#include "TestDatenbank.h"
#include "datastore/TDaten.h"
#include "disposition/Kontoauszugmodell.h"
#include "disposition/TKontoauszugGUI.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Benutzerablage.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "monitoring/TErwerberzahlungenGUI.h"
#include "platform/kontoauszug/Kontoauszugdateien.h"
#include "platform/sicherheit/Sicherheit.h"
#include "platform/widgets/Hilfefenster.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using M = TKontoauszugModell;

QString zelle(const TKontoauszugGUI& gui, int zeile, int spalte, int rolle = Qt::DisplayRole)
{
    const QAbstractItemModel* m = gui.Tabelle()->model();
    return m->data(m->index(zeile, spalte), rolle).toString();
}

bool grau(const TKontoauszugGUI& gui, int zeile)
{
    const QAbstractItemModel* m = gui.Tabelle()->model();
    return m->data(m->index(zeile, M::Datum), Qt::ForegroundRole).isValid();
}

Qt::CheckState haken(const TKontoauszugGUI& gui, int zeile)
{
    const QAbstractItemModel* m = gui.Tabelle()->model();
    return Qt::CheckState(m->data(m->index(zeile, M::Buchen), Qt::CheckStateRole).toInt());
}

// Goes to the cell with the keyboard's help: a click, as the clerk does.
void gehe(TKontoauszugGUI& gui, int zeile, int spalte)
{
    QTableView* t = gui.Tabelle();
    t->setFocus();
    t->setCurrentIndex(t->model()->index(zeile, spalte));
    QCOMPARE(t->currentIndex().row(), zeile);
}

// Opens the list of targets with F2, steps down `schritte` entries and takes it with Return.
void waehleMitTasten(TKontoauszugGUI& gui, int zeile, int schritte)
{
    gehe(gui, zeile, M::Zuordnung);
    QTest::keyClick(gui.Tabelle(), Qt::Key_F2);
    auto* liste = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(liste);
    for (int i = 0; i < schritte; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    QTRY_VERIFY(!gui.Tabelle()->findChild<QComboBox*>());  // the list is closed
}

}  // namespace

class TestKontoauszugGUI : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    QTemporaryDir ordner;
    QString auszug;

    qint64 zahl(const QString& sql) { return db->zahl(sql); }

private Q_SLOTS:
    void init()
    {
        BRAUCHT_DATENBANK();
        Benutzerablage()->clear();
        meldungen = std::make_unique<MeldungsRekorder>();
        db = std::make_unique<TestDatenbank>();
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        // Logged in as the program does it: locks and the audit trail name demo.
        QCOMPARE(Anmelden(QStringLiteral("demo"), QStringLiteral("demo")), Anmeldeergebnis::Angemeldet);
        auszug = ordner.filePath(QStringLiteral("mai.zip"));
        schreibeZip(auszug, {{QStringLiteral("0502.xml"), camtXml(demoKontoauszug())}});
    }

    void cleanup()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeAktuellenAnwender(nullptr);
        SetzeEinstellungen(nullptr);
        meldungen.reset();
        db.reset();
    }

    void zeigtDenAuszugUndBucht()
    {
        TKontoauszugGUI gui;
        QVERIFY(gui.Laden({auszug}));
        gui.show();
        QVERIFY(QTest::qWaitForWindowActive(&gui));
        QCOMPARE(gui.windowTitle(), QStringLiteral("Kontoauszüge - Zuordnung"));
        QStringList koepfe;
        for (int s = 0; s < M::Spalten; ++s)
            koepfe << gui.Tabelle()->model()->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(koepfe, QStringList({"Buchen", "Datum", "Betrag", "Auftraggeber", "Verwendungszweck", "Bauvorhaben",
                                      "Zuordnung", "Hinweis"}));
        QCOMPARE(gui.Uebersicht()->text(), QStringLiteral("7 Umsätze: 5 buchbar, 0 bereits gebucht, 2 nicht zu buchen"));
        QStringList zeile0;
        for (int s = M::Datum; s < M::Spalten; ++s)
            zeile0 << zelle(gui, 0, s);
        QCOMPARE(zeile0, QStringList({"02.05.2024", "42.144,17", "Notariat Wendt Anderkonto",
                                      "Kaufpreisrate 3 Kd.-Nr. 4711202", "Wohnpark Am Lindenhof",
                                      "2 - EG links (Schäfer, Jürgen)", "Kundennummer 4711202 im Verwendungszweck"}));
        QCOMPARE(zelle(gui, 3, M::Zuordnung), QStringLiteral("Bauträger Neubau GmbH"));
        QCOMPARE(zelle(gui, 4, M::Zuordnung), QStringLiteral("nicht zugeordnet"));
        QCOMPARE(haken(gui, 4), Qt::Unchecked);
        // The debit and the other account: greyed, with their reason, no tick.
        QCOMPARE(zelle(gui, 5, M::Betrag), QStringLiteral("-60.000,00"));
        QCOMPARE(zelle(gui, 5, M::Auftraggeber), QStringLiteral("Rohbau Nordhessen KG"));
        QCOMPARE(zelle(gui, 5, M::Hinweis), QStringLiteral("Belastung"));
        QCOMPARE(zelle(gui, 6, M::Bauvorhaben), QStringLiteral("DE69 3607 1323 0999 8887 77"));
        for (int z = 0; z < 7; ++z)
            QCOMPARE(grau(gui, z), z >= 5);
        QVERIFY(zelle(gui, 5, M::Buchen, Qt::CheckStateRole).isEmpty());
        QCOMPARE(gui.Auswahl()->text(), QStringLiteral("Zum Buchen gewählt: 4 Umsätze über 116.462,68 EUR"));
        QVERIFY(!gui.Geaendert());

        // The unknown debtor's payment to 1.OG links: F2, four steps down the
        // list (none, the developer, 1, 2, 4), Return.
        waehleMitTasten(gui, 4, 4);
        QCOMPARE(zelle(gui, 4, M::Zuordnung), QStringLiteral("4 - 1.OG links (Hoffmann, Markus)"));
        QCOMPARE(zelle(gui, 4, M::Hinweis), QStringLiteral("von Hand zugeordnet"));
        QCOMPARE(haken(gui, 4), Qt::Checked);
        QVERIFY(gui.Geaendert());
        // Escape inside the open list keeps the target and the window.
        gehe(gui, 2, M::Zuordnung);
        QTest::keyClick(gui.Tabelle(), Qt::Key_F2);
        auto* liste = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(liste);
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Escape);
        QTRY_VERIFY(!gui.Tabelle()->findChild<QComboBox*>());  // the list is closed
        QVERIFY(gui.isVisible());
        QCOMPARE(zelle(gui, 2, M::Zuordnung), QStringLiteral("6 - 2.OG links (Meier, Claudia)"));
        // The developer's payment is left out with the space bar.
        gehe(gui, 3, M::Buchen);
        QTest::keyClick(gui.Tabelle(), Qt::Key_Space);
        QCOMPARE(haken(gui, 3), Qt::Unchecked);
        QCOMPARE(gui.Auswahl()->text(), QStringLiteral("Zum Buchen gewählt: 4 Umsätze über 92.312,68 EUR"));

        klicke(&gui, QStringLiteral("Buchen"));
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Gebucht: 4 Umsätze über 92.312,68 EUR."));
        QCOMPARE(meldungen->letzterTitel(), QStringLiteral("Hinweis"));
        QVERIFY(!gui.isVisible());
        QCOMPARE(gui.result(), int(QDialog::Accepted));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung WHERE BauobjektID = 2228 AND Betrag = 850 "
                                     "AND Datum = '02.05.2024' AND Bemerkung = 'Miete Mai'")),
                 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 14);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM protokoll WHERE Tabelle = 'einzahlung' AND Art = 'Neu' "
                                     "AND Anwender = 'demo'")),
                 4);

        // "bislang gezahlt" as the clerk reads it on the unit's payments.
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
        TErwerberzahlungenGUI zahlungen;
        ImDialog blick([&](QDialog*) { QCOMPARE(zahlungen.Gezahlt()->text(), QStringLiteral("129.288,17")); });
        zahlungen.Zeige(2226);
        QVERIFY(blick.gesehen);
    }

    // A reader sees the statement with its proposals, takes no lock, and
    // neither his keys nor a booking through the domain change anything.
    void revisionSiehtNurZu()
    {
        db->admin(u"INSERT INTO anwender (Name, Passwort, Rolle) VALUES ('rita', '"
                  + PasswortVerschluesseln(QStringLiteral("geheim")) + u"', 'Revision')");
        SetzeAktuellenAnwender(nullptr);
        QCOMPARE(Anmelden(QStringLiteral("rita"), QStringLiteral("geheim")), Anmeldeergebnis::Angemeldet);
        const QString vorher = db->stand();
        TKontoauszugGUI gui;
        QVERIFY(gui.Laden({auszug}));
        gui.show();
        QVERIFY(QTest::qWaitForWindowActive(&gui));
        QCOMPARE(gui.Uebersicht()->text(), QStringLiteral("7 Umsätze: 5 buchbar, 0 bereits gebucht, 2 nicht zu buchen"));
        QCOMPARE(zelle(gui, 2, M::Zuordnung), QStringLiteral("6 - 2.OG links (Meier, Claudia)"));
        QVERIFY(!gui.BuchenKnopf()->isEnabled());
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);

        // Space on a tick, F2 and typing on a target, a click on "Buchen".
        gehe(gui, 3, M::Buchen);
        tastatur::taste(Qt::Key_Space);
        QCOMPARE(haken(gui, 3), Qt::Checked);
        gehe(gui, 4, M::Zuordnung);
        tastatur::taste(Qt::Key_F2);
        tastatur::tippe(QStringLiteral("Bä"));
        QVERIFY(!gui.Tabelle()->findChild<QComboBox*>());
        QCOMPARE(zelle(gui, 4, M::Zuordnung), QStringLiteral("nicht zugeordnet"));
        QTest::mouseClick(gui.BuchenKnopf(), Qt::LeftButton);
        QVERIFY(gui.isVisible());
        QVERIFY(!gui.Geaendert());
        QCOMPARE(gui.Auswahl()->text(), QStringLiteral("Zum Buchen gewählt: 4 Umsätze über 116.462,68 EUR"));

        // The domain refuses the booking itself, with its message.
        TKontoauszug auszugDerDomain;
        auszugDerDomain.Laden(KontoauszuegeLesen({auszug}).umsaetze, Einstellungen().GetBankleitzahl().trimmed());
        QVERIFY(!mitDatenfehlermeldung([&] { auszugDerDomain.Buchen(); }));
        QCOMPARE(meldungen->letzterText(), Schreibschutztext());
        auszugDerDomain.Freigeben();
        gui.reject();
        QCOMPARE(db->stand(), vorher);
    }

    // The connection goes while booking: the message, nothing booked, the
    // window open with the clerk's choice; the second "Buchen" books once.
    void verbindungWegBeimBuchen()
    {
        TKontoauszugGUI gui;
        QVERIFY(gui.Laden({auszug}));
        gui.show();
        QVERIFY(QTest::qWaitForWindowActive(&gui));
        waehleMitTasten(gui, 4, 4);
        TDaten& daten = db->daten();
        bool getrennt = false;
        daten.setzeBeobachter([&](const Anweisung& a) {
            if (a.name == u"KontoauszugBuchungEinfuegen" && !getrennt) {
                getrennt = true;
                db->trenneVerbindung(daten);
            }
        });
        klicke(&gui, QStringLiteral("Buchen"));
        daten.setzeBeobachter({});
        QVERIFY(getrennt);
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        QVERIFY(gui.isVisible());
        QCOMPARE(zelle(gui, 4, M::Zuordnung), QStringLiteral("4 - 1.OG links (Hoffmann, Markus)"));
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 10);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM kontoauszugbuchung")), 0);

        klicke(&gui, QStringLiteral("Buchen"));
        QCOMPARE(meldungen->letzterText(), QStringLiteral("Gebucht: 5 Umsätze über 117.312,68 EUR."));
        QVERIFY(!gui.isVisible());
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 14);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bteinzahlung")), 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM kontoauszugbuchung")), 5);
    }

    // Escape leaves an untouched screen at once; after a change it asks, and
    // "Nein" stays. Leaving gives up the locks and books nothing.
    void verlassenFragtNurNachAenderung()
    {
        {
            TKontoauszugGUI gui;
            QVERIFY(gui.Laden({auszug}));
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking = 'demo'")), 3);
            gui.show();
            QVERIFY(QTest::qWaitForWindowActive(&gui));
            QTest::keyClick(&gui, Qt::Key_Escape);
            QVERIFY(!gui.isVisible());
            QVERIFY(meldungen->gezeigt.isEmpty());
            QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
        }
        TKontoauszugGUI gui;
        QVERIFY(gui.Laden({auszug}));
        gui.show();
        QVERIFY(QTest::qWaitForWindowActive(&gui));
        gehe(gui, 0, M::Buchen);
        QTest::keyClick(gui.Tabelle(), Qt::Key_Space);
        meldungen->antworten.enqueue(Nein);
        QTest::keyClick(&gui, Qt::Key_Escape);
        QCOMPARE(meldungen->letzterText(),
                 QStringLiteral("Sie beenden Ihre Eingaben ohne zu buchen.\nMöchten Sie wirklich abbrechen?"));
        QVERIFY(gui.isVisible());
        meldungen->antworten.enqueue(Ja);
        gui.close();  // the close box and Alt+F4
        QCOMPARE(meldungen->gezeigt.size(), 2);
        QVERIFY(!gui.isVisible());
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM einzahlung")), 10);
    }

    // A hostile file is named with its reason, the rest is shown; with
    // nothing left the screen does not open.
    void abgewieseneDateien()
    {
        const QString boese = ordner.filePath(QStringLiteral("boese.xml"));
        QByteArray xml = camtXml(demoKontoauszug());
        xml.insert(xml.indexOf("<Document"), "<!DOCTYPE Document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n");
        schreibeDatei(boese, xml);
        {
            TKontoauszugGUI gui;
            QVERIFY(gui.Laden({boese, auszug}));
            QCOMPARE(meldungen->gezeigt.size(), 1);
            QCOMPARE(meldungen->letzterTitel(), QStringLiteral("Fehler"));
            QVERIFY(meldungen->letzterText().startsWith(u"Die Datei „boese.xml“ wurde nicht gelesen. Sie enthält eine "
                                                        u"Dokumenttypdefinition (DTD)."));
            QCOMPARE(gui.Tabelle()->model()->rowCount(), 7);
        }
        meldungen->leeren();
        TKontoauszugGUI gui;
        QVERIFY(!gui.Laden({boese}));
        QCOMPARE(meldungen->gezeigt.size(), 1);
        QCOMPARE(zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt WHERE locking <> ''")), 0);
    }

    // Without a bank code of eight digits no account can be recognised.
    void ohneGueltigeBankleitzahl()
    {
        Einstellungen().SetBankleitzahl(QStringLiteral("3607132"));
        TKontoauszugGUI gui;
        QVERIFY(!gui.Laden({auszug}));
        QCOMPARE(meldungen->letzterTitel(), QStringLiteral("Achtung"));
        QVERIFY(meldungen->letzterText().startsWith(u"In den Einstellungen steht keine gültige Bankleitzahl (8 Ziffern)."));
    }

    void hilfe()
    {
        TKontoauszugGUI gui;
        QVERIFY(gui.Laden({auszug}));
        gui.show();
        klicke(&gui, QStringLiteral("&Hilfe"));
        auto* fenster = qobject_cast<THilfefenster*>(sichtbaresFenster(QStringLiteral("Hilfefenster")));
        QVERIFY(fenster);
        QCOMPARE(fenster->Text()->source().fragment(), QStringLiteral("kontoauszuege"));
        QVERIFY(ueberschriftSichtbar(fenster->Text(), QStringLiteral("Kontoauszüge - Zuordnung")));
        fenster->close();
        gui.reject();
    }
};

QTEST_MAIN(TestKontoauszugGUI)
#include "tst_kontoauszuggui.moc"
