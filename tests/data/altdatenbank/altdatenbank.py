#!/usr/bin/env python3
"""Prints the SQL of a database as the earlier installation left it: the
tables with the column types it created (money in float, passwords as a
scramble in varchar(20), no secondary indexes), MyISAM and latin1 as an old
server's defaults made them, and rows with umlauts and the euro sign.

    altdatenbank.py [OBJEKTE]   OBJEKTE saleable objects (default 600);
                                every other table grows with it.
Statements end with ";" at the end of a line.
"""
import random
import sys

ALT = " ENGINE=MyISAM DEFAULT CHARSET=latin1"

TABELLEN = {
    "anwender": """ID int(4) NOT NULL auto_increment, Name varchar(20) NOT NULL default '',
        Passwort varchar(20) NOT NULL default '6937', angemeldet char(2) NOT NULL default 'n',
        Zeit varchar(250) NOT NULL default '', Arbeitsverzeichnis varchar(250) NOT NULL default '',
        PRIMARY KEY (ID), UNIQUE KEY Name (Name)""",
    "bauobjekt": """locking varchar(20) NOT NULL default '', ID int(11) NOT NULL auto_increment,
        Nr int(11) default NULL, Bezeichnung varchar(100) default NULL, Kaufpreis decimal(13,2) default NULL,
        Typ varchar(20) default NULL, Flaeche decimal(12,2) default NULL,
        Avalkontonummer varchar(15) NOT NULL default '', AvalOriginal char(1) default 'n',
        Auflassung char(1) default NULL, BauvorhabenID int(11) default '0', ErwerberID int(11) default '0',
        WEID int(11) NOT NULL default '0', Grundstuecksflaeche decimal(12,2) default '0.00',
        MEAnteil decimal(12,2) default '0.00', Buergschaft decimal(12,2) default '0.00',
        Valuta decimal(12,2) NOT NULL default '0.00', MaBV char(1) default 'j',
        RatenplanErstellt char(1) default 'n', PRIMARY KEY (ID)""",
    "bautraeger": """locking varchar(20) NOT NULL default '', ID int(11) NOT NULL auto_increment,
        Name1 varchar(200) NOT NULL default '', Kurzbezeichnung varchar(100) default NULL,
        Strasse varchar(200) default NULL, PLZ varchar(10) default NULL, Ort varchar(100) default NULL,
        Telefon varchar(25) default NULL, Fax varchar(25) default NULL, Bemerkung text,
        Email varchar(100) default NULL, GewerkzuRate varchar(15) NOT NULL default '',
        Name2 varchar(100) default NULL, PRIMARY KEY (ID)""",
    "bauvorhaben": """locking varchar(20) NOT NULL default '', ID int(11) NOT NULL auto_increment,
        Nr int(11) default '0', Bezeichnung varchar(250) default NULL, Einheiten int(11) default '0',
        Erbbau char(1) default 'n', BV_Konto varchar(15) default '0', Avalprozent float default '0',
        Avalkonto varchar(15) default '0', Bemerkung text, MEDivisor int(11) default '0',
        Grundstuecksflaeche decimal(12,2) default '0.00', GZR varchar(15) default '1111111111111',
        DispoBaukontonr int(11) default '0', Eigenfinanzierung decimal(12,2) default '0.00',
        EigenfinanzierungProRoh float default '0', BautraegerID int(11) NOT NULL default '0',
        abgeschlossen char(1) default 'n', PRIMARY KEY (ID)""",
    "bteinzahlung": """ID int(11) NOT NULL auto_increment, Datum varchar(10) default NULL,
        Betrag decimal(12,2) default NULL, BauvorhabenID int(11) default NULL,
        Bezeichnung varchar(100) default NULL, PRIMARY KEY (ID)""",
    "einstellungen": """Name1 varchar(120) default NULL, Name2 varchar(120) default NULL,
        Sitz varchar(120) default NULL, Bankleitzahl int(11) default NULL,
        Bankavalkontonummer int(11) default NULL, GZR varchar(15) default NULL,
        VorgabewertNeuesLimit1 char(1) default NULL, VorgabewertNeuesLimit2 char(1) default NULL,
        VorgabewertNeuesLimit3 char(1) default NULL, VorgabewertMaxLimit1 char(1) default NULL,
        VorgabewertMaxLimit2 char(1) default NULL, VorgabewertMaxLimit3 char(1) default NULL,
        WarnGlaser char(1) default NULL, BewertungVerkaufterWE float default NULL,
        BewertungNichtVerkaufterWE float default NULL, BewertungGrundschuld float default NULL,
        VorgabeBeleihungswert1 char(1) default NULL, VorgabeBeleihungswert2 char(1) default NULL,
        VorgabeAnrechnung1 char(1) default NULL, VorgabeAnrechnung2 char(1) default NULL,
        VorgabeAusdruck1 char(1) default NULL, VorgabeAusdruck2 char(1) default NULL,
        Buchungsbeleg1 char(1) default NULL, Buchungsbeleg2 char(1) default NULL,
        Grundbuchnummerierung1 char(1) default NULL, Grundbuchnummerierung2 char(1) default NULL,
        Ausfertigungen int(11) default NULL, ID int(11) NOT NULL default '0',
        KaufpreisPfandentlassung char(1) NOT NULL default 'n', Pfad varchar(250) default NULL,
        PRIMARY KEY (ID)""",
    "einzahlung": """ID int(11) NOT NULL auto_increment, Betrag float(10,2) default NULL,
        Datum varchar(10) default NULL, Bemerkung varchar(255) default NULL,
        BauobjektID int(11) default NULL, PRIMARY KEY (ID)""",
    "erwerber": """locking varchar(20) NOT NULL default '', ID int(11) NOT NULL auto_increment,
        Name1 varchar(150) default NULL, Name2 varchar(150) default NULL, Strasse varchar(150) default NULL,
        PLZ varchar(10) default NULL, Ort varchar(150) default NULL, Telefon varchar(20) default NULL,
        Fax varchar(20) default NULL, Email varchar(50) default NULL, Buergschaftshoehe float default NULL,
        Bemerkung varchar(255) default NULL, Kundennummer varchar(15) default NULL,
        Notar varchar(50) default '0', Anrede varchar(250) NOT NULL default '',
        PRIMARY KEY (ID), UNIQUE KEY ID (ID)""",
    "gewerk": """ID int(11) NOT NULL auto_increment, Name varchar(120) NOT NULL default '',
        Ratennummer int(11) NOT NULL default '1', Betrag decimal(12,2) default NULL,
        Fertig char(1) NOT NULL default 'n', BauobjektID int(11) NOT NULL default '0',
        Nummer int(11) NOT NULL default '1', GewerkProzent float(3,2) NOT NULL default '0.00',
        PRIMARY KEY (ID)""",
    "grundbucheintrag": """ID int(11) NOT NULL auto_increment, Von varchar(150) default NULL,
        Blatt varchar(10) default NULL, Band varchar(10) default NULL, Gemarkung varchar(150) default NULL,
        Flur varchar(10) default NULL, Flurstueck varchar(10) default NULL, BauobjektID int(11) default NULL,
        Amtsgericht varchar(50) default NULL, Freistellungsverpflichtungsdatum varchar(10) default NULL,
        Pfandfreigabe varchar(10) default NULL, Bausonderkonto varchar(15) NOT NULL default '',
        PRIMARY KEY (ID)""",
    "grundschuld": """ID int(11) NOT NULL auto_increment, Nr int(11) default NULL,
        Betrag decimal(12,2) default NULL, GrundbucheintragID int(11) default NULL,
        Bemerkung varchar(150) default NULL, PRIMARY KEY (ID)""",
    "institut": """Bankname char(120) default NULL, BLZ int(11) default NULL, Ort char(120) default NULL,
        Ansprechpartner char(250) default NULL""",
    "kaufvertrag": """ID int(11) NOT NULL auto_increment, Gesperrt varchar(15) default NULL,
        Datum varchar(10) default NULL, Nr varchar(25) default NULL, Notar varchar(150) default NULL,
        BauobjektID int(11) default NULL, Notaranderkonto varchar(30) default NULL,
        MABValt char(1) default 'n', PRIMARY KEY (ID)""",
    "kostenposition": """ID int(11) NOT NULL auto_increment, Kostenbezeichnung char(150) default NULL,
        Kosten decimal(12,2) default NULL, bisRohPro float default NULL, BauvorhabenID int(11) default NULL,
        PRIMARY KEY (ID)""",
    "rate": """ID int(11) NOT NULL auto_increment, Betrag decimal(10,2) default NULL,
        Nummer int(11) default NULL, Angefordert char(1) default NULL, BauobjektID int(11) default NULL,
        PRIMARY KEY (ID)""",
    "sollumsatz": """ID int(11) NOT NULL auto_increment, Betrag decimal(12,2) default NULL,
        Datum varchar(10) default NULL, Lim decimal(12,2) default NULL, BauvorhabenID bigint(20) default NULL,
        KostenpositionsID int(11) default NULL, Bezeichnung varchar(100) default NULL, PRIMARY KEY (ID)""",
    "vorrangseinraeumung": """Datum varchar(10) default NULL, Betrag decimal(12,2) default NULL,
        Name varchar(20) default NULL, GrundbucheintragID int(11) default NULL,
        ID int(11) NOT NULL auto_increment, PRIMARY KEY (ID)""",
}

