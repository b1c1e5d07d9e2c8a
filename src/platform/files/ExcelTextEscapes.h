#pragma once
// The escape by which the XML workbook keeps a character in a text: "_x"
// and the character's UTF-16 code in exactly four hexadecimal digits, then
// "_" ("_x000D_" for a carriage return). Reading decodes every such escape;
// writing uses it for each character XML cannot carry, and writes the "_"
// of a text that would read as such an escape as "_x005F_", so that the
// text reads back as it was.
#include <QStringView>

namespace vq::excel {

// Whether `s` holds "_x" and four hexadecimal digits at `at`: an escape
// where "_" follows.
bool IsEscapeHeadAt(QStringView s, qsizetype at);

// The UTF-16 code of the escape that starts at `at` in `s`; -1 where none
// does.
int EscapeCodeAt(QStringView s, qsizetype at);

// Whether the UTF-16 unit at `at` of `s` is written as an escape: one XML
// 1.0 cannot carry (a control character other than tab and line feed,
// U+FFFE and U+FFFF, which are no characters, half of a surrogate pair
// without its other half) or a carriage return, which reading would turn
// into a line feed.
bool IsWrittenAsEscape(QStringView s, qsizetype at);

} // namespace vq::excel
