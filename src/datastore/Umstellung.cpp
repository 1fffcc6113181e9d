/*
 * Upgrades the database of an earlier installation table by table without touching the live tables
 * until the end. DatenbankUmstellen checks the schema, refuses tables with unknown columns, and
 * writes a backup. It then fills one twin per outdated table through kopiere and hands the list of
 * filled twins to ZwillingeEinsetzen. If a step throws, ZwillingeVerwerfen drops every twin made
 * so far, including a half-filled one. The audit trail is set up last, both when nothing was
 * outdated and after a successful swap.
 */
#include "datastore/Umstellung.h"

#include "datastore/Protokolleinrichtung.h"
#include "datastore/Schemaabgleich.h"
#include "datastore/Sicherung.h"
#include "datastore/TDaten.h"

#include <QSet>

namespace {

// The old tables move to this name during the one RENAME and are dropped after it.
constexpr auto altVorsatz = QLatin1StringView("domaro_alt_");

QString zwilling(const QString& tabelle) { return QLatin1StringView(zwillingsVorsatz) + tabelle; }

// Table names as the catalogue statement TabellenDerDatenbank lists them. ZwillingeEinsetzen looks
// up lowercased names in this set.
QSet<QString> vorhandeneTabellen(TDaten& daten)
{
    QSet<QString> namen;
    for (const Zeile z : daten.oeffne(u"TabellenDerDatenbank"))
        namen.insert(z.text(u"Tabelle"));
    return namen;
}

// Copies the rows of one outdated table into its twin of today's shape. The
// server converts on the way: texts into utf8mb4, floating-point money into
// decimal; a value that does not fit fails the statement.
void kopiere(TDaten& daten, const Tabellenbefund& t, const QVariant& zaehler)
{
    // A twin left behind by an aborted run is dropped first, so the CREATE below never meets an
    // existing table.
    daten.fuehreSqlAus(u"DROP TABLE IF EXISTS " + zwilling(t.tabelle));
    daten.fuehreSqlAus(TabellenDefinition(t.tabelle, zwilling(t.tabelle)));
    // A missing table gets an empty twin of today's shape and nothing to copy.
    if (t.fehlt)
        return;
    // Only the columns both shapes share are copied, each quoted in backticks. Columns that are
    // new today get their defaults in the inserted rows.
    const QString spalten = u"`" + t.gemeinsameSpalten.join(QStringLiteral("`, `")) + u"`";
    daten.fuehreSqlAus(u"INSERT INTO " + zwilling(t.tabelle) + u" (" + spalten + u") SELECT " + spalten
                       + u" FROM " + t.tabelle);
    // Identifiers of deleted rows at the end are not handed out again.
    if (!zaehler.isNull())
        daten.fuehreSqlAus(u"ALTER TABLE " + zwilling(t.tabelle) + u" AUTO_INCREMENT = "
                           + QString::number(zaehler.toLongLong()));
}

// The audit trail where an earlier installation had none, and its triggers
// on the tables just swapped in (a swapped-out table takes its own along).
bool protokollEinrichten(TDaten& daten, Umstellungsergebnis& e)
{
    QString grund;
    if (ProtokollEinrichten(daten, &grund))
        return true;
    e.fehler = u"Das Änderungsprotokoll ließ sich nicht einrichten: " + grund;
    return false;
}

}  // namespace

// The RENAME runs its pairs left to right, so X must leave for domaro_alt_X before domaro_neu_X
// can take its name. For example, with tables A and B, where only A exists, the pairs are "A TO
// domaro_alt_A, domaro_neu_A TO A, domaro_neu_B TO B".
void ZwillingeEinsetzen(TDaten& daten, const QStringList& tabellen)
{
    const QSet<QString> vorhanden = vorhandeneTabellen(daten);
    QStringList paare, alte;
    for (const QString& t : tabellen) {
        if (vorhanden.contains(t.toLower())) {
            paare.append(t + u" TO " + altVorsatz + t);
            alte.append(altVorsatz + t);
        }
        paare.append(zwilling(t) + u" TO " + t);
    }
    // Old tables left by an earlier run would make the RENAME fail, so they are dropped before it.
    if (!alte.isEmpty())
        daten.fuehreSqlAus(u"DROP TABLE IF EXISTS " + alte.join(u", "));
    daten.fuehreSqlAus(u"RENAME TABLE " + paare.join(u", "));
    if (!alte.isEmpty())
        daten.fuehreSqlAus(u"DROP TABLE " + alte.join(u", "));
}

