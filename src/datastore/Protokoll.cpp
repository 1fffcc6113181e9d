/*
 * Reads the audit trail through named server statements, turning each row into a Protokolleintrag.
 * Long reads go page by page, and each page starts after the (Zeit, ID) of the previous page's
 * last row. Archiving takes one time limit from the server, then copies and deletes within one
 * transaction, confirmed only when both counts match. The CSV functions write a header and one
 * line per entry, quoting fields where needed.
 */
#include "datastore/Protokoll.h"

#include "datastore/Protokolleinrichtung.h"
#include "datastore/TDaten.h"

#include <stdexcept>

namespace {

// Rows per page of a long read: a few megabytes on either side.
constexpr int seitengroesse = 5000;

// Midnight of the day. For `bis` the caller passes the following day, so 13.12. becomes "…-12-14
// 00:00:00" and the whole 13th is included.
QString zeitText(const QDate& tag) { return tag.toString(u"yyyy-MM-dd") + u" 00:00:00"; }

// The statements give times as the server's text "2026-12-13 10:01:02.345678".
QDateTime zeitAusText(const QString& text)
{
    // The first 23 characters keep milliseconds: "…10:01:02.345678" becomes "…10:01:02.345". Text
    // without a fraction does not match the format and gives an invalid QDateTime.
    return QDateTime::fromString(text.left(23), u"yyyy-MM-dd HH:mm:ss.zzz");
}

Protokolleintrag eintrag(const Zeile& z)
{
    return {z.ganz(u"ID"),      zeitAusText(z.text(u"Zeit")), z.text(u"Anwender"), z.text(u"Konto"),
            z.text(u"Tabelle"), z.ganz(u"Datensatz"),         z.text(u"Spalte"),   z.text(u"Alt"),
            z.text(u"Neu"),     z.text(u"Art"),               z.ganz(u"ObjektID"), z.ganz(u"BauvorhabenID")};
}

QList<Protokolleintrag> eintraege(const Ergebnis& e)
{
    QList<Protokolleintrag> liste;
    liste.reserve(e.anzahl());
    for (const Zeile z : e)
        liste.append(eintrag(z));
    return liste;
}

// Quotes only fields with ';', '"' or a line break, doubling inner quotes: a"b becomes "a""b".
QString csvFeld(QString text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace

void ProtokollLesen(TDaten& daten, const Protokollfilter& f,
                    const std::function<void(const Protokolleintrag&)>& jeEintrag)
{
    // Each filter has its own statement, so that each reads through its index.
    const QAnyStringView anweisung = f.nach == Protokollfilter::Nach::Objekt     ? u"ProtokollDesObjekts"
                                   : f.nach == Protokollfilter::Nach::Bauvorhaben ? u"ProtokollDesBauvorhabens"
                                   : f.nach == Protokollfilter::Nach::Anwender    ? u"ProtokollDesAnwenders"
                                                                                  : u"ProtokollAbfragen";
    // The defaults span any trail, and abID 0 starts before the first row. "ab" and "abID" must
    // stay at positions 0 and 1, because the paging loop overwrites them there.
    Werte werte = {{u"ab", zeitText(f.von.value_or(QDate(1000, 1, 1)))},
                   {u"abID", 0},
                   {u"bis", zeitText(f.bis ? f.bis->addDays(1) : QDate(9999, 12, 31))},
                   {u"anzahl", seitengroesse}};
    if (f.nach == Protokollfilter::Nach::Anwender)
        werte.push_back({u"Anwender", f.anwender});
    else if (f.nach != Protokollfilter::Nach::Alle)
        werte.push_back({u"id", f.id});
    for (;;) {
        const Ergebnis seite = daten.oeffne(anweisung, werte);
        for (const Zeile z : seite)
            jeEintrag(eintrag(z));
        // A short page is the last one. When the trail ends exactly on a full page, one more read
        // returns nothing.
        if (seite.anzahl() < seitengroesse)
            return;
        // The next page starts after the last row of this one.
        const Zeile letzte = seite.zeile(seite.anzahl() - 1);
        // The server's own text is kept rather than going through zeitAusText, which would drop
        // the microseconds the next page starts from.
        werte[0].wert = letzte.text(u"Zeit");
        werte[1].wert = letzte.ganz(u"ID");
    }
}

QList<Protokolleintrag> ProtokollLesen(TDaten& daten, const Protokollfilter& f)
{
    QList<Protokolleintrag> liste;
    ProtokollLesen(daten, f, [&](const Protokolleintrag& e) { liste.append(e); });
    return liste;
}

QList<Protokolleintrag> VerlaufLesen(TDaten& daten, const QString& tabelle, qint64 id)
{
    return eintraege(daten.oeffne(u"ProtokollDesDatensatzes", {{u"Tabelle", tabelle}, {u"id", id}}));
}

qint64 ProtokollArchivieren(TDaten& daten, int jahre)
{
    // Too short a period is refused before anything is read.
    if (jahre < protokollMindestJahre)
        throw std::invalid_argument("Aufbewahrungsfrist zu kurz");
    // One limit for both statements: what is copied is exactly what goes.
    const QString grenze = daten.oeffne(u"ProtokollAufbewahrungsgrenze", {{u"Jahre", jahre}}).erste().text(u"Grenze");
    // An unusable limit throws before the transaction is opened.
    if (!zeitAusText(grenze).isValid())
        throw DatenbankFehler(QStringLiteral("ProtokollAufbewahrungsgrenze"),
                              u"Der Server nennt keine gültige Zeit: „" + grenze + u"“", false);
    Transaktion t(daten);
    const qint64 kopiert = daten.fuehreAus(u"ProtokollArchivieren", {{u"Grenze", grenze}});
    const qint64 geloescht = daten.fuehreAus(u"ProtokollArchiviertesLoeschen", {{u"Grenze", grenze}});
    // On a mismatch the throw leaves `t` unconfirmed, so bestaetige is never reached.
    if (kopiert != geloescht)
        throw DatenbankFehler(QStringLiteral("ProtokollArchivieren"),
                              QStringLiteral("Archiv und Protokoll stimmen nicht überein"), false);
    t.bestaetige();
    return kopiert;
}

QString ProtokollCsvKopf()
{
    return QStringLiteral("Zeit;Anwender;Konto;Tabelle;Datensatz;Spalte;Alt;Neu;Art;Objekt;Bauvorhaben\n");
}

QString ProtokollCsvZeile(const Protokolleintrag& e)
{
    // A zero unit or project becomes an empty field, while a Datensatz of 0 prints as "0".
    const QStringList felder = {e.zeit.toString(u"dd.MM.yyyy HH:mm:ss.zzz"),
                                e.anwender,
                                e.konto,
                                e.tabelle,
                                QString::number(e.datensatz),
                                e.spalte,
                                e.alt,
                                e.neu,
                                e.art,
                                e.objekt ? QString::number(e.objekt) : QString(),
                                e.bauvorhaben ? QString::number(e.bauvorhaben) : QString()};
    QStringList zelle;
    for (const QString& f : felder)
        zelle.append(csvFeld(f));
    return zelle.join(u';') + u'\n';
}
