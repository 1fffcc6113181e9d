#include "datastore/Protokoll.h"

#include "datastore/Protokolleinrichtung.h"
#include "datastore/TDaten.h"

#include <stdexcept>

namespace {

QString zeitText(const QDate& tag) { return tag.toString(u"yyyy-MM-dd") + u" 00:00:00"; }

// The statements give times as the server's text "2026-12-13 10:01:02.345678".
QDateTime zeitAusText(const QString& text)
{
    return QDateTime::fromString(text.left(23), u"yyyy-MM-dd HH:mm:ss.zzz");
}

QList<Protokolleintrag> eintraege(const Ergebnis& e)
{
    QList<Protokolleintrag> liste;
    liste.reserve(e.anzahl());
    for (const Zeile z : e)
        liste.append({z.ganz(u"ID"), zeitAusText(z.text(u"Zeit")), z.text(u"Anwender"), z.text(u"Konto"),
                      z.text(u"Tabelle"), z.ganz(u"Datensatz"), z.text(u"Spalte"), z.text(u"Alt"),
                      z.text(u"Neu"), z.text(u"Art"), z.ganz(u"ObjektID"), z.ganz(u"BauvorhabenID")});
    return liste;
}

QString csvFeld(QString text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace

QList<Protokolleintrag> ProtokollLesen(TDaten& daten, const Protokollfilter& f)
{
    const QString von = zeitText(f.von.value_or(QDate(1000, 1, 1)));
    const QString bis = zeitText(f.bis ? f.bis->addDays(1) : QDate(9999, 12, 31));
    switch (f.nach) {
    case Protokollfilter::Nach::Objekt:
        return eintraege(daten.oeffne(u"ProtokollDesObjekts", {{u"id", f.id}, {u"von", von}, {u"bis", bis}}));
    case Protokollfilter::Nach::Bauvorhaben:
        return eintraege(daten.oeffne(u"ProtokollDesBauvorhabens", {{u"id", f.id}, {u"von", von}, {u"bis", bis}}));
    case Protokollfilter::Nach::Anwender:
        return eintraege(
            daten.oeffne(u"ProtokollDesAnwenders", {{u"Anwender", f.anwender}, {u"von", von}, {u"bis", bis}}));
    case Protokollfilter::Nach::Alle:
        break;
    }
    return eintraege(daten.oeffne(u"ProtokollAbfragen", {{u"von", von}, {u"bis", bis}}));
}

QList<Protokolleintrag> VerlaufLesen(TDaten& daten, const QString& tabelle, qint64 id)
{
    return eintraege(daten.oeffne(u"ProtokollDesDatensatzes", {{u"Tabelle", tabelle}, {u"id", id}}));
}

qint64 ProtokollArchivieren(TDaten& daten, int jahre)
{
    if (jahre < protokollMindestJahre)
        throw std::invalid_argument("Aufbewahrungsfrist zu kurz");
    // One limit for both statements: what is copied is exactly what goes.
    const QString grenze = daten.oeffne(u"ProtokollAufbewahrungsgrenze", {{u"Jahre", jahre}}).erste().text(u"Grenze");
    if (!zeitAusText(grenze).isValid())
        throw DatenbankFehler(QStringLiteral("ProtokollAufbewahrungsgrenze"),
                              u"Der Server nennt keine gültige Zeit: „" + grenze + u"“", false);
    Transaktion t(daten);
    const qint64 kopiert = daten.fuehreAus(u"ProtokollArchivieren", {{u"Grenze", grenze}});
    const qint64 geloescht = daten.fuehreAus(u"ProtokollArchiviertesLoeschen", {{u"Grenze", grenze}});
    if (kopiert != geloescht)
        throw DatenbankFehler(QStringLiteral("ProtokollArchivieren"),
                              QStringLiteral("Archiv und Protokoll stimmen nicht überein"), false);
    t.bestaetige();
    return kopiert;
}

QString ProtokollAlsCsv(const QList<Protokolleintrag>& eintraege)
{
    QString csv = QStringLiteral("Zeit;Anwender;Konto;Tabelle;Datensatz;Spalte;Alt;Neu;Art;Objekt;Bauvorhaben\n");
    for (const Protokolleintrag& e : eintraege) {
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
        csv += zelle.join(u';') + u'\n';
    }
    return csv;
}
