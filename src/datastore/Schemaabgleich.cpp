/*
 * Builds the wanted shape of each set-up table by creating it as a temporary twin and reading back
 * its columns and indexes. Reads the actual shape of every table of the database from catalogue
 * queries, then compares the two per table into a Tabellenbefund. The CREATE statements from
 * tabellenListe are split once into table name and remainder and cached; the same cache serves
 * SchemaTabellen and TabellenDefinition. Tables outside the set-up are checked only for engine and
 * primary key. Users without a hash are looked up only when the anwender table exists.
 */
#include "datastore/Schemaabgleich.h"

#include "datastore/Einrichtung.h"
#include "datastore/TDaten.h"

#include <QMap>
#include <algorithm>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr auto erzeuge = QLatin1StringView("CREATE TABLE ");

// Table name and the text after it ("(ID int ...") of each CREATE statement.
struct Definition {
    QString tabelle;
    QString rest;
};

const QList<Definition>& definitionen()
{
    // Built on first use and kept for the life of the process. Statements that do not start with
    // CREATE TABLE are skipped.
    static const QList<Definition> liste = [] {
        QList<Definition> l;
        for (const QString& sql : tabellenListe()) {
            if (!sql.startsWith(erzeuge))
                continue;
            // The name ends at the first space after the prefix. For "CREATE TABLE konto (ID int
            // ..." this gives "konto" and the rest " (ID int ...", so the rest can follow any
            // other name.
            const qsizetype ende = sql.indexOf(u' ', erzeuge.size());
            l.append({sql.mid(erzeuge.size(), ende - erzeuge.size()), sql.mid(ende)});
        }
        return l;
    }();
    return liste;
}

struct Spalte {
    QString typ;
    QString kollation;
};

struct Tabellenbild {
    QMap<QString, Spalte> spalten;      // by lower-case name
    QStringList reihenfolge;            // names as written
    QMap<QString, QString> indizes;     // lower-case column list → index name
    QString engine;
    QString kollation;
    bool basistabelle = false;          // not a view
};

