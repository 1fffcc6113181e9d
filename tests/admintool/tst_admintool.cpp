// ParzoAdmin's window as the administrator uses it: start checks, users,
// passwords, the audit trail, the lock reset and setting up a database, against a real server.

#include "Blattinhalt.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "admintool/TAdmintool.h"
#include "admintool/TNeuerAnwender.h"
#include "admintool/TProtokoll.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Returns the first push button anywhere below fenster whose text matches exactly, so a caption
// carrying a "&" mnemonic would not match. Returns nullptr when there is none.
QPushButton* knopf(QWidget* fenster, const QString& text)
{
    for (QPushButton* k : fenster->findChildren<QPushButton*>())
        if (k->text() == text)
            return k;
    return nullptr;
}

void klicke(QWidget* fenster, const QString& text)
{
    QPushButton* k = knopf(fenster, text);
    // On failure, QVERIFY2 records it and returns from this helper only, so the click does not
    // happen.
    QVERIFY2(k, qPrintable(u"kein Knopf " + text));
    QTest::mouseClick(k, Qt::LeftButton);
}

QLineEdit* feld(QWidget* fenster, const char* name)
{
    // Finds the field by object name at any depth below fenster; the result is null when no such
    // field exists.
    return fenster->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Runs `schritte` in the modal dialog that the next click opens. The dialog is
// closed afterwards in any case, so that a failed check cannot hang the test.
void imDialog(bool& gesehen, std::function<void(QDialog*)> schritte)
{
    gesehen = false;
    // The zero timer fires inside the event loop that the dialog's exec starts, that is, after the
    // click that opens it. gesehen is captured by reference and must outlive that moment. If no
    // modal widget is active then, gesehen stays false and the caller's QVERIFY(gesehen) fails.
    QTimer::singleShot(0, [&gesehen, schritte] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        gesehen = true;
        schritte(dialog);
        // A failing check inside schritte returns only from schritte, so this reject still runs
        // and the caller's click can return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

QString gespeichertesPasswort(TestDatenbank& db, const QString& name)
{
    // Looks the user up by Name in the AlleAnwender result. An unknown name gives an empty string,
    // which PasswortPruefen is then asked about.
    const Ergebnis e = db.daten().oeffne(u"AlleAnwender");
    const qsizetype i = e.finde(u"Name", name);
    return i < 0 ? QString() : e.zeile(i).text(u"Passwort");
}

QString ablaufdatum(QStringView zertifikat)
{
    const QList<QSslCertificate> z = QSslCertificate::fromPath(TestDatenbank::zertifikat(zertifikat.toString()));
    // The expiry date is converted to local time and formatted dd.MM.yyyy, as the tool's report
    // writes it. The result is empty when the certificate file yields nothing.
    return z.isEmpty() ? QString() : z.first().expiryDate().toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

int geschlossenerPort()
{
    // With the default port 0 the system picks a free port. The server closes when it goes out of
    // scope, so the returned port has nothing listening on it.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// The exact texts of the new-user dialog, shared by several data rows and tests.
const QString anwenderGibtEs = QStringLiteral("Ein Benutzer mit diesem Namen existiert bereits.");
const QString nameUndPasswort = QStringLiteral("Es muss ein Name und ein Passwort eingegeben werden.");
const QString ungleich = QStringLiteral("Passwörter stimmen nicht überein");

}  // namespace

// Drives TAdmintool and its dialogs through real widgets against a test database. Messages shown
// by the code under test are read from rekorder.gezeigt. Questions are answered from the queue
// rekorder.antworten, in the order the answers were enqueued.
class TestAdmintool : public QObject {
    Q_OBJECT

    MeldungsRekorder rekorder;

    // Starts the window on the test database and shows it as the program does.
    bool starte(TAdmintool& fenster)
    {
        // starte returns false after its error message, as startfehler checks. The window is shown
        // only after a successful start, and the wait for exposure lets the visibility checks
        // work.
        if (!fenster.starte())
            return false;
        fenster.show();
        return QTest::qWaitForWindowExposed(&fenster);
    }

    // findChild returns the first QTableWidget found, which is taken to be the user grid.
    QTableWidget* grid(TAdmintool& fenster) { return fenster.findChild<QTableWidget*>(); }

    // Returns column 0 of every row, top to bottom, in the order the grid currently shows.
    QStringList namen(TAdmintool& fenster)
    {
        QStringList n;
        for (int z = 0; z < grid(fenster)->rowCount(); ++z)
            n.append(grid(fenster)->item(z, 0)->text());
        return n;
    }

    bool einrichtungSichtbar(TAdmintool& fenster)
    {
        // The set-up panel is taken as the parent of the demo checkbox. isHidden looks only at
        // that widget's own hidden flag.
        return !fenster.findChild<QCheckBox*>(QStringLiteral("CheckDemoDatensatz"))->parentWidget()->isHidden();
    }

private Q_SLOTS:
    void init()
    {
        // QTest runs init before each test function, so recorded messages and unused answers never
        // carry over from one test to the next.
        rekorder.leeren();
        rekorder.antworten.clear();
    }

    void startfehler_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nurAnfang");
        const QString zugriff = QStringLiteral("Fehler beim Zugriff auf die Datenbank! \n"
                                               "Bitte überprüfen Sie die ODBC Einstellungen.");
        // startfehler fills in %DB, %ZU and %SOCKET. nurAnfang marks texts that are only the start
        // of the message, with the server's reason following. With no section named PARZO, the
        // start fails before any connection is tried.
        QTest::newRow("keine Datenquelle PARZO")
            << "[ANDERE]\nDriver=x\nSERVER=localhost\nDATABASE=%DB\n" << "Fehler (3)"
            << "ODBC-Eintrag nicht korrekt\nDatenquelle \"PARZO\" gesucht in " << true;
        QTest::newRow("Server hört nicht auf dem Port")
            << "[PARZO]\nDriver=x\nSERVER=127.0.0.1\nPORT=%ZU\nDATABASE=%DB\nUID=root\nPWD=\n"
            << "Fehler" << zugriff << false;
        QTest::newRow("Socket ohne Server")
            << "[PARZO]\nDriver=x\nSERVER=localhost\nSOCKET=/nirgends/mysqld.sock\nDATABASE=%DB\nUID=root\n"
            << "Fehler" << zugriff << false;
        // The lower-case section [parzo] is still taken as data source PARZO. The reported failure
        // is the missing database, not the data source.
        QTest::newRow("Datenbank gibt es nicht")
            << "[parzo]\nDriver=x\nSERVER=localhost\nPORT=3306\nSOCKET=%SOCKET\nDATABASE=gibtsnicht\nUID=root\n"
            << "Fehler"
            << "Die Verbindung zur Datenbank gibtsnicht auf localhost:3306 konnte nicht hergestellt werden: \n"
            << true;
    }

    void startfehler()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, ini);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(bool, nurAnfang);
        TestDatenbank db(TestDatenbank::MitDemo);
        // QString::replace changes ini in place. %ZU becomes a port with nothing listening, and
        // %SOCKET becomes the test server's own socket, so in that row only the database name is
        // wrong.
        db.schreibeOdbcIni(ini.replace(QStringLiteral("%DB"), db.name())
                               .replace(QStringLiteral("%ZU"), QString::number(geschlossenerPort()))
                               .replace(QStringLiteral("%SOCKET"), db.quelle().socket));

        TAdmintool fenster;
        QVERIFY(!fenster.starte());
        // Every case ends in exactly one error message from starte.
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterTitel(), titel);
        QCOMPARE(rekorder.gezeigt.last().symbol, Symbol::Fehler);
        if (nurAnfang) {
            QVERIFY2(rekorder.letzterText().startsWith(text), qPrintable(rekorder.letzterText()));
            QVERIFY2(rekorder.letzterText().size() > text.size(), "ohne den Grund des Servers");
        } else {
            QCOMPARE(rekorder.letzterText(), text);
        }
    }

    // Over TCP as a data source for a server on another machine names it.
    void normalerStart()
    {
        BRAUCHT_DATENBANK();
        // The test is skipped unless DOMARO_TEST_PORT names the server's TCP port.
        const QString port = qEnvironmentVariable("DOMARO_TEST_PORT");
        if (port.isEmpty())
            QSKIP("DOMARO_TEST_PORT fehlt");
        TestDatenbank db(TestDatenbank::MitDemo);
        // anna is marked logged in ('j'), while demo from the demo data is not.
        db.admin(QStringLiteral("INSERT INTO anwender (Name, angemeldet) VALUES ('anna', 'j')"));
        db.schreibeOdbcIni(QStringLiteral("[PARZO]\nDriver=x\nSERVER=127.0.0.1\nPORT=%1\nDATABASE=%2\n"
                                          "UID=root\nPWD=\n")
                               .arg(port, db.name()));

        TAdmintool fenster;
        QVERIFY(starte(fenster));
        QVERIFY(rekorder.gezeigt.isEmpty());
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Parzo 6.1 Administrationstool"));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(fenster.minimumSize(), fenster.maximumSize());
        QVERIFY(!(fenster.windowFlags() & Qt::WindowMaximizeButtonHint));
        // On a database that is already set up, the set-up panel stays hidden and the lock reset
        // is offered.
        QVERIFY(!einrichtungSichtbar(fenster));
        QVERIFY(!knopf(&fenster, QStringLiteral("Datensatzsperren aufheben"))->isHidden());

        QTableWidget* g = grid(fenster);
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Anmeldestatus"));
        // Sorted by name with anna first. The read-only Anwender field shows the selected row's
        // user and follows a change of the current cell.
        QCOMPARE(namen(fenster), (QStringList{QStringLiteral("anna"), QStringLiteral("demo")}));
        QCOMPARE(g->item(0, 1)->text(), QStringLiteral("j"));
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("n"));

        QLineEdit* anwender = feld(&fenster, "Anwender");
        QVERIFY(anwender->isReadOnly());
        QCOMPARE(anwender->text(), QStringLiteral("anna"));
        g->setCurrentCell(1, 1);
        QCOMPARE(anwender->text(), QStringLiteral("demo"));

        klicke(&fenster, QStringLiteral("Verbindung testen"));
        // The report names the database, then one line per server, then the encryption state of
        // the connection in use.
        QCOMPARE(rekorder.letzterText(), u"Datenbank " + db.name() + u":\n127.0.0.1:" + port
                                             + u" – einzelner Server, kein Cluster (in Benutzung)"
                                             + u"\n    unverschlüsselt");

        klicke(&fenster, QStringLiteral("Schließen"));
        // "Schließen" hides the window.
        QVERIFY(!fenster.isVisible());
    }

    // Against the server that takes TLS only, named second in a server
    // list whose first entry the certificate does not name: a data source
    // file that others can read and the node passed over are named at start;
    // "Verbindung testen" shows both nodes, the encryption of the one in use,
    // and warns of a certificate that expires within 30 days.
    void verbindungUeberTls()
    {
        BRAUCHT_TLS_SERVER();
        TestDatenbank db(TestDatenbank::MitDemo, TestDatenbank::Server::Tls);
        const QString p = qEnvironmentVariable("DOMARO_TLS_PORT");
        // The certificate does not name the first server, 127.0.0.2. The file gets mode 644,
        // readable by group and others, which triggers the first warning.
        db.schreibeOdbcIni(db.odbcAbschnitt().replace(QStringLiteral("SERVER=127.0.0.1"),
                                                      u"SERVER=127.0.0.2:" + p + u",127.0.0.1:" + p),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                               | QFileDevice::ReadOther);
        // The tool reads the data-source file named by ODBCINI, so the warning names that path.
        const QString datei = qEnvironmentVariable("ODBCINI");
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        // There are two warnings at start, in this order: first the readable file, then the node
        // passed over, with its reason.
        QCOMPARE(rekorder.gezeigt.size(), 2);
        QCOMPARE(rekorder.gezeigt[0].titel, QStringLiteral("Warnung"));
        QCOMPARE(rekorder.gezeigt[0].text, u"Die Datei " + datei + u" mit dem Passwort der Datenquelle PARZO ist "
                                               + u"für andere lesbar. Bitte erlauben Sie das Lesen nur ihrem "
                                               + u"Besitzer (chmod 600 " + datei + u").");
        const QString abgewiesen = u"Das Zertifikat des Servers 127.0.0.2:" + p
            + u" gehört nicht zu „127.0.0.2“. Die Anmeldung wurde nicht versucht.";
        QCOMPARE(rekorder.gezeigt[1].titel, QStringLiteral("Warnung"));
        QCOMPARE(rekorder.gezeigt[1].text,
                 u"Die Verbindung läuft über 127.0.0.1:" + p + u". Übergangen wurde:\n" + abgewiesen);

        const QString ort = u"127.0.0.1:" + p;
        klicke(&fenster, QStringLiteral("Verbindung testen"));
        // The five lines are the database heading, the rejected node, the node in use, the cipher
        // and the certificate with its remaining days.
        QStringList zeilen = rekorder.letzterText().split(u'\n');
        QCOMPARE(zeilen.size(), 5);
        QCOMPARE(zeilen[1], QString(u"127.0.0.2:" + p + u" – abgewiesen: " + abgewiesen));
        QCOMPARE(zeilen[2], QString(ort + u" – einzelner Server, kein Cluster (in Benutzung)"));
        QVERIFY2(zeilen[3].startsWith(u"    verschlüsselt: TLSv1.3, TLS_"), qPrintable(zeilen[3]));
        QCOMPARE(zeilen[4], u"    Zertifikat: CN=localhost,O=Domaro, gültig bis " + ablaufdatum(u"server.pem")
                                + u" (noch 364 Tage)");

        // With bald.pem, whose 9 remaining days fall inside the warning window, a sixth line is
        // added.
        db.zeigeServerzertifikat(QStringLiteral("bald.pem"));
        klicke(&fenster, QStringLiteral("Verbindung testen"));
        zeilen = rekorder.letzterText().split(u'\n');
        QCOMPARE(zeilen.size(), 6);
        QCOMPARE(zeilen[5], u"    Warnung: Das Zertifikat des Servers " + ort + u" läuft am "
                                + ablaufdatum(u"bald.pem") + u" ab (noch 9 Tage).");
    }

    void neuerAnwenderAbgelehnt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QString>("bestaetigung");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("passwortDanach");
        QTest::addColumn<QString>("bestaetigungDanach");
        // Empty and blank names give the same message, so the name is trimmed before the check.
        // These failures focus the name and keep both passwords.
        QTest::newRow("Name leer") << "" << "geheim" << "geheim" << nameUndPasswort << "Name"
                                   << "geheim" << "geheim";
        QTest::newRow("Name aus Leerzeichen") << "   " << "geheim" << "geheim" << nameUndPasswort
                                              << "Name" << "geheim" << "geheim";
        // An empty password is refused here, though passwortAendern accepts one for an existing
        // user.
        QTest::newRow("Passwort leer") << "neu" << "" << "" << nameUndPasswort << "Name" << "" << "";
        // The name has 21 characters: "Großmutter Müllerin" has 19, plus "12".
        QTest::newRow("Name mit 21 Zeichen")
            << "Großmutter Müllerin12" << "geheim" << "geheim"
            << "Der Name darf höchstens 20 Zeichen lang sein." << "Name" << "geheim" << "geheim";
        // The duplicate check ignores case and surrounding spaces. A duplicate also clears both
        // password fields.
        QTest::newRow("vorhanden, groß geschrieben") << "DEMO" << "geheim" << "geheim" << anwenderGibtEs
                                                     << "Name" << "" << "";
        QTest::newRow("vorhanden, mit Leerzeichen") << " Demo " << "geheim" << "geheim"
                                                    << anwenderGibtEs << "Name" << "" << "";
        // Only the case of the last letter differs, so passwords compare case-sensitively. Only
        // the confirmation is cleared, and the focus goes to the password.
        QTest::newRow("Bestätigung anders") << "neu" << "geheim" << "geheiM" << ungleich << "Passwort"
                                            << "geheim" << "";
    }

    void neuerAnwenderAbgelehnt()
    {
        BRAUCHT_DATENBANK();
        QFETCH(QString, name);
        QFETCH(QString, passwort);
        QFETCH(QString, bestaetigung);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        QFETCH(QString, passwortDanach);
        QFETCH(QString, bestaetigungDanach);
        TestDatenbank db(TestDatenbank::MitDemo);

        // The dialog is opened on its own, without the main window, on the test database's data.
        TNeuerAnwender dialog(db.daten());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        feld(&dialog, "Name")->setText(name);
        feld(&dialog, "Passwort")->setText(passwort);
        feld(&dialog, "Passwortbestaetigung")->setText(bestaetigung);
        klicke(&dialog, QStringLiteral("OK"));

        // Exactly one error appears, the dialog stays open, and anwender still holds only the demo
        // user.
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterText(), meldung);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Fehler"));
        QCOMPARE(rekorder.gezeigt.last().symbol, Symbol::Fehler);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget()->objectName(), fokus);
        QCOMPARE(feld(&dialog, "Passwort")->text(), passwortDanach);
        QCOMPARE(feld(&dialog, "Passwortbestaetigung")->text(), bestaetigungDanach);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 1);
    }

    void neuerAnwender()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        TAdmintool fenster;
        QVERIFY(starte(fenster));

        // Twenty characters, two of them two bytes long in UTF-8.
        const QString name = QStringLiteral("Großmutter Müllerin1");
        bool gesehen = false;
        // The 20-character limit counts characters, not bytes: this name's UTF-8 form is 22 bytes
        // and still passes.
        imDialog(gesehen, [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Anwender hinzufügen ..."));
            QCOMPARE(feld(dialog, "Passwort")->echoMode(), QLineEdit::Password);
            feld(dialog, "Name")->setText(name);
            QTest::keyClicks(feld(dialog, "Passwort"), QStringLiteral("Geheim 1"));
            QTest::keyClicks(feld(dialog, "Passwortbestaetigung"), QStringLiteral("Geheim 1"));
            klicke(dialog, QStringLiteral("OK"));
            QVERIFY(!dialog->isVisible());
        });
        // The click opens the modal dialog, imDialog's timer runs the steps inside it, and the
        // click returns once the dialog has closed.
        klicke(&fenster, QStringLiteral("Neuer Anwender"));
        QVERIFY(gesehen);
        QVERIFY(rekorder.gezeigt.isEmpty());
        // demo sorts before "Großmutter…", so the order ignores case. The new user becomes the
        // selected one and is shown as not logged in.
        QCOMPARE(namen(fenster), (QStringList{QStringLiteral("demo"), name}));
        QCOMPARE(feld(&fenster, "Anwender")->text(), name);
        QCOMPARE(grid(fenster)->item(1, 1)->text(), QStringLiteral("n"));
        const QString hash = gespeichertesPasswort(db, name);
        // The stored value accepts only the exact password; "geheim 1" differs only in the case of
        // its first letter.
        QVERIFY(PasswortPruefen(QStringLiteral("Geheim 1"), hash));
        QVERIFY(!PasswortPruefen(QStringLiteral("geheim 1"), hash));

        // Opened again, the dialog starts empty; cancelling stores nothing.
        imDialog(gesehen, [&](QDialog* dialog) {
            QVERIFY(feld(dialog, "Name")->text().isEmpty());
            QVERIFY(feld(dialog, "Passwort")->text().isEmpty());
            klicke(dialog, QStringLiteral("Abbrechen"));
        });
        klicke(&fenster, QStringLiteral("Neuer Anwender"));
        QVERIFY(gesehen);
        // There are still two users and the selection is unchanged.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 2);
        QCOMPARE(feld(&fenster, "Anwender")->text(), name);
    }

    // The role: chosen for a new user, shown in the list, changed after a question.
    void rollen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        QCOMPARE(grid(fenster)->horizontalHeaderItem(3)->text(), QStringLiteral("Rolle"));
        // demo's role is Sachbearbeitung, which is also the role a new user starts with.
        QCOMPARE(grid(fenster)->item(0, 3)->text(), QStringLiteral("Sachbearbeitung"));
        bool gesehen = false;
        imDialog(gesehen, [&](QDialog* dialog) {
            auto* rolle = dialog->findChild<QComboBox*>(QStringLiteral("Rolle"));
            QCOMPARE(rolle->currentText(), QStringLiteral("Sachbearbeitung"));
            QTest::keyClicks(feld(dialog, "Name"), QStringLiteral("rita"));
            QTest::keyClicks(feld(dialog, "Passwort"), QStringLiteral("pw"));
            QTest::keyClicks(feld(dialog, "Passwortbestaetigung"), QStringLiteral("pw"));
            rolle->setCurrentText(QStringLiteral("Revision"));
            klicke(dialog, QStringLiteral("OK"));
        });
        klicke(&fenster, QStringLiteral("Neuer Anwender"));
        QVERIFY(gesehen);
        // rita sorts after demo into row 1, with the role chosen in the dialog.
        QCOMPARE(grid(fenster)->item(1, 0)->text(), QStringLiteral("rita"));
        QCOMPARE(grid(fenster)->item(1, 3)->text(), QStringLiteral("Revision"));

        // The role box follows the chosen row; "Nein" changes nothing.
        auto* rolle = fenster.findChild<QComboBox*>(QStringLiteral("Rolle"));
        QCOMPARE(rolle->currentText(), QStringLiteral("Revision"));
        rolle->setCurrentText(QStringLiteral("Kreditentscheidung"));
        // Nein answers the question, which names the user and the new role; the database keeps
        // Revision.
        rekorder.antworten.enqueue(Nein);
        klicke(&fenster, QStringLiteral("Rolle ändern"));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Soll rita die Rolle „Kreditentscheidung“ erhalten?\n"
                                                        "Sie gilt ab der nächsten Anmeldung."));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Rolle = 'Revision'")), 1);
        rekorder.antworten.enqueue(Ja);
        klicke(&fenster, QStringLiteral("Rolle ändern"));
        QCOMPARE(grid(fenster)->item(1, 3)->text(), QStringLiteral("Kreditentscheidung"));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Name = 'rita' AND Rolle = "
                                        "'Kreditentscheidung'")),
                 1);
        // Choosing demo's row sets the role box back to demo's role.
        grid(fenster)->setCurrentCell(0, 0);
        QCOMPARE(rolle->currentText(), QStringLiteral("Sachbearbeitung"));
    }

    void passwortAendern()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        // anna's password is stored as the plain text 'alt', so any change to it would show up
        // below.
        db.admin(QStringLiteral("INSERT INTO anwender (Name, Passwort) VALUES ('anna', 'alt')"));
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        // The rows are anna, then demo, so row 1 selects demo.
        grid(fenster)->setCurrentCell(1, 0);

        bool gesehen = false;
        imDialog(gesehen, [&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Passwort ändern ..."));
            feld(dialog, "Passwort")->setText(QStringLiteral("neu"));
            feld(dialog, "Passwortbestaetigung")->setText(QStringLiteral("Neu"));
            klicke(dialog, QStringLiteral("Ok"));
            // "neu" and "Neu" differ, which gives the mismatch message. The dialog stays open with
            // the focus back on the password.
            QCOMPARE(rekorder.letzterText(), ungleich);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->focusWidget()->objectName(), QStringLiteral("Passwort"));

            // An empty password is taken without a question.
            feld(dialog, "Passwort")->clear();
            feld(dialog, "Passwortbestaetigung")->clear();
            klicke(dialog, QStringLiteral("Ok"));
            QVERIFY(!dialog->isVisible());
        });
        klicke(&fenster, QStringLiteral("Passwort ändern"));
        QVERIFY(gesehen);
        // The only message is the mismatch; the successful change shows none.
        QCOMPARE(rekorder.gezeigt.size(), 1);
        // demo now accepts only the empty password. anna's row is untouched, and the selection
        // stays on demo.
        QVERIFY(PasswortPruefen(QString(), gespeichertesPasswort(db, QStringLiteral("demo"))));
        QVERIFY(!PasswortPruefen(QStringLiteral("demo"), gespeichertesPasswort(db, QStringLiteral("demo"))));
        QCOMPARE(gespeichertesPasswort(db, QStringLiteral("anna")), QStringLiteral("alt"));
        QCOMPARE(feld(&fenster, "Anwender")->text(), QStringLiteral("demo"));
    }

    // Another administrator removed the user while this window still lists him.
    void passwortFuerEntferntenAnwender()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        // The window still lists demo, selected, after the rows are deleted underneath it.
        db.admin(QStringLiteral("DELETE FROM anwender"));

        bool gesehen = false;
        imDialog(gesehen, [&](QDialog* dialog) {
            // Both fields are left empty, which counts as a valid empty password, so the change
            // goes ahead against the missing row.
            klicke(dialog, QStringLiteral("Ok"));
            QVERIFY(!dialog->isVisible());
        });
        klicke(&fenster, QStringLiteral("Passwort ändern"));
        QVERIFY(gesehen);
        QCOMPARE(rekorder.gezeigt.size(), 1);
        // The failed change names the missing user and reloads the grid, which is now empty.
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Den Anwender demo gibt es nicht mehr."));
        QCOMPARE(grid(fenster)->rowCount(), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 0);
    }

    void anwenderEntfernen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        // With demo this makes four users, and after sorting bert is in row 1.
        db.admin(QStringLiteral("INSERT INTO anwender (Name) VALUES ('anna'), ('bert'), ('carl')"));
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        grid(fenster)->setCurrentCell(1, 0);
        QCOMPARE(feld(&fenster, "Anwender")->text(), QStringLiteral("bert"));

        rekorder.antworten.enqueue(Nein);
        klicke(&fenster, QStringLiteral("Anwender entfernen"));
        QCOMPARE(rekorder.gezeigt.size(), 1);
        const Meldung frage = rekorder.gezeigt.last();
        QCOMPARE(frage.text, QStringLiteral("Sollen die Anwenderinformationen von bert gelöscht werden?"));
        QCOMPARE(frage.titel, QStringLiteral("Löschen"));
        QCOMPARE(frage.symbol, Symbol::Frage);
        QCOMPARE(frage.knoepfe, Ja | Nein);
        // No is the default answer, and after Nein all four users remain.
        QCOMPARE(frage.standard, Nein);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 4);

        rekorder.antworten.enqueue(Ja);
        klicke(&fenster, QStringLiteral("Anwender entfernen"));
        // The second message is the new question; a successful delete adds no message. The list
        // reloads and a user is selected again.
        QCOMPARE(rekorder.gezeigt.size(), 2);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE Name = 'bert'")), 0);
        QCOMPARE(namen(fenster),
                 (QStringList{QStringLiteral("anna"), QStringLiteral("carl"), QStringLiteral("demo")}));
        QVERIFY(!feld(&fenster, "Anwender")->text().isEmpty());
    }

    void leereListe()
    {
        BRAUCHT_DATENBANK();
        // With NurTabellen the set-up panel stays hidden, yet the grid is empty and no user is
        // selected.
        TestDatenbank db(TestDatenbank::NurTabellen);
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        QVERIFY(!einrichtungSichtbar(fenster));
        QCOMPARE(grid(fenster)->rowCount(), 0);
        QVERIFY(feld(&fenster, "Anwender")->text().isEmpty());

        // Removing with no selection does nothing and shows nothing, whereas changing a password
        // warns.
        klicke(&fenster, QStringLiteral("Anwender entfernen"));
        QVERIFY(rekorder.gezeigt.isEmpty());
        klicke(&fenster, QStringLiteral("Passwort ändern"));
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QCOMPARE(rekorder.letzterTitel(), QStringLiteral("Achtung"));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Es wurde noch kein Anwender ausgewählt!"));
    }

    void sperrenAufheben()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        // sperreAlles locks every row of four tables and logs in every user before the window
        // starts.
        sperreAlles(db);
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        QCOMPARE(grid(fenster)->item(0, 1)->text(), QStringLiteral("j"));

        rekorder.antworten.enqueue(Abbrechen);
        klicke(&fenster, QStringLiteral("Datensatzsperren aufheben"));
        QCOMPARE(rekorder.gezeigt.size(), 1);
        const Meldung frage = rekorder.gezeigt.last();
        QCOMPARE(frage.text, QStringLiteral("Sie beabsichtigen, alle Datensatzsperrungen aufzuheben.\n"
                                            "Dieses sollte nur erfolgen, wenn zur Zeit kein Anwender \n"
                                            "Parzo 6.1 nutzt. Ansonsten können Dateninkonsistenzen \n"
                                            "nicht ausgeschlossen werden!"));
        QCOMPARE(frage.titel, QStringLiteral("Achtung"));
        QCOMPARE(frage.symbol, Symbol::Warnung);
        QCOMPARE(frage.knoepfe, Ok | Abbrechen);
        QCOMPARE(frage.standard, Abbrechen);
        // The counts follow gesperrt's order: bautraeger, bauvorhaben, erwerber, bauobjekt, then
        // logged-in users. Abbrechen, the default answer, changes none of them.
        QCOMPARE(gesperrt(db), (QList<qint64>{1, 1, 5, 12, 1}));

        rekorder.antworten.enqueue(Ok);
        klicke(&fenster, QStringLiteral("Datensatzsperren aufheben"));
        QCOMPARE(rekorder.gezeigt.size(), 2);
        // Object locks survive: their screens may still be open.
        QCOMPARE(gesperrt(db), (QList<qint64>{0, 0, 0, 12, 0}));
        // After the reset the grid shows demo as logged out.
        QCOMPARE(grid(fenster)->item(0, 1)->text(), QStringLiteral("n"));
    }

    // The statements run one after the other without a transaction: those
    // before the failing one stay done, those after it do not run.
    void sperrenAufhebenScheitert()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        sperreAlles(db);
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        // Without its locking column, the statement for bautraeger fails once the window has
        // started.
        db.admin(QStringLiteral("ALTER TABLE bautraeger DROP COLUMN locking"));

        rekorder.antworten.enqueue(Ok);
        klicke(&fenster, QStringLiteral("Datensatzsperren aufheben"));
        QCOMPARE(rekorder.gezeigt.size(), 2);
        QCOMPARE(rekorder.letzterText(),
                 QStringLiteral("Beim Zurücksetzen der Datensatzsperrungen ist ein Fehler aufgetreten!"));
        QCOMPARE(rekorder.gezeigt.last().symbol, Symbol::Fehler);
        // bauvorhaben is cleared while the erwerber locks and the logged-in user remain, so the
        // bauvorhaben statement runs before bautraeger and the other two after it.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauvorhaben WHERE locking <> ''")), 0);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE angemeldet = 'j'")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM erwerber WHERE locking <> ''")), 5);
    }

    // The trail of one unit, sorted by the reader and saved as Excel and PDF.
    void protokoll()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::MitDemo);
        // With demo set as the user, the three payment changes below are written to the trail
        // under that name.
        db.daten().setzeAnwender(QStringLiteral("demo"));
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = 51000 WHERE ID = 501"));
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = 9 WHERE ID = 502"));
        db.daten().fuehreSqlAus(QStringLiteral("UPDATE einzahlung SET Betrag = 46000 WHERE ID = 504"));
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        klicke(&fenster, QStringLiteral("Protokoll"));
        auto* protokoll = fenster.findChild<TProtokoll*>();
        QVERIFY(protokoll && protokoll->isVisible());
        QCOMPARE(protokoll->windowTitle(), QStringLiteral("Protokoll"));
        auto* tabelle = protokoll->findChild<QTableWidget*>();
        // Builds one string per demo row: the record ID from column 4, then column 6 → column 7,
        // the old and the new value.
        const auto zeilen = [&] {
            QStringList z;
            for (int r = 0; r < tabelle->rowCount(); ++r)
                if (tabelle->item(r, 1)->text() == u"demo")
                    z.append(tabelle->item(r, 4)->text() + u' ' + tabelle->item(r, 6)->text() + u"→"
                             + tabelle->item(r, 7)->text());
            return z;
        };
        QCOMPARE(zeilen(), (QStringList{"501 50000.00→51000.00", "502 20000.00→9.00", "504 45000.00→46000.00"}));

        // A filter value must be a number: "22x5" is refused with a message.
        protokoll->findChild<QComboBox*>()->setCurrentIndex(1);
        feld(protokoll, "Wert")->setText(QStringLiteral("22x5"));
        klicke(protokoll, QStringLiteral("Anzeigen"));
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Bitte geben Sie eine gültige Nummer ein."));
        // Filtering by unit 2225 keeps payments 501 and 502; 504 belongs elsewhere.
        feld(protokoll, "Wert")->setText(QStringLiteral("2225"));
        klicke(protokoll, QStringLiteral("Anzeigen"));
        QCOMPARE(zeilen(), (QStringList{"501 50000.00→51000.00", "502 20000.00→9.00"}));
        // Sorting column 4 descending puts 502 above 501.
        tabelle->sortByColumn(4, Qt::DescendingOrder);
        QCOMPARE(zeilen(), (QStringList{"502 20000.00→9.00", "501 50000.00→51000.00"}));

        QTemporaryDir ordner;
        // dateiWaehlen replaces the file dialog, and the filter text decides between p.xlsx and
        // p.pdf.
        protokoll->dateiWaehlen = [&](const QString&, const QString& muster) {
            return ordner.filePath(muster.contains(u"xlsx") ? QStringLiteral("p.xlsx") : QStringLiteral("p.pdf"));
        };
        klicke(protokoll, QStringLiteral("Als Excel-Datei speichern…"));
        const QList<QStringList> blatt = blattinhalt(ordner.filePath(QStringLiteral("p.xlsx")));
        // The sheet has one header row plus every table row, in the order on screen. Its first
        // data row is bauobjekt 2225, whose ID sorts above 502.
        QCOMPARE(blatt.size(), tabelle->rowCount() + 1);
        QCOMPARE(blatt[0].first(), QStringLiteral("Zeit"));
        QCOMPARE(blatt[0].last(), QStringLiteral("Bauvorhaben"));
        QCOMPARE(blatt[1][3] + u' ' + blatt[1][4], QStringLiteral("bauobjekt 2225"));  // sorted as shown
        QStringList vonDemo;
        for (const QStringList& zeile : blatt)
            if (zeile[1] == u"demo")
                vonDemo.append(zeile.mid(4, 4).join(u' '));
        QCOMPARE(vonDemo, (QStringList{"502 Betrag 20000.00 9.00", "501 Betrag 50000.00 51000.00"}));

        klicke(protokoll, QStringLiteral("Als PDF speichern…"));
        QProcess pdftotext;
        // Needs pdftotext on the PATH. "-" sends the text to standard output, and the wait lasts
        // up to 30 seconds.
        pdftotext.start(QStringLiteral("pdftotext"), {ordner.filePath(QStringLiteral("p.pdf")), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(u"51000.00") && text.contains(u"einzahlung") && text.contains(u"Seite 1 von "),
                 qPrintable(text));
        // 504 was filtered out, so its new value is missing from the PDF too.
        QVERIFY(!text.contains(u"46000.00"));
    }

    void einrichten_data()
    {
        // inhalt carries a TestDatenbank::Inhalt as an int. schaden is optional SQL that runs
        // before the window starts.
        QTest::addColumn<int>("inhalt");
        QTest::addColumn<QString>("schaden");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QStringList>("anwender");
        QTest::addColumn<int>("objekte");
        QTest::newRow("leer, mit Demo") << int(TestDatenbank::Leer) << QString() << true
                                        << QStringList{QStringLiteral("demo")} << 12;
        QTest::newRow("leer, ohne Demo") << int(TestDatenbank::Leer) << QString() << false
                                         << QStringList() << 0;
        // A database with demo data but no einstellungen table counts as not set up. Setting it up
        // without demo leaves no users and no objects.
        QTest::newRow("Einstellungen fehlen, Daten gehen verloren")
            << int(TestDatenbank::MitDemo) << QStringLiteral("DROP TABLE einstellungen") << false
            << QStringList() << 0;
    }

    void einrichten()
    {
        BRAUCHT_DATENBANK();
        QFETCH(int, inhalt);
        QFETCH(QString, schaden);
        QFETCH(bool, demo);
        QFETCH(QStringList, anwender);
        QFETCH(int, objekte);
        TestDatenbank db{TestDatenbank::Inhalt(inhalt)};
        if (!schaden.isEmpty())
            db.admin(schaden);

        TAdmintool fenster;
        QVERIFY(starte(fenster));
        // The missing set-up appears as the panel, not as a message. The lock reset stays hidden
        // and the demo box starts checked.
        QVERIFY(rekorder.gezeigt.isEmpty());
        QVERIFY(einrichtungSichtbar(fenster));
        QVERIFY(knopf(&fenster, QStringLiteral("Datensatzsperren aufheben"))->isHidden());
        auto* check = fenster.findChild<QCheckBox*>(QStringLiteral("CheckDemoDatensatz"));
        QCOMPARE(check->text(), QStringLiteral("Demo-Datensatz anlegen"));
        QVERIFY(check->isChecked());

        check->setChecked(demo);
        // Leading and trailing spaces are trimmed before the bank name is stored.
        feld(&fenster, "NameDerBank")->setText(QStringLiteral("  Förde Sparkasse "));
        klicke(&fenster, QStringLiteral("Datenbank einrichten"));
        // Success shows no message. The panel closes, and the lock reset and the creation of users
        // become available.
        QVERIFY(rekorder.gezeigt.isEmpty());
        QVERIFY(!einrichtungSichtbar(fenster));
        QVERIFY(!knopf(&fenster, QStringLiteral("Datensatzsperren aufheben"))->isHidden());
        QVERIFY(knopf(&fenster, QStringLiteral("Neuer Anwender"))->isEnabled());
        QCOMPARE(namen(fenster), anwender);
        // With demo the result is user demo and 12 objects; without demo, none of either.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM bauobjekt")), objekte);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen")), 1);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM einstellungen WHERE Name1 = 'Förde Sparkasse'")), 1);
    }

    // A database of the earlier installation: converted once the
    // administrator agrees, with the users whose scrambled password cannot
    // be taken over marked.
    void fruehereDatenbankUmstellen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank(20);
        // The queued Ja answers the conversion question that starte asks.
        rekorder.antworten.enqueue(Ja);
        TAdmintool fenster;
        // starte is called directly, so the last message is printed if it fails.
        QVERIFY2(fenster.starte(), qPrintable(rekorder.letzterText()));
        QCOMPARE(rekorder.gezeigt.size(), 2);
        const QString frage = rekorder.gezeigt.first().text;
        QVERIFY2(frage.startsWith(u"Die Datenbank " + db.name() + u" stammt aus einer früheren Version"), qPrintable(frage));
        QVERIFY(frage.endsWith(u"Jetzt umstellen?"));
        // The backup path is cut from the question, between "Vorher wird eine Sicherung nach " and
        // " geschrieben.". The file must exist, and the test removes it.
        const QString sicherung = frage.section(QStringLiteral("Vorher wird eine Sicherung nach "), 1).section(QStringLiteral(" geschrieben."), 0, 0);
        QVERIFY2(QFile::exists(sicherung), qPrintable(sicherung));
        QFile::remove(sicherung);
        QCOMPARE(rekorder.letzterText(), u"Die Datenbank ist umgestellt. Die Sicherung liegt in " + sicherung + u".");
        // The 20 tables and the audit trail with its archive, which the earlier installation lacked.
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND ENGINE = 'InnoDB'")), 22);
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                                        "DATABASE()")), 45);

        QTableWidget* g = grid(fenster);
        QCOMPARE(g->horizontalHeaderItem(2)->text(), QStringLiteral("Hinweis"));
        // The order ignores case, which puts admin before Bärbel.
        QCOMPARE(namen(fenster), (QStringList{QStringLiteral("admin"), QStringLiteral("Bärbel"),
                                              QStringLiteral("Jürgen"), QStringLiteral("Ömer")}));
        QCOMPARE(g->item(0, 2)->text(), QString());
        // The old passwords of Jürgen and Ömer cannot be taken over; admin's carries no mark.
        QCOMPARE(g->item(2, 2)->text(), QStringLiteral("Passwort muss neu vergeben werden"));

        // A new password takes the mark away.
        db.admin(u"UPDATE anwender SET Passwort = '" + PasswortVerschluesseln(QStringLiteral("neu")) + u"' WHERE Name = 'Jürgen'");
        // A second window loads afresh. The mark follows the stored password, so Jürgen's goes
        // with the new hash and Ömer's stays.
        TAdmintool zweites;
        QVERIFY(starte(zweites));
        QCOMPARE(grid(zweites)->item(2, 2)->text(), QString());
        QCOMPARE(grid(zweites)->item(3, 2)->text(), QStringLiteral("Passwort muss neu vergeben werden"));
    }

    // Backup and restore as the administrator clicks them: a file chosen in
    // the file dialog, a question before the database is replaced.
    void sicherungUndWiederherstellen()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        // starte has already shown the window.
        fenster.show();
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("bank.sql.gz"));
        // waehle arms imDialog for the next file dialog. It selects datei and accepts through the
        // dialog's own accept slot.
        const auto waehle = [&](bool& gesehen) {
            imDialog(gesehen, [&](QDialog* d) {
                auto* dialog = qobject_cast<QFileDialog*>(d);
                QVERIFY(dialog);
                dialog->selectFile(datei);
                QMetaObject::invokeMethod(dialog, "accept");
            });
        };
        bool gesehen = false;
        waehle(gesehen);
        klicke(&fenster, QStringLiteral("Sicherung"));
        QVERIFY(gesehen);
        QCOMPARE(rekorder.letzterText(), u"Die Sicherung ist geschrieben:\n" + datei);

        // Deleting the users gives the restore something visible to bring back.
        db.admin(QStringLiteral("DELETE FROM anwender"));
        // The file dialog comes first and the question second; Nein leaves the table empty.
        rekorder.antworten.enqueue(Nein);
        waehle(gesehen);
        klicke(&fenster, QStringLiteral("Wiederherstellen"));
        QVERIFY(rekorder.letzterText().startsWith(u"Alle Tabellen der Datenbank " + db.name()));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 0);

        rekorder.antworten.enqueue(Ja);
        waehle(gesehen);
        klicke(&fenster, QStringLiteral("Wiederherstellen"));
        // Ja restores the backup, and demo is back both in the table and in the reloaded grid.
        QCOMPARE(rekorder.letzterText(), u"Die Datenbank ist aus " + datei + u" wiederhergestellt.");
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender")), 1);
        QCOMPARE(namen(fenster), QStringList{QStringLiteral("demo")});
    }

    void umstellungAbgelehnt()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        db.ladeAltdatenbank(20);
        // Nein makes starte fail with a second message naming the command-line alternative. No
        // table has become InnoDB.
        rekorder.antworten.enqueue(Nein);
        TAdmintool fenster;
        QVERIFY(!fenster.starte());
        QCOMPARE(rekorder.gezeigt.size(), 2);
        QCOMPARE(rekorder.letzterText(), QStringLiteral("Ohne Umstellung kann mit der Datenbank nicht gearbeitet werden.\n"
                                                        "Umstellen lässt sie sich auch mit „parzo-db upgrade“."));
        QCOMPARE(db.zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND ENGINE = 'InnoDB'")), 0);
    }

    // A failed set-up says why and leaves the panel for another try.
    void einrichtenScheitert()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db(TestDatenbank::Leer);
        // DROP TABLE leaves a view standing, so the table cannot be created.
        db.admin(QStringLiteral("CREATE VIEW anwender AS SELECT 1 AS a"));
        TAdmintool fenster;
        QVERIFY(starte(fenster));
        QVERIFY(einrichtungSichtbar(fenster));

        klicke(&fenster, QStringLiteral("Datenbank einrichten"));
        // There is one message; the panel stays and the lock reset stays hidden for another try.
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QVERIFY2(rekorder.letzterText().startsWith(u"Die Datenbank konnte nicht eingerichtet werden:\n"),
                 qPrintable(rekorder.letzterText()));
        QVERIFY(einrichtungSichtbar(fenster));
        QVERIFY(knopf(&fenster, QStringLiteral("Datensatzsperren aufheben"))->isHidden());

        db.admin(QStringLiteral("DROP VIEW anwender"));
        // With the view gone, the second attempt succeeds without a further message and creates
        // demo.
        klicke(&fenster, QStringLiteral("Datenbank einrichten"));
        QCOMPARE(rekorder.gezeigt.size(), 1);
        QVERIFY(!einrichtungSichtbar(fenster));
        QCOMPARE(namen(fenster), QStringList{QStringLiteral("demo")});
    }

