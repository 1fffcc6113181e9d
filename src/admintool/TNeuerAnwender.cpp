/*
 * Shows a modal dialog that creates a user from a name, a password typed twice and a role chosen
 * from every known role. zeige clears the fields and runs the dialog. The OK button leads to
 * OkButClick, which checks the input step by step, asks the database whether the name is taken,
 * and then inserts the user and sets the role through one inTransaktion call. Only after all of
 * that succeeds is the name kept in angelegt_ and the dialog accepted. Any other way out leaves
 * angelegt_ empty, so zeige returns an empty text.
 */
#include "admintool/TNeuerAnwender.h"

#include "admintool/Gestaltung.h"
#include "platform/widgets/Fenster.h"
#include "datastore/Rollen.h"
#include "datastore/TDaten.h"
#include "platform/core/Meldung.h"
#include "platform/sicherheit/Sicherheit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// anwender.Name is a varchar(20); the server counts characters, not UTF-16 units.
constexpr qsizetype laengsterName = 20;

}  // namespace

TNeuerAnwender::TNeuerAnwender(TDaten& daten, QWidget* eltern)
    : QDialog(eltern)
    , daten_(daten)
{
    setWindowTitle(QStringLiteral("Anwender hinzufügen ..."));
    setzeHintergrund(this);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Name"));
    passwort_ = Passwortfeld(this);
    passwort_->setObjectName(QStringLiteral("Passwort"));
    bestaetigung_ = Passwortfeld(this);
    bestaetigung_->setObjectName(QStringLiteral("Passwortbestaetigung"));
    rolle_ = new QComboBox(this);
    rolle_->setObjectName(QStringLiteral("Rolle"));
    // The combo box lists the roles in the order AlleRollen gives them, so index 0, which zeige
    // selects, is its first role.
    for (const Rolle r : AlleRollen())
        rolle_->addItem(RollenText(r));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    // OK does not close the dialog by itself: OkButClick decides whether to accept. Cancel rejects
    // and leaves angelegt_ empty.
    connect(ok, &QPushButton::clicked, this, &TNeuerAnwender::OkButClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Name"), name_);
    felder->addRow(QStringLiteral("Passwort"), passwort_);
    felder->addRow(QStringLiteral("Passwortbestätigung"), bestaetigung_);
    felder->addRow(QStringLiteral("Rolle"), rolle_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    name_->setMinimumWidth(220);
}

QString TNeuerAnwender::zeige()
{
    name_->clear();
    passwort_->clear();
    bestaetigung_->clear();
    rolle_->setCurrentIndex(0);
    // Cleared on every call, so cancelling after an earlier successful run returns an empty text
    // and not the previous name.
    angelegt_.clear();
    name_->setFocus();
    exec();
    return angelegt_;
}

void TNeuerAnwender::OkButClick()
{
    // Blanks around a name would make a user who cannot find himself at login.
    const QString name = name_->text().trimmed();
    // Only the name is trimmed; the password is checked as typed.
    if (name.isEmpty() || passwort_->text().isEmpty()) {
        meldeFehler(QStringLiteral("Es muss ein Name und ein Passwort eingegeben werden."));
        name_->setFocus();
        return;
    }
    // toUcs4 counts code points. A name of 20 characters with one outside the Basic Multilingual
    // Plane has a QString size of 21 but a count of 20, so it passes.
    if (name.toUcs4().size() > laengsterName) {
        meldeFehler(QStringLiteral("Der Name darf höchstens %1 Zeichen lang sein.").arg(laengsterName));
        name_->setFocus();
        name_->selectAll();
        return;
    }
    // An exception from the lookup or from either write ends in the one message below, and the
    // dialog stays open.
    try {
        // The server compares with the column's collation: "Demo" finds "demo".
        const Ergebnis vorhanden = daten_.oeffne(u"CheckForUser", {{u"UserName", name}});
        // An empty result is treated as "no such user".
        if (!vorhanden.leer() && vorhanden.erste().ganz(u"count") > 0) {
            meldeFehler(QStringLiteral("Ein Benutzer mit diesem Namen existiert bereits."));
            name_->setFocus();
            passwort_->clear();
            bestaetigung_->clear();
            return;
        }
        // The passwords are compared only after the name is known to be free, so a taken name is
        // reported first.
        if (bestaetigung_->text() != passwort_->text()) {
            meldeFehler(QStringLiteral("Passwörter stimmen nicht überein"));
            passwort_->setFocus();
            bestaetigung_->clear();
            return;
        }
        // If the combo text is not recognised as a role, the user gets Sachbearbeitung.
        const Rolle rolle = LeseRolle(rolle_->currentText()).value_or(Rolle::Sachbearbeitung);
        // The insert and the role go through one inTransaktion call; if either throws, the catch
        // below runs and angelegt_ is not set.
        daten_.inTransaktion([&] {
            daten_.fuehreAus(u"AnwenderEinfuegen",
                             {{u"Name", name}, {u"Passwort", PasswortVerschluesseln(passwort_->text())}});
            RolleSetzen(daten_, name, rolle);
        });
    } catch (const std::exception&) {
        meldeFehler(QStringLiteral("Fehler beim Anlegen eines Benutzers!"));
        return;
    }
    // Reached only after both writes returned without an exception.
    angelegt_ = name;
    accept();
}
