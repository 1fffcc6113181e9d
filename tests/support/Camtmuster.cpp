/*
 * Builds bank statement XML in the ISO 20022 camt layout from sample statements and transactions,
 * and writes bytes to a file or into a zip archive. camtXml writes one Stmt per statement. For
 * each transaction, eintrag writes the entry and transaktion writes the details: once from the
 * entry itself, or once per part when the entry is a batch. The flag neu is true only when the
 * version equals camt08. It picks between two layouts: party names inside Pty, status as a Cd
 * element, and the amount with its credit/debit indicator written directly, versus the amount
 * wrapped in AmtDtls. demoKontoauszug supplies fixed data: six transactions on demoIban and one on
 * fremdeIban.
 */
#include "Camtmuster.h"

#include "platform/zip/Ziparchiv.h"

#include <QFile>
#include <stdexcept>

namespace {

// Escapes text before it goes into element content. For example, "A & B" becomes "A &amp; B".
QString t(const QString& text)
{
    return text.toHtmlEscaped();
}

// Returns nothing for an empty party, so the element is left out. Example: rolle "Dbtr", wer
// "Meier", neu true gives <Dbtr><Pty><Nm>Meier</Nm></Pty></Dbtr>; with neu false the Pty wrapper
// is dropped.
QString name(const char* rolle, const QString& wer, bool neu)
{
    if (wer.isEmpty())
        return QString();
    const QString nm = u"<Nm>" + t(wer) + u"</Nm>";
    return QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(rolle), neu ? QString(u"<Pty>" + nm + u"</Pty>") : nm);
}

QString transaktion(const Musterumsatz& u, bool neu)
{
    QString x = QStringLiteral("<TxDtls><Refs>");
    if (!u.bankreferenz.isEmpty())
        x += u"<AcctSvcrRef>" + t(u.bankreferenz) + u"</AcctSvcrRef>";
    // An EndToEndId is always written; NOTPROVIDED stands in when the sample has none.
    x += u"<EndToEndId>" + t(u.endToEnd.isEmpty() ? QStringLiteral("NOTPROVIDED") : u.endToEnd)
        + u"</EndToEndId></Refs>";
    // Currency and amount go in unescaped, exactly as the sample holds them.
    const QString betrag = QStringLiteral("<Amt Ccy=\"%1\">%2</Amt>").arg(u.waehrung, u.betrag);
    if (neu)
        x += betrag + u"<CdtDbtInd>" + QString::fromLatin1(u.gutschrift ? "CRDT" : "DBIT") + u"</CdtDbtInd>";
    else  // the instructed amount in another currency stands beside it
        x += u"<AmtDtls><InstdAmt><Amt Ccy=\"USD\">999.99</Amt></InstdAmt><TxAmt>" + betrag + u"</TxAmt></AmtDtls>";
    x += u"<RltdPties>" + name("Dbtr", u.auftraggeber, neu)
        + u"<DbtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id><Nm>Konto des Zahlers</Nm></DbtrAcct>"
        + name("UltmtDbtr", u.letzterAuftraggeber, neu) + name("Cdtr", u.empfaenger, neu) + u"</RltdPties>";
    if (!u.zweck.isEmpty()) {
        x += u"<RmtInf>";
        for (const QString& z : u.zweck)
            x += u"<Ustrd>" + t(z) + u"</Ustrd>";
        x += u"</RmtInf>";
    }
    return x + u"</TxDtls>";
}

QString eintrag(const Musterumsatz& u, bool neu)
{
    QString x = QStringLiteral("<Ntry>");
    if (!u.eintragsreferenz.isEmpty())
        x += u"<NtryRef>" + t(u.eintragsreferenz) + u"</NtryRef>";
    x += QStringLiteral("<Amt Ccy=\"%1\">%2</Amt><CdtDbtInd>%3</CdtDbtInd>")
             .arg(u.waehrung, u.betrag, u.gutschrift ? QStringLiteral("CRDT") : QStringLiteral("DBIT"));
    if (u.storno)
        x += u"<RvslInd>true</RvslInd>";
    // The status is inserted unescaped, either as <Cd> content or as direct text depending on neu.
    x += neu ? QString(u"<Sts><Cd>" + u.status + u"</Cd></Sts>") : QString(u"<Sts>" + u.status + u"</Sts>");
    if (!u.buchungstag.isEmpty())
        x += u"<BookgDt><Dt>" + u.buchungstag + u"</Dt></BookgDt>";
    x += u"<ValDt><Dt>2024-05-06</Dt></ValDt>";
    if (!u.bankreferenz.isEmpty())
        x += u"<AcctSvcrRef>" + t(u.bankreferenz) + u"</AcctSvcrRef>";
    x += QStringLiteral("<BkTxCd><Prtry><Cd>NTRF+166+9310</Cd><Issr>DK</Issr></Prtry></BkTxCd>");
    if (!u.gebuehr.isEmpty())
        x += QStringLiteral("<Chrgs><Rcrd><Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>DBIT</CdtDbtInd></Rcrd></Chrgs>")
                 .arg(u.gebuehr);
    x += u"<NtryDtls>";
    // With parts, the entry's own details are not written. A Btch element gives the count, so
    // three parts produce NbOfTxs 3 followed by three TxDtls.
    if (u.teile.empty()) {
        x += transaktion(u, neu);
    } else {
        x += QStringLiteral("<Btch><NbOfTxs>%1</NbOfTxs></Btch>").arg(u.teile.size());
        for (const Musterumsatz& teil : u.teile)
            x += transaktion(teil, neu);
    }
    return x + u"</NtryDtls><AddtlNtryInf>GUTSCHRIFT</AddtlNtryInf></Ntry>";
}

}  // namespace

