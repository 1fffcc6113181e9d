// "Änderungsverlauf" on a grid: the history of the row under the cursor.

#include "Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "shell/Aenderungsverlauf.h"

#include <QTableWidget>

class TestAenderungsverlauf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verlaufDerZeile()
    {
        BRAUCHT_DATENBANK();
        TestDatenbank db;
        MeldungsRekorder rekorder;
        TDaten& daten = db.daten();
        daten.setzeAnwender(QStringLiteral("demo"));
        daten.fuehreSqlAus(QStringLiteral("UPDATE rate SET Betrag = 46000.5 WHERE ID = 1202"));
        daten.setzeAnwender(QStringLiteral("Anna"));
        daten.fuehreSqlAus(QStringLiteral("UPDATE rate SET Angefordert = 'n' WHERE ID = 1202"));
        daten.fuehreSqlAus(QStringLiteral("UPDATE rate SET Betrag = 1 WHERE ID = 1201"));

        QTableWidget grid(3, 1);
        const qint64 ids[] = {1201, 1202, 0};  // the last row is not saved yet
        for (int z = 0; z < 3; ++z) {
            auto* zelle = new QTableWidgetItem(QString::number(z + 1));
            zelle->setData(Qt::UserRole, ids[z]);
            grid.setItem(z, 0, zelle);
        }
        AenderungsverlaufAnbieten(&grid, QStringLiteral("rate"),
                                  [&](const QModelIndex& i) { return grid.item(i.row(), 0)->data(Qt::UserRole).toLongLong(); });
        QCOMPARE(grid.actions().size(), 1);

        grid.setCurrentCell(1, 0);
        const auto gesehen = gezeigterVerlauf(&grid);
        QVERIFY(gesehen);
        // The demo set wrote the first row, on the set-up's account.
        QCOMPARE(gesehen->size(), 4);
        QCOMPARE(gesehen->mid(2), (QStringList{QStringLiteral("demo | Änderung Betrag | 42.070,56 | 46.000,50"),
                                               QStringLiteral("Anna | Änderung Angefordert | j | n")}));
        QVERIFY(gesehen->first().startsWith(u"root@localhost | Neu Betrag | – | 42.070,56"));

        // A row not yet saved has no history: nothing opens.
        grid.setCurrentCell(2, 0);
        QVERIFY(!gezeigterVerlauf(&grid));
        QVERIFY(rekorder.gezeigt.isEmpty());
    }
};

QTEST_MAIN(TestAenderungsverlauf)
#include "tst_aenderungsverlauf.moc"
