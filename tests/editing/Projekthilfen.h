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

// Types `text` into a cell as into its editor and finishes with Enter;
// false when the cell refused it (the editor then stays open).
inline bool tippeZelle(TObjekttabelle* t, int zeile, int spalte, const QString& text)
{
    // The cell editor works on the page that shows.
    if (auto* seiten = t->window()->findChild<QTabWidget*>())
        for (int i = 0; i < seiten->count(); ++i)
            if (seiten->widget(i)->isAncestorOf(t))
                seiten->setCurrentIndex(i);
    if (!t->isVisible())
        t->window()->show();
    t->tabelle().waehle(zeile, spalte, zeile, spalte);
    if (!t->beginneEingabe(text))
        return false;
    return t->beendeEingabe();
}

inline QStringList spaltentexte(const TObjekttabelle* t, int spalte, int zeilen)
{
    QStringList texte;
    for (int z = TObjekttabelle::ersteZeile; z < TObjekttabelle::ersteZeile + zeilen; ++z)
        texte << t->text(z, spalte);
    return texte;
}
