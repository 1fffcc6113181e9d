/*
 * Reads a camt.053 statement in one pass of libxml2's push parser. Leser registers static SAX
 * callbacks that forward to the instance given as parser context. The root element's namespace is
 * checked against the known versions, and the open elements are tracked in a path. The text of one
 * wanted element at a time is gathered into a field. Each Ntry that closes under Stmt becomes one
 * or more CamtUmsatz, with amount, names, purpose and a reference built from the most specific
 * identifier present. centAusBetrag turns the written amount into exact cents.
 */
#include "CamtLeser.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The elements the reader looks at; every other one is Sonst.
enum class E : quint8 {
    Sonst, Stmt, Acct, Id, IBAN, Ntry, Amt, CdtDbtInd, RvslInd, Sts, BookgDt, AcctSvcrRef, NtryRef, NtryDtls,
    TxDtls, Refs, EndToEndId, AmtDtls, TxAmt, RltdPties, Dbtr, UltmtDbtr, Cdtr, Pty, Nm, RmtInf, Ustrd, Strd,
    CdtrRefInf, Ref
};

struct Elementname {
    const char* text;
    E element;
};

constexpr Elementname elementnamen[] = {
    {"Stmt", E::Stmt}, {"Acct", E::Acct}, {"Id", E::Id}, {"IBAN", E::IBAN}, {"Ntry", E::Ntry},
    {"Amt", E::Amt}, {"CdtDbtInd", E::CdtDbtInd}, {"RvslInd", E::RvslInd}, {"Sts", E::Sts},
    {"BookgDt", E::BookgDt}, {"AcctSvcrRef", E::AcctSvcrRef}, {"NtryRef", E::NtryRef},
    {"NtryDtls", E::NtryDtls}, {"TxDtls", E::TxDtls}, {"Refs", E::Refs}, {"EndToEndId", E::EndToEndId},
    {"AmtDtls", E::AmtDtls}, {"TxAmt", E::TxAmt}, {"RltdPties", E::RltdPties}, {"Dbtr", E::Dbtr},
    {"UltmtDbtr", E::UltmtDbtr}, {"Cdtr", E::Cdtr}, {"Pty", E::Pty}, {"Nm", E::Nm}, {"RmtInf", E::RmtInf},
    {"Ustrd", E::Ustrd}, {"Strd", E::Strd}, {"CdtrRefInf", E::CdtrRefInf}, {"Ref", E::Ref},
};

// libxml2 hands over local names, so the namespace prefix plays no part. The first-character test
// skips strcmp for most table entries.
E element(const xmlChar* name)
{
    const char* n = reinterpret_cast<const char*>(name);
    for (const Elementname& e : elementnamen)
        if (e.text[0] == n[0] && std::strcmp(e.text, n) == 0)
            return e.element;
    return E::Sonst;
}

QString text(const xmlChar* utf8)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8));
}

// Stripped from the root's namespace URI to leave the version, such as camt.053.001.08.
constexpr auto isoVorsatz = QLatin1StringView("urn:iso:std:iso:20022:tech:xsd:");

// The texts the reader takes, each from the element that holds it (and,
// for a status in <Cd> or a date in <Dt>, from within it).
enum class Feld : quint8 {
    Keins, Konto, Betrag, Richtung, Storno, Status, Datum, Bankreferenz, Eintragsreferenz, TeilBetrag,
    TeilBankreferenz, EndToEnd, Auftraggeber, LetzterAuftraggeber, Empfaenger, Zweck
};

// What one transaction of an entry tells.
struct Teil {
    QString betrag;
    // The Ccy attribute of the Amt that gave betrag.
    QString waehrung;
    QString bankreferenz;  // its own AcctSvcrRef
    QString endToEnd;
    QString auftraggeber;
    QString letzterAuftraggeber;
    QString empfaenger;
    // Each non-empty unstructured line and creditor reference, in document order.
    QStringList zweck;
};

struct Eintrag {
    QString betrag;
    QString waehrung;
    // The CdtDbtInd text; only CRDT makes a credit.
    QString richtung;
    // "true" or "1" marks a reversal.
    QString storno;
    QString status;
    // Only the first ten characters, so a DtTm keeps just its date part.
    QString datum;
    QString bankreferenz;
    QString eintragsreferenz;
    // One Teil for each TxDtls directly under NtryDtls of this entry.
    QList<Teil> teile;
};

