/*
 * Builds and drives the ParzoAdmin window around its own TDaten connection. starte finds the data
 * source, checks that a server answers, connects, converts an outdated schema and then lists the
 * users; it falls back to the set-up panel when the tables cannot be read. The handlers that
 * change users or data end by reading the user list again, so the grid, the name field and the
 * role box follow the row that was acted on. zeigeEinrichtung switches between the set-up panel
 * and the user buttons. Long steps run under a wait cursor or a progress dialog whose callback
 * keeps the window painted.
 */
#include "admintool/TAdmintool.h"

#include "admintool/Gestaltung.h"
#include "admintool/TNeuerAnwender.h"
#include "admintool/TPasswortaendern.h"
#include "admintool/TProtokoll.h"
#include "admintool/Verbindungstest.h"
#include "datastore/ConTest.h"
#include "datastore/Einrichtung.h"
#include "datastore/Rollen.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/Sicherung.h"
#include "datastore/Umstellung.h"
#include "platform/core/Meldung.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>

namespace {

// The client library reaches a server on "localhost" through the socket the
// data source names, else over TCP; the test asks the way it will connect.
// Of a server list, one node that answers is enough.
bool serverAntwortet(const Datenquelle& quelle)
{
    // The socket is used only when one is named and the server is empty or "localhost" in any
    // case. For example, server "LOCALHOST" with a socket set uses the socket, while server "db1"
    // with a socket set still goes over TCP.
    const bool ueberSocket = !quelle.socket.isEmpty()
        && (quelle.server.isEmpty() || quelle.server.compare(u"localhost", Qt::CaseInsensitive) == 0);
    if (!ueberSocket) {
        // Each node of the source's server list is tried with ConTest. any_of stops at the first
        // that answers, and an empty list gives false.
        const QList<ServerAdresse> knoten = quelle.knoten();
        return std::any_of(knoten.begin(), knoten.end(),
                           [](const ServerAdresse& k) { return ConTest(k.server, k.port); });
    }
    QLocalSocket socket;
    socket.connectToServer(quelle.socket);
    // Waits at most five seconds. abort drops the connection at once, since only reachability is
    // asked.
    const bool verbunden = socket.waitForConnected(5000);
    socket.abort();
    return verbunden;
}

// The German message for a failed or lost connection: database, server and port text, then the
// reason on a new line.
QString verbindungsfehler(const Datenquelle& quelle, const QString& grund)
{
    return u"Die Verbindung zur Datenbank " + quelle.datenbank + u" auf " + quelle.server + u":"
        + quelle.portText + u" konnte nicht hergestellt werden: \n" + grund;
}

// Setting up takes a few seconds; the window shows that it works.
class Sanduhr {
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so that each override cursor pushed is restored exactly once, when its
    // one instance leaves scope.
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace

// The window flags give a title bar with system menu, minimize and close buttons but no maximize
// button, which fits the fixed size set below.
TAdmintool::TAdmintool(QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Parzo 6.1 Administrationstool"));
    setzeHintergrund(this);

    // Four read-only columns with whole-row, single selection, so the current row names at most
    // one user for aktuellerAnwender.
    grid_ = new QTableWidget(0, 4, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Anmeldestatus"),
                                      QStringLiteral("Hinweis"), QStringLiteral("Rolle")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // Row height is the font's height plus 8 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    grid_->setMinimumSize(340, 280);

    anwender_ = new QLineEdit(this);
    anwender_->setObjectName(QStringLiteral("Anwender"));
    anwender_->setReadOnly(true);
    rolle_ = new QComboBox(this);
    rolle_->setObjectName(QStringLiteral("Rolle"));
    // The role box holds the texts of AlleRollen. The grid's role column is matched against these
    // texts when a row becomes current.
    for (const Rolle r : AlleRollen())
        rolle_->addItem(RollenText(r));
    rolleAendernBut_ = new QPushButton(QStringLiteral("Rolle ändern"), this);
    connect(rolleAendernBut_, &QPushButton::clicked, this, &TAdmintool::RolleAendernClick);
    // When the current cell changes, the name field and the role box follow the new row. A row
    // without a role item, or a role text the box does not list, leaves the box as it was.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
        anwender_->setText(aktuellerAnwender());
        const QTableWidgetItem* rolle = grid_->item(grid_->currentRow(), 3);
        if (rolle)
            rolle_->setCurrentText(rolle->text());
    });

