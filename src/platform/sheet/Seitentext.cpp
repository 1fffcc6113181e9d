/*
 * Walks a header or footer pattern once, appending plain characters to whichever of the three
 * parts is current, the centre at first. At each &-code it switches parts or inserts a value.
 */
#include "Seitentext.h"

#include "platform/core/Datum.h"

Seitentext Seitentext::fuer(const QString& muster, int seite, int seiten, const QDateTime& jetzt)
{
    Seitentext t;
    QString* teil = &t.mitte;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        // A lone & at the very end is kept as a character.
        if (c != u'&' || i + 1 >= muster.size()) {
            *teil += c;
            continue;
        }
        // Codes match in either case; the ++i consumes the code character.
        const QChar code = muster[++i].toUpper();
        switch (code.unicode()) {
        case u'L': teil = &t.links; break;
        case u'C': teil = &t.mitte; break;
        case u'R': teil = &t.rechts; break;
        case u'P': *teil += QString::number(seite); break;
        case u'N': *teil += QString::number(seiten); break;
        case u'D': *teil += datum::alsText(jetzt.date()); break;
        case u'T': *teil += jetzt.time().toString(QStringLiteral("HH:mm")); break;
        case u'&': *teil += u'&'; break;
        case u'"': {  // a font name: &"Arial,Fett"
            const qsizetype ende = muster.indexOf(u'"', i + 1);
            // Jumps to the closing quote, or to the end if there is none; the loop's ++i then
            // steps past it.
            i = ende < 0 ? muster.size() : ende;
            break;
        }
        default:
            // Unknown codes are dropped; when the code is a digit, the digits right after it go
            // too, so "&12" leaves nothing.
            while (i + 1 < muster.size() && muster[i].isDigit() && muster[i + 1].isDigit())
                ++i;  // a font size: &12
            break;
        }
    }
    return t;
}
