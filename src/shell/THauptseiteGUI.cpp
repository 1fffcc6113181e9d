/*
 * Builds the main window. It holds two panels, each with a selection table, a sort choice and
 * buttons, plus the running/closed choice between them, two status labels and a heartbeat timer. A
 * row chosen by click, key or wheel goes through BautraegerAuswaehlen or BauvorhabenAuswaehlen
 * into the Parzo() root, which then drives the refill of the project list and the status bar. An
 * application-wide event filter sends keys, wheel notches and status bar clicks to Taste, Mausrad
 * and Zusammenklappen. The first show queues Anlauf (splash, login, heartbeat, lists). Each
 * heartbeat updates the title, and after an outage flagged in `ausfall_` it rebuilds the lists.
 */
#include "shell/THauptseiteGUI.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Institut.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Auswahltabelle.h"
#include "shell/Dialoge.h"
#include "shell/Infofenster.h"
#include "shell/TanmeldungGUI.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One heartbeat per minute.
constexpr int herzschlagMs = 60000;
// Used both for the first size and as the outer height when the window unfolds.
constexpr int hoeheAufgeklappt = 550;
// Below this outer height the two decorative bands are hidden.
constexpr int mindesthoeheMitBaendern = 100;
constexpr int radRaste = 120;  // wheel angle of one notch

// The lists are laid out for 96 dpi; other screens zoom them.
void skaliere(TAuswahltabelle* tabelle, const QList<int>& breiten)
{
    // At 125 percent a 9-point font becomes 11.25 points, and a 330-pixel column becomes 330 * 125
    // / 100 = 412 pixels after integer division.
    const int prozent = ScreenScalePercent();
    if (prozent != 100) {
        QFont schrift = tabelle->font();
        schrift.setPointSizeF(schrift.pointSizeF() * prozent / 100.0);
        tabelle->setFont(schrift);
    }
    for (int spalte = 0; spalte < breiten.size(); ++spalte)
        tabelle->setColumnWidth(spalte, breiten[spalte] * prozent / 100);
}

QPushButton* knopf(const QString& text, QWidget* eltern)
{
    auto* k = new QPushButton(text, eltern);
    // With Tab focus only, a click on the button leaves the keyboard focus on the list. Return is
    // handled by Taste, not by a default button.
    k->setAutoDefault(false);
    k->setFocusPolicy(Qt::TabFocus);
    return k;
}

// A button that does what a menu entry does and waits with it for its screen.
QPushButton* knopf(const QString& text, QAction* eintrag, QWidget* eltern)
{
    auto* k = knopf(text, eltern);
    k->setEnabled(eintrag->isEnabled());
    // Whenever the action changes, the button copies its enabled state.
    QObject::connect(eintrag, &QAction::changed, k, [k, eintrag] { k->setEnabled(eintrag->isEnabled()); });
    // The click triggers the action, so the button runs exactly what the menu entry runs.
    QObject::connect(k, &QPushButton::clicked, eintrag, &QAction::trigger);
    return k;
}

}  // namespace

