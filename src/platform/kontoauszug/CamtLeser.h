#pragma once
// Account statements in the ISO 20022 format camt.053 of the German banking
// industry, versions camt.053.001.02 and camt.053.001.08, read with a real
// XML parser (libxml2's SAX interface). A file with a document type
// definition is refused outright, so that no entity it might declare is ever
// expanded or fetched.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One entry of a statement, or one transaction of a batch entry that lists
// its transactions with their own amounts.
struct CamtUmsatz {
    QString konto;              // the statement account's IBAN, as written
    // What names this entry for good: the bank's reference (AcctSvcrRef),
    // else the entry reference or the end-to-end ID together with the
    // booking date (the account is kept beside it). Empty when the file
    // gives none.
    QString referenz;
    QDate buchungstag;          // invalid when the file gives none
    QString betrag;             // as written: "1234.50"
    std::optional<qint64> cent; // the amount in cents, when it is exact to the cent
    QString waehrung;
    bool gutschrift = false;    // CRDT; a debit otherwise
    bool storno = false;        // a reversal (RvslInd)
    QString status;             // BOOK, PDNG, INFO
    QStringList auftraggeber;   // the debtor's name, then the ultimate debtor's
    QString empfaenger;         // the creditor's name
    QString verwendungszweck;   // the unstructured lines and a creditor reference
    QString datei;              // where it stands: "mai.zip: 0501.xml"
};

struct CamtAuszug {
    QString fehler;             // German; empty when the document was read
    QString version;            // "camt.053.001.02"
    QList<CamtUmsatz> umsaetze;
};

// The versions read, by their namespace's last part.
inline constexpr const char* camtVersionen[] = {"camt.053.001.02", "camt.053.001.08"};

// Reads one XML document; `datei` names it in the entries.
CamtAuszug CamtLesen(const QByteArray& xml, const QString& datei);

// "1234.5" → 123450; nothing when the text is no amount or goes beyond the cent.
std::optional<qint64> centAusBetrag(QStringView betrag);
