#pragma once
// Two clerks at two desks: each has his own connection and login.

#include "TestDatenbank.h"
#include "datastore/TDaten.h"
#include "domain/Anwender.h"

#include <memory>

class Arbeitsplatz {
public:
    Arbeitsplatz(TestDatenbank& db, const QString& name) : daten_(db.weitereVerbindung()), name_(name) {}
    // Makes this desk the one the program talks through.
    void aktiv()
    {
        setzeDaten(daten_.get());
        SetzeAktuellenAnwender(std::make_unique<TAnwender>(name_));
    }
    TDaten& daten() { return *daten_; }

private:
    std::unique_ptr<TDaten> daten_;
    QString name_;
};