private:
    // Sets locking = 'demo' on every row of the four tables and marks every user logged in with a
    // fixed time.
    static void sperreAlles(TestDatenbank& db)
    {
        for (const char* tabelle : {"bautraeger", "bauvorhaben", "erwerber", "bauobjekt"})
            db.admin(QStringLiteral("UPDATE %1 SET locking = 'demo'").arg(QLatin1String(tabelle)));
        db.admin(QStringLiteral("UPDATE anwender SET angemeldet = 'j', Zeit = '01.01.2030 10:00:00'"));
    }

    // Locked developers, projects, buyers, objects and logged-in users.
    static QList<qint64> gesperrt(TestDatenbank& db)
    {
        // Returns five counts in the order sperrenAufheben compares them.
        QList<qint64> n;
        for (const char* tabelle : {"bautraeger", "bauvorhaben", "erwerber", "bauobjekt"})
            n.append(db.zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE locking <> ''")
                                 .arg(QLatin1String(tabelle))));
        n.append(db.zahl(QStringLiteral("SELECT COUNT(*) FROM anwender WHERE angemeldet = 'j'")));
        return n;
    }
};

// QTEST_MAIN creates the application object and runs each private slot of TestAdmintool as a test,
// calling init before each one.
QTEST_MAIN(TestAdmintool)
#include "tst_admintool.moc"
