#pragma once
// What the tests of the form windows share: the demo bank with project 834
// current, the shipped templates, and a clerk's hand in the modal dialog
// that opens next.

#include "../editing/Fensterhilfen.h"
#include "Formularumgebung.h"

#include "domain/Anwender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

inline QString vorlagenordner()
{
    return QStringLiteral(DOMARO_TESTDATA "/../../templates");
}

// The demo bank of the document tests with the shipped templates and a
// clerk logged in, whom the record locks name.
struct Formularbank : Formularumgebung {
    Formularbank() : Formularumgebung(vorlagenordner())
    {
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
    }
    ~Formularbank() { SetzeAktuellenAnwender(nullptr); }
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
