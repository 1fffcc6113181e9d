#include "datastore/Protokolleinrichtung.h"

#include "datastore/Einrichtung.h"
#include "datastore/TDaten.h"
#include "platform/core/Textlaenge.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The columns every trail row carries. A trigger writes only what the row
// itself names: its unit (ObjektID), its project (BauvorhabenID) or, for land
// charges and subordinations, its land register entry (GrundbucheintragID).
// Looking up the rest while writing would cost as much as the trail row and
// hold the unit's row until commit; the reading statements find unit and
// project through the entry and the unit, or through their deletion rows
// once they are gone. Every filter reads through an index however large the
// trail grows. The entry's column came last, so that a trail of an earlier
// version gets it in the same place.
#define EINTRAGSSPALTE "GrundbucheintragID int(11) default NULL"
#define EINTRAGSINDEX "GrundbucheintragID (GrundbucheintragID, Zeit)"
#define PROTOKOLLSPALTEN                                                     \
    "ID bigint NOT NULL auto_increment,"                                     \
    "Zeit datetime(6) NOT NULL,"                                             \
    "Anwender varchar(384) NOT NULL,"                                        \
    "Konto varchar(384) NOT NULL,"                                           \
    "Tabelle varchar(30) NOT NULL,"                                          \
    "Datensatz int(11) default NULL,"                                        \
    "Spalte varchar(40) NOT NULL,"                                           \
    "Alt varchar(255) default NULL,"                                         \
    "Neu varchar(255) default NULL,"                                         \
    "Art varchar(10) NOT NULL,"                                              \
    "ObjektID int(11) default NULL,"                                         \
    "BauvorhabenID int(11) default NULL,"                                    \
    EINTRAGSSPALTE ","                                                       \
    "PRIMARY KEY (ID), KEY Datensatz (Tabelle, Datensatz, ID),"              \
    "KEY ObjektID (ObjektID, Zeit), KEY BauvorhabenID (BauvorhabenID, Zeit),"\
    "KEY Anwender (Anwender, Zeit), KEY Zeit (Zeit), KEY " EINTRAGSINDEX     \
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_german2_ci"

// One watched table: its money and status columns and, written with `$`
// for NEW or OLD, the unit, project and land register entry the row names.
struct Beobachtet {
    const char* tabelle;
    QStringList spalten;
    const char* objekt;
    const char* bauvorhaben;
    const char* eintrag = "NULL";
};

const QList<Beobachtet>& beobachtet()
{
    static const QList<Beobachtet> liste = {
        {"einzahlung", {"Betrag"}, "$.BauobjektID", "NULL"},
        {"bteinzahlung", {"Betrag"}, "NULL", "$.BauvorhabenID"},
        {"sollumsatz", {"Betrag", "Lim"}, "NULL", "$.BauvorhabenID"},
        {"rate", {"Betrag", "Angefordert"}, "$.BauobjektID", "NULL"},
        {"gewerk", {"Betrag", "Fertig"}, "$.BauobjektID", "NULL"},
        {"bauobjekt", {"Kaufpreis", "Buergschaft", "Valuta", "ErwerberID"}, "$.ID", "$.BauvorhabenID"},
        {"kostenposition", {"Kosten", "bisRohPro"}, "NULL", "$.BauvorhabenID"},
        {"grundschuld", {"Betrag"}, "NULL", "NULL", "$.GrundbucheintragID"},
        {"vorrangseinraeumung", {"Betrag"}, "NULL", "NULL", "$.GrundbucheintragID"},
        {"bauvorhaben", {"Avalprozent", "Eigenfinanzierung", "EigenfinanzierungProRoh", "abgeschlossen"},
         "NULL", "$.ID"},
        {"einstellungen", {"BewertungVerkaufterWE", "BewertungNichtVerkaufterWE", "BewertungGrundschuld",
                           "VierAugen", "FreigabeSchwelle"},
         "NULL", "NULL"},
        {"freigabebuchung", {"Betrag", "Lim"}, "NULL", "$.BauvorhabenID"},
    };
    return liste;
}

