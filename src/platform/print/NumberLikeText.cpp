#include "platform/print/NumberLikeText.h"

#include "platform/basic/CellNumber.h"

#include <QString>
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

// A leading comparison ("<", ">", "≤", "≥", "="), then a sign (+, -, the
// Unicode minus), each may be followed by a blank: the end of them from `i`.
qsizetype LeadEnd(QStringView text, qsizetype i)
{
    const qsizetype from = i;
    const qsizetype n = text.size();
    if (i < n && IsComparison(text[i]))
        ++i;
    if (i < n && text[i] == u'=')
        ++i;
    if (i > from)
        SkipBlank(text, i);
    if (i < n && IsFigureSign(text[i])) {
        ++i;
        SkipBlank(text, i);
    }
    return i;
}

// Whether three digits stand at `i`, and no fourth after them.
bool ThreeDigitsAt(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    return i + 3 <= n && IsDigit(text[i]) && IsDigit(text[i + 1]) && IsDigit(text[i + 2])
           && (i + 3 == n || !IsDigit(text[i + 3]));
}

// Digits with their decimal and group marks, and blanks between groups of
// digits ("12 345.678"), from `i`: their end, or -1 where no digit stands
// there. A blank joins digits only where they form one figure grouped in
// thousands: one to three digits, then groups of three ("1 234 567,89");
// "5.1 5.3", "4 4.5" or "12 3456" are figures apart, a list of results.
// `marksNeedDigits`: a mark counts only between digits, so that the full
// stop or comma after a figure in running text is no part of it.
qsizetype DigitsEnd(QStringView text, qsizetype i, bool marksNeedDigits)
{
    const qsizetype n = text.size();
    bool digit = false;
    // The group being read: its digits, whether a mark stands in it, and
    // whether it is the first.
    qsizetype groupDigits = 0;
    bool groupMarked = false;
    bool firstGroup = true;
    for (; i < n; ++i) {
        const QChar c = text[i];
        const bool digitNext = i + 1 < n && IsDigit(text[i + 1]);
        if (IsDigit(c)) {
            digit = true;
            ++groupDigits;
        } else if (IsGroupMark(c) && (!marksNeedDigits || (digit && digitNext))) {
            groupMarked = true;
        } else if (IsFigureBlank(c) && digit && IsDigit(text[i - 1]) && !groupMarked
                   && (firstGroup ? groupDigits <= 3 : groupDigits == 3) && ThreeDigitsAt(text, i + 1)) {
            // A blank between groups of digits: "12 345.678".
            groupDigits = 0;
            firstGroup = false;
        } else {
            break;
        }
    }
    return digit ? i : -1;
}

// A power of ten written out after the digits ending at `i` ("x 10^3",
// "× 10⁻³", "× 10^9"): its end, or `i` where none follows.
qsizetype PowerOfTenEnd(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype at = i;
    SkipBlank(text, at);
    if (at >= n || !(text[at] == u'x' || text[at] == u'X' || text[at] == QChar(0x00D7) || text[at] == QChar(0x00B7)))
        return i;
    ++at;
    SkipBlank(text, at);
    if (!text.sliced(at).startsWith(u"10"))
        return i;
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
    return at > power && IsDigitOrSuperscript(text[at - 1]) ? at : i;
}

// An exponent at `i` ("e"/"E", its sign, its digits): its end; `i` where
// none stands there, -1 where an "e" lacks its digits.
qsizetype ExponentEnd(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    if (i >= n || (text[i] != u'e' && text[i] != u'E'))
        return i;
    ++i;
    if (i < n && IsFigureSign(text[i]))
        ++i;
    if (i >= n || !IsDigit(text[i]))
        return -1;
    while (i < n && IsDigit(text[i]))
        ++i;
    return i;
}

// A unit after a figure in running text, from `i`, directly or after a
// blank: "%" or "‰", or a word without blanks that begins with a letter,
// "°", "×" or "/" and a letter. Its end, or `i` where none follows.
qsizetype UnitEnd(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype at = i;
    SkipBlank(text, at);
    if (at >= n)
        return i;
    if (text[at] == u'%' || text[at] == QChar(0x2030))
        return at + 1;
    qsizetype end = at;
    while (end < n && !text[end].isSpace() && !IsFigureBlank(text[end]))
        ++end;
    return IsUnit(text.sliced(at, end - at)) ? end : i;
}

// Whether a figure may begin at `i` of a running text: at its start, or
// after anything but a letter, a digit or a mark between digits (the "1" of
// "HbA1c" is part of a word).
bool MayBeginFigure(QStringView text, qsizetype i)
{
    return i == 0 || !(text[i - 1].isLetterOrNumber() || IsGroupMark(text[i - 1]));
}

// The end of the figure that begins at `i` of a running text, its lead,
// power of ten and exponent included, its unit not; -1 where none begins
// there.
qsizetype FigureEnd(QStringView text, qsizetype i)
{
    qsizetype at = DigitsEnd(text, LeadEnd(text, i), true);
    if (at < 0)
        return -1;
    for (;;) {
        at = PowerOfTenEnd(text, at);
        if (const qsizetype e = ExponentEnd(text, at); e > at)
            at = e;
        // A second figure joined on: "0.25-0.75", "15-3".
        if (at + 1 < text.size() && IsFigureJoin(text[at]) && IsDigit(text[at + 1])) {
            at = DigitsEnd(text, at + 1, true);
            continue;
        }
        break;
    }
    return at;
}

} // namespace

bool IsFigureJoin(QChar c)
{
    return c == u'-' || c == u'+' || c == u'/' || c == u':' || c == u'~' || c == QChar(0x00B1) || c == QChar(0x00D7)
           || c == QChar(0x2212) || (c >= QChar(0x2010) && c <= QChar(0x2015));
}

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
    qsizetype i = DigitsEnd(text, LeadEnd(text, 0), false);
    if (i < 0)
        return false;
    i = PowerOfTenEnd(text, i);
    // An exponent, which needs its digits.
    i = ExponentEnd(text, i);
    if (i < 0)
        return false;
    if (i == n)
        return true;
    // A unit after the figure, directly or after a blank.
    SkipBlank(text, i);
    return IsUnit(text.sliced(i));
}

std::vector<FigureSpan> FigureSpans(QStringView text)
{
    std::vector<FigureSpan> spans;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!MayBeginFigure(text, i))
            continue;
        const qsizetype number = FigureEnd(text, i);
        if (number > i) {
            spans.push_back({i, number, UnitEnd(text, number)});
            i = spans.back().end - 1;
        }
    }
    return spans;
}

} // namespace vq
