#pragma once
// Text lengths as the database counts them. A column of 20 holds 20
// characters (code points); a QString counts UTF-16 units, two for an emoji
// or any other character beyond the first plane.

#include <QString>

namespace textlaenge {

qsizetype zeichen(const QString& text);

// The first `laenge` characters of `text`, never half of a surrogate pair.
QString kuerze(const QString& text, qsizetype laenge);

}  // namespace textlaenge
