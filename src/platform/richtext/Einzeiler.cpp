#include "platform/richtext/Einzeiler.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// The ranges of a paragraph's formats, one for all of it when it has none;
// empty unless they follow each other from its first sign to its last.
QList<QTextLayout::FormatRange> bereiche(const QString& text, const QList<QTextLayout::FormatRange>& formate,
                                         const QTextCharFormat& zeichen)
{
    QList<QTextLayout::FormatRange> b = formate;
    if (b.isEmpty())
        b.append({0, int(text.size()), zeichen});
    int ende = 0;
    for (const QTextLayout::FormatRange& r : std::as_const(b)) {
        if (r.start != ende || r.length <= 0 || r.start + r.length > text.size())
            return {};
        ende = r.start + r.length;
    }
    return ende == text.size() ? b : QList<QTextLayout::FormatRange>();
}

bool nurLeer(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Signs of Latin, Greek and Cyrillic text, punctuation and currency, which
// run left to right and neither break a line nor join: those measured
// alone take the width they take in the line.
bool gewoehnlich(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad)
        return false;
    return u < 0x0590 || (u >= 0x1e00 && u < 0x2000) || (u >= 0x2010 && u < 0x2028) || (u >= 0x2030 && u < 0x205f)
           || (u >= 0x20a0 && u < 0x20d0);
}

// Whether the part up to `vorspann` of two paragraphs is split into the same
// ranges.
bool gleichGeteilt(const QList<QTextLayout::FormatRange>& a, const QList<QTextLayout::FormatRange>& b,
                   qsizetype vorspann)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (qMin<qsizetype>(a[i].start, vorspann) != qMin<qsizetype>(b[i].start, vorspann)
            || qMin<qsizetype>(a[i].start + a[i].length, vorspann) != qMin<qsizetype>(b[i].start + b[i].length, vorspann)
            || a[i].format != b[i].format)
            return false;
    }
    return true;
}

}  // namespace

// A line is as high as the highest ascent and descent of its fonts; blanks
// alone (a tab, an empty value) may leave their font out. The line is sure
// of its height when those fonts reach no higher or lower than the others.
bool Einzeiler::hoeheGewiss(const QString& text, const QList<QTextLayout::FormatRange>& formate) const
{
    double oben = 0, unten = 0, gewissOben = -1, gewissUnten = -1;
    for (qsizetype i = 0; i < formate.size(); ++i) {
        const Schrift& s = m_schriften[std::size_t(i)];
        oben = qMax(oben, s.oben);
        unten = qMax(unten, s.unten);
        if (!nurLeer(QStringView(text).mid(formate[i].start, formate[i].length))) {
            gewissOben = qMax(gewissOben, s.oben);
            gewissUnten = qMax(gewissUnten, s.unten);
        }
    }
    return gewissOben == oben && gewissUnten == unten;
}

std::optional<Einzeiler> Einzeiler::von(const QTextLayout& layout, const QString& text,
                                        const QList<QTextLayout::FormatRange>& formate, const QTextCharFormat& zeichen,
                                        QPaintDevice* geraet)
{
    // Fonts' metrics are hinted; a layout in design metrics is not.
    const QTextOption& option = layout.textOption();
    const QList<QTextOption::Tab> tabs = option.tabs();
    if (layout.lineCount() != 1 || text.isEmpty() || option.useDesignMetrics()
        || std::any_of(tabs.begin(), tabs.end(),
                       [](const QTextOption::Tab& t) { return t.type == QTextOption::DelimiterTab; }))
        return std::nullopt;
    Einzeiler e;
    e.m_formate = bereiche(text, formate, zeichen);
    if (e.m_formate.isEmpty())
        return std::nullopt;
    e.m_text = text;
    e.m_vorspann = text.lastIndexOf(u'\t') + 1;
    double ueberhang = 0;  // how far a last sign may reach beyond its advance
    for (const QTextLayout::FormatRange& r : std::as_const(e.m_formate)) {
        const QFont schrift = geraet ? QFont(r.format.font(), geraet) : r.format.font();
        // Spacing and capitals are the layout's, which glyphs alone do not know.
        if (schrift.letterSpacing() != 0 || schrift.wordSpacing() != 0 || schrift.capitalization() != QFont::MixedCase)
            return std::nullopt;
        const QFontMetricsF masse(schrift, geraet);
        e.m_schriften.push_back({masse.ascent(), masse.descent(), QRawFont::fromFont(schrift)});
        ueberhang = qMax(ueberhang, -masse.minRightBearing());
    }
    const QTextLine zeile = layout.lineAt(0);
    const double links = zeile.cursorToX(0);
    e.m_anfang = zeile.cursorToX(int(e.m_vorspann)) - links;
    e.m_ende = zeile.cursorToX(int(text.size())) - links;
    // The metrics must give the layout's own width for what follows the last
    // tab, or they are not the fonts the layout took.
    const double masstab = geraet ? geraet->logicalDpiY() / 96.0 : 1.0;
    const double breite = e.breiteAb(text, e.m_formate, e.m_vorspann);
    if (breite < 0 || qAbs(breite - (e.m_ende - e.m_anfang)) > 0.25 * masstab)
        return std::nullopt;
    if (!e.hoeheGewiss(text, e.m_formate))
        return std::nullopt;
    e.m_grenze = zeile.width() - ueberhang - 2 * masstab - 0.02 * zeile.width();
    return e;
}

