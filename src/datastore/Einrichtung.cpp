/*
 * Creates the program's tables and can fill them with one demo project, both as fixed lists of SQL
 * statements run in order through TDaten. tabellenListe pairs a DROP TABLE IF EXISTS with a CREATE
 * TABLE for each table and adds the single einstellungen row. demoListe holds INSERTs whose fixed
 * IDs point at one another across tables. TabellenErzeugen runs the table list and then
 * ProtokollEinrichten; DemoDatenSetzen runs the demo list and then two named statements, for the
 * bank name and the demo user's password. Each stops at the first failing statement, puts its text
 * into the optional error string and returns false, and DemoDatenSetzen needs the tables that
 * TabellenErzeugen makes.
 */
#include "datastore/Einrichtung.h"

#include "datastore/Protokolleinrichtung.h"
#include "datastore/TDaten.h"
#include "platform/sicherheit/Sicherheit.h"

namespace {

// utf8mb4 with the German phone-book collation: umlauts sort as the bank's
// clerks expect, and names differing only in letter case count as equal.
#define TABELLE ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_german2_ci"

}  // namespace

// Returns the statements that build the schema from nothing. Every CREATE comes right after a DROP
// TABLE IF EXISTS of the same table. On a fresh database the drops do nothing, but on an existing
// one, running the list discards every row of these tables, users and settings included. No CREATE
// here declares a FOREIGN KEY or REFERENCES. Links such as BauvorhabenID or BauobjektID are plain
// int columns, indexed by KEY, so the database neither checks them nor removes child rows when a
// parent row goes. The pairs can therefore run in any order relative to one another.
const QStringList& tabellenListe()
{
    // The list is built once, on the first call, and kept until the program ends; C++ runs that
    // first initialization only once even with concurrent callers. TABELLE is joined to each
    // column list by adjacent string-literal concatenation inside QStringLiteral, and it supplies
    // the closing parenthesis. The einstellungen INSERT names no columns, so its 32 values map
    // onto the 32 columns in CREATE order: ID gets 1, Pfad 'Vorlagen', VierAugen 'n' and
    // FreigabeSchwelle 0. A column added to that CREATE needs a value at the matching place in the
    // INSERT, or the INSERT fails on the column count and TabellenErzeugen stops there.
    static const QStringList liste = {
        QStringLiteral("DROP TABLE IF EXISTS anwender"),
        // Passwort holds an argon2id hash; an empty value lets nobody log in.
        QStringLiteral("CREATE TABLE anwender ("
                       "ID int(4) NOT NULL auto_increment,"
                       "Name varchar(20) NOT NULL default '',"
                       "Passwort varchar(255) NOT NULL default '',"
                       "angemeldet char(2) NOT NULL default 'n',"
                       "Zeit varchar(250) NOT NULL default '',"
                       "Arbeitsverzeichnis varchar(250) NOT NULL default '',"
                       // What the user may do; every user of an earlier installation works on as before.
                       "Rolle varchar(20) NOT NULL default 'Sachbearbeitung',"
                       "PRIMARY KEY (ID), UNIQUE KEY Name (Name)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS bauobjekt"),
        QStringLiteral("CREATE TABLE bauobjekt ("
                       "locking varchar(20) NOT NULL default '',"
                       "ID int(11) NOT NULL auto_increment,"
                       "Nr int(11) default NULL,"
                       "Bezeichnung varchar(100) default NULL,"
                       "Kaufpreis decimal(13,2) default NULL,"
                       "Typ varchar(20) default NULL,"
                       "Flaeche decimal(12,2) default NULL,"
                       "Avalkontonummer varchar(15) NOT NULL default '',"
                       "AvalOriginal char(1) default 'n',"
                       "Auflassung char(1) default NULL,"
                       "BauvorhabenID int(11) default '0',"
                       "ErwerberID int(11) default '0',"
                       "WEID int(11) NOT NULL default '0',"
                       "Grundstuecksflaeche decimal(12,2) default '0.00',"
                       "MEAnteil decimal(12,2) default '0.00',"
                       "Buergschaft decimal(12,2) default '0.00',"
                       "Valuta decimal(12,2) NOT NULL default '0.00',"
                       "MaBV char(1) default 'j',"
                       "RatenplanErstellt char(1) default 'n',"
                       "PRIMARY KEY (ID), KEY BauvorhabenID (BauvorhabenID),"
                       "KEY ErwerberID (ErwerberID), KEY WEID (WEID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS bautraeger"),
        QStringLiteral("CREATE TABLE bautraeger ("
                       "locking varchar(20) NOT NULL default '',"
                       "ID int(11) NOT NULL auto_increment,"
                       "Name1 varchar(200) NOT NULL default '',"
                       "Kurzbezeichnung varchar(100) default NULL,"
                       "Strasse varchar(200) default NULL,"
                       "PLZ varchar(10) default NULL,"
                       "Ort varchar(100) default NULL,"
                       "Telefon varchar(25) default NULL,"
                       "Fax varchar(25) default NULL,"
                       "Bemerkung text,"
                       "Email varchar(100) default NULL,"
                       "GewerkzuRate varchar(15) NOT NULL default '',"
                       "Name2 varchar(100) default NULL,"
                       "PRIMARY KEY (ID), KEY Name1 (Name1)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS bauvorhaben"),
        QStringLiteral("CREATE TABLE bauvorhaben ("
                       "locking varchar(20) NOT NULL default '',"
                       "ID int(11) NOT NULL auto_increment,"
                       "Nr int(11) default '0',"
                       "Bezeichnung varchar(250) default NULL,"
                       "Einheiten int(11) default '0',"
                       "Erbbau char(1) default 'n',"
                       "BV_Konto varchar(15) default '0',"
                       "Avalprozent float default '0',"
                       "Avalkonto varchar(15) default '0',"
                       "Bemerkung text,"
                       "MEDivisor int(11) default '0',"
                       "Grundstuecksflaeche decimal(12,2) default '0.00',"
                       "GZR varchar(15) default '1111111111111',"
                       "DispoBaukontonr int(11) default '0',"
                       "Eigenfinanzierung decimal(12,2) default '0.00',"
                       "EigenfinanzierungProRoh float default '0',"
                       "BautraegerID int(11) NOT NULL default '0',"
                       "abgeschlossen char(1) default 'n',"
                       "PRIMARY KEY (ID), KEY BautraegerID (BautraegerID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS bteinzahlung"),
        QStringLiteral("CREATE TABLE bteinzahlung ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Datum varchar(10) default NULL,"
                       "Betrag decimal(12,2) default NULL,"
                       "BauvorhabenID int(11) default NULL,"
                       "Bezeichnung varchar(100) default NULL,"
                       "PRIMARY KEY (ID), KEY BauvorhabenID (BauvorhabenID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS einstellungen"),
        QStringLiteral("CREATE TABLE einstellungen ("
                       "Name1 varchar(120) default NULL,"
                       "Name2 varchar(120) default NULL,"
                       "Sitz varchar(120) default NULL,"
                       "Bankleitzahl int(11) default NULL,"
                       "Bankavalkontonummer int(11) default NULL,"
                       "GZR varchar(15) default NULL,"
                       "VorgabewertNeuesLimit1 char(1) default NULL,"
                       "VorgabewertNeuesLimit2 char(1) default NULL,"
                       "VorgabewertNeuesLimit3 char(1) default NULL,"
                       "VorgabewertMaxLimit1 char(1) default NULL,"
                       "VorgabewertMaxLimit2 char(1) default NULL,"
                       "VorgabewertMaxLimit3 char(1) default NULL,"
                       "WarnGlaser char(1) default NULL,"
                       "BewertungVerkaufterWE float default NULL,"
                       "BewertungNichtVerkaufterWE float default NULL,"
                       "BewertungGrundschuld float default NULL,"
                       "VorgabeBeleihungswert1 char(1) default NULL,"
                       "VorgabeBeleihungswert2 char(1) default NULL,"
                       "VorgabeAnrechnung1 char(1) default NULL,"
                       "VorgabeAnrechnung2 char(1) default NULL,"
                       "VorgabeAusdruck1 char(1) default NULL,"
                       "VorgabeAusdruck2 char(1) default NULL,"
                       "Buchungsbeleg1 char(1) default NULL,"
                       "Buchungsbeleg2 char(1) default NULL,"
                       "Grundbuchnummerierung1 char(1) default NULL,"
                       "Grundbuchnummerierung2 char(1) default NULL,"
                       "Ausfertigungen int(11) default NULL,"
                       "ID int(11) NOT NULL default '0',"
                       "KaufpreisPfandentlassung char(1) NOT NULL default 'n',"
                       "Pfad varchar(250) default NULL,"
                       // A higher limit or a deletion needs a second user's release;
                       // off until the bank switches it on.
                       "VierAugen char(1) NOT NULL default 'n',"
                       "FreigabeSchwelle decimal(12,2) NOT NULL default '0.00',"
                       "PRIMARY KEY (ID)" TABELLE),
        // The template folder "Vorlagen" is resolved beside the program.
        QStringLiteral("INSERT INTO einstellungen VALUES ('', 'Hauptstelle', "
                       "'Königsplatz 7 - 34117 Kassel', 36071323, 15, '1233444455667', "
                       "'j', 'n', 'n', 'n', 'j', 'j', 'j', 80, 70, 85, 'n', 'j', 'j', 'n', "
                       "'n', 'j', 'n', 'j', 'n', 'j', 0, 1, 'j', 'Vorlagen', 'n', 0)"),

        QStringLiteral("DROP TABLE IF EXISTS einzahlung"),
        // Money of payments, trades and installments is as wide as the price
        // they are parts of.
        QStringLiteral("CREATE TABLE einzahlung ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Betrag decimal(13,2) default NULL,"
                       "Datum varchar(10) default NULL,"
                       "Bemerkung varchar(255) default NULL,"
                       "BauobjektID int(11) default NULL,"
                       "PRIMARY KEY (ID), KEY BauobjektID (BauobjektID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS erwerber"),
        QStringLiteral("CREATE TABLE erwerber ("
                       "locking varchar(20) NOT NULL default '',"
                       "ID int(11) NOT NULL auto_increment,"
                       "Name1 varchar(150) default NULL,"
                       "Name2 varchar(150) default NULL,"
                       "Strasse varchar(150) default NULL,"
                       "PLZ varchar(10) default NULL,"
                       "Ort varchar(150) default NULL,"
                       "Telefon varchar(20) default NULL,"
                       "Fax varchar(20) default NULL,"
                       "Email varchar(50) default NULL,"
                       "Buergschaftshoehe decimal(12,2) default NULL,"
                       "Bemerkung varchar(255) default NULL,"
                       "Kundennummer varchar(15) default NULL,"
                       "Notar varchar(50) default '0',"
                       "Anrede varchar(250) NOT NULL default '',"
                       "PRIMARY KEY (ID), UNIQUE KEY ID (ID), KEY Name1 (Name1)" TABELLE),

        // What waits for a second user's release: a higher limit with its
        // bookings, or the deletion of a project, developer or buyer. The
        // row stays after the decision, with who decided and why.
        QStringLiteral("DROP TABLE IF EXISTS freigabe"),
        QStringLiteral("CREATE TABLE freigabe ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Art varchar(20) NOT NULL default '',"
                       "BauvorhabenID int(11) NOT NULL default '0',"
                       "DatensatzID int(11) NOT NULL default '0',"
                       "Bezeichnung varchar(250) NOT NULL default '',"
                       "Antragsteller varchar(20) NOT NULL default '',"
                       "Antragszeit varchar(19) NOT NULL default '',"
                       "AltesLimit decimal(12,2) default NULL,"
                       "NeuesLimit decimal(12,2) default NULL,"
                       // The project's bookings when the request was made: a
                       // release checks that none came or went since.
                       "Buchungen int(11) NOT NULL default '0',"
                       "LetzteBuchungID int(11) NOT NULL default '0',"
                       "Bemerkung varchar(255) NOT NULL default '',"
                       "Status varchar(12) NOT NULL default 'offen',"
                       "Freigeber varchar(20) NOT NULL default '',"
                       "Entscheidungszeit varchar(19) NOT NULL default '',"
                       "Grund varchar(255) NOT NULL default '',"
                       "PRIMARY KEY (ID), KEY Status (Status), KEY BauvorhabenID (BauvorhabenID)" TABELLE),

        // The bookings of a limit request, as they enter `sollumsatz` when released.
        QStringLiteral("DROP TABLE IF EXISTS freigabebuchung"),
        QStringLiteral("CREATE TABLE freigabebuchung ("
                       "ID int(11) NOT NULL auto_increment,"
                       "FreigabeID int(11) NOT NULL default '0',"
                       "Betrag decimal(12,2) default NULL,"
                       "Datum varchar(10) default NULL,"
                       "Lim decimal(12,2) default NULL,"
                       "BauvorhabenID int(11) default NULL,"
                       "KostenpositionsID int(11) default NULL,"
                       "Bezeichnung varchar(100) default NULL,"
                       "PRIMARY KEY (ID), KEY FreigabeID (FreigabeID), KEY BauvorhabenID (BauvorhabenID)" TABELLE),

        // GewerkProzent holds percentages up to 100 with two decimals.
        QStringLiteral("DROP TABLE IF EXISTS gewerk"),
        QStringLiteral("CREATE TABLE gewerk ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Name varchar(120) NOT NULL default '',"
                       "Ratennummer int(11) NOT NULL default '1',"
                       "Betrag decimal(13,2) default NULL,"
                       "Fertig char(1) NOT NULL default 'n',"
                       "BauobjektID int(11) NOT NULL default '0',"
                       "Nummer int(11) NOT NULL default '1',"
                       "GewerkProzent float(5,2) NOT NULL default '0.00',"
                       "PRIMARY KEY (ID), KEY BauobjektID (BauobjektID, Nummer)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS grundbucheintrag"),
        QStringLiteral("CREATE TABLE grundbucheintrag ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Von varchar(150) default NULL,"
                       "Blatt varchar(10) default NULL,"
                       "Band varchar(10) default NULL,"
                       "Gemarkung varchar(150) default NULL,"
                       "Flur varchar(10) default NULL,"
                       "Flurstueck varchar(10) default NULL,"
                       "BauobjektID int(11) default NULL,"
                       "Amtsgericht varchar(50) default NULL,"
                       "Freistellungsverpflichtungsdatum varchar(10) default NULL,"
                       "Pfandfreigabe varchar(10) default NULL,"
                       "Bausonderkonto varchar(15) NOT NULL default '',"
                       "PRIMARY KEY (ID), KEY BauobjektID (BauobjektID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS grundschuld"),
        QStringLiteral("CREATE TABLE grundschuld ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Nr int(11) default NULL,"
                       "Betrag decimal(12,2) default NULL,"
                       "GrundbucheintragID int(11) default NULL,"
                       "Bemerkung varchar(150) default NULL,"
                       "PRIMARY KEY (ID), KEY GrundbucheintragID (GrundbucheintragID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS institut"),
        QStringLiteral("CREATE TABLE institut ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Bankname char(120) default NULL,"
                       "BLZ int(11) default NULL,"
                       "Ort char(120) default NULL,"
                       "Ansprechpartner char(250) default NULL,"
                       "PRIMARY KEY (ID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS kaufvertrag"),
        QStringLiteral("CREATE TABLE kaufvertrag ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Gesperrt varchar(15) default NULL,"
                       "Datum varchar(10) default NULL,"
                       "Nr varchar(25) default NULL,"
                       "Notar varchar(150) default NULL,"
                       "BauobjektID int(11) default NULL,"
                       "Notaranderkonto varchar(30) default NULL,"
                       "MABValt char(1) default 'n',"
                       "PRIMARY KEY (ID), KEY BauobjektID (BauobjektID)" TABELLE),

        // One row per entry of a bank statement that was booked: its account
        // (IBAN) and the bank's reference keep it from being booked twice; the
        // payment it became is in einzahlung or bteinzahlung.
        QStringLiteral("DROP TABLE IF EXISTS kontoauszugbuchung"),
        QStringLiteral("CREATE TABLE kontoauszugbuchung ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Konto varchar(34) NOT NULL default '',"
                       "Referenz varchar(120) NOT NULL default '',"
                       "Buchungstag varchar(10) default NULL,"
                       "Betrag decimal(12,2) default NULL,"
                       "Zahlungsart varchar(20) NOT NULL default '',"
                       "ZahlungID int(11) NOT NULL default '0',"
                       "Anwender varchar(20) NOT NULL default '',"
                       "Zeit varchar(19) NOT NULL default '',"
                       "PRIMARY KEY (ID), UNIQUE KEY Referenz (Konto, Referenz)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS kostenposition"),
        QStringLiteral("CREATE TABLE kostenposition ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Kostenbezeichnung char(150) default NULL,"
                       "Kosten decimal(12,2) default NULL,"
                       "bisRohPro float default NULL,"
                       "BauvorhabenID int(11) default NULL,"
                       "PRIMARY KEY (ID), KEY BauvorhabenID (BauvorhabenID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS rate"),
        QStringLiteral("CREATE TABLE rate ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Betrag decimal(13,2) default NULL,"
                       "Nummer int(11) default NULL,"
                       "Angefordert char(1) default NULL,"
                       "BauobjektID int(11) default NULL,"
                       "PRIMARY KEY (ID), KEY BauobjektID (BauobjektID, Nummer)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS sollumsatz"),
        QStringLiteral("CREATE TABLE sollumsatz ("
                       "ID int(11) NOT NULL auto_increment,"
                       "Betrag decimal(12,2) default NULL,"
                       "Datum varchar(10) default NULL,"
                       "Lim decimal(12,2) default NULL,"
                       "BauvorhabenID bigint(20) default NULL,"
                       "KostenpositionsID int(11) default NULL,"
                       "Bezeichnung varchar(100) default NULL,"
                       "PRIMARY KEY (ID), KEY BauvorhabenID (BauvorhabenID),"
                       "KEY KostenpositionsID (KostenpositionsID)" TABELLE),

        QStringLiteral("DROP TABLE IF EXISTS vorrangseinraeumung"),
        QStringLiteral("CREATE TABLE vorrangseinraeumung ("
                       "Datum varchar(10) default NULL,"
                       "Betrag decimal(12,2) default NULL,"
                       "Name varchar(20) default NULL,"
                       "GrundbucheintragID int(11) default NULL,"
                       "ID int(11) NOT NULL auto_increment,"
                       "PRIMARY KEY (ID), KEY GrundbucheintragID (GrundbucheintragID)" TABELLE),
    };
    // Callers get a reference to the one static list, valid for the rest of the program; being
    // const, it cannot be altered by one caller for the next, and no copy is made per call.
    return liste;
}