    neuerAnwenderBut_ = new QPushButton(QStringLiteral("Neuer Anwender"), this);
    passwortAendernBut_ = new QPushButton(QStringLiteral("Passwort ändern"), this);
    anwenderEntfernenBut_ = new QPushButton(QStringLiteral("Anwender entfernen"), this);
    sperrenAufhebenBut_ = new QPushButton(QStringLiteral("Datensatzsperren aufheben"), this);
    protokollBut_ = new QPushButton(QStringLiteral("Protokoll"), this);
    sicherungBut_ = new QPushButton(QStringLiteral("Sicherung"), this);
    wiederherstellenBut_ = new QPushButton(QStringLiteral("Wiederherstellen"), this);
    connect(sicherungBut_, &QPushButton::clicked, this, &TAdmintool::SicherungClick);
    connect(wiederherstellenBut_, &QPushButton::clicked, this, &TAdmintool::WiederherstellenClick);
    verbindungTestenBut_ = new QPushButton(QStringLiteral("Verbindung testen"), this);
    connect(verbindungTestenBut_, &QPushButton::clicked, this, &TAdmintool::VerbindungTestenClick);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // The window keeps its width when the set-up view hides the button.
    QSizePolicy platzHalten = sperrenAufhebenBut_->sizePolicy();
    platzHalten.setRetainSizeWhenHidden(true);
    sperrenAufhebenBut_->setSizePolicy(platzHalten);
    connect(neuerAnwenderBut_, &QPushButton::clicked, this, &TAdmintool::NeuerAnwenderClick);
    connect(passwortAendernBut_, &QPushButton::clicked, this, &TAdmintool::PasswortAendernClick);
    connect(anwenderEntfernenBut_, &QPushButton::clicked, this, &TAdmintool::AnwenderEntfernenClick);
    connect(sperrenAufhebenBut_, &QPushButton::clicked, this,
            &TAdmintool::DatensatzsperrenAufhebenClick);
    connect(protokollBut_, &QPushButton::clicked, this, &TAdmintool::ProtokollClick);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);

    // The set-up panel sits below the user area and is visible only after zeigeEinrichtung(true).
    einrichtung_ = new QFrame(this);
    einrichtung_->setFrameShape(QFrame::StyledPanel);
    auto* hinweis = new QLabel(QStringLiteral("Die Datenbank muss eingerichtet werden.\n"
                                              "Dabei werden alle eventuell vorhandenen Daten gelöscht."),
                               einrichtung_);
    demoDatensatz_ = new QCheckBox(QStringLiteral("Demo-Datensatz anlegen"), einrichtung_);
    demoDatensatz_->setObjectName(QStringLiteral("CheckDemoDatensatz"));
    // Demo data is offered by default.
    demoDatensatz_->setChecked(true);
    bankName_ = new QLineEdit(einrichtung_);
    bankName_->setObjectName(QStringLiteral("NameDerBank"));
    bankName_->setMaxLength(120);
    auto* einrichten = new QPushButton(QStringLiteral("Datenbank einrichten"), einrichtung_);
    connect(einrichten, &QPushButton::clicked, this, &TAdmintool::btnDatenbankEinrichtenClick);

