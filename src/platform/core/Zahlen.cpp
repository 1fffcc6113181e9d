#include "Zahlen.h"

#include <QLocale>
#include <cfenv>
#include <cmath>

namespace zahlen {

double rundeHalbGerade(double wert, int stellen)
{
    const double einheit = std::pow(10.0, -stellen);
    // nearbyint honours the rounding mode, which is to-nearest-even unless
    // someone changed it; say so explicitly rather than rely on it.
    const int alt = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double ganz = std::nearbyint(wert / einheit);
    std::fesetround(alt);
    return ganz * einheit;
}

namespace {

struct Muster {
    bool gruppiert = false;
    int nachkomma = 0;
    bool pflichtstelle = false;  // a "0" before the decimal point
    bool prozent = false;
};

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
    if (m.prozent)
        wert *= 100.0;
    double gerundet = rundeHalbGerade(wert, m.nachkomma);
    if (gerundet == 0.0)
        gerundet = 0.0;  // no "-0,00"
    QString text = QString::number(std::fabs(gerundet), 'f', m.nachkomma);
    QString ganz = text.section(u'.', 0, 0);
    QString bruch = m.nachkomma > 0 ? text.section(u'.', 1, 1) : QString();
    if (ganz == u"0" && !m.pflichtstelle)
        ganz.clear();
    if (m.gruppiert)
        ganz = gruppiere(ganz);
    QString aus = ganz;
    if (m.nachkomma > 0)
        aus += u',' + bruch;
    if (aus.isEmpty() || aus == u",")
        return m.prozent ? QStringLiteral("%") : QString();
    if (gerundet < 0)
        aus.prepend(u'-');
    if (m.prozent)
        aus += u'%';
    return aus;
}

QString StripThousandsPoints(QString text)
{
    text.remove(u'.');
    return text;
}

std::optional<double> leseZahl(const QString& text)
{
    QString t = StripThousandsPoints(text.trimmed());
    if (t.isEmpty())
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

std::optional<qint64> leseGanzzahl(const QString& text)
{
    const QString t = StripThousandsPoints(text.trimmed());
    bool ok = false;
    const qint64 wert = QLocale::c().toLongLong(t, &ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

}  // namespace zahlen
