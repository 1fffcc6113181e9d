/*
 * Counts and cuts text by code points rather than UTF-16 units: a high surrogate followed by a low
 * one counts as one character, and a lone surrogate counts as a character of its own.
 */
#include "Textlaenge.h"

namespace textlaenge {

qsizetype zeichen(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++n;
    return n;
}

QString kuerze(const QString& text, qsizetype laenge)
{
    qsizetype einheiten = 0;
    // The loop stops at `laenge` characters or at the end of the text, so a `laenge` beyond the
    // text returns all of it.
    for (qsizetype n = 0; n < laenge && einheiten < text.size(); ++n) {
        const bool paar = text[einheiten].isHighSurrogate() && einheiten + 1 < text.size()
            && text[einheiten + 1].isLowSurrogate();
        einheiten += paar ? 2 : 1;
    }
    return text.left(einheiten);
}

}  // namespace textlaenge