QByteArray camtXml(const std::vector<Musterauszug>& auszuege, const QString& version)
{
    const bool neu = version == QLatin1StringView(camt08);
    QString x = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:"
        + version + u"\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<BkToCstmrStmt><GrpHdr>"
        + u"<MsgId>M1</MsgId><CreDtTm>2024-05-03T08:00:00</CreDtTm></GrpHdr>\n";
    int nr = 0;
    for (const Musterauszug& a : auszuege) {
        // ++nr numbers the statements from 1, and the same number fills both Id (S1) and
        // ElctrncSeqNb (1).
        x += QStringLiteral("<Stmt><Id>S%1</Id><ElctrncSeqNb>%1</ElctrncSeqNb><CreDtTm>2024-05-03T08:00:00</CreDtTm>"
                            "<Acct><Id><IBAN>%2</IBAN></Id><Ccy>EUR</Ccy><Ownr><Nm>Kontoinhaber</Nm></Ownr></Acct>"
                            "<Bal><Tp><CdOrPrtry><Cd>PRCD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">50000.00</Amt>"
                            "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-05-01</Dt></Dt></Bal>\n")
                 .arg(++nr)
                 .arg(a.iban);
        for (const Musterumsatz& u : a.umsaetze)
            x += eintrag(u, neu) + u'\n';
        x += u"</Stmt>\n";
    }
    return (x + u"</BkToCstmrStmt>\n</Document>\n").toUtf8();
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    // Throws when the file cannot be opened, or when fewer bytes are written than given.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        throw std::runtime_error("nicht geschrieben: " + pfad.toStdString());
}

void schreibeZip(const QString& pfad, const std::vector<std::pair<QString, QByteArray>>& teile)
{
    int fehler = 0;
    // ZIP_TRUNCATE replaces any archive already at pfad.
    zip_t* archiv = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!archiv)
        throw std::runtime_error("kein Archiv: " + pfad.toStdString());
    // The contents must live until the archive is closed.
    for (const auto& [name, inhalt] : teile) {
        // The final 0 means libzip does not free the buffer. The data belongs to teile, which
        // lives until zip_close below.
        zip_source_t* quelle = zip_source_buffer(archiv, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
        if (!quelle || zip_file_add(archiv, name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("Teil nicht angelegt: " + name.toStdString());
    }
    // libzip reads the sources and writes the archive only at this point, so a write failure shows
    // up here.
    if (zip_close(archiv) != 0)
        throw std::runtime_error("Archiv nicht geschrieben: " + pfad.toStdString());
}

std::vector<Musterauszug> demoKontoauszug()
{
    // Builds a credit with a single purpose line; every other field keeps the Musterumsatz
    // default.
    const auto gutschrift = [](const char* referenz, const char* betrag, const char* wer, const char* zweck) {
        Musterumsatz u;
        u.bankreferenz = QString::fromUtf8(referenz);
        u.betrag = QString::fromUtf8(betrag);
        u.auftraggeber = QString::fromUtf8(wer);
        u.zweck = {QString::fromUtf8(zweck)};
        return u;
    };
    // Reuses the builder with an empty payer, so no Dbtr element is written. It then turns the
    // entry into a debit and adds the creditor.
    Musterumsatz lastschrift = gutschrift("R-6", "60000.00", "", "Abschlag Rohbau");
    lastschrift.gutschrift = false;
    lastschrift.empfaenger = QStringLiteral("Rohbau Nordhessen KG");
    return {{QString::fromLatin1(demoIban),
             {gutschrift("R-1", "42144.17", "Notariat Wendt Anderkonto", "Kaufpreisrate 3 Kd.-Nr. 4711202"),
              gutschrift("R-2", "11956.01", "Praxis am Weinberg", "3. Rate Wohnung 2.OG rechts"),
              gutschrift("R-3", "37362.50", "MEIER, CLAUDIA", "Kaufpreis Rate 4"),
              gutschrift("R-4", "25000.00", "Neubau GmbH", "Eigenmittel Mai"),
              gutschrift("R-5", "850.00", "Max Mustermann", "Miete Mai"), lastschrift}},
            {QString::fromLatin1(fremdeIban), {gutschrift("R-7", "100.00", "Claudia Meier", "Rate 4")}}};
}
