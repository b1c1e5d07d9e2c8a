#include "platform/print/NumberLikeText.h"

#include "platform/basic/CellNumber.h"

namespace vq {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsFigureSign(QChar c) { return c == u'+' || c == u'-' || c == QChar(0x2212); }

// The blanks written inside a figure: a plain space, the no-break, narrow
// no-break and thin spaces.
bool IsFigureBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

// Marks between the digits that are no blank: decimal and group separators.
bool IsGroupMark(QChar c) { return c == u'.' || c == u',' || c == u'\''; }

bool IsComparison(QChar c) { return c == u'<' || c == u'>' || c == QChar(0x2264) || c == QChar(0x2265); }

// A unit written after a figure: "%" or "‰" alone, or a word that begins
// with a letter, "°", "×" or "/" and a letter ("mg", "mmol/L", "°C",
// "×10^9/L", "/L"), without a blank inside.
bool IsUnit(QStringView unit)
{
    if (unit.isEmpty())
        return false;
    if (unit[0] == u'%' || unit[0] == QChar(0x2030))
        return unit.size() == 1;
    // "/L" after a power of ten: "4.2 × 10^9/L".
    const bool per = unit[0] == u'/' && unit.size() > 1 && unit[1].isLetter();
    if (!unit[0].isLetter() && unit[0] != QChar(0x00B0) && unit[0] != QChar(0x00D7) && !per)
        return false;
    for (const QChar c : unit) {
        if (c.isSpace() || IsFigureBlank(c))
            return false;
    }
    return true;
}

bool IsSuperscriptDigit(QChar c)
{
    return c == QChar(0x00B9) || c == QChar(0x00B2) || c == QChar(0x00B3) || c == QChar(0x2070)
           || (c >= QChar(0x2074) && c <= QChar(0x2079));
}

bool IsDigitOrSuperscript(QChar c) { return IsDigit(c) || IsSuperscriptDigit(c); }

// Skips one blank at `i`, if there is one.
void SkipBlank(QStringView text, qsizetype& i)
{
    if (i < text.size() && IsFigureBlank(text[i]))
        ++i;
}

} // namespace

bool LooksLikeNumber(QStringView text)
{
    // What the analyses read as a number (blanks around it included) reads
    // as a figure on paper too.
    if (ReadCellNumber(text.toString().toStdString()).kind != CellNumberKind::kNotANumber)
        return true;
    text = text.trimmed();
    // In parentheses, as accounts write a figure below 0.
    if (text.size() >= 2 && text.front() == u'(' && text.back() == u')')
        text = text.sliced(1, text.size() - 2);
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && IsComparison(text[i]))
        ++i;
    if (i < n && text[i] == u'=')
        ++i;
    if (i > 0)
        SkipBlank(text, i);
    if (i < n && IsFigureSign(text[i])) {
        ++i;
        SkipBlank(text, i);
    }
    bool digit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            digit = true;
        } else if (IsGroupMark(c)) {
            continue;
        } else if (IsFigureBlank(c) && digit && i + 1 < n && IsDigit(text[i + 1]) && IsDigit(text[i - 1])) {
            continue; // a blank between groups of digits: "12 345.678"
        } else {
            break;
        }
    }
    if (!digit)
        return false;
    // A power of ten written out: "x 10^3", "× 10⁻³".
    qsizetype at = i;
    SkipBlank(text, at);
    if (at < n && (text[at] == u'x' || text[at] == u'X' || text[at] == QChar(0x00D7) || text[at] == QChar(0x00B7))) {
        ++at;
        SkipBlank(text, at);
        if (text.sliced(at).startsWith(u"10")) {
            at += 2;
            const qsizetype power = at;
            if (at < n && text[at] == u'^') {
                ++at;
                if (at < n && IsFigureSign(text[at]))
                    ++at;
                while (at < n && IsDigit(text[at]))
                    ++at;
            } else {
                if (at < n && (text[at] == QChar(0x207A) || text[at] == QChar(0x207B)))
                    ++at;
                while (at < n && IsSuperscriptDigit(text[at]))
                    ++at;
            }
            if (at > power && IsDigitOrSuperscript(text[at - 1]))
                i = at;
        }
    }
    // An exponent, which needs its digits.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && IsFigureSign(text[i]))
            ++i;
        if (i >= n || !IsDigit(text[i]))
            return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    if (i == n)
        return true;
    // A unit after the figure, directly or after a blank.
    SkipBlank(text, i);
    return IsUnit(text.sliced(i));
}

} // namespace vq
