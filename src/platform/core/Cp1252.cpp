/*
 * Converts between Windows-1252 bytes and Unicode. Bytes and characters outside 0x80..0x9F map to
 * themselves. Only that range goes through the 32-entry table, which is searched linearly on the
 * way back.
 */
#include "platform/core/Cp1252.h"

namespace cp1252 {

namespace {
// 0x80..0x9F; a zero marks the bytes Windows leaves unassigned.
constexpr char16_t obereTabelle[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

QChar alsUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && obereTabelle[byte - 0x80] != 0)
        return QChar(obereTabelle[byte - 0x80]);
    // Zero entries fall through here, mapping the byte to the same code point.
    return QChar(char16_t(byte));
}

int alsByte(char16_t zeichen)
{
    // The control characters U+0080..U+009F are not in this range or the table, so they return -1.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return zeichen;
    for (int i = 0; i < 32; ++i) {
        if (obereTabelle[i] == zeichen)
            return 0x80 + i;
    }
    return -1;
}

}  // namespace cp1252
