#include "platform/widgets/Hilfefenster.h"

#include "platform/core/Meldung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QToolButton* werkzeug(const QString& text, const QString& tipp, QWidget* eltern)
{
    auto* k = new QToolButton(eltern);
    k->setText(text);
    k->setToolTip(tipp);
    k->setAutoRaise(true);
    return k;
}

}  // namespace

QString Hilfeseite()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Hilfe/index.html"));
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
    new QShortcut(QKeySequence::Find, this, [this] {
        suche_->setFocus();
        suche_->selectAll();
    });
    new QShortcut(QKeySequence::FindNext, this, [this] { Suchen(false); });
    new QShortcut(QKeySequence::FindPrevious, this, [this] { Suchen(true); });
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
    return true;
}

void THilfefenster::Suchen(bool rueckwaerts)
{
    const QString wort = suche_->text();
    if (wort.isEmpty())
        return;
    const QTextDocument::FindFlags richtung = rueckwaerts ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (text_->find(wort, richtung))
        return;
    // Past the end: once more from the other end of the page.
    QTextCursor anfang = text_->textCursor();
    anfang.movePosition(rueckwaerts ? QTextCursor::End : QTextCursor::Start);
    text_->setTextCursor(anfang);
    if (!text_->find(wort, richtung))
        meldeHinweis(u"\"" + wort + u"\" steht nicht auf der Hilfeseite.");
}
