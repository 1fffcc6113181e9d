/*
 * Runs the dialog that edits the letterhead contact lines. The constructor loads the stored lines
 * from BriefkopfLesen into one plain-text box. TextGeaendert takes back any edit that would exceed
 * BriefkopfZeilen lines, using letzterText_ as the last accepted text. OkButClick hands the padded
 * Zeilen() to both BriefkopfSchreiben and the settings. reject asks for confirmation only when
 * geaendert_ shows that an accepted edit happened.
 */
#include "documents/TBriefkopfGUI.h"

#include "domain/Einstellungen.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Fenster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TBriefkopfGUI::TBriefkopfGUI(QWidget* eltern) : QDialog(eltern), text_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Briefkopfdaten editieren"));
    text_->setObjectName(QStringLiteral("Zeilen"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setTabChangesFocus(true);
    // Seven lines of the text box's font, without scrolling.
    const int zeile = text_->fontMetrics().lineSpacing();
    // Height is the line count times the font's line spacing, plus the top and bottom frame plus
    // 12 px. For example, a spacing of 16 and a frame of 1 give 7*16 + 2 + 12 = 126 px.
    text_->setFixedHeight(BriefkopfZeilen * zeile + 2 * text_->frameWidth() + 12);
    // The minimum width is 42 advances of the letter 'x' in the box's own font, so it scales with
    // that font.
    text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 42);

    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    // No button becomes the default when it has focus, so Return is not passed on to OK or
    // Abbrechen through the auto-default mechanism.
    for (QPushButton* k : {hilfe, ok, abbrechen})
        k->setAutoDefault(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(hilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(new QLabel(QStringLiteral("Kontaktzeilen im Briefkopf (höchstens sieben):"), this));
    aufbau->addWidget(text_);
    aufbau->addLayout(knoepfe);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());

    // A missing group is created with the sample lines first.
    text_->setPlainText(BriefkopfLesen(BriefkopfZeilen).join(QLatin1Char('\n')));
    // The baseline for TextGeaendert is taken after loading. The first edit is compared against
    // the loaded lines, not against an empty text.
    letzterText_ = text_->toPlainText();
    // Undo cannot step back past the loaded lines to an empty box.
    text_->document()->clearUndoRedoStacks();

    // This is connected only after the initial fill, so loading the stored lines never sets
    // geaendert_.
    connect(text_, &QPlainTextEdit::textChanged, this, &TBriefkopfGUI::TextGeaendert);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("einstellungen")); });
    connect(ok, &QPushButton::clicked, this, &TBriefkopfGUI::OkButClick);
    connect(abbrechen, &QPushButton::clicked, this, &TBriefkopfGUI::reject);
}

QStringList TBriefkopfGUI::Zeilen() const
{
    // Each newline starts a new entry, so a trailing newline yields an empty last line. Shorter
    // texts are padded with empty strings up to BriefkopfZeilen. Accepted edits never have more
    // lines than that.
    QStringList zeilen = text_->toPlainText().split(QLatin1Char('\n'));
    while (zeilen.size() < BriefkopfZeilen)
        zeilen.append(QString());
    return zeilen;
}

void TBriefkopfGUI::TextGeaendert()
{
    const QString neu = text_->toPlainText();
    // BriefkopfZeilen newlines mean one line too many. With seven newlines the text has eight
    // lines.
    if (neu.count(QLatin1Char('\n')) >= BriefkopfZeilen) {
        // The caret goes back to where the refused input began.
        const int position = text_->textCursor().position() - int(neu.size() - letzterText_.size());
        // Without the blocker, setPlainText would emit textChanged and re-enter this method.
        const QSignalBlocker sperre(text_);
        text_->setPlainText(letzterText_);
        QTextCursor caret = text_->textCursor();
        caret.setPosition(qBound(0, position, int(letzterText_.size())));
        text_->setTextCursor(caret);
        return;
    }
    letzterText_ = neu;
    geaendert_ = true;
}

void TBriefkopfGUI::OkButClick()
{
    const QStringList zeilen = Zeilen();
    // The padded list is used, so every one of the BriefkopfZeilen lines is passed, empty ones
    // included.
    BriefkopfSchreiben(zeilen);
    Einstellungen().SetBriefkopf(zeilen);
    accept();
}

void TBriefkopfGUI::reject()
{
    // Without an accepted edit the dialog closes at once. Answering no to the question returns and
    // keeps the dialog open.
    if (geaendert_
        && !frageJaNein(QStringLiteral("Sie beenden Ihre Eingaben ohne zu speichern.\nMöchten Sie wirklich fortfahren?"),
                        QStringLiteral("Achtung!"), Nein))
        return;
    QDialog::reject();
}