NAMEN = ["Müller", "Schäfer", "Groß", "Köhler", "Weiß", "Bäcker", "Jäger", "Löwe", "Krüger", "Würz"]
ORTE = ["Kassel", "Göttingen", "Fürth", "Lüneburg", "Düsseldorf", "Gießen", "Würzburg"]
GEWERKE = ["Erdarbeiten", "Rohbau", "Dach", "Heizung", "Sanitär", "Elektro", "Fenster", "Innenputz",
           "Estrich", "Fliesen", "Bezug", "Fassade", "Fertigstellung"]


def text(w):
    if w is None:
        return "NULL"
    if isinstance(w, str):
        return "'" + w.replace("\\", "\\\\").replace("'", "''") + "'"
    return str(w)


def einfuegen(tabelle, spalten, zeilen, block=500):
    for i in range(0, len(zeilen), block):
        werte = ",\n".join("(" + ", ".join(text(w) for w in z) + ")" for z in zeilen[i:i + block])
        print(f"INSERT INTO {tabelle} ({', '.join(spalten)}) VALUES\n{werte};")


def cent(zufall, bis):
    return f"{zufall.randrange(1, bis * 100) / 100:.2f}"


def datum(zufall):
    return f"{zufall.randint(1, 28):02d}.{zufall.randint(1, 12):02d}.{zufall.randint(1998, 2009)}"


