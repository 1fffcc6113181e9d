/*
 * Checks the audit trail in three steps that fill one Protokollbefund. The trail's two tables must
 * exist and use InnoDB. Every trigger ProtokollAusloeser lists must exist, and its definer account
 * must be known to the server. No account other than those definers may hold more than SELECT on
 * the trail. The trigger check returns the definers it found, and the privilege check skips them,
 * so ProtokollPruefen has to run the trigger check first. Findings go to maengel; anything the
 * connected account is not allowed to query goes to hinweise as a note.
 */
#include "datastore/Protokollpruefung.h"

#include "datastore/Protokolleinrichtung.h"
#include "datastore/TDaten.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace {

void tabellenPruefen(TDaten& daten, Protokollbefund& b)
{
    // Maps each table of the database to its engine, so each trail table is looked up by its exact
    // name.
    QHash<QString, QString> engines;
    for (const Zeile z : daten.oeffne(u"TabellenDerDatenbank"))
        engines.insert(z.text(u"Tabelle"), z.text(u"Engine"));
    for (const QString& t : {QStringLiteral("protokoll"), QStringLiteral("protokollarchiv")}) {
        if (!engines.contains(t))
            b.maengel.append(u"Tabelle " + t + u" fehlt");
        else if (engines.value(t).compare(u"InnoDB", Qt::CaseInsensitive) != 0)
            b.maengel.append(u"Tabelle " + t + u": Speicher-Engine " + engines.value(t)
                             + u" statt InnoDB (keine Transaktionen)");
    }
}

// Returns the definers found, as the server writes them (user@host).
QSet<QString> ausloeserPruefen(TDaten& daten, Protokollbefund& b)
{
    QHash<QString, QString> definierer;  // trigger → definer
    // Names are lower-cased here and at the lookup below, so a trigger matches whatever case the
    // server reports it in.
    for (const Zeile z : daten.oeffne(u"AusloeserDerDatenbank"))
        definierer.insert(z.text(u"Name").toLower(), z.text(u"Definierer"));
    const QList<Protokollausloeser> soll = ProtokollAusloeser();
    QStringList fehlend;
    // For each definer, the tables whose triggers it owns, each table listed once even when it has
    // several triggers.
    QMap<QString, QStringList> tabellenJeDefinierer;
    for (const Protokollausloeser& a : soll) {
        const auto i = definierer.constFind(a.name.toLower());
        if (i == definierer.cend())
            fehlend.append(a.name + u" (" + a.tabelle + u')');
        else if (!tabellenJeDefinierer[*i].contains(a.tabelle))
            tabellenJeDefinierer[*i].append(a.tabelle);
    }
    // When no trigger exists at all, one summary line replaces a line per trigger: with 12 wanted
    // and none found, the report says "keiner der 12 Auslöser" instead of giving twelve lines.
    if (fehlend.size() == soll.size())
        b.maengel.append(QStringLiteral("keiner der %1 Auslöser ist eingerichtet").arg(soll.size()));
    else
        for (const QString& a : fehlend)
            b.maengel.append(u"Auslöser " + a + u" fehlt");

    for (auto i = tabellenJeDefinierer.cbegin(); i != tabellenJeDefinierer.cend(); ++i) {
        try {
            const Ergebnis e = daten.oeffne(u"KontoVorhanden", {{u"Konto", i.key()}});
            // An empty result reports nothing; only a count of zero marks the definer as missing.
            if (!e.leer() && e.erste().ganz(u"Anzahl") == 0)
                b.maengel.append(u"Definierer " + i.key() + u" der Auslöser gibt es nicht; jede Änderung von "
                                 + i.value().join(u", ") + u" scheitert");
        } catch (const DatenbankFehler& f) {
            // A lost connection ends the whole check. Any other error, such as lacking rights to
            // read the account tables, becomes a note rather than a finding.
            if (f.verbindungVerloren)
                throw;
            b.hinweise.append(u"ob es den Definierer " + i.key()
                              + u" der Auslöser gibt, lässt sich mit diesem Konto nicht prüfen (" + f.text + u')');
        }
    }
    return QSet<QString>(tabellenJeDefinierer.keyBegin(), tabellenJeDefinierer.keyEnd());
}

void rechtePruefen(TDaten& daten, const QSet<QString>& definierer, Protokollbefund& b)
{
    QMap<QString, QStringList> rechte;  // account → privileges beyond SELECT
    for (const Zeile z : daten.oeffne(u"SchreibrechteAmProtokoll")) {
        const QString konto = z.text(u"Konto");
        // The definers write the trail for the triggers; they must keep it.
        if (definierer.contains(QString(konto).remove(u'\'')))
            continue;
        // Several grant rows may name the same privilege; each is listed once per account.
        if (!rechte[konto].contains(z.text(u"Recht")))
            rechte[konto].append(z.text(u"Recht"));
    }
    for (auto i = rechte.cbegin(); i != rechte.cend(); ++i)
        b.maengel.append(u"Konto " + i.key() + u" hat am Protokoll mehr als SELECT: " + i.value().join(u", ")
                         + u" (es könnte Einträge fälschen oder entfernen; die Programme brauchen nur SELECT)");
}

}  // namespace

Protokollbefund ProtokollPruefen(TDaten& daten)
{
    Protokollbefund b;
    tabellenPruefen(daten, b);
    // The definers returned by the trigger check are what the privilege check exempts, which fixes
    // the order of these calls.
    rechtePruefen(daten, ausloeserPruefen(daten, b), b);
    return b;
}
