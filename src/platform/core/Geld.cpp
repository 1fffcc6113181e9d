/*
 * Money is kept as integer cents, and every share or rounding goes through teileHalbGerade, which
 * divides with halves to the even neighbour. cent is the one step from a double: it rounds by the
 * double's shortest decimal before scaling.
 */
#include "Geld.h"

#include "Zahlen.h"

#include <cmath>

namespace geld {

qint64 teileHalbGerade(qint64 zaehler, qint64 nenner)
{
    qint64 ganz = zaehler / nenner;
    qint64 rest = zaehler % nenner;
    // Division truncates towards zero; make the remainder non-negative so
    // that one rule serves both signs.
    if (rest < 0) {
        rest += nenner;
        --ganz;
    }
    const qint64 doppelt = 2 * rest;
    // Ties are decided on the floored quotient: 7 / 2 gives ganz 3, rest 1, doppelt 2 == 2, and 3
    // is odd, so the result is 4. For -5 / 2, ganz -2 and rest -1 become -3 and 1; -3 is odd, so
    // the result is -2.
    if (doppelt > nenner || (doppelt == nenner && ganz % 2 != 0))
        ++ganz;
    return ganz;
}

Cent cent(double betrag)
{
    return std::llround(zahlen::rundeHalbGerade(betrag, 2) * 100.0);
}

Cent anteil(Cent betrag, qint64 prozentHundertstel)
{
    // 2.1 % of 1000.00 € is 100000 * 210 / 10000 = 2100 cents, exactly 21.00 €.
    return teileHalbGerade(betrag * prozentHundertstel, 10000);
}

qint64 hundertstel(double prozent)
{
    return cent(prozent);
}

Cent aufEuro(Cent c)
{
    return teileHalbGerade(c, 100) * 100;
}

QString alsDezimaltext(Cent c)
{
    const qint64 betrag = c < 0 ? -c : c;
    QString text = QString::number(betrag / 100) + u'.' + QString::number(betrag % 100).rightJustified(2, u'0');
    return c < 0 ? u'-' + text : text;
}

}  // namespace geld