THauptseiteGUI::THauptseiteGUI(QWidget* eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("HauptseiteGUI"));
    setWindowTitle(QStringLiteral("Domaro"));
    // This must come before BauePanel, whose buttons read BTVerwalten, BTNeu, BVVerwalten and
    // BVNeu.
    MenueAufbauen();

    auto* mitte = new QWidget(this);
    auto* aufbau = new QVBoxLayout(mitte);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->setSpacing(0);
    BandOben = new QFrame(mitte);
    BandUnten = new QFrame(mitte);
    for (QWidget* band : {BandOben, BandUnten})
        band->setFixedHeight(6);
    BTPanel = BauePanel(true);
    BVPanel = BauePanel(false);
    aufbau->addWidget(BandOben);
    // Both panels stretch equally. The choice row and the bands keep their own height.
    aufbau->addWidget(BTPanel, 1);
    aufbau->addWidget(BaueZustandswahl());
    aufbau->addWidget(BVPanel, 1);
    aufbau->addWidget(BandUnten);
    setCentralWidget(mitte);

    StatusBT = new QLabel(this);
    StatusBT->setObjectName(QStringLiteral("StatusBT"));
    StatusBV = new QLabel(this);
    StatusBV->setObjectName(QStringLiteral("StatusBV"));
    statusBar()->setObjectName(QStringLiteral("Statusleiste"));
    statusBar()->addWidget(StatusBT, 1);
    statusBar()->addWidget(StatusBV, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(herzschlagMs);
    connect(Timer1, &QTimer::timeout, this, &THauptseiteGUI::Poll);

    // Keys, wheel notches and clicks on the status bar reach the window
    // before the control they are meant for.
    qApp->installEventFilter(this);

    // The start sequence in showEvent is armed only when the data module reported no connection
    // error.
    startupStatus_ = !TDaten::verbindungsfehler();
    AktualisiereFarbeinstellungen();
    SortierungBT->setCurrentIndex(0);
    SortierungBV->setCurrentIndex(0);
    skaliere(BTTabelle, {330, 170});
    skaliere(BVTabelle, {330, 80, 120});
    StatusleisteAktualisieren();
    resize(900, hoeheAufgeklappt);
    if (const QScreen* schirm = screen())
        move(schirm->availableGeometry().center() - rect().center());

    // Created once here and reused by Anlauf.
    anmeldung_ = new TanmeldungGUI(this);
    // Registered as the main window, which the splash asks for the start-up status.
    SetzeHauptfenster(this);
}

THauptseiteGUI::~THauptseiteGUI()
{
    // Clears the registration only if it still points to this window.
    if (Hauptfenster() == this)
        SetzeHauptfenster(nullptr);
}

