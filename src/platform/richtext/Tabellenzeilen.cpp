/*
 * Lays out and paints table rows that stand in a document as single object characters, as a
 * QTextObjectInterface. neueZeile registers each row's position, shared Form and cells, in
 * ascending order. Qt asks intrinsicSize for a row's size during layout and drawObject when
 * painting; both go through setze, which lays each cell's paragraphs at its column width. For
 * measuring, hoehe reuses heights from m_zuletzt, the row measured just before, and lets Einzeiler
 * decide whether a one-line paragraph with new text stays on one line. Fonts are kept in a short
 * most-recently-used list for the current paint device.
 */
#include "platform/richtext/Tabellenzeilen.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Rows are set for the paint device of the layout, which Seitensatz gives
// the copy before anything is laid out; on the screen the layout has none
// and counts in the screen's pixels.
QPaintDevice* geraetVon(const QTextDocument& dokument)
{
    // This is null on the screen, so masstabVon returns 1 there.
    return dokument.documentLayout()->paintDevice();
}

double masstabVon(const QTextDocument& dokument)
{
    const QPaintDevice* geraet = geraetVon(dokument);
    // A 1200 dpi device gives 12.5, so a 200 px column becomes 2500 device pixels.
    return geraet ? geraet->logicalDpiY() / 96.0 : 1.0;
}

// The layout of a cell's paragraph. Measured only, a paragraph in one
// format needs no more than that format's font: its formats go to the
// layout for painting, or when they are several.
template <class Schrift>
std::unique_ptr<QTextLayout> layoutFuer(const Tabellenzeilen::Absatz& absatz, QPaintDevice* geraet, bool zeichnen,
                                        Schrift schriftFuer)
{
    const auto& formate = absatz.formate;
    const bool einFormat = formate.size() == 1 && formate.first().start == 0
                           && formate.first().length == absatz.text.size()
                           && !formate.first().format.hasProperty(QTextFormat::TextVerticalAlignment);
    // A single format counts only when it covers the whole text and has no vertical alignment, as
    // in "Summe" with one bold range 0..5. Measuring then needs just that range's font; painting
    // always sets the formats, because colours and other attributes must appear.
    if (!zeichnen && (formate.isEmpty() || einFormat)) {
        const QTextCharFormat& format = formate.isEmpty() ? absatz.zeichen : formate.first().format;
        return std::make_unique<QTextLayout>(absatz.text, schriftFuer(format), geraet);
    }
    // The paragraph's character format gives the base font, and the ranges are applied over it.
    auto layout = std::make_unique<QTextLayout>(absatz.text, schriftFuer(absatz.zeichen), geraet);
    layout->setFormats(formate);
    return layout;
}

// One paragraph of a cell at `breite`, its first line at `oben`; returns
// where the next paragraph's margin begins. Lines, margins, indents and tab
// stops count as in a paragraph of the document.
double setzeAbsatz(QTextLayout& layout, const Tabellenzeilen::Absatz& absatz, const QTextDocument& dokument,
                   double breite, double oben, double masstab)
{
    const QTextBlockFormat& f = absatz.format;
    // Starts from the document's default text option, so wrapping and other settings match the
    // document's own paragraphs.
    QTextOption option = dokument.defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(f.hasProperty(QTextFormat::BlockAlignment) ? f.alignment() : Qt::AlignLeft);
    // Tab stops stay in px at 96 dpi: a layout in a font of the paint device
    // scales them to the device itself, as the document's layout does.
    option.setTabStopDistance(option.tabStopDistance() > 0 ? option.tabStopDistance() : 80.0);
    // The block's own tab stops come on top of the default distance.
    option.setTabs(f.tabPositions());
    layout.setTextOption(option);

    // leftMargin 10, indent 2 and indentWidth 40 give 90, times the scale.
    const double links = (f.leftMargin() + f.indent() * dokument.indentWidth()) * masstab;
    const double rechts = f.rightMargin() * masstab;
    double y = oben;
    bool erste = true;
    layout.beginLayout();
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        const double x = links + (erste ? f.textIndent() * masstab : 0.0);
        // The width stays at least 1 when margins and indent are wider than the cell.
        zeile.setLineWidth(qMax(1.0, breite - x - rechts));
        zeile.setPosition(QPointF(x, y));
        // The block's line-height rule turns the line's natural height into its advance, at the
        // device's scale.
        y += f.lineHeight(zeile.height(), masstab);
        erste = false;
    }
    layout.endLayout();
    return y;
}

}  // namespace

