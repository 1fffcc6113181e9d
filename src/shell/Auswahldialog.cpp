/*
 * Builds the shared choice dialog: a bold heading, a list of three columns with the ID column
 * hidden, a free area for the subclass and the two buttons, stacked at a fixed size. A subclass
 * fills the list with ListeFuellen, sizes it with SetzeBreiten and reads the choice through
 * GewaehlteID or GewaehlteBezeichnung. OK and a double click both call OkButClick, while Abbrechen
 * rejects. showEvent applies the colours and the list height again on every showing.
 */
#include "shell/Auswahldialog.h"

#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TAuswahlDialog::TAuswahlDialog(const QString& ueberschrift, const QString& spalte1, const QString& spalte2,
                               int sichtbareZeilen, Rahmen rahmen, Kopfzeile kopfzeile, QWidget* eltern)
    : QDialog(eltern), sichtbareZeilen_(sichtbareZeilen), kopfzeile_(kopfzeile)
{
    // A tool window with a title bar only: CustomizeWindowHint drops the default title buttons.
    if (rahmen == Rahmen::Werkzeugfenster)
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    ueberschrift_ = new QLabel(ueberschrift, this);
    QFont fett = ueberschrift_->font();
    fett.setBold(true);
    ueberschrift_->setFont(fett);

    liste_ = new QTableWidget(0, 3, this);
    liste_->setObjectName(QStringLiteral("Liste"));
    liste_->setHorizontalHeaderLabels({spalte1, spalte2, QStringLiteral("ID")});
    liste_->setColumnHidden(2, true);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(false);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // There is no horizontal scroll bar, so the widths from SetzeBreiten must fit inside the list.
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This row height is also what showEvent multiplies by sichtbareZeilen_ to size the list.
    liste_->verticalHeader()->setDefaultSectionSize(liste_->fontMetrics().height() + 6);
    connect(liste_, &QTableWidget::cellDoubleClicked, this, [this] { OkButClick(); });

    unten_ = new QVBoxLayout;

    auto* knoepfe = new QDialogButtonBox(this);
    ok_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // The box's accepted signal is not wired to accept, so OK closes the dialog only when
    // OkButClick does so.
    connect(ok_, &QPushButton::clicked, this, [this] { OkButClick(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(ueberschrift_);
    aufbau->addWidget(liste_);
    aufbau->addLayout(unten_);
    aufbau->addWidget(knoepfe);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    aufbau->setSizeConstraint(QLayout::SetFixedSize);
}

int TAuswahlDialog::GewaehlteID() const
{
    const int zeile = liste_->currentRow();
    // No current row or no ID item gives 0, and so does an ID text that is not a number.
    if (zeile < 0 || !liste_->item(zeile, 2))
        return 0;
    return liste_->item(zeile, 2)->text().toInt();
}

QString TAuswahlDialog::GewaehlteBezeichnung() const
{
    const QTableWidgetItem* zelle = liste_->item(liste_->currentRow(), 0);
    return zelle ? zelle->text() : QString();
}

void TAuswahlDialog::ListeFuellen(const QList<Eintrag>& eintraege)
{
    liste_->clearContents();
    liste_->setRowCount(int(eintraege.size()));
    for (int i = 0; i < eintraege.size(); ++i) {
        const Eintrag& e = eintraege[i];
        liste_->setItem(i, 0, new QTableWidgetItem(e.spalte1));
        liste_->setItem(i, 1, new QTableWidgetItem(e.spalte2));
        liste_->setItem(i, 2, new QTableWidgetItem(e.id));
    }
    // An empty list leaves no current row, so GewaehlteID gives 0 and GewaehlteBezeichnung an
    // empty text.
    if (!eintraege.isEmpty())
        liste_->setCurrentCell(0, 0);
}

void TAuswahlDialog::SetzeBreiten(int liste, int spalte1, int spalte2)
{
    // The list's width is fixed; the two visible columns get the widths given here within it.
    liste_->setFixedWidth(liste);
    liste_->setColumnWidth(0, spalte1);
    liste_->setColumnWidth(1, spalte2);
}

void TAuswahlDialog::showEvent(QShowEvent* ereignis)
{
    // The colours may have changed in the settings since the dialog was made.
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    if (kopfzeile_ == Kopfzeile::Gefaerbt)
        liste_->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: %1; }")
                .arg(AusWindowsFarbe(Einstellungen().GetFarbe3()).name()));
    // The list shows its rows without a scroll bar up to the number the
    // dialog's widths count on.
    liste_->setFixedHeight(liste_->horizontalHeader()->sizeHint().height()
                           + sichtbareZeilen_ * liste_->verticalHeader()->defaultSectionSize()
                           + 2 * liste_->frameWidth());
    // The list takes the focus, so the keyboard works on the rows as soon as the dialog opens.
    liste_->setFocus();
    QDialog::showEvent(ereignis);
}
