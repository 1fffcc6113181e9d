// Rounding, arithmetic, dates and texts.

#include "Funktionen.h"

#include "platform/core/Datum.h"
#include "platform/sheet/Zahlenformat.h"
#include "platform/sheet/Zahltext.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

// Dates are serial numbers counted in days from 30.12.1899, as in the
// files: 1 is 31.12.1899, 45658 is 01.01.2025.
const QDate nulltag(1899, 12, 30);

double serienzahl(const QDate& tag)
{
    // Example: 31.12.1899 gives 1 and 30.12.1899 gives 0; earlier days give negative numbers.
    return double(nulltag.daysTo(tag));
}

std::optional<QDate> tagAus(double zahl)
{
    // Negative numbers and numbers past the bound have no day. A fraction is dropped by floor, so
    // 1.75 is still 31.12.1899.
    if (zahl < 0 || zahl > 2958465)  // 31.12.9999
        return std::nullopt;
    return nulltag.addDays(qint64(std::floor(zahl)));
}

// A format as German spreadsheet programs take it in TEXT: "#.##0,00",
// "0,0%", "TT.MM.JJJJ". Points and commas are swapped into the file
// notation the number formats read.
QString alsDateinotation(const QString& muster)
{
    // Example: "#.##0,00" becomes "#,##0.00". Text in quotes and the character after a backslash
    // are copied unchanged, and so are the quote marks themselves.
    QString aus;
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        if (c == u'"')
            inAnfuehrung = !inAnfuehrung;
        if (!inAnfuehrung && c == u'\\' && i + 1 < muster.size()) {
            aus += c;
            aus += muster[++i];
        } else if (!inAnfuehrung && c == u'.') {
            aus += u',';
        } else if (!inAnfuehrung && c == u',') {
            aus += u'.';
        } else {
            aus += c;
        }
    }
    return aus;
}

bool istDatumsmuster(const QString& muster)
{
    // Quoted text is removed first, so literal text in quotes cannot make a number format a date.
    // Only T, J, D and Y mark a date, in either case; M alone leaves the pattern a number format.
    QString ohneText = muster;
    ohneText.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
    return ohneText.contains(QRegularExpression(QStringLiteral("[TtJjDdYy]")));
}

// Days, months and years: T/D, M, J/Y in runs as long as the pattern has them.
QString datumText(const QDate& tag, const QString& muster)
{
    QString aus;
    for (qsizetype i = 0; i < muster.size();) {
        // Each run of one letter, compared without case, is taken as a whole. Example: for
        // 05.03.2025, "TT.MM.JJJJ" gives "05.03.2025" and "T.M.JJ" gives "5.3.25".
        const QChar c = muster[i].toUpper();
        qsizetype n = 1;
        while (i + n < muster.size() && muster[i + n].toUpper() == c)
            ++n;
        if (c == u'T' || c == u'D')
            aus += n >= 2 ? QStringLiteral("%1").arg(tag.day(), 2, 10, QChar(u'0')) : QString::number(tag.day());
        else if (c == u'M')
            aus += n >= 2 ? QStringLiteral("%1").arg(tag.month(), 2, 10, QChar(u'0')) : QString::number(tag.month());
        else if (c == u'J' || c == u'Y')
            aus += n <= 2 ? QStringLiteral("%1").arg(tag.year() % 100, 2, 10, QChar(u'0')) : QString::number(tag.year());
        else if (c == u'"') {
            // Quoted text is copied without its quotes, and an unclosed quote runs to the end of
            // the pattern.
            const qsizetype ende = muster.indexOf(u'"', i + 1);
            aus += muster.mid(i + 1, (ende < 0 ? muster.size() : ende) - i - 1);
            i = ende < 0 ? muster.size() : ende + 1;
            continue;
        } else
            aus += muster.mid(i, n);
        i += n;
    }
    return aus;
}

}  // namespace

