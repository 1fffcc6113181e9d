#pragma once
// Setting up a database: the table list (every table dropped and created
// anew, with the default settings row) and the demo list (one developer with
// one project of six flats and six parking objects and everything that hangs
// from it). ParzoAdmin and parzo-db run them; the tests build every fresh
// database with them.

#include <QString>
#include <QStringList>

class TDaten;

const QStringList& tabellenListe();
const QStringList& demoListe();

// The demo user and the password the README names.
inline constexpr auto demoAnwender = "demo";
inline constexpr auto demoPasswort = "demo";
// The invented bank of the demo set, so that the form letters print a name.
inline constexpr auto demoBank = "Kasseler Baukreditbank eG";

// Run a list statement by statement and stop at the first error, whose
// text lands in `fehler`. There is no transaction: DDL commits on its own.
// The audit trail is kept (a set-up is one more thing it has to outlive);
// it is created where missing, and its triggers anew.
bool TabellenErzeugen(TDaten& daten, QString* fehler = nullptr);
bool DemoDatenSetzen(TDaten& daten, QString* fehler = nullptr);
