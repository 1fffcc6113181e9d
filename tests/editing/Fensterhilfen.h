#pragma once
// What the tests of the master-data screens share: two clerks at two desks,
// and a way to act inside the modal window that opens next.

#include "../shell/Dialoghilfen.h"
#include "Arbeitsplatz.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Anwender.h"
#include "domain/Einstellungen.h"

#include <QLineEdit>

// Runs `schritte` in the next modal window once it shows (looking for it a
// while: a click may run events before the window opens). A window the steps
// left open is closed without questions, so that a failed check cannot hang
// the test.
class ImFenster : public QObject {
public:
    explicit ImFenster(std::function<void(QDialog*)> schritte) : schritte_(std::move(schritte))
    {
        QTimer::singleShot(0, this, [this] { Suche(0); });
    }

    bool gesehen = false;
    bool offenGeblieben = false;

private:
    void Suche(int versuch)
    {
        auto* fenster = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenster) {
            if (versuch < 20)
                QTimer::singleShot(10, this, [this, versuch] { Suche(versuch + 1); });
            return;
        }
        gesehen = true;
        schritte_(fenster);
        offenGeblieben = fenster->isVisible();
        if (offenGeblieben)
            fenster->done(QDialog::Rejected);
    }

    std::function<void(QDialog*)> schritte_;
};

template <typename T = QLineEdit>
T* element(QWidget* fenster, const QString& name)
{
    T* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("kein Element %s", qPrintable(name));
    return w;
}

// Replaces the field's text as a clerk would: select all, type.
inline void ersetze(QWidget* fenster, const QString& name, const QString& text)
{
    auto* feld = element(fenster, name);
    feld->selectAll();
    if (text.isEmpty())
        QTest::keyClick(feld, Qt::Key_Delete);
    else
        tippe(feld, text);
}

inline QString text(QWidget* fenster, const QString& name)
{
    return element(fenster, name)->text();
}

// Settings from the database, as after the program's start.
inline void neueEinstellungen()
{
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
}
