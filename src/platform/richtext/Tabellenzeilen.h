#pragma once
// The rows of the tables of a document set in pages, each row one object in
// a paragraph of its own. QTextDocument lays every table cell out about three
// times (for the narrowest and widest column, then at its width) and a long
// table grows slower with every row; a row here lays its cells out once at
// the width of its column, and the pages break between rows as between
// paragraphs. Only tables whose columns all have a fixed width come here
// (Satzkopie decides); sizes are those of the paint device of the layout.

#include "platform/richtext/Einzeiler.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPaintDevice;
class QTextDocument;

class Tabellenzeilen : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int objekttyp = QTextFormat::UserObject + 1;

    // What a table's rows share, in pixels of a 96 dpi device.
    struct Form {
        QList<double> spalten;  // widths
        double innenabstand = 0;
        double rahmen = 0;
        QBrush rahmenfarbe;
    };
    struct Absatz {
        QString text;
        QList<QTextLayout::FormatRange> formate;
        QTextBlockFormat format;
        QTextCharFormat zeichen;  // for an empty paragraph
    };
    struct Zelle {
        QList<Absatz> absaetze;
        QBrush hintergrund;
    };

    explicit Tabellenzeilen(QObject* eltern = nullptr) : QObject(eltern) {}

    // The format of the characters that stand for the rows.
    static const QTextCharFormat& zeichenformat();
    // A row whose character stands at `position` in the document, after
    // those of the rows before it; the last row of a table closes it with
    // the bottom line.
    void neueZeile(int position, std::shared_ptr<const Form> form, QList<Zelle> zellen, bool letzte);
    // The same with cells made whenever the row is laid out, painted or
    // read, and not kept: a long list costs nothing for the rows not yet in
    // sight, and holds no more than those in sight.
    using Zellenbau = std::function<QList<Zelle>()>;
    void neueZeile(int position, std::shared_ptr<const Form> form, Zellenbau zellen, bool letzte);

    // The cells of the row whose character stands at `position`.
    QList<Zelle> zellen(int position) const;
    // Its text: its cells separated by tabs, a cell's paragraphs by blanks.
    QString text(int position) const;

    // The tallest row laid out so far (device pixels).
    double hoechsteZeile() const { return m_hoechste; }

    QSizeF intrinsicSize(QTextDocument* dokument, int position, const QTextFormat& format) override;
    void drawObject(QPainter* maler, const QRectF& rechteck, QTextDocument* dokument, int position,
                    const QTextFormat& format) override;

private:
    struct Zeile {
        int position;
        std::shared_ptr<const Form> form;
        QList<Zelle> zellen;
        Zellenbau bauen;  // or what makes them
        bool letzte = false;
        double hoehe = -1;  // device pixels, once laid out
    };
    using Gesetzt = std::vector<std::unique_ptr<QTextLayout>>;  // placed from the row's top left

    static QList<Zelle> zellen(const Zeile& zeile);
    const Zeile* zeile(int position) const;
    Zeile* zeile(int position);
    // A paragraph measured before: the rows of a list filled from one
    // template repeat most of their paragraphs at the same place, many
    // with another value on the same one line.
    struct Gemessen {
        QString text;
        double breite = 0;
        double masstab = 0;
        QTextBlockFormat format;
        QTextCharFormat zeichen;
        QList<QTextLayout::FormatRange> formate;
        double hoehe = -1;
        std::unique_ptr<QTextLayout> gesetzt;  // until judged
        std::optional<Einzeiler> einzeilig;
        bool gleich(const Absatz& absatz, double b, double m) const;
        bool gleichGesetzt(const Absatz& absatz, double b, double m) const;
    };

    // Lays the cells out, for painting when `gesetzt` takes them, and
    // returns the row's height without its bottom line.
    double setze(const Zeile& zeile, const QTextDocument& dokument, Gesetzt* gesetzt);
    // The height of the lines of a paragraph at `breite`; `spalte` and
    // `nummer` say where it stands in its row, and one that stood there in
    // the row measured before is not measured again, nor one that stays on
    // one line as that one did.
    double hoehe(const Absatz& absatz, const QTextDocument& dokument, double breite, double masstab, qsizetype spalte,
                 qsizetype nummer);

    // The font of a format on the device, made once: a table repeats a few,
    // and a font made anew looks its font engine up again.
    QFont schrift(const QTextCharFormat& format, QPaintDevice* geraet);

    std::vector<Zeile> m_zeilen;
    double m_hoechste = 0;
    static constexpr std::size_t behalteneSchriften = 16;
    std::vector<std::pair<QTextCharFormat, QFont>> m_schriften;  // used last first
    QPaintDevice* m_schriftGeraet = nullptr;
    // What stood at each place of the row measured before, by column.
    std::vector<std::vector<Gemessen>> m_zuletzt;
};
