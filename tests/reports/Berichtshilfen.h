#pragma once
// What the report tests share: the bank's settings with the shipped
// templates, the progress recorded, and the text of a PDF as pdftotext
// reads it, page by page, and of a viewer as it lays out its pages.

#include "FortschrittsRekorder.h"
#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QProcess>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>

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

// One text per page of a viewer in page view, each line on the page its
// layout put it on, a row of a table set as rows as its cells' text; blanks
// and line breaks folded to single blanks as in pdfSeiten.
inline QStringList ansichtSeiten(const RtfEditor& ansicht)
{
    QTextDocument& dokument = *ansicht.document();
    const double hoehe = dokument.pageSize().height();
    QStringList seiten(dokument.pageCount());
    const auto* zeilen = dokument.findChild<Tabellenzeilen*>();
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine zeile = layout.lineAt(i);
            const int seite = int((layout.position().y() + zeile.y()) / hoehe);
            for (int p = zeile.textStart(); p < zeile.textStart() + zeile.textLength(); ++p) {
                const QChar zeichen = block.text().at(p);
                seiten[seite] += zeichen == QChar::ObjectReplacementCharacter && zeilen
                                     ? u' ' + zeilen->text(block.position() + p) + u' '
                                     : QString(zeichen);
            }
            seiten[seite] += u' ';
        }
    }
    for (QString& s : seiten)
        s = s.simplified();
    return seiten;
}
