#include "platform/richtext/Vorlagenseiten.h"

#include "platform/richtext/Satzkopie.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextFrame>

#include <numeric>
#include <optional>

namespace {

struct Absatzform {
    QTextBlockFormat format;
    QTextCharFormat zeichen;  // for an empty paragraph
};

// The template as its first copy stands in the list: its text as
// RtfDokument::ersetzeAlle searches it, the same with its signs as they
// are, and for every sign its format: a character's as an index into
// `zeichen`, a paragraph end's (of the paragraph it begins) as -1 - an
// index into `absaetze`, whose first entry is the first paragraph's.
struct Muster {
    QString suchtext;
    QString text;
    QList<int> art;
    std::vector<QTextCharFormat> zeichen;
    std::vector<Absatzform> absaetze;
};

bool alsZeileGleich(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    return !block.textList() && !block.text().contains(QChar::ObjectReplacementCharacter)
           && f.pageBreakPolicy() == QTextFormat::PageBreak_Auto && !f.hasProperty(QTextFormat::BackgroundBrush)
           && f.layoutDirection() != Qt::RightToLeft;
}

std::optional<Muster> musterVon(const QTextDocument& dokument)
{
    if (!dokument.rootFrame()->childFrames().isEmpty() || dokument.begin().length() == 1)
        return std::nullopt;
    Muster m;
    QHash<int, int> formatNr;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        if (!alsZeileGleich(block))
            return std::nullopt;
        m.absaetze.push_back({block.blockFormat(), Satzkopie::zeilenformat(block.charFormat())});
        if (block != dokument.begin())
            m.art.append(-int(m.absaetze.size()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            auto nr = formatNr.find(teil.charFormatIndex());
            if (nr == formatNr.end()) {
                nr = formatNr.insert(teil.charFormatIndex(), int(m.zeichen.size()));
                m.zeichen.push_back(Satzkopie::zeilenformat(teil.charFormat()));
            }
            m.text += teil.text();
            m.art.append(QList<int>(teil.length(), *nr));
        }
        m.text += QChar::ParagraphSeparator;
    }
    // The end of the last paragraph begins none.
    m.absaetze.push_back(m.absaetze.back());
    m.art.append(-int(m.absaetze.size()));
    m.suchtext = m.text;
    m.suchtext.replace(QChar::Nbsp, u' ');
    return m;
}

// The form of paragraph `art` (< 0, as Muster::art marks paragraph ends):
// the template's, or one that a line break in a value began.
const Absatzform& absatzform(const Muster& m, const std::vector<Absatzform>& neue, int art)
{
    const auto i = std::size_t(-1 - art);
    return i < m.absaetze.size() ? m.absaetze[i] : neue[i - m.absaetze.size()];
}

// A copy's text with the format of every sign as in Muster, and the forms
// of the paragraphs that line breaks in its values began.
struct Gefuellt {
    QString text;
    QList<int> art;
    std::vector<Absatzform> neue;
};

// One copy filled as RtfDokument fills it in the document: a value takes the
// format of the last character of the word it replaces, and a line break in
// it begins a paragraph of the format of the one it stands in, without its
// page break.
Gefuellt ersetze(const Muster& m, const RtfDokument::Ersetzungen& woerter)
{
    QString suchtext = m.suchtext;
    Gefuellt g{m.text, m.art, {}};
    for (const RtfDokument::Treffer& t : RtfDokument::findeWoerter(suchtext, 0, woerter, true)) {
        // (a word holds no paragraph end, which the text marks as U+2029)
        const int zeichen = qMax(0, g.art[t.position + t.laenge - 1]);
        QList<int> werte(t.eingefuegt.size(), zeichen);
        for (qsizetype i = 0; i < t.eingefuegt.size(); ++i) {
            if (t.eingefuegt[i] != QChar::ParagraphSeparator)
                continue;
            int absatz = -1;
            for (qsizetype p = t.position - 1; p >= 0 && absatz == -1; --p) {
                if (g.art[p] < 0)
                    absatz = g.art[p];
            }
            Absatzform neu = absatzform(m, g.neue, absatz);
            neu.format.clearProperty(QTextFormat::PageBreakPolicy);
            neu.zeichen = m.zeichen[std::size_t(zeichen)];
            g.neue.push_back(std::move(neu));
            werte[i] = -int(m.absaetze.size() + g.neue.size());
        }
        g.text.replace(t.position, t.laenge, t.eingefuegt);
        g.art.remove(t.position, t.laenge);
        g.art.insert(t.position, werte.size(), 0);
        std::copy(werte.cbegin(), werte.cend(), g.art.begin() + t.position);
    }
    return g;
}

// A copy's paragraphs.
Tabellenzeilen::Zelle zelle(const Muster& m, const Gefuellt& g)
{
    const QString& text = g.text;
    const QList<int>& art = g.art;
    Tabellenzeilen::Zelle zelle;
    int absatz = -1;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (art[i] >= 0)
            continue;
        const Absatzform& f = absatzform(m, g.neue, absatz);
        Tabellenzeilen::Absatz a{text.mid(anfang, i - anfang), {}, f.format, f.zeichen};
        for (qsizetype s = anfang; s < i;) {
            qsizetype e = s + 1;
            while (e < i && art[e] == art[s])
                ++e;
            a.formate.append({int(s - anfang), int(e - s), m.zeichen[std::size_t(art[s])]});
            s = e;
        }
        zelle.absaetze.append(std::move(a));
        absatz = art[i];
        anfang = i + 1;
    }
    return zelle;
}