QWidget* THauptseiteGUI::BauePanel(bool obereHaelfte)
{
    auto* panel = new QWidget(this);
    // Created without a parent. It is installed on the fixed-width column further down.
    auto* seite = new QVBoxLayout;
    seite->setSpacing(6);
    seite->addWidget(new QLabel(QStringLiteral("Sortierung:"), panel));
    auto* sortierung = new QComboBox(panel);
    // Click focus keeps the sort choice out of the Tab order.
    sortierung->setFocusPolicy(Qt::ClickFocus);
    seite->addWidget(sortierung);

    auto* aktualisieren = knopf(QStringLiteral("Aktualisieren"), panel);
    TAuswahltabelle* tabelle;
    if (obereHaelfte) {
        panel->setObjectName(QStringLiteral("BTPanel"));
        tabelle = BTTabelle = new TAuswahltabelle(
            {QStringLiteral("Bauträger ( Fokus mit <F3> )"), QStringLiteral("Kurzbezeichnung")}, panel);
        tabelle->setObjectName(QStringLiteral("BTTabelle"));
        SortierungBT = sortierung;
        sortierung->setObjectName(QStringLiteral("SortierungBT"));
        sortierung->addItems({QStringLiteral("Name"), QStringLiteral("Kurzbezeichnung")});
        connect(aktualisieren, &QPushButton::clicked, this, &THauptseiteGUI::BTAktualisieren);
        seite->addStretch();
        seite->addWidget(aktualisieren);
        seite->addWidget(knopf(QStringLiteral("Verwalten"), BTVerwalten, panel));
        seite->addWidget(knopf(QStringLiteral("Neu"), BTNeu, panel));
        // A single click makes the row the current developer. A double click does the same and
        // then triggers the "Verwalten" entry, so that entry runs with this developer current.
        connect(tabelle, &QTableWidget::cellClicked, this, &THauptseiteGUI::BautraegerAuswaehlen);
        connect(tabelle, &QTableWidget::cellDoubleClicked, this, [this] {
            BautraegerAuswaehlen();
            BTVerwalten->trigger();
        });
    } else {
        panel->setObjectName(QStringLiteral("BVPanel"));
        tabelle = BVTabelle = new TAuswahltabelle({QStringLiteral("Bauvorhaben ( Fokus mit <F4> )"),
                                                   QStringLiteral("Einheiten"), QStringLiteral("BV Kontonr.")},
                                                  panel);
        tabelle->setObjectName(QStringLiteral("BVTabelle"));
        SortierungBV = sortierung;
        sortierung->setObjectName(QStringLiteral("SortierungBV"));
        sortierung->addItems({QStringLiteral("Name"), QStringLiteral("Einheiten"), QStringLiteral("BV-Kontonummer")});
        connect(aktualisieren, &QPushButton::clicked, this, [this] { BVAktualisieren(false); });
        seite->addStretch();
        seite->addWidget(aktualisieren);
        seite->addWidget(knopf(QStringLiteral("Verwalten"), BVVerwalten, panel));
        seite->addWidget(knopf(QStringLiteral("Neu"), BVNeu, panel));
        connect(tabelle, &QTableWidget::cellClicked, this, &THauptseiteGUI::BauvorhabenAuswaehlen);
        connect(tabelle, &QTableWidget::cellDoubleClicked, this, [this] {
            BauvorhabenAuswaehlen();
            BVVerwalten->trigger();
        });
    }
    // The captured table lets one lambda serve both halves. After sorting, Balkensteuern finds the
    // current rows again by their text, because sorting moves them.
    connect(sortierung, &QComboBox::currentIndexChanged, this, [this, tabelle](int eintrag) {
        tabelle->sortiere(eintrag);
        Balkensteuern();
    });

    // Both halves' controls line up in one column.
    auto* spalte = new QWidget(panel);
    // The same fixed width in both halves lines up their button columns.
    spalte->setFixedWidth(150);
    spalte->setLayout(seite);
    seite->setContentsMargins(0, 0, 0, 0);
    auto* aufbau = new QHBoxLayout(panel);
    aufbau->setContentsMargins(8, 4, 8, 4);
    aufbau->addWidget(tabelle, 1);
    aufbau->addWidget(spalte);
    return panel;
}

// The choice between running and closed projects stays in reach while
// the lower half is hidden for want of projects.
QWidget* THauptseiteGUI::BaueZustandswahl()
{
    auto* zeile = new QWidget(this);
    // Checked from the start, so the first project list shows running projects.
    BV_Aktuell = new QRadioButton(QStringLiteral("Aktuell"), zeile);
    BV_Aktuell->setObjectName(QStringLiteral("BV_Aktuell"));
    BV_Aktuell->setChecked(true);
    BV_Abgeschlossen = new QRadioButton(QStringLiteral("Abgeschlossen"), zeile);
    BV_Abgeschlossen->setObjectName(QStringLiteral("BV_Abgeschlossen"));
    auto* aufbau = new QHBoxLayout(zeile);
    aufbau->setContentsMargins(8, 0, 8, 0);
    aufbau->addWidget(new QLabel(QStringLiteral("Bauvorhaben:"), zeile));
    for (QRadioButton* radio : {BV_Aktuell, BV_Abgeschlossen}) {
        radio->setFocusPolicy(Qt::TabFocus);
        aufbau->addWidget(radio);
        // `clicked` fires only on a user click, not when the check is set in code. The list is
        // refilled with its first row chosen.
        connect(radio, &QRadioButton::clicked, this, [this] { BVAktualisieren(true); });
    }
    aufbau->addStretch();
    return zeile;
}

// ---- lists and selection ----