// "NOTPROVIDED" stands where the payer gave no end-to-end ID.
bool echteEndToEndId(const QString& id)
{
    return !id.isEmpty() && id != u"NOTPROVIDED";
}

// libxml2's SAX parser, fed the whole document at once: no tree is
// built, the wanted texts are collected as they pass. A document type
// declaration stops the parser at once, before its internal subset is read,
// so no entity is ever declared, expanded or fetched; the network is off.
class Leser {
public:
    // Only a reference to the bytes is kept, so they must outlive lies(). CamtLesen uses a
    // temporary Leser, which meets this.
    Leser(const QByteArray& xml, const QString& datei) : xml_(xml), datei_(datei) {}

    CamtAuszug lies()
    {
        // A function-local static, so xmlInitParser runs once per process, on the first read.
        static const bool bereit = [] {
            xmlInitParser();
            return true;
        }();
        Q_UNUSED(bereit);
        xmlSAXHandler sax;
        // Zeroing leaves every callback that is not set null. XML_SAX2_MAGIC makes libxml2 use the
        // namespace-aware startElementNs and endElementNs.
        std::memset(&sax, 0, sizeof sax);
        sax.initialized = XML_SAX2_MAGIC;
        sax.internalSubset = &Leser::dtd;
        sax.startElementNs = &Leser::anfang;
        sax.endElementNs = &Leser::ende;
        sax.characters = &Leser::zeichen;
        // CDATA sections are gathered like ordinary text.
        sax.cdataBlock = &Leser::zeichen;
        sax.serror = &Leser::fehler;
        // The first bytes let the parser find the encoding.
        const int kopf = int(std::min<qsizetype>(xml_.size(), 4));
        // A document shorter than four bytes goes wholly into this first chunk, and the second
        // chunk is then empty.
        ctxt_ = xmlCreatePushParserCtxt(&sax, this, xml_.constData(), kopf, nullptr);
        if (!ctxt_) {
            aus_.fehler = QStringLiteral("Sie lässt sich nicht lesen.");
            return aus_;
        }
        // NONET forbids network loads. NOERROR and NOWARNING stop libxml2's own printing; the
        // first error still reaches fehler through serror.
        xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        // The terminate flag ends the document with this chunk, so the parse is complete when the
        // call returns.
        const int ergebnis = xmlParseChunk(ctxt_, xml_.constData() + kopf, int(xml_.size() - kopf), 1);
        // A reason set by stoppe wins: xmlStopParser makes the parse fail, and without this test
        // that failure would be reported as invalid XML.
        if (aus_.fehler.isEmpty() && (ergebnis != 0 || !ctxt_->wellFormed))
            aus_.fehler = QStringLiteral("Sie ist kein gültiges XML (Zeile %1). (Technische Angabe: %2)")
                              .arg(xmlFehler_.zeile)
                              .arg(xmlFehler_.text.isEmpty() ? QStringLiteral("nicht wohlgeformt") : xmlFehler_.text);
        xmlFreeParserCtxt(ctxt_);
        // With no error, an empty version means no root element was ever started, as with empty
        // input.
        if (aus_.fehler.isEmpty() && aus_.version.isEmpty())
            aus_.fehler = QStringLiteral("Sie enthält kein XML-Dokument.");
        // On any error, no entries are returned, not even those read before the stop.
        if (!aus_.fehler.isEmpty())
            aus_.umsaetze.clear();
        return aus_;
    }

private:
    static Leser& leser(void* ctx) { return *static_cast<Leser*>(ctx); }