// The empty last paragraph of a copy that another follows is where the next
// one begins, so it is no paragraph of its own.
Tabellenzeilen::Zelle schliesse(Tabellenzeilen::Zelle zelle, bool letzte)
{
    if (!letzte && zelle.absaetze.size() > 1 && zelle.absaetze.last().text.isEmpty())
        zelle.absaetze.removeLast();
    return zelle;
}

// Where the words of a copy go when its values bring no first sign of a
// word and no line break: then no value begins a word, and the words are
// found where they are found with any other such values, as long as the
// same values are empty (the text around an empty one joins). Found once
// for each such pattern, with a stand-in sign for each value that is not
// empty. A word that begins in the template a few signs before a value
// might go on in it: where that can be, the value must not begin with a
// sign that a word holds after its first.
class Fuellplan {
public:
    static std::optional<Fuellplan> fuer(const Muster& m, const RtfDokument::Ersetzungen& woerter)
    {
        if (woerter.size() > anzahlStellvertreter)
            return std::nullopt;
        Fuellplan p;
        RtfDokument::Ersetzungen stellvertreter;
        qsizetype laengstes = 0;
        for (qsizetype k = 0; k < woerter.size(); ++k) {
            const auto& [wort, wert] = woerter[k];
            const QString gefaltet = RtfDokument::gefaltet(wort);
            p.m_woerter.append(wort);
            p.m_leer.append(wert.isEmpty());
            p.m_anfaenge += gefaltet.first(qMin<qsizetype>(1, gefaltet.size()));
            p.m_weiter += gefaltet.mid(1);
            laengstes = qMax(laengstes, gefaltet.size());
            stellvertreter.append({wort, wert.isEmpty() ? QString() : QString(stellvertreterFuer(k))});
        }
        const auto stellvertretend = [](QChar c) {
            return c.unicode() >= ersterStellvertreter && c.unicode() < ersterStellvertreter + anzahlStellvertreter;
        };
        if (std::any_of(m.text.begin(), m.text.end(), stellvertretend)
            || std::any_of(p.m_weiter.begin(), p.m_weiter.end(), stellvertretend))
            return std::nullopt;

        // Where each word found stood in the template, and what it became.
        QString text = m.suchtext;
        const std::vector<RtfDokument::Treffer> treffer = RtfDokument::findeWoerter(text, 0, stellvertreter, true);
        QList<qsizetype> herkunft(m.text.size());
        std::iota(herkunft.begin(), herkunft.end(), 0);
        QList<int> gewicht(m.text.size(), 1);  // signs between a first sign and a value, at the least
        std::vector<qsizetype> vorkommen;      // where each word found began in the template
        for (const RtfDokument::Treffer& t : treffer) {
            const qsizetype von = herkunft[t.position], bis = herkunft[t.position + t.laenge - 1];
            if (von < 0 || bis < 0)
                return std::nullopt;
            std::fill(gewicht.begin() + von, gewicht.begin() + bis + 1, 0);
            if (!t.eingefuegt.isEmpty())
                gewicht[von] = 1;
            vorkommen.push_back(von);
            herkunft.remove(t.position, t.laenge);
            herkunft.insert(t.position, t.eingefuegt.size(), -qsizetype(vorkommen.size()));
        }
        const Gefuellt gefuellt = ersetze(m, stellvertreter);
        const QString vorlage = RtfDokument::gefaltet(m.suchtext);
        for (qsizetype i = 0; i < gefuellt.text.size(); ++i) {
            if (!stellvertretend(gefuellt.text[i]))
                continue;
            // a first sign close enough before the value in the template,
            // whatever was replaced between them
            bool nah = false;
            qsizetype abstand = 0;
            for (qsizetype j = vorkommen[std::size_t(-1 - herkunft[i])] - 1;
                 j >= 0 && abstand < laengstes - 1 && vorlage[j] != QChar::ParagraphSeparator && !nah; --j) {
                nah = p.m_anfaenge.contains(vorlage[j]);
                abstand += gewicht[j];
            }
            p.m_stellen.push_back({gefuellt.text[i].unicode() - ersterStellvertreter, nah});
        }
        // The paragraphs with a stand-in for every value, and where they are.
        p.m_vorlage = zelle(m, gefuellt);
        p.m_zuletzt.resize(std::size_t(p.m_vorlage.absaetze.size()));
        for (const Tabellenzeilen::Absatz& a : std::as_const(p.m_vorlage.absaetze)) {
            p.m_werte.emplace_back();
            for (qsizetype i = 0; i < a.text.size(); ++i) {
                if (stellvertretend(a.text[i]))
                    p.m_werte.back().push_back({i, a.text[i].unicode() - ersterStellvertreter});
            }
        }
        return p;
    }