// Returns the INSERTs for one demo project: bauvorhaben 834 of bautraeger 212, its twelve
// bauobjekt rows and the rows that hang off them by ID. The IDs are written out so that the rows
// can refer to each other. For example, bauobjekt 2231 has WEID 2225, and both carry ErwerberID
// 190; rows 2804 and 2805 carry ErwerberID 0. Because the IDs are fixed, running the list again
// without recreating the tables fails on the first INSERT, the anwender row, with a duplicate key.
// Only the institut rows take their IDs from auto_increment. The anwender row omits Rolle, so it
// gets the column default.
const QStringList& demoListe()
{
    // Several demo values are derived from others and only agree while they are edited together. A
    // unit's Valuta is the sum of its einzahlung rows: 2225 has 50000 + 20000 + 25560 = 95560, and
    // 2229 has 64050 + 59780 + 76170 = 200000. Each rate row is the sum of the gewerk rows of its
    // unit with the same Ratennummer. Rate 4 of 2225 is 3 × 3155.08 + 10516.94 + 6310.16 =
    // 26292.34, and the seven rates of 2225 add up to its Kaufpreis of 150250. In text values,
    // \\r\\n in this source reaches the server as \r\n, which MariaDB reads as carriage return and
    // line feed under its default SQL mode.
    static const QStringList liste = {
        // The demo user's row; its password hash is written by DemoDatenSetzen.
        QStringLiteral("INSERT INTO anwender (ID, Name, Passwort, angemeldet, Zeit, Arbeitsverzeichnis) "
                       "VALUES (2, 'demo', '', 'n', '16.10.2010 09:35:12', '')"),
        QStringLiteral("INSERT INTO bauobjekt (ID, Nr, Bezeichnung, Typ, Kaufpreis, Flaeche, ErwerberID, "
                       "WEID, MEAnteil, Buergschaft, Valuta, MaBV, Avalkontonummer, AvalOriginal, "
                       "Grundstuecksflaeche, RatenplanErstellt, BauvorhabenID) VALUES "
                       "(2225,1,'EG rechts','WE',150250,85,190,0,120,150250,95560,'n','152.723.780','n',0,'j',834),"
                       "(2226,2,'EG links','WE',150250,85,188,0,120,150250,87144,'n','152.723.780','n',0,'j',834),"
                       "(2804,3,'1.OG rechts','WE',145250,85,0,0,120,0,0,'n','152.723.780','n',0,'j',834),"
                       "(2228,4,'1.OG links','WE',145250,85,191,0,120,145250,0,'j','152.723.780','n',0,'j',834),"
                       "(2229,5,'2.OG rechts','WE',213500,115,189,0,210,213500,200000,'j','152.723.780','n',0,'j',834),"
                       "(2297,6,'2.OG links','WE',213500,110,175,0,210,213500,124684,'j','152.723.780','n',0,'j',834),"
                       "(2231,1,'Stellplatz 1','ST',3000,110,190,2225,210,0,0,'j','152.723.780','n',0,'j',834),"
                       "(2232,2,'Stellplatz 2','ST',3000,110,188,2226,210,0,0,'j','152.723.780','n',0,'j',834),"
                       "(2805,3,'Garage 2','GA',9500,110,0,0,210,0,0,'j','152.723.780','n',0,'j',834),"
                       "(2235,5,'Garage 3','GA',9500,110,175,2297,210,0,0,'j','152.723.780','n',0,'j',834),"
                       "(2236,6,'Garage 4','GA',9500,110,189,2229,210,0,0,'j','152.723.780','n',0,'j',834),"
                       "(2618,7,'Garage 5','GA',9500,110,190,2225,210,0,0,'j','152.723.780','n',0,'j',834)"),
        QStringLiteral("INSERT INTO bautraeger (ID, Name1, Name2, Kurzbezeichnung, Strasse, PLZ, Ort, "
                       "Telefon, Fax, Email, Bemerkung, GewerkzuRate) VALUES "
                       "(212, 'Neubau GmbH', 'Wohnungsbau und Projektentwicklung', 'Neubau', "
                       "'Lindenallee 14', '34117', 'Kassel', '0561 7734-0', '0561 7734-99', "
                       "'info@neubau-gmbh.example', "
                       "'Hausbank seit 1996.\\r\\nGeschäftsführer: Herr Dipl.-Ing. Walter Brückner\\r\\n"
                       "Jahresabschluss 2001 liegt vor.', '1234444455667')"),
        QStringLiteral("INSERT INTO bauvorhaben (ID, Nr, Bezeichnung, Einheiten, Erbbau, BV_Konto, "
                       "Avalprozent, Avalkonto, Bemerkung, MEDivisor, Grundstuecksflaeche, GZR, "
                       "DispoBaukontonr, Eigenfinanzierung, EigenfinanzierungProRoh, BautraegerID, "
                       "abgeschlossen) VALUES "
                       "(834, 0, 'Wohnpark Am Lindenhof', 6, 'n', '258.441.930', 80, '', "
                       "'Mehrfamilienhaus mit sechs Eigentumswohnungen, zwei Stellplätzen und vier Garagen.\\r\\n\\r\\n"
                       "Baubeginn im Mai 2002, Fertigstellung im Herbst 2003 geplant.', "
                       "900, 1100, '1234444455667', 0, 100000, 60, 212, 'n')"),
        QStringLiteral("INSERT INTO einzahlung (ID, Betrag, Datum, Bemerkung, BauobjektID) VALUES "
                       "(501, 50000, '01.10.2002', '1. Rate', 2225),"
                       "(502, 20000, '02.10.2002', '2. Rate, Teilzahlung', 2225),"
                       "(503, 25560, '07.01.2003', 'Rest 2. und 3. Rate', 2225),"
                       "(504, 45000, '12.09.2002', '1. Rate', 2226),"
                       "(505, 42144, '15.11.2002', '2. Rate', 2226),"
                       "(506, 64050, '20.09.2002', '1. Rate', 2229),"
                       "(507, 59780, '18.10.2002', '2. Rate', 2229),"
                       "(508, 76170, '02.12.2002', '3. Rate und Vorauszahlung', 2229),"
                       "(509, 64050, '25.09.2002', '1. Rate', 2297),"
                       "(510, 60634, '29.11.2002', '2. Rate', 2297)"),
        QStringLiteral("INSERT INTO erwerber (ID, Anrede, Name1, Name2, Strasse, PLZ, Ort, Telefon, Fax, "
                       "Email, Kundennummer, Notar) VALUES "
                       "(175, 'Frau', 'Meier', 'Claudia', 'Gartenstraße 5', '34119', 'Kassel', "
                       "'0561 402233', '', 'c.meier@post.example', '4711201', '0'),"
                       "(188, 'Herr', 'Schäfer', 'Jürgen', 'Wilhelmshöher Allee 210', '34121', 'Kassel', "
                       "'0561 318877', '0561 318878', '', '4711202', '0'),"
                       "(189, 'Herr Dr.', 'Krüger', 'Stefan', 'Am Weinberg 3', '34131', 'Kassel', "
                       "'0561 935510', '', 'krueger@praxis.example', '4711203', '0'),"
                       "(190, 'Frau', 'Weißenborn', 'Anna', 'Friedrich-Ebert-Straße 88', '34119', "
                       "'Kassel', '0561 771204', '', '', '4711204', '0'),"
                       "(191, 'Herr', 'Hoffmann', 'Markus', 'Brüder-Grimm-Platz 2', '34117', 'Kassel', "
                       "'0561 110934', '', 'm.hoffmann@mail.example', '4711205', '0')"),
        QStringLiteral("INSERT INTO gewerk (ID, Name, Ratennummer, Betrag, Fertig, BauobjektID, Nummer, GewerkProzent) VALUES "
                   "(1001,'Erdarbeiten',1,45075.6,'j',2225,1,0),"
                   "(1002,'Rohbau',2,42070.56,'j',2225,2,0),"
                   "(1003,'Dach',3,8414.11,'j',2225,3,0),"
                   "(1004,'Heizung',4,3155.08,'n',2225,4,0),"
                   "(1005,'Sanitär',4,3155.08,'n',2225,5,0),"
                   "(1006,'Elektro',4,3155.08,'n',2225,6,0),"
                   "(1007,'Fenster',4,10516.94,'n',2225,7,0),"
                   "(1008,'Innenputz',4,6310.16,'n',2225,8,0),"
                   "(1009,'Estrich',5,3155.19,'n',2225,9,0),"
                   "(1010,'Fliesen',5,4206.91,'n',2225,10,0),"
                   "(1011,'Bezug',6,12620.97,'n',2225,11,0),"
                   "(1012,'Fassade',6,3155.24,'n',2225,12,0),"
                   "(1013,'Fertigstellung',7,5259.08,'n',2225,13,0),"
                   "(1014,'Erdarbeiten',1,45075.6,'j',2226,1,0),"
                   "(1015,'Rohbau',2,42070.56,'j',2226,2,0),"
                   "(1016,'Dach',3,8414.11,'j',2226,3,0),"
                   "(1017,'Heizung',4,3155.08,'n',2226,4,0),"
                   "(1018,'Sanitär',4,3155.08,'n',2226,5,0),"
                   "(1019,'Elektro',4,3155.08,'n',2226,6,0),"
                   "(1020,'Fenster',4,10516.94,'n',2226,7,0),"
                   "(1021,'Innenputz',4,6310.16,'n',2226,8,0),"
                   "(1022,'Estrich',5,3155.19,'n',2226,9,0),"
                   "(1023,'Fliesen',5,4206.91,'n',2226,10,0),"
                   "(1024,'Bezug',6,12620.97,'n',2226,11,0),"
                   "(1025,'Fassade',6,3155.24,'n',2226,12,0),"
                   "(1026,'Fertigstellung',7,5259.08,'n',2226,13,0),"
                   "(1027,'Erdarbeiten',1,43575.00,'j',2804,1,0),"
                   "(1028,'Rohbau',2,40670.00,'j',2804,2,0),"
                   "(1029,'Dach',3,8134.00,'j',2804,3,0),"
                   "(1030,'Heizung',4,3050.25,'n',2804,4,0),"
                   "(1031,'Sanitär',4,3050.25,'n',2804,5,0),"
                   "(1032,'Elektro',4,3050.25,'n',2804,6,0),"
                   "(1033,'Fenster',4,10167.50,'n',2804,7,0),"
                   "(1034,'Innenputz',4,6100.50,'n',2804,8,0),"
                   "(1035,'Estrich',5,3050.25,'n',2804,9,0),"
                   "(1036,'Fliesen',5,4067.00,'n',2804,10,0),"
                   "(1037,'Bezug',6,12201.00,'n',2804,11,0),"
                   "(1038,'Fassade',6,3050.25,'n',2804,12,0),"
                   "(1039,'Fertigstellung',7,5083.75,'n',2804,13,0),"
                   "(1040,'Erdarbeiten',1,43575.00,'j',2228,1,0),"
                   "(1041,'Rohbau',2,40670.00,'j',2228,2,0),"
                   "(1042,'Dach',3,8134.00,'j',2228,3,0),"
                   "(1043,'Heizung',4,3050.25,'n',2228,4,0),"
                   "(1044,'Sanitär',4,3050.25,'n',2228,5,0),"
                   "(1045,'Elektro',4,3050.25,'n',2228,6,0),"
                   "(1046,'Fenster',4,10167.50,'n',2228,7,0),"
                   "(1047,'Innenputz',4,6100.50,'n',2228,8,0),"
                   "(1048,'Estrich',5,3050.25,'n',2228,9,0),"
                   "(1049,'Fliesen',5,4067.00,'n',2228,10,0),"
                   "(1050,'Bezug',6,12201.00,'n',2228,11,0),"
                   "(1051,'Fassade',6,3050.25,'n',2228,12,0),"
                   "(1052,'Fertigstellung',7,5083.75,'n',2228,13,0),"
                   "(1053,'Erdarbeiten',1,64050.00,'j',2229,1,0),"
                   "(1054,'Rohbau',2,59780.00,'j',2229,2,0),"
                   "(1055,'Dach',3,11956.00,'j',2229,3,0),"
                   "(1056,'Heizung',4,4483.50,'j',2229,4,0),"
                   "(1057,'Sanitär',4,4483.50,'j',2229,5,0),"
                   "(1058,'Elektro',4,4483.50,'n',2229,6,0),"
                   "(1059,'Fenster',4,14945.00,'n',2229,7,0),"
                   "(1060,'Innenputz',4,8967.00,'n',2229,8,0),"
                   "(1061,'Estrich',5,4483.50,'n',2229,9,0),"
                   "(1062,'Fliesen',5,5978.00,'n',2229,10,0),"
                   "(1063,'Bezug',6,17934.00,'n',2229,11,0),"
                   "(1064,'Fassade',6,4483.50,'n',2229,12,0),"
                   "(1065,'Fertigstellung',7,7472.50,'n',2229,13,0),"
                   "(1066,'Erdarbeiten',1,64050.00,'j',2297,1,0),"
                   "(1067,'Rohbau',2,59780.00,'j',2297,2,0),"
                   "(1068,'Dach',3,11956.00,'j',2297,3,0),"
                   "(1069,'Heizung',4,4483.50,'j',2297,4,0),"
                   "(1070,'Sanitär',4,4483.50,'j',2297,5,0),"
                   "(1071,'Elektro',4,4483.50,'n',2297,6,0),"
                   "(1072,'Fenster',4,14945.00,'n',2297,7,0),"
                   "(1073,'Innenputz',4,8967.00,'n',2297,8,0),"
                   "(1074,'Estrich',5,4483.50,'n',2297,9,0),"
                   "(1075,'Fliesen',5,5978.00,'n',2297,10,0),"
                   "(1076,'Bezug',6,17934.00,'n',2297,11,0),"
                   "(1077,'Fassade',6,4483.50,'n',2297,12,0),"
                   "(1078,'Fertigstellung',7,7472.50,'n',2297,13,0)"),
        QStringLiteral("INSERT INTO grundbucheintrag (ID, Von, Blatt, Band, Gemarkung, Flur, Flurstueck, "
                       "BauobjektID, Amtsgericht, Freistellungsverpflichtungsdatum, Pfandfreigabe, "
                       "Bausonderkonto) VALUES "
                       "(701, 'Kassel', '1201', '344', 'Wehlheiden', '85', '6', 2225, 'Kassel', '02.09.2002', '21.02.2003', '673003230'),"
                       "(702, 'Kassel', '1202', '344', 'Wehlheiden', '85', '6', 2226, 'Kassel', '02.09.2002', '21.02.2003', '673003230'),"
                       "(703, 'Kassel', '1203', '344', 'Wehlheiden', '85', '6', 2804, 'Kassel', '02.09.2002', '21.02.2003', '673003230'),"
                       "(704, 'Kassel', '1204', '344', 'Wehlheiden', '85', '6', 2228, 'Kassel', '02.09.2002', '21.02.2003', '673003230'),"
                       "(705, 'Kassel', '1205', '344', 'Wehlheiden', '85', '6', 2229, 'Kassel', '02.09.2002', '21.02.2003', '673003230'),"
                       "(706, 'Kassel', '1206', '344', 'Wehlheiden', '85', '6', 2297, 'Kassel', '02.09.2002', '21.02.2003', '673003230'),"
                       "(707, 'Kassel', '1207', '344', 'Wehlheiden', '85', '6', 2231, 'Kassel', '02.09.2002', '', ''),"
                       "(708, 'Kassel', '1208', '344', 'Wehlheiden', '85', '6', 2232, 'Kassel', '02.09.2002', '', ''),"
                       "(709, 'Kassel', '1209', '344', 'Wehlheiden', '85', '6', 2805, 'Kassel', '02.09.2002', '', ''),"
                       "(710, 'Kassel', '1210', '344', 'Wehlheiden', '85', '6', 2235, 'Kassel', '02.09.2002', '', ''),"
                       "(711, 'Kassel', '1211', '344', 'Wehlheiden', '85', '6', 2236, 'Kassel', '02.09.2002', '', ''),"
                       "(712, 'Kassel', '1212', '344', 'Wehlheiden', '85', '6', 2618, 'Kassel', '02.09.2002', '', ''),"
                       "(713, 'Kassel', '1190', '343', 'Wehlheiden', '85', '5', 2240, 'Kassel', '', '', '')"),
        QStringLiteral("INSERT INTO grundschuld (ID, Nr, Betrag, GrundbucheintragID, Bemerkung) VALUES "
                       "(801, 1, 900000, 701, 'Gesamtgrundschuld'), (802, 1, 900000, 702, 'Gesamtgrundschuld'),"
                       "(803, 1, 900000, 703, 'Gesamtgrundschuld'), (804, 1, 900000, 704, 'Gesamtgrundschuld'),"
                       "(805, 1, 900000, 705, 'Gesamtgrundschuld'), (806, 1, 900000, 706, 'Gesamtgrundschuld'),"
                       "(807, 1, 900000, 707, 'Gesamtgrundschuld'), (808, 1, 900000, 708, 'Gesamtgrundschuld'),"
                       "(809, 1, 900000, 709, 'Gesamtgrundschuld'), (810, 1, 900000, 710, 'Gesamtgrundschuld'),"
                       "(811, 1, 900000, 711, 'Gesamtgrundschuld'), (812, 1, 900000, 712, 'Gesamtgrundschuld')"),
        QStringLiteral("INSERT INTO institut (Bankname, BLZ, Ort, Ansprechpartner) VALUES "
                       "('Sparkasse Kassel-Nord', 52050353, 'Kassel', 'Frau Renate Vogt'),"
                       "('Volksbank Nordhessen', 52060410, 'Kassel', 'Herr Klaus Reinhardt'),"
                       "('Landesbank Mitte', 50050000, 'Frankfurt am Main', 'Herr Peter Lindner')"),
        QStringLiteral("INSERT INTO kaufvertrag (ID, Datum, Nr, Notar, BauobjektID, Notaranderkonto, MABValt) VALUES "
                       "(601, '14.08.2002', '1123/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2225, '400 118 552', 'n'),"
                       "(602, '21.08.2002', '1187/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2226, '400 118 552', 'n'),"
                       "(603, '', '', '', 2804, '', 'n'),"
                       "(604, '03.09.2002', '655/2002', 'Notarin Sabine Kolbe, Baunatal', 2228, '77 0091 44', 'n'),"
                       "(605, '28.08.2002', '1201/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2229, '400 118 552', 'n'),"
                       "(606, '05.09.2002', '1244/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2297, '400 118 552', 'n'),"
                       "(607, '14.08.2002', '1123/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2231, '400 118 552', 'n'),"
                       "(608, '21.08.2002', '1187/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2232, '400 118 552', 'n'),"
                       "(609, '', '', '', 2805, '', 'n'),"
                       "(610, '', '', '', 2235, '', 'n'),"
                       "(611, '28.08.2002', '1201/2002', 'Notar Dr. Heinrich Wendt, Kassel', 2236, '400 118 552', 'n'),"
                       "(612, '', '', '', 2618, '', 'n')"),
        QStringLiteral("INSERT INTO kostenposition (ID, Kostenbezeichnung, Kosten, bisRohPro, BauvorhabenID) VALUES "
                       "(490, 'Grundstück u. NK', 258500, 100, 834),"
                       "(491, 'Zinsen u. Geb./Fin.', 35000, 60, 834),"
                       "(492, 'Erdarbeiten', 115000, 100, 834),"
                       "(493, 'Rohbau', 220000, 100, 834),"
                       "(494, 'Dach', 40000, 100, 834),"
                       "(495, 'Heizung/Sanitär', 60000, 20, 834),"
                       "(496, 'Elektro', 35000, 5, 834),"
                       "(497, 'Fenster/Innenputz', 46000, 0, 834),"
                       "(498, 'Estrich/Fliesen', 56000, 0, 834),"
                       "(499, 'Fassade', 40000, 0, 834)"),
        QStringLiteral("INSERT INTO rate (ID, Betrag, Nummer, Angefordert, BauobjektID) VALUES "
                   "(1201,45075.6,1,'j',2225),"
                   "(1202,42070.56,2,'j',2225),"
                   "(1203,8414.11,3,'j',2225),"
                   "(1204,26292.34,4,'n',2225),"
                   "(1205,7362.1,5,'n',2225),"
                   "(1206,15776.21,6,'n',2225),"
                   "(1207,5259.08,7,'n',2225),"
                   "(1208,45075.6,1,'j',2226),"
                   "(1209,42070.56,2,'j',2226),"
                   "(1210,8414.11,3,'j',2226),"
                   "(1211,26292.34,4,'n',2226),"
                   "(1212,7362.1,5,'n',2226),"
                   "(1213,15776.21,6,'n',2226),"
                   "(1214,5259.08,7,'n',2226),"
                   "(1215,43575.00,1,'n',2804),"
                   "(1216,40670.00,2,'n',2804),"
                   "(1217,8134.00,3,'n',2804),"
                   "(1218,25418.75,4,'n',2804),"
                   "(1219,7117.25,5,'n',2804),"
                   "(1220,15251.25,6,'n',2804),"
                   "(1221,5083.75,7,'n',2804),"
                   "(1222,43575.00,1,'j',2228),"
                   "(1223,40670.00,2,'j',2228),"
                   "(1224,8134.00,3,'j',2228),"
                   "(1225,25418.75,4,'n',2228),"
                   "(1226,7117.25,5,'n',2228),"
                   "(1227,15251.25,6,'n',2228),"
                   "(1228,5083.75,7,'n',2228),"
                   "(1229,64050.00,1,'j',2229),"
                   "(1230,59780.00,2,'j',2229),"
                   "(1231,11956.00,3,'j',2229),"
                   "(1232,37362.50,4,'n',2229),"
                   "(1233,10461.50,5,'n',2229),"
                   "(1234,22417.50,6,'n',2229),"
                   "(1235,7472.50,7,'n',2229),"
                   "(1236,64050.00,1,'j',2297),"
                   "(1237,59780.00,2,'j',2297),"
                   "(1238,11956.00,3,'j',2297),"
                   "(1239,37362.50,4,'n',2297),"
                   "(1240,10461.50,5,'n',2297),"
                   "(1241,22417.50,6,'n',2297),"
                   "(1242,7472.50,7,'n',2297)"),
        // The limit grows by each planned amount in date order.
        QStringLiteral("INSERT INTO sollumsatz (ID, Betrag, Datum, Lim, BauvorhabenID, KostenpositionsID, "
                       "Bezeichnung) VALUES "
                       "(1101, 200000, '14.05.2002', 200000, 834, 490, 'Grundstück u. NK'),"
                       "(1102, 58500, '28.05.2002', 258500, 834, 490, 'Grundstück u. NK'),"
                       "(1103, 60000, '11.06.2002', 318500, 834, 492, 'Erdarbeiten'),"
                       "(1104, 12000, '25.06.2002', 330500, 834, 491, 'Zinsen u. Geb./Fin.'),"
                       "(1105, 55000, '09.07.2002', 385500, 834, 492, 'Erdarbeiten'),"
                       "(1106, 80000, '23.07.2002', 465500, 834, 493, 'Rohbau'),"
                       "(1107, 70000, '06.08.2002', 535500, 834, 493, 'Rohbau'),"
                       "(1108, 8000, '20.08.2002', 543500, 834, 491, 'Zinsen u. Geb./Fin.'),"
                       "(1109, 30000, '03.09.2002', 573500, 834, 493, 'Rohbau'),"
                       "(1110, 25000, '17.09.2002', 598500, 834, 494, 'Dach'),"
                       "(1111, 20000, '01.10.2002', 618500, 834, 493, 'Rohbau'),"
                       "(1112, 15000, '15.10.2002', 633500, 834, 494, 'Dach'),"
                       "(1113, 5000, '12.11.2002', 638500, 834, 496, 'Elektro'),"
                       "(1114, 30000, '14.12.2002', 668500, 834, 495, 'Heizung/Sanitär')"),
        QStringLiteral("INSERT INTO vorrangseinraeumung (ID, Datum, Betrag, Name, GrundbucheintragID) VALUES "
                       "(901, '18.01.2003', 100000, 'Sparkasse Kassel', 701),"
                       "(902, '21.11.2002', 25000, 'Volksbank Nordhessen', 701)"),
    };
    // This list, like the table list, is returned by reference to the same static object each
    // time. Since no table has a foreign key, the order of these INSERTs is free; they only need
    // every table to exist first. In sollumsatz, each row's Lim is the previous row's Lim plus its
    // own Betrag. For example, 200000 becomes 200000 + 58500 = 258500, which is also the Kosten of
    // kostenposition 490 that both rows name, and the last row reaches 668500.
    return liste;
}