const QTextCharFormat& Tabellenzeilen::zeichenformat()
{
    // Built once; the object type is what sends these characters to this handler.
    static const QTextCharFormat format = [] {
        QTextCharFormat f;
        f.setObjectType(objekttyp);
        return f;
    }();
    return format;
}

void Tabellenzeilen::neueZeile(int position, std::shared_ptr<const Form> form, QList<Zelle> zellen, bool letzte)
{
    // Rows must arrive in ascending position, because zeile looks them up by binary search.
    m_zeilen.push_back({position, std::move(form), std::move(zellen), {}, letzte});
}

void Tabellenzeilen::neueZeile(int position, std::shared_ptr<const Form> form, Zellenbau zellen, bool letzte)
{
    m_zeilen.push_back({position, std::move(form), {}, std::move(zellen), letzte});
}

QList<Tabellenzeilen::Zelle> Tabellenzeilen::zellen(const Zeile& zeile)
{
    // Cells from a builder are made again on each call and not stored.
    return zeile.bauen ? zeile.bauen() : zeile.zellen;
}

const Tabellenzeilen::Zeile* Tabellenzeilen::zeile(int position) const
{
    // Finds the first row at or after `position`; null unless it sits exactly there.
    const auto it = std::lower_bound(m_zeilen.begin(), m_zeilen.end(), position,
                                     [](const Zeile& z, int p) { return z.position < p; });
    return it != m_zeilen.end() && it->position == position ? &*it : nullptr;
}

Tabellenzeilen::Zeile* Tabellenzeilen::zeile(int position)
{
    // The non-const lookup reuses the const one.
    return const_cast<Zeile*>(std::as_const(*this).zeile(position));
}

QList<Tabellenzeilen::Zelle> Tabellenzeilen::zellen(int position) const
{
    const Zeile* z = zeile(position);
    return z ? zellen(*z) : QList<Zelle>();
}

QString Tabellenzeilen::text(int position) const
{
    QStringList texte;
    for (const Zelle& zelle : zellen(position)) {
        QStringList absaetze;
        for (const Absatz& absatz : zelle.absaetze)
            absaetze.append(absatz.text);
        // Cells "A" and "B"+"C" give "A\tB C".
        texte.append(absaetze.join(u' '));
    }
    return texte.join(u'\t');
}

double Tabellenzeilen::setze(const Zeile& zeile, const QTextDocument& dokument, Gesetzt* gesetzt)
{
    const double masstab = masstabVon(dokument);
    const Form& form = *zeile.form;
    QPaintDevice* geraet = geraetVon(dokument);
    const double rahmen = form.rahmen * masstab;
    const double abstand = form.innenabstand * masstab;
    const QList<Zelle> dieZellen = zellen(zeile);
    double inhalt = 0;
    // x starts one padding to the left, so the cell text lands at x + rahmen/2 + abstand. With
    // rahmen 1 and abstand 4, the first column's text starts at 0.5.
    double x = -abstand;
    for (qsizetype spalte = 0; spalte < form.spalten.size(); ++spalte) {
        const double breite = form.spalten[spalte] * masstab;
        // Columns beyond the given cells stay empty but still count for the width.
        if (spalte < dieZellen.size()) {
            // A 100 px column with border 1 and padding 4 leaves 100 - 1 - 8 = 91.
            const double innen = qMax(1.0, breite - rahmen - 2 * abstand);
            double y = 0;
            double randUnten = 0;
            const QList<Absatz>& absaetze = dieZellen[spalte].absaetze;
            for (qsizetype nummer = 0; nummer < absaetze.size(); ++nummer) {
                const Absatz& absatz = absaetze[nummer];
                // Margins between paragraphs collapse: a bottom margin of 6 and a top margin of 4
                // leave 6.
                y += qMax(randUnten, absatz.format.topMargin() * masstab);
                randUnten = absatz.format.bottomMargin() * masstab;
                // Only measuring goes through the cache in hoehe.
                if (!gesetzt) {
                    y += hoehe(absatz, dokument, innen, masstab, spalte, nummer);
                    continue;
                }
                auto layout = layoutFuer(absatz, geraet, true, [&](const QTextCharFormat& f) { return schrift(f, geraet); });
                y = setzeAbsatz(*layout, absatz, dokument, innen, y, masstab);
                // Every layout is shifted down below the top line and the padding.
                layout->setPosition(QPointF(x + rahmen / 2 + abstand, rahmen + abstand));
                gesetzt->push_back(std::move(layout));
            }
            // The tallest column, including its last paragraph's bottom margin, sets the content
            // height.
            inhalt = qMax(inhalt, y + randUnten);
        }
        x += breite;
    }
    // Top line, padding above and below, and content; the bottom line is left out.
    return rahmen + 2 * abstand + inhalt;
}

