/*
 * Base of the master-data dialogs. Derived screens build their fields, call Beobachte on the
 * editable ones and place the row from Knopfleiste. OK runs Speichern and accepts only on true.
 * Every cancel path goes through reject, which asks only while geaendert_ is set and then runs
 * Verwerfen.
 */
#include "editing/Stammdatenfenster.h"

#include "domain/Einstellungen.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Lesemodus.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TStammdatenfenster::TStammdatenfenster(QString abbruchfrage, QString hilfe, QWidget* eltern)
    : QDialog(eltern), abbruchfrage_(std::move(abbruchfrage)), hilfe_(std::move(hilfe))
{
    // A title bar without a close box: the window closes through its buttons,
    // Escape and Alt+F4 only, and every one of them runs the cancel steps.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
}

void TStammdatenfenster::showEvent(QShowEvent* ereignis)
{
    // Done at show time, when the derived screen's layout exists.
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    // A fixed-size dialog: window managers then offer no maximise button either.
    setFixedSize(size().expandedTo(sizeHint()));
    // ok_ is null unless Knopfleiste ran before the window was shown.
    Lesemodus(this, {ok_}, Ansichtswahl());
    QDialog::showEvent(ereignis);
}

void TStammdatenfenster::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->key() == Qt::Key_F4 && (ereignis->modifiers() & Qt::AltModifier)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TStammdatenfenster::reject()
{
    // A second reject after the window has closed does nothing, so Verwerfen runs at most once per
    // showing.
    if (!isVisible())
        return;
    // "Nein" is the default answer, so Enter keeps the window and its changes.
    if (geaendert_ && !frageJaNein(abbruchfrage_, QStringLiteral("Achtung"), Nein))
        return;
    Verwerfen();
    QDialog::reject();
}

void TStammdatenfenster::OkButClick()
{
    // Same guard as in reject: a late click does not save twice.
    if (!isVisible())
        return;
    if (Speichern())
        accept();
}

void TStammdatenfenster::Beobachte(QLineEdit* feld)
{
    connect(feld, &QLineEdit::textEdited, this, [this] { geaendert_ = true; });
}

QWidget* TStammdatenfenster::Knopfleiste()
{
    auto* leiste = new QWidget(this);
    auto* reihe = new QHBoxLayout(leiste);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    // Kept for showEvent, which passes it to Lesemodus.
    auto* ok = ok_ = new QPushButton(QStringLiteral("OK"), leiste);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), leiste);
    // No button becomes the default, so Enter in an entry field clicks neither OK nor Abbrechen.
    for (QPushButton* k : {hilfe, ok, abbrechen})
        k->setAutoDefault(false);
    reihe->addStretch();
    reihe->addWidget(hilfe);
    reihe->addWidget(ok);
    reihe->addWidget(abbrechen);
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeOeffnen(hilfe_); });
    connect(ok, &QPushButton::clicked, this, &TStammdatenfenster::OkButClick);
    connect(abbrechen, &QPushButton::clicked, this, &TStammdatenfenster::reject);
    return leiste;
}

QLineEdit* Eingabefeld(QWidget* eltern, const QString& name, int laenge)
{
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setMaxLength(laenge);
    return feld;
}
