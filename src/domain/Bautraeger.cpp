/*
 * Reads, inserts and updates one developer row through named statements of Daten(), each run
 * inside mitDatenfehlermeldung so a data error becomes a shown message and a false result.
 * Einlesen fills the public fields that Einfuegen and Aktualisieren later send as parameters.
 * Locking delegates to the shared Sperren and Entsperren helpers with this table's statement
 * names. BauvorhabenListe queries the developer's projects filtered by their closed flag.
 */
#include "domain/Bautraeger.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Sperre.h"

bool TBautraeger::Einlesen(int id)
{
    ID = id;
    // Reset before the query, so a missing row or a failed read both leave Vorhanden false.
    Vorhanden = false;
    return mitDatenfehlermeldung([&] {
        const Ergebnis e = Daten().oeffne(u"BautraegerEinlesen", {{u"id", id}});
        // Returning from the lambda is not an error, so Einlesen still returns true here: true
        // means the read did not fail, not that the row exists.
        if (e.leer())
            return;
        Vorhanden = true;
        const Zeile z = e.erste();
        GewerkZuRate = z.text(u"GewerkzuRate");
        Name1 = z.text(u"Name1");
        Kurzbezeichnung = z.text(u"Kurzbezeichnung");
        Strasse = z.text(u"Strasse");
        PLZ = z.text(u"PLZ");
        Ort = z.text(u"Ort");
        Telefon = z.text(u"Telefon");
        Fax = z.text(u"Fax");
        Email = z.text(u"Email");
        Bemerkung = z.text(u"Bemerkung");
        Name2 = z.text(u"Name2");
    });
}

bool TBautraeger::Einfuegen() const
{
    return mitDatenfehlermeldung([&] {
        // ID is not among the parameters; only the text fields are stored.
        Daten().fuehreAus(u"BautraegerEinfuegen", {{u"Name1", Name1},
                                                   {u"Kurzbezeichnung", Kurzbezeichnung},
                                                   {u"Strasse", Strasse},
                                                   {u"PLZ", PLZ},
                                                   {u"Ort", Ort},
                                                   {u"Telefon", Telefon},
                                                   {u"FAX", Fax},
                                                   {u"GewerkZuRate", GewerkZuRate},
                                                   {u"EMail", Email},
                                                   {u"Bemerkung", Bemerkung},
                                                   {u"Name2", Name2}});
    });
}

// The row to change comes from the argument, not from the ID field.
bool TBautraeger::Aktualisieren(int id) const
{
    return mitDatenfehlermeldung([&] {
        Daten().fuehreAus(u"BautraegerAktualisieren", {{u"id", id},
                                                       {u"Name1", Name1},
                                                       {u"Name2", Name2},
                                                       {u"Kurzbezeichnung", Kurzbezeichnung},
                                                       {u"Bemerkung", Bemerkung},
                                                       {u"Strasse", Strasse},
                                                       {u"Ort", Ort},
                                                       {u"PLZ", PLZ},
                                                       {u"Telefon", Telefon},
                                                       {u"EMail", Email},
                                                       {u"FAX", Fax},
                                                       {u"GewerkZuRate", GewerkZuRate}});
    });
}

QString TBautraeger::Name() const
{
    // Name2 "  " trims to empty and gives "Öztürk" alone; Name2 "Bau" gives "Öztürk Bau". A
    // non-blank Name2 is appended untrimmed.
    return Name2.trimmed().isEmpty() ? Name1 : Name1 + u' ' + Name2;
}

QString TBautraeger::Sperren(int id)
{
    return ::Sperren(u"BautraegerEinlesen", u"BautraegerSperren", id);
}

bool TBautraeger::Entsperren(int id)
{
    return ::Entsperren(u"BautraegerEntsperren", id);
}

TBauvorhabenEintragListe TBautraeger::BauvorhabenListe(bool offen) const
{
    TBauvorhabenEintragListe liste;
    const bool ok = mitDatenfehlermeldung([&] {
        // offen true asks for rows whose closed flag is Flag(false), and the reverse.
        const Ergebnis e =
            Daten().oeffne(u"BauvorhabenAbfragen", {{u"id", ID}, {u"Abgeschlossen", Flag(!offen)}});
        liste.reserve(e.anzahl());
        for (const Zeile z : e)
            liste.append({z.text(u"Bezeichnung"), z.text(u"BV_Konto"), z.text(u"ID"),
                          int(z.ganz(u"Einheiten"))});
    });
    // Rows appended before an error are dropped, so the caller gets either the full list or none.
    if (!ok)
        liste.clear();
    return liste;
}
