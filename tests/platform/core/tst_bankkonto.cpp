// Bank codes, IBANs and account numbers as the import of bank statements
// compares them.

#include "platform/core/Bankkonto.h"

#include <QTest>

class TestBankkonto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void iban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("bankleitzahl");  // empty: not a valid German IBAN
        QTest::addColumn<QString>("kontonummer");
        // The account number comes back without its leading zero: 0258441930 gives 258441930.
        QTest::newRow("Baukonto") << "DE74360713230258441930" << true << "36071323" << "258441930";
        // Lower case and blanks are accepted.
        QTest::newRow("gedruckt") << "de74 3607 1323 0258 4419 30" << true << "36071323" << "258441930";
        QTest::newRow("Prüfziffer falsch") << "DE75360713230258441930" << false << "" << "";
        QTest::newRow("Ziffer vertauscht") << "DE74360713230258441390" << false << "" << "";
        QTest::newRow("zu kurz") << "DE7436071323025844193" << false << "" << "";
        // A valid IBAN from another country yields no German account.
        QTest::newRow("anderes Land") << "AT611904300234573201" << true << "" << "";
        // Hyphens make it invalid, unlike blanks.
        QTest::newRow("Sonderzeichen") << "DE74-3607-1323-0258-4419-30" << false << "" << "";
        QTest::newRow("leer") << "" << false << "" << "";
    }

    void iban()
    {
        QFETCH(QString, iban);
        QFETCH(bool, gueltig);
        QFETCH(QString, bankleitzahl);
        QFETCH(QString, kontonummer);
        const auto konto = bankkonto::deutschesKonto(iban);
        QCOMPARE(bankkonto::ibanGueltig(iban), gueltig);
        // An account is expected exactly when the row gives a bank code.
        QCOMPARE(konto.has_value(), !bankleitzahl.isEmpty());
        if (konto) {
            QCOMPARE(konto->bankleitzahl, bankleitzahl);
            QCOMPARE(konto->kontonummer, kontonummer);
        }
    }

    void kontonummer_data()
    {
        QTest::addColumn<QString>("eingetragen");
        QTest::addColumn<QString>("normiert");
        QTest::newRow("mit Punkten") << "258.441.930" << "258441930";
        // Blanks, dots, hyphens and leading zeros are all dropped.
        QTest::newRow("führende Nullen, Blanks") << " 0258 441-930" << "258441930";
        // A number that is only zeros, or has letters, normalizes to empty.
        QTest::newRow("Null") << "0" << "";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("Buchstaben") << "BV12" << "";
    }

    void kontonummer()
    {
        QFETCH(QString, eingetragen);
        QFETCH(QString, normiert);
        QCOMPARE(bankkonto::kontonummerNormiert(eingetragen), normiert);
    }

    void bankleitzahlUndGliederung()
    {
        QVERIFY(bankkonto::istBankleitzahl(QStringLiteral("36071323")));
        // A bank code must be exactly eight digits: seven, nine, a blank, a letter or nothing
        // fail.
        for (const char* falsch : {"3607132", "360713230", "3607 132", "3607132x", ""})
            QVERIFY2(!bankkonto::istBankleitzahl(QString::fromLatin1(falsch)), falsch);
        // Upper case, in groups of four, with the remainder last.
        QCOMPARE(bankkonto::ibanGegliedert(QStringLiteral("de74360713230258441930")),
                 QStringLiteral("DE74 3607 1323 0258 4419 30"));
    }
};

QTEST_GUILESS_MAIN(TestBankkonto)
#include "tst_bankkonto.moc"
