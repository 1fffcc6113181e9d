#include "datastore/Anweisungen.h"

#include <algorithm>
#include <iterator>
#include <vector>
#include <stdexcept>

namespace {

enum Zweck { Fachdaten, Sitzung };

struct Eintrag {
    const char* name;
    const char* sql;
    const char* parameter;  // "Name typ, Name typ" with typ text|integer|float|long text
    Zweck zweck = Fachdaten;
};

// Reading the trail. A trigger writes only what a row names itself (see
// Protokolleinrichtung): a land charge its land register entry, a unit's
// payment its unit. Around the rows `auswahl` picks (one page of them), the
// unit of a row recorded with its entry is found through the entry, or the
// entry's deletion row once it is gone; the project through the unit, or the
// unit's deletion row. Done after the page is cut, this costs a few lookups
// per row shown, however many rows a filter reads. The time comes as the
// server writes it, to the microsecond, which is where the next page starts
// (the binary protocol's date values come back empty through some client
// libraries, MariaDB Connector/C 10.11.18).
#define ZEITTEXT(spalte) "DATE_FORMAT(" spalte ", '%Y-%m-%d %H:%i:%s.%f')"
#define PROTOKOLLROH                                                                             \
    "p.ID, p.Zeit, p.Anwender, p.Konto, p.Tabelle, p.Datensatz, p.Spalte, p.Alt, p.Neu, p.Art, " \
    "p.ObjektID, p.BauvorhabenID, p.GrundbucheintragID"
#define PROTOKOLLOBJEKT                                                                            \
    "COALESCE(r.ObjektID, (SELECT e.BauobjektID FROM grundbucheintrag e WHERE e.ID = "             \
    "r.GrundbucheintragID), (SELECT MAX(d.ObjektID) FROM protokoll d WHERE d.Tabelle = "          \
    "'grundbucheintrag' AND d.Datensatz = r.GrundbucheintragID))"
#define PROTOKOLLSEITE(auswahl, ordnung)                                                            \
    "SELECT r.ID, " ZEITTEXT("r.Zeit") " AS Zeit, r.Anwender, r.Konto, r.Tabelle, r.Datensatz, "    \
    "r.Spalte, r.Alt, r.Neu, r.Art, " PROTOKOLLOBJEKT                                               \
    " AS ObjektID, COALESCE(r.BauvorhabenID, (SELECT b.BauvorhabenID FROM bauobjekt b WHERE b.ID = " \
    PROTOKOLLOBJEKT "), (SELECT MAX(d.BauvorhabenID) FROM protokoll d WHERE d.Tabelle = "           \
    "'bauobjekt' AND d.Datensatz = " PROTOKOLLOBJEKT ")) AS BauvorhabenID FROM (" auswahl ") r "     \
    "ORDER BY " ordnung
// One page: the rows after (:ab, :abID) in the order of time and ID, up to
// :bis (excluded), at most :anzahl of them.
#define PROTOKOLLAB "p.Zeit >= :ab AND (p.Zeit > :ab OR p.ID > :abID) AND p.Zeit < :bis"
#define PROTOKOLLSTUECK " ORDER BY p.Zeit, p.ID LIMIT :anzahl"
#define PROTOKOLLAUSWAHL(von, bedingung) \
    "SELECT " PROTOKOLLROH " FROM " von " WHERE " bedingung " AND " PROTOKOLLAB PROTOKOLLSTUECK
// Several selections in one page: each gives its first rows, the page the
// first of all of them.
#define PROTOKOLLTEIL(von, bedingung) "(" PROTOKOLLAUSWAHL(von, bedingung) ")"
#define PROTOKOLLVEREINT " ORDER BY Zeit, ID LIMIT :anzahl"
#define PROTOKOLLSEITENPARAMETER "ab text, abID integer, bis text, anzahl integer"
// A restore concerns every unit and project: its row stands in their histories.
#define PROTOKOLLWIEDERHERSTELLUNG PROTOKOLLTEIL("protokoll p", "p.Tabelle = 'datenbank'")
// The units of project :id, those deleted since found by their deletion rows.
#define EINHEITENDESBAUVORHABENS \
    "(SELECT ID FROM bauobjekt WHERE BauvorhabenID = :id UNION SELECT Datensatz FROM protokoll " \
    "WHERE Tabelle = 'bauobjekt' AND BauvorhabenID = :id)"
#define PROTOKOLLSPALTENNAMEN \
    "ID, Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, Art, ObjektID, BauvorhabenID, " \
    "GrundbucheintragID"

// Table names are written in lower case so that a server which compares
// them case-sensitively runs the statements too.
constexpr Eintrag katalog[] = {


    // Bauträger
    {"BautraegerAbfragen",
         "SELECT * FROM bautraeger ORDER BY NAME1",
         ""},
    {"BautraegerEinlesen",
         "SELECT * FROM bautraeger WHERE ID=:id",
         "id integer"},
    {"BautraegerEinfuegen",
         "INSERT INTO bautraeger ( Name1, Name2, Kurzbezeichnung, Strasse, PLZ, Ort, "
         "Telefon,Fax, Email, Bemerkung, GewerkZuRate) VALUES ( :Name1, :Name2, "
         ":Kurzbezeichnung, :Strasse, :PLZ, :Ort, :Telefon, :Fax, :Email, :Bemerkung, "
         ":GewerkZuRate )",
         "Name1 text, Name2 text, Kurzbezeichnung text, Strasse text, PLZ text, Ort text, Telefon text, Fax text, Email text, Bemerkung text, GewerkZuRate text"},
    {"BautraegerAktualisieren",
         "UPDATE bautraeger SET Name1= :Name1, Name2=:Name2, Kurzbezeichnung= "
         ":Kurzbezeichnung, Strasse =:Strasse, PLZ= :PLZ, Ort=:Ort, Email=:Email, "
         "FAX=:FAX, Bemerkung=:Bemerkung, Telefon=:Telefon, GewerkZuRate=:GewerkZuRate "
         "WHERE ID=:id",
         "Name1 text, Name2 text, Kurzbezeichnung text, Strasse text, PLZ text, Ort text, Email text, FAX text, Bemerkung long text, Telefon text, GewerkZuRate text, id integer"},
    {"BautraegerLoeschen",
         "DELETE FROM bautraeger WHERE id=:id",
         "id text"},

    // Bauvorhaben
    {"BauvorhabenAbfragen",
         "SELECT * FROM bauvorhaben WHERE BautraegerID = :id AND Abgeschlossen = "
         ":Abgeschlossen ORDER BY Bezeichnung",
         "id text, Abgeschlossen text"},
    {"BauvorhabenEinlesen",
         "SELECT * FROM bauvorhaben WHERE ID = :BAUVORHABEN_ID ORDER BY BEZEICHNUNG",
         "BAUVORHABEN_ID text"},
    {"BauvorhabenEinfuegen",
         "INSERT INTO bauvorhaben (Nr, "
         "Bezeichnung,Einheiten,ErbBau,BV_Konto,AvalProzent,AvalKonto,Bemerkung,MEDivisor,Grundstuecksflaeche,GZR,DispoBauKontoNr,Eigenfinanzierung, EigenfinanzierungProRoh, BautraegerID, Abgeschlossen) VALUES ( :Nr, :Bezeichnung, :Einheiten, :ErbBau, :BV_Konto, :Avalprozent, :Avalkonto, :Bemerkung, :ME_Divisor, :Grundstuecksflaeche, :Gewerk_zu_Rate, :DispoBauKontoNr, :Eigenfinanzierung, :EigenfinanzierungProRoh, :Bautraeger_ID, :Abgeschlossen )",
         "Nr text, Bezeichnung text, Einheiten text, ErbBau text, BV_Konto text, Avalprozent text, Avalkonto text, Bemerkung long text, ME_Divisor text, Grundstuecksflaeche text, Gewerk_zu_Rate text, DispoBauKontoNr text, Eigenfinanzierung text, EigenfinanzierungProRoh text, Bautraeger_ID text, Abgeschlossen text"},
    {"BauvorhabenAktualisieren",
         "UPDATE bauvorhaben SET NR=:Nr, BEZEICHNUNG=:Bezeichnung,EINHEITEN=:Einheiten, "
         "ERBBAU=:ErbBau,BV_KONTO=:BV_Konto,AVALKONTO=:Avalkonto, "
         "AVALPROZENT=:Avalprozent,BEMERKUNG=:Bemerkung, MEDIVISOR=:ME_Divisor, "
         "GRUNDSTUECKSFLAECHE=:Grundstuecksflaeche,GZR=:Gewerk_Zu_Rate,DISPOBAUKONTONR=:DispoBaukontoNr, EIGENFINANZIERUNG=:Eigenfinanzierung,EigenfinanzierungProRoh=:EigenfinanzierungProRoh,BAUTRAEGERID=:Bautraeger_ID, Abgeschlossen=:Abgeschlossen WHERE ID= :Bauvorhaben_ID",
         "Nr integer, Bezeichnung text, Einheiten integer, ErbBau text, BV_Konto text, Avalkonto text, Avalprozent float, Bemerkung long text, ME_Divisor integer, Grundstuecksflaeche float, Gewerk_Zu_Rate text, DispoBaukontoNr text, Eigenfinanzierung float, EigenfinanzierungProRoh float, Bautraeger_ID integer, Abgeschlossen text, Bauvorhaben_ID text"},
    // Only the remark, so that a screen that shows nothing else of the
    // project leaves the other columns as another user may have saved them.
    {"BauvorhabenBemerkungAktualisieren",
         "UPDATE bauvorhaben SET BEMERKUNG=:Bemerkung WHERE ID=:Bauvorhaben_ID",
         "Bemerkung long text, Bauvorhaben_ID integer"},
    {"LoescheBauvorhaben",
         "DELETE FROM bauvorhaben WHERE id=:id",
         "id integer"},
    {"BauvorhabenLoeschen",
         "DELETE FROM bauvorhaben WHERE id=:id",
         "id text"},
    // Whether a developer has any project, running, closed or neither.
    {"AnzahlBauvorhabenDesBautraegers",
         "SELECT COUNT(ID) AS Anzahl FROM bauvorhaben WHERE BautraegerID=:BautraegerID",
         "BautraegerID integer"},

    // Bauobjekte: lesen und schreiben
    // Die Objekte eines Erwerbers; der Filter steht in der Abfrage statt beim Aufrufer.
    {"BauobjekteEinlesen",
         "SELECT * FROM bauobjekt WHERE ErwerberID=:ErwerberID ORDER BY ID",
         "ErwerberID integer"},
    {"BauobjektEinlesen",
         "SELECT * FROM bauobjekt WHERE id= :id",
         "id text"},
    {"Wohneinheit_BauvorhabenEinlesen",
         "SELECT * FROM bauobjekt WHERE BAUVORHABENID=:BauvorhabenID AND Typ='WE' ORDER "
         "BY NR,BEZEICHNUNG",
         "BauvorhabenID integer"},
    // Bei gleicher Nummer entscheidet die ID: die Reihenfolge hängt nicht vom Server ab.
    {"Stellplatz_BauvorhabenEinlesen",
         "SELECT * FROM bauobjekt WHERE BAUVORHABENID=:BauvorhabenID AND (Typ='GA' OR "
         "Typ='ST' OR Typ='TG' OR Typ='PA' OR Typ='') ORDER BY Nr, ID",
         "BauvorhabenID text"},
    // Bei gleicher Nummer ist die Einheit mit der kleineren ID die erste.
    {"ErsteWEeinesBV",
         "select id from bauobjekt where bauvorhabenid=:bauvorhabenid and "
         "bauobjekt.typ='WE' order by nr, id",
         "bauvorhabenid integer"},
    {"ErwerberIDZurWEID",
         "select ErwerberID from bauobjekt where ID=:WEID",
         "WEID text"},
    {"StellplaetzeZuWE",
         "Select ID from bauobjekt where WEID=:WEID",
         "WEID text"},
    // Die Stellplätze einer gelöschten Einheit verlieren nur die Zuordnung, der Erwerber bleibt.
    {"StellplaetzeVonWELoesen",
         "UPDATE bauobjekt SET WEID=0 WHERE WEID=:WEID",
         "WEID integer"},
    {"BauobjektEinfuegen",
         "INSERT INTO bauobjekt "
         "(Nr,Bezeichnung,Kaufpreis,Typ,Flaeche,BauvorhabenID,ErwerberID,WEID,Grundstuecksflaeche,MeAnteil) VALUES ( :Nr, :Bezeichnung, :Kaufpreis, :Typ, :Flaeche, :BauvorhabenID, :ErwerberID, :WEID, :Grundstuecksflaeche, :MeAnteil )",
         "Nr integer, Bezeichnung text, Kaufpreis float, Typ text, Flaeche float, BauvorhabenID integer, ErwerberID integer, WEID integer, Grundstuecksflaeche float, MeAnteil float"},
    {"BauobjektAktualisieren",
         "UPDATE bauobjekt SET NR=:Nr, BEZEICHNUNG=:Bezeichnung, KAUFPREIS=:Kaufpreis, "
         "TYP=:Typ, FLAECHE=:Flaeche, BAUVORHABENID=:BauvorhabenID, "
         "ERWERBERID=:ErwerberID, WEID=:WEID, GRUNDSTUECKSFLAECHE=:Grundstuecksflaeche, "
         "MEANTEIL=:MeAnteil, AVALKONTONUMMER =:Avalkontonummer, AVALORIGINAL = "
         ":Avaloriginal, MABV = :MaBV, BUERGSCHAFT = :Buergschaft, VALUTA = :Valuta, "
         "RatenplanErstellt = :RatenplanErstellt WHERE ID=:BauobjektID",
         "Nr integer, BEZEICHNUNG text, Kaufpreis float, Typ text, Flaeche float, BauvorhabenID integer, ErwerberID integer, WEID integer, Grundstuecksflaeche float, MeAnteil float, Avalkontonummer text, Avaloriginal text, MaBV text, Buergschaft float, Valuta float, RatenplanErstellt text, BauobjektID integer"},
    // Was der Zahlungsbildschirm an einer Einheit ändert, und nur das.
    {"WohneinheitZahlungsdatenAktualisieren",
         "UPDATE bauobjekt SET KAUFPREIS=:Kaufpreis, AVALKONTONUMMER=:Avalkontonummer, "
         "AVALORIGINAL=:Avaloriginal, MABV=:MaBV, BUERGSCHAFT=:Buergschaft, VALUTA=:Valuta, "
         "RatenplanErstellt=:RatenplanErstellt WHERE ID=:BauobjektID",
         "Kaufpreis text, Avalkontonummer text, Avaloriginal text, MaBV text, Buergschaft text, Valuta text, RatenplanErstellt text, BauobjektID integer"},
    // Die Spalten der Einheiten- und Stellplatztabelle des Bauvorhabenfensters,
    // jede nur, wenn ihr Schalter 1 ist: was andere Fenster inzwischen in die
    // Zeile schrieben, bleibt stehen.
    {"WohneinheitTabellenspaltenAktualisieren",
         "UPDATE bauobjekt SET Nr=IF(:NrNeu=1, :Nr, Nr), Bezeichnung=IF(:BezeichnungNeu=1, "
         ":Bezeichnung, Bezeichnung), Flaeche=IF(:FlaecheNeu=1, :Flaeche, Flaeche), "
         "Grundstuecksflaeche=IF(:GrundstuecksflaecheNeu=1, :Grundstuecksflaeche, "
         "Grundstuecksflaeche), MEAnteil=IF(:MEAnteilNeu=1, :MEAnteil, MEAnteil), "
         "Kaufpreis=IF(:KaufpreisNeu=1, :Kaufpreis, Kaufpreis), ErwerberID=IF(:ErwerberIDNeu=1, "
         ":ErwerberID, ErwerberID) WHERE ID=:BauobjektID",
         "NrNeu integer, Nr integer, BezeichnungNeu integer, Bezeichnung text, FlaecheNeu integer, Flaeche float, GrundstuecksflaecheNeu integer, Grundstuecksflaeche float, MEAnteilNeu integer, MEAnteil float, KaufpreisNeu integer, Kaufpreis float, ErwerberIDNeu integer, ErwerberID integer, BauobjektID integer"},
    {"StellplatzTabellenspaltenAktualisieren",
         "UPDATE bauobjekt SET Nr=IF(:NrNeu=1, :Nr, Nr), Typ=IF(:TypNeu=1, :Typ, Typ), "
         "Bezeichnung=IF(:BezeichnungNeu=1, :Bezeichnung, Bezeichnung), "
         "Kaufpreis=IF(:KaufpreisNeu=1, :Kaufpreis, Kaufpreis), WEID=IF(:WEIDNeu=1, :WEID, WEID), "
         "ErwerberID=IF(:ErwerberIDNeu=1, :ErwerberID, ErwerberID) WHERE ID=:BauobjektID",
         "NrNeu integer, Nr integer, TypNeu integer, Typ text, BezeichnungNeu integer, Bezeichnung text, KaufpreisNeu integer, Kaufpreis float, WEIDNeu integer, WEID integer, ErwerberIDNeu integer, ErwerberID integer, BauobjektID integer"},
    {"LoescheBauobjekt",
         "DELETE FROM bauobjekt WHERE ID=:BauobjektID",
         "BauobjektID integer"},
    // Every object of a project, whatever its type: a deletion must leave
    // nothing of any of them behind, and none of them may be locked. The rows
    // stay held until the deletion's transaction ends, so that no one locks
    // an object between the check and the deletion.
    {"BauobjekteDesBauvorhabens",
         "SELECT ID, Typ, locking FROM bauobjekt WHERE BauvorhabenID=:bauvorhabenid FOR UPDATE",
         "bauvorhabenid integer"},
    {"AlleBauobjekteLoeschen",
         "DELETE FROM bauobjekt WHERE BauvorhabenID=:bauvorhabenid",
         "bauvorhabenid text"},

    // Bauobjekte: Anzahlen und Summen eines Bauvorhabens
    {"AnzahlWE",
         "SELECT Count(ID) FROM bauobjekt where (Typ=\"WE\") and (bauvorhabenID=:ID)",
         "ID text"},
    {"AnzahlNichtVerkaufteWE",
         "SELECT Count(ID) FROM bauobjekt where (erwerberID=0) and (Typ=\"WE\") and "
         "(bauvorhabenID=:ID)",
         "ID text"},
    {"AnzahlNichtVerkaufteSP",
         "SELECT Count(ID) FROM bauobjekt where (erwerberID=0) and (Typ<>\"WE\") and "
         "(bauvorhabenID=:ID)",
         "ID text"},
    {"AnzahlGaragen",
         "SELECT Count(ID) as Anzahl FROM bauobjekt where (Typ=\"GA\") and "
         "(bauvorhabenID=:ID)",
         "ID text"},
    {"AnzahlStellplaetze",
         "SELECT Count(ID) as Anzahl FROM bauobjekt where (Typ=\"ST\") and "
         "(bauvorhabenID=:ID)",
         "ID text"},
    {"AnzahlTiefGaragen",
         "SELECT Count(ID) as Anzahl FROM bauobjekt where (Typ=\"TG\") and "
         "(bauvorhabenID=:ID)",
         "ID text"},
    {"AnzahlSonstige",
         "SELECT Count(ID) as Anzahl FROM bauobjekt where (Typ=\"PA\") and "
         "(bauvorhabenID=:ID)",
         "ID text"},
    {"SummeKaufpreise",
         "SELECT Sum(Kaufpreis) FROM bauobjekt WHERE (bauvorhabenID=:bauvorhabenid)",
         "bauvorhabenid text"},
    {"SummeKaufpreiseWE",
         "SELECT Sum(Kaufpreis) FROM bauobjekt where (Typ=\"WE\") and "
         "(bauvorhabenID=:bauvorhabenid)",
         "bauvorhabenid integer"},
    {"SummeKaufpreiseVerkaufterWE",
         "SELECT Sum(Kaufpreis) FROM bauobjekt where (erwerberID<>0) and (Typ=\"WE\") and "
         "(bauvorhabenID=:bauvorhabenID)",
         "bauvorhabenID integer"},
    {"SummeKaufpreiseNichtVerkaufteWE",
         "SELECT Sum(Kaufpreis) FROM bauobjekt where (erwerberID=0) and (Typ=\"WE\") and "
         "(bauvorhabenID=:bauvorhabenid)",
         "bauvorhabenid integer"},
    {"SummeKaufpreiseNichtVerkaufteSP",
         "SELECT Sum(Kaufpreis) FROM bauobjekt where (erwerberID=0) and (Typ<>\"WE\") and "
         "(bauvorhabenID=:bauvorhabenid)",
         "bauvorhabenid integer"},
    {"KostenGekaufteStellplaetze",
         "SELECT SUM(Kaufpreis) FROM bauobjekt WHERE (WEID = :ID and TYP<>'WE')",
         "ID text"},
    {"SummeFlaechenGesamt",
         "SELECT Sum(Flaeche) FROM bauobjekt where (Typ=\"WE\") and "
         "(bauvorhabenID=:bauvorhabenid)",
         "bauvorhabenid integer"},
    {"SummeFlaechenNichtVerkauft",
         "SELECT Sum(Flaeche) FROM bauobjekt where Typ=\"WE\" and "
         "bauvorhabenID=:bauvorhabenid and erwerberid=0",
         "bauvorhabenid integer"},
    // Anzahl, Kaufpreise und Flächen der Objekte eines Bauvorhabens je Art (0 Wohnung,
    // 1 Garage, 2 Stellplatz, 3 Tiefgarage, 4 sonstige) und verkauft oder nicht: die
    // Break-Even-Analyse braucht alle zwanzig Zahlen, so genügt eine Abfrage.
    {"ObjektsummenNachArt",
         "SELECT CASE WHEN Typ='WE' THEN 0 WHEN Typ='GA' THEN 1 WHEN Typ='ST' THEN 2 "
         "WHEN Typ='TG' THEN 3 ELSE 4 END AS Art, ErwerberID<>0 AS Verkauft, COUNT(ID) AS "
         "Anzahl, SUM(Kaufpreis) AS Kaufpreise, SUM(Flaeche) AS Flaeche FROM bauobjekt "
         "WHERE BauvorhabenID=:BauvorhabenID GROUP BY Art, Verkauft ORDER BY Art, Verkauft",
         "BauvorhabenID integer"},

    // Erwerber
    {"ErwerberAbfragen",
         "Select * from erwerber order by Name1",
         ""},
    // Ein Erwerber; der Filter steht in der Abfrage statt beim Aufrufer.
    {"ErwerberEinlesen",
         "SELECT * FROM erwerber WHERE ID=:id",
         "id integer"},
    {"ErwerberEinfuegen",
         "INSERT INTO erwerber (Kundennummer,Anrede, Name1, Name2, Strasse, PLZ, Ort, "
         "Telefon, Fax, Email) VALUES ( :Kundennummer, :Anrede, :Name1, :Name2, :Strasse, "
         ":PLZ, :Ort, :Telefon, :Fax, :Email )",
         "Kundennummer text, Anrede text, Name1 text, Name2 text, Strasse text, PLZ text, Ort text, Telefon text, Fax text, Email text"},
    {"ErwerberAktualisieren",
         "UPDATE erwerber SET Anrede =:Anrede, Kundennummer = :Kundennummer, Name1 = "
         ":Name1, Name2 = :Name2, Strasse = :Strasse, PLZ = :PLZ, Ort = :Ort, Telefon = "
         ":Telefon, Fax = :Fax, Email = :Email WHERE id = :id",
         "Anrede text, Kundennummer text, Name1 text, Name2 text, Strasse text, PLZ text, Ort text, Telefon text, Fax text, Email text, id text"},
    {"ErwerberLoeschen",
         "DELETE FROM erwerber WHERE id=:id",
         "id text"},
    // Before a new buyer is stored: is there one of the same name, first name and postcode?
    {"ErwerberGleichenNamens",
         "SELECT COUNT(*) AS Anzahl FROM erwerber WHERE COALESCE(Name1,'')=:Name1 AND "
         "COALESCE(Name2,'')=:Name2 AND COALESCE(PLZ,'')=:PLZ",
         "Name1 text, Name2 text, PLZ text"},
    {"Kundenliste",
         "SELECT bauobjekt.id as bauobjekt_id, nr, bezeichnung, erwerber.* FROM bauobjekt "
         "LEFT JOIN erwerber ON bauobjekt.ErwerberID = erwerber.ID WHERE "
         "Bauvorhabenid=:bauvorhabenid and typ='WE' order by nr, bezeichnung, name1, "
         "bauobjekt.id",
         "bauvorhabenid text"},

    // Kaufverträge
    // Der Kaufvertrag eines Objekts; der Filter steht in der Abfrage statt beim Aufrufer.
    {"KaufvertragEinlesen",
         "SELECT * FROM kaufvertrag WHERE BauobjektID=:BauobjektID ORDER BY ID",
         "BauobjektID integer"},
    {"KaufvertragEinfuegen",
         "INSERT INTO kaufvertrag (BauobjektID) VALUES( :BauobjektID )",
         "BauobjektID text"},
    {"KaufvertragAktualisieren",
         "UPDATE kaufvertrag SET Nr = :Nr, Datum = :Datum, Notar = :Notar, "
         "NotaranderKonto = :NotaranderKonto, MaBValt = :MaBValt WHERE Id=:id",
         "Nr text, Datum text, Notar text, NotaranderKonto text, MaBValt text, id text"},
    {"AlleKaufvertraegeLoeschen",
         "DELETE FROM kaufvertrag WHERE bauobjektid=:bauobjektid",
         "bauobjektid text"},
    // Je Objekt der Vertrag mit der kleinsten ID zuerst, wie ihn das Objekt selbst lädt.
    {"KaufvertragListe",
         "SELECT bauobjekt.ID as bauobjekt_id, bauobjekt.Bezeichnung, kaufvertrag.* FROM "
         "kaufvertrag RIGHT JOIN bauobjekt ON kaufvertrag.BauobjektID = bauobjekt.ID "
         "where bauvorhabenid = :bauvorhabenid ORDER BY bauobjekt.ID, kaufvertrag.ID",
         "bauvorhabenid text"},

    // Gewerke
    // Die Gewerke eines Objekts; der Filter steht in der Abfrage statt beim Aufrufer.
    {"GewerkEinlesen",
         "SELECT * FROM gewerk WHERE BauobjektID=:BauobjektID ORDER BY Nummer, ID",
         "BauobjektID integer"},
    // Alle Gewerke der Einheiten eines Bauvorhabens.
    {"AlleGewerke",
         "SELECT gewerk.* FROM gewerk INNER JOIN bauobjekt ON gewerk.BauobjektID = "
         "bauobjekt.ID WHERE bauobjekt.BauvorhabenID=:BauvorhabenID ORDER BY "
         "gewerk.BauobjektID, gewerk.Nummer",
         "BauvorhabenID integer"},
    {"GewerkEinfuegen",
         "INSERT INTO gewerk (Nummer, Name, Ratennummer, Betrag, Fertig, GewerkProzent, "
         "BauobjektID) VALUES ( :Nummer, :Name, :Ratennummer, :Betrag, :Fertig, "
         ":GewerkProzent, :BauobjektID )",
         "Nummer integer, Name text, Ratennummer integer, Betrag float, Fertig text, GewerkProzent float, BauobjektID integer"},
    {"GewerkAktualisieren",
         "UPDATE gewerk SET Nummer= :Nummer, Ratennummer= :Ratennummer, Betrag= :Betrag, "
         "Fertig= :Fertig, GewerkProzent= :GewerkProzent WHERE ID= :ID",
         "Nummer text, Ratennummer text, Betrag float, Fertig text, GewerkProzent float, ID text"},
    // Der Bautenstand aller Einheiten eines Bauvorhabens in einer Abfrage.
    {"BautenstandAbfragen",
         "SELECT gewerk.Id, gewerk.Nummer, gewerk.Fertig, gewerk.BauobjektID FROM gewerk "
         "INNER JOIN bauobjekt ON gewerk.BauobjektID = bauobjekt.ID WHERE "
         "bauobjekt.BauvorhabenID=:BauvorhabenID ORDER BY gewerk.BauobjektID, "
         "gewerk.Nummer, gewerk.ID",
         "BauvorhabenID integer"},
    {"BautenstandAendern",
         "UPDATE gewerk SET Fertig= :Fertig WHERE ((BauobjektID = :BauobjektID) and "
         "(Nummer = :Nummer))",
         "Fertig text, BauobjektID integer, Nummer integer"},
    {"alleGewerkeLoeschen",
         "DELETE FROM gewerk WHERE bauobjektid=:bauobjektid",
         "bauobjektid text"},
    {"FertigeGewerkeBerechnen",
         "SELECT erwerberid, bauobjekt.ID, Sum(gewerk.Betrag) AS SummeGewerke FROM "
         "bauobjekt LEFT JOIN gewerk ON (bauobjekt.ID = gewerk.BauobjektID and "
         "gewerk.fertig=\"j\") WHERE (bauobjekt.Typ='WE') AND "
         "(bauobjekt.BauvorhabenID=:bauvorhabenID) GROUP BY bauobjekt.ID",
         "bauvorhabenID text"},
    {"FertigeGewerkeNichtVerkaufteWE",
         "SELECT bauobjekt.id, bauobjekt.bauvorhabenid, bauobjekt.typ, Sum(gewerk.Betrag) "
         "as SummeGewerke FROM gewerk RIGHT JOIN bauobjekt ON (gewerk.BauobjektID = "
         "bauobjekt.ID) and (gewerk.fertig='j') where typ='WE' and "
         "bauvorhabenId=:bauvorhabenID and bauobjekt.Erwerberid=0 GROUP BY bauobjekt.id",
         "bauvorhabenID text"},
    // Je nicht verkaufter Einheit ihr unfertiges Gewerk mit der kleinsten Nummer, dessen
    // Ratennummer und die Summe aller Gewerke der Einheit zu dieser Rate (SummeRate).
    // Die Gruppierung nach Einheit lieferte die Ratennummer einer beliebigen Zeile der
    // Gruppe; die Unterabfrage bestimmt genau dieses Gewerk. Die Summe hier zu bilden
    // erspart es, alle Gewerke des Bauvorhabens zu lesen.
    {"NaechsteGewerkeRateNichtverkaufteWE",
         "SELECT bauobjekt.id, gewerk.ratennummer, gewerk.Nummer AS MinNummer, "
         "gewerk.Betrag, (SELECT SUM(s.Betrag) FROM gewerk s WHERE s.BauobjektID = "
         "bauobjekt.ID AND s.Ratennummer = gewerk.Ratennummer) AS SummeRate FROM bauobjekt "
         "INNER JOIN gewerk ON gewerk.ID = (SELECT n.ID FROM gewerk n WHERE n.BauobjektID = "
         "bauobjekt.ID AND n.fertig='n' ORDER BY n.Nummer, n.ID LIMIT 1) WHERE "
         "bauobjekt.bauvorhabenid=:BauvorhabenID and bauobjekt.erwerberID=0 and "
         "bauobjekt.typ='WE' ORDER BY bauobjekt.id",
         "BauvorhabenID text"},
    {"ListeFertigeGewerke",
         "SELECT bauobjekt.ID, gewerk.Name, gewerk.Nummer, gewerk.Fertig FROM gewerk "
         "INNER JOIN bauobjekt ON gewerk.Bauobjektid = bauobjekt.ID WHERE "
         "gewerk.Fertig=\"j\" and bauobjekt.bauvorhabenid=:bauvorhabenid and "
         "bauobjekt.typ=\"WE\" order by Nummer",
         "bauvorhabenid text"},
    // Die Gewerkenamen der Einheiten eines Bauvorhabens, eindeutig je Nummer.
    {"GewerkeNamen",
         "SELECT MIN(gewerk.Name) AS Name, gewerk.Nummer FROM gewerk INNER JOIN bauobjekt "
         "ON gewerk.Bauobjektid = bauobjekt.ID WHERE "
         "bauobjekt.BauvorhabenID=:BauvorhabenID and bauobjekt.typ='WE' and "
         "gewerk.Name<>'' GROUP BY gewerk.Nummer ORDER BY gewerk.Nummer",
         "BauvorhabenID integer"},
    {"RohbauStatus",
         "SELECT bauobjekt.ID, gewerk.Name, gewerk.Nummer, gewerk.Fertig FROM gewerk "
         "INNER JOIN bauobjekt ON gewerk.Bauobjektid = bauobjekt.ID WHERE "
         "bauobjekt.bauvorhabenid=:BauvorhabenID and bauobjekt.typ=\"WE\" and Nummer<3 "
         "order by Nummer",
         "BauvorhabenID integer"},

    // Raten
    // Die Raten eines Objekts; der Filter steht in der Abfrage statt beim Aufrufer.
    {"RateEinlesen",
         "SELECT * FROM rate WHERE BauobjektID=:BauobjektID ORDER BY Nummer, ID",
         "BauobjektID integer"},
    {"RateEinfuegen",
         "INSERT INTO rate (Nummer, Betrag, Angefordert, BauobjektID) VALUES ( :Nummer, "
         ":Betrag, :Angefordert, :BauobjektID )",
         "Nummer integer, Betrag float, Angefordert text, BauobjektID integer"},
    {"RateAktualisieren",
         "UPDATE rate SET Nummer= :Nummer, Betrag = :Betrag, Angefordert = :Angefordert "
         "WHERE ID= :ID",
         "Nummer integer, Betrag float, Angefordert text, ID integer"},
    // Die Anforderungen aller Einheiten eines Bauvorhabens in einer Abfrage.
    {"RatenanforderungenAbfragen",
         "SELECT rate.Id, rate.Nummer, rate.Angefordert, rate.BauobjektID FROM rate INNER "
         "JOIN bauobjekt ON rate.BauobjektID = bauobjekt.ID WHERE "
         "bauobjekt.BauvorhabenID=:BauvorhabenID ORDER BY rate.BauobjektID, rate.Nummer, "
         "rate.ID",
         "BauvorhabenID integer"},
    {"RatenanforderungenAendern",
         "UPDATE rate SET Angefordert= :Angefordert WHERE ((BauobjektID = :BauobjektID) "
         "and (Nummer = :Nummer))",
         "Angefordert text, BauobjektID text, Nummer text"},
    {"AlleRatenLoeschen",
         "DELETE FROM rate WHERE bauobjektid=:bauobjektid",
         "bauobjektid text"},
    {"RatenSumme",
         "Select SUM(Betrag) as RatenSumme from rate where BauobjektID=:BauobjektID",
         "BauobjektID text"},
    // Bei gleicher Nummer entscheidet die ID über die Reihenfolge.
    {"AngeforderteRatenBerechnen",
         "SELECT bauobjekt.*, Sum(rate.Betrag) as Summe FROM rate RIGHT JOIN bauobjekt ON "
         "(rate.BauobjektID = bauobjekt.ID) and (rate.angefordert='j') where "
         "bauobjekt.bauvorhabenid=:id and bauobjekt.typ='WE' GROUP BY bauobjekt.id order "
         "by bauobjekt.nr, bauobjekt.id",
         "ID text"},
    // Je verkaufter Einheit genau eine Zeile: ihre nicht angeforderte Rate mit der
    // kleinsten Nummer. Die Gruppierung überließ dem Server, welcher Betrag zur
    // kleinsten Nummer gelesen wird.
    {"NaechsteRateVerkaufteWE",
         "SELECT bauobjekt.id as BauobjektID, bauobjekt.bauvorhabenID, rate.Nummer AS "
         "MinNummer, rate.Betrag FROM bauobjekt INNER JOIN rate ON rate.ID = (SELECT n.ID "
         "FROM rate n WHERE n.BauobjektID = bauobjekt.ID AND n.angefordert='n' ORDER BY "
         "n.Nummer, n.ID LIMIT 1) Where bauobjekt.erwerberID<>0 and bauobjekt.typ='WE' and "
         "bauobjekt.bauvorhabenid=:bauvorhabenID ORDER BY bauobjekt.id",
         "BauvorhabenID text"},

    // Erwerberzahlungen
    {"EinzahlungenEinlesen",
         "SELECT * FROM einzahlung WHERE BauobjektID=:ID",
         "ID text"},
    // Die Zahlungen einer Einheit, alle einer Art in einer Anweisung, als
    // JSON-Liste (JsonZeilen): [{"ID": …, "Datum": …, "Betrag": …, "Bemerkung": …}].
    // Die Spalten der Liste sind breiter als die der Tabelle und der Betrag
    // kommt als Text, wie als einzelner Parameter: zu lange Texte und zu große
    // Beträge weist die Tabelle ab, nichts wird unterwegs gekürzt. Neue
    // Zahlungen bekommen ihre IDs in der Reihenfolge der Liste. Geänderte und
    // gelöschte werden über ihren Schlüssel gefunden (nur diese Zeilen werden
    // gesperrt) und nur unter den Zahlungen der Einheit.
    {"EinzahlungenEinfuegen",
         "INSERT INTO einzahlung (Datum, Betrag, Bemerkung, BauobjektID) SELECT z.Datum, z.Betrag, "
         "z.Bemerkung, :BauobjektID FROM JSON_TABLE(:Zahlungen, '$[*]' COLUMNS (Nr FOR ORDINALITY, "
         "Datum TEXT PATH '$.Datum', Betrag TEXT PATH '$.Betrag', Bemerkung TEXT PATH '$.Bemerkung')) AS z "
         "ORDER BY z.Nr",
         "Zahlungen long text, BauobjektID integer"},
    {"EinzahlungenAktualisieren",
         "UPDATE JSON_TABLE(:Zahlungen, '$[*]' COLUMNS (ID INT PATH '$.ID', Datum TEXT PATH '$.Datum', "
         "Betrag TEXT PATH '$.Betrag', Bemerkung TEXT PATH '$.Bemerkung')) AS z STRAIGHT_JOIN einzahlung "
         "ON einzahlung.ID = z.ID SET einzahlung.Datum = z.Datum, einzahlung.Betrag = z.Betrag, "
         "einzahlung.Bemerkung = z.Bemerkung WHERE einzahlung.BauobjektID = :BauobjektID",
         "Zahlungen long text, BauobjektID integer"},
    {"EinzahlungenLoeschen",
         "DELETE einzahlung FROM JSON_TABLE(:Zahlungen, '$[*]' COLUMNS (ID INT PATH '$.ID')) AS z "
         "STRAIGHT_JOIN einzahlung ON einzahlung.ID = z.ID WHERE einzahlung.BauobjektID = :BauobjektID",
         "Zahlungen long text, BauobjektID integer"},
    {"alleErwerberzahlungenLoeschen",
         "DELETE FROM einzahlung WHERE bauobjektid=:bauobjektid",
         "bauobjektid text"},
    {"SummeEinzahlungen",
         "select Sum(Betrag) as Summe from einzahlung where BauobjektID=:BauobjektID",
         "BauobjektID text"},
    {"SummeErwerberzahlungen",
         "SELECT bauobjekt.id, bauobjekt.bauvorhabenID, Sum(einzahlung.Betrag) as "
         "SummeGezahlt FROM einzahlung RIGHT JOIN bauobjekt ON (einzahlung.BauobjektID = "
         "bauobjekt.ID) where bauobjekt.bauvorhabenid=:bauvorhabenid GROUP BY bauobjekt.id",
         "bauvorhabenid text"},
    {"SummeOffeneRaten",
         "SELECT bauobjekt.bauvorhabenid, bauobjekt.ID, bauobjekt.Kaufpreis, "
         "bauobjekt.erwerberid, Sum(einzahlung.Betrag) AS Summe FROM einzahlung RIGHT "
         "JOIN bauobjekt ON einzahlung.BauobjektID = bauobjekt.ID WHERE "
         "bauobjekt.bauvorhabenid=:bauvorhabenid and bauobjekt.typ='WE' GROUP BY "
         "bauobjekt.ID, bauobjekt.Kaufpreis",
         "bauvorhabenid text"},
    {"SummeOffeneRatenVerkWE",
         "SELECT bauobjekt.bauvorhabenid,bauobjekt.ID, bauobjekt.Kaufpreis, "
         "Sum(einzahlung.Betrag) AS Summe FROM einzahlung RIGHT JOIN bauobjekt ON "
         "einzahlung.BauobjektID = bauobjekt.ID WHERE "
         "bauobjekt.bauvorhabenid=:bauvorhabenid and bauobjekt.typ='WE' and "
         "bauobjekt.erwerberid<>0 GROUP BY bauobjekt.ID",
         "bauvorhabenid text"},
    {"SummeZahlungenZuBuergchaft",
         "SELECT bauobjekt.ID, bauobjekt.buergschaft, bauobjekt.bezeichnung, "
         "Sum(einzahlung.Betrag) as summe FROM einzahlung RIGHT JOIN bauobjekt ON "
         "einzahlung.BauobjektID = bauobjekt.ID where bauobjekt.typ='WE' and "
         "bauobjekt.bauvorhabenid=:bauvorhabenid GROUP BY bauobjekt.ID",
         "BauvorhabenID text"},

    // Grundbucheinträge
    // Der Grundbucheintrag eines Objekts; der Filter steht in der Abfrage.
    {"GrundbuchEinlesen",
         "SELECT * FROM grundbucheintrag WHERE BauobjektID=:BauobjektID ORDER BY ID",
         "BauobjektID integer"},
    {"GrundbuchDesObjektes",
         "SELECT id FROM grundbucheintrag WHERE BauobjektId=:id",
         "id text"},
    {"GrundbucheintragEinfuegen",
         "INSERT INTO grundbucheintrag (BauobjektID) VALUES( :BauobjektID )",
         "BauobjektID text"},
    {"GrundbuchAktualisieren",
         "UPDATE grundbucheintrag SET von = :von, Blatt = :Blatt, Band = :Band, Gemarkung "
         "= :Gemarkung, Flur = :Flur, Flurstueck = :Flurstueck, Amtsgericht = "
         ":Amtsgericht, Pfandfreigabe = :Pfandfreigabe, Freistellungsverpflichtungsdatum "
         "= :Freistellungsverpflichtungsdatum, Bausonderkonto = :Bausonderkonto WHERE "
         "Id=:id",
         "von text, Blatt text, Band text, Gemarkung text, Flur text, Flurstueck text, Amtsgericht text, Pfandfreigabe text, Freistellungsverpflichtungsdatum text, Bausonderkonto text, id text"},
    {"FreitstellungsdatumAendern",
         "UPDATE grundbucheintrag SET Freistellungsverpflichtungsdatum = "
         ":Freistellungsverpflichtungsdatum WHERE Id=:id",
         "Freistellungsverpflichtungsdatum text, id text"},
    {"GrundbuchLoeschen",
         "DELETE FROM grundbucheintrag WHERE id=:id",
         "id text"},
    {"GrundbucheintraegeEinesBV",
         "SELECT bauobjekt.bauvorhabenid, bauobjekt.ID as bauobjekt_id, "
         "grundbucheintrag.ID as grundbucheintrag_id FROM grundbucheintrag RIGHT JOIN "
         "bauobjekt ON grundbucheintrag.BauobjektID = bauobjekt.ID Where "
         "bauobjekt.bauvorhabenid=:bauvorhabenid",
         "bauvorhabenid text"},
    // Die Lage aller Objekte eines Bauvorhabens für die Grundbuchübersicht:
    // Wohneinheiten, dann Stellplätze, wie Wohneinheit_ und
    // Stellplatz_BauvorhabenEinlesen sie ordnen; je Objekt sein erster Eintrag.
    {"GrundbuchuebersichtEinlesen",
         "SELECT bauobjekt.ID AS bauobjekt_id, bauobjekt.Nr, bauobjekt.Bezeichnung, bauobjekt.locking, "
         "erwerber.ID AS erwerber_id, erwerber.Name1, erwerber.Name2, grundbucheintrag.ID AS "
         "grundbucheintrag_id, grundbucheintrag.Amtsgericht, grundbucheintrag.Von, "
         "grundbucheintrag.Gemarkung, grundbucheintrag.Band, grundbucheintrag.Blatt, grundbucheintrag.Flur, "
         "grundbucheintrag.Flurstueck FROM bauobjekt LEFT JOIN erwerber ON erwerber.ID = "
         "bauobjekt.ErwerberID LEFT JOIN grundbucheintrag ON grundbucheintrag.ID = (SELECT MIN(g.ID) FROM "
         "grundbucheintrag g WHERE g.BauobjektID = bauobjekt.ID) WHERE bauobjekt.BauvorhabenID = "
         ":bauvorhabenid AND bauobjekt.Typ IN ('WE', 'GA', 'ST', 'TG', 'PA', '') ORDER BY "
         "bauobjekt.Typ <> 'WE', bauobjekt.Nr, IF(bauobjekt.Typ = 'WE', bauobjekt.Bezeichnung, ''), "
         "bauobjekt.ID",
         "bauvorhabenid integer"},
    // Nur die sieben Spalten der Lage: was andere am Eintrag speichern, bleibt.
    {"GrundbuchLageAktualisieren",
         "UPDATE grundbucheintrag SET Amtsgericht = :Amtsgericht, von = :von, Gemarkung = :Gemarkung, "
         "Band = :Band, Blatt = :Blatt, Flur = :Flur, Flurstueck = :Flurstueck WHERE Id = :id",
         "Amtsgericht text, von text, Gemarkung text, Band text, Blatt text, Flur text, Flurstueck text, id integer"},
    {"GrundbucheintragListe",
         "SELECT bauobjekt.ID as bauobjekt_id, bauobjekt.Bezeichnung, grundbucheintrag.* "
         "FROM grundbucheintrag RIGHT JOIN bauobjekt ON grundbucheintrag.BauobjektID = "
         "bauobjekt.ID WHERE bauvorhabenid=:bauvorhabenid",
         "bauvorhabenid text"},

    // Grundschulden
    // Die Grundschulden eines Eintrags; der Filter steht in der Abfrage.
    {"GrundschuldEinlesen",
         "SELECT * FROM grundschuld WHERE GrundbucheintragID=:GrundbucheintragID ORDER BY "
         "Nr, ID",
         "GrundbucheintragID integer"},
    {"GrundschuldEinfuegen",
         "INSERT INTO grundschuld (Nr, Betrag, Bemerkung, GrundbucheintragID) VALUES( "
         ":Nr, :Betrag, :Bemerkung, :GrundbucheintragID )",
         "Nr text, Betrag float, Bemerkung text, GrundbucheintragID text"},
    {"GrundschuldAktualisieren",
         "UPDATE grundschuld SET Nr=:Nr, Betrag=:Betrag, Bemerkung=:Bemerkung WHERE Id=:id",
         "Nr text, Betrag float, Bemerkung text, id text"},
    {"GrundschuldLoeschen",
         "DELETE FROM grundschuld WHERE id=:id",
         "id text"},
    {"alleGrundschuldenLoeschen",
         "DELETE FROM grundschuld WHERE grundbucheintragid=:grundbucheintragID",
         "grundbucheintragID text"},
    {"GrundschuldenEinesBV",
         "SELECT bauobjekt.ID as Bauobjekt_ID, grundbucheintrag.id as grundbuch_ID, "
         "grundschuld.id as grundschuld_id,grundschuld.betrag FROM (grundbucheintrag left "
         "JOIN bauobjekt ON grundbucheintrag.BauobjektID = bauobjekt.ID) left join "
         "grundschuld on grundschuld.grundbucheintragid = grundbucheintrag.ID WHERE "
         "bauvorhabenid=:bauvorhabenid",
         "bauvorhabenid integer"},
    // Gleiche Nummern ordnet die ID der Grundschuld.
    {"GrundschuldenListe",
         "SELECT bauobjekt.id as Bauobjekt_id, grundbucheintrag.*, grundschuld.nr, "
         "grundschuld.betrag FROM (grundschuld RIGHT JOIN grundbucheintrag ON "
         "grundschuld.grundbucheintragID = grundbucheintrag.ID) left join bauobjekt on "
         "bauobjekt.id = bauobjektid WHERE bauobjekt.bauvorhabenid = :bauvorhabenid ORDER "
         "BY grundschuld.nr, grundschuld.id",
         "bauvorhabenid text"},
    // Je Einheit mit Grundbucheintrag die Summe ihrer Grundschulden, die Einheit mit
    // der kleinsten Nummer (dann ID) zuerst. Gruppiert wird nach der Einheit, deren
    // Spalten so eindeutig sind; der Filter steht im WHERE, damit nicht die
    // Grundschulden der ganzen Bank gruppiert werden.
    {"SummeGrundschulden",
         "SELECT bauobjekt.nr, bauobjekt.erwerberid, bauobjekt.typ, "
         "bauobjekt.BauvorhabenID, MIN(grundbucheintrag.ID) AS ID, Sum(grundschuld.Betrag) "
         "as Summe FROM (grundschuld RIGHT JOIN grundbucheintrag ON "
         "grundschuld.GrundbucheintragID = grundbucheintrag.ID) INNER JOIN bauobjekt ON "
         "grundbucheintrag.BauobjektID = bauobjekt.ID WHERE "
         "bauobjekt.BauvorhabenID=:bauvorhabenID and bauobjekt.typ='WE' GROUP BY "
         "bauobjekt.ID ORDER BY bauobjekt.nr, bauobjekt.ID",
         "BauvorhabenID text"},

    // Vorrangseinräumungen
    // Die Vorrangseinräumungen eines Eintrags; der Filter steht in der Abfrage.
    {"VorrangseinraeumungEinlesen",
         "SELECT * FROM vorrangseinraeumung WHERE GrundbucheintragID=:GrundbucheintragID "
         "ORDER BY ID",
         "GrundbucheintragID integer"},
    {"VorrangseinraeumungEinfuegen",
         "INSERT INTO vorrangseinraeumung (Datum, Betrag, Name, GrundbucheintragID) "
         "VALUES( :Datum, :Betrag, :Name, :GrundbucheintragID )",
         "Datum text, Betrag float, Name text, GrundbucheintragID text"},
    {"VorrangseinraeumungAktualisieren",
         "UPDATE vorrangseinraeumung SET Datum=:Datum, Betrag=:Betrag, Name=:Name WHERE "
         "id=:id",
         "Datum text, Betrag float, Name text, id text"},
    {"VorrangseinraeumungLoeschen",
         "DELETE FROM vorrangseinraeumung WHERE id=:id",
         "id text"},
    {"alleVorrangseinraeumungenLoeschen",
         "DELETE FROM vorrangseinraeumung WHERE grundbucheintragid=:grundbucheintragID",
         "grundbucheintragID text"},
    // In der Reihenfolge ihrer Eintragung (ID), unabhängig vom Server.
    {"VorrangseinraeumungenListe",
         "SELECT bauobjekt.id as Bauobjekt_id, vorrangseinraeumung.* FROM "
         "(vorrangseinraeumung RIGHT JOIN grundbucheintrag ON "
         "vorrangseinraeumung.grundbucheintragID = grundbucheintrag.ID) left join "
         "bauobjekt on bauobjekt.id = bauobjektid where bauobjekt.bauvorhabenid = "
         ":bauvorhabenid ORDER BY vorrangseinraeumung.ID",
         "bauvorhabenid text"},

    // Kostenpositionen
    {"KostenpositionAbfragen",
         "SELECT * FROM kostenposition WHERE BAUVORHABENID=:BauvorhabenID ORDER by id "
         "LIMIT 50",
         "BauvorhabenID text"},
    {"KostenpositionEinfuegen",
         "INSERT INTO kostenposition (KOSTENBEZEICHNUNG, KOSTEN, BISROHPRO, "
         "BAUVORHABENID) VALUES ( :KostenBezeichnung, :KostenBetrag, "
         ":Bis_RohBauKosten_Pro, :BauvorhabenID )",
         "KostenBezeichnung text, KostenBetrag float, Bis_RohBauKosten_Pro float, BauvorhabenID integer"},
    {"KostenpositionAktualisieren",
         "UPDATE kostenposition SET KOSTENBEZEICHNUNG=:KostenBezeichnung, "
         "Kosten=:KostenBetrag, BauvorhabenID=:BauvorhabenID, "
         "BisRohPro=:Bis_RohBauKosten_Pro WHERE ID=:KostenpositionID",
         "KostenBezeichnung text, KostenBetrag float, BauvorhabenID float, Bis_RohBauKosten_Pro float, KostenpositionID integer"},
    {"LoescheKostenposition",
         "DELETE FROM kostenposition WHERE ID=:kostenpositionId",
         "kostenpositionId integer"},
    {"AlleKostenpositionenLoeschen",
         "DELETE FROM kostenposition WHERE BauvorhabenID=:bauvorhabenid",
         "bauvorhabenid text"},
    {"KoPoSummeGeplant",
         "SELECT SUM(kosten) FROM kostenposition WHERE BAUVORHABENID=:BauvorhabenID",
         "BauvorhabenID text"},

    // Sollumsätze der Disposition
    {"Sollumsatz_BauvorhabenEinlesen",
         "SELECT * FROM sollumsatz WHERE BAUVORHABENID=:BauvorhabenID",
         "BauvorhabenID integer"},
    {"SollumsatzEinfuegen",
         "INSERT INTO sollumsatz (BEZEICHNUNG, BETRAG, DATUM, LIM, BAUVORHABENID, "
         "KOSTENPOSITIONSID) VALUES ( :Bezeichnung, :Betrag, :Datum, :Limit, "
         ":BauvorhabenID, :KostenpositionsID )",
         "Bezeichnung text, Betrag float, Datum text, Limit float, BauvorhabenID integer, KostenpositionsID integer"},
    {"SollumsatzAktualisieren",
         "UPDATE sollumsatz SET DATUM=:Datum, BEZEICHNUNG=:Bezeichnung, BETRAG=:Betrag, "
         "BauvorhabenID=:BauvorhabenID, LIM=:Limit, KOSTENPOSITIONSID=:KostenpositionsID "
         "WHERE ID=:DispoID",
         "Datum text, Bezeichnung text, Betrag float, BauvorhabenID integer, Limit float, KostenpositionsID integer, DispoID integer"},
    {"LoescheSollumsatz",
         "DELETE FROM sollumsatz WHERE ID=:DispoID",
         "DispoID integer"},
    {"AlleSollumsaetzeLoeschen",
         "DELETE FROM sollumsatz WHERE BauvorhabenID=:bauvorhabenid",
         "bauvorhabenid integer"},
    {"KoPoSummeGesamt",
         "SELECT SUM(Betrag) FROM sollumsatz WHERE BAUVORHABENID=:BauvorhabenID",
         "BauvorhabenID integer"},
    // Die Bezeichnung ist die der Kostenposition (die Zinsposition wird an ihr
    // erkannt), nicht die einer beliebigen Buchung der Gruppe; fehlt die Position,
    // die kleinste der Buchungsbezeichnungen.
    {"KPSummenNachKoPo",
         "select sollumsatz.kostenpositionsID, sum(sollumsatz.betrag), "
         "COALESCE(MIN(kostenposition.Kostenbezeichnung), MIN(sollumsatz.bezeichnung)) AS "
         "bezeichnung from sollumsatz LEFT JOIN kostenposition ON kostenposition.ID = "
         "sollumsatz.KostenpositionsID WHERE sollumsatz.BauvorhabenID=:BauvorhabenID "
         "GROUP by sollumsatz.kostenpositionsID",
         "BauvorhabenID text"},
    // Eine Zeile je Limit, das zuletzt eingetragene zuerst.
    {"LetztesLimit",
         "SELECT sollumsatz.Lim, MAX(sollumsatz.ID) FROM sollumsatz WHERE "
         "BauvorhabenID=:BauvorhabenID GROUP BY sollumsatz.Lim ORDER BY "
         "MAX(sollumsatz.ID) DESC",
         "BauvorhabenID text"},
    {"AnzahlDispoUmsaetze",
         "select Count(KostenpositionsID) as Summe from sollumsatz where "
         "KostenpositionsID=:KostenpositionsID",
         "KostenpositionsID text"},
    {"GesAnzahlDispoUmsaetze",
         "select Count(BauvorhabenID) as Summe from sollumsatz where "
         "BauvorhabenID=:BauvorhabenID",
         "BauvorhabenID text"},

    // Einzahlungen des Bauträgers
    {"BTEinzahlung_BauvorhabenEinlesen",
         "SELECT * FROM bteinzahlung WHERE BAUVORHABENID=:BauvorhabenID",
         "BauvorhabenID text"},
    {"BTEinzahlungEinfuegen",
         "INSERT INTO bteinzahlung (BEZEICHNUNG, BETRAG, DATUM, BAUVORHABENID) VALUES ( "
         ":Bezeichnung, :Betrag, :Datum, :BauvorhabenID )",
         "Bezeichnung text, Betrag float, Datum text, BauvorhabenID text"},
    {"BTEinzahlungAktualisieren",
         "UPDATE bteinzahlung SET DATUM=:Datum, BEZEICHNUNG=:Bezeichnung, BETRAG=:Betrag, "
         "BauvorhabenID=:BauvorhabenID WHERE ID=:DispoID",
         "Datum text, Bezeichnung text, Betrag float, BauvorhabenID text, DispoID text"},
    {"LoescheBTEinzahlung",
         "DELETE FROM bteinzahlung WHERE ID=:DispoID",
         "DispoID text"},
    {"AlleBTEinzahlungenLoeschen",
         "DELETE FROM bteinzahlung WHERE BauvorhabenID=:bauvorhabenid",
         "bauvorhabenid text"},
    {"BTEinzahlungSumme",
         "SELECT SUM(Betrag) FROM bteinzahlung WHERE BAUVORHABENID=:BauvorhabenID",
         "BauvorhabenID text"},

    // Kontoauszüge: die Bauvorhaben mit Baukonto, die verkauften Einheiten eines
    // Bauvorhabens mit ihren Erwerbern, die schon gebuchten Umsätze eines Kontos.
    {"KontoauszugBauvorhaben",
         "SELECT bauvorhaben.ID, bauvorhaben.Bezeichnung, bauvorhaben.BV_Konto, bauvorhaben.locking, "
         "bautraeger.Name1 AS Bautraeger FROM bauvorhaben LEFT JOIN bautraeger ON bautraeger.ID = "
         "bauvorhaben.BautraegerID WHERE COALESCE(bauvorhaben.BV_Konto, '') NOT IN ('', '0') "
         "ORDER BY bauvorhaben.ID",
         ""},
    // Nur was Zuordnung und Buchung brauchen: keine Beträge, die jede Zeile umrechnen müsste.
    {"KontoauszugEinheiten",
         "SELECT bauobjekt.ID, bauobjekt.Nr, bauobjekt.Bezeichnung, bauobjekt.Typ, bauobjekt.BauvorhabenID, "
         "bauobjekt.ErwerberID, bauobjekt.locking, erwerber.Kundennummer, erwerber.Name1 AS Erwerbername, "
         "erwerber.Name2 AS Erwerbervorname FROM bauobjekt INNER JOIN erwerber ON erwerber.ID = "
         "bauobjekt.ErwerberID WHERE bauobjekt.BauvorhabenID = :BauvorhabenID AND bauobjekt.Typ = 'WE' "
         "ORDER BY bauobjekt.Nr, bauobjekt.Bezeichnung, bauobjekt.ID",
         "BauvorhabenID integer"},
    // Die vorgeschlagenen Einheiten eines Bauvorhabens auf einmal (IDs durch
    // Kommas getrennt); wie bei BauobjektSperren nur freie oder eigene Zeilen.
    {"KontoauszugEinheitenSperren",
         "UPDATE bauobjekt SET locking = :user WHERE BauvorhabenID = :BauvorhabenID AND "
         "FIND_IN_SET(ID, :IDs) AND (locking = '' OR locking = :user)",
         "user text, BauvorhabenID integer, IDs long text"},
    {"KontoauszugEinheitenEntsperren",
         "UPDATE bauobjekt SET locking = '' WHERE BauvorhabenID = :BauvorhabenID AND "
         "FIND_IN_SET(ID, :IDs) AND locking = :user",
         "BauvorhabenID integer, IDs long text, user text"},
    {"KontoauszugGebuchteReferenzen",
         "SELECT Referenz, Zeit, Anwender FROM kontoauszugbuchung WHERE Konto = :Konto",
         "Konto text"},
    // Der eindeutige Schlüssel (Konto, Referenz) weist eine zweite Buchung
    // desselben Umsatzes ab, auch von einem anderen Arbeitsplatz zugleich.
    {"KontoauszugBuchungEinfuegen",
         "INSERT INTO kontoauszugbuchung (Konto, Referenz, Buchungstag, Betrag, Zahlungsart, ZahlungID, "
         "Anwender, Zeit) VALUES (:Konto, :Referenz, :Buchungstag, :Betrag, :Zahlungsart, :ZahlungID, "
         ":Anwender, :Zeit)",
         "Konto text, Referenz text, Buchungstag text, Betrag float, Zahlungsart text, ZahlungID integer, "
         "Anwender text, Zeit text"},

    // Datensatzsperren (Spalte locking). Die Sperre greift nur, wenn die Zeile frei ist
    // oder schon dem Anwender gehört: zwei gleichzeitige Sperrversuche enden so mit
    // genau einem Halter, und das erneute Lesen nennt dem anderen dessen Namen.
    // Entsperren gibt nur die eigene Sperre frei: die eines anderen Anwenders bleibt.
    {"BautraegerSperren",
         "UPDATE bautraeger SET locking = :user WHERE id = :id AND (locking = '' OR "
         "locking = :user)",
         "user text, id text"},
    {"BautraegerEntsperren",
         "UPDATE bautraeger SET locking = '' WHERE id = :id AND locking = :user",
         "id text, user text"},
    {"BauvorhabenSperren",
         "UPDATE bauvorhaben SET locking = :user WHERE id = :id AND (locking = '' OR "
         "locking = :user)",
         "user text, id text"},
    {"BauvorhabenEntsperren",
         "UPDATE bauvorhaben SET locking = '' WHERE id = :id AND locking = :user",
         "id text, user text"},
    {"BauobjektSperren",
         "UPDATE bauobjekt SET locking = :user WHERE id = :id AND (locking = '' OR "
         "locking = :user)",
         "user text, id text"},
    {"BauobjektEntsperren",
         "UPDATE bauobjekt SET locking = '' WHERE id = :id AND locking = :user",
         "id text, user text"},
    // Die Objekte eines Erwerbers werden alle oder keins gesperrt: die Prüfung hält
    // ihre Zeilen bis zum Ende der Transaktion, in der das Sperren folgt.
    {"BauobjekteSperrenPruefen",
         "SELECT ID, locking FROM bauobjekt WHERE erwerberID = :erwerberID FOR UPDATE",
         "erwerberID integer"},
    {"BauobjekteSperren",
         "UPDATE bauobjekt SET locking = :user WHERE erwerberID = :erwerberID AND (locking = '' "
         "OR locking = :user)",
         "user text, erwerberID text"},
    {"BauobjekteEntsperren",
         "UPDATE bauobjekt SET locking = '' WHERE erwerberID=:erwerberid AND locking = :user",
         "erwerberid text, user text"},
    {"ErwerberSperren",
         "UPDATE erwerber SET locking = :user WHERE id = :id AND (locking = '' OR locking "
         "= :user)",
         "user text, id text"},
    {"ErwerberEntsperren",
         "UPDATE erwerber SET locking = '' WHERE id = :id AND locking = :user",
         "id text, user text"},

    // Anwender
    // Der Anwender zum Namen; das Passwort prüft das Programm gegen den gespeicherten Hash.
    {"PasswortAbfrage",
         "SELECT * FROM anwender WHERE Name=:name",
         "name text"},
    {"Anmeldung",
         "UPDATE anwender SET angemeldet='j', zeit=:zeit WHERE name= :name",
         "zeit text, name text", Sitzung},
    // Prüfen und Belegen in einem: die Zeile wird nur genommen, solange niemand
    // angemeldet ist oder sein letzter Herzschlag nicht jünger als :grenze ist. Von
    // zwei gleichzeitigen Anmeldungen trifft so genau eine die Zeile.
    {"AnmeldungBelegen",
         "UPDATE anwender SET angemeldet='j', zeit=:zeit WHERE name=:name AND (angemeldet<>'j' "
         "OR zeit='' OR STR_TO_DATE(zeit, '%d.%m.%Y %H:%i:%s') <= STR_TO_DATE(:grenze, "
         "'%d.%m.%Y %H:%i:%s'))",
         "zeit text, name text, grenze text", Sitzung},
    {"Abmeldung",
         "UPDATE anwender SET angemeldet='n' WHERE name= :name",
         "name text", Sitzung},
    {"AnwenderEinlesen",
         "Select * from anwender where Name=:Name ORDER BY zeit desc",
         "Name text"},
    {"AnwenderSchreiben",
         "update anwender SET Arbeitsverzeichnis=:Arbeitsverzeichnis where Name=:Name",
         "Arbeitsverzeichnis text, Name text", Sitzung},
    {"PasswortAendern",
         "UPDATE anwender SET Passwort = :Passwort WHERE Name = :Anwender",
         "Passwort text, Anwender text", Sitzung},

    // Einstellungen
    {"EinstellungenEinlesen",
         "SELECT * FROM einstellungen",
         ""},
    // Ohne WHERE: die Tabelle hat genau eine Zeile. Name1 wird nicht geschrieben.
    {"EinstellungenAktualisieren",
         "UPDATE einstellungen SET Pfad= :Pfad, Name2= :Name2, Sitz = :Sitz, Bankleitzahl "
         "= :Bankleitzahl, Bankavalkontonummer = :Bankavalkontonummer, GZR = :GZR, "
         "VorgabewertNeuesLimit1 = :VorgabewertNeuesLimit1, VorgabewertNeuesLimit2 = "
         ":VorgabewertNeuesLimit2, VorgabewertNeuesLimit3 = :VorgabewertNeuesLimit3, "
         "VorgabewertMaxLimit1 = :VorgabewertMaxLimit1, VorgabewertMaxLimit2 = "
         ":VorgabewertMaxLimit2, VorgabewertMaxLimit3 = :VorgabewertMaxLimit3, WarnGlaser "
         "= :WarnGlaser, BewertungVerkaufterWE = :BewertungVerkaufterWE, "
         "BewertungNichtVerkaufterWE = :BewertungNichtVerkaufterWE, BewertungGrundschuld "
         "= :BewertungGrundschuld, VorgabeBeleihungswert1 = :VorgabeBeleihungswert1, "
         "VorgabeBeleihungswert2 = :VorgabeBeleihungswert2, VorgabeAnrechnung1 = "
         ":VorgabeAnrechnung1, VorgabeAnrechnung2 = :VorgabeAnrechnung2, VorgabeAusdruck1 "
         "= :VorgabeAusdruck1, VorgabeAusdruck2 = :VorgabeAusdruck2, Buchungsbeleg1 = "
         ":Buchungsbeleg1, Buchungsbeleg2 = :Buchungsbeleg2, Grundbuchnummerierung1 = "
         ":Grundbuchnummerierung1, Grundbuchnummerierung2 = :Grundbuchnummerierung2, "
         "Ausfertigungen = :Ausfertigungen, KaufpreisPfandentlassung = :Kaufpreis",
         "Pfad text, Name2 text, Sitz text, Bankleitzahl text, Bankavalkontonummer text, GZR text, VorgabewertNeuesLimit1 text, VorgabewertNeuesLimit2 text, VorgabewertNeuesLimit3 text, VorgabewertMaxLimit1 text, VorgabewertMaxLimit2 text, VorgabewertMaxLimit3 text, WarnGlaser text, BewertungVerkaufterWE text, BewertungNichtVerkaufterWE text, BewertungGrundschuld text, VorgabeBeleihungswert1 text, VorgabeBeleihungswert2 text, VorgabeAnrechnung1 text, VorgabeAnrechnung2 text, VorgabeAusdruck1 text, VorgabeAusdruck2 text, Buchungsbeleg1 text, Buchungsbeleg2 text, Grundbuchnummerierung1 text, Grundbuchnummerierung2 text, Ausfertigungen text, Kaufpreis text"},

    // Written only by the settings screen of a user who may release: the
    // in-memory settings every program writes back at its end leave it alone.
    {"VierAugenAktualisieren",
         "UPDATE einstellungen SET VierAugen = :VierAugen, FreigabeSchwelle = :FreigabeSchwelle",
         "VierAugen text, FreigabeSchwelle float"},

    // Freigaben: higher limits and deletions that wait for a second user.
    {"FreigabeEinfuegen",
         "INSERT INTO freigabe (Art, BauvorhabenID, DatensatzID, Bezeichnung, Antragsteller, Antragszeit, "
         "AltesLimit, NeuesLimit, Buchungen, LetzteBuchungID, Bemerkung, Status) VALUES (:Art, "
         ":BauvorhabenID, :DatensatzID, :Bezeichnung, :Antragsteller, :Antragszeit, :AltesLimit, "
         ":NeuesLimit, :Buchungen, :LetzteBuchungID, :Bemerkung, 'offen')",
         "Art text, BauvorhabenID integer, DatensatzID integer, Bezeichnung text, Antragsteller text, Antragszeit text, AltesLimit float, NeuesLimit float, Buchungen integer, LetzteBuchungID integer, Bemerkung text"},
    {"FreigabeEinlesen",
         "SELECT * FROM freigabe WHERE ID = :id",
         "id integer"},
    {"OffeneFreigaben",
         "SELECT * FROM freigabe WHERE Status = 'offen' ORDER BY ID",
         ""},
    {"OffeneLimitfreigabenDesBauvorhabens",
         "SELECT * FROM freigabe WHERE BauvorhabenID = :BauvorhabenID AND Art = 'Limit' AND Status = 'offen' "
         "ORDER BY ID",
         "BauvorhabenID integer"},
    // Only an open request is decided: of two users who decide at once, one does.
    {"FreigabeEntscheiden",
         "UPDATE freigabe SET Status = :Status, Freigeber = :Freigeber, Entscheidungszeit = :Zeit, "
         "Grund = :Grund WHERE ID = :id AND Status = 'offen'",
         "Status text, Freigeber text, Zeit text, Grund text, id integer"},
    // The parameters of SollumsatzEinfuegen and the request they belong to.
    {"FreigabebuchungEinfuegen",
         "INSERT INTO freigabebuchung (FreigabeID, BEZEICHNUNG, BETRAG, DATUM, LIM, BAUVORHABENID, "
         "KOSTENPOSITIONSID) VALUES (:FreigabeID, :Bezeichnung, :Betrag, :Datum, :Limit, :BauvorhabenID, "
         ":KostenpositionsID)",
         "FreigabeID integer, Bezeichnung text, Betrag float, Datum text, Limit float, BauvorhabenID integer, KostenpositionsID integer"},
    {"FreigabebuchungenDesAntrags",
         "SELECT * FROM freigabebuchung WHERE FreigabeID = :FreigabeID ORDER BY ID",
         "FreigabeID integer"},
    {"FreigabebuchungenLoeschen",
         "DELETE FROM freigabebuchung WHERE FreigabeID = :FreigabeID",
         "FreigabeID integer"},
    {"AlleFreigabebuchungenLoeschen",
         "DELETE FROM freigabebuchung WHERE BauvorhabenID = :bauvorhabenid",
         "bauvorhabenid integer"},
    // What a limit request was based on: a booking that came or went since changes it.
    {"BuchungsstandDesBauvorhabens",
         "SELECT COUNT(ID) AS Anzahl, COALESCE(MAX(ID), 0) AS LetzteID FROM sollumsatz "
         "WHERE BauvorhabenID = :BauvorhabenID",
         "BauvorhabenID integer"},

    // Kennungen
    {"LetzteInsertIDAbfragen",
         "SELECT LAST_INSERT_ID()",
         ""},

    // Protokoll: the user the triggers name; reading and archiving the trail.
    // Each filter has its own statement so that each reads through its index.
    {"SitzungsanwenderSetzen",
         "SET @parzo_anwender = :Anwender",
         "Anwender text"},
    {"ProtokollAbfragen",
         PROTOKOLLSEITE(PROTOKOLLAUSWAHL("protokoll p", "TRUE"), "r.Zeit, r.ID"),
         PROTOKOLLSEITENPARAMETER},
    // The unit's own rows, those of its land register entry, and restores.
    {"ProtokollDesObjekts",
         PROTOKOLLSEITE(PROTOKOLLTEIL("protokoll p", "p.ObjektID = :id")
         " UNION ALL " PROTOKOLLTEIL("(SELECT ID FROM grundbucheintrag WHERE BauobjektID = :id UNION SELECT Datensatz "
                                     "FROM protokoll WHERE Tabelle = 'grundbucheintrag' AND ObjektID = :id) g STRAIGHT_JOIN "
                                     "protokoll p ON p.GrundbucheintragID = g.ID",
                                     "TRUE")
         " UNION ALL " PROTOKOLLWIEDERHERSTELLUNG PROTOKOLLVEREINT, "r.Zeit, r.ID"),
         "id integer, " PROTOKOLLSEITENPARAMETER},
    // The rows written with their project, those of its units, those of
    // their land register entries, and restores.
    {"ProtokollDesBauvorhabens",
         PROTOKOLLSEITE(PROTOKOLLTEIL("protokoll p", "p.BauvorhabenID = :id")
         // Through the units: most rows of a long trail carry no project.
         " UNION ALL " PROTOKOLLTEIL(EINHEITENDESBAUVORHABENS " o STRAIGHT_JOIN protokoll p IGNORE INDEX (BauvorhabenID) ON "
                                     "p.ObjektID = o.ID",
                                     "p.BauvorhabenID IS NULL")
         " UNION ALL " PROTOKOLLTEIL("(SELECT e.ID FROM grundbucheintrag e JOIN bauobjekt b ON b.ID = e.BauobjektID "
                                     "WHERE b.BauvorhabenID = :id UNION SELECT d.Datensatz FROM "
                                     EINHEITENDESBAUVORHABENS " o JOIN protokoll d ON d.ObjektID = o.ID WHERE "
                                     "d.Tabelle = 'grundbucheintrag') g STRAIGHT_JOIN protokoll p ON p.GrundbucheintragID = g.ID",
                                     "TRUE")
         " UNION ALL " PROTOKOLLWIEDERHERSTELLUNG PROTOKOLLVEREINT, "r.Zeit, r.ID"),
         "id integer, " PROTOKOLLSEITENPARAMETER},
    {"ProtokollDesAnwenders",
         PROTOKOLLSEITE(PROTOKOLLAUSWAHL("protokoll p", "p.Anwender = :Anwender"), "r.Zeit, r.ID"),
         "Anwender text, " PROTOKOLLSEITENPARAMETER},
    {"ProtokollDesDatensatzes",
         PROTOKOLLSEITE("SELECT " PROTOKOLLROH " FROM protokoll p WHERE p.Tabelle = :Tabelle AND p.Datensatz = :id",
                        "r.ID"),
         "Tabelle text, id integer"},
    {"ProtokollAufbewahrungsgrenze",
         "SELECT " ZEITTEXT("NOW(6) - INTERVAL :Jahre YEAR") " AS Grenze",
         "Jahre integer"},
    {"ProtokollArchivieren",
         "INSERT INTO protokollarchiv SELECT * FROM protokoll WHERE Zeit < :Grenze",
         "Grenze text"},
    {"ProtokollArchiviertesLoeschen",
         "DELETE FROM protokoll WHERE Zeit < :Grenze",
         "Grenze text"},
    // A restore keeps the trail: the rows of the backup's copy (loaded beside
    // it) that the trail lacks are added, none twice by ID, none that moved
    // to the archive since.
    {"ProtokollarchivErgaenzen",
         "INSERT INTO protokollarchiv (" PROTOKOLLSPALTENNAMEN ") SELECT " PROTOKOLLSPALTENNAMEN " FROM "
         "domaro_neu_protokollarchiv n WHERE NOT EXISTS (SELECT 1 FROM protokollarchiv a WHERE a.ID = n.ID)",
         ""},
    {"ProtokollErgaenzen",
         "INSERT INTO protokoll (" PROTOKOLLSPALTENNAMEN ") SELECT " PROTOKOLLSPALTENNAMEN " FROM "
         "domaro_neu_protokoll n WHERE NOT EXISTS (SELECT 1 FROM protokoll p WHERE p.ID = n.ID) AND NOT EXISTS "
         "(SELECT 1 FROM protokollarchiv a WHERE a.ID = n.ID)",
         ""},
    // The restore itself: who, when, the backup's date and its file.
    {"WiederherstellungProtokollieren",
         "INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Spalte, Alt, Neu, Art) VALUES (NOW(6), "
         "COALESCE(NULLIF(@parzo_anwender, ''), USER()), USER(), 'datenbank', 'Wiederherstellung', :Stand, "
         ":Datei, 'Einspielen')",
         "Stand text, Datei text"},
    // Zustand des verbundenen Servers in einem Galera-Cluster (WSREP_ON fehlt
    // oder ist OFF bei einem Server ohne Cluster).
    {"KnotenZustandAbfragen",
         "SELECT VARIABLE_NAME AS Name, VARIABLE_VALUE AS Wert FROM information_schema.GLOBAL_VARIABLES "
         "WHERE VARIABLE_NAME = 'WSREP_ON' UNION ALL "
         "SELECT VARIABLE_NAME, VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
         "WHERE VARIABLE_NAME IN ('WSREP_READY', 'WSREP_LOCAL_STATE_COMMENT', 'WSREP_CLUSTER_SIZE')",
         ""},


    // Administrationswerkzeug
    {"AlleAnwender",
         "SELECT * FROM anwender ORDER BY Name",
         ""},
    {"EinstellungenPruefen",
         "SELECT * FROM einstellungen LIMIT 1",
         ""},
    // Der Zustand der verbundenen Datenbank, den parzo-db check mit der
    // Einrichtung vergleicht. Tabellennamen klein, wie die Einrichtung sie schreibt.
    {"TabellenDerDatenbank",
         "SELECT LOWER(TABLE_NAME) AS Tabelle, ENGINE AS Engine, TABLE_COLLATION AS Kollation, "
         "AUTO_INCREMENT AS Zaehler FROM information_schema.TABLES "
         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'",
         ""},
    {"SpaltenDerDatenbank",
         "SELECT LOWER(TABLE_NAME) AS Tabelle, COLUMN_NAME AS Spalte, COLUMN_TYPE AS Typ, "
         "COLLATION_NAME AS Kollation FROM information_schema.COLUMNS "
         "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION",
         ""},
    {"IndizesDerDatenbank",
         "SELECT LOWER(TABLE_NAME) AS Tabelle, INDEX_NAME AS Indexname, "
         "GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) AS Spalten "
         "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
         "GROUP BY TABLE_NAME, INDEX_NAME",
         ""},
    // The triggers of the database, for the check of the audit trail.
    {"AusloeserDerDatenbank",
         "SELECT TRIGGER_NAME AS Name, LOWER(EVENT_OBJECT_TABLE) AS Tabelle, DEFINER AS Definierer "
         "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()",
         ""},
    // Needs the right to read mysql.user; the check says so when it is missing.
    {"KontoVorhanden",
         "SELECT COUNT(*) AS Anzahl FROM mysql.user WHERE CONCAT(User, '@', Host) = :Konto",
         "Konto text"},
    // Accounts that may add, change or remove rows of the trail or its
    // triggers, by a grant on the trail's tables or on the whole database.
    // An account that is not allowed to read the grants of others sees its own.
    {"SchreibrechteAmProtokoll",
         "SELECT GRANTEE AS Konto, PRIVILEGE_TYPE AS Recht FROM information_schema.TABLE_PRIVILEGES "
         "WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) IN ('protokoll', 'protokollarchiv') "
         "AND PRIVILEGE_TYPE IN ('INSERT', 'UPDATE', 'DELETE', 'DROP', 'ALTER', 'TRIGGER') UNION "
         "SELECT GRANTEE, PRIVILEGE_TYPE FROM information_schema.SCHEMA_PRIVILEGES WHERE DATABASE() LIKE "
         "TABLE_SCHEMA AND PRIVILEGE_TYPE IN ('INSERT', 'UPDATE', 'DELETE', 'DROP', 'ALTER', 'TRIGGER') "
         "ORDER BY 1, 2",
         ""},
    // Ein Passwort, das kein Hash ist, stammt aus der frueheren Installation.
    {"AnwenderOhneHash",
         "SELECT Name FROM anwender WHERE Passwort <> '' AND Passwort NOT LIKE '$argon2%' ORDER BY Name",
         ""},
    {"BanknameSetzen",
         "UPDATE einstellungen SET Name1 = :Name1",
         "Name1 text"},
    {"CheckForUser",
         "SELECT count(*) AS count FROM anwender WHERE name=:UserName",
         "UserName text"},
    {"AnwenderEinfuegen",
         "INSERT INTO anwender (Name, Passwort, angemeldet) VALUES (:Name, :Passwort, 'n')",
         "Name text, Passwort text"},
    {"PasswortWechseln",
         "UPDATE anwender SET Passwort = :Passwort WHERE Name = :Anwender",
         "Passwort text, Anwender text"},
    {"RolleSetzen",
         "UPDATE anwender SET Rolle = :Rolle WHERE Name = :Anwender",
         "Rolle text, Anwender text"},
    {"AnwenderLoeschen",
         "DELETE FROM anwender WHERE Name = :Anwender",
         "Anwender text"},
    {"BauvorhabenReset",
         "UPDATE bauvorhaben SET locking=''",
         ""},
    {"BautraegerReset",
         "UPDATE bautraeger SET locking= ''",
         ""},
    {"AnwenderReset",
         "UPDATE anwender SET angemeldet='n'",
         ""},
    {"ErwerberReset",
         "UPDATE erwerber SET locking=''",
         ""},
};

ParameterTyp leseTyp(const QString& text)
{
    if (text == u"integer")
        return ParameterTyp::Ganzzahl;
    if (text == u"float")
        return ParameterTyp::Gleitkomma;
    if (text == u"long text")
        return ParameterTyp::LangText;
    if (text == u"text")
        return ParameterTyp::Text;
    throw std::logic_error("unbekannter Parametertyp: " + text.toStdString());
}

QList<Parameter> leseParameter(const char* liste)
{
    QList<Parameter> ergebnis;
    const QString text = QString::fromUtf8(liste);
    if (text.isEmpty())
        return ergebnis;
    for (const QString& teil : text.split(u',')) {
        const QString t = teil.trimmed();
        const qsizetype blank = t.indexOf(u' ');
        ergebnis.append({t.left(blank), leseTyp(t.mid(blank + 1))});
    }
    return ergebnis;
}

bool istNamenszeichen(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Turns ":Name" placeholders into "?" and records which declared parameter
// each one stands for. Quoted literals are copied untouched.
void setzePlatzhalter(Anweisung& a)
{
    const QString& s = a.sql;
    QString aus;
    aus.reserve(s.size());
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            aus += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            aus += c;
            continue;
        }
        if (c == u':' && i + 1 < s.size() && istNamenszeichen(s[i + 1])) {
            qsizetype ende = i + 1;
            while (ende < s.size() && istNamenszeichen(s[ende]))
                ++ende;
            const QString name = s.mid(i + 1, ende - i - 1);
            const int index = a.parameterIndex(name);
            if (index < 0)
                throw std::logic_error("Platzhalter ohne Parameter in " + a.name.toStdString()
                                       + ": " + name.toStdString());
            a.platzhalter.append(index);
            aus += u'?';
            i = ende - 1;
            continue;
        }
        aus += c;
    }
    a.positionsSql = aus;
}

