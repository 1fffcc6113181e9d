#pragma once
// The line editor over the active cell. It only reports how an entry ends;
// whether the entry is taken is the grid's business.

#include <QLineEdit>

class ZellenEditor : public QLineEdit {
    Q_OBJECT
public:
    enum class Ende { Enter, Tab, ZurueckTab, Hoch, Runter, Fokus };

    explicit ZellenEditor(QWidget* eltern);

Q_SIGNALS:
    void beendet(ZellenEditor::Ende wie);
    void abgebrochen();

protected:
    bool event(QEvent* e) override;  // Tab would otherwise move the focus
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