void THauptseiteGUI::BTAktualisieren()
{
    // An empty list can also mean the server is gone, and MerkeAusfall records that case.
    const TBautraegerEintragListe liste = Institut().BautraegerListe();
    if (liste.isEmpty()) {
        MerkeAusfall();
        BTPanel->hide();
        return;
    }
    BTPanel->show();
    // The previous active row is kept, clamped to the new size: row 7 with 5 rows now becomes row
    // 4, and no active row (-1) becomes row 0.
    const int aktiv = BTTabelle->aktiveZeile();
    BTTabelle->setzeZeilenzahl(int(liste.size()));
    for (int z = 0; z < liste.size(); ++z) {
        BTTabelle->schreibe(z, 0, liste[z].Name1);
        BTTabelle->schreibe(z, 1, liste[z].Kurzbezeichnung);
        BTTabelle->schreibe(z, 2, liste[z].ID);
    }
    BTTabelle->setzeAktiveZeile(qBound(0, aktiv, BTTabelle->rowCount() - 1));
}

void THauptseiteGUI::BVAktualisieren(bool ersteZeileWaehlen)
{
    const TBautraeger& bautraeger = Parzo().GetBautraeger();
    // With no developer chosen, the lower half hides without counting as an outage.
    if (bautraeger.Name1.isEmpty()) {
        BVPanel->hide();
        return;
    }
    // When "Aktuell" is checked, the call asks for running projects.
    const TBauvorhabenEintragListe liste = bautraeger.BauvorhabenListe(!ZeigtAbgeschlosseneBauvorhaben());
    if (liste.isEmpty()) {
        MerkeAusfall();
        BVPanel->hide();
        return;
    }
    BVPanel->show();
    // Each successful refill moves the focus to the project list.
    BVTabelle->setFocus();
    const int aktiv = BVTabelle->aktiveZeile();
    BVTabelle->setzeZeilenzahl(int(liste.size()));
    for (int z = 0; z < liste.size(); ++z) {
        BVTabelle->schreibe(z, 0, liste[z].Bezeichnung);
        BVTabelle->schreibeZahl(z, 1, liste[z].Einheiten, zahlen::alsGanzzahl(liste[z].Einheiten));
        BVTabelle->schreibe(z, 2, liste[z].BV_Konto);
        BVTabelle->schreibe(z, 3, liste[z].ID);
    }
    // The active row is set before the sort, and the sort uses the current sort choice.
    BVTabelle->setzeAktiveZeile(ersteZeileWaehlen ? 0 : qBound(0, aktiv, BVTabelle->rowCount() - 1));
    BVTabelle->sortiere(SortierungBV->currentIndex());
}

bool THauptseiteGUI::ZeigtAbgeschlosseneBauvorhaben() const
{
    return BV_Abgeschlossen->isChecked();
}

void THauptseiteGUI::StatusleisteAktualisieren()
{
    StatusBT->setText(u"BT: " + Parzo().GetBautraeger().Name1);
    // With no project chosen, the label shows only the prefix.
    StatusBV->setText(Parzo().IstBauvorhabenGewaehlt() ? u"BV: " + Parzo().GetBauvorhaben().Bezeichnung
                                                      : QStringLiteral("BV: "));
}

QString THauptseiteGUI::StatusleistenText(int feld) const
{
    // Field 0 is the developer label; any other number gives the project label.
    return (feld == 0 ? StatusBT : StatusBV)->text();
}

void THauptseiteGUI::Balkensteuern()
{
    // Rows are found by their displayed text, so this only works after the lists hold the current
    // names.
    if (!Parzo().GetBautraeger().Name1.isEmpty())
        BTTabelle->setzeAktiveZeile(BTTabelle->zeileMitText(Parzo().GetBautraeger().Name1));
    if (Parzo().IstBauvorhabenGewaehlt())
        BVTabelle->setzeAktiveZeile(BVTabelle->zeileMitText(Parzo().GetBauvorhaben().Bezeichnung));
}

