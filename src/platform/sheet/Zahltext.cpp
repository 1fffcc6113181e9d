/*
 * Converts between numbers and their German text form. leseTextzahl accepts a text only if all of
 * it matches the pattern, then strips the thousands points and turns the comma into a point.
 * zahlAlsText writes 15 significant digits and avoids E notation where the size of the number
 * allows.
 */
#include "Zahltext.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

std::optional<double> leseTextzahl(const QString& text)
{
    static const QRegularExpression muster(
        QStringLiteral("^\\s*[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)?(,\\d*)?\\s*$"));
    static const QRegularExpression ziffer(QStringLiteral("\\d"));
    const QString t = text.trimmed();
    if (t.isEmpty() || !muster.match(t).hasMatch() || !t.contains(ziffer))
        return std::nullopt;
    QString c = t;
    c.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double wert = c.toDouble(&ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

QString zahlAlsText(double wert)
{
    QString text = QString::number(wert, 'g', 15);
    if (text.contains(u'e')) {
        const double betrag = std::fabs(wert);
        if (betrag >= 1e-6 && betrag < 1e15) {
            // 'g' falls back to E notation for small values, e.g. 0.00001 as "1e-05". Fixed
            // notation with 15 - (-4) = 19 decimals, trimmed, gives "0,00001".
            text = QString::number(wert, 'f', 15 - std::min(int(std::floor(std::log10(betrag))) + 1, 15));
            if (text.contains(u'.')) {
                while (text.endsWith(u'0'))
                    text.chop(1);
                if (text.endsWith(u'.'))
                    text.chop(1);
            }
        } else {
            text.replace(u'e', u'E');
        }
    }
    return text.replace(u'.', u',');
}
