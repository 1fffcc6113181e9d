/*
 * Shows a modal dialog that sets a new password for one user, named by the caller. zeige stores
 * the name, puts it into the label, clears both fields and returns true only if OkButClick
 * accepted. OkButClick compares the two entries, writes the hashed password with PasswortWechseln
 * and looks at the number of rows that statement touched. Zero rows means no user has that name
 * any more, so the dialog shows a message and rejects.
 */
#include "admintool/TPasswortaendern.h"

#include "admintool/Gestaltung.h"
#include "platform/widgets/Fenster.h"
#include "datastore/TDaten.h"
#include "platform/core/Meldung.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPasswortaendern::TPasswortaendern(TDaten& daten, QWidget* eltern)
    : QDialog(eltern)
    , daten_(daten)
{
    setWindowTitle(QStringLiteral("Passwort ändern ..."));
    setzeHintergrund(this);

    fuer_ = new QLabel(this);
    passwort_ = Passwortfeld(this);
    passwort_->setObjectName(QStringLiteral("Passwort"));
    bestaetigung_ = Passwortfeld(this);
    bestaetigung_->setObjectName(QStringLiteral("Passwortbestaetigung"));

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &TPasswortaendern::OkButClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* felder = new QFormLayout;
    felder->addRow(fuer_);
    felder->addRow(QStringLiteral("Passwort"), passwort_);
    felder->addRow(QStringLiteral("Passwortbestätigung"), bestaetigung_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    passwort_->setMinimumWidth(220);
}

bool TPasswortaendern::zeige(const QString& anwender)
{
    // OkButClick reads anwender_, so it must be set before exec runs.
    anwender_ = anwender;
    fuer_->setText(u"Neues Passwort für " + anwender);
    passwort_->clear();
    bestaetigung_->clear();
    passwort_->setFocus();
    return exec() == QDialog::Accepted;
}

void TPasswortaendern::OkButClick()
{
    // On a mismatch both entries stay, with the first selected, so the user can type over it.
    if (bestaetigung_->text() != passwort_->text()) {
        meldeFehler(QStringLiteral("Passwörter stimmen nicht überein"));
        passwort_->setFocus();
        passwort_->selectAll();
        return;
    }
    // Read only after the try block completes; the exception path returns before that.
    qint64 getroffen = 0;
    try {
        getroffen = daten_.fuehreAus(u"PasswortWechseln",
                                     {{u"Passwort", PasswortVerschluesseln(passwort_->text())},
                                      {u"Anwender", anwender_}});
    } catch (const std::exception&) {
        meldeFehler(QStringLiteral("Fehler beim Ändern des Passworts!"));
        return;
    }
    // A retry could not succeed, so the dialog is rejected instead of staying open, and zeige
    // returns false.
    if (getroffen == 0) {
        // Another administrator removed the user meanwhile.
        meldeFehler(u"Den Anwender " + anwender_ + u" gibt es nicht mehr.");
        reject();
        return;
    }
    accept();
}
