#pragma once
// What the tests of the form windows share: the demo bank with project 834
// current, the shipped templates, and a clerk's hand in the modal dialog
// that opens next.

#include "../editing/Fensterhilfen.h"

#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

inline QString vorlagenordner()
{
    return QStringLiteral(DOMARO_TESTDATA "/../../templates");
}

struct Formularbank {
    Formularbank()
        : db(std::make_unique<TestDatenbank>())
    {
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Einstellungen().SetPfad(vorlagenordner());
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }
    ~Formularbank()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
    }
    std::unique_ptr<TestDatenbank> db;
    MeldungsRekorder rekorder;
};

// The unit chooser of a panel set to the unit with that ID.
inline void waehleEinheit(QWidget* fenster, const QString& combo, int id)
{
    auto* wahl = element<QComboBox>(fenster, combo);
    wahl->setCurrentIndex(wahl->findData(id));
}

inline QCheckBox* box(QWidget* fenster, const QString& name)
{
    return element<QCheckBox>(fenster, name);
}

// The text a refused entry flashes while `aktion` runs (it waits out the flash).
inline QString feldmeldung(QWidget* fenster, const std::function<void()>& aktion)
{
    QString text;
    QTimer::singleShot(300, fenster, [&] {
        if (auto* schild = fenster->findChild<QLabel*>(QStringLiteral("Feldmeldung")))
            text = schild->text();
    });
    aktion();
    return text;
}

inline void klick(QWidget* fenster, const QString& knopf)
{
    element<QPushButton>(fenster, knopf)->click();
}
