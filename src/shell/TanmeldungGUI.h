#pragma once
// The login: name and password of a user of the table `anwender`. The dialog
// closes with Accepted once the user is logged in; "Abbrechen", Escape and
// Alt+F4 close it with Rejected, after which the program ends. Wrong
// entries, a double login and failures keep it open with their message.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TanmeldungGUI : public QDialog {
    Q_OBJECT

public:
    // Fills in the last user who logged in on this computer.
    explicit TanmeldungGUI(QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void AnmeldenClick();

    QLineEdit* User;
    QLineEdit* passwort;
    QPushButton* LMDButton1;  // "Anmelden"
    QPushButton* LMDButton2;  // "Abbrechen"
};