void THauptseiteGUI::BautraegerAuswaehlen()
{
    const int zeile = BTTabelle->aktiveZeile();
    // With no active row, the current developer stays as it is.
    if (zeile < 0)
        return;
    Parzo().SetzeBautraeger(BTTabelle->id(zeile));
    // The old project is released first. Until a row is chosen below, the status bar shows no
    // project.
    Parzo().GibBauvorhabenFrei();
    StatusleisteAktualisieren();
    BVAktualisieren(true);
    // The first project becomes current only when the developer has projects and the lower half is
    // shown.
    if (BVPanel->isVisibleTo(this))
        BauvorhabenAuswaehlen();
    reihe_ = -1;
}

void THauptseiteGUI::BauvorhabenAuswaehlen()
{
    // Released first, so a list with no active row leaves no project chosen.
    Parzo().GibBauvorhabenFrei();
    const int zeile = BVTabelle->aktiveZeile();
    if (zeile >= 0)
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(BVTabelle->id(zeile)));
    StatusleisteAktualisieren();
}

// An empty list may be an outage: the halves it hid come back with the server.
void THauptseiteGUI::MerkeAusfall()
{
    // An empty list while the connection is up is simply empty and sets no flag.
    if (!Daten().istVerbunden())
        ausfall_ = true;
}

void THauptseiteGUI::ListenWiederherstellen()
{
    ausfall_ = false;
    // Both IDs are read before the refill; 0 stands for nothing chosen.
    const int bautraeger = Parzo().GetBautraeger().ID;
    const int bauvorhaben = Parzo().IstBauvorhabenGewaehlt() ? Parzo().GetBauvorhaben().ID : 0;
    BTAktualisieren();
    // If the refill hit the outage again, or the list is empty, this stops here. The flag stays
    // set, so the next heartbeat or F5 tries again.
    if (ausfall_ || !BTPanel->isVisibleTo(this))
        return;
    const int btZeile = BTTabelle->zeileMitId(bautraeger);
    if (btZeile < 0) {
        // The chosen developer is gone (or none was chosen): as after a click.
        if (bautraeger != 0)
            BautraegerAuswaehlen();
        return;
    }
    BTTabelle->setzeAktiveZeile(btZeile);
    BVAktualisieren(false);
    if (!BVPanel->isVisibleTo(this))
        return;
    const int bvZeile = BVTabelle->zeileMitId(bauvorhaben);
    // The project is found by its ID. If it is gone, BauvorhabenAuswaehlen takes the active row
    // left by the refill.
    if (bvZeile >= 0)
        BVTabelle->setzeAktiveZeile(bvZeile);
    else
        BauvorhabenAuswaehlen();
    StatusleisteAktualisieren();
}

// The main window takes the main colour; nearly every other window the second.
void THauptseiteGUI::AktualisiereFarbeinstellungen()
{
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe1());
}

// ---- start, heartbeat, end ----

// The start runs when the window first shows: without a window manager
// (or with one that keeps the focus elsewhere) it may never be activated.
void THauptseiteGUI::showEvent(QShowEvent* ereignis)
{
    QMainWindow::showEvent(ereignis);
    // The menu entries are re-enabled on each show, after the base class has handled the event.
    EintraegeFreigeben();
    if (startupStatus_ && !anlaufLaeuft_) {
        // The splash and the login run their own loops: not inside this event.
        anlaufLaeuft_ = true;
        // Queued, so Anlauf runs after this event returns. The flag stops a second queueing if the
        // window shows again before Anlauf runs.
        QMetaObject::invokeMethod(this, &THauptseiteGUI::Anlauf, Qt::QueuedConnection);
    }
}

