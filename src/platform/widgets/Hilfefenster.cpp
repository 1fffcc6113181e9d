/*
 * Builds the help window: a QTextBrowser showing the help page, with back and forward buttons
 * driven by the browser's history signals, a search field and keyboard shortcuts. ZeigeAbschnitt
 * loads the page and records the text position at the top of the view. Scrolling keeps that record
 * current, and a resize of the viewport schedules a scroll that puts the recorded position back at
 * the top once the page is laid out for the new width.
 */
#include "platform/widgets/Hilfefenster.h"

#include "platform/core/Meldung.h"
#include "platform/core/Programmdateien.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Flat tool buttons for the bar; autoRaise draws the frame only under the mouse.
QToolButton* werkzeug(const QString& text, const QString& tipp, QWidget* eltern)
{
    auto* k = new QToolButton(eltern);
    k->setText(text);
    k->setToolTip(tipp);
    k->setAutoRaise(true);
    return k;
}

// Where the anchor `name` stands in the page; -1 when it is not there.
int ankerPosition(const QTextDocument* seite, const QString& name)
{
    if (name.isEmpty())
        return -1;
    // Every fragment of every block is searched; the first one carrying the anchor name gives its
    // start position.
    for (QTextBlock block = seite->begin(); block.isValid(); block = block.next())
        for (auto teil = block.begin(); !teil.atEnd(); ++teil)
            if (teil.fragment().charFormat().anchorNames().contains(name))
                return teil.fragment().position();
    return -1;
}

}  // namespace

QString Hilfeseite()
{
    return Programmdatei(QStringLiteral("Hilfe/index.html"));
}

THilfefenster::THilfefenster(QWidget* eltern) : QWidget(eltern, Qt::Window)
{
    setObjectName(QStringLiteral("Hilfefenster"));
    setWindowTitle(QStringLiteral("Hilfe zu Parzo"));

    zurueck_ = werkzeug(QStringLiteral("◀ Zurück"), QStringLiteral("Zurück (Alt+Links)"), this);
    vor_ = werkzeug(QStringLiteral("Vor ▶"), QStringLiteral("Vor (Alt+Rechts)"), this);
    auto* inhalt = werkzeug(QStringLiteral("Inhalt"), QStringLiteral("Zum Inhaltsverzeichnis"), this);
    suche_ = new QLineEdit(this);
    suche_->setObjectName(QStringLiteral("Suche"));
    suche_->setPlaceholderText(QStringLiteral("Suchen (Strg+F, weiter mit Enter)"));
    suche_->setClearButtonEnabled(true);
    suche_->setMaximumWidth(320);

    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("Hilfetext"));
    text_->setOpenExternalLinks(true);  // web and mail to the desktop, the page's anchors here

    connect(zurueck_, &QToolButton::clicked, text_, &QTextBrowser::backward);
    connect(vor_, &QToolButton::clicked, text_, &QTextBrowser::forward);
    connect(text_, &QTextBrowser::backwardAvailable, zurueck_, &QToolButton::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, vor_, &QToolButton::setEnabled);
    connect(inhalt, &QToolButton::clicked, this, [this] { ZeigeAbschnitt(QString()); });
    connect(suche_, &QLineEdit::returnPressed, this, [this] { Suchen(false); });
    zurueck_->setEnabled(false);
    vor_->setEnabled(false);
    // Each scroll by the reader records the top position anew; scrolls made while a restore is
    // pending are ignored.
    connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!positionHalten_)
            ObenMerken();
    });
    // The filter watches the viewport, whose resizes change the page layout.
    text_->viewport()->installEventFilter(this);
    new QShortcut(QKeySequence::Find, this, [this] {
        suche_->setFocus();
        suche_->selectAll();
    });
    new QShortcut(QKeySequence::FindNext, this, [this] { Suchen(false); });
    new QShortcut(QKeySequence::FindPrevious, this, [this] { Suchen(true); });
    new QShortcut(QKeySequence::Back, this, [this] { text_->backward(); });
    new QShortcut(QKeySequence::Forward, this, [this] { text_->forward(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(zurueck_);
    leiste->addWidget(vor_);
    leiste->addWidget(inhalt);
    leiste->addStretch();
    leiste->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
    leiste->addWidget(suche_);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(leiste);
    aufbau->addWidget(text_, 1);
    resize(900, 700);
}

bool THilfefenster::ZeigeAbschnitt(const QString& abschnitt)
{
    const QString seite = Hilfeseite();
    if (!QFileInfo::exists(seite))
        return false;
    QUrl adresse = QUrl::fromLocalFile(seite);
    if (!abschnitt.isEmpty())
        adresse.setFragment(abschnitt);
    text_->setSource(adresse);
    // The same page again moves to the anchor only when asked for it.
    if (abschnitt.isEmpty())
        text_->verticalScrollBar()->setValue(0);
    else
        text_->scrollToAnchor(abschnitt);
    // As a fallback the top of the view is recorded; a found anchor overrides it.
    ObenMerken();
    if (const int anker = ankerPosition(text_->document(), abschnitt); anker >= 0)
        obenPosition_ = anker;  // the heading itself, not the margin above it
    return true;
}

void THilfefenster::ObenMerken()
{
    // cursorForPosition takes viewport coordinates, so 0,0 is the start of the first visible line.
    obenPosition_ = text_->cursorForPosition(QPoint(0, 0)).position();
}

bool THilfefenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // One restore is pending at a time: positionHalten_ stops further resizes from queuing another
    // until it has run.
    if (objekt == text_->viewport() && ereignis->type() == QEvent::Resize && !positionHalten_) {
        // The new width lays the page out anew; then the remembered line goes back to the top.
        positionHalten_ = true;
        // Deferred with a zero timer so the document is laid out for the new width before its
        // coordinates are read.
        QTimer::singleShot(0, this, [this] {
            QTextCursor oben(text_->document());
            oben.setPosition(obenPosition_);
            QScrollBar* leiste = text_->verticalScrollBar();
            leiste->setValue(leiste->value() + text_->cursorRect(oben).top());
            positionHalten_ = false;
        });
    }
    // The event is not consumed; the viewport still handles the resize.
    return QWidget::eventFilter(objekt, ereignis);
}

void THilfefenster::Suchen(bool rueckwaerts)
{
    const QString wort = suche_->text();
    if (wort.isEmpty())
        return;
    const QTextDocument::FindFlags richtung = rueckwaerts ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // A new search starts where the reader is, not at the top of the page.
    if (!text_->textCursor().hasSelection())
        text_->setTextCursor(text_->cursorForPosition(QPoint(0, 0)));
    // find goes on from the current cursor and selects the hit, so a repeated search moves on from
    // the last hit.
    if (text_->find(wort, richtung))
        return;
    // Past the end: once more from the other end of the page.
    QTextCursor anfang = text_->textCursor();
    anfang.movePosition(rueckwaerts ? QTextCursor::End : QTextCursor::Start);
    text_->setTextCursor(anfang);
    // The second pass starts at the page's other end; only when it fails too is the reader told
    // the word is absent.
    if (!text_->find(wort, richtung))
        meldeHinweis(u"\"" + wort + u"\" steht nicht auf der Hilfeseite.");
}
