#include "Bankkonto.h"

namespace bankkonto {

namespace {

bool nurZiffern(QStringView text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString ohneFuehrendeNullen(QStringView ziffern)
{
    qsizetype i = 0;
    while (i < ziffern.size() && ziffern[i] == u'0')
        ++i;
    return ziffern.mid(i).toString();
}

}  // namespace

bool istBankleitzahl(const QString& text)
{
    return text.size() == 8 && nurZiffern(text);
}

QString ibanNormiert(const QString& iban)
{
    QString aus;
    aus.reserve(iban.size());
    for (const QChar c : iban)
        if (!c.isSpace())
            aus += c.toUpper();
    return aus;
}

QString ibanGegliedert(const QString& iban)
{
    const QString roh = ibanNormiert(iban);
    QString aus;
    for (qsizetype i = 0; i < roh.size(); i += 4) {
        if (i > 0)
            aus += u' ';
        aus += QStringView(roh).mid(i, 4);
    }
    return aus;
}

bool ibanGueltig(const QString& roh)
{
    const QString iban = ibanNormiert(roh);
    if (iban.size() != 22 || !iban.startsWith(u"DE") || !nurZiffern(QStringView(iban).mid(2)))
        return false;
    // The country and check digits go to the end, letters count as 10..35;
    // the remainder is taken digit by digit, so no number grows large.
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar c : umgestellt) {
        const int wert = c.isDigit() ? c.digitValue() : c.unicode() - u'A' + 10;
        rest = wert >= 10 ? (rest * 100 + wert) % 97 : (rest * 10 + wert) % 97;
    }
    return rest == 1;
}

std::optional<DeutschesKonto> deutschesKonto(const QString& roh)
{
    if (!ibanGueltig(roh))
        return std::nullopt;
    const QString iban = ibanNormiert(roh);
    return DeutschesKonto{iban.mid(4, 8), ohneFuehrendeNullen(QStringView(iban).mid(12))};
}

QString kontonummerNormiert(const QString& kontonummer)
{
    QString ziffern;
    for (const QChar c : kontonummer) {
        if (c == u'.' || c == u'-' || c.isSpace())
            continue;
        if (c < u'0' || c > u'9')
            return QString();
        ziffern += c;
    }
    return ohneFuehrendeNullen(ziffern);
}

}  // namespace bankkonto