void THauptseiteGUI::changeEvent(QEvent* ereignis)
{
    QMainWindow::changeEvent(ereignis);
    // Only the change to active counts, not the loss of activation.
    if (ereignis->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    EintraegeFreigeben();
    if (BTPanel->isVisibleTo(this))
        BTTabelle->setFocus();
}

void THauptseiteGUI::Anlauf()
{
    Infofenster().ZeigeAlsStartbild();
    // The splash clears the status when its time is up; closed early with
    // Escape, it must not bring the start back when the window shows again.
    startupStatus_ = false;
    anlaufLaeuft_ = false;
    // A cancelled login closes the window. No user is logged in yet, so closeEvent does not ask.
    if (anmeldung_->exec() != QDialog::Accepted) {
        close();
        return;
    }
    // The heartbeat starts only once a user is logged in.
    Polling();
    BTAktualisieren();
    BVAktualisieren(true);
    // Not every window manager hands the activation back when the dialog goes.
    activateWindow();
    if (BTPanel->isVisibleTo(this))
        BTTabelle->setFocus();
}

void THauptseiteGUI::Polling()
{
    // The first beat runs at once, and the timer then repeats it every minute.
    Poll();
    Timer1->start();
}

void THauptseiteGUI::Poll()
{
    TAnwender* anwender = AktuellerAnwender();
    // Before the login a beat does nothing.
    if (!anwender)
        return;
    if (!anwender->Herzschlag()) {
        // The flag makes the next beat that gets through rebuild the lists.
        ausfall_ = true;
        setWindowTitle(QStringLiteral("Parzo - VERBINDUNG ZUR DATENBANK UNTERBROCHEN!"));
        return;
    }
    // With several servers the one in use is named once it is no longer the
    // one the program started on: the clerk sees that it moved.
    QString titel = u"Domaro - " + anwender->GetName();
    // A role beyond the clerk's own is always in sight.
    if (anwender->GetRolle() != Rolle::Sachbearbeitung)
        titel += u" (" + RollenText(anwender->GetRolle()) + u')';
    const QString knoten = Daten().knoten();
    // The first successful beat records the server. Later beats add its name to the title only
    // when it differs.
    if (startKnoten_.isEmpty())
        startKnoten_ = knoten;
    else if (knoten != startKnoten_)
        titel += u" (Server " + knoten + u')';
    setWindowTitle(titel);
    if (ausfall_)
        ListenWiederherstellen();
}

// Whatever sends the close request (Alt+F4 or the close box through the
// window manager, "Ende"), a logged-in user confirms it. Before the login
// (a cancelled login ends the program) there is nothing to lose.
void THauptseiteGUI::closeEvent(QCloseEvent* ereignis)
{
    // Any answer other than Ok keeps the window open.
    if (AktuellerAnwender()
        && meldungen().zeige({QStringLiteral("Parzo beenden?"), QStringLiteral("Möchten Sie Parzo wirklich beenden?"),
                              Symbol::Frage, Ok | Abbrechen, Ok})
            != Ok) {
        ereignis->ignore();
        return;
    }
    // The timer stops only when the close goes ahead.
    Timer1->stop();
    QMainWindow::closeEvent(ereignis);
}

// ---- keys, wheel, size ----

bool THauptseiteGUI::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type typ = ereignis->type();
    // The click toggles the collapsed state, and the event still reaches the status bar.
    if (typ == QEvent::MouseButtonPress && objekt == statusBar()) {
        Zusammenklappen(!zusammengeklappt_);
        return false;
    }
    if (typ != QEvent::KeyPress && typ != QEvent::Wheel)
        return false;
    auto* ziel = qobject_cast<QWidget*>(objekt);
    // Events for other top-level windows, such as open dialogs, pass untouched.
    if (!ziel || (ziel != this && !isAncestorOf(ziel)))
        return false;
    if (typ == QEvent::KeyPress) {
        // Keys that Taste does not handle go on to their target.
        if (!Taste(static_cast<QKeyEvent*>(ereignis)))
            return false;
    } else {
        // Partial angles add up: three touchpad steps of 40 make 120, which is one notch with 0
        // left over. An angle of -250 gives -2 notches and -10 left over, since the division
        // truncates toward zero. Every wheel event is consumed, even one that yields no notch.
        radrest_ += static_cast<QWheelEvent*>(ereignis)->angleDelta().y();
        const int rasten = radrest_ / radRaste;
        radrest_ -= rasten * radRaste;
        Mausrad(rasten);
    }
    ereignis->accept();
    return true;
}

