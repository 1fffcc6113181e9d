#pragma once
// The style sheet of the form documents: six text styles and the paragraph
// styles. Templates bring their own formats; these are what the engine and
// the form editor apply themselves.

#include <QTextBlockFormat>
#include <QTextCharFormat>

// "Normal text", "Heading", "Subheading", "Keywords", "Jump 1", "Jump 2"
enum class Textstil { Normal, Ueberschrift, Unterueberschrift, Schluesselwort, Sprung1, Sprung2 };

// Links, Zentriert and Rechts are the engine's three; the form editor adds Blocksatz.
enum class Absatzstil { Links, Zentriert, Rechts, Blocksatz };

namespace formatvorlagen {

QTextCharFormat zeichen(Textstil stil);
QTextBlockFormat absatz(Absatzstil stil);

}  // namespace formatvorlagen
