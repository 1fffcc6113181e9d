#include "platform/richtext/Vorlagenseiten.h"

#include "platform/richtext/Satzkopie.h"
#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextFrame>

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

// One copy filled as RtfDokument fills it in the document: a value takes the
// format of the last character of the word it replaces, and a line break in
// it begins a paragraph of the format of the one it stands in, without its
// page break. The empty last paragraph of a copy that another follows is
// where the next one begins, so it is no paragraph of its own.
Tabellenzeilen::Zelle fuelle(const Muster& m, const RtfDokument::Ersetzungen& woerter, bool letzte)
{
    QString suchtext = m.suchtext;
    QString text = m.text;
    QList<int> art = m.art;
    std::vector<Absatzform> neue;
    const auto form = [&](int a) -> const Absatzform& {
        const auto i = std::size_t(-1 - a);
        return i < m.absaetze.size() ? m.absaetze[i] : neue[i - m.absaetze.size()];
    };
    for (const RtfDokument::Treffer& t : RtfDokument::findeWoerter(suchtext, 0, woerter, true)) {
        // (a word holds no paragraph end, which the text marks as U+2029)
        const int zeichen = qMax(0, art[t.position + t.laenge - 1]);
        QList<int> werte(t.eingefuegt.size(), zeichen);
        for (qsizetype i = 0; i < t.eingefuegt.size(); ++i) {
            if (t.eingefuegt[i] != QChar::ParagraphSeparator)
                continue;
            int absatz = -1;
            for (qsizetype p = t.position - 1; p >= 0 && absatz == -1; --p) {
                if (art[p] < 0)
                    absatz = art[p];
            }
            Absatzform neu = form(absatz);
            neu.format.clearProperty(QTextFormat::PageBreakPolicy);
            neu.zeichen = m.zeichen[std::size_t(zeichen)];
            neue.push_back(std::move(neu));
            werte[i] = -int(m.absaetze.size() + neue.size());
        }
        text.replace(t.position, t.laenge, t.eingefuegt);
        art.remove(t.position, t.laenge);
        art.insert(t.position, werte.size(), 0);
        std::copy(werte.cbegin(), werte.cend(), art.begin() + t.position);
    }

    Tabellenzeilen::Zelle zelle;
    int absatz = -1;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (art[i] >= 0)
            continue;
        const Absatzform& f = form(absatz);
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
    if (!letzte && zelle.absaetze.size() > 1 && zelle.absaetze.last().text.isEmpty())
        zelle.absaetze.removeLast();
    return zelle;
}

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
    const auto muster = std::make_shared<const Muster>(std::move(*gelesen));

    auto bild = Satzkopie::leer(*erste.dokument());
    auto* zeilen = new Tabellenzeilen(bild.get());
    auto spalte = std::make_shared<Tabellenzeilen::Form>();
    spalte->spalten = {masse::mmAlsPixel(m_seite.papierMm.width() - m_seite.raenderMm.left() - m_seite.raenderMm.right())};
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
            [muster, woerter = m_eintraege[i], letzte] { return QList{fuelle(*muster, woerter, letzte)}; }, true);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), Tabellenzeilen::zeichenformat());
    }
    cursor.endEditBlock();
    bild->documentLayout()->registerHandler(Tabellenzeilen::objekttyp, zeilen);
    return bild;
}
