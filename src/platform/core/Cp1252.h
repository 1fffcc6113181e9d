#pragma once
// Windows-1252, the 8-bit character set of the bank's templates. Qt 6 brings
// no codec for it, and only the range 0x80..0x9F differs from Latin-1.

#include <QChar>

namespace cp1252 {

// The character a byte stands for; the five unassigned bytes map to the
// control character of the same number, as Windows does.
QChar alsUnicode(unsigned char byte);

// The byte for a character, or -1 when cp1252 has none.
int alsByte(char16_t zeichen);

}  // namespace cp1252
