#include "platform/widgets/Fenster.h"

#include "platform/core/Programmdateien.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTranslator>
#include <QPalette>
#include <QUrl>
#include <QWidget>

QColor AusWindowsFarbe(int wert)
{
    return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}

int AlsWindowsFarbe(const QColor& farbe)
{
    return farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16);
}

void SetzeHintergrundfarbe(QWidget* fenster, int wert)
{
    QPalette palette = fenster->palette();
    palette.setColor(QPalette::Window, AusWindowsFarbe(wert));
    fenster->setPalette(palette);
    fenster->setAutoFillBackground(true);
}

void HilfeOeffnen()
{
    const QString seite = Programmdatei(QStringLiteral("Hilfe/index.html"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(seite));
}

QLineEdit* Passwortfeld(QWidget* eltern)
{
    auto* feld = new QLineEdit(eltern);
    feld->setEchoMode(QLineEdit::Password);
    // The styles draw a bullet of their own choice; the users know the star.
    feld->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return feld;
}

void DeutscheQtDialoge()
{
    auto* uebersetzer = new QTranslator(QCoreApplication::instance());
    if (uebersetzer->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzer);
}