    auto* panel = new QGridLayout(einrichtung_);
    auto* bank = new QHBoxLayout;
    bank->addWidget(new QLabel(QStringLiteral("Name der Bank"), einrichtung_));
    bank->addWidget(bankName_);
    panel->addWidget(hinweis, 0, 0, 1, 2);
    panel->addLayout(bank, 1, 0, 1, 2);
    panel->addWidget(demoDatensatz_, 2, 0);
    panel->addWidget(einrichten, 2, 1, Qt::AlignRight);

    auto* feld = new QHBoxLayout;
    feld->addWidget(new QLabel(QStringLiteral("Anwender"), this));
    feld->addWidget(anwender_);
    auto* rollenzeile = new QHBoxLayout;
    rollenzeile->addWidget(new QLabel(QStringLiteral("Rolle"), this));
    rollenzeile->addWidget(rolle_, 1);
    rollenzeile->addWidget(rolleAendernBut_);
    auto* links = new QVBoxLayout;
    links->addWidget(grid_);
    links->addLayout(feld);
    links->addLayout(rollenzeile);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(neuerAnwenderBut_);
    rechts->addWidget(passwortAendernBut_);
    rechts->addWidget(anwenderEntfernenBut_);
    rechts->addWidget(sperrenAufhebenBut_);
    rechts->addWidget(protokollBut_);
    rechts->addSpacing(12);
    rechts->addWidget(sicherungBut_);
    rechts->addWidget(wiederherstellenBut_);
    rechts->addWidget(verbindungTestenBut_);
    rechts->addStretch();
    rechts->addWidget(schliessen);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(einrichtung_);
    // Fixed to what the content needs, also when the set-up panel comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both dialogs work on the window's connection daten_, a member that exists before this body
    // runs. They are children of the window.
    neuerAnwender_ = new TNeuerAnwender(daten_, this);
    passwortaendern_ = new TPasswortaendern(daten_, this);
    // Starts in the user view; starte opens set-up only when the tables cannot be read.
    zeigeEinrichtung(false);
}

bool TAdmintool::starte()
{
    // Without a data source, the search's error code and the places searched are shown, and false
    // ends the program.
    const DatenquellenSuche suche = sucheDatenquelle();
    if (!suche.quelle) {
        meldungen().zeige({u"Fehler (" + QString::number(suche.fehlercode) + u")",
                           QStringLiteral("ODBC-Eintrag nicht korrekt\n"
                                          "Datenquelle \"PARZO\" gesucht in ")
                               + Datenquellenorte(),
                           Symbol::Fehler, Ok, Ok});
        return false;
    }
    const Datenquelle& quelle = *suche.quelle;
    // A readable password in the data source only warns; the start goes on.
    if (const QString warnung = PasswortLesbarWarnung(quelle); !warnung.isEmpty())
        meldungen().zeige({QStringLiteral("Warnung"), warnung, Symbol::Warnung, Ok, Ok});
    // The server is probed before connecting, so an unreachable server ends here with the hint to
    // check the ODBC settings, before any connect is tried.
    if (!serverAntwortet(quelle)) {
        meldeFehler(QStringLiteral("Fehler beim Zugriff auf die Datenbank! \n"
                                   "Bitte überprüfen Sie die ODBC Einstellungen."));
        return false;
    }
    QString grund;
    if (!daten_.verbinde(quelle, &grund)) {
        meldeFehler(verbindungsfehler(quelle, grund));
        return false;
    }
    // A warning from the connection is shown but does not stop the start.
    if (const QString warnung = daten_.abweisungsWarnung(); !warnung.isEmpty())
        meldungen().zeige({QStringLiteral("Warnung"), warnung, Symbol::Warnung, Ok, Ok});
    try {
        // Reading the settings is the probe for usable tables. Any DatenbankFehler from it, from
        // the conversion check or from the user list opens the set-up view, unless the connection
        // was lost, and starte still returns true.
        daten_.oeffne(u"EinstellungenPruefen");
        if (!stelleUm()) {
            // After a declined or failed conversion the connection is closed, and false ends the
            // program.
            daten_.trenne();
            return false;
        }
        zeigeAnwender(daten_.oeffne(u"AlleAnwender"), QString());
        zeigeEinrichtung(false);
    } catch (const DatenbankFehler& f) {
        if (f.verbindungVerloren) {
            // Only missing or damaged tables call for a set-up, never an outage.
            meldeFehler(verbindungsfehler(quelle, f.text));
            daten_.trenne();
            return false;
        }
        zeigeEinrichtung(true);
    }
    return true;
}

