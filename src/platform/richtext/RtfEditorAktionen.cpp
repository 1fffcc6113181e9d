/*
 * Creates the editor's menu and toolbar actions as children of this object, itself a child of the
 * editor, and wires each one to a QTextEdit slot, an RtfEditor formatting method or the search
 * dialog. zustandAktualisieren keeps their enabled and checked states in step with the editor's
 * selection, caret format, paragraph alignment and read-only flag. It runs once at construction
 * and again on each of the editor's selection, caret and format signals.
 */
#include "platform/richtext/RtfEditorAktionen.h"

#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/SuchenDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>

// With the editor as parent, this object and every action it owns are destroyed together with the
// editor.
RtfEditorAktionen::RtfEditorAktionen(RtfEditor* editor) : QObject(editor), m_editor(editor)
{
    m_suchen = new SuchenDialog(editor, editor);

    // Each action is created through neu, which parents it to this object; those given true are
    // checkable.
    rueckgaengig = neu(QStringLiteral("&Rückgängig"), QKeySequence::Undo);
    wiederholen = neu(QStringLiteral("&Wiederholen"), QKeySequence::Redo);
    ausschneiden = neu(QStringLiteral("&Ausschneiden"), QKeySequence::Cut);
    kopieren = neu(QStringLiteral("&Kopieren"), QKeySequence::Copy);
    einfuegen = neu(QStringLiteral("&Einfügen"), QKeySequence::Paste);
    loeschen = neu(QStringLiteral("&Löschen"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    allesMarkieren = neu(QStringLiteral("Alles &markieren"), QKeySequence::SelectAll);
    fett = neu(QStringLiteral("&Fett"), QKeySequence::Bold, true);
    kursiv = neu(QStringLiteral("&Kursiv"), QKeySequence::Italic, true);
    unterstrichen = neu(QStringLiteral("&Unterstrichen"), QKeySequence::Underline, true);
    links = neu(QStringLiteral("&Links ausrichten"), {}, true);
    zentriert = neu(QStringLiteral("&Zentriert"), {}, true);
    rechts = neu(QStringLiteral("&Rechts ausrichten"), {}, true);
    blocksatz = neu(QStringLiteral("&Blocksatz"), {}, true);
    farbe = neu(QStringLiteral("Schrift&farbe..."));
    seitenumbruchEinfuegen = neu(QStringLiteral("Seitenumbruch einfügen"));
    seitenumbruchEntfernen = neu(QStringLiteral("Seitenumbruch entfernen"));
    suchen = neu(QStringLiteral("Su&chen..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    weitersuchen = neu(QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3));
    ersetzen = neu(QStringLiteral("Erset&zen"));

    // A QActionGroup is exclusive by default, so checking one alignment unchecks the other three.
    auto* ausrichtung = new QActionGroup(this);
    for (QAction* a : {links, zentriert, rechts, blocksatz})
        ausrichtung->addAction(a);

    connect(rueckgaengig, &QAction::triggered, editor, &QTextEdit::undo);
    connect(wiederholen, &QAction::triggered, editor, &QTextEdit::redo);
    connect(ausschneiden, &QAction::triggered, editor, &QTextEdit::cut);
    connect(kopieren, &QAction::triggered, editor, &QTextEdit::copy);
    connect(einfuegen, &QAction::triggered, editor, &QTextEdit::paste);
    // The cursor copy edits the editor's document directly; the action is only enabled when there
    // is a selection and the editor is writable.
    connect(loeschen, &QAction::triggered, editor, [editor] { editor->textCursor().removeSelectedText(); });
    connect(allesMarkieren, &QAction::triggered, editor, &QTextEdit::selectAll);
    // triggered(bool) passes the action's new checked state straight on as the on/off argument.
    connect(fett, &QAction::triggered, editor, &RtfEditor::setzeFett);
    connect(kursiv, &QAction::triggered, editor, &RtfEditor::setzeKursiv);
    connect(unterstrichen, &QAction::triggered, editor, &RtfEditor::setzeUnterstrichen);
    connect(links, &QAction::triggered, editor, [editor] { editor->setzeAusrichtung(Qt::AlignLeft); });
    connect(zentriert, &QAction::triggered, editor, [editor] { editor->setzeAusrichtung(Qt::AlignHCenter); });
    connect(rechts, &QAction::triggered, editor, [editor] { editor->setzeAusrichtung(Qt::AlignRight); });
    connect(blocksatz, &QAction::triggered, editor, [editor] { editor->setzeAusrichtung(Qt::AlignJustify); });
    connect(farbe, &QAction::triggered, editor, [editor] {
        // The colour dialog returns an invalid colour on cancel, which leaves the format
        // unchanged.
        const QColor gewaehlt = QColorDialog::getColor(editor->textColor(), editor, QStringLiteral("Schriftfarbe"));
        if (gewaehlt.isValid())
            editor->setzeFarbe(gewaehlt);
    });
    connect(seitenumbruchEinfuegen, &QAction::triggered, editor, &RtfEditor::fuegeSeitenumbruchEin);
    connect(seitenumbruchEntfernen, &QAction::triggered, editor, &RtfEditor::entferneSeitenumbruch);
    connect(suchen, &QAction::triggered, m_suchen, &SuchenDialog::zeigeSuchen);
    connect(ersetzen, &QAction::triggered, m_suchen, &SuchenDialog::zeigeErsetzen);
    // With no search text yet, F3 opens the search dialog instead of searching.
    connect(weitersuchen, &QAction::triggered, m_suchen, [this] {
        if (m_suchen->hatSuchtext())
            m_suchen->weitersuchen();
        else
            m_suchen->zeigeSuchen();
    });

    connect(editor, &QTextEdit::undoAvailable, rueckgaengig, &QAction::setEnabled);
    connect(editor, &QTextEdit::redoAvailable, wiederholen, &QAction::setEnabled);
    connect(editor, &QTextEdit::copyAvailable, this, &RtfEditorAktionen::zustandAktualisieren);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &RtfEditorAktionen::zustandAktualisieren);
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &RtfEditorAktionen::zustandAktualisieren);
    // The undo and redo signals fire only on change, so the starting state is read here once.
    rueckgaengig->setEnabled(editor->document()->isUndoAvailable());
    wiederholen->setEnabled(editor->document()->isRedoAvailable());
    zustandAktualisieren();
}

QAction* RtfEditorAktionen::neu(const QString& text, const QKeySequence& taste, bool umschaltbar)
{
    auto* aktion = new QAction(text, this);
    aktion->setShortcut(taste);
    aktion->setCheckable(umschaltbar);
    return aktion;
}

void RtfEditorAktionen::zustandAktualisieren()
{
    const QTextCursor cursor = m_editor->textCursor();
    const bool auswahl = cursor.hasSelection();
    // A read-only editor, as in the print image, disables every editing action; copying, searching
    // and find-next stay available.
    const bool schreibbar = !m_editor->isReadOnly();
    ausschneiden->setEnabled(auswahl && schreibbar);
    kopieren->setEnabled(auswahl);
    loeschen->setEnabled(auswahl && schreibbar);
    for (QAction* a : {einfuegen, fett, kursiv, unterstrichen, links, zentriert, rechts, blocksatz, farbe,
                       seitenumbruchEinfuegen, seitenumbruchEntfernen, ersetzen})
        a->setEnabled(schreibbar);

    const QTextCharFormat zeichen = m_editor->currentCharFormat();
    // Any weight from DemiBold (600) up counts as bold, so Bold (700) checks the action.
    fett->setChecked(zeichen.fontWeight() >= QFont::DemiBold);
    kursiv->setChecked(zeichen.fontItalic());
    unterstrichen->setChecked(zeichen.fontUnderline());
    // Only horizontal bits are kept, and AlignTrailing counts as right. An unset alignment (0) or
    // AlignLeft checks none of the three tests below.
    const Qt::Alignment a = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    zentriert->setChecked(a & Qt::AlignHCenter);
    rechts->setChecked(a & (Qt::AlignRight | Qt::AlignTrailing));
    blocksatz->setChecked(a & Qt::AlignJustify);
    // Left is set last, as the fallback when no other alignment matched.
    links->setChecked(!zentriert->isChecked() && !rechts->isChecked() && !blocksatz->isChecked());
}
