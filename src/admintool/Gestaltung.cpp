#include "admintool/Gestaltung.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

void setzeHintergrund(QWidget* fenster)
{
    QPalette palette = fenster->palette();
    palette.setColor(QPalette::Window, QColor(255, 251, 240));
    fenster->setPalette(palette);
    fenster->setAutoFillBackground(true);
}

QLineEdit* passwortfeld(QWidget* eltern)
{
    auto* feld = new QLineEdit(eltern);
    feld->setEchoMode(QLineEdit::Password);
    // The styles draw a bullet of their own choice; administrators know the star.
    feld->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return feld;
}