bool TAdmintool::stelleUm()
{
    // Returns true at once when no table is outdated; otherwise the outdated names are listed in
    // the question.
    const QStringList veraltet = SchemaPruefen(daten_).veralteteTabellen();
    if (veraltet.isEmpty())
        return true;
    const QString datenbank = daten_.datenquelle().datenbank;
    // The backup goes to the home directory, under a name made from the database and the current
    // time, the same proposal the backup button makes.
    const QString sicherung =
        QDir::home().filePath(SicherungsdateiVorschlag(datenbank, QDateTime::currentDateTime()));
    if (!frageJaNein(u"Die Datenbank " + datenbank + u" stammt aus einer früheren Version und muss umgestellt "
                         + u"werden (Tabellen: " + veraltet.join(u", ") + u").\n"
                         + u"Vorher wird eine Sicherung nach " + sicherung + u" geschrieben.\n\n"
                         + u"Jetzt umstellen?",
                     QStringLiteral("Umstellung"), Ja)) {
        // Declining ends the start with a message that names the command-line upgrade as the other
        // way.
        meldeFehler(QStringLiteral("Ohne Umstellung kann mit der Datenbank nicht gearbeitet werden.\n"
                                   "Umstellen lässt sie sich auch mit „parzo-db upgrade“."));
        return false;
    }
    Umstellungsergebnis ergebnis;
    {
        // The inner scope restores the cursor before any message box appears; the same pattern
        // guards the progress dialogs below.
        Sanduhr sanduhr;
        ergebnis = DatenbankUmstellen(daten_, sicherung);
    }
    // On failure the converter's own message is shown, and starte then closes the connection.
    if (!ergebnis.ok) {
        meldeFehler(ergebnis.fehler);
        return false;
    }
    meldeHinweis(u"Die Datenbank ist umgestellt. Die Sicherung liegt in " + sicherung + u".");
    return true;
}

namespace {

// The dump's size is not known beforehand: the dialog counts what has gone
// through and keeps the window painted meanwhile.
class Fortschrittsanzeige {
public:
    // A range of 0 to 0 makes the dialog a busy indicator. It has no cancel button, is
    // window-modal and is shown at once, so it appears even for short runs.
    Fortschrittsanzeige(QWidget* eltern, const QString& titel, const QString& was)
        : dialog_(titel, QString(), 0, 0, eltern), was_(was)
    {
        dialog_.setWindowTitle(titel);
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        dialog_.show();
    }
    Bytemelder melder()
    {
        // The callback captures this, so it must not be called after the display is gone. Both
        // handlers keep the display inside a block around the one call that uses it.
        return [this](qint64 bytes) {
            // Megabytes with one decimal and a German comma: 1572864 bytes gives "1,5 MB
            // gesichert".
            dialog_.setLabelText(QString::number(bytes / (1024.0 * 1024.0), 'f', 1).replace(u'.', u',')
                                 + u" MB " + was_);
            // Events are processed at each report, so the dialog and the window repaint while the
            // work goes on.
            QCoreApplication::processEvents();
        };
    }

private:
    QProgressDialog dialog_;
    QString was_;
};

}  // namespace

