/*
 * Handles German number notation without the machine locale. rundeHalbGerade rounds by the digits
 * of the shortest decimal text of a double. formatiere reads a spreadsheet-style pattern with
 * zerlege, rounds with rundeHalbGerade, and writes ',' for decimals and gruppiere's '.' between
 * thousands. The readers drop every '.', turn ',' into '.', and let the C locale convert.
 */
#include "Zahlen.h"

#include <QLocale>
#include <cmath>

namespace zahlen {

double rundeHalbGerade(double wert, int stellen)
{
    // Non-finite values and negative places come back unchanged.
    if (!std::isfinite(wert) || stellen < 0)
        return wert;
    // The shortest decimal that reads back as `wert` is the number the
    // caller means: 2101.365 is a half cent, although its double lies a
    // little below. Rounding its digits decides halves by that decimal.
    const QString text = QString::number(std::fabs(wert), 'f', QLocale::FloatingPointShortest);
    const qsizetype punkt = text.indexOf(u'.');
    // Without a point, or with no more decimals than asked for, there is nothing to round: 2.1 to
    // two places is returned as it is.
    if (punkt < 0 || text.size() - punkt - 1 <= stellen)
        return wert;
    // ziffern holds the integer digits and the kept decimals without a point; rest holds the
    // digits dropped.
    QString ziffern = text.left(punkt) + text.mid(punkt + 1, stellen);
    const QStringView rest = QStringView(text).mid(punkt + 1 + stellen);
    bool auf = rest[0] > u'5';
    if (rest[0] == u'5') {
        // A 5 is a true half only when every digit after it is 0. For 2101.365 to two places,
        // ziffern is "210136" and rest is "5"; 6 is even, so 2101.36 stays. For 0.125, "012" ends
        // in 2 and gives 0.12.
        const bool genauHalb = rest.mid(1).count(u'0') == rest.size() - 1;
        auf = !genauHalb || ziffern.back().digitValue() % 2 != 0;
    }
    if (auf) {
        qsizetype i = ziffern.size() - 1;
        // Carries through nines: 9.995 to two places gives ziffern "999", which is rounded up
        // because 9 is odd; it becomes "000", then "1000", and the point makes it 10.00.
        while (i >= 0 && ziffern[i] == u'9')
            ziffern[i--] = u'0';
        if (i < 0)
            ziffern.prepend(u'1');
        else
            ziffern[i] = QChar(ziffern[i].unicode() + 1);
    }
    if (stellen > 0)
        ziffern.insert(ziffern.size() - stellen, u'.');
    // The C locale reads '.' as the decimal point whatever the machine's locale is.
    const double betrag = QLocale::c().toDouble(ziffern);
    return wert < 0 ? -betrag : betrag;
}

namespace {

struct Muster {
    bool gruppiert = false;
    int nachkomma = 0;
    bool pflichtstelle = false;  // a "0" before the decimal point
    bool prozent = false;
};

// "#,##0.00" gives gruppiert, pflichtstelle and two decimals. Grouping and the required digit are
// judged only before the point, while '%' counts anywhere, so "0%" has a required digit and a
// percent.
Muster zerlege(QStringView muster)
{
    Muster m;
    const qsizetype punkt = muster.indexOf(u'.');
    const QStringView vorne = punkt < 0 ? muster : muster.left(punkt);
    m.gruppiert = vorne.contains(u',');
    m.pflichtstelle = vorne.contains(u'0');
    m.prozent = muster.contains(u'%');
    if (punkt >= 0) {
        for (QChar c : muster.mid(punkt + 1))
            if (c == u'0' || c == u'#')
                ++m.nachkomma;
    }
    return m;
}

QString gruppiere(const QString& ziffern)
{
    QString aus;
    aus.reserve(ziffern.size() + ziffern.size() / 3);
    const qsizetype n = ziffern.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes before each group of three counted from the right: "1234567" becomes
        // "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            aus += u'.';
        aus += ziffern[i];
    }
    return aus;
}

}  // namespace

QString formatiere(double wert, QStringView muster)
{
    if (!std::isfinite(wert))
        return QString();
    const Muster m = zerlege(muster);
    // The value is scaled before rounding, so 0.021 with "0.00%" gives "2,10%".
    if (m.prozent)
        wert *= 100.0;
    double gerundet = rundeHalbGerade(wert, m.nachkomma);
    if (gerundet == 0.0)
        gerundet = 0.0;  // no "-0,00"
    QString text = QString::number(std::fabs(gerundet), 'f', m.nachkomma);
    QString ganz = text.section(u'.', 0, 0);
    QString bruch = m.nachkomma > 0 ? text.section(u'.', 1, 1) : QString();
    // With a pattern such as "#,####", a value that rounds to 0 loses its "0" and shows as an
    // empty text.
    if (ganz == u"0" && !m.pflichtstelle)
        ganz.clear();
    if (m.gruppiert)
        ganz = gruppiere(ganz);
    QString aus = ganz;
    if (m.nachkomma > 0)
        aus += u',' + bruch;
    // An empty integer part and no decimals left nothing, or only the comma; a percent pattern
    // still shows its sign.
    if (aus.isEmpty() || aus == u",")
        return m.prozent ? QStringLiteral("%") : QString();
    // The text was built from the absolute value, so the sign comes from the rounded value.
    if (gerundet < 0)
        aus.prepend(u'-');
    if (m.prozent)
        aus += u'%';
    return aus;
}

QString StripThousandsPoints(QString text)
{
    // Every point goes, wherever it stands: "1.5" becomes "15".
    text.remove(u'.');
    return text;
}

std::optional<double> leseZahl(const QString& text)
{
    QString t = StripThousandsPoints(text.trimmed());
    if (t.isEmpty())
        return std::nullopt;
    // After the points are removed, the comma becomes the C locale's decimal point: "1.500.000,5"
    // is read as 1500000.5.
    t.replace(u',', u'.');
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    // A non-finite result is refused like an unreadable text.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

std::optional<qint64> leseGanzzahl(const QString& text)
{
    // No comma is translated here, so "3,5" is refused; an empty text fails the conversion and
    // gives nothing.
    const QString t = StripThousandsPoints(text.trimmed());
    bool ok = false;
    const qint64 wert = QLocale::c().toLongLong(t, &ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

}  // namespace zahlen
