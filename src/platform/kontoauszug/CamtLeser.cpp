#include "CamtLeser.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The elements the reader looks at; every other one is Sonst.
enum class E : quint8 {
    Sonst, Stmt, Acct, Id, IBAN, Ntry, Amt, CdtDbtInd, RvslInd, Sts, BookgDt, AcctSvcrRef, NtryRef, NtryDtls,
    TxDtls, Refs, EndToEndId, AmtDtls, TxAmt, RltdPties, Dbtr, UltmtDbtr, Cdtr, Pty, Nm, RmtInf, Ustrd, Strd,
    CdtrRefInf, Ref
};

struct Elementname {
    std::u16string_view text;
    E element;
};

constexpr Elementname elementnamen[] = {
    {u"Stmt", E::Stmt}, {u"Acct", E::Acct}, {u"Id", E::Id}, {u"IBAN", E::IBAN}, {u"Ntry", E::Ntry},
    {u"Amt", E::Amt}, {u"CdtDbtInd", E::CdtDbtInd}, {u"RvslInd", E::RvslInd}, {u"Sts", E::Sts},
    {u"BookgDt", E::BookgDt}, {u"AcctSvcrRef", E::AcctSvcrRef}, {u"NtryRef", E::NtryRef},
    {u"NtryDtls", E::NtryDtls}, {u"TxDtls", E::TxDtls}, {u"Refs", E::Refs}, {u"EndToEndId", E::EndToEndId},
    {u"AmtDtls", E::AmtDtls}, {u"TxAmt", E::TxAmt}, {u"RltdPties", E::RltdPties}, {u"Dbtr", E::Dbtr},
    {u"UltmtDbtr", E::UltmtDbtr}, {u"Cdtr", E::Cdtr}, {u"Pty", E::Pty}, {u"Nm", E::Nm}, {u"RmtInf", E::RmtInf},
    {u"Ustrd", E::Ustrd}, {u"Strd", E::Strd}, {u"CdtrRefInf", E::CdtrRefInf}, {u"Ref", E::Ref},
};

E element(QStringView name)
{
    for (const Elementname& n : elementnamen)
        if (name == QStringView(n.text.data(), qsizetype(n.text.size())))
            return n.element;
    return E::Sonst;
}

constexpr auto isoVorsatz = QLatin1StringView("urn:iso:std:iso:20022:tech:xsd:");

// What one transaction of an entry tells.
struct Teil {
    QString betrag;
    QString waehrung;
    QString bankreferenz;  // its own AcctSvcrRef
    QString endToEnd;
    QString auftraggeber;
    QString letzterAuftraggeber;
    QString empfaenger;
    QStringList zweck;
};

struct Eintrag {
    QString betrag;
    QString waehrung;
    QString richtung;
    QString storno;
    QString status;
    QString datum;
    QString bankreferenz;
    QString eintragsreferenz;
    QList<Teil> teile;
};

// "NOTPROVIDED" stands where the payer gave no end-to-end ID.
bool echteEndToEndId(const QString& id)
{
    return !id.isEmpty() && id != u"NOTPROVIDED";
}

class Leser {
public:
    Leser(const QByteArray& xml, const QString& datei) : xml_(xml), datei_(datei) {}

    CamtAuszug lies()
    {
        while (!xml_.atEnd() && aus_.fehler.isEmpty()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::DTD:
                aus_.fehler = QStringLiteral(
                    "Sie enthält eine Dokumenttypdefinition (DTD). Solche Dateien werden nicht gelesen: eine DTD "
                    "kann fremde Dateien einbinden oder mit verschachtelten Entitäten den Rechner lahmlegen.");
                break;
            case QXmlStreamReader::StartElement:
                beginne();
                break;
            case QXmlStreamReader::EndElement:
                beende();
                break;
            default:
                break;
            }
        }
        if (aus_.fehler.isEmpty() && xml_.hasError())
            aus_.fehler = QStringLiteral("Sie ist kein gültiges XML (Zeile %1). (Technische Angabe: %2)")
                              .arg(xml_.lineNumber())
                              .arg(xml_.errorString());
        if (aus_.fehler.isEmpty() && aus_.version.isEmpty())
            aus_.fehler = QStringLiteral("Sie enthält kein XML-Dokument.");
        if (!aus_.fehler.isEmpty())
            aus_.umsaetze.clear();
        return aus_;
    }