QString TAdmintool::waehleDatei(bool speichern, const QString& vorschlag)
{
    // Saving accepts any name, while opening accepts only an existing file. Cancel, or no
    // selection, gives an empty string, which the callers take as stopping.
    QFileDialog dialog(this, speichern ? QStringLiteral("Sicherung speichern") : QStringLiteral("Sicherung öffnen"),
                       vorschlag, QStringLiteral("Sicherungen (*.sql.gz);;Alle Dateien (*)"));
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TAdmintool::SicherungClick()
{
    const Datenquelle& quelle = daten_.datenquelle();
    const QString datei = waehleDatei(
        true, QDir::home().filePath(SicherungsdateiVorschlag(quelle.datenbank, QDateTime::currentDateTime())));
    if (datei.isEmpty())
        return;
    QString grund;
    bool ok = false;
    {
        Fortschrittsanzeige anzeige(this, QStringLiteral("Sicherung"), QStringLiteral("gesichert"));
        // The dump is read through quelleDesKnotens with schemaStand passed along. The progress
        // dialog closes when the block ends, before the result message.
        ok = SicherungSchreiben(daten_.quelleDesKnotens(), schemaStand, datei, &grund, anzeige.melder());
    }
    if (!ok) {
        meldeFehler(u"Die Sicherung ist gescheitert:\n" + grund);
        return;
    }
    meldeHinweis(u"Die Sicherung ist geschrieben:\n" + datei);
}

void TAdmintool::WiederherstellenClick()
{
    const QString datei = waehleDatei(false, QDir::homePath());
    if (datei.isEmpty())
        return;
    Sicherungskopf kopf;
    QByteArray dump;
    QString grund;
    // The file is read and checked first, so an unusable file fails before any question is asked.
    // Its header date is shown in the confirmation.
    if (!SicherungLesen(datei, &kopf, &dump, &grund)) {
        meldeFehler(u"Die Sicherung lässt sich nicht einspielen:\n" + grund);
        return;
    }
    if (!frageJaNein(u"Alle Tabellen der Datenbank " + daten_.datenquelle().datenbank
                         + u" werden durch die der Sicherung vom "
                         + kopf.datum.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + u" ersetzt.\n"
                         + u"Änderungen seit der Sicherung gehen verloren. Fortfahren?",
                     QStringLiteral("Wiederherstellen")))
        return;
    bool ok = false;
    {
        Fortschrittsanzeige anzeige(this, QStringLiteral("Wiederherstellen"), QStringLiteral("eingespielt"));
        ok = SicherungEinspielen(daten_, datei, &grund, anzeige.melder());
    }
    if (!ok) {
        meldeFehler(u"Die Wiederherstellung ist gescheitert:\n" + grund);
        return;
    }
    meldeHinweis(u"Die Datenbank ist aus " + datei + u" wiederhergestellt.");
    // The restored tables replace the users, so the list is read again; the previous selection
    // stays current when its name is still listed.
    AnwenderEinlesen(aktuellerAnwender());
}

void TAdmintool::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Centers on the available area of its screen at the first show only, and later shows keep
    // where the user moved it. Without a screen nothing is done, and a later show tries again.
    if (zentriert_ || !screen())
        return;
    zentriert_ = true;
    move(screen()->availableGeometry().center() - rect().center());
}

void TAdmintool::NeuerAnwenderClick()
{
    // zeige gives the new user's name or an empty string. The new user becomes current; otherwise
    // the previous selection stays.
    const QString neu = neuerAnwender_->zeige();
    AnwenderEinlesen(neu.isEmpty() ? aktuellerAnwender() : neu);
}

void TAdmintool::PasswortAendernClick()
{
    const QString name = aktuellerAnwender();
    if (name.isEmpty()) {
        meldeAchtung(QStringLiteral("Es wurde noch kein Anwender ausgewählt!"));
        return;
    }
    // The list is read again after the dialog, so the hint column reflects the password now
    // stored.
    passwortaendern_->zeige(name);
    AnwenderEinlesen(name);
}