// The user the program named to the session, else the account that is
// connected (USER(): inside a trigger CURRENT_USER() would be its definer).
constexpr auto anwenderAusdruck = "COALESCE(NULLIF(@parzo_anwender, ''), USER())";

QString eintrag(const QString& tabelle, const QString& datensatz, const QString& spalte, const QString& alt,
                const QString& neu, const QString& art, const QString& objekt, const QString& bauvorhaben,
                const QString& grundbucheintrag = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO protokoll (Zeit, Anwender, Konto, Tabelle, Datensatz, Spalte, Alt, Neu, "
                          "Art, ObjektID, BauvorhabenID, GrundbucheintragID) VALUES (NOW(6), %1, USER(), '%2', "
                          "%3, '%4', %5, %6, '%7', %8, %9, %10);")
        .arg(QString::fromLatin1(anwenderAusdruck), tabelle, datensatz, spalte, alt, neu, art, objekt, bauvorhaben,
             grundbucheintrag);
}

QString ausloeser(const QString& name, const char* ereignis, const QString& tabelle, const QString& rumpf)
{
    return u"CREATE TRIGGER " + name + u" AFTER " + QString::fromLatin1(ereignis) + u" ON " + tabelle
        + u" FOR EACH ROW BEGIN " + rumpf + u" END";
}

QStringList ausloeserFuer(const Beobachtet& b)
{
    const QString t = QString::fromLatin1(b.tabelle);
    const auto mit = [&](const char* ausdruck, const char* zeile) {
        return QString::fromLatin1(ausdruck).replace(u'$', QString::fromLatin1(zeile));
    };
    QString neu, geaendert, geloescht;
    for (const QString& s : b.spalten) {
        neu += eintrag(t, u"NEW.ID"_s, s, u"NULL"_s, u"NEW." + s, u"Neu"_s, mit(b.objekt, "NEW"),
                       mit(b.bauvorhaben, "NEW"), mit(b.eintrag, "NEW"));
        geaendert += u"IF NOT (OLD." + s + u" <=> NEW." + s + u") THEN "
            + eintrag(t, u"NEW.ID"_s, s, u"OLD." + s, u"NEW." + s, u"Änderung"_s, mit(b.objekt, "NEW"),
                      mit(b.bauvorhaben, "NEW"), mit(b.eintrag, "NEW"))
            + u" END IF;";
        geloescht += eintrag(t, u"OLD.ID"_s, s, u"OLD." + s, u"NULL"_s, u"Löschung"_s, mit(b.objekt, "OLD"),
                             mit(b.bauvorhaben, "OLD"), mit(b.eintrag, "OLD"));
    }
    return {ausloeser(u"protokoll_" + t + u"_neu", "INSERT", t, neu),
            ausloeser(u"protokoll_" + t + u"_aenderung", "UPDATE", t, geaendert),
            ausloeser(u"protokoll_" + t + u"_loeschung", "DELETE", t, geloescht)};
}

// Users: created, renamed, removed, password or role changed. The hash
// itself never enters the trail; a password emptied (nobody can log in)
// says so.
QStringList ausloeserFuerAnwender()
{
    const QString t = QStringLiteral("anwender");
    return {
        ausloeser(u"protokoll_anwender_neu"_s, "INSERT", t,
                  eintrag(t, u"NEW.ID"_s, u"Name"_s, u"NULL"_s, u"NEW.Name"_s, u"Neu"_s, u"NULL"_s, u"NULL"_s)),
        ausloeser(u"protokoll_anwender_aenderung"_s, "UPDATE", t,
                  u"IF NOT (BINARY OLD.Name <=> BINARY NEW.Name) THEN "
                      + eintrag(t, u"NEW.ID"_s, u"Name"_s, u"OLD.Name"_s, u"NEW.Name"_s, u"Änderung"_s,
                                u"NULL"_s, u"NULL"_s)
                      + u" END IF; IF NOT (BINARY OLD.Passwort <=> BINARY NEW.Passwort) THEN "
                      + eintrag(t, u"NEW.ID"_s, u"Passwort"_s, u"NULL"_s,
                                u"IF(NEW.Passwort = '', 'gesperrt', 'geändert')"_s, u"Änderung"_s, u"NULL"_s,
                                u"NULL"_s)
                      + u" END IF; IF NOT (OLD.Rolle <=> NEW.Rolle) THEN "
                      + eintrag(t, u"NEW.ID"_s, u"Rolle"_s, u"OLD.Rolle"_s, u"NEW.Rolle"_s, u"Änderung"_s,
                                u"NULL"_s, u"NULL"_s)
                      + u" END IF;"),
        ausloeser(u"protokoll_anwender_loeschung"_s, "DELETE", t,
                  eintrag(t, u"OLD.ID"_s, u"Name"_s, u"OLD.Name"_s, u"NULL"_s, u"Löschung"_s, u"NULL"_s,
                          u"NULL"_s)),
    };
}