namespace {

// Runs the statements one at a time in list order and stops at the first that throws
// DatenbankFehler. It then returns false, with that error's text in *fehler when a string was
// given. Statements that ran before the failing one stay in effect: nothing here opens a
// transaction or rolls back, and MariaDB commits DROP and CREATE implicitly in any case. On
// success, *fehler is left untouched, so callers must test the returned bool rather than an empty
// string. An empty list returns true at once.
bool fuehreListeAus(TDaten& daten, const QStringList& liste, QString* fehler)
{
    // Order matters within the list: each DROP must run before its CREATE, and the einstellungen
    // INSERT must follow the CREATE of its table.
    for (const QString& sql : liste) {
        // Only DatenbankFehler is caught here; any other exception thrown by fuehreSqlAus leaves
        // this function and reaches the caller of TabellenErzeugen or DemoDatenSetzen.
        try {
            // The statement text is sent as it stands. None of these statements takes parameters:
            // every value in them is a fixed SQL literal.
            daten.fuehreSqlAus(sql);
        } catch (const DatenbankFehler& f) {
            // A null pointer means the caller wants only the bool, and the message is then
            // dropped.
            if (fehler)
                *fehler = f.text;
            // The remaining statements are skipped. After a failure in the table list, some tables
            // may therefore already be recreated and empty while others are missing or still hold
            // their old rows.
            return false;
        }
    }
    // Reached only when every statement in the list ran without a DatenbankFehler.
    return true;
}

}  // namespace

