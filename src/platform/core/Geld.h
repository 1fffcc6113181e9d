#pragma once
// Money in whole cents. Amounts are summed, shared out and rounded as
// integers, so that a half cent falls to the even neighbour by its decimal
// value and never by the binary form of a double.

#include <QString>
#include <QtGlobal>

namespace geld {

using Cent = qint64;

// The whole number nearest to zaehler / nenner, a half to the even
// neighbour. `nenner` must be positive.
qint64 teileHalbGerade(qint64 zaehler, qint64 nenner);

// The cents of an amount held as a double (read from the database or typed
// in): the decimal the double stands for, rounded to the cent with halves to
// even. 2101.365 gives 210136, 0.125 gives 12.
Cent cent(double betrag);
inline double euro(Cent c) { return double(c) / 100.0; }

// The share of `betrag` at a percentage given in hundredths of a percent
// (2.1 % is 210), to the cent with halves to even.
Cent anteil(Cent betrag, qint64 prozentHundertstel);
// A percentage such as 2.1 or 8.4 in hundredths (210, 840).
qint64 hundertstel(double prozent);

// Whole euros, a half euro to the even neighbour; the result is in cents.
Cent aufEuro(Cent c);

// The decimal text a statement binds: "182616.35", "-0.05".
QString alsDezimaltext(Cent c);

}  // namespace geld