// Requests and their decisions, each row naming both users: the request by
// its requester, the decision by the user who made it (the row's user),
// with the requester beside it.
QStringList ausloeserFuerFreigabe()
{
    const QString t = QStringLiteral("freigabe");
    const auto projekt = [](const char* zeile) -> QString {
        return u"NULLIF(" + QString::fromLatin1(zeile) + u".BauvorhabenID, 0)";
    };
    const QString antrag = QStringLiteral(
        "LEFT(CONCAT(IF(NEW.Art = 'Limit', CONCAT('Limiterhöhung ', FORMAT(NEW.AltesLimit, 2, 'de_DE'), ' → ', "
        "FORMAT(NEW.NeuesLimit, 2, 'de_DE'), ' EUR'), CONCAT('Löschung ', NEW.Art, ' ', NEW.DatensatzID, ' ', "
        "NEW.Bezeichnung)), ', beantragt von ', NEW.Antragsteller), 255)");
    const QString entscheidung = QStringLiteral(
        "LEFT(CONCAT(NEW.Status, ' von ', NEW.Freigeber, ', beantragt von ', NEW.Antragsteller, "
        "IF(NEW.Grund = '', '', CONCAT(': ', NEW.Grund))), 255)");
    return {
        ausloeser(u"protokoll_freigabe_neu"_s, "INSERT", t,
                  eintrag(t, u"NEW.ID"_s, u"Antrag"_s, u"NULL"_s, antrag, u"Neu"_s, u"NULL"_s, projekt("NEW"))),
        ausloeser(u"protokoll_freigabe_aenderung"_s, "UPDATE", t,
                  u"IF NOT (OLD.Status <=> NEW.Status) THEN "
                      + eintrag(t, u"NEW.ID"_s, u"Status"_s, u"OLD.Status"_s, entscheidung, u"Änderung"_s,
                                u"NULL"_s, projekt("NEW"))
                      + u" END IF;"),
    };
}

// A land register entry goes only with its object. Its deletion row keeps
// which object it belonged to, so that the land charges and subordinations
// recorded with the entry alone still find their unit afterwards.
QString ausloeserFuerGrundbucheintrag()
{
    const QString t = QStringLiteral("grundbucheintrag");
    return ausloeser(u"protokoll_grundbucheintrag_loeschung"_s, "DELETE", t,
                     eintrag(t, u"OLD.ID"_s, u"BauobjektID"_s, u"OLD.BauobjektID"_s, u"NULL"_s, u"Löschung"_s,
                             u"OLD.BauobjektID"_s, u"NULL"_s));
}

// The trail is written once and never rewritten; within the retention
// period not even the administrator removes a row.
QStringList schutzAusloeser()
{
    return {
        QStringLiteral("CREATE TRIGGER protokoll_unveraenderlich BEFORE UPDATE ON protokoll FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Das Protokoll kann nicht geändert werden.'"),
        QStringLiteral("CREATE TRIGGER protokoll_aufbewahrung BEFORE DELETE ON protokoll FOR EACH ROW "
                       "IF OLD.Zeit > NOW(6) - INTERVAL %1 YEAR THEN "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                       "'Protokolleinträge werden %1 Jahre aufbewahrt.'; END IF")
            .arg(protokollMindestJahre),
        QStringLiteral("CREATE TRIGGER protokollarchiv_unveraenderlich BEFORE UPDATE ON protokollarchiv "
                       "FOR EACH ROW SIGNAL SQLSTATE '45000' "
                       "SET MESSAGE_TEXT = 'Das Protokoll kann nicht geändert werden.'"),
    };
}