Wert Funktionen::runden(const QVector<Argument>& argumente, Funktion art) const
{
    double zahl = 0;
    double stellen = 0;
    if (auto f = zahlVon(argumente.value(0), zahl))
        return *f;
    if (auto f = zahlVon(argumente.value(1), stellen))
        return *f;
    // Places beyond ±300 return the number unchanged.
    if (std::fabs(stellen) > 300)
        return zahl;
    // Spreadsheets round the decimal value the user sees: 2.675 is
    // 2.67499999… in binary, yet rounds to 2.68. Fifteen significant digits
    // undo the binary representation.
    const double faktor = std::pow(10.0, std::trunc(stellen));
    // Example ROUND(2.675;2): 267.4999… printed with 15 digits is 267.5, std::round gives 268, and
    // divided by 100 that is 2.68. Negative places scale down: ROUND(1234;−1) goes 123.4, 123,
    // 1230.
    const double skaliert = QString::number(zahl * faktor, 'g', 15).toDouble();
    double ganz;
    // Rounding works on the absolute value and copysign restores the sign, so ROUNDUP(−2.1;0) is
    // −3, away from zero.
    if (art == Funktion::Aufrunden)
        ganz = std::ceil(std::fabs(skaliert));
    else if (art == Funktion::Abrunden)
        ganz = std::floor(std::fabs(skaliert));
    else
        ganz = std::round(std::fabs(skaliert));  // halves away from zero
    return pruefeZahl(std::copysign(ganz, skaliert) / faktor);
}

Wert Funktionen::rechne(Funktion f, const QVector<Argument>& argumente) const
{
    double x = 0;
    if (auto fehler = zahlVon(argumente.value(0), x))
        return *fehler;
    switch (f) {
    // INT floors, so INT(−1.5) is −2.
    case Funktion::Ganzzahl: return std::floor(x);
    case Funktion::Abs: return std::fabs(x);
    case Funktion::Wurzel: return x < 0 ? Wert(Fehler::Zahl) : Wert(std::sqrt(x));
    default: break;
    }
    double y = 0;
    if (auto fehler = zahlVon(argumente.value(1), y))
        return *fehler;
    if (f == Funktion::Rest) {
        if (y == 0)
            return Fehler::DivNull;
        // The result takes the sign of the divisor: MOD(−7;3) is −7 − 3·(−3) = 2.
        const double rest = x - y * std::floor(x / y);
        // What is left of the binary error of x/y: MOD(0.3;0.1) is 0, not 0.0999…
        return std::fabs(rest - y) < std::fabs(y) * 1e-14 ? 0.0 : pruefeZahl(rest);
    }
    // POWER: 0^0 gives #NUM! and 0 to a negative power #DIV/0!. A negative base with a fractional
    // exponent gives NaN, which pruefeZahl turns into #NUM!.
    if (x == 0 && y == 0)
        return Fehler::Zahl;
    if (x == 0 && y < 0)
        return Fehler::DivNull;
    return pruefeZahl(std::pow(x, y));
}

Wert Funktionen::datumsfunktion(Funktion f, const QVector<Argument>& argumente) const
{
    if (f == Funktion::Heute)
        return serienzahl(QDate::currentDate());
    if (f == Funktion::Datum) {
        // Each of the three arguments must read as a number; the first one that fails returns its
        // error.
        double j = 0, m = 0, t = 0;
        for (auto [arg, ziel] : {std::pair{0, &j}, std::pair{1, &m}, std::pair{2, &t}})
            if (auto fehler = zahlVon(argumente.value(arg), *ziel))
                return *fehler;
        j = std::trunc(j);
        if (j < 0 || j >= 10000)
            return Fehler::Zahl;
        // Years 0 to 1899 count from 1900: DATE(25;1;1) is 01.01.1925.
        if (j < 1900)
            j += 1900;
        // Month and day are bounded before they are converted to integers.
        if (std::fabs(m) > 120000 || std::fabs(t) > 3e6)
            return Fehler::Zahl;
        // Months and days beyond their ranges roll over: DATE(2024;13;1) is 01.01.2025, and day 0
        // is the last day of the month before. Dates before the zero day or after 9999 give #NUM!.
        const QDate tag = QDate(int(j), 1, 1).addMonths(int(std::trunc(m)) - 1).addDays(qint64(std::trunc(t)) - 1);
        if (!tag.isValid() || tag < nulltag || tag.year() > 9999)
            return Fehler::Zahl;
        return serienzahl(tag);
    }
    // YEAR, MONTH, DAY also read the dates this system keeps as texts.
    const Wert w = einzelwert(argumente.value(0));
    if (w.istFehler())
        return w;
    std::optional<QDate> tag;
    // A text the date reader accepts is read as a date. Otherwise the value must convert with
    // alsZahl, and a serial number outside the bounds gives #NUM!.
    if (w.istText() && datum::lese(w.text()))
        tag = datum::lese(w.text());
    else if (const auto z = alsZahl(w))
        tag = tagAus(*z);
    else
        return Fehler::Wert;
    if (!tag)
        return Fehler::Zahl;
    return f == Funktion::Jahr ? tag->year() : f == Funktion::Monat ? tag->month() : tag->day();
}