QList<Anweisung> baueKatalog()
{
    QList<Anweisung> liste;
    liste.reserve(std::size(katalog));
    for (const Eintrag& e : katalog) {
        Anweisung a;
        a.name = QString::fromUtf8(e.name);
        a.sql = QString::fromUtf8(e.sql);
        a.parameter = leseParameter(e.parameter);
        a.sitzung = e.zweck == Sitzung;
        setzePlatzhalter(a);
        liste.append(a);
    }
    return liste;
}

}  // namespace

bool Anweisung::liefertZeilen() const
{
    return sql.trimmed().startsWith(u"select", Qt::CaseInsensitive);
}

bool Anweisung::schreibt() const
{
    const QString anfang = sql.trimmed().section(u' ', 0, 0);
    for (const char16_t* verb : {u"insert", u"update", u"delete", u"replace"})
        if (anfang.compare(QStringView(verb), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int Anweisung::parameterIndex(QAnyStringView gesucht) const
{
    for (int i = 0; i < parameter.size(); ++i)
        if (QAnyStringView::compare(parameter[i].name, gesucht, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QList<Anweisung>& alleAnweisungen()
{
    static const QList<Anweisung> liste = baueKatalog();
    return liste;
}

const Anweisung* findeAnweisung(QAnyStringView name)
{
    // Sorted once; a lookup then compares a few names and allocates nothing.
    static const std::vector<const Anweisung*> sortiert = [] {
        std::vector<const Anweisung*> v;
        for (const Anweisung& a : alleAnweisungen())
            v.push_back(&a);
        std::sort(v.begin(), v.end(),
                  [](const Anweisung* x, const Anweisung* y) { return x->name < y->name; });
        return v;
    }();
    const auto treffer = std::lower_bound(
        sortiert.begin(), sortiert.end(), name,
        [](const Anweisung* a, QAnyStringView n) { return QAnyStringView::compare(a->name, n) < 0; });
    if (treffer == sortiert.end() || QAnyStringView::compare((*treffer)->name, name) != 0)
        return nullptr;
    return *treffer;
}
