// camt.053 documents read as the bank writes them, in both versions: what
// each entry is, its amount to the cent, its names, text and reference;
// and the documents that are refused with a German reason and no entry.

#include "Camtmuster.h"
#include "platform/kontoauszug/CamtLeser.h"

#include <QTest>

namespace {

// Builds a credit with the given amount text, payer name and purpose lines; every other field
// keeps what Musterumsatz itself sets.
Musterumsatz gutschrift(const QString& betrag, const QString& wer, const QStringList& zweck)
{
    Musterumsatz u;
    u.betrag = betrag;
    u.auftraggeber = wer;
    u.zweck = zweck;
    return u;
}

}  // namespace

class TestCamt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beideVersionen_data()
    {
        QTest::addColumn<QString>("version");
        // Both rows run beideVersionen with the version string that camtXml writes into the
        // document and that CamtLesen is expected to report back.
        QTest::newRow("001.02") << QString::fromLatin1(camt02);
        QTest::newRow("001.08") << QString::fromLatin1(camt08);
    }

    // The same statement in either version gives the same entries. Balances,
    // charges and an instructed amount in another currency are not taken
    // for the entry's amount.
    void beideVersionen()
    {
        QFETCH(QString, version);
        Musterumsatz a = gutschrift(QStringLiteral("1234.5"), QStringLiteral("Schäfer, Jürgen"),
                                    {QStringLiteral("Kd-Nr 4711202"), QStringLiteral("Rate 3 & Rest")});
        a.bankreferenz = QStringLiteral("BANKREF-1");
        a.letzterAuftraggeber = QStringLiteral("Jürgen Schäfer");
        // The charge of 2.50 must not reduce or replace the amount read for this entry.
        a.gebuehr = QStringLiteral("2.50");
        Musterumsatz b = gutschrift(QStringLiteral("50"), QStringLiteral("Neubau GmbH"), {});
        b.eintragsreferenz = QStringLiteral("N-77");
        b.buchungstag = QStringLiteral("2024-05-03");
        Musterumsatz c = gutschrift(QStringLiteral("0.01"), QStringLiteral("Max Mustermann"), {});
        c.endToEnd = QStringLiteral("E2E-9");
        Musterumsatz d = gutschrift(QStringLiteral("7.00"), QStringLiteral("Ohne Referenz"), {});
        Musterumsatz e;
        e.gutschrift = false;
        e.empfaenger = QStringLiteral("Stadtwerke Kassel");
        e.bankreferenz = QStringLiteral("BANKREF-2");
        e.status = QStringLiteral("PDNG");
        // Two accounts in one statement: the entries come out account by account, in the order
        // written, which puts e at index 4.
        const CamtAuszug aus = CamtLesen(
            camtXml({{QString::fromLatin1(demoIban), {a, b, c, d}}, {QString::fromLatin1(fremdeIban), {e}}}, version),
            QStringLiteral("mai.xml"));
        QVERIFY2(aus.fehler.isEmpty(), qPrintable(aus.fehler));
        QCOMPARE(aus.version, version);
        QCOMPARE(aus.umsaetze.size(), 5);

        const CamtUmsatz& ua = aus.umsaetze[0];
        QCOMPARE(ua.konto, QString::fromLatin1(demoIban));
        QCOMPARE(ua.betrag, QStringLiteral("1234.5"));
        // The amount text "1234.5" has one decimal, so it is filled out to cents: 123450.
        QCOMPARE(ua.cent, std::optional<qint64>(123450));
        QCOMPARE(ua.waehrung, QStringLiteral("EUR"));
        QVERIFY(ua.gutschrift && !ua.storno);
        QCOMPARE(ua.status, QStringLiteral("BOOK"));
        QCOMPARE(ua.buchungstag, QDate(2024, 5, 2));
        // The payer's name comes first, then the ultimate payer's, both in one list.
        QCOMPARE(ua.auftraggeber, QStringList({"Schäfer, Jürgen", "Jürgen Schäfer"}));
        QCOMPARE(ua.verwendungszweck, QStringLiteral("Kd-Nr 4711202 Rate 3 & Rest"));
        // The bank's reference gets the prefix "A:" and, unlike the other kinds below, no booking
        // day.
        QCOMPARE(ua.referenz, QStringLiteral("A:BANKREF-1"));
        QCOMPARE(ua.datei, QStringLiteral("mai.xml"));

        // Without the bank's reference: the entry reference, else the
        // end-to-end ID, each with the day; "NOTPROVIDED" is none.
        QCOMPARE(aus.umsaetze[1].referenz, QStringLiteral("N:N-77|2024-05-03"));
        QCOMPARE(aus.umsaetze[1].cent, std::optional<qint64>(5000));
        // c has only an end-to-end ID, so "E:" is used together with the booking day that entries
        // get when none is set, 2024-05-02; "0.01" is one cent.
        QCOMPARE(aus.umsaetze[2].referenz, QStringLiteral("E:E2E-9|2024-05-02"));
        QCOMPARE(aus.umsaetze[2].cent, std::optional<qint64>(1));
        // d has none of the three references, so its reference stays empty.
        QCOMPARE(aus.umsaetze[3].referenz, QString());

        const CamtUmsatz& ue = aus.umsaetze[4];
        QCOMPARE(ue.konto, QString::fromLatin1(fremdeIban));
        // e is a debit on the other account: the other party is the recipient, the payer list
        // stays empty, and the pending status passes through.
        QVERIFY(!ue.gutschrift);
        QCOMPARE(ue.status, QStringLiteral("PDNG"));
        QCOMPARE(ue.empfaenger, QStringLiteral("Stadtwerke Kassel"));
        QVERIFY(ue.auftraggeber.isEmpty());
    }

    // A batch entry that gives each transaction its amount is read as its
    // transactions, each with a reference of its own; one that does not
    // stays one entry.
    void sammelbuchung()
    {
        Musterumsatz sammel;
        // The parts add up to the batch amount: 100 + 200 = 300.
        sammel.betrag = QStringLiteral("300.00");
        sammel.bankreferenz = QStringLiteral("SAMMEL-1");
        Musterumsatz t1 = gutschrift(QStringLiteral("100.00"), QStringLiteral("Anna Weißenborn"), {QStringLiteral("EG rechts")});
        t1.endToEnd = QStringLiteral("E-1");
        Musterumsatz t2 = gutschrift(QStringLiteral("200.00"), QStringLiteral("Claudia Meier"), {QStringLiteral("2.OG links")});
        sammel.teile = {t1, t2};
        // The second batch differs in three ways: its own bank reference, a bank reference for its
        // second part, and no end-to-end ID for its first part.
        Musterumsatz eigene = sammel;
        eigene.bankreferenz = QStringLiteral("SAMMEL-2");
        eigene.teile[1].bankreferenz = QStringLiteral("TEIL-2");
        eigene.teile[0].endToEnd.clear();
        const CamtAuszug aus = CamtLesen(camtXml({{QString::fromLatin1(demoIban), {sammel, eigene}}}), QString());
        QVERIFY2(aus.fehler.isEmpty(), qPrintable(aus.fehler));
        // Both batches give each part an amount, so each splits into two entries: four in all.
        QCOMPARE(aus.umsaetze.size(), 4);
        QCOMPARE(aus.umsaetze[0].cent, std::optional<qint64>(10000));
        QCOMPARE(aus.umsaetze[0].auftraggeber, QStringList{"Anna Weißenborn"});
        // A part's reference is the batch's reference, then "#", then the part's own reference,
        // here the end-to-end ID without a day.
        QCOMPARE(aus.umsaetze[0].referenz, QStringLiteral("A:SAMMEL-1#E:E-1"));
        QCOMPARE(aus.umsaetze[1].cent, std::optional<qint64>(20000));
        QCOMPARE(aus.umsaetze[1].verwendungszweck, QStringLiteral("2.OG links"));
        // A part with no reference of its own gets its position, counted from 1.
        QCOMPARE(aus.umsaetze[1].referenz, QStringLiteral("A:SAMMEL-1#2"));
        QCOMPARE(aus.umsaetze[2].referenz, QStringLiteral("A:SAMMEL-2#1"));
        // A part with its own bank reference uses it alone, without the batch's reference.
        QCOMPARE(aus.umsaetze[3].referenz, QStringLiteral("A:TEIL-2"));
    }

    void betraege_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cent");  // -1: none
        // centAusBetrag takes digits with an optional dot and decimals: "12.340" passes because
        // the extra digit is 0, while a third nonzero decimal is refused rather than rounded.
        QTest::newRow("ganz") << "1500000" << qint64(150000000);
        QTest::newRow("ein Komma") << "12.5" << qint64(1250);
        QTest::newRow("Cent") << "0.07" << qint64(7);
        QTest::newRow("Nullen dahinter") << "12.340" << qint64(1234);
        QTest::newRow("Blanks") << " 3.00 " << qint64(300);
        QTest::newRow("drei Stellen") << "12.345" << qint64(-1);
        QTest::newRow("halber Cent") << "0.005" << qint64(-1);
        // A sign, an exponent, a German comma and a dot with no digits after it are all refused.
        QTest::newRow("Vorzeichen") << "-5.00" << qint64(-1);
        QTest::newRow("Exponent") << "1e3" << qint64(-1);
        QTest::newRow("deutsches Komma") << "5,00" << qint64(-1);
        QTest::newRow("Punkt am Ende") << "12." << qint64(-1);
        QTest::newRow("leer") << "" << qint64(-1);
        // Sixteen digits are refused as too long.
        QTest::newRow("zu lang") << "1234567890123456" << qint64(-1);
    }

    void betraege()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cent);
        QCOMPARE(centAusBetrag(text), cent < 0 ? std::nullopt : std::optional<qint64>(cent));
    }

    void abgewiesen_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("grund");
        const QByteArray gut = camtXml({{QString::fromLatin1(demoIban), {gutschrift("1.00", "A", {})}}});
        // Where the root element starts, so that a DOCTYPE can be put in front of it.
        const qsizetype dokument = gut.indexOf("<Document");
        QByteArray extern_ = gut;
        // An external entity is declared and used in the purpose text; the document must be
        // refused for its DTD, not read with the entity filled in.
        extern_.insert(dokument, "<!DOCTYPE Document [<!ENTITY geheim SYSTEM \"file:///etc/passwd\">]>\n");
        extern_.replace("<Ustrd>", "<Ustrd>&geheim;");
        QByteArray lachen = gut;
        // l0 is ten characters and each further level repeats the one below ten times, so &l10;
        // would expand to 10^10 × 10 = 10^11 characters.
        QByteArray dtd = "<!DOCTYPE Document [<!ENTITY l0 \"hahahahaha\">";
        for (int i = 1; i <= 10; ++i)
            dtd += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10)).toUtf8();
        lachen.insert(dokument, dtd + "]>\n");
        lachen.replace("<Nm>A</Nm>", "<Nm>&l10;</Nm>");
        const QString dtdGrund = QStringLiteral("Sie enthält eine Dokumenttypdefinition (DTD).");
        QTest::newRow("externe Entität") << extern_ << dtdGrund;
        QTest::newRow("Milliarde Lacher") << lachen << dtdGrund;
        // Even an empty DOCTYPE with no declarations is refused for its DTD.
        QTest::newRow("leere DTD") << QByteArray(gut).insert(dokument, "<!DOCTYPE Document>\n") << dtdGrund;
        // The reason names the message type found in the namespace.
        QTest::newRow("camt.052") << QByteArray(gut).replace("camt.053.001.08", "camt.052.001.08")
                                  << QStringLiteral("Sie ist eine Nachricht camt.052.001.08, kein Kontoauszug camt.053.");
        QTest::newRow("Version 04") << QByteArray(gut).replace("camt.053.001.08", "camt.053.001.04")
                                    << QStringLiteral("Sie ist ein Kontoauszug der Version camt.053.001.04; gelesen "
                                                      "werden die Versionen camt.053.001.02 und camt.053.001.08.");
        QTest::newRow("fremder Namensraum")
            << QByteArray(gut).replace("urn:iso:std:iso:20022:tech:xsd:camt.053.001.08", "urn:beispiel:auszug")
            << QStringLiteral("Sie hat den Namensraum „urn:beispiel:auszug“ und ist kein Kontoauszug camt.053");
        QTest::newRow("ohne Namensraum") << QByteArray("<Document><BkToCstmrStmt/></Document>")
                                         << QStringLiteral("Sie hat keinen Namensraum und ist kein Kontoauszug camt.053");
        QTest::newRow("andere Wurzel") << QByteArray("<html><body>Kontoauszug</body></html>")
                                       << QStringLiteral("ihr Wurzelelement heißt „html“");
        // Cutting off half the bytes leaves elements unclosed, so the XML is not well formed.
        QTest::newRow("abgeschnitten") << gut.left(gut.size() / 2) << QStringLiteral("Sie ist kein gültiges XML");
        // An entity that is declared nowhere makes the document invalid XML.
        QTest::newRow("unbekannte Entität") << QByteArray(gut).replace("<Nm>A</Nm>", "<Nm>&unbekannt;</Nm>")
                                            << QStringLiteral("Sie ist kein gültiges XML");
        QTest::newRow("leer") << QByteArray() << QStringLiteral("Sie ist kein gültiges XML");
        QTest::newRow("kein XML") << QByteArray("PDF-1.4 Kontoauszug") << QStringLiteral("Sie ist kein gültiges XML");
    }

    // Refused whole, with the reason; no entity is expanded or fetched.
    void abgewiesen()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, grund);
        const CamtAuszug aus = CamtLesen(xml, QStringLiteral("x.xml"));
        // Checking with contains rather than equality lets the reason sit inside a longer message.
        QVERIFY2(aus.fehler.contains(grund), qPrintable(aus.fehler));
        // Nothing is read from a refused document.
        QVERIFY(aus.umsaetze.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCamt)
#include "tst_camt.moc"
