#pragma once
// A paragraph laid out in one line, judging whether another stays on one
// line as well without being laid out: the rows of a list filled from a
// template repeat their paragraphs with other values, and laying each out
// costs more than filling it. The other must be set at the same width in
// the same formats and hold the same text up to its last tab; the rest of
// its text, measured by the fonts' metrics on the same device, must end
// clearly before the line does. Its height is then the measured one's: a
// line is as high as the fonts in it. Whatever is near the edge, or could
// come from another font than its format's, is left to the real layout.

#include <QList>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <optional>
#include <vector>

class QPaintDevice;

class Einzeiler {
public:
    // `layout` holds a paragraph of `text` in `formate` (those that cover it
    // all, or none for one in `zeichen`) laid out in one line on `geraet`;
    // nothing when it offers no judgement.
    static std::optional<Einzeiler> von(const QTextLayout& layout, const QString& text,
                                        const QList<QTextLayout::FormatRange>& formate, const QTextCharFormat& zeichen,
                                        QPaintDevice* geraet);

    // Whether the measured paragraph `alt` and `neu` are alike enough to be
    // judged at all: the same text up to the last tab, the same formats.
    static bool vergleichbar(const QString& alt, const QList<QTextLayout::FormatRange>& altFormate,
                             const QTextCharFormat& altZeichen, const QString& neu,
                             const QList<QTextLayout::FormatRange>& neuFormate, const QTextCharFormat& neuZeichen);

    // Whether `text` in `formate` (set as the measured one: same width and
    // paragraph format) stays on one line as high as the measured one.
    bool bleibtEinzeilig(const QString& text, const QList<QTextLayout::FormatRange>& formate,
                         const QTextCharFormat& zeichen) const;

private:
    Einzeiler() = default;
    struct Schrift {
        double oben = 0;  // ascent
        double unten = 0;  // descent
        QRawFont eigene;  // the font itself, without those Qt falls back to
    };
    // The width of `text` from `ab` on, in the fonts of `formate`; -1 when
    // a sign may come from another font or break the line.
    double breiteAb(const QString& text, const QList<QTextLayout::FormatRange>& formate, qsizetype ab) const;
    bool hoeheGewiss(const QString& text, const QList<QTextLayout::FormatRange>& formate) const;

    QString m_text;
    qsizetype m_vorspann = 0;  // signs up to and with the last tab
    QList<QTextLayout::FormatRange> m_formate;
    std::vector<Schrift> m_schriften;  // by range of m_formate
    double m_anfang = 0;               // where the text after the last tab begins
    double m_ende = 0;                 // and where it ends
    double m_grenze = 0;               // the furthest it may end to be sure of one line
};