void TAdmintool::AnwenderEntfernenClick()
{
    const QString name = aktuellerAnwender();
    // With no selection this returns without a message, unlike the password and role buttons.
    if (name.isEmpty())
        return;
    if (!frageJaNein(u"Sollen die Anwenderinformationen von " + name + u" gelöscht werden?",
                     QStringLiteral("Löschen")))
        return;
    // A failed delete is reported, but the list is still reloaded with an empty name, so normally
    // the first row becomes current.
    try {
        daten_.fuehreAus(u"AnwenderLoeschen", {{u"Anwender", name}});
    } catch (const std::exception&) {
        meldeFehler(u"Der Anwender " + name + u" konnte nicht gelöscht werden!");
    }
    AnwenderEinlesen(QString());
}

void TAdmintool::RolleAendernClick()
{
    const QString name = aktuellerAnwender();
    if (name.isEmpty()) {
        meldeAchtung(QStringLiteral("Es wurde noch kein Anwender ausgewählt!"));
        return;
    }
    // LeseRolle maps the box text back to a role. A text it does not know ends the handler without
    // a question.
    const std::optional<Rolle> rolle = LeseRolle(rolle_->currentText());
    if (!rolle || !frageJaNein(u"Soll " + name + u" die Rolle „" + RollenText(*rolle) + u"“ erhalten?\n"
                                   + u"Sie gilt ab der nächsten Anmeldung.",
                               QStringLiteral("Rolle ändern")))
        return;
    try {
        // The list is reloaded either way, so the role column shows what is stored.
        RolleSetzen(daten_, name, *rolle);
    } catch (const DatenbankFehler&) {
        meldeFehler(u"Die Rolle von " + name + u" konnte nicht geändert werden!");
    }
    AnwenderEinlesen(name);
}

void TAdmintool::DatensatzsperrenAufhebenClick()
{
    // Cancel is passed as the default answer; only Ok goes on.
    const Knopf antwort = meldungen().zeige(
        {QStringLiteral("Achtung"),
         QStringLiteral("Sie beabsichtigen, alle Datensatzsperrungen aufzuheben.\n"
                        "Dieses sollte nur erfolgen, wenn zur Zeit kein Anwender \n"
                        "Parzo 6.1 nutzt. Ansonsten können Dateninkonsistenzen \n"
                        "nicht ausgeschlossen werden!"),
         Symbol::Warnung, Ok | Abbrechen, Abbrechen});
    if (antwort != Ok)
        return;
    // Object locks stay: an object screen may still be open and saves its row on close.
    static constexpr const char16_t* reihenfolge[] = {u"BauvorhabenReset", u"BautraegerReset",
                                                      u"AnwenderReset", u"ErwerberReset"};
    try {
        for (const char16_t* anweisung : reihenfolge)
            daten_.fuehreAus(anweisung);
    } catch (const std::exception&) {
        meldeFehler(QStringLiteral("Beim Zurücksetzen der Datensatzsperrungen ist ein Fehler aufgetreten!"));
    }
    AnwenderEinlesen(aktuellerAnwender());
}

void TAdmintool::btnDatenbankEinrichtenClick()
{
    QString grund;
    {
        Sanduhr sanduhr;
        // If table creation fails, nothing else is done and the set-up panel stays visible.
        if (!TabellenErzeugen(daten_, &grund)) {
            meldeFehler(u"Die Datenbank konnte nicht eingerichtet werden:\n" + grund);
            return;
        }
        // A failure in the demo data is reported, but set-up continues with the bank name.
        if (demoDatensatz_->isChecked() && !DemoDatenSetzen(daten_, &grund))
            meldeFehler(u"Der Demo-Datensatz konnte nicht vollständig angelegt werden:\n" + grund);
        const QString bank = bankName_->text().trimmed();
        try {
            // A blank bank name is skipped, so no name is stored.
            if (!bank.isEmpty())
                daten_.fuehreAus(u"BanknameSetzen", {{u"Name1", bank}});
        } catch (const DatenbankFehler& f) {
            meldeFehler(u"Der Name der Bank konnte nicht gespeichert werden:\n" + f.text);
        }
    }
    // The panel closes and the new user list is read even when the demo data or the bank name
    // failed.
    zeigeEinrichtung(false);
    AnwenderEinlesen(QString());
}

