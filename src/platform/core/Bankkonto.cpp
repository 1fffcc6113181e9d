/*
 * Checks and reshapes German bank data. Each IBAN function first normalises its input to upper
 * case without blanks. The mod-97 check and the split of a German IBAN into bank code and account
 * number both build on the local digit helpers. Typed account numbers are cleaned separately.
 */
#include "Bankkonto.h"

namespace bankkonto {

namespace {

// An empty text passes as digits only, so callers check the length themselves.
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
    // A text of zeros only yields an empty string.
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
    // The last group may be shorter: a 22-character IBAN gives five groups of four and one of two.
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
    // The IBAN needs 15 to 34 characters, two upper-case letters and then two digits.
    if (iban.size() < 15 || iban.size() > 34 || !iban[0].isUpper() || !iban[1].isUpper()
        || !nurZiffern(QStringView(iban).mid(2, 2)))
        return false;
    // The country and check digits go to the end, letters count as 10..35;
    // the remainder is taken digit by digit, so no number grows large.
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar c : umgestellt) {
        if (c >= u'0' && c <= u'9')
            rest = (rest * 10 + c.digitValue()) % 97;
        else if (c >= u'A' && c <= u'Z')
            rest = (rest * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return false;
    }
    return rest == 1;
}

std::optional<DeutschesKonto> deutschesKonto(const QString& roh)
{
    const QString iban = ibanNormiert(roh);
    // Everything after "DE" must be digits, and the check digits must pass.
    if (iban.size() != 22 || !iban.startsWith(u"DE") || !nurZiffern(QStringView(iban).mid(2)) || !ibanGueltig(iban))
        return std::nullopt;
    // Characters 4..11 are the bank code and the last ten are the account number. For example,
    // "0258441930" becomes "258441930".
    return DeutschesKonto{iban.mid(4, 8), ohneFuehrendeNullen(QStringView(iban).mid(12))};
}

QString kontonummerNormiert(const QString& kontonummer)
{
    QString ziffern;
    for (const QChar c : kontonummer) {
        // Separators are skipped, and any other character empties the whole result.
        if (c == u'.' || c == u'-' || c.isSpace())
            continue;
        if (c < u'0' || c > u'9')
            return QString();
        ziffern += c;
    }
    return ohneFuehrendeNullen(ziffern);
}

}  // namespace bankkonto