QStringList alleAusloeser()
{
    QStringList ausloeser = schutzAusloeser() + ausloeserFuerAnwender() + ausloeserFuerFreigabe();
    for (const Beobachtet& b : beobachtet())
        ausloeser += ausloeserFuer(b);
    ausloeser.append(ausloeserFuerGrundbucheintrag());
    return ausloeser;
}

QString ausloeserName(const QString& definition)
{
    static const QRegularExpression name(QStringLiteral("^CREATE TRIGGER (\\w+)"));
    return name.match(definition).captured(1);
}

QStringList einrichtung()
{
    QStringList liste;
    for (const char* tabelle : {"protokoll", "protokollarchiv"}) {
        const QString t = QString::fromLatin1(tabelle);
        liste.append(u"CREATE TABLE IF NOT EXISTS " + t + u" (" PROTOKOLLSPALTEN);
        liste.append(u"ALTER TABLE " + t
                     + u" ADD COLUMN IF NOT EXISTS " EINTRAGSSPALTE ", ADD KEY IF NOT EXISTS " EINTRAGSINDEX);
    }
    for (const QString& a : alleAusloeser()) {
        liste.append(u"DROP TRIGGER IF EXISTS " + ausloeserName(a));
        liste.append(a);
    }
    return liste;
}

}  // namespace

bool ProtokollEinrichten(TDaten& daten, QString* fehler)
{
    try {
        for (const QString& sql : einrichtung())
            daten.fuehreSqlAus(sql);
    } catch (const DatenbankFehler& f) {
        if (fehler)
            *fehler = f.text;
        return false;
    }
    return true;
}

QStringList programmkontoRechte(const QString& datenbank, const QString& konto)
{
    static const QRegularExpression tabelle(QStringLiteral("^CREATE TABLE (\\w+)"));
    QStringList rechte;
    for (const QString& sql : tabellenListe()) {
        const QRegularExpressionMatch m = tabelle.match(sql);
        if (m.hasMatch())
            rechte.append(u"GRANT SELECT, INSERT, UPDATE, DELETE ON " + datenbank + u'.' + m.captured(1)
                          + u" TO " + konto);
    }
    // The triggers write the trail as their definer: the programs only read it.
    for (const char* tabelle : {".protokoll", ".protokollarchiv"})
        rechte.append(u"GRANT SELECT ON " + datenbank + QLatin1StringView(tabelle) + u" TO " + konto);
    return rechte;
}

QList<Protokollausloeser> ProtokollAusloeser()
{
    static const QRegularExpression tabelle(QStringLiteral(" ON (\\w+) FOR EACH ROW"));
    QList<Protokollausloeser> liste;
    for (const QString& a : alleAusloeser())
        liste.append({ausloeserName(a), tabelle.match(a).captured(1)});
    return liste;
}

QStringList ProtokollAusZwillingenErgaenzen(TDaten& daten, const QStringList& tabellen)
{
    QSet<QString> vorhanden;
    for (const Zeile z : daten.oeffne(u"TabellenDerDatenbank"))
        vorhanden.insert(z.text(u"Tabelle"));
    QStringList ergaenzt;
    // The archive first: a row archived since the backup stays there alone.
    for (const auto& [tabelle, anweisung] : {std::pair{u"protokollarchiv"_s, u"ProtokollarchivErgaenzen"_s},
                                             std::pair{u"protokoll"_s, u"ProtokollErgaenzen"_s}}) {
        if (!tabellen.contains(tabelle) || !vorhanden.contains(tabelle))
            continue;
        daten.fuehreAus(anweisung);
        ergaenzt.append(tabelle);
    }
    return ergaenzt;
}

void WiederherstellungProtokollieren(TDaten& daten, const QString& datei, const QDateTime& stand)
{
    daten.fuehreAus(u"WiederherstellungProtokollieren",
                    {{u"Stand", stand.toString(u"dd.MM.yyyy HH:mm:ss")},
                     {u"Datei", textlaenge::kuerze(datei, 255)}});
}