double Einzeiler::breiteAb(const QString& text, const QList<QTextLayout::FormatRange>& formate, qsizetype ab) const
{
    double breite = 0;
    for (qsizetype i = 0; i < formate.size(); ++i) {
        const qsizetype von = qMax<qsizetype>(formate[i].start, ab);
        const qsizetype bis = formate[i].start + formate[i].length;
        if (von >= bis)
            continue;
        const QStringView teil = QStringView(text).sliced(von, bis - von);
        if (!std::all_of(teil.begin(), teil.end(), gewoehnlich))
            return -1;
        // The font's own glyphs and their advances, as the layout sets text
        // it need not shape (without kerning), without setting up a layout.
        const Schrift& s = m_schriften[std::size_t(i)];
        QVarLengthArray<quint32, 64> zeichen(teil.size());
        QVarLengthArray<QPointF, 64> vorschub(teil.size());
        int anzahl = int(teil.size());
        if (!s.eigene.glyphIndexesForChars(teil.data(), int(teil.size()), zeichen.data(), &anzahl)
            || anzahl != teil.size() || std::find(zeichen.begin(), zeichen.end(), 0u) != zeichen.end()
            || !s.eigene.advancesForGlyphIndexes(zeichen.data(), vorschub.data(), anzahl, QRawFont::SeparateAdvances))
            return -1;
        for (const QPointF& v : vorschub)
            breite += v.x();
    }
    return breite;
}

bool Einzeiler::vergleichbar(const QString& alt, const QList<QTextLayout::FormatRange>& altFormate,
                             const QTextCharFormat& altZeichen, const QString& neu,
                             const QList<QTextLayout::FormatRange>& neuFormate, const QTextCharFormat& neuZeichen)
{
    const qsizetype vorspann = alt.lastIndexOf(u'\t') + 1;
    if (neu.lastIndexOf(u'\t') + 1 != vorspann || QStringView(neu).first(vorspann) != QStringView(alt).first(vorspann))
        return false;
    const QList<QTextLayout::FormatRange> a = bereiche(alt, altFormate, altZeichen);
    const QList<QTextLayout::FormatRange> n = bereiche(neu, neuFormate, neuZeichen);
    return !a.isEmpty() && !n.isEmpty() && gleichGeteilt(a, n, vorspann);
}

bool Einzeiler::bleibtEinzeilig(const QString& text, const QList<QTextLayout::FormatRange>& formate,
                                const QTextCharFormat& zeichen) const
{
    if (text.size() < m_vorspann || text.lastIndexOf(u'\t') + 1 != m_vorspann
        || QStringView(text).first(m_vorspann) != QStringView(m_text).first(m_vorspann))
        return false;
    const QList<QTextLayout::FormatRange> b = bereiche(text, formate, zeichen);
    if (b.isEmpty() || !gleichGeteilt(b, m_formate, m_vorspann) || !hoeheGewiss(text, b))
        return false;
    const double breite = breiteAb(text, b, m_vorspann);
    // Without a tab the text ends at its width. A tab to the left puts the
    // rest where it stood; one to the right or centre at most there, or where
    // the measured rest ended.
    const double ende = m_vorspann == 0 ? breite : qMax(m_ende, m_anfang + breite);
    return breite >= 0 && ende <= m_grenze;
}
