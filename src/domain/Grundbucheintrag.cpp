/*
 * Loads an object's land register entry with its land charges and priority subordinations, and
 * keeps the entry row and the child rows in step. FuerObjekt returns a filled entry, or an empty
 * one with ID 0. Every writer goes through MitObjektzeile with the lookup and insert statements,
 * so an entry without a row gets one before the update or child is written. Adding and removing
 * children writes to the database at once and then changes the owned lists. Field edits wait for
 * Speichern, which the destructor calls while the object switch is on.
 */
#include "domain/Grundbucheintrag.h"

#include "datastore/TDaten.h"
#include "domain/Datenfehler.h"
#include "domain/Objektzeile.h"
#include "domain/Speicherschalter.h"
#include "platform/core/Textlaenge.h"

std::unique_ptr<TGrundbucheintrag> TGrundbucheintrag::FuerObjekt(int bauobjektID)
{
    std::unique_ptr<TGrundbucheintrag> e(new TGrundbucheintrag);
    // BauobjektID is set before the lookup, so even an empty entry knows its object and can insert
    // its row later.
    e->BauobjektID = bauobjektID;
    const Ergebnis r = Daten().oeffne(u"GrundbuchEinlesen", {{u"BauobjektID", bauobjektID}});
    // No row: the entry keeps ID 0 and empty fields, and no children are loaded.
    if (r.leer())
        return e;
    const Zeile z = r.erste();
    e->von = z.text(u"Von");
    e->Blatt = z.text(u"Blatt");
    e->Band = z.text(u"Band");
    e->Gemarkung = z.text(u"Gemarkung");
    e->Flur = z.text(u"Flur");
    e->Flurstueck = z.text(u"Flurstueck");
    e->ID = int(z.ganz(u"ID"));
    e->Amtsgericht = z.text(u"Amtsgericht");
    e->Freistellungsverpflichtungsdatum = z.text(u"Freistellungsverpflichtungsdatum");
    e->Bausonderkonto = z.text(u"Bausonderkonto");
    e->Pfandfreigabe = z.text(u"Pfandfreigabe");
    // ID is already set here, so KinderLaden skips its own lookup and reads the children straight
    // away.
    e->KinderLaden();
    return e;
}

TGrundbucheintrag::~TGrundbucheintrag()
{
    // leer is true only when all ten text fields are empty.
    const bool leer = von.isEmpty() && Blatt.isEmpty() && Band.isEmpty() && Gemarkung.isEmpty() && Flur.isEmpty()
        && Flurstueck.isEmpty() && Amtsgericht.isEmpty() && Freistellungsverpflichtungsdatum.isEmpty()
        && Bausonderkonto.isEmpty() && Pfandfreigabe.isEmpty();
    // An entry without a row is inserted only when something was typed in. Example: FuerObjekt
    // found nothing and only Blatt "12" was entered, so ID is 0 but leer is false, and Speichern
    // inserts and fills the row.
    if (Speicherschalter().GetBauobjektSpeichern() && (ID > 0 || !leer))
        mitDatenfehlermeldung([&] { Speichern(); });
}

void TGrundbucheintrag::KinderLaden()
{
    // Both lists are cleared first, so a second call reloads instead of appending duplicates; the
    // released land charges write themselves back while the object switch is on.
    grundschulden_.clear();
    vorrang_.clear();
    // Read as missing: the charges copied to the whole project may have made
    // the row since, in the transaction that is writing now.
    if (ID <= 0)
        ID = Objektzeile(u"GrundbuchEinlesen", BauobjektID);
    // Still no row: there can be no children to read.
    if (ID <= 0)
        return;
    for (const Zeile z : Daten().oeffne(u"GrundschuldEinlesen", {{u"GrundbucheintragID", ID}}))
        grundschulden_.push_back(std::make_unique<TGrundschuld>(z));
    for (const Zeile z : Daten().oeffne(u"VorrangseinraeumungEinlesen", {{u"GrundbucheintragID", ID}}))
        vorrang_.push_back(std::make_unique<TVorrangseinraeumung>(z));
}