    // libxml2 calls this when it reads the DOCTYPE declaration itself, with its name and external
    // identifiers.
    static void dtd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Leser& l = leser(ctx);
        l.stoppe(QStringLiteral(
            "Sie enthält eine Dokumenttypdefinition (DTD). Solche Dateien werden nicht gelesen: eine DTD "
            "kann fremde Dateien einbinden oder mit verschachtelten Entitäten den Rechner lahmlegen."));
    }

    static void fehler(void* ctx, xmlErrorPtr f)
    {
        Leser& l = leser(ctx);
        // Only the first error of level error or worse is kept, with its line; warnings are
        // ignored.
        if (f && f->level >= XML_ERR_ERROR && l.xmlFehler_.text.isEmpty())
            l.xmlFehler_ = {f->line, QString::fromUtf8(f->message).trimmed()};
    }

    static void anfang(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                       int attributanzahl, int, const xmlChar** attribute)
    {
        // Of libxml2's start-element arguments, only the local name, the namespace URI and the
        // attributes are used.
        leser(ctx).beginne(name, uri, attributanzahl, attribute);
    }

    static void ende(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) { leser(ctx).beende(); }

    static void zeichen(void* ctx, const xmlChar* z, int laenge)
    {
        Leser& l = leser(ctx);
        // Text is gathered only while a field is open. It stays raw UTF-8 until the field closes,
        // so a character split across two callbacks is decoded whole.
        if (l.feld_ != Feld::Keins)
            l.gesammelt_.append(reinterpret_cast<const char*>(z), std::size_t(laenge));
    }

    void stoppe(const QString& grund)
    {
        if (aus_.fehler.isEmpty())
            aus_.fehler = grund;
        // Once stopped, libxml2 makes no further callbacks and the parse returns with an error.
        xmlStopParser(ctxt_);
    }

    // The open elements below the root end with `eltern`.
    bool unter(std::initializer_list<E> eltern) const
    {
        // pfad_ never holds the root, so a suffix such as {Stmt, Ntry} compares only the innermost
        // open elements: Ntry is the element just opened's parent, and Stmt is its grandparent.
        if (pfad_.size() < eltern.size())
            return false;
        auto p = pfad_.end() - qsizetype(eltern.size());
        for (const E e : eltern)
            if (*p++ != e)
                return false;
        return true;
    }

    // Somewhere below a transaction of the entry.
    bool inTeil() const
    {
        // The innermost TxDtls decides: its parent must be NtryDtls and its grandparent Ntry.
        for (auto p = pfad_.rbegin(); p != pfad_.rend(); ++p)
            if (*p == E::TxDtls)
                return p + 2 < pfad_.rend() && *(p + 1) == E::NtryDtls && *(p + 2) == E::Ntry;
        return false;
    }

    void pruefeWurzel(const xmlChar* name, const xmlChar* uri)
    {
        const QString ns = uri ? text(uri) : QString();
        const QString version = ns.startsWith(isoVorsatz) ? ns.mid(isoVorsatz.size()) : QString();
        // The root's name is checked before its namespace, so any root other than Document is
        // refused by name.
        if (std::strcmp(reinterpret_cast<const char*>(name), "Document") != 0)
            return stoppe(QStringLiteral("Sie ist kein Kontoauszug im Format camt.053 (ihr Wurzelelement heißt „%1“).")
                              .arg(text(name)));
        // A known version is recorded; another camt.053 version, another ISO message and a foreign
        // or missing namespace each get their own message.
        for (const char* bekannt : camtVersionen)
            if (version == QLatin1StringView(bekannt)) {
                aus_.version = version;
                return;
            }
        if (version.startsWith(u"camt.053."))
            stoppe(QStringLiteral("Sie ist ein Kontoauszug der Version %1; gelesen werden die Versionen "
                                  "camt.053.001.02 und camt.053.001.08.")
                       .arg(version));
        else if (!version.isEmpty())
            stoppe(QStringLiteral("Sie ist eine Nachricht %1, kein Kontoauszug camt.053.").arg(version));
        else
            stoppe((ns.isEmpty() ? QStringLiteral("Sie hat keinen Namensraum")
                                 : QStringLiteral("Sie hat den Namensraum „%1“").arg(ns))
                   + QStringLiteral(" und ist kein Kontoauszug camt.053 (erwartet: %1camt.053.001.02 oder "
                                    "%1camt.053.001.08).")
                         .arg(isoVorsatz));
    }

    // The value of attribute `name`; libxml2 gives each as five pointers,
    // the value running from the fourth to the fifth.
    static QString attribut(int anzahl, const xmlChar** a, const char* name)
    {
        // The value is not terminated, so its length is the difference of the end and start
        // pointers.
        for (int i = 0; i < anzahl; ++i, a += 5)
            if (std::strcmp(reinterpret_cast<const char*>(a[0]), name) == 0)
                return QString::fromUtf8(reinterpret_cast<const char*>(a[3]), qsizetype(a[4] - a[3]));
        return QString();
    }

    void beginne(const xmlChar* name, const xmlChar* uri, int attributanzahl, const xmlChar** attribute)
    {
        // tiefe_ counts the root, while pfad_ leaves it out; beende relies on this when pfad_ is
        // empty.
        ++tiefe_;
        if (tiefe_ == 1)
            return pruefeWurzel(name, uri);
        const E e = element(name);
        // While a field is open, nested elements are not looked up, and their text joins the open
        // field. This is how Sts takes the code inside Cd, and BookgDt the date inside Dt or DtTm.
        if (feld_ == Feld::Keins) {
            feld_ = feldFuer(e);
            if (feld_ != Feld::Keins) {
                feldTiefe_ = tiefe_;
                gesammelt_.clear();
                // Attributes come only with the start tag, so the currency is held until nimm
                // stores it with the amount.
                if (e == E::Amt)
                    waehrung_ = attribut(attributanzahl, attribute, "Ccy");
            }
        }
        // These tests run before e is pushed, so they see e's parent. A new Ntry resets the entry,
        // and each TxDtls adds an empty Teil for the fields that follow.
        if (e == E::Ntry && unter({E::Stmt}))
            eintrag_ = Eintrag();
        else if (e == E::TxDtls && unter({E::Ntry, E::NtryDtls}))
            eintrag_.teile.append(Teil());
        pfad_.push_back(e);
    }

    void beende()
    {
        // A field ends only with the element that opened it, found by its depth.
        if (feld_ != Feld::Keins && tiefe_ == feldTiefe_) {
            nimm(QString::fromUtf8(gesammelt_.data(), qsizetype(gesammelt_.size())).trimmed());
            feld_ = Feld::Keins;
        }
        --tiefe_;
        if (pfad_.empty())
            return;  // the root
        const E e = pfad_.back();
        pfad_.pop_back();
        // After the pop, the path again ends with Ntry's parent, so this matches the test made
        // when the Ntry began.
        if (e == E::Ntry && unter({E::Stmt}))
            schliesseEintrag();
    }

    // What element `e` holds in its place; Keins for everything else.
    Feld feldFuer(E e) const
    {
        // Only the statement account's IBAN is taken; an IBAN in a related party is ignored.
        if (e == E::IBAN && unter({E::Stmt, E::Acct, E::Id}))
            return Feld::Konto;
        // Only direct children of an Ntry under Stmt give the entry's own fields.
        if (unter({E::Stmt, E::Ntry})) {
            switch (e) {
            case E::Amt: return Feld::Betrag;
            case E::CdtDbtInd: return Feld::Richtung;
            case E::RvslInd: return Feld::Storno;
            case E::Sts: return Feld::Status;      // a code of its own (.02) or inside <Cd> (.08)
            case E::BookgDt: return Feld::Datum;   // <Dt> or <DtTm>
            case E::AcctSvcrRef: return Feld::Bankreferenz;
            case E::NtryRef: return Feld::Eintragsreferenz;
            default: return Feld::Keins;
            }
        }
        if (eintrag_.teile.isEmpty() || !inTeil())
            return Feld::Keins;
        // .08 names a transaction's amount twice: directly and among the details.
        if (e == E::Amt && (unter({E::TxDtls}) || unter({E::TxDtls, E::AmtDtls, E::TxAmt})))
            return eintrag_.teile.last().betrag.isEmpty() ? Feld::TeilBetrag : Feld::Keins;
        if (e == E::AcctSvcrRef && unter({E::TxDtls, E::Refs}))
            return Feld::TeilBankreferenz;
        if (e == E::EndToEndId && unter({E::TxDtls, E::Refs}))
            return Feld::EndToEnd;
        // A name counts directly in Dbtr or within its Pty; the same holds for UltmtDbtr and Cdtr
        // below.
        if (e == E::Nm && (unter({E::RltdPties, E::Dbtr}) || unter({E::RltdPties, E::Dbtr, E::Pty})))
            return Feld::Auftraggeber;
        if (e == E::Nm && (unter({E::RltdPties, E::UltmtDbtr}) || unter({E::RltdPties, E::UltmtDbtr, E::Pty})))
            return Feld::LetzterAuftraggeber;
        if (e == E::Nm && (unter({E::RltdPties, E::Cdtr}) || unter({E::RltdPties, E::Cdtr, E::Pty})))
            return Feld::Empfaenger;
        // Unstructured lines and the structured creditor reference both feed the purpose.
        if ((e == E::Ustrd && unter({E::TxDtls, E::RmtInf})) || (e == E::Ref && unter({E::RmtInf, E::Strd, E::CdtrRefInf})))
            return Feld::Zweck;
        return Feld::Keins;
    }

    void nimm(const QString& t)
    {
        Eintrag& e = eintrag_;
        // feldFuer returns the transaction fields only while teile holds a Teil, so teil is set
        // whenever those cases run.
        Teil* teil = e.teile.isEmpty() ? nullptr : &e.teile.last();
        switch (feld_) {
        case Feld::Konto: konto_ = t; break;
        case Feld::Betrag: e.betrag = t; e.waehrung = waehrung_; break;
        case Feld::Richtung: e.richtung = t; break;
        case Feld::Storno: e.storno = t; break;
        case Feld::Status: e.status = t; break;
        case Feld::Datum: e.datum = t.left(10); break;
        case Feld::Bankreferenz: e.bankreferenz = t; break;
        case Feld::Eintragsreferenz: e.eintragsreferenz = t; break;
        case Feld::TeilBetrag: teil->betrag = t; teil->waehrung = waehrung_; break;
        case Feld::TeilBankreferenz: teil->bankreferenz = t; break;
        case Feld::EndToEnd: teil->endToEnd = t; break;
        case Feld::Auftraggeber: teil->auftraggeber = t; break;
        case Feld::LetzterAuftraggeber: teil->letzterAuftraggeber = t; break;
        case Feld::Empfaenger: teil->empfaenger = t; break;
        case Feld::Zweck:
            // Blank lines are dropped, so no double spaces appear when the purpose is joined.
            if (!t.isEmpty())
                teil->zweck.append(t);
            break;
        case Feld::Keins: break;
        }
    }

    // One entry, or one per transaction when a batch entry gives each its amount.
    void schliesseEintrag()
    {
        const Eintrag& e = eintrag_;
        CamtUmsatz basis;
        basis.konto = konto_;
        basis.buchungstag = QDate::fromString(e.datum, Qt::ISODate);
        basis.gutschrift = e.richtung == u"CRDT";
        basis.storno = e.storno == u"true" || e.storno == u"1";
        basis.status = e.status;
        basis.datei = datei_;
        // The date in ISO form, or empty when the file has none or it cannot be read.
        const QString tag = basis.buchungstag.isValid() ? basis.buchungstag.toString(Qt::ISODate) : QString();
        QString referenz;
        // The bank's reference comes first ("A:"), else the entry reference with the date
        // ("N:ref|date"); the date is there because the reference alone may recur.
        if (!e.bankreferenz.isEmpty())
            referenz = u"A:" + e.bankreferenz;
        else if (!e.eintragsreferenz.isEmpty())
            referenz = u"N:" + e.eintragsreferenz + u'|' + tag;
        // An entry is split only when it has more than one transaction and each has its own
        // amount. Three TxDtls, each with an Amt, give three entries; if any lacks an amount, one
        // entry with the entry's amount results.
        const bool einzeln = e.teile.size() > 1
            && std::all_of(e.teile.cbegin(), e.teile.cend(), [](const Teil& t) { return !t.betrag.isEmpty(); });
        if (!einzeln) {
            // value(0) gives an empty Teil when there is none, so names and purpose are then
            // empty.
            const Teil t = e.teile.value(0);
            // A transaction's own references stand in only when it is the single one. With several
            // unsplit transactions, names and purpose still come from the first.
            if (referenz.isEmpty() && !t.bankreferenz.isEmpty() && e.teile.size() == 1)
                referenz = u"A:" + t.bankreferenz;
            if (referenz.isEmpty() && echteEndToEndId(t.endToEnd) && e.teile.size() == 1)
                referenz = u"E:" + t.endToEnd + u'|' + tag;
            fuegeAn(basis, t, e.betrag, e.waehrung, referenz);
            return;
        }
        for (qsizetype i = 0; i < e.teile.size(); ++i) {
            const Teil& t = e.teile[i];
            QString eigene;
            // Own AcctSvcrRef first; else the entry's reference plus '#' and the end-to-end ID or
            // the 1-based position, as in "A:X#E:Y" or "N:R|date#2". It is empty when neither
            // exists.
            if (!t.bankreferenz.isEmpty())
                eigene = u"A:" + t.bankreferenz;
            else if (!referenz.isEmpty())
                eigene = referenz + u'#'
                    + (echteEndToEndId(t.endToEnd) ? QString(u"E:" + t.endToEnd) : QString::number(i + 1));
            // A transaction without its own currency takes the entry's.
            fuegeAn(basis, t, t.betrag, t.waehrung.isEmpty() ? e.waehrung : t.waehrung, eigene);
        }
    }

    // Taken by value, so each call starts from its own copy of basis.
    void fuegeAn(CamtUmsatz u, const Teil& t, const QString& betrag, const QString& waehrung,
                 const QString& referenz)
    {
        u.betrag = betrag;
        // Empty when the written amount is not exact to the cent.
        u.cent = centAusBetrag(betrag);
        u.waehrung = waehrung;
        u.referenz = referenz;
        // The debtor, then the ultimate debtor, leaving out empty names.
        for (const QString& name : {t.auftraggeber, t.letzterAuftraggeber})
            if (!name.isEmpty())
                u.auftraggeber.append(name);
        u.empfaenger = t.empfaenger;
        u.verwendungszweck = t.zweck.join(u' ');
        aus_.umsaetze.append(std::move(u));
    }

    const QByteArray& xml_;
    QString datei_;
    xmlParserCtxtPtr ctxt_ = nullptr;
    CamtAuszug aus_;
    // The line and message of the first libxml2 error, used when nothing else has set fehler.
    struct {
        int zeile = 0;
        QString text;
    } xmlFehler_;
    int tiefe_ = 0;
    std::vector<E> pfad_;
    Feld feld_ = Feld::Keins;  // the text being collected
    // The depth of the element that opened the field.
    int feldTiefe_ = 0;
    std::string gesammelt_;
    // The Ccy of the last Amt that opened a field.
    QString waehrung_;
    // Kept across entries, so each entry takes the IBAN read before it.
    QString konto_;
    // The entry being read; it is reset at each Ntry under Stmt.
    Eintrag eintrag_;
};

}  // namespace