void ZwillingeVerwerfen(TDaten& daten, const QStringList& tabellen)
{
    QStringList namen;
    for (const QString& t : tabellen)
        namen.append(zwilling(t));
    if (!namen.isEmpty())
        daten.fuehreSqlAus(u"DROP TABLE IF EXISTS " + namen.join(u", "));
}

Umstellungsergebnis DatenbankUmstellen(TDaten& daten, const QString& sicherungsdatei,
                                       const std::function<void(const QString&)>& meldung)
{
    // The caller may pass no callback; every step report then goes nowhere.
    const auto melde = [&](const QString& text) {
        if (meldung)
            meldung(text);
    };
    Umstellungsergebnis e;
    QList<Tabellenbefund> veraltet;
    QHash<QString, QVariant> zaehler;
    try {
        for (const Tabellenbefund& t : SchemaPruefen(daten).tabellen)
            if (!t.aktuell())
                veraltet.append(t);
        // The counters are read from the same listing. A table missing from it yields a null value
        // later, and kopiere then leaves the counter alone.
        for (const Zeile z : daten.oeffne(u"TabellenDerDatenbank"))
            zaehler.insert(z.text(u"Tabelle"), z.wert(u"Zaehler"));
    } catch (const DatenbankFehler& f) {
        e.fehler = u"Die Datenbank lässt sich nicht prüfen: " + f.text;
        return e;
    }
    if (veraltet.isEmpty()) {
        melde(QStringLiteral("Die Datenbank ist aktuell; es gibt nichts umzustellen."));
        e.ok = protokollEinrichten(daten, e);
        return e;
    }
    // This refusal comes before the backup and before any twin exists, so the database is
    // untouched.
    for (const Tabellenbefund& t : veraltet)
        if (!t.fremdeSpalten.isEmpty()) {
            e.fehler = u"Die Tabelle " + t.tabelle + u" hat Spalten, die dieses Programm nicht kennt ("
                + t.fremdeSpalten.join(u", ") + u"); sie gingen beim Umstellen verloren.\n"
                + u"Es wurde nichts verändert.";
            return e;
        }

    melde(u"Sicherung nach " + sicherungsdatei + u" …");
    QString grund;
    if (!SicherungSchreiben(daten.quelleDesKnotens(), schemaStand - 1, sicherungsdatei, &grund)) {
        e.fehler = u"Die Sicherung ist gescheitert: " + grund + u"\nEs wurde nichts verändert.";
        return e;
    }
    e.sicherung = sicherungsdatei;

    QStringList kopiert;
    QString aktuelle;
    try {
        for (const Tabellenbefund& t : veraltet) {
            aktuelle = t.tabelle;
            kopiere(daten, t, zaehler.value(t.tabelle));
            kopiert.append(t.tabelle);
            melde(u"Tabelle " + t.tabelle + u" umgestellt ("
                  + (t.fehlt ? QStringLiteral("neu angelegt") : t.beschreibung().join(u"; ")) + u")");
        }
        aktuelle.clear();
        ZwillingeEinsetzen(daten, kopiert);
    } catch (const DatenbankFehler& f) {
        try {
            // A failed copy may have left its twin half-filled, so that table is dropped along
            // with the finished ones.
            if (!aktuelle.isEmpty())
                kopiert.append(aktuelle);
            ZwillingeVerwerfen(daten, kopiert);
        } catch (const DatenbankFehler&) {
            // The twins only take space; the next run drops them first.
        }
        e.fehler = (aktuelle.isEmpty() ? QStringLiteral("Das Einsetzen der umgestellten Tabellen ist gescheitert: ")
                                       : u"Die Umstellung brach bei der Tabelle " + aktuelle + u" ab: ")
            + f.text + u"\nKeine Tabelle wurde verändert. Die Sicherung liegt in " + sicherungsdatei + u".";
        return e;
    }
    melde(u"Alle " + QString::number(kopiert.size()) + u" Tabellen sind eingesetzt.");
    e.geaendert = true;
    e.umgestellt = kopiert;
    e.ok = protokollEinrichten(daten, e);
    return e;
}
