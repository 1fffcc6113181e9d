/*
 * Find and replace dialog over an RtfEditor. The same dialog serves both commands: zeigeSuchen
 * hides the replacement field and its buttons, and zeigeErsetzen shows them again. Each button
 * calls a method that passes the search text and the flags from optionen to the editor's
 * sucheWeiter or ersetzeAlle. When there is no match, nichtGefunden shows the message. The dialog
 * is shown non-modally and stays open until "Schließen".
 */
#include "platform/richtext/SuchenDialog.h"

#include "platform/core/Meldung.h"
#include "platform/richtext/RtfEditor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SuchenDialog::SuchenDialog(RtfEditor* editor, QWidget* eltern)
    : QDialog(eltern),
      m_editor(editor),
      m_suchtext(new QLineEdit(this)),
      m_ersatzBeschriftung(new QLabel(QStringLiteral("Ersetzen &durch:"), this)),
      m_ersatz(new QLineEdit(this)),
      m_grossKlein(new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this)),
      m_ganzeWoerter(new QCheckBox(QStringLiteral("Nur ganze &Wörter"), this))
{
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("&Suchen nach:"), m_suchtext);
    felder->addRow(m_ersatzBeschriftung, m_ersatz);
    // Makes the Alt+D mnemonic go to the replacement field; the search row's label gets its buddy
    // from addRow.
    m_ersatzBeschriftung->setBuddy(m_ersatz);

    // The buttons stand in a column to the right of the fields.
    auto* knoepfe = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* weiter = knoepfe->addButton(QStringLiteral("&Weitersuchen"), QDialogButtonBox::ActionRole);
    m_ersetzen = knoepfe->addButton(QStringLiteral("&Ersetzen"), QDialogButtonBox::ActionRole);
    m_alleErsetzen = knoepfe->addButton(QStringLiteral("&Alle ersetzen"), QDialogButtonBox::ActionRole);
    // Its rejected signal hides the dialog through reject.
    knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    // Enter in a field searches again.
    weiter->setDefault(true);
    connect(weiter, &QPushButton::clicked, this, &SuchenDialog::weitersuchen);
    connect(m_ersetzen, &QPushButton::clicked, this, &SuchenDialog::ersetzen);
    connect(m_alleErsetzen, &QPushButton::clicked, this, &SuchenDialog::alleErsetzen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(m_grossKlein);
    links->addWidget(m_ganzeWoerter);
    links->addStretch();
    auto* ganz = new QHBoxLayout(this);
    ganz->addLayout(links);
    ganz->addWidget(knoepfe);
}

void SuchenDialog::zeigeSuchen()
{
    setWindowTitle(QStringLiteral("Suchen"));
    // The dialog is reused, so each command must set which replace widgets are visible.
    for (QWidget* w : {static_cast<QWidget*>(m_ersatzBeschriftung), static_cast<QWidget*>(m_ersatz),
                       static_cast<QWidget*>(m_ersetzen), static_cast<QWidget*>(m_alleErsetzen)})
        w->hide();
    show();
    // Lets the user type the search text at once.
    m_suchtext->setFocus();
}

void SuchenDialog::zeigeErsetzen()
{
    setWindowTitle(QStringLiteral("Ersetzen"));
    for (QWidget* w : {static_cast<QWidget*>(m_ersatzBeschriftung), static_cast<QWidget*>(m_ersatz),
                       static_cast<QWidget*>(m_ersetzen), static_cast<QWidget*>(m_alleErsetzen)})
        w->show();
    show();
    m_suchtext->setFocus();
}

bool SuchenDialog::weitersuchen()
{
    // sucheWeiter reports whether it found and selected a match.
    if (m_editor->sucheWeiter(m_suchtext->text(), optionen()))
        return true;
    nichtGefunden();
    return false;
}

// Replaces the selected match, if the selection is one, and selects the next.
bool SuchenDialog::ersetzen()
{
    QTextCursor auswahl = m_editor->textCursor();
    const Qt::CaseSensitivity gross = m_grossKlein->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only case is compared here, not whole words. When the selection is not the search text, this
    // only searches, so the next click does the replacing.
    if (!auswahl.hasSelection() || auswahl.selectedText().compare(m_suchtext->text(), gross) != 0)
        return weitersuchen();
    // Inserting over a selection replaces it.
    auswahl.insertText(m_ersatz->text());
    // The editor's caret moves past the new text, so the following search starts after it.
    m_editor->setTextCursor(auswahl);
    // A replacement counts as done even when no further match follows; no message is shown then.
    m_editor->sucheWeiter(m_suchtext->text(), optionen());
    return true;
}

int SuchenDialog::alleErsetzen()
{
    const int anzahl = m_editor->ersetzeAlle(m_suchtext->text(), m_ersatz->text(), optionen());
    // Nothing replaced at all is reported like a failed search.
    if (anzahl == 0)
        nichtGefunden();
    return anzahl;
}

void SuchenDialog::setzeSuchtext(const QString& text)
{
    m_suchtext->setText(text);
}

void SuchenDialog::setzeErsatz(const QString& text)
{
    m_ersatz->setText(text);
}

bool SuchenDialog::hatSuchtext() const
{
    return !m_suchtext->text().isEmpty();
}

QTextDocument::FindFlags SuchenDialog::optionen() const
{
    // With neither box checked, the flags stay empty: the search ignores case and matches parts of
    // words.
    QTextDocument::FindFlags flags;
    if (m_grossKlein->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_ganzeWoerter->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

void SuchenDialog::nichtGefunden()
{
    meldeHinweis(QStringLiteral("Das gesuchte Element konnte nicht gefunden werden."),
                 QStringLiteral("Suche abgeschlossen"));
}