    bool passt(const RtfDokument::Ersetzungen& woerter) const
    {
        if (woerter.size() != m_woerter.size())
            return false;
        for (qsizetype k = 0; k < woerter.size(); ++k) {
            const auto& [wort, wert] = woerter[k];
            if (wort != m_woerter[k] || wert.isEmpty() != m_leer[k])
                return false;
            for (const QChar c : wert) {
                if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || m_anfaenge.contains(gesucht(c)))
                    return false;
            }
        }
        for (const Stelle& s : m_stellen) {
            if (!s.nah)
                continue;
            if (m_weiter.contains(gesucht(woerter[s.wort].second.front())))
                return false;
        }
        return true;
    }

    // The paragraphs of the template with the values in place of their
    // stand-ins, each in its range of formats, which grows by its length.
    Tabellenzeilen::Zelle fuelle(const RtfDokument::Ersetzungen& woerter) const
    {
        Tabellenzeilen::Zelle z;
        z.absaetze.reserve(m_vorlage.absaetze.size());
        for (qsizetype n = 0; n < m_vorlage.absaetze.size(); ++n) {
            const Tabellenzeilen::Absatz& vorlage = m_vorlage.absaetze[n];
            const std::vector<Wert>& werte = m_werte[std::size_t(n)];
            if (werte.empty()) {
                z.absaetze.append(vorlage);
                continue;
            }
            // (most paragraphs of a list hold the same values copy after copy)
            Zuletzt& zuletzt = m_zuletzt[std::size_t(n)];
            bool gleich = zuletzt.werte.size() == qsizetype(werte.size());
            for (std::size_t i = 0; gleich && i < werte.size(); ++i)
                gleich = woerter[werte[i].wort].second == zuletzt.werte[qsizetype(i)];
            if (gleich) {
                z.absaetze.append(zuletzt.absatz);
                continue;
            }
            Tabellenzeilen::Absatz a{{}, vorlage.formate, vorlage.format, vorlage.zeichen};
            qsizetype laenge = vorlage.text.size();
            for (const Wert& w : werte)
                laenge += woerter[w.wort].second.size() - 1;
            a.text.reserve(laenge);
            qsizetype von = 0;
            for (const Wert& w : werte) {
                a.text += QStringView(vorlage.text).mid(von, w.position - von);
                a.text += woerter[w.wort].second;
                von = w.position + 1;
            }
            a.text += QStringView(vorlage.text).mid(von);
            auto wert = werte.cbegin();
            int mehr = 0;  // signs the values before the range added
            for (QTextLayout::FormatRange& r : a.formate) {
                const int ende = r.start + r.length;
                r.start += mehr;
                for (; wert != werte.cend() && wert->position < ende; ++wert)
                    mehr += int(woerter[wert->wort].second.size()) - 1;
                r.length = ende + mehr - r.start;
            }
            zuletzt.werte.clear();
            for (const Wert& w : werte)
                zuletzt.werte.append(woerter[w.wort].second);
            zuletzt.absatz = a;
            z.absaetze.append(std::move(a));
        }
        return z;
    }

