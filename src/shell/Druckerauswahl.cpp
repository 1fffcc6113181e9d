/*
 * Builds a printer drop-down with OK and Abbrechen and maps the user's choice to an index into the
 * list it was given. The parameterless Zeige asks Qt for the installed printers and the default
 * one, and the other Zeige refills the box each time before running it modally.
 */
#include "shell/Druckerauswahl.h"

#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

TDruckerauswahl::TDruckerauswahl(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Druckerauswahl"));
    liste_ = new QComboBox(this);
    liste_->setMinimumWidth(300);

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(new QLabel(QStringLiteral("Drucker:"), this));
    aufbau->addWidget(liste_);
    aufbau->addWidget(knoepfe);
}

int TDruckerauswahl::Zeige()
{
    return Zeige(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

int TDruckerauswahl::Zeige(const QStringList& drucker, const QString& standard)
{
    // Checked before anything changes, so the box keeps its old contents when nothing is shown.
    if (drucker.isEmpty())
        return -2;
    liste_->clear();
    liste_->addItems(drucker);
    // indexOf gives -1 for a name not in the list, which max turns into 0: list {A, B} with
    // standard C preselects A.
    liste_->setCurrentIndex(std::max(0, int(drucker.indexOf(standard))));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    // The box holds exactly the given names in their order, so its index is also the index into
    // `drucker`.
    return exec() == QDialog::Accepted ? liste_->currentIndex() : -1;
}
