#pragma once
// What the report tests share: the bank's settings with the shipped
// templates, the progress recorded, and the text of a PDF as pdftotext
// reads it, page by page.

#include "FortschrittsRekorder.h"
#include "domain/Anwender.h"
#include "domain/Einstellungen.h"

#include <QProcess>
#include <QStringList>

// The demo user with the settings of the database, the template folder
// the source tree's.
inline void BankeinstellungenLaden()
{
    SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
    Einstellungen().SetPfad(QStringLiteral(DOMARO_VORLAGEN));
}

// One text per page, blanks and line breaks folded to single blanks.
inline QStringList pdfSeiten(const QString& pdf)
{
    QProcess lesen;
    lesen.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    lesen.waitForFinished();
    QStringList seiten = QString::fromUtf8(lesen.readAllStandardOutput()).split(u'\f');
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    for (QString& s : seiten)
        s = s.simplified();
    return seiten;
}
