/*
 * Builds a frameless, always-on-top wait window with a message and a hidden 0–100 progress bar,
 * and registers it through setzeFortschritt as the program's progress receiver for its lifetime.
 * Zeige shows and centres it on first use, reveals the bar once a positive value arrives, and
 * paints synchronously. schliesse closes it and resets the bar, so the next run starts with the
 * text only.
 */
#include "shell/Wartefenster.h"

#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TwartenGUI::TwartenGUI(QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(420, 110);
    text_ = new QLabel(QStringLiteral("Bitte warten Sie bis die Datenbankaktionen abgeschlossen sind..."), this);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    balken_ = new QProgressBar(this);
    balken_->setRange(0, 100);
    balken_->setFormat(QStringLiteral("%p %"));
    balken_->hide();

    auto* rand = new QFrame(this);
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(2);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rand);
    auto* aufbau = new QVBoxLayout(rand);
    aufbau->addWidget(text_);
    aufbau->addWidget(balken_);
    setzeFortschritt(this);
}

TwartenGUI::~TwartenGUI()
{
    // Unregisters only if this window is still the current receiver, so a wait window that
    // replaced it stays registered.
    if (&fortschritt() == this)
        setzeFortschritt(nullptr);
}

void TwartenGUI::Zeige(int prozent)
{
    if (!isVisible()) {
        // Colour and position are set only when the window appears, not on every progress step.
        SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
        Zentrieren();
        show();
        raise();
    }
    // A value of 0 leaves the bar's visibility unchanged; a value above 0 shows the bar.
    if (prozent > 0)
        balken_->show();
    balken_->setValue(prozent);
    // The caller holds the event loop: paint now, not when it returns. No
    // clicks and no timers meanwhile: the heartbeat must not slip in
    // between the caller's statements.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    repaint();
}

void TwartenGUI::schliesse()
{
    close();
    balken_->hide();
    balken_->setValue(0);
}

void TwartenGUI::Zentrieren()
{
    const QWidget* bezug = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect flaeche = bezug && bezug->isVisible() ? bezug->frameGeometry()
        : QGuiApplication::primaryScreen()                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect();
    // The window's own 420×110 rect has centre (209,54). A parent frame at (100,100) sized
    // 1000×800 has centre (599,499), so the window moves to (390,445).
    move(flaeche.center() - rect().center());
}
