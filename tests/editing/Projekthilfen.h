#pragma once
// What the tests of the project screen share: a demo bank with clerk "anna"
// at her desk, developer 212 and project 834 chosen, and a way to type into
// a table cell as the clerk does.

#include "Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "editing/Objekttabelle.h"
#include "editing/TBauvorhabenGUI.h"
#include "shell/Bildschirme.h"

#include <QTabWidget>
#include <memory>

struct Projektumgebung {
    Projektumgebung()
    {
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("anna")));
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }
    ~Projektumgebung()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeAktuellenAnwender(nullptr);
        Bildschirme() = {};
    }

    TestDatenbank db;
    MeldungsRekorder meldungen;
    AufzeichnendesHauptfenster hauptfenster;
};

// Shows the window on the page of table `t`: the cell editor works there.
inline void zeigeSeite(TObjekttabelle* t)
{
    if (auto* seiten = t->window()->findChild<QTabWidget*>())
        for (int i = 0; i < seiten->count(); ++i)
            if (seiten->widget(i)->isAncestorOf(t))
                seiten->setCurrentIndex(i);
    if (!t->isVisible())
        t->window()->show();
}

// Types `text` into a cell as into its editor and finishes with Enter;
// false when the cell refused it (the editor then stays open).
inline bool tippeZelle(TObjekttabelle* t, int zeile, int spalte, const QString& text)
{
    zeigeSeite(t);
    t->tabelle().waehle(zeile, spalte, zeile, spalte);
    if (!t->beginneEingabe(text))
        return false;
    return t->beendeEingabe();
}

// The clerk's way into a cell before typing: the window active on the
// table's page, a click into the cell.
inline void klickeZelle(TObjekttabelle* t, int zeile, int spalte)
{
    zeigeSeite(t);
    QVERIFY(QTest::qWaitForWindowActive(t->window()));
    t->zeigeZelle(zeile, spalte);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->zellRechteck(zeile, spalte).center());
    QCOMPARE(t->tabelle().auswahl().aktiv, (Adresse{zeile, spalte}));
}

inline QStringList spaltentexte(const TObjekttabelle* t, int spalte, int zeilen)
{
    QStringList texte;
    for (int z = TObjekttabelle::ersteZeile; z < TObjekttabelle::ersteZeile + zeilen; ++z)
        texte << t->text(z, spalte);
    return texte;
}