bool Tabellenzeilen::Gemessen::gleich(const Absatz& absatz, double b, double m) const
{
    // The text is compared first, and the format ranges last.
    return text == absatz.text && gleichGesetzt(absatz, b, m) && formate == absatz.formate;
}

bool Tabellenzeilen::Gemessen::gleichGesetzt(const Absatz& absatz, double b, double m) const
{
    return breite == b && masstab == m && format == absatz.format && zeichen == absatz.zeichen;
}

double Tabellenzeilen::hoehe(const Absatz& absatz, const QTextDocument& dokument, double breite, double masstab,
                             qsizetype spalte, qsizetype nummer)
{
    // The slots grow on demand, one list per column and one entry per paragraph place.
    if (std::size_t(spalte) >= m_zuletzt.size())
        m_zuletzt.resize(std::size_t(spalte) + 1);
    std::vector<Gemessen>& zuletzt = m_zuletzt[std::size_t(spalte)];
    if (std::size_t(nummer) >= zuletzt.size())
        zuletzt.resize(std::size_t(nummer) + 1);
    Gemessen& davor = zuletzt[std::size_t(nummer)];
    // An identical paragraph at the same place returns the stored height.
    if (davor.hoehe >= 0 && davor.gleich(absatz, breite, masstab))
        return davor.hoehe;
    QPaintDevice* geraet = geraetVon(dokument);
    // Same width, scale and formats, with only the text differing: the Einzeiler is built from the
    // kept layout the first time, then the layout is released, and an answer that the paragraph
    // stays on one line reuses the height.
    if (davor.hoehe >= 0 && davor.gleichGesetzt(absatz, breite, masstab)
        && Einzeiler::vergleichbar(davor.text, davor.formate, davor.zeichen, absatz.text, absatz.formate, absatz.zeichen)) {
        // judged once, when a paragraph like it first follows
        if (davor.gesetzt) {
            davor.einzeilig = Einzeiler::von(*davor.gesetzt, davor.text, davor.formate, davor.zeichen, geraet);
            davor.gesetzt.reset();
        }
        if (davor.einzeilig && davor.einzeilig->bleibtEinzeilig(absatz.text, absatz.formate, absatz.zeichen))
            return davor.hoehe;
    }
    std::unique_ptr<QTextLayout> layout =
        layoutFuer(absatz, geraet, false, [&](const QTextCharFormat& f) { return schrift(f, geraet); });
    layout->setCacheEnabled(true);  // Einzeiler reads its places after the layout
    const double h = setzeAbsatz(*layout, absatz, dokument, breite, 0, masstab);
    // The slot now holds this paragraph and its layout, with no Einzeiler yet.
    davor = {absatz.text, breite, masstab, absatz.format, absatz.zeichen, absatz.formate, h, std::move(layout), {}};
    return h;
}