void TAdmintool::zeigeEinrichtung(bool einrichten)
{
    // Restore and the connection test stay usable in both views. The lock button is hidden rather
    // than disabled, and its retained size keeps the layout steady.
    einrichtung_->setVisible(einrichten);
    sperrenAufhebenBut_->setVisible(!einrichten);
    // Without tables there are no users to work on.
    neuerAnwenderBut_->setEnabled(!einrichten);
    passwortAendernBut_->setEnabled(!einrichten);
    anwenderEntfernenBut_->setEnabled(!einrichten);
    rolleAendernBut_->setEnabled(!einrichten);
    sicherungBut_->setEnabled(!einrichten);
    protokollBut_->setEnabled(!einrichten);
}

void TAdmintool::ProtokollClick()
{
    // The trail window is made once and reused as a child of this window. It is shown only when
    // AnzeigenClick reports success.
    if (!protokoll_)
        protokoll_ = new TProtokoll(daten_, this);
    if (!protokoll_->AnzeigenClick())
        return;
    protokoll_->show();
    protokoll_->raise();
    protokoll_->activateWindow();
}

void TAdmintool::AnwenderEinlesen(const QString& auswahl)
{
    try {
        zeigeAnwender(daten_.oeffne(u"AlleAnwender"), auswahl);
    } catch (const DatenbankFehler&) {
        // On a database error the grid is emptied, so no stale user rows remain.
        grid_->setRowCount(0);
        meldeAchtung(QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
    }
}

void TAdmintool::zeigeAnwender(const Ergebnis& anwender, const QString& auswahl)
{
    // Clearing first discards the old items before the new row count is set.
    grid_->setRowCount(0);
    grid_->setRowCount(int(anwender.anzahl()));
    int aktuell = 0;
    int zeile = 0;
    // Rows follow the order of the result. The row whose name equals auswahl becomes current, else
    // row 0: for users A, B, C and auswahl B, row 1 is current.
    for (const Zeile z : anwender) {
        const QString name = z.text(u"Name");
        grid_->setItem(zeile, 0, new QTableWidgetItem(name));
        auto* status = new QTableWidgetItem(z.text(u"angemeldet"));
        status->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(zeile, 1, status);
        const QString passwort = z.text(u"Passwort");
        // The note shows only for a stored password that is not a hash; an empty password gives no
        // note.
        grid_->setItem(zeile, 2, new QTableWidgetItem(!passwort.isEmpty() && !IstPasswortHash(passwort)
                                                          ? QStringLiteral("Passwort muss neu vergeben werden")
                                                          : QString()));
        grid_->setItem(zeile, 3, new QTableWidgetItem(z.text(u"Rolle")));
        if (name == auswahl)
            aktuell = zeile;
        ++zeile;
    }
    // With no rows no cell is made current, and the name field becomes empty.
    if (zeile > 0)
        grid_->setCurrentCell(aktuell, 0);
    anwender_->setText(aktuellerAnwender());
}

QString TAdmintool::aktuellerAnwender() const
{
    // With no rows currentRow is -1, item gives null and the result is an empty string.
    const QTableWidgetItem* name = grid_->item(grid_->currentRow(), 0);
    return name ? name->text() : QString();
}

void TAdmintool::VerbindungTestenClick()
{
    QStringList bericht;
    {
        Sanduhr sanduhr;
        // The report is gathered under the wait cursor. Its lines are then joined one per line
        // below the database name, after the cursor is restored.
        bericht = Verbindungsbericht(daten_.datenquelle(), daten_.knoten());
    }
    meldeHinweis(u"Datenbank " + daten_.datenquelle().datenbank + u":\n" + bericht.join(u'\n'));
}
