/*
 * Connects to a MariaDB or MySQL server through Qt's QMYSQL driver, trying the data source's nodes
 * in turn, and runs the catalogue's named statements as prepared queries cached per statement.
 * oeffneVerbindung drives startup: it finds the data source, connects, probes the database and
 * checks its schema, and on each failure it sets the file-wide error flag, shows a message and
 * returns false. Every statement call passes through fuehreVorbereitetAus, which does the lookup,
 * the read-only check, the observer call, reconnection, preparing, binding and exec in that order.
 * wirf turns driver errors into DatenbankFehler and marks lost connections and conflicts.
 * Transactions nest by a depth counter, and only the outermost level reaches the server.
 */
#include "datastore/TDaten.h"

#include "datastore/Schemaabgleich.h"
#include "platform/core/Meldung.h"

#include <QAtomicInteger>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <cmath>

namespace {

// Shared by every TDaten instance rather than held per object. oeffneVerbindung and
// datenbankAktuell set it on failure, and only setzeVerbindungsfehler sets it back to false.
bool fehlerFlag = false;
// Set by setzeDaten and read by Daten(); the destructor clears it only when it points at the
// instance being destroyed.
TDaten* aktuelleDaten = nullptr;

// The server's own sql_mode, written out so that a server configured with
// ANSI_QUOTES or ONLY_FULL_GROUP_BY still runs the catalogue.
constexpr auto sitzungsModus =
    "SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'";

// Gives "host:port", for example "db1:3306", for messages and for knoten().
QString knotenText(const ServerAdresse& k)
{
    return k.server + u':' + QString::number(k.port);
}

// A loss makes wirf set verloren_ and drop the prepared queries, so the next statement outside a
// transaction reconnects instead of reusing a dead handle.
bool istVerbindungsverlust(const QSqlError& fehler)
{
    static const QStringList codes = {"1053", "1927", "2002", "2003", "2006",
                                      "2013", "2055", "4031"};
    return fehler.type() == QSqlError::ConnectionError
        || codes.contains(fehler.nativeErrorCode());
}

// A typed null lets the driver bind NULL with the parameter's type. Ganzzahl gives qlonglong,
// Gleitkomma gives double, and every other type gives QString.
QVariant nullWert(ParameterTyp typ)
{
    switch (typ) {
    case ParameterTyp::Ganzzahl: return QVariant(QMetaType::fromType<qlonglong>());
    case ParameterTyp::Gleitkomma: return QVariant(QMetaType::fromType<double>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

// Numbers travel as the shortest decimal that reads back as the same double:
// a decimal column then stores 182616.35 exactly, where a bound double would
// pass through the server's own conversion first.
QVariant dezimaltext(const QVariant& wert, bool& ok)
{
    // ok turns false for non-numeric input and for infinity or NaN; the text is still returned,
    // and both callers throw when ok is false.
    const double zahl = wert.toDouble(&ok);
    ok = ok && std::isfinite(zahl);
    return QString::number(zahl, 'f', QLocale::FloatingPointShortest);
}

// Builds an error that is not a connection loss and names the parameter and the rejected value.
DatenbankFehler ungueltigerWert(const QString& anweisung, const QString& parameter, const QVariant& wert)
{
    return DatenbankFehler(anweisung, u"Ungültiger Wert für " + parameter + u": " + wert.toString(), false);
}

}  // namespace

// what() carries "statement: text", while the parts stay in separate fields for callers that show
// or classify them.
DatenbankFehler::DatenbankFehler(const QString& anw, const QString& t, bool verloren)
    : std::runtime_error(QString(anw + u": " + t).toStdString())
    , anweisung(anw)
    , text(t)
    , verbindungVerloren(verloren)
{
}

// Turns rows into a compact JSON array with one object per row, keyed by parameter name. Doubles
// become decimal strings rather than JSON numbers, and integers become JSON integers. For example
// {Betrag: 1.5, Nr: 7} gives [{"Betrag":"1.5","Nr":7}]. A non-finite double throws
// ungueltigerWert.
QString JsonZeilen(QAnyStringView anweisung, const std::vector<Werte>& zeilen)
{
    QJsonArray liste;
    for (const Werte& zeile : zeilen) {
        QJsonObject objekt;
        for (const Parameterwert& w : zeile) {
            const QString name = w.name.toString();
            const QVariant& v = w.wert;
            QJsonValue wert;
            // The string case is tested before the null case, so a null QString becomes "" here,
            // as it does in binde.
            if (v.typeId() == QMetaType::QString) {
                wert = v.toString().isNull() ? QStringLiteral("") : v.toString();
            } else if (!v.isValid() || v.isNull()) {
                wert = QJsonValue::Null;
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                bool ok = true;
                wert = dezimaltext(v, ok).toString();
                if (!ok)
                    throw ungueltigerWert(anweisung.toString(), name, v);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                wert = v.toLongLong();
            } else {
                wert = v.toString();
            }
            objekt.insert(name, wert);
        }
        liste.append(objekt);
    }
    return QString::fromUtf8(QJsonDocument(liste).toJson(QJsonDocument::Compact));
}

QString Schreibschutztext()
{
    return QStringLiteral("Mit der Rolle „Revision“ können keine Daten geändert werden.\n"
                          "Es wurde nichts gespeichert.");
}

TDaten::TDaten()
{
    // Qt registers connections globally by name, so the atomic counter gives each instance its
    // own: "domaro-0", "domaro-1", and so on.
    static QAtomicInteger<int> zaehler;
    verbindungsName_ = u"domaro-" + QString::number(zaehler.fetchAndAddRelaxed(1));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), verbindungsName_);
}

TDaten::~TDaten()
{
    trenne();
    // The member handle is released before removeDatabase, so no QSqlDatabase copy of the
    // connection is still alive when it is removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(verbindungsName_);
    if (aktuelleDaten == this)
        aktuelleDaten = nullptr;
}

bool TDaten::verbindungsfehler() { return fehlerFlag; }
void TDaten::setzeVerbindungsfehler(bool fehler) { fehlerFlag = fehler; }

// Any failure leaves the connection closed or unusable, sets fehlerFlag, shows one message and
// returns false.
bool TDaten::oeffneVerbindung()
{
    trenne();
    const DatenquellenSuche suche = sucheDatenquelle();
    if (!suche.quelle) {
        fehlerFlag = true;
        meldungen().zeige({u"Fehler (" + QString::number(suche.fehlercode) + u")",
                           QStringLiteral("Die ODBC-Einstellungen sind nicht korrekt.\n"
                                          "Bitte überprüfen Sie die Datenquelle \"PARZO\" in\n")
                               + Datenquellenorte() + u'.',
                           Symbol::Warnung, Ok, Ok});
        return false;
    }
    // The server's own reason (password, port, database) tells the
    // administrator which of the causes it is.
    QString grund;
    if (!verbinde(*suche.quelle, &grund)) {
        fehlerFlag = true;
        meldungen().zeige({QStringLiteral("Fehler"),
                           QStringLiteral(" Die Verbindung zur Datenbank\n"
                                          "konnte nicht hergestellt werden!\n")
                               + grund,
                           Symbol::Warnung, Ok, Ok});
        return false;
    }
    try {
        // The probe's result is not used. Any DatenbankFehler from it is read as "database not set
        // up", and the connection is dropped.
        oeffne(u"EinstellungenPruefen");
    } catch (const DatenbankFehler&) {
        fehlerFlag = true;
        trenne();
        meldungen().zeige({QStringLiteral("Fehler"),
                           QStringLiteral("Die Datenbank ") + suche.quelle->datenbank
                               + QStringLiteral(" ist nicht eingerichtet.\n"
                                                "Bitte richten Sie sie mit ParzoAdmin ein."),
                           Symbol::Warnung, Ok, Ok});
        return false;
    }
    // Not empty only when a node refused TLS and a later node accepted the connection.
    if (const QString warnung = abweisungsWarnung(); !warnung.isEmpty())
        meldungen().zeige({QStringLiteral("Warnung"), warnung, Symbol::Warnung, Ok, Ok});
    return datenbankAktuell(suche.quelle->datenbank);
}

// A database of an earlier installation is not worked on: on tables without
// transactions a failed save would leave half of itself behind.
bool TDaten::datenbankAktuell(const QString& datenbank)
{
    // Both outcomes that refuse the database, outdated tables or a check that cannot run, fall
    // through to the shared error path below.
    QString text;
    try {
        QStringList veraltet;
        try {
            veraltet = SchemaPruefen(*this).veralteteTabellen();
        } catch (const DatenbankFehler&) {
            // A clerk's account may lack the right to create the temporary
            // tables of the full comparison; the storage engines it can read.
            for (const Zeile z : oeffne(u"TabellenDerDatenbank"))
                if (z.text(u"Engine").compare(u"InnoDB", Qt::CaseInsensitive) != 0)
                    veraltet.append(z.text(u"Tabelle"));
        }
        if (veraltet.isEmpty())
            return true;
        text = u"Die Datenbank " + datenbank + u" stammt aus einer früheren Version und muss umgestellt werden "
            + u"(Tabellen: " + veraltet.join(u", ") + u").\n"
            + u"Auf Tabellen ohne Transaktionen (MyISAM) schreibt das Programm nicht.\n"
            + u"Bitte lassen Sie den Administrator „parzo-db upgrade“ ausführen oder die Datenbank in ParzoAdmin umstellen.";
    } catch (const DatenbankFehler& f) {
        text = u"Die Datenbank " + datenbank + u" lässt sich nicht prüfen:\n" + f.text;
    }
    fehlerFlag = true;
    trenne();
    meldungen().zeige({QStringLiteral("Fehler"), text, Symbol::Warnung, Ok, Ok});
    return false;
}

bool TDaten::verbinde(const Datenquelle& quelle, QString* fehler)
{
    // The TLS defaults are checked before any network contact. The node list falls back to the
    // single server and port. CLIENT_FOUND_ROWS makes numRowsAffected count matched rows rather
    // than changed ones. The connect timeout is 5 s and the read and write timeouts are 120 s
    // each.
    trenne();
    quelle_ = quelle;
    abgewiesen_.clear();
    const QString tlsFehler = TlsVorgabenPruefen(quelle.tls, quelle.name);
    if (!tlsFehler.isEmpty()) {
        if (fehler)
            *fehler = tlsFehler;
        return false;
    }
    knotenListe_ = quelle.knoten();
    if (knotenListe_.isEmpty())
        knotenListe_ = {ServerAdresse{quelle.server.trimmed(), quelle.port}};
    db_.setDatabaseName(quelle.datenbank);
    db_.setUserName(quelle.benutzer);
    db_.setPassword(quelle.passwort);
    QString optionen = QStringLiteral(
        "CLIENT_FOUND_ROWS=1;MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=120;"
        "MYSQL_OPT_WRITE_TIMEOUT=120");
    if (!quelle.socket.isEmpty())
        optionen += u";UNIX_SOCKET=" + quelle.socket;
    db_.setConnectOptions(optionen);
    return verbindeMitKnoten(0, fehler);
}

// Tries every node once, starting at erster and wrapping around. With three nodes and erster 2 the
// order is 2, 0, 1. fehler keeps the reason from the last node tried.
bool TDaten::verbindeMitKnoten(int erster, QString* fehler)
{
    const int n = int(knotenListe_.size());
    for (int i = 0; i < n; ++i) {
        const int index = (erster + i) % n;
        if (oeffneKnoten(knotenListe_[index], fehler)) {
            knotenIndex_ = index;
            return true;
        }
    }
    knotenIndex_ = -1;
    return false;
}

bool TDaten::oeffneKnoten(const ServerAdresse& k, QString* fehler)
{
    // Prepared queries belong to the old connection, so they are cleared before it is closed.
    vorbereitet_.clear();
    db_.close();
    db_.setHostName(Verbindungshost(k.server));
    db_.setPort(k.port);
    const QString ort = knotenText(k);
    Verbindungsauftrag auftrag(quelle_.tls);
    if (!db_.open()) {
        const QString grund = Verbindungsgrund(ort, k.server, auftrag, db_.lastError());
        // TLS refusals are collected so that abweisungsWarnung can report skipped nodes once a
        // later node succeeds.
        if (IstTlsAbweisung(db_.lastError()))
            abgewiesen_.append(grund);
        if (fehler)
            *fehler = grund;
        return false;
    }
    // Cleared only after a successful open. The session setup below still closes the connection if
    // it fails, so a half-prepared session is never used.
    verloren_ = false;
    try {
        richteSitzungEin();
        // A node that is joining or has lost its cluster answers but refuses
        // every statement on the tables.
        if (!knotenZustand().bereit) {
            if (fehler)
                *fehler = ort + u": Der Server ist nicht bereit (Cluster-Knoten nicht synchron).";
            db_.close();
            return false;
        }
    } catch (const DatenbankFehler& f) {
        if (fehler)
            *fehler = ort + u": " + f.text;
        vorbereitet_.clear();
        db_.close();
        return false;
    }
    return true;
}

QString TDaten::knoten() const
{
    if (knotenIndex_ < 0 || !db_.isOpen())
        return QString();
    return knotenText(knotenListe_[knotenIndex_]);
}

QString TDaten::abweisungsWarnung() const
{
    if (abgewiesen_.isEmpty())
        return QString();
    return u"Die Verbindung läuft über " + knoten() + u". Übergangen wurde:\n" + abgewiesen_.join(u'\n');
}

// Returns a copy of the data source pinned to the node in use, with portText kept in step with
// port, so backup tools reach the same server.
Datenquelle TDaten::quelleDesKnotens() const
{
    Datenquelle q = quelle_;
    if (knotenIndex_ >= 0) {
        q.server = knotenListe_[knotenIndex_].server;
        q.port = knotenListe_[knotenIndex_].port;
        q.portText = QString::number(q.port);
    }
    return q;
}

// The statement's positionsSql is executed without binding, so it must take no parameters.
KnotenZustand TDaten::knotenZustand()
{
    // Run outside the catalogue's observer: it is part of connecting, not a
    // statement of the caller's.
    QSqlQuery q(db_);
    const QString sql = findeAnweisung(u"KnotenZustandAbfragen")->positionsSql;
    if (!q.exec(sql))
        wirf(QStringLiteral("KnotenZustandAbfragen"), q.lastError());
    KnotenZustand z;
    bool wsrepBereit = false;
    while (q.next()) {
        const QString name = q.value(0).toString().toUpper();
        const QString wert = q.value(1).toString();
        const bool an = wert.compare(u"ON", Qt::CaseInsensitive) == 0;
        if (name == u"WSREP_ON")
            z.imCluster = an;
        else if (name == u"WSREP_READY")
            wsrepBereit = an;
        else if (name == u"WSREP_LOCAL_STATE_COMMENT")
            z.zustand = wert;
        else if (name == u"WSREP_CLUSTER_SIZE")
            z.clustergroesse = wert.toInt();
    }
    // A server outside a cluster counts as ready. With WSREP_ON=ON and WSREP_READY=OFF it does
    // not. An empty result leaves imCluster false, so the server counts as ready.
    z.bereit = !z.imCluster || wsrepBereit;
    return z;
}

// Runs after every successful node open, so the session mode, character set and user survive a
// switch to another node.
void TDaten::richteSitzungEin()
{
    fuehreSqlAus(QString::fromLatin1(sitzungsModus));
    fuehreSqlAus(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_german2_ci"));
    if (!anwender_.isEmpty())
        fuehreAus(u"SitzungsanwenderSetzen", {{u"Anwender", anwender_}});
}

void TDaten::setzeAnwender(const QString& name)
{
    // Stored before the statement runs, so that a later reconnect repeats it.
    anwender_ = name;
    fuehreAus(u"SitzungsanwenderSetzen", {{u"Anwender", name}});
}

void TDaten::trenne()
{
    vorbereitet_.clear();
    if (db_.isOpen())
        db_.close();
    // A transaction cannot outlive its connection, so the nesting state starts over.
    transaktionsTiefe_ = 0;
    verworfen_ = false;
}

bool TDaten::istVerbunden() const
{
    return db_.isOpen() && !verloren_;
}

void TDaten::stelleVerbindungSicher(const QString& anweisung)
{
    if (!verloren_ && db_.isOpen())
        return;
    // A reconnect inside a transaction would silently lose the statements already run, so the
    // caller gets a lost-connection error instead.
    if (transaktionsTiefe_ > 0)
        throw DatenbankFehler(anweisung, QStringLiteral("Verbindung während einer Transaktion verloren"),
                              true);
    // The node that was lost is tried last.
    QString fehler;
    // With knotenIndex_ at -1 the search starts at node 0.
    if (!verbindeMitKnoten(knotenIndex_ + 1, &fehler)) {
        verloren_ = true;
        throw DatenbankFehler(anweisung, fehler, true);
    }
}

void TDaten::wirf(const QString& anweisung, const QSqlError& fehler)
{
    const bool verloren = istVerbindungsverlust(fehler);
    if (verloren) {
        verloren_ = true;
        vorbereitet_.clear();
    }
    DatenbankFehler f(anweisung, fehler.text(), verloren);
    // Only this native code sets konflikt, and konflikt is what inTransaktion retries.
    f.konflikt = fehler.nativeErrorCode() == u"1213";
    throw f;
}

TDaten::Vorbereitet& TDaten::vorbereitet(const Anweisung& a)
{
    // The cache is keyed by the Anweisung's address, and the statement is prepared on first use.
    // If preparing fails, the entry is erased so the next call prepares again.
    Vorbereitet& v = vorbereitet_[&a];
    if (!v.abfrage) {
        auto neu = std::make_unique<QSqlQuery>(db_);
        neu->setForwardOnly(true);
        // Decimals stay texts until a caller reads them as numbers: most
        // cells of a wide row are never looked at.
        neu->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!neu->prepare(a.positionsSql)) {
            const QSqlError fehler = neu->lastError();
            vorbereitet_.erase(&a);
            wirf(a.name, fehler);
        }
        v.abfrage = std::move(neu);
    }
    return v;
}

// A session statement names its user in "name" or "Anwender": a reader's
// runs only for himself.
bool TDaten::eigeneSitzung(const Anweisung& a, const Werte& werte) const
{
    // The first bound parameter named "name" or "Anwender" decides. Names are matched
    // case-insensitively, and with no anwender_ set the answer is false.
    for (const Parameterwert& w : werte) {
        const int i = a.parameterIndex(w.name);
        if (i < 0)
            continue;
        const QString& name = a.parameter[i].name;
        if (name.compare(u"name", Qt::CaseInsensitive) == 0 || name.compare(u"Anwender", Qt::CaseInsensitive) == 0)
            return !anwender_.isEmpty() && w.wert.toString().compare(anwender_, Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Works in two passes. First each value is converted by its parameter's declared type into that
// parameter's slot. Then the slots are bound per placeholder, so one parameter may fill several
// positions. For Ganzzahl, "12" becomes 12, "  " becomes NULL and "x" throws. An unknown parameter
// name is a logic_error, not a DatenbankFehler.
void TDaten::binde(QSqlQuery& q, const Anweisung& a, const Werte& werte)
{
    QList<QVariant> gesetzt(a.parameter.size());
    QList<bool> hatWert(a.parameter.size(), false);
    for (const Parameterwert& w : werte) {
        const int i = a.parameterIndex(w.name);
        if (i < 0)
            throw std::logic_error("Parameter " + w.name.toString().toStdString()
                                   + " gibt es in " + a.name.toStdString() + " nicht");
        const ParameterTyp typ = a.parameter[i].typ;
        QVariant v = w.wert;
        const bool textTyp = typ == ParameterTyp::Text || typ == ParameterTyp::LangText;
        if (textTyp && v.typeId() == QMetaType::QString) {
            // The SQL layer binds a null QString as NULL; a caller who hands
            // over a text means a text, even an empty one.
            v = v.toString().isNull() ? QStringLiteral("") : v.toString();
        } else if (!v.isValid() || v.isNull()) {
            v = nullWert(typ);
        } else if (typ == ParameterTyp::Ganzzahl || typ == ParameterTyp::Gleitkomma) {
            bool ok = true;
            if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
                v = nullWert(typ);
            else if (typ == ParameterTyp::Ganzzahl)
                v = v.toLongLong(&ok);
            else
                v = dezimaltext(v, ok);
            if (!ok)
                throw ungueltigerWert(a.name, a.parameter[i].name, w.wert);
        } else {
            v = v.toString();
        }
        gesetzt[i] = v;
        hatWert[i] = true;
    }
    // With platzhalter {0,1,0}, parameter 0 is bound at positions 0 and 2. A parameter given no
    // value binds as a typed NULL.
    for (int pos = 0; pos < a.platzhalter.size(); ++pos) {
        const int i = a.platzhalter[pos];
        q.bindValue(pos, hatWert[i] ? gesetzt[i] : nullWert(a.parameter[i].typ));
    }
}

TDaten::Vorbereitet& TDaten::fuehreVorbereitetAus(QAnyStringView name, const Werte& werte,
                                                 const Anweisung*& anweisung)
{
    anweisung = findeAnweisung(name);
    if (!anweisung)
        throw std::logic_error("Anweisung unbekannt: " + name.toString().toStdString());
    // A writing statement is refused before anything reaches the server, unless it is a session
    // statement for the reader's own user. verweigert lets callers tell this case apart from
    // server errors.
    if (nurLesen_ && anweisung->schreibt() && !(anweisung->sitzung && eigeneSitzung(*anweisung, werte))) {
        DatenbankFehler f(anweisung->name, Schreibschutztext(), false);
        f.verweigert = true;
        throw f;
    }
    // The observer is told before the connection check, so it also sees statements that then fail.
    if (beobachter_)
        beobachter_(*anweisung);
    stelleVerbindungSicher(anweisung->name);
    Vorbereitet& v = vorbereitet(*anweisung);
    binde(*v.abfrage, *anweisung, werte);
    if (!v.abfrage->exec())
        wirf(anweisung->name, v.abfrage->lastError());
    return v;
}

Ergebnis TDaten::oeffne(QAnyStringView name, const Werte& werte)
{
    const Anweisung* a = nullptr;
    Vorbereitet& v = fuehreVorbereitetAus(name, werte, a);
    QSqlQuery& q = *v.abfrage;
    // Column names are read once per prepared query and shared by every Ergebnis built from it.
    if (!v.spalten) {
        const QSqlRecord satz = q.record();
        QStringList namen;
        for (int i = 0; i < satz.count(); ++i)
            namen.append(satz.fieldName(i));
        v.spalten = std::make_shared<const Spalten>(namen);
    }
    const std::shared_ptr<const Spalten> spalten = v.spalten;
    const int anzahlSpalten = int(spalten->namen.size());
    QList<QList<QVariant>> zeilen;
    while (q.next()) {
        QList<QVariant> z;
        z.reserve(anzahlSpalten);
        for (int i = 0; i < anzahlSpalten; ++i)
            z.append(q.value(i));
        zeilen.append(std::move(z));
    }
    // Checked after the loop, because an error during the fetch, such as a dropped connection,
    // only ends the loop.
    if (q.lastError().isValid())
        wirf(a->name, q.lastError());
    // Frees the result set so the cached query can be executed again.
    q.finish();
    return Ergebnis(spalten, std::move(zeilen));
}

Ergebnis TDaten::oeffneMit(QAnyStringView name, const QVariant& wert)
{
    const Anweisung* a = findeAnweisung(name);
    if (!a || a->parameter.size() != 1)
        throw std::logic_error("keine Anweisung mit genau einem Parameter: " + name.toString().toStdString());
    return oeffne(name, {{a->parameter.front().name, wert}});
}

qint64 TDaten::fuehreAus(QAnyStringView name, const Werte& werte)
{
    const Anweisung* a = nullptr;
    QSqlQuery& q = *fuehreVorbereitetAus(name, werte, a).abfrage;
    // Because of CLIENT_FOUND_ROWS this counts rows matched, even when no value changed.
    const qint64 treffer = q.numRowsAffected();
    q.finish();
    return treffer;
}

// Returns an empty string both when no row comes back and on any database error.
QString TDaten::LastInsertId()
{
    try {
        const Ergebnis e = oeffne(u"LetzteInsertIDAbfragen");
        if (e.leer())
            return QString();
        return e.erste().wert(0).toString();
    } catch (const DatenbankFehler&) {
        return QString();
    }
}

// Runs raw SQL past the catalogue, the observer, the read-only check and reconnection. An error is
// named by the first 60 characters of the SQL.
void TDaten::fuehreSqlAus(const QString& sql)
{
    QSqlQuery q(db_);
    if (!q.exec(sql))
        wirf(sql.left(60), q.lastError());
}

void TDaten::beginneTransaktion()
{
    // Only the outermost level opens a server transaction. It checks the connection first, which
    // is allowed because the depth is still 0.
    if (transaktionsTiefe_ == 0) {
        stelleVerbindungSicher(QStringLiteral("BEGIN"));
        if (!db_.transaction())
            wirf(QStringLiteral("BEGIN"), db_.lastError());
        verworfen_ = false;
    }
    ++transaktionsTiefe_;
}

void TDaten::bestaetigeTransaktion()
{
    if (transaktionsTiefe_ == 0)
        return;
    // Inner levels only count down; the commit belongs to the outermost level.
    if (--transaktionsTiefe_ > 0)
        return;
    // An inner level that was discarded turns the outer commit into a rollback and an error.
    if (verworfen_) {
        verworfen_ = false;
        db_.rollback();
        throw DatenbankFehler(QStringLiteral("COMMIT"),
                              QStringLiteral("Ein Teil der Transaktion wurde verworfen"), false);
    }
    if (!db_.commit()) {
        const QSqlError fehler = db_.lastError();
        // Rolls back before wirf throws; wirf then sets konflikt for a conflicting commit, so
        // inTransaktion can retry.
        db_.rollback();
        wirf(QStringLiteral("COMMIT"), fehler);
    }
}

void TDaten::verwirfTransaktion()
{
    if (transaktionsTiefe_ == 0)
        return;
    // An inner discard cannot roll back alone, so it marks the whole transaction for rollback at
    // its outermost end.
    if (--transaktionsTiefe_ > 0) {
        verworfen_ = true;
        return;
    }
    verworfen_ = false;
    if (db_.isOpen())
        db_.rollback();
}

void TDaten::inTransaktion(const std::function<void()>& arbeit)
{
    // A nested call is not retried: its conflict must reach the outermost call, which can restart
    // all of the work. arbeit may therefore run more than once and must be repeatable.
    if (transaktionsTiefe_ > 0) {
        Transaktion t(*this);
        arbeit();
        t.bestaetige();
        return;
    }
    for (int versuch = 1;; ++versuch) {
        try {
            Transaktion t(*this);
            arbeit();
            t.bestaetige();
            return;
        } catch (const DatenbankFehler& f) {
            if (!f.konflikt)
                throw;
            // After KonfliktVersuche conflicts the error is replaced by a message for the clerk.
            // Any other error propagates at once.
            if (versuch == KonfliktVersuche)
                throw DatenbankFehler(
                    f.anweisung,
                    QStringLiteral("Die Änderung kam mehrmals mit der eines anderen Arbeitsplatzes "
                                   "in Konflikt und wurde nicht gespeichert. Bitte versuchen Sie "
                                   "es noch einmal."),
                    false);
        }
        // Apart by a random while, two clients that collided do not collide
        // again in step.
        QThread::msleep(10 * versuch + QRandomGenerator::global()->bounded(40));
    }
}

void TDaten::setzeBeobachter(std::function<void(const Anweisung&)> beobachter)
{
    beobachter_ = std::move(beobachter);
}

TDaten& Daten()
{
    if (!aktuelleDaten)
        throw std::logic_error("kein Datenmodul gesetzt");
    return *aktuelleDaten;
}

void setzeDaten(TDaten* daten) { aktuelleDaten = daten; }

// An exception that leaves the scope before bestaetige discards this level.
Transaktion::~Transaktion()
{
    if (!fertig_)
        daten_.verwirfTransaktion();
}

void Transaktion::bestaetige()
{
    // fertig_ is set before committing, so a commit that throws is not discarded a second time by
    // the destructor; bestaetigeTransaktion has already lowered the depth.
    fertig_ = true;
    daten_.bestaetigeTransaktion();
}
