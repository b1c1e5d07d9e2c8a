/*
 * Recognises the XML workbook's "_x" escape, reads its four hexadecimal digits as a UTF-16 code,
 * and tells which units writing must escape; EscapeCodeAt reuses IsEscapeHeadAt and adds the
 * closing "_".
 */
#include "platform/files/ExcelTextEscapes.h"

namespace vq::excel {

namespace {

// The value of a hexadecimal digit in either case, -1 for any other unit.
int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

bool IsEscapeHeadAt(QStringView s, qsizetype at)
{
    // The head takes six units, so at + 5 must lie inside `s`.
    if (at < 0 || at + 5 >= s.size() || s[at] != u'_' || s[at + 1] != u'x')
        return false;
    for (qsizetype k = at + 2; k < at + 6; ++k) {
        if (HexDigit(s[k].unicode()) < 0)
            return false;
    }
    return true;
}

int EscapeCodeAt(QStringView s, qsizetype at)
{
    if (!IsEscapeHeadAt(s, at) || at + 6 >= s.size() || s[at + 6] != u'_')
        return -1;
    int code = 0;
    // "_x000D_" gives ((0·16+0)·16+0)·16+13 = 13.
    for (qsizetype k = at + 2; k < at + 6; ++k)
        code = code * 16 + HexDigit(s[k].unicode());
    return code;
}

bool IsWrittenAsEscape(QStringView s, qsizetype at)
{
    const QChar c = s[at];
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u != u'\t' && u != u'\n';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    // A surrogate half whose partner is not beside it.
    if (c.isHighSurrogate())
        return at + 1 >= s.size() || !s[at + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return at == 0 || !s[at - 1].isHighSurrogate();
    return false;
}

} // namespace vq::excel
