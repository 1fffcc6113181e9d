#pragma once
// German bank codes and IBANs. A German IBAN is "DE", two check digits, the
// eight-digit bank code (Bankleitzahl) and the ten-digit account number,
// with leading zeros where the account number is shorter.

#include <QString>
#include <optional>

namespace bankkonto {

// Exactly eight digits.
bool istBankleitzahl(const QString& text);

// Upper case without blanks, as "DE74 3607 …" is printed and typed.
QString ibanNormiert(const QString& iban);

// In groups of four, as it is printed: "DE74 3607 1323 0258 4419 30".
QString ibanGegliedert(const QString& iban);

// Whether the IBAN (of any country) is formed as one and passes its check
// digits (ISO 7064 mod 97-10).
bool ibanGueltig(const QString& iban);

struct DeutschesKonto {
    QString bankleitzahl;  // eight digits
    QString kontonummer;   // without leading zeros
};
// Bank code and account number of a valid German IBAN (22 characters).
std::optional<DeutschesKonto> deutschesKonto(const QString& iban);

// An account number as the bank's records write it ("258.441.930",
// "0258 441930"): its digits without the separators "." "-" and blanks and
// without leading zeros. Empty when anything else stands in it or no digit
// but zeros.
QString kontonummerNormiert(const QString& kontonummer);

}  // namespace bankkonto
