#pragma once
// Compares the connected database with the tables the set-up creates today:
// storage engine, character set, column types, indexes, and users whose
// password is still the earlier installation's scramble. The wanted state is
// taken from the set-up list itself (each table created once as a temporary
// twin), so there is no second description of the schema to drift apart.

#include <QList>
#include <QString>
#include <QStringList>

class TDaten;

// Raised whenever the set-up creates tables differently; a backup names it
// and a restore accepts only its own.
inline constexpr int schemaStand = 4;

struct Tabellenbefund {
    QString tabelle;
    bool fehlt = false;
    QString engine;                 // as found, when not InnoDB
    QString kollation;              // as found, when not the wanted one
    QStringList spalten;            // "Betrag: float(10,2) statt decimal(12,2)"
    QStringList fehlendeSpalten;
    QStringList fremdeSpalten;      // columns today's schema does not know
    bool ohnePrimaerschluessel = false;  // a cluster replicates no row it cannot name
    QStringList fehlendeIndizes;    // "BauobjektID (BauobjektID)", the primary key aside
    QStringList gemeinsameSpalten;  // wanted columns the table has, to copy
    bool aktuell() const;
    QStringList beschreibung() const;  // one German line per finding
};

struct Schemabefund {
    QList<Tabellenbefund> tabellen;         // every table of the set-up, in its order
    // Tables not of the set-up that a cluster cannot replicate (not InnoDB,
    // no primary key): the upgrade leaves them alone, the DBA must act.
    QList<Tabellenbefund> fremdeTabellen;
    QStringList anwenderOhneHash;           // users who need a new password
    bool aktuell() const;                   // tables current (passwords aside)
    QStringList veralteteTabellen() const;
};

// Throws DatenbankFehler.
Schemabefund SchemaPruefen(TDaten& daten);

// The CREATE TABLE statement of the set-up for `tabelle`, naming the table
// `neuerName` instead.
QString TabellenDefinition(const QString& tabelle, const QString& neuerName);
QStringList SchemaTabellen();