bool THauptseiteGUI::Taste(QKeyEvent* taste)
{
    const int code = taste->key();
    // The keypad modifier is dropped, so keypad Enter counts as an unmodified key.
    const Qt::KeyboardModifiers zusatz = taste->modifiers() & ~Qt::KeypadModifier;
    if (code == Qt::Key_F4 && zusatz == Qt::AltModifier) {
        close();  // the close handling asks
        return true;
    }
    // Any other combination with a modifier passes on.
    if (zusatz != Qt::NoModifier)
        return false;
    switch (code) {
    case Qt::Key_F3:
        if (BTPanel->isVisibleTo(this))
            BTTabelle->setFocus();
        // F3 and F4 are consumed even while their half is hidden.
        return true;
    case Qt::Key_F4:
        if (BVPanel->isVisibleTo(this))
            BVTabelle->setFocus();
        return true;
    case Qt::Key_F5:
        // During an outage, F5 rebuilds both lists instead of refilling one.
        if (ausfall_)
            ListenWiederherstellen();
        else if (BTTabelle->hasFocus())
            BTAktualisieren();
        else if (BVTabelle->hasFocus())
            BVAktualisieren(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (BTTabelle->hasFocus()) {
            BautraegerAuswaehlen();
            return true;
        }
        if (BVTabelle->hasFocus()) {
            BauvorhabenAuswaehlen();
            return true;
        }
        // Return outside the lists reaches its target.
        return false;
    default:
        return false;
    }
}

void THauptseiteGUI::Mausrad(int rasten)
{
    // One notch at a time: every fourth notch in the same direction moves,
    // and so does a notch that brings the count back to 0.
    const int richtung = rasten < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(rasten); ++i) {
        radzaehler_ += richtung;
        if (radzaehler_ % 4 == 0) {
            radzaehler_ = 0;
            ListeUmEineZeile(-richtung);
        }
    }
}

void THauptseiteGUI::ListeUmEineZeile(int richtung)
{
    // Only a focused list moves; otherwise the notches are lost.
    TAuswahltabelle* tabelle = BTTabelle->hasFocus() ? BTTabelle : BVTabelle->hasFocus() ? BVTabelle : nullptr;
    if (!tabelle)
        return;
    const int zeile = tabelle->aktiveZeile() + richtung;
    // At either end of the list nothing moves.
    if (zeile < 0 || zeile >= tabelle->rowCount())
        return;
    tabelle->setzeAktiveZeile(zeile);
    if (tabelle == BVTabelle) {
        BauvorhabenAuswaehlen();
        return;
    }
    // Choosing a developer refills the project list, which takes the focus, so the focus is handed
    // back to the developer list.
    BautraegerAuswaehlen();
    BTTabelle->setFocus();
}

void THauptseiteGUI::resizeEvent(QResizeEvent* ereignis)
{
    QMainWindow::resizeEvent(ereignis);
    // An outer height of 90 pixels hides both bands.
    const bool baender = frameGeometry().height() >= mindesthoeheMitBaendern;
    BandOben->setVisible(baender);
    BandUnten->setVisible(baender);
}

void THauptseiteGUI::Zusammenklappen(bool zusammen)
{
    zusammengeklappt_ = zusammen;
    centralWidget()->setVisible(!zusammen);
    layout()->activate();  // the smaller minimum holds at once, not after the next pass
    // The difference is the window frame's share of the height. Unfolding with a frame of 30
    // pixels resizes the inside to 520, so the outer height is 550 again.
    const int rahmen = frameGeometry().height() - height();
    if (zusammen)
        resize(width(), menuBar()->height() + statusBar()->height() + 5);
    else
        resize(width(), hoeheAufgeklappt - rahmen);
}