private:
    // A sign of a value as the words are looked for in it.
    static QChar gesucht(QChar c) { return c == QChar::Nbsp ? QChar(u' ') : RtfDokument::gefaltet(c); }

    static constexpr char16_t ersterStellvertreter = 0xe000;  // private use
    static constexpr qsizetype anzahlStellvertreter = 0x1000;
    static QChar stellvertreterFuer(qsizetype k) { return QChar(char16_t(ersterStellvertreter + k)); }

    struct Stelle {
        qsizetype wort;
        bool nah;  // a word may run on into the value
    };
    struct Wert {
        qsizetype position;  // of the stand-in in its paragraph
        qsizetype wort;
    };
    QStringList m_woerter;
    QList<bool> m_leer;
    QString m_anfaenge;  // the words' first signs, folded
    QString m_weiter;    // and the signs after them
    std::vector<Stelle> m_stellen;
    Tabellenzeilen::Zelle m_vorlage;
    std::vector<std::vector<Wert>> m_werte;  // by paragraph of m_vorlage
    // Each paragraph as last filled, and with what.
    struct Zuletzt {
        QStringList werte;
        Tabellenzeilen::Absatz absatz;
    };
    mutable std::vector<Zuletzt> m_zuletzt;
};

// The template and the plans of its copies, made as the rows are filled.
struct Fuellung {
    Muster muster;
    std::vector<Fuellplan> plaene;
    static constexpr std::size_t hoechstensPlaene = 64;

    Tabellenzeilen::Zelle fuelle(const RtfDokument::Ersetzungen& woerter, bool letzte)
    {
        for (const Fuellplan& plan : plaene) {
            if (plan.passt(woerter))
                return schliesse(plan.fuelle(woerter), letzte);
        }
        if (plaene.size() < hoechstensPlaene) {
            if (std::optional<Fuellplan> plan = Fuellplan::fuer(muster, woerter); plan && plan->passt(woerter)) {
                plaene.push_back(std::move(*plan));
                return schliesse(plaene.back().fuelle(woerter), letzte);
            }
        }
        return schliesse(zelle(muster, ersetze(muster, woerter)), letzte);
    }
};

}  // namespace

Vorlagenseiten::Vorlagenseiten(const RtfDokument& vorlage) : m_baustein(vorlage), m_seite(vorlage.seite()) {}

void Vorlagenseiten::fuegeHinzu(RtfDokument::Ersetzungen woerter)
{
    m_eintraege.push_back(std::move(woerter));
}

void Vorlagenseiten::schreibeIn(RtfDokument& ziel) const
{
    ziel.setzeSeite(m_seite);
    ziel.dokument()->setUndoRedoEnabled(false);
    // All in one edit: after each edit QTextDocument looks through the whole
    // document again.
    QTextCursor eineAenderung(ziel.dokument());
    eineAenderung.beginEditBlock();
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        ziel.anhaengenZumFuellen(m_baustein, i > 0);
        ziel.ersetzeAlle(m_eintraege[i], true);
    }
    eineAenderung.endEditBlock();
}

std::unique_ptr<QTextDocument> Vorlagenseiten::druckbild() const
{
    // The template as the document takes it in, formats and all.
    RtfDokument erste;
    erste.dokument()->setUndoRedoEnabled(false);
    erste.anhaengenZumFuellen(m_baustein, false);
    std::optional<Muster> gelesen = musterVon(*erste.dokument());
    if (!gelesen)
        return nullptr;
    const auto fuellung = std::make_shared<Fuellung>(Fuellung{std::move(*gelesen), {}});

    auto bild = Satzkopie::leer(*erste.dokument());
    auto* zeilen = new Tabellenzeilen(bild.get());
    auto spalte = std::make_shared<Tabellenzeilen::Form>();
    spalte->spalten = {masse::mmAlsPixel(m_seite.papierMm.width() - m_seite.raenderMm.left() - m_seite.raenderMm.right())};
    // No page yet: Qt lays a document out as soon as its layout is made,
    // and the viewer gives it its page.
    bild->setPageSize(QSizeF(0, 0));
    bild->documentLayout()->registerHandler(Tabellenzeilen::objekttyp, zeilen);
    QTextBlockFormat neueSeite;
    neueSeite.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor cursor(bild.get());
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(neueSeite, QTextCharFormat());
        const bool letzte = i + 1 == m_eintraege.size();
        zeilen->neueZeile(
            cursor.position(), spalte,
            [fuellung, woerter = m_eintraege[i], letzte] {
                return QList{fuellung->fuelle(woerter, letzte)};
            },
            true);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), Tabellenzeilen::zeichenformat());
    }
    cursor.endEditBlock();
    return bild;
}