void TGrundbucheintrag::Speichern()
{
    // MitObjektzeile gets this object's lookup and insert statements, so a missing entry row is
    // made before the update, which keys on ID.
    MitObjektzeile(ID, u"GrundbuchEinlesen", u"GrundbucheintragEinfuegen", BauobjektID, [&] {
        Daten().fuehreAus(u"GrundbuchAktualisieren",
                          {{u"von", von},
                           {u"Blatt", Blatt},
                           {u"Band", Band},
                           {u"Gemarkung", Gemarkung},
                           {u"Flur", Flur},
                           {u"Flurstueck", Flurstueck},
                           {u"Amtsgericht", Amtsgericht},
                           {u"Pfandfreigabe", Pfandfreigabe},
                           {u"Freistellungsverpflichtungsdatum", Freistellungsverpflichtungsdatum},
                           {u"Bausonderkonto", Bausonderkonto},
                           {u"id", ID}});
    });
}

int TGrundbucheintrag::GrundschuldHinzufuegen(int nr, const QString& bemerkung, double betrag)
{
    int id = 0;
    MitObjektzeile(ID, u"GrundbuchEinlesen", u"GrundbucheintragEinfuegen", BauobjektID, [&] {
        Daten().fuehreAus(u"GrundschuldEinfuegen", {{u"Nr", nr},
                                                    {u"Betrag", betrag},
                                                    {u"Bemerkung", bemerkung},
                                                    {u"GrundbucheintragID", ID}});
        // The new ID is read inside the callback, right after the insert.
        id = Daten().LastInsertId().toInt();
    });
    // The in-memory charge is added only after the write has returned, and it carries the entry's
    // ID as it stands then.
    grundschulden_.push_back(std::make_unique<TGrundschuld>(id, nr, betrag, bemerkung, ID));
    return id;
}

int TGrundbucheintrag::VorrangseinraeumungHinzufuegen(const QString& datum, const QString& name,
                                                      double betrag)
{
    // The name is cut to nameLaenge before the insert, and the same cut text goes into memory, so
    // the row and the object agree.
    const QString gekuerzt = textlaenge::kuerze(name, TVorrangseinraeumung::nameLaenge);
    int id = 0;
    MitObjektzeile(ID, u"GrundbuchEinlesen", u"GrundbucheintragEinfuegen", BauobjektID, [&] {
        Daten().fuehreAus(u"VorrangseinraeumungEinfuegen", {{u"Datum", datum},
                                                            {u"Betrag", betrag},
                                                            {u"Name", gekuerzt},
                                                            {u"GrundbucheintragID", ID}});
        id = Daten().LastInsertId().toInt();
    });
    vorrang_.push_back(std::make_unique<TVorrangseinraeumung>(id, datum, betrag, gekuerzt, ID));
    return id;
}

void TGrundbucheintrag::GrundschuldEntfernen(int index)
{
    // An index out of range does nothing and reports nothing.
    if (index < 0 || index >= int(grundschulden_.size()))
        return;
    Daten().fuehreAus(u"GrundschuldLoeschen", {{u"id", grundschulden_[index]->ID}});
    // ID is zeroed before erase because erase releases the object, and its destructor writes back
    // only when ID > 0, which would otherwise hit the row just deleted.
    grundschulden_[index]->ID = 0;  // gone: nothing to write back
    grundschulden_.erase(grundschulden_.begin() + index);
}

void TGrundbucheintrag::VorrangseinraeumungEntfernen(int index)
{
    if (index < 0 || index >= int(vorrang_.size()))
        return;
    Daten().fuehreAus(u"VorrangseinraeumungLoeschen", {{u"id", vorrang_[index]->ID}});
    // For the same reason as with the land charge, ID is zeroed before the element is released.
    vorrang_[index]->ID = 0;
    vorrang_.erase(vorrang_.begin() + index);
}