Wert Funktionen::textformat(const Argument& wertArg, const Argument& formatArg) const
{
    const Wert w = einzelwert(wertArg);
    if (w.istFehler())
        return w;
    QString muster;
    if (auto f = textVon(formatArg, muster))
        return *f;
    // A text value is read only as a number text. Values that are no number come back as text:
    // texts unchanged, anything else in its alsText form, such as "WAHR".
    const auto zahl = w.istText() ? leseTextzahl(w.text()) : alsZahl(w);
    if (!zahl)
        return w.istText() ? w : Wert(alsText(w));
    if (istDatumsmuster(muster)) {
        const auto tag = tagAus(*zahl);
        return tag ? Wert(datumText(*tag, muster)) : Wert(Fehler::Wert);
    }
    // The number formats round halves to even as this system does
    // everywhere; TEXT rounds them away from zero as spreadsheets do.
    const QString datei = alsDateinotation(muster);
    // The places to round to are the 0s and #s after the decimal point, plus two for a percent
    // sign. Example: "0,0%" becomes "0.0%" with 3 places, so 0.12345 rounds to 0.123 before it is
    // shown as a percentage.
    const qsizetype punkt = datei.indexOf(u'.');
    int stellen = datei.contains(u'%') ? 2 : 0;
    if (punkt >= 0)
        for (QChar c : QStringView(datei).mid(punkt + 1))
            stellen += (c == u'0' || c == u'#') ? 1 : 0;
    const double faktor = std::pow(10.0, stellen);
    const double skaliert = QString::number(*zahl * faktor, 'g', 15).toDouble();
    return Zahlenformat::stelleDar(Wert(std::copysign(std::round(std::fabs(skaliert)), skaliert) / faktor), datei).text;
}

Wert Funktionen::textfunktion(Funktion f, const QVector<Argument>& argumente) const
{
    if (f == Funktion::Verketten) {
        QString ganz;
        for (const Argument& a : argumente) {
            QString teil;
            if (auto fehler = textVon(a, teil))
                return *fehler;
            ganz += teil;
        }
        return ganz;
    }
    QString text;
    if (auto fehler = textVon(argumente.value(0), text))
        return *fehler;
    switch (f) {
    case Funktion::Laenge: return int(text.size());
    case Funktion::Gross: return text.toUpper();
    case Funktion::Klein: return text.toLower();
    case Funktion::Glaetten: {
        // Blanks at both ends go, runs of blanks inside shrink to one.
        QString aus;
        // A blank is kept only right after a non-blank, so leading blanks go and runs inside
        // shrink to one. A single trailing blank can remain and is chopped. Example: "  a  b "
        // gives "a b".
        for (QChar c : text)
            if (c != u' ' || (!aus.isEmpty() && !aus.endsWith(u' ')))
                aus += c;
        if (aus.endsWith(u' '))
            aus.chop(1);
        return aus;
    }
    default: break;
    }
    double n = 1;
    if (f == Funktion::Teil) {
        double anfang = 0;
        if (auto fehler = zahlVon(argumente.value(1), anfang))
            return *fehler;
        if (auto fehler = zahlVon(argumente.value(2), n))
            return *fehler;
        // Example: MID("Hallo";2;3) is "all". A start past the end gives an empty text, and a
        // start below 1 or a negative length gives #VALUE!.
        anfang = std::trunc(anfang);
        n = std::trunc(n);
        if (anfang < 1 || n < 0)
            return Fehler::Wert;
        if (anfang > text.size())
            return QString();
        return text.mid(qsizetype(anfang) - 1, qsizetype(std::min(n, double(text.size()))));
    }
    // LEFT and RIGHT take one character when the count is left out, and a count past the length
    // takes the whole text.
    if (argumente.size() > 1)
        if (auto fehler = zahlVon(argumente[1], n))
            return *fehler;
    n = std::trunc(n);
    if (n < 0)
        return Fehler::Wert;
    const qsizetype anzahl = qsizetype(std::min(n, double(text.size())));
    return f == Funktion::Links ? text.left(anzahl) : text.right(anzahl);
}