// Builds the empty schema with its one einstellungen row, then passes the same connection and
// error slot to ProtokollEinrichten. The result is true only when both succeed. On false, *fehler
// (when given) holds the message of the step that failed. Calling it on a working database empties
// all the tables the list names.
bool TabellenErzeugen(TDaten& daten, QString* fehler)
{
    // The && short-circuits, so ProtokollEinrichten is not called when a table statement failed,
    // and the error from the list stays as the reported one.
    return fuehreListeAus(daten, tabellenListe(), fehler) && ProtokollEinrichten(daten, fehler);
}

// Fills the tables that TabellenErzeugen has just made with the demo project and gives the demo
// user a usable password. It expects tables without these IDs: where the demo rows or other rows
// with the same IDs already exist, the first clashing INSERT fails and the function returns false.
// It returns true only after the list and both named statements have run.
bool DemoDatenSetzen(TDaten& daten, QString* fehler)
{
    // The named statements run only after every demo row is in place. The anwender row for the
    // demo user is inserted by the list with an empty Passwort, which must exist before
    // PasswortAendern is given the demo user's name.
    if (!fuehreListeAus(daten, demoListe(), fehler))
        return false;
    // This block catches std::exception, a wider net than the DatenbankFehler caught in
    // fuehreListeAus. Whatever of that kind either call below throws ends as a false result with
    // the what() text.
    try {
        // Passes the statement name BanknameSetzen with one value, Name1. demoBank is decoded as
        // UTF-8, so letters outside ASCII arrive as the same characters.
        daten.fuehreAus(u"BanknameSetzen", {{u"Name1", QString::fromUtf8(demoBank)}});
        // Only the result of PasswortVerschluesseln is passed as Passwort, not the plain
        // demoPasswort. demoPasswort and demoAnwender are read as Latin-1, which maps each byte to
        // one character. Anwender names the row whose password is set.
        daten.fuehreAus(u"PasswortAendern",
                        {{u"Passwort", PasswortVerschluesseln(QString::fromLatin1(demoPasswort))},
                         {u"Anwender", QString::fromLatin1(demoAnwender)}});
    } catch (const std::exception& f) {
        // As in fuehreListeAus, a null fehler means the message is dropped; f.what() is converted
        // from std::string to QString.
        if (fehler)
            *fehler = QString::fromStdString(f.what());
        // Nothing is undone: the demo rows stay, and when the password step failed, the bank name
        // is already set.
        return false;
    }
    // Reached when the demo rows, the bank name and the demo user's hashed password have all been
    // written.
    return true;
}
