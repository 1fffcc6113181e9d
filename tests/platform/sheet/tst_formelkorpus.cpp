// Replays the fuzzer's corpus: every formula found worth keeping still
// parses, shifts, computes and writes without a fault.

#include "Formelpruefung.h"

#include <QDir>
#include <QTest>

class TestFormelkorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void korpus()
    {
        QDir ordner(QStringLiteral(DOMARO_TESTDATA "/sheet/corpus"));
        const QStringList dateien = ordner.entryList(QDir::Files);
        QVERIFY(dateien.size() >= 20);
        for (const QString& name : dateien) {
            QFile datei(ordner.filePath(name));
            QVERIFY(datei.open(QIODevice::ReadOnly));
            const auto problem = pruefeFormel(datei.readAll());
            QVERIFY2(!problem, qPrintable(name + u": " + problem.value_or(QString())));
        }
    }
};

QTEST_GUILESS_MAIN(TestFormelkorpus)
#include "tst_formelkorpus.moc"