private:
    // The open elements below the root end with `eltern`.
    bool unter(std::initializer_list<E> eltern) const
    {
        if (pfad_.size() < eltern.size())
            return false;
        auto p = pfad_.end() - qsizetype(eltern.size());
        for (const E e : eltern)
            if (*p++ != e)
                return false;
        return true;
    }

    QString text() { return xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); }

    void pruefeWurzel()
    {
        const QString ns = xml_.namespaceUri().toString();
        const QString version = ns.startsWith(isoVorsatz) ? ns.mid(isoVorsatz.size()) : QString();
        if (xml_.name() != u"Document") {
            aus_.fehler = QStringLiteral("Sie ist kein Kontoauszug im Format camt.053 (ihr Wurzelelement heißt „%1“).")
                              .arg(xml_.name());
            return;
        }
        for (const char* bekannt : camtVersionen)
            if (version == QLatin1StringView(bekannt)) {
                aus_.version = version;
                return;
            }
        if (version.startsWith(u"camt.053."))
            aus_.fehler = QStringLiteral("Sie ist ein Kontoauszug der Version %1; gelesen werden die Versionen "
                                         "camt.053.001.02 und camt.053.001.08.")
                              .arg(version);
        else if (!version.isEmpty())
            aus_.fehler = QStringLiteral("Sie ist eine Nachricht %1, kein Kontoauszug camt.053.").arg(version);
        else
            aus_.fehler = QStringLiteral("Sie hat den Namensraum „%1“ und ist kein Kontoauszug camt.053 "
                                         "(erwartet: %2camt.053.001.02 oder %2camt.053.001.08).")
                              .arg(ns, isoVorsatz);
    }

    void beginne()
    {
        if (!wurzelGelesen_) {
            wurzelGelesen_ = true;
            pruefeWurzel();
            return;
        }
        const E e = element(xml_.name());
        if (blatt(e))
            return;
        if (e == E::Ntry && unter({E::Stmt}))
            eintrag_ = Eintrag();
        else if (e == E::TxDtls && unter({E::Ntry, E::NtryDtls}))
            eintrag_.teile.append(Teil());
        pfad_.push_back(e);
    }

    void beende()
    {
        if (pfad_.empty())
            return;  // the root
        const E e = pfad_.back();
        pfad_.pop_back();
        if (e == E::Ntry && unter({E::Stmt}))
            schliesseEintrag();
    }

    // Reads the text of an element the reader wants; false for any other.
    bool blatt(E e)
    {
        if (e == E::IBAN && unter({E::Stmt, E::Acct, E::Id})) {
            konto_ = text();
            return true;
        }
        if (unter({E::Stmt, E::Ntry}))
            return eintragsblatt(e);
        return inTeil() && teilblatt(e);
    }

    // Somewhere below a transaction of the entry.
    bool inTeil() const
    {
        for (auto p = pfad_.rbegin(); p != pfad_.rend(); ++p)
            if (*p == E::TxDtls)
                return p + 2 < pfad_.rend() && *(p + 1) == E::NtryDtls && *(p + 2) == E::Ntry;
        return false;
    }

    bool eintragsblatt(E e)
    {
        switch (e) {
        case E::Amt:
            eintrag_.waehrung = xml_.attributes().value(QStringLiteral("Ccy")).toString();
            eintrag_.betrag = text();
            return true;
        case E::CdtDbtInd:
            eintrag_.richtung = text();
            return true;
        case E::RvslInd:
            eintrag_.storno = text();
            return true;
        case E::Sts:  // a code of its own (.02) or inside <Cd> (.08)
            eintrag_.status = text();
            return true;
        case E::BookgDt:  // <Dt> or <DtTm>
            eintrag_.datum = text().left(10);
            return true;
        case E::AcctSvcrRef:
            eintrag_.bankreferenz = text();
            return true;
        case E::NtryRef:
            eintrag_.eintragsreferenz = text();
            return true;
        default:
            return false;
        }
    }

    bool teilblatt(E e)
    {
        if (eintrag_.teile.isEmpty())
            return false;
        Teil& t = eintrag_.teile.last();
        if (e == E::Amt && (unter({E::TxDtls}) || unter({E::TxDtls, E::AmtDtls, E::TxAmt}))) {
            if (t.betrag.isEmpty()) {  // .08 names it twice: directly and among the details
                t.waehrung = xml_.attributes().value(QStringLiteral("Ccy")).toString();
                t.betrag = text();
            } else {
                xml_.skipCurrentElement();
            }
            return true;
        }
        if (e == E::AcctSvcrRef && unter({E::TxDtls, E::Refs})) {
            t.bankreferenz = text();
            return true;
        }
        if (e == E::EndToEndId && unter({E::TxDtls, E::Refs})) {
            t.endToEnd = text();
            return true;
        }
        if (e == E::Nm && (unter({E::RltdPties, E::Dbtr}) || unter({E::RltdPties, E::Dbtr, E::Pty}))) {
            t.auftraggeber = text();
            return true;
        }
        if (e == E::Nm && (unter({E::RltdPties, E::UltmtDbtr}) || unter({E::RltdPties, E::UltmtDbtr, E::Pty}))) {
            t.letzterAuftraggeber = text();
            return true;
        }
        if (e == E::Nm && (unter({E::RltdPties, E::Cdtr}) || unter({E::RltdPties, E::Cdtr, E::Pty}))) {
            t.empfaenger = text();
            return true;
        }
        if ((e == E::Ustrd && unter({E::TxDtls, E::RmtInf}))
            || (e == E::Ref && unter({E::RmtInf, E::Strd, E::CdtrRefInf}))) {
            if (const QString zeile = text(); !zeile.isEmpty())
                t.zweck.append(zeile);
            return true;
        }
        return false;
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
        const QString tag = basis.buchungstag.isValid() ? basis.buchungstag.toString(Qt::ISODate) : QString();
        QString referenz;
        if (!e.bankreferenz.isEmpty())
            referenz = u"A:" + e.bankreferenz;
        else if (!e.eintragsreferenz.isEmpty())
            referenz = u"N:" + e.eintragsreferenz + u'|' + tag;
        const bool einzeln = e.teile.size() > 1
            && std::all_of(e.teile.cbegin(), e.teile.cend(), [](const Teil& t) { return !t.betrag.isEmpty(); });
        if (!einzeln) {
            const Teil t = e.teile.value(0);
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
            if (!t.bankreferenz.isEmpty())
                eigene = u"A:" + t.bankreferenz;
            else if (!referenz.isEmpty())
                eigene = referenz + u'#'
                    + (echteEndToEndId(t.endToEnd) ? QString(u"E:" + t.endToEnd) : QString::number(i + 1));
            fuegeAn(basis, t, t.betrag, t.waehrung.isEmpty() ? e.waehrung : t.waehrung, eigene);
        }
    }

    void fuegeAn(CamtUmsatz u, const Teil& t, const QString& betrag, const QString& waehrung,
                 const QString& referenz)
    {
        u.betrag = betrag;
        u.cent = centAusBetrag(betrag);
        u.waehrung = waehrung;
        u.referenz = referenz;
        for (const QString& name : {t.auftraggeber, t.letzterAuftraggeber})
            if (!name.isEmpty())
                u.auftraggeber.append(name);
        u.empfaenger = t.empfaenger;
        u.verwendungszweck = t.zweck.join(u' ');
        aus_.umsaetze.append(std::move(u));
    }

    QXmlStreamReader xml_;
    QString datei_;
    CamtAuszug aus_;
    bool wurzelGelesen_ = false;
    std::vector<E> pfad_;
    QString konto_;
    Eintrag eintrag_;
};

}  // namespace

CamtAuszug CamtLesen(const QByteArray& xml, const QString& datei)
{
    return Leser(xml, datei).lies();
}

std::optional<qint64> centAusBetrag(QStringView betrag)
{
    const QStringView t = betrag.trimmed();
    const qsizetype punkt = t.indexOf(u'.');
    const QStringView ganz = punkt < 0 ? t : t.left(punkt);
    const QStringView bruch = punkt < 0 ? QStringView() : t.mid(punkt + 1);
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
        if (i >= 2 && c != u'0')
            return std::nullopt;
    }
    cent = cent * 100 + (bruch.size() > 0 ? bruch[0].digitValue() * 10 : 0)
         + (bruch.size() > 1 ? bruch[1].digitValue() : 0);
    return cent;
}
