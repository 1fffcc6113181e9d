#pragma once
// Prints name Arial (and Times New Roman); where page breaks and lines are
// checked, the test must measure the program, not the fonts a machine happens
// to have. Debian gives both names fonts of the same metrics
// (fonts-liberation2, through fontconfig's metric aliases); any other family
// moves every line, so such a test stops at once and says why.

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <QTest>

namespace schriften {

// The families with the same widths as the one a print names.
inline QStringList gleichBreit(const QString& familie)
{
    if (familie == u"Arial")
        return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    if (familie == u"Times New Roman")
        return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")};
    return {familie};
}

// The family the program sets text in when it asks for `familie`; empty
// when that is one of the same metrics, else the message for the test.
inline QString abweichung(const QString& familie)
{
    const QString gesetzt = QFontInfo(QFont(familie)).family();
    if (gleichBreit(familie).contains(gesetzt))
        return {};
    return QStringLiteral("%1 wird hier als „%2“ gesetzt; die Prüfung der Seiten braucht %1 oder eine "
                          "Schrift mit denselben Maßen (%3, Debian-Paket fonts-liberation2).")
        .arg(familie, gesetzt, gleichBreit(familie).mid(1).join(QStringLiteral(", ")));
}

}  // namespace schriften

// In initTestCase of a test that checks where lines and pages break.
#define PRUEFE_SCHRIFT(familie)                                                  \
    do {                                                                         \
        const QString abweichung_ = schriften::abweichung(QStringLiteral(familie)); \
        QVERIFY2(abweichung_.isEmpty(), qPrintable(abweichung_));                \
    } while (false)