// A NULL collation, as SHOW FULL COLUMNS gives for non-text columns, becomes empty; vergleiche
// reads that as "no collation to check".
QString ohneNull(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Reads a statement built here from the set-up's own table names.
QList<QSqlRecord> lies(TDaten& daten, const QString& sql)
{
    QSqlQuery q(daten.verbindung());
    // Throws with the statement cut to 60 characters and the driver's error text.
    if (!q.exec(sql))
        throw DatenbankFehler(sql.left(60), q.lastError().text(), false);
    QList<QSqlRecord> zeilen;
    while (q.next())
        zeilen.append(q.record());
    return zeilen;
}

// The wanted shape of one table: created as a temporary twin, read, dropped.
Tabellenbild soll(TDaten& daten, const Definition& d)
{
    // A temporary table is visible to this session only, so the twin cannot collide with the real
    // table. Dropping a leftover twin first lets the check run twice in one session.
    const QString zwilling = u"domaro_soll_" + d.tabelle;
    daten.fuehreSqlAus(u"DROP TEMPORARY TABLE IF EXISTS " + zwilling);
    daten.fuehreSqlAus(u"CREATE TEMPORARY TABLE " + zwilling + d.rest);
    Tabellenbild b;
    // Column order is kept as written for reporting; lookups use the lower-cased name.
    for (const QSqlRecord& z : lies(daten, u"SHOW FULL COLUMNS FROM " + zwilling)) {
        const QString name = z.value(QStringLiteral("Field")).toString();
        b.reihenfolge.append(name);
        const QString kollation = ohneNull(z.value(QStringLiteral("Collation")));
        b.spalten.insert(name.toLower(), {z.value(QStringLiteral("Type")).toString(), kollation});
        // A temporary table shows no table status; its texts carry the default.
        if (b.kollation.isEmpty())
            b.kollation = kollation;
    }
    // SHOW INDEX gives one row per indexed column, so rows are grouped by index name. For example,
    // PRIMARY → [ID] becomes the key "id" with the value "PRIMARY (ID)". Because the key is the
    // column list, an existing index matches even if it has another name.
    QMap<QString, QStringList> indizes;
    for (const QSqlRecord& z : lies(daten, u"SHOW INDEX FROM " + zwilling))
        indizes[z.value(QStringLiteral("Key_name")).toString()].append(
            z.value(QStringLiteral("Column_name")).toString());
    for (auto i = indizes.cbegin(); i != indizes.cend(); ++i)
        b.indizes.insert(i.value().join(u',').toLower(), i.key() + u" (" + i.value().join(u", ") + u")");
    // Dropped right away, so only one twin exists at a time while SchemaPruefen walks the set-up.
    daten.fuehreSqlAus(u"DROP TEMPORARY TABLE " + zwilling);
    return b;
}

// Fills one picture per table from three catalogue queries. A name that appears only in the column
// or index query keeps basistabelle false and an empty engine.
QMap<QString, Tabellenbild> ist(TDaten& daten)
{
    QMap<QString, Tabellenbild> bilder;
    for (const Zeile z : daten.oeffne(u"TabellenDerDatenbank")) {
        Tabellenbild& b = bilder[z.text(u"Tabelle")];
        b.engine = z.text(u"Engine");
        b.kollation = z.text(u"Kollation");
        b.basistabelle = true;
    }
    for (const Zeile z : daten.oeffne(u"SpaltenDerDatenbank")) {
        Tabellenbild& b = bilder[z.text(u"Tabelle")];
        b.reihenfolge.append(z.text(u"Spalte"));
        b.spalten.insert(z.text(u"Spalte").toLower(), {z.text(u"Typ"), z.text(u"Kollation")});
    }
    for (const Zeile z : daten.oeffne(u"IndizesDerDatenbank"))
        bilder[z.text(u"Tabelle")].indizes.insert(z.text(u"Spalten").toLower(), z.text(u"Indexname"));
    return bilder;
}

bool hatPrimaerschluessel(const Tabellenbild& b)
{
    // Only the stored index text is examined: a value starting with PRIMARY marks the primary key,
    // in both the wanted and the actual picture.
    return std::any_of(b.indizes.cbegin(), b.indizes.cend(),
                       [](const QString& name) { return name.startsWith(u"PRIMARY"); });
}

// Engine and primary key, the two things every table needs, the set-up's or not.
void grundpruefung(Tabellenbefund& b, const Tabellenbild& ist)
{
    // Compared ignoring case; engine stays empty for InnoDB, so for example a MyISAM table records
    // "MyISAM" here.
    if (ist.engine.compare(u"InnoDB", Qt::CaseInsensitive) != 0)
        b.engine = ist.engine;
    b.ohnePrimaerschluessel = !hatPrimaerschluessel(ist);
}

Tabellenbefund vergleiche(const QString& tabelle, const Tabellenbild& soll, const Tabellenbild* ist)
{
    Tabellenbefund b;
    b.tabelle = tabelle;
    if (!ist) {
        b.fehlt = true;
        return b;
    }
    grundpruefung(b, *ist);
    // The tables' default collations are compared first. A differing column collation below also
    // flags the table, and in either case the finding records the table's collation as found.
    bool andererZeichensatz = ist->kollation != soll.kollation;
    for (const QString& name : soll.reihenfolge) {
        const Spalte& s = soll.spalten[name.toLower()];
        const auto i = ist->spalten.constFind(name.toLower());
        if (i == ist->spalten.cend()) {
            b.fehlendeSpalten.append(name);
            continue;
        }
        b.gemeinsameSpalten.append(name);
        // Types are compared as text ignoring case: "decimal(12,2)" equals "DECIMAL(12,2)", but
        // any other difference in the text counts.
        if (i->typ.compare(s.typ, Qt::CaseInsensitive) != 0)
            b.spalten.append(name + u": " + i->typ + u" statt " + s.typ);
        // Columns whose wanted collation is empty, such as numeric ones, are not checked for
        // collation.
        if (!s.kollation.isEmpty() && i->kollation != s.kollation)
            andererZeichensatz = true;
    }
    if (andererZeichensatz)
        b.kollation = ist->kollation;
    for (const QString& name : ist->reihenfolge)
        if (!soll.spalten.contains(name.toLower()))
            b.fremdeSpalten.append(name);
    // When ohnePrimaerschluessel is set, the primary key is already reported there, so its index
    // is not listed a second time.
    for (auto i = soll.indizes.cbegin(); i != soll.indizes.cend(); ++i)
        if (!ist->indizes.contains(i.key()) && !(b.ohnePrimaerschluessel && i.value().startsWith(u"PRIMARY")))
            b.fehlendeIndizes.append(i.value());
    return b;
}

}  // namespace

