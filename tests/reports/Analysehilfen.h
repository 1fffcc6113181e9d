#pragma once
// What the tests of the analysis window share: the demo project 834 of
// developer 212 as the current selection, the messages recorded, and the
// window with its printer and file dialogs answered by the test.

#include "../shell/Dialoghilfen.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"
#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "reports/TTabellenGUI.h"
#include "reports/Zellname.h"

#include <QPrinter>
#include <functional>

struct Analysedemo {
    Analysedemo()
    {
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(QStringLiteral("demo")));
        SetzeEinstellungen(std::make_unique<TEinstellungen>());
        Parzo().SetzeBautraeger(212);
        Parzo().SetzeBauvorhaben(std::make_unique<TBauvorhaben>(834));
    }
    ~Analysedemo()
    {
        Parzo().GibBauvorhabenFrei();
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
    }
    // A statement that fails as a lost connection would.
    void lassScheitern(const QString& anweisung)
    {
        db.daten().setzeBeobachter([anweisung](const Anweisung& a) {
            if (a.name == anweisung)
                throw DatenbankFehler(a.name, QStringLiteral("Verbindung verloren"), true);
        });
    }

    TestDatenbank db;
    MeldungsRekorder meldungen;
};

class PrueflingGUI : public TTabellenGUI {
public:
    // The printer the test hands out, or false for a cancelled dialog.
    std::function<bool(QPrinter&, bool diagramm)> drucker;
    QString datei;  // the file the dialogs answer with; empty: cancelled
    QStringList gefragt;  // the filters asked for

protected:
    bool DruckerWaehlen(QPrinter& d, bool diagramm) override { return drucker && drucker(d, diagramm); }
    QString DateiWaehlen(bool, const QString& filter, const QString&) override
    {
        gefragt << filter;
        return datei;
    }
};

// Opens the window in `modus` and runs `schritte` while it shows.
inline bool ImFenster(PrueflingGUI& gui, int modus, const std::function<void()>& schritte)
{
    ImDialog dialog([&](QDialog*) { schritte(); });
    gui.Zeige(modus);
    return dialog.gesehen;
}

inline QString zelle(const TTabellenGUI& gui, int reiter, const char* name)
{
    return zellname::text(gui.Inhalt(reiter), QString::fromLatin1(name));
}
