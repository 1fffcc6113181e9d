#pragma once
// What RTF says of a paragraph that QTextDocument has no place for, kept in
// the formats so that writing the document gives it back.

#include <QTextFormat>

namespace rtfformat {

// QList<qreal>: the positions (96 dpi pixels) of the paragraph's tab stops
// that dots lead up to; Qt paints no leaders, the word processors do.
constexpr int tabPunkte = QTextFormat::UserProperty + 0x4D0;
// int: the number of the paragraph's style in the document's style sheet.
constexpr int absatzvorlage = QTextFormat::UserProperty + 0x4D1;

// Property of the QTextDocument: the style sheet read, a QVariantList of
// QVariantMap {"nummer", "name", "zeichen" (a character style), "basis" (-1
// for none), "absatz" and "schrift" (QTextFormat, the style's formats resolved)}.
constexpr char formatvorlagen[] = "rtfFormatvorlagen";

// Decimal tabs align on the comma: the letters are German.
constexpr char16_t dezimalzeichen = u',';

}  // namespace rtfformat
