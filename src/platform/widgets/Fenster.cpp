#include "platform/widgets/Fenster.h"

#include "platform/core/Meldung.h"
#include "platform/widgets/Hilfefenster.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTranslator>
#include <QPalette>
#include <QPointer>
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
    const QColor grund = AusWindowsFarbe(wert);
    palette.setColor(QPalette::Window, grund);
    // The style's pale grey of disabled captions vanishes on the settings'
    // grey-blue: a grey darker (or lighter) than the background keeps
    // disabled menus, buttons and labels readable.
    const QColor gedimmt = grund.lightness() > 128 ? grund.darker(200) : grund.lighter(200);
    for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, rolle, gedimmt);
    fenster->setPalette(palette);
    fenster->setAutoFillBackground(true);
}

void HilfeOeffnen(const QString& abschnitt)
{
    static QPointer<THilfefenster> fenster;
    // A modal dialog blocks every window but its own children.
    QWidget* eltern = QApplication::activeModalWidget();
    if (fenster && fenster->parentWidget() != eltern)
        delete fenster;
    if (!fenster) {
        fenster = new THilfefenster(eltern);
        fenster->setAttribute(Qt::WA_QuitOnClose, false);
    }
    if (!fenster->ZeigeAbschnitt(abschnitt)) {
        meldeFehler(u"Die Hilfeseite " + Hilfeseite() + u" wurde nicht gefunden.");
        return;
    }
    fenster->showMaximized();
    fenster->raise();
    fenster->activateWindow();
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
