#pragma once
// What the tests of the disposition screen share: its cost item rows, typing
// as a clerk does, the booking list as text, the confirmed "Buchen".

#include "../monitoring/Tabellenhilfen.h"
#include "disposition/TDispositionGUI.h"
#include "domain/Kostenposition.h"
#include "platform/sheet/TabellenAnsicht.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Gui = TDispositionGUI;

inline const TDispositionGUI::Kostenzeile& zeile(const Gui& gui, const QString& name)
{
    for (const auto& z : gui.Kostenzeilen())
        if (z.position->GetKostenBezeichnung() == name)
            return z;
    qFatal("keine Kostenposition %s", qPrintable(name));
}

inline QStringList figuren(const TDispositionGUI::Kostenzeile& z)
{
    QStringList t;
    for (const QLineEdit* f : {z.gezahlt, z.gezahltProzent, z.rohProzent, z.rohEur, z.gesamt})
        t << f->text();
    return t;
}

// Types into an entry field as a clerk does and leaves it with Return.
inline void eingeben(QLineEdit* feld, const QString& text)
{
    feld->setFocus();
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Delete);
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
}

// The list's rows as "date | limit | designation | amount | mark | booking | item | payment".
inline QStringList listenzeilen(Gui& gui)
{
    QStringList zeilen;
    for (int r = Gui::ersteZeile; r <= gui.GetLetzteZeile(); ++r) {
        QStringList z;
        for (int s = 1; s <= Gui::EinzahlungsID; ++s)
            z << zelltext(gui.Umsatzliste(), r, s);
        zeilen << z.join(u" | ");
    }
    return zeilen;
}

inline void bestaetigenUndBuchen(Gui& gui)
{
    gui.Bestaetigung()->click();
    QVERIFY(gui.Buchen()->isEnabled());
    QTest::mouseClick(gui.Buchen(), Qt::LeftButton);
}
