#pragma once
// What poppler-utils read from a PDF: the output of a program, and the words
// of a page with their boxes in points from the top left.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdftest {

inline QString poppler(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Wort {
    QString text;
    double links;
    double oben;
    double rechts;
    double unten;
};

inline QList<Wort> worte(const QString& pdf, int seite = 1)
{
    static const QRegularExpression muster(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    const QString nummer = QString::number(seite);
    QList<Wort> liste;
    auto treffer = muster.globalMatch(poppler("pdftotext", {"-bbox", "-f", nummer, "-l", nummer, pdf, "-"}));
    while (treffer.hasNext()) {
        const auto m = treffer.next();
        liste.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    }
    return liste;
}

}  // namespace pdftest
