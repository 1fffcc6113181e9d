/*
 * Shows a frameless modal dialog with the product name and version, either with the "zurück" link
 * that accepts it or, as the start-up splash, without that link. In showEvent the background
 * colour and centring are applied on every show, and the 1.5-second timer starts only while the
 * registered main window reports its start-up status. When the timer fires it clears that status,
 * shows the link again, stops itself and accepts the dialog. Mouse press and move let the user
 * drag the frameless window: the press stores the grab offset and each move with the left button
 * held places the corner relative to it.
 */
#include "shell/Infofenster.h"

#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"
#include "shell/Hauptfenster.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

TAboutGUI::TAboutGUI(QWidget* eltern) : QDialog(eltern, Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(360, 220);
    setWindowTitle(QStringLiteral("Info"));

    auto* produkt = new QLabel(QStringLiteral("Domaro"));
    QFont gross = produkt->font();
    // Three times the default size: a 9-point label font becomes 27 points.
    gross.setPointSize(gross.pointSize() * 3);
    gross.setBold(true);
    produkt->setFont(gross);
    produkt->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(QStringLiteral("Version 6.1"));
    version->setAlignment(Qt::AlignCenter);

    zurueck_ = new QLabel(QStringLiteral("<a href=\"zurueck\">zurück</a>"), this);
    zurueck_->setObjectName(QStringLiteral("Zurueck"));
    zurueck_->setAlignment(Qt::AlignRight);
    // Any activated link accepts the dialog, whatever its href.
    connect(zurueck_, &QLabel::linkActivated, this, &QDialog::accept);

    // Without a frame of its own the window needs an edge.
    auto* rand = new QFrame(this);
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(2);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rand);
    auto* aufbau = new QVBoxLayout(rand);
    aufbau->addStretch();
    aufbau->addWidget(produkt);
    aufbau->addWidget(version);
    aufbau->addStretch();
    aufbau->addWidget(zurueck_);

    // The timer repeats by default, so Timer1Timer stops it itself.
    timer1_.setInterval(1500);
    connect(&timer1_, &QTimer::timeout, this, &TAboutGUI::Timer1Timer);
}

void TAboutGUI::Zeige()
{
    zurueck_->show();
    exec();
}

void TAboutGUI::ZeigeAlsStartbild()
{
    zurueck_->hide();
    exec();
}

void TAboutGUI::showEvent(QShowEvent* ereignis)
{
    // Reapplied on each show, so a colour changed in the settings since the last show takes
    // effect.
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    if (const QScreen* schirm = screen())
        move(schirm->availableGeometry().center() - rect().center());
    // The splash lasts 1.5 seconds from the moment it shows.
    const THauptfenster* h = Hauptfenster();
    // From the menu after start-up the status is already cleared, so Zeige never starts the timer.
    if (h && h->GetStartupStatus())
        timer1_.start();
    QDialog::showEvent(ereignis);
}

void TAboutGUI::Timer1Timer()
{
    THauptfenster* h = Hauptfenster();
    if (!h || !h->GetStartupStatus())
        return;
    h->SetStartupStatus(false);
    // The link is shown again before closing, so the dialog no longer looks like the splash.
    zurueck_->show();
    timer1_.stop();
    accept();
}

void TAboutGUI::mousePressEvent(QMouseEvent* ereignis)
{
    griff_ = ereignis->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(ereignis);
}

void TAboutGUI::mouseMoveEvent(QMouseEvent* ereignis)
{
    // The grab offset keeps the same point under the cursor: grabbed at (40, 10) with the cursor
    // now at (500, 300), the corner goes to (460, 290).
    if (ereignis->buttons() & Qt::LeftButton)
        move(ereignis->globalPosition().toPoint() - griff_);
    QDialog::mouseMoveEvent(ereignis);
}