// True only when every finding field is empty.
bool Tabellenbefund::aktuell() const
{
    return !fehlt && engine.isEmpty() && !ohnePrimaerschluessel && kollation.isEmpty() && spalten.isEmpty()
        && fehlendeSpalten.isEmpty() && fremdeSpalten.isEmpty() && fehlendeIndizes.isEmpty();
}

QStringList Tabellenbefund::beschreibung() const
{
    // A missing table has no other findings, so a single line describes it.
    if (fehlt)
        return {QStringLiteral("fehlt")};
    QStringList zeilen;
    if (!engine.isEmpty())
        zeilen.append(u"Speicher-Engine " + engine + u" statt InnoDB (keine Transaktionen)");
    if (ohnePrimaerschluessel)
        zeilen.append(QStringLiteral("ohne Primärschlüssel (ein Galera-Cluster braucht einen)"));
    if (!kollation.isEmpty())
        zeilen.append(u"Zeichensatz/Sortierung " + kollation + u" statt utf8mb4_german2_ci");
    for (const QString& s : spalten)
        zeilen.append(u"Spalte " + s);
    for (const QString& s : fehlendeSpalten)
        zeilen.append(u"Spalte " + s + u" fehlt");
    for (const QString& s : fremdeSpalten)
        zeilen.append(u"Spalte " + s + u" ist unbekannt");
    for (const QString& s : fehlendeIndizes)
        zeilen.append(u"Index " + s + u" fehlt");
    return zeilen;
}

bool Schemabefund::aktuell() const
{
    return veralteteTabellen().isEmpty();
}

QStringList Schemabefund::veralteteTabellen() const
{
    QStringList namen;
    for (const Tabellenbefund& t : tabellen)
        if (!t.aktuell())
            namen.append(t.tabelle);
    return namen;
}

// Reads the actual database once, then creates, reads and compares one twin per set-up table, so
// tabellen follows the order of definitionen().
Schemabefund SchemaPruefen(TDaten& daten)
{
    const QMap<QString, Tabellenbild> vorhanden = ist(daten);
    Schemabefund befund;
    for (const Definition& d : definitionen()) {
        const Tabellenbild s = soll(daten, d);
        const auto i = vorhanden.constFind(d.tabelle);
        befund.tabellen.append(vergleiche(d.tabelle, s, i == vorhanden.cend() ? nullptr : &*i));
    }
    const QStringList eigene = SchemaTabellen();
    for (auto i = vorhanden.cbegin(); i != vorhanden.cend(); ++i) {
        // Views and set-up tables are skipped, and only tables failing the engine or primary-key
        // check are kept.
        if (!i->basistabelle || eigene.contains(i.key()))
            continue;
        Tabellenbefund b;
        b.tabelle = i.key();
        grundpruefung(b, i.value());
        if (!b.aktuell())
            befund.fremdeTabellen.append(b);
    }
    // Without the anwender table, the statement that reads it is not run at all.
    if (vorhanden.contains(QStringLiteral("anwender")))
        for (const Zeile z : daten.oeffne(u"AnwenderOhneHash"))
            befund.anwenderOhneHash.append(z.text(u"Name"));
    return befund;
}

QString TabellenDefinition(const QString& tabelle, const QString& neuerName)
{
    // For example, ("konto", "x") yields "CREATE TABLE x (ID int ...". An unknown table yields an
    // empty string.
    for (const Definition& d : definitionen())
        if (d.tabelle == tabelle)
            return erzeuge + neuerName + d.rest;
    return QString();
}

QStringList SchemaTabellen()
{
    QStringList namen;
    for (const Definition& d : definitionen())
        namen.append(d.tabelle);
    return namen;
}