QFont Tabellenzeilen::schrift(const QTextCharFormat& format, QPaintDevice* geraet)
{
    // Fonts depend on the device's metrics, so a new device empties the list.
    if (geraet != m_schriftGeraet) {
        m_schriften.clear();
        m_schriftGeraet = geraet;
    }
    auto it = std::find_if(m_schriften.begin(), m_schriften.end(), [&](const auto& paar) { return paar.first == format; });
    if (it == m_schriften.end()) {
        // The list holds at most 16 fonts; when it is full, the one at the back, least recently
        // used, is dropped.
        if (m_schriften.size() == behalteneSchriften)
            m_schriften.pop_back();
        // A QFont made for the device measures in that device's resolution.
        m_schriften.emplace_back(format, geraet ? QFont(format.font(), geraet) : format.font());
        it = m_schriften.end() - 1;
    }
    // Moves the found font to the front, so the list stays ordered by last use.
    std::rotate(m_schriften.begin(), it, it + 1);
    return m_schriften.front().second;
}

QSizeF Tabellenzeilen::intrinsicSize(QTextDocument* dokument, int position, const QTextFormat&)
{
    Zeile* z = zeile(position);
    if (!z)
        return {};
    const double masstab = masstabVon(*dokument);
    // The height is computed once per row and kept; the last row adds its bottom line. m_hoechste
    // tracks the tallest.
    if (z->hoehe < 0) {
        z->hoehe = setze(*z, *dokument, nullptr) + (z->letzte ? z->form->rahmen * masstab : 0.0);
        m_hoechste = qMax(m_hoechste, z->hoehe);
    }
    // Columns 100 and 50 with border 1 give 151, times the scale.
    double breite = z->form->rahmen;
    for (double spalte : z->form->spalten)
        breite += spalte;
    return {breite * masstab, z->hoehe};
}

// Backgrounds, then the text, then the lines between the cells over both: a
// row draws its top line and the one below it, where the next row on the
// same page draws its top line again, so a table broken across pages is
// closed on both.
void Tabellenzeilen::drawObject(QPainter* maler, const QRectF& rechteck, QTextDocument* dokument, int position,
                                const QTextFormat&)
{
    const Zeile* z = zeile(position);
    if (!z)
        return;
    const double masstab = masstabVon(*dokument);
    const Form& form = *z->form;
    Gesetzt gesetzt;
    // Painting lays the cells out again each time; only heights are kept.
    const double hoehe = setze(*z, *dokument, &gesetzt);
    const double rahmen = form.rahmen * masstab;

    maler->save();
    maler->translate(rechteck.topLeft() + QPointF(rahmen / 2, 0));  // the left line within the row
    // Matches the starting x in setze, so the backgrounds and lines line up with the text.
    const double links = -form.innenabstand * masstab;
    double x = links;
    const QList<Zelle> inhalt = zellen(*z);
    for (qsizetype spalte = 0; spalte < form.spalten.size(); ++spalte) {
        const double breite = form.spalten[spalte] * masstab;
        if (spalte < inhalt.size() && inhalt[spalte].hintergrund.style() != Qt::NoBrush)
            maler->fillRect(QRectF(x, 0, breite, hoehe + rahmen), inhalt[spalte].hintergrund);
        x += breite;
    }
    // Text without its own colour is drawn in the painter's pen.
    maler->setPen(Qt::black);
    for (const auto& layout : gesetzt)
        layout->draw(maler, QPointF());
    if (rahmen > 0) {
        // One line across all columns, drawn at the top and again at the row's height.
        const QRectF linie(links - rahmen / 2, 0, x - links + rahmen, rahmen);
        maler->fillRect(linie, form.rahmenfarbe);
        maler->fillRect(linie.translated(0, hoehe), form.rahmenfarbe);
        x = links;
        // The loop runs to the count inclusive, so n columns get n + 1 vertical lines.
        for (qsizetype spalte = 0; spalte <= form.spalten.size(); ++spalte) {
            maler->fillRect(QRectF(x - rahmen / 2, 0, rahmen, hoehe + rahmen), form.rahmenfarbe);
            if (spalte < form.spalten.size())
                x += form.spalten[spalte] * masstab;
        }
    }
    maler->restore();
}
