/*
 * Shows the audit trail of one database row in a read-only window of five columns, and adds that
 * window to the grids of other screens. The constructor only builds the empty list. lade then
 * reads the entries and fills one line per entry, and the caller shows the dialog only after lade
 * returns true. Every AenderungsverlaufAnbieten overload ends in the Verlaufszeile one, which asks
 * for the row again each time the context entry is used.
 */
#include "shell/Aenderungsverlauf.h"

#include "datastore/Protokoll.h"
#include "datastore/TDaten.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Amounts come as the server writes decimals ("50000.00"); a clerk reads
// them as everywhere else in the program.
QString lesbar(const QString& wert)
{
    // The pattern needs exactly two decimals after a dot: "50000.00" and "-12.50" are shown as
    // money, while "5.5" or "1,00" stay as they are.
    static const QRegularExpression betrag(QStringLiteral("^-?\\d+\\.\\d{2}$"));
    // A null value (no old or no new value) shows a dash; a text that is empty but not null stays
    // empty.
    if (wert.isNull())
        return QStringLiteral("–");
    return betrag.match(wert).hasMatch() ? zahlen::alsGeld(wert.toDouble()) : wert;
}

}  // namespace

TAenderungsverlauf::TAenderungsverlauf(const QString& tabelle, qint64 id, QWidget* eltern)
    : QDialog(eltern)
    , tabelle_(tabelle)
    , id_(id)
{
    setWindowTitle(QStringLiteral("Änderungsverlauf"));
    liste_ = new QTableWidget(0, 5, this);
    liste_->setHorizontalHeaderLabels({QStringLiteral("Wann"), QStringLiteral("Wer"), QStringLiteral("Was"),
                                       QStringLiteral("Alt"), QStringLiteral("Neu")});
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    liste_->horizontalHeader()->setStretchLastSection(true);
    liste_->setMinimumSize(560, 220);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liste_);
    layout->addWidget(knoepfe);
}

bool TAenderungsverlauf::lade()
{
    QList<Protokolleintrag> verlauf;
    try {
        // Only a DatenbankFehler is caught here; it leaves the list empty and the dialog unshown.
        verlauf = VerlaufLesen(Daten(), tabelle_, id_);
    } catch (const DatenbankFehler&) {
        meldeAchtung(QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        return false;
    }
    liste_->setRowCount(int(verlauf.size()));
    int zeile = 0;
    for (const Protokolleintrag& e : verlauf) {
        // The Was column joins the kind of change and the column name with a space.
        const QStringList zellen = {e.zeit.toString(u"dd.MM.yyyy HH:mm:ss"), e.anwender, e.art + u' ' + e.spalte,
                                    lesbar(e.alt), lesbar(e.neu)};
        for (int spalte = 0; spalte < zellen.size(); ++spalte) {
            auto* zelle = new QTableWidgetItem(zellen[spalte]);
            // Alt and Neu, columns 3 and 4, are right aligned for the amounts.
            if (spalte >= 3)
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            liste_->setItem(zeile, spalte, zelle);
        }
        ++zeile;
    }
    return true;
}

void AenderungsverlaufAnbieten(QWidget* ansicht, std::function<Verlaufszeile()> datensatz)
{
    auto* aktion = new QAction(QStringLiteral("Änderungsverlauf"), ansicht);
    ansicht->addAction(aktion);
    // The widget's actions become its context menu, which replaces any other context menu policy
    // it had.
    ansicht->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(aktion, &QAction::triggered, ansicht, [ansicht, datensatz] {
        const Verlaufszeile zeile = datensatz();
        // A row not yet saved (ID 0), or a negative ID, opens nothing.
        if (zeile.id <= 0)
            return;
        // The window lives on the stack for one modal exec and opens only when lade succeeded.
        TAenderungsverlauf fenster(zeile.tabelle, zeile.id, ansicht);
        if (fenster.lade())
            fenster.exec();
    });
}

void AenderungsverlaufAnbieten(QWidget* ansicht, const QString& tabelle, std::function<qint64()> datensatz)
{
    AenderungsverlaufAnbieten(ansicht, [tabelle, datensatz] { return Verlaufszeile{tabelle, datensatz()}; });
}

void AenderungsverlaufAnbieten(QAbstractItemView* ansicht, const QString& tabelle,
                               std::function<qint64(const QModelIndex&)> datensatz)
{
    // The cast selects the QWidget overload; the current index is read when the entry is used, not
    // when it is added.
    AenderungsverlaufAnbieten(static_cast<QWidget*>(ansicht), tabelle,
                              [ansicht, datensatz] { return datensatz(ansicht->currentIndex()); });
}

void AenderungsverlaufAnbieten(TabellenAnsicht* ansicht, const QString& tabelle,
                               std::function<qint64(int zeile)> datensatz)
{
    AenderungsverlaufAnbieten(static_cast<QWidget*>(ansicht), tabelle,
                              [ansicht, datensatz] { return datensatz(ansicht->tabelle().auswahl().aktiv.zeile); });
}
