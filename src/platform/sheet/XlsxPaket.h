#pragma once
// The zip package of an xlsx file, looked at before anything reads it: the
// sizes its parts claim are checked against sane limits, so that a small
// file that unpacks to gigabytes (a zip bomb) is refused before it fills
// the memory. It also reads what liborcus passes over: the column
// attributes of the first sheet as LibreOffice writes them
// (hidden="true").

#include "platform/sheet/Adresse.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

struct XlsxSpalten {
    int von = 0;  // columns counted from 1, both included
    int bis = 0;
    std::optional<double> breite;  // as the file stores it, padding included
    bool versteckt = false;
    int ebene = 0;  // outline level
};

// What liborcus passes over in the first sheet.
struct XlsxBlattform {
    QVector<XlsxSpalten> spalten;
    QVector<int> versteckteZeilen;  // counted from 1
    // The numbers of the cells, values and formula results, read exactly
    // from their text: liborcus reads "48431.995" as 48431.994999999995.
    QHash<Adresse, double> zahlen;
};

class XlsxPaket {
public:
    static constexpr qint64 maxEntpackt = 200LL * 1024 * 1024;  // all parts together
    static constexpr qint64 maxVerhaeltnis = 200;               // unpacked : packed
    // Below this a part's ratio is of no concern: it cannot grow large.
    static constexpr qint64 ohneVerhaeltnisBis = 1024 * 1024;
    static constexpr qint64 maxTeile = 10000;

    // Checks the package; the German reason when it must not be read.
    static std::optional<QString> pruefe(const QByteArray& inhalt);

    // What the sheet `blatt` of the written workbook `pfad` needs beyond
    // libxlsxwriter. It stores every formula result that is no number as a
    // text (t="str"): a result written as `markiert(…)` is turned into the
    // truth value (t="b") or error value (t="e") it stands for, so that a
    // reader that does not compute shows WAHR, FALSCH or #DIV/0!. And the
    // value of each cell named in `zahlen` ("B3") becomes the text given.
    static QString markiert(bool wahr);
    static QString markiert(const QString& fehlercode);
    static bool bessereNach(const QByteArray& pfad, const QString& blatt, const QHash<QByteArray, QByteArray>& zahlen);

    // The <col> entries, the hidden rows and the numbers of the first sheet;
    // empty when there are none or the package does not tell where the
    // first sheet is.
    static XlsxBlattform formDesErstenBlatts(const QByteArray& inhalt);
};