def main():
    objekte = int(sys.argv[1]) if len(sys.argv) > 1 else 600
    z = random.Random(4711)
    for name, spalten in TABELLEN.items():
        print(f"DROP TABLE IF EXISTS {name};")
        print(f"CREATE TABLE {name} ({' '.join(spalten.split())}){ALT};")

    print("INSERT INTO einstellungen VALUES ('Bauspar- und Kreditbank Lüneburg eG', 'Hauptstelle', "
          "'Am Sande 4 - 21335 Lüneburg', 24050110, 15, '1233444455667', 'j', 'n', 'n', 'n', 'j', 'j', "
          "'j', 80, 70, 85, 'n', 'j', 'j', 'n', 'n', 'j', 'n', 'j', 'n', 'j', 0, 1, 'j', 'Vorlagen');")
    einfuegen("anwender", ["ID", "Name", "Passwort", "angemeldet", "Zeit"],
              [(1, "Jürgen", "6937", "n", "03.02.2009 08:12:00"), (2, "Bärbel", "71a3f9", "n", ""),
               (3, "Ömer", "x#ä9", "n", ""), (7, "admin", "", "n", "")])
    einfuegen("institut", ["Bankname", "BLZ", "Ort", "Ansprechpartner"],
              [("Sparkasse Gießen", 51350025, "Gießen", "Frau Jäger")])

    bautraeger = max(2, objekte // 60)
    einfuegen("bautraeger", ["ID", "Name1", "Name2", "Kurzbezeichnung", "Strasse", "PLZ", "Ort", "Bemerkung",
                             "GewerkzuRate"],
              [(b, f"{NAMEN[b % 10]} & Söhne Bau GmbH {b}", "Wohnungsbau", f"{NAMEN[b % 10]} {b}",
                f"Hauptstraße {b}", "34117", ORTE[b % 7], f"Bürgschaft über 5.000 € liegt vor ({b})",
                "1234444455667") for b in range(1, bautraeger + 1)])
    projekte = bautraeger * 3
    einfuegen("bauvorhaben", ["ID", "Nr", "Bezeichnung", "Einheiten", "Avalprozent", "Bemerkung",
                              "EigenfinanzierungProRoh", "BautraegerID", "Eigenfinanzierung"],
              [(p, p, f"Wohnpark Am Lindenhöfchen {p}", 10, 80, "Straßenausbau: 1.200,50 €", 12.5,
                (p - 1) // 3 + 1, cent(z, 90000)) for p in range(1, projekte + 1)])
    erwerber = objekte * 2 // 3
    einfuegen("erwerber", ["ID", "Name1", "Name2", "Strasse", "PLZ", "Ort", "Anrede", "Buergschaftshoehe",
                           "Kundennummer"],
              [(e, f"{NAMEN[e % 10]}, Jörg {e}", "Straße ß", f"Gärtnerweg {e}", "37073", ORTE[e % 7],
                "Herrn", cent(z, 99999), f"47{e:06d}") for e in range(1, erwerber + 1)])
    einfuegen("bauobjekt", ["ID", "Nr", "Bezeichnung", "Kaufpreis", "Typ", "Flaeche", "BauvorhabenID",
                            "ErwerberID", "Buergschaft", "Valuta"],
              [(o, o % 20 + 1, f"Wohnung Nr. {o} – Süd", cent(z, 400000), "WE" if o % 4 else "GA",
                cent(z, 150), (o - 1) % projekte + 1, o % (erwerber + 1), cent(z, 100000), cent(z, 90000))
               for o in range(1, objekte + 1)])
    einfuegen("einzahlung", ["ID", "Betrag", "Datum", "Bemerkung", "BauobjektID"],
              [(i, cent(z, 99999), datum(z), f"Zahlung {i} für Übergabe €", (i - 1) % objekte + 1)
               for i in range(1, objekte * 3 + 1)])
    einfuegen("gewerk", ["ID", "Name", "Ratennummer", "Betrag", "Fertig", "BauobjektID", "Nummer",
                         "GewerkProzent"],
              [(o * 13 + g, GEWERKE[g], g // 2 + 1, cent(z, 60000), "j" if g < 3 else "n", o, g + 1,
                f"{z.randrange(0, 999) / 100:.2f}")
               for o in range(1, objekte // 4 + 1) for g in range(13)])
    einfuegen("rate", ["ID", "Betrag", "Nummer", "Angefordert", "BauobjektID"],
              [(o * 7 + r, cent(z, 90000), r + 1, "j" if r < 2 else "n", o)
               for o in range(1, objekte // 2 + 1) for r in range(7)])
    einfuegen("kaufvertrag", ["ID", "Datum", "Nr", "Notar", "BauobjektID", "Notaranderkonto"],
              [(o, datum(z), f"{o}/2004", f"Notarin Dr. Käthe Völker, {ORTE[o % 7]}", o, "400 118 552")
               for o in range(1, objekte // 2 + 1)])
    einfuegen("grundbucheintrag", ["ID", "Von", "Blatt", "Band", "Gemarkung", "Flur", "Flurstueck",
                                   "BauobjektID", "Amtsgericht", "Bausonderkonto"],
              [(o, ORTE[o % 7], str(1000 + o), "344", "Wehlheiden-Süd", "85", "6", o, ORTE[o % 7], "673003230")
               for o in range(1, objekte // 2 + 1)])
    einfuegen("grundschuld", ["ID", "Nr", "Betrag", "GrundbucheintragID", "Bemerkung"],
              [(g, 1, cent(z, 900000), g, "Gesamtgrundschuld") for g in range(1, objekte // 2 + 1)])
    einfuegen("vorrangseinraeumung", ["ID", "Datum", "Betrag", "Name", "GrundbucheintragID"],
              [(v, datum(z), cent(z, 100000), "Volksbank Fürth", v) for v in range(1, objekte // 10 + 1)])
    einfuegen("kostenposition", ["ID", "Kostenbezeichnung", "Kosten", "bisRohPro", "BauvorhabenID"],
              [(p * 5 + k, f"Grundstück u. NK {k}", cent(z, 300000), 60, p)
               for p in range(1, projekte + 1) for k in range(5)])
    einfuegen("sollumsatz", ["ID", "Betrag", "Datum", "Lim", "BauvorhabenID", "KostenpositionsID",
                             "Bezeichnung"],
              [(p * 5 + k, cent(z, 80000), datum(z), cent(z, 800000), p, p * 5 + k, "Abschlag Straßenbau")
               for p in range(1, projekte + 1) for k in range(5)])
    einfuegen("bteinzahlung", ["ID", "Datum", "Betrag", "BauvorhabenID", "Bezeichnung"],
              [(p, datum(z), cent(z, 50000), p, "Eigenmittel (€)") for p in range(1, projekte + 1)])


if __name__ == "__main__":
    main()
