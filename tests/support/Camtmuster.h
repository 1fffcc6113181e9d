#pragma once
// camt.053 statements written by the tests themselves, in either version,
// as plain files or zipped: no file of a bank or of another program.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct Musterumsatz {
    QString betrag = QStringLiteral("100.00");
    QString waehrung = QStringLiteral("EUR");
    bool gutschrift = true;
    bool storno = false;
    QString buchungstag = QStringLiteral("2024-05-02");
    QString status = QStringLiteral("BOOK");
    QString bankreferenz;      // AcctSvcrRef of the entry
    QString eintragsreferenz;  // NtryRef
    QString endToEnd;
    QString auftraggeber;
    QString letzterAuftraggeber;
    QString empfaenger;
    QStringList zweck;         // one <Ustrd> each
    QString gebuehr;           // an amount of charges beside the entry's own
    // A batch: the entry lists these transactions (their amount, names,
    // references and lines) instead of its own one.
    std::vector<Musterumsatz> teile;
};

struct Musterauszug {
    QString iban;
    std::vector<Musterumsatz> umsaetze;
};

inline constexpr auto camt02 = "camt.053.001.02";
inline constexpr auto camt08 = "camt.053.001.08";

QByteArray camtXml(const std::vector<Musterauszug>& auszuege, const QString& version = QString::fromLatin1(camt08));

void schreibeDatei(const QString& pfad, const QByteArray& inhalt);
// A zip archive of the given parts (name, content), deflated.
void schreibeZip(const QString& pfad, const std::vector<std::pair<QString, QByteArray>>& teile);

// The demo project's account (bank code 36071323, "Baukonto" 258.441.930)
// and an account of the same bank that is no project's.
inline constexpr auto demoIban = "DE74360713230258441930";
inline constexpr auto fremdeIban = "DE69360713230999888777";

// The statement the tests of the import share, on the demo project's
// account: buyers found by customer number (Schäfer, unit 2226), by their
// unit (2.OG rechts, 2229) and by name (Claudia Meier, 2297), a payment of
// the developer, one of an unknown debtor; a debit; and an entry of an
// account that is no project's.
std::vector<Musterauszug> demoKontoauszug();