CamtAuszug CamtLesen(const QByteArray& xml, const QString& datei)
{
    return Leser(xml, datei).lies();
}

std::optional<qint64> centAusBetrag(QStringView betrag)
{
    // Only digits and at most one point are accepted, with no sign: "-5", ".5" and "12." all give
    // nothing.
    const QStringView t = betrag.trimmed();
    const qsizetype punkt = t.indexOf(u'.');
    const QStringView ganz = punkt < 0 ? t : t.left(punkt);
    const QStringView bruch = punkt < 0 ? QStringView() : t.mid(punkt + 1);
    // At most 15 integer digits keeps cent * 100 well inside qint64.
    if (ganz.isEmpty() || ganz.size() > 15 || (punkt >= 0 && bruch.isEmpty()))
        return std::nullopt;
    qint64 cent = 0;
    for (const QChar c : ganz) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        cent = cent * 10 + c.digitValue();
    }
    for (qsizetype i = 0; i < bruch.size(); ++i) {
        const QChar c = bruch[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Decimals after the second must be zeros: "1.500" gives 150, "1.005" gives nothing.
        if (i >= 2 && c != u'0')
            return std::nullopt;
    }
    // "1234.5" gives 1234 * 100 + 5 * 10 = 123450.
    cent = cent * 100 + (bruch.size() > 0 ? bruch[0].digitValue() * 10 : 0)
         + (bruch.size() > 1 ? bruch[1].digitValue() : 0);
    return cent;
}
