/*
 * Keeps the stored text and the editor's rendering of it; text() returns the original while they
 * match, else the edit with the stored line ends.
 */
#include "platform/widgets/Mehrzeilenfeld.h"

void Mehrzeilenfeld::zeige(const QString& gespeichert)
{
    setPlainText(gespeichert);
    gespeichert_ = gespeichert;
    gezeigt_ = toPlainText();
}

QString Mehrzeilenfeld::text() const
{
    const QString jetzt = toPlainText();
    if (jetzt == gezeigt_)
        return gespeichert_;
    if (gespeichert_.contains(u"\r\n"))
        return QString(jetzt).replace(u'\n', QStringLiteral("\r\n"));
    return jetzt;
}
