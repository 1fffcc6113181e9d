#pragma once
// Number formats in the notation spreadsheet files use ("#,##0.00",
// "0.00%", "#,##0;[Red]-#,##0", "#,##0\" EUR\"", "\"--\""), shown in German
// notation. Up to three sections: positive; negative; zero. A negative
// section shows the number without its sign unless it writes one. Literal
// text goes in double quotes or after a backslash; [Red], [Green], [Blue]
// and [Black] colour a section. An empty pattern or "General" shows the
// number plainly with up to ten significant digits.

#include "platform/sheet/Farbe.h"
#include "platform/sheet/Wert.h"

#include <QString>
#include <QVector>
#include <optional>

struct Darstellung {
    QString text;
    std::optional<Farbe> farbe;  // only when the format names one
};

class Zahlenformat {
public:
    explicit Zahlenformat(const QString& muster);

    Darstellung stelleDar(const Wert& wert) const;

    // Parsed patterns are kept, so painting a sheet does not parse the same
    // few patterns again for every cell.
    static Darstellung stelleDar(const Wert& wert, const QString& muster);

private:
    struct Abschnitt {
        QString vorne;
        QString kern;  // the digits part, for zahlen::formatiere; empty: no number
        QString hinten;
        bool prozent = false;
        bool allgemein = false;
        std::optional<Farbe> farbe;
    };

    static Abschnitt zerlege(QStringView text);
    static Darstellung ohneZahl(const Wert& wert);
    QString zahlText(const Abschnitt& a, double betrag) const;

    QVector<Abschnitt> m_abschnitte;
};

QString allgemeineZahl(double wert);  // "1234,5", "0,3333333333"
