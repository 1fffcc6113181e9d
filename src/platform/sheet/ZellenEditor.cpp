#include "ZellenEditor.h"

#include <QKeyEvent>

ZellenEditor::ZellenEditor(QWidget* eltern) : QLineEdit(eltern)
{
    setFrame(false);
    hide();
}

bool ZellenEditor::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab) {
            Q_EMIT beendet(taste->key() == Qt::Key_Tab ? Ende::Tab : Ende::ZurueckTab);
            return true;
        }
    }
    // Escape must end the entry, not close the dialog around the grid.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void ZellenEditor::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Q_EMIT beendet(Ende::Enter); return;
    case Qt::Key_Up: Q_EMIT beendet(Ende::Hoch); return;
    case Qt::Key_Down: Q_EMIT beendet(Ende::Runter); return;
    case Qt::Key_Escape: Q_EMIT abgebrochen(); return;
    default: QLineEdit::keyPressEvent(e);
    }
}

// The entry ends where the clerk goes on elsewhere. A popup, another window
// in front or the menu bar that Alt alone opens leave it open: the focus
// comes back to it.
void ZellenEditor::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const Qt::FocusReason grund = e->reason();
    if (isVisible() && grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason
        && grund != Qt::MenuBarFocusReason)
        Q_EMIT beendet(Ende::Fokus);
}
