/*
 * Builds the modal login dialog and reacts to its input. The constructor lays out the name and
 * password fields with two buttons and fills in the name. showEvent puts the cursor where typing
 * is still needed, and the event filter selects a field's whole text each time it gains focus.
 * Enter in the name field moves to the password field; Enter there, or "Anmelden", calls
 * AnmeldenClick, which passes both texts to Anmelden and acts on its result.
 */
#include "shell/TanmeldungGUI.h"

#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "platform/widgets/Fenster.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TanmeldungGUI::TanmeldungGUI(QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Anmeldung"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    setModal(true);
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());

    User = new QLineEdit(this);
    User->setObjectName(QStringLiteral("User"));
    passwort = Passwortfeld(this);
    passwort->setObjectName(QStringLiteral("passwort"));
    // Installing the filter on both fields is what drives the select-on-focus behaviour in
    // eventFilter.
    for (QLineEdit* feld : {User, passwort}) {
        feld->setMinimumWidth(180);
        feld->installEventFilter(this);
    }

    LMDButton1 = new QPushButton(QStringLiteral("Anmelden"), this);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    LMDButton2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    LMDButton2->setObjectName(QStringLiteral("LMDButton2"));
    // Enter belongs to the fields: in the name field it moves on.
    for (QPushButton* knopf : {LMDButton1, LMDButton2})
        knopf->setAutoDefault(false);

    auto* felder = new QGridLayout;
    auto* nameText = new QLabel(QStringLiteral("Benutzername"), this);
    nameText->setBuddy(User);
    auto* passwortText = new QLabel(QStringLiteral("Passwort"), this);
    passwortText->setBuddy(passwort);
    felder->addWidget(nameText, 0, 0);
    felder->addWidget(User, 0, 1);
    felder->addWidget(passwortText, 1, 0);
    felder->addWidget(passwort, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(LMDButton1);
    knoepfe->addWidget(LMDButton2);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(16, 16, 16, 12);
    aufbau->setSpacing(14);
    aufbau->addLayout(felder);
    aufbau->addLayout(knoepfe);
    // SetFixedSize keeps the dialog exactly at the size of its contents.
    aufbau->setSizeConstraint(QLayout::SetFixedSize);

    connect(User, &QLineEdit::returnPressed, passwort, [this] { passwort->setFocus(); });
    connect(passwort, &QLineEdit::returnPressed, this, &TanmeldungGUI::AnmeldenClick);
    connect(LMDButton1, &QPushButton::clicked, this, &TanmeldungGUI::AnmeldenClick);
    connect(LMDButton2, &QPushButton::clicked, this, &QDialog::reject);

    User->setText(LetzterBenutzer());
}

void TanmeldungGUI::showEvent(QShowEvent* ereignis)
{
    // A name that is only spaces counts as empty and gets the focus. A filled-in last user sends
    // the focus straight to the password.
    QDialog::showEvent(ereignis);
    (User->text().trimmed().isEmpty() ? User : passwort)->setFocus();
}

bool TanmeldungGUI::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // After the focus arrives a mouse click would place the cursor and undo
    // the selection, so select once the event has been handled.
    if (ereignis->type() == QEvent::FocusIn)
        if (auto* feld = qobject_cast<QLineEdit*>(objekt))
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    return QDialog::eventFilter(objekt, ereignis);
}

void TanmeldungGUI::AnmeldenClick()
{
    // A wrong name or password empties both fields and returns to the name field, where the filter
    // selects it. A double login or another failure leaves both entries as typed and the dialog
    // open.
    switch (Anmelden(User->text(), passwort->text())) {
    case Anmeldeergebnis::Angemeldet:
        accept();
        break;
    case Anmeldeergebnis::NameOderPasswortFalsch:
        User->clear();
        passwort->clear();
        User->setFocus();
        break;
    case Anmeldeergebnis::BereitsAngemeldet:
    case Anmeldeergebnis::Fehler:
        break;
    }
}
