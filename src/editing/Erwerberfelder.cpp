/*
 * Builds the buyer's input fields into a grid of a master-data window, one labelled row each, and
 * copies values between a TErwerber and the widgets. Each field is registered with the window
 * through Beobachte. The salutation box offers common salutations but takes any text, and it also
 * marks the window changed when a list entry is picked. In the land-register window the name and
 * street fields take 120 characters instead of 100.
 */
#include "editing/Erwerberfelder.h"

#include "domain/Erwerber.h"
#include "editing/Stammdatenfenster.h"
#include "platform/widgets/Eingabepruefung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TErwerberfelder::TErwerberfelder(TStammdatenfenster* fenster, QGridLayout* raster, Fenster art)
{
    const bool gross = art == Grundbuchfenster;
    int zeile = 0;
    // Each label gets its field as buddy, so the label's &-letter focuses that field. zeile then
    // moves on to the next pair.
    const auto beschriften = [&](const QString& text, QWidget* feld) {
        auto* label = new QLabel(text, fenster);
        label->setBuddy(feld);
        raster->addWidget(label, zeile, 0);
        raster->addWidget(feld, zeile, 1);
        ++zeile;
    };
    const auto feld = [&](const QString& text, const QString& name, int laenge) {
        QLineEdit* f = Eingabefeld(fenster, name, laenge);
        f->setMinimumWidth(230);  // a whole street name in sight
        fenster->Beobachte(f);
        beschriften(text, f);
        return f;
    };
    Kundennummer = feld(QStringLiteral("&Kundennummer"), QStringLiteral("Kundennummer"), 14);

    Anrede = new QComboBox(fenster);
    Anrede->setObjectName(QStringLiteral("Anrede"));
    Anrede->setEditable(true);
    // NoInsert keeps typed salutations out of the list; the text is only taken as entered.
    Anrede->setInsertPolicy(QComboBox::NoInsert);
    Anrede->addItems({QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Herr Dr."),
                      QStringLiteral("Frau Dr.")});
    Anrede->lineEdit()->setMaxLength(250);
    fenster->Beobachte(Anrede->lineEdit());
    // activated fires only when an entry is picked from the list. Typing is already watched
    // through the line edit above.
    QObject::connect(Anrede, &QComboBox::activated, fenster, [fenster] { fenster->SetzeGeaendert(true); });
    beschriften(QStringLiteral("&Anrede"), Anrede);

    Name1 = feld(QStringLiteral("&Name"), QStringLiteral("Name1"), gross ? 120 : 100);
    Name2 = feld(QStringLiteral("&Vorname"), QStringLiteral("Name2"), gross ? 120 : 100);
    Strasse = feld(QStringLiteral("&Straße"), QStringLiteral("Strasse"), gross ? 120 : 100);
    PLZ = feld(QStringLiteral("&PLZ"), QStringLiteral("PLZ"), 10);
    Ort = feld(QStringLiteral("&Ort"), QStringLiteral("Ort"), 80);
    Telefon = feld(QStringLiteral("&Telefon"), QStringLiteral("Telefon"), 20);
    Fax = feld(QStringLiteral("&Fax"), QStringLiteral("Fax"), 20);
    // The column holds 50 characters in both windows.
    Email = feld(QStringLiteral("&E-Mail"), QStringLiteral("Email"), 50);

    auto* mail = new QToolButton(fenster);
    mail->setObjectName(QStringLiteral("EmailKnopf"));
    mail->setText(QStringLiteral("@"));
    mail->setToolTip(QStringLiteral("E-Mail schreiben"));
    // zeile - 1 is the E-Mail row just added, so the button sits in a third column beside that
    // field.
    raster->addWidget(mail, zeile - 1, 2);
    // The pointer is copied so the lambda does not capture this; the button then keeps working
    // even if this fields object is gone.
    QLineEdit* email = Email;
    QObject::connect(mail, &QToolButton::clicked, fenster, [email] { OpenMailTo(email->text()); });
}

void TErwerberfelder::Leeren()
{
    for (QLineEdit* f : {Kundennummer, Name1, Name2, Strasse, PLZ, Ort, Telefon, Fax, Email})
        f->clear();
    // setEditText clears only the typed text; the list of salutations stays.
    Anrede->setEditText(QString());
}

void TErwerberfelder::Zeigen(const TErwerber& e)
{
    Kundennummer->setText(e.Kundennummer);
    Anrede->setEditText(e.Anrede);
    Name1->setText(e.Name1);
    Name2->setText(e.Name2);
    Strasse->setText(e.Strasse);
    PLZ->setText(e.PLZ);
    Ort->setText(e.Ort);
    Telefon->setText(e.Telefon);
    Fax->setText(e.Fax);
    Email->setText(e.Email);
}

void TErwerberfelder::Uebernehmen(TErwerber& e) const
{
    e.Kundennummer = Kundennummer->text();
    // currentText returns a typed salutation as well, not only a list entry.
    e.Anrede = Anrede->currentText();
    e.Name1 = Name1->text();
    e.Name2 = Name2->text();
    e.Strasse = Strasse->text();
    e.PLZ = PLZ->text();
    e.Ort = Ort->text();
    e.Telefon = Telefon->text();
    e.Fax = Fax->text();
    e.Email = Email->text();
}
