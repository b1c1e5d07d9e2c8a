#include "platform/print/NumberLikeText.h"

#include "platform/basic/CellNumber.h"

namespace vq {

namespace {

bool IsFigureSign(QChar c) { return c == u'+' || c == u'-' || c == QChar(0x2212); }

bool IsGroupMark(QChar c)
{
    return c == u'.' || c == u',' || c == u'\'' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

bool IsComparison(QChar c) { return c == u'<' || c == u'>' || c == QChar(0x2264) || c == QChar(0x2265); }

} // namespace

bool LooksLikeNumber(QStringView text)
{
    // What the analyses read as a number (blanks around it included) reads
    // as a figure on paper too.
    if (ReadCellNumber(text.toString().toStdString()).kind != CellNumberKind::kNotANumber)
        return true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && IsComparison(text[i]))
        ++i;
    if (i < n && text[i] == u'=')
        ++i;
    if (i < n && IsFigureSign(text[i]))
        ++i;
    bool digit = false;
    bool exponent = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (IsGroupMark(c) && !exponent) {
            continue;
        } else if ((c == u'e' || c == u'E') && digit && !exponent) {
            exponent = true;
            if (i + 1 < n && IsFigureSign(text[i + 1]))
                ++i;
            // The exponent needs its digits.
            if (i + 1 >= n || text[i + 1] < u'0' || text[i + 1] > u'9')
                return false;
        } else if (c == u'%' && i + 1 == n && digit) {
            break;
        } else {
            return false;
        }
    }
    return digit;
}

} // namespace vq
