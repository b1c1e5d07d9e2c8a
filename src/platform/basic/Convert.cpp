#include "platform/basic/Convert.h"

#include "platform/basic/DecimalRounding.h"
#include "platform/basic/VbError.h"

#include <cerrno>
#include <cstdarg>
#include <charconv>
#include <exception>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>
#include <locale.h>

namespace vq {

namespace {

locale_t CLocale()
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale;
}

// strtod in the C locale, whatever locale the process runs in.
double StrtodC(const char* s, char** end) { return strtod_l(s, end, CLocale()); }

// Formatting in the C locale for the life of the object (the process may
// run under a locale whose decimal point is a comma).
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The size of the UTF-8 character that starts at `at` of text when it is
// one of the Unicode space separators beyond ASCII (TrimmedBlank); 0
// otherwise.
size_t SpaceSeparatorAt(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned b0 = byte(at), b1 = byte(at + 1), b2 = byte(at + 2);
    char32_t c = 0;
    size_t size = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF && (b1 & 0xC0) == 0x80) {
        c = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
        size = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
        c = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        size = 3;
    }
    // (A character written in more bytes than it takes is none.)
    const bool shortest = size == 2 || c >= 0x800;
    return size > 0 && shortest && TrimmedBlank(c) ? size : 0;
}

// The size of the blank that starts at `at` of text (0 for none).
size_t BlankAt(const std::string& text, size_t at)
{
    if (IsBlank(text[at]))
        return 1;
    return SpaceSeparatorAt(text, at);
}

// The size of the blank that ends at `end` (exclusive) of text (0 for none).
size_t BlankBefore(const std::string& text, size_t end)
{
    if (IsBlank(text[end - 1]))
        return 1;
    for (const size_t size : {size_t(2), size_t(3)})
        if (end >= size && SpaceSeparatorAt(text, end - size) == size)
            return size;
    return 0;
}

// Parses a whole text as a decimal number. Only plain decimal notation with
// an optional exponent is a number (no hex, no "inf", no "nan").
bool ParseWhole(const std::string& text, double& out, bool& overflow)
{
    overflow = false;
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    for (char c : t) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return false;
    }
    char* end = nullptr;
    errno = 0;
    const double v = StrtodC(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0')
        return false;
    if (errno == ERANGE && std::isinf(v))
        overflow = true;
    out = v;
    return true;
}

double RoundHalfEven(double v)
{
    const double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    return r;
}

std::string TrimExponent(const std::string& s)
{
    // "%g"-style "1.5e+20" -> "1.5E+20", "1e-300" -> "1E-300"; exponents
    // keep at least two digits as the old runtime shows them.
    const auto e = s.find('e');
    if (e == std::string::npos)
        return s;
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    char sign = '+';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
        sign = exp[0];
        exp = exp.substr(1);
    }
    while (exp.size() > 2 && exp[0] == '0')
        exp = exp.substr(1);
    while (exp.size() < 2)
        exp = "0" + exp;
    return mant + "E" + sign + exp;
}

std::string StripZeros(std::string s)
{
    if (s.find('.') == std::string::npos)
        return s;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Formats with at most `digits` significant digits, plain notation inside
// [1e-5, 10^plainLimit), exponent notation outside.
std::string FormatSignificant(double x, int digits, int plainLimit = 15)
{
    if (x == 0.0)
        return "0";
    CLocaleScope cLocale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
    // The decimal exponent after rounding to `digits` digits.
    const char* e = std::strchr(buf, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    if (exponent >= -5 && exponent < plainLimit) {
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        std::string s = StripZeros(buf);
        if (s == "-0")
            s = "0";
        return s;
    }
    std::string m(static_cast<const char*>(buf), e);
    m = StripZeros(m);
    return TrimExponent(m + std::string(e));
}

} // namespace

std::string CFormat(const char* format, ...)
{
    CLocaleScope cLocale;
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

bool TrimmedBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
           || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(const std::string& text)
{
    size_t b = 0, e = text.size();
    for (size_t blank = 0; b < e && (blank = BlankAt(text, b)) > 0;)
        b += blank;
    for (size_t blank = 0; e > b && (blank = BlankBefore(text, e)) > 0;)
        e -= blank;
    return text.substr(b, e - b);
}

bool TryParseDouble(const std::string& text, double& out)
{
    bool overflow = false;
    double v = 0;
    if (!ParseWhole(text, v, overflow) || overflow)
        return false;
    out = v;
    return true;
}

bool IsNumeric(const std::string& text)
{
    double v;
    bool overflow;
    return ParseWhole(text, v, overflow);
}

double CDbl(const std::string& text)
{
    double v = 0;
    bool overflow = false;
    if (!ParseWhole(text, v, overflow))
        throw VbError(kErrTypeMismatch);
    if (overflow)
        throw VbError(kErrOverflow);
    return v;
}

bool BeyondSingle(double x)
{
    // Halfway between the largest single, (2 - 2^-23) 2^127, and 2^128: a
    // number of this size or more rounds to an infinity (the halfway
    // number itself to the even one, 2^128).
    static const double kRoundsBeyond = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    return !std::isfinite(x) || std::fabs(x) >= kRoundsBeyond;
}

float CSng(double value)
{
    if (std::isnan(value))
        throw VbError(kErrInvalidCall);
    if (BeyondSingle(value))
        throw VbError(kErrOverflow);
    return static_cast<float>(value);
}

float CSng(const std::string& text) { return CSng(CDbl(text)); }

int16_t CInt(double value)
{
    if (std::isnan(value))
        throw VbError(kErrOverflow);
    const double r = RoundHalfEven(value);
    if (r < -32768.0 || r > 32767.0)
        throw VbError(kErrOverflow);
    return static_cast<int16_t>(r);
}

int16_t CInt(const std::string& text) { return CInt(CDbl(text)); }

bool TryCInt(const std::string& text, int16_t& out)
{
    try {
        out = CInt(text);
        return true;
    } catch (const VbError&) {
        return false;
    }
}

bool TryCSng(const std::string& text, float& out)
{
    try {
        out = CSng(text);
        return true;
    } catch (const VbError&) {
        return false;
    }
}

int32_t CLng(double value)
{
    if (std::isnan(value))
        throw VbError(kErrOverflow);
    const double r = RoundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0)
        throw VbError(kErrOverflow);
    return static_cast<int32_t>(r);
}

int32_t CLng(const std::string& text) { return CLng(CDbl(text)); }

double Val(const std::string& text)
{
    // The old Val skips blanks anywhere and reads as far as a number goes.
    std::string s;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s += c;
    }
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            s[i] = 'e';
            end = j;
        }
    }
    const std::string number = s.substr(0, end);
    char* stop = nullptr;
    const double v = StrtodC(number.c_str(), &stop);
    if (std::isinf(v))
        throw VbError(kErrOverflow);
    return v;
}

namespace {

// Whether a text of FormatSignificant reads back as exactly x.
bool ReadsBackAs(const std::string& text, double x)
{
    std::string plain = text;
    const auto e = plain.find('E');
    if (e != std::string::npos)
        plain[e] = 'e';
    char* end = nullptr;
    return StrtodC(plain.c_str(), &end) == x;
}

// The shortest text of at most `most` significant digits that reads back as
// exactly x (finite); empty where none does.
std::string ShortestTextUpTo(double x, int most)
{
    for (int digits = 1; digits <= most; ++digits) {
        const std::string s = FormatSignificant(x, digits);
        if (ReadsBackAs(s, x))
            return s;
    }
    return std::string();
}

} // namespace

std::string ShortestText(double x)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "Infinity" : "-Infinity";
    if (x == 0)
        return FormatSignificant(x, 1);
    // The count of digits the shortest text takes, as the standard library
    // finds it at once (a copy of millions of cells asks it of each); the
    // text itself in this notation, checked.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = buf; c < res.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9' ? 1 : 0;
    if (res.ec == std::errc() && digits >= 1 && digits <= 17) {
        const std::string s = FormatSignificant(x, digits);
        if (ReadsBackAs(s, x))
            return s;
    }
    const std::string shortest = ShortestTextUpTo(x, 17);
    return shortest.empty() ? FormatSignificant(x, 17) : shortest;
}

std::string SingleText(float x)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "Infinity" : "-Infinity";
    return FormatSignificant(static_cast<double>(x), 7, 7);
}

std::string DoubleText(double x)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "Infinity" : "-Infinity";
    // A number below the normal doubles holds fewer than 15 digits: its
    // 15-digit form shows digits it does not hold (1e-310 as
    // 9.99999999999997E-311), its shortest text none.
    if (x != 0 && std::fabs(x) < std::numeric_limits<double>::min()) {
        const std::string shortest = ShortestTextUpTo(x, 15);
        if (!shortest.empty())
            return shortest;
    }
    return FormatSignificant(x, 15);
}

std::string DirectedText(double x, int digits, bool up)
{
    if (!std::isfinite(x) || x == 0)
        return DoubleText(x);
    const std::string nearest = FormatSignificant(x, digits);
    double back = 0;
    (void)TryParseDouble(nearest, back);
    // A text that is x itself (x computed in double is within an ulp or
    // two of it), or lies on the side asked for.
    if (std::fabs(back - x) <= 1e-12 * std::fabs(x) || (up ? back > x : back < x))
        return nearest;
    // One unit of the last digit further.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(back))) - (digits - 1));
    return FormatSignificant(up ? back + unit : back - unit, digits);
}

namespace {

// The size from which a number shows in scientific form in every cell: its
// whole digits alone would be more than the figures a double carries.
constexpr double kScientificSize = 1e15;

// 10^k for k = 0..kGridDecimals (15) and a little beyond, exact.
double PowerOfTen(int k)
{
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return kPowers[std::clamp(k, 0, 22)];
}

// The power of ten of a size not 0: floor(log10(size)).
int DecimalExponent(double size)
{
    int e = static_cast<int>(std::floor(std::log10(size)));
    // log10 may miss a power of ten by its last bit.
    if (e >= -300 && e <= 300) {
        const double p = std::pow(10.0, e);
        if (size < p)
            --e;
        else if (size >= p * 10)
            ++e;
    }
    return e;
}

std::string FormattedNumber(double x, int decimals, bool scientific)
{
    if (std::isfinite(x))
        return RoundedDecimalText(x, decimals, scientific);
    // As "%.*f" in the C locale: "inf", "-inf", "nan".
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    return std::string(buf, written.ptr);
}

// The significant digits a fixed form shows.
int SignificantDigits(const std::string& fixed)
{
    int digits = 0;
    bool begun = false;
    for (char c : fixed) {
        if (c < '0' || c > '9')
            continue;
        begun = begun || c != '0';
        digits += begun ? 1 : 0;
    }
    return digits;
}

// The significant digits the fixed form of a size (above 0, below
// kScientificSize) shows at `decimals` (0 to 15): those of the whole
// number size * 10^decimals rounds to. Reckoned from the number, and from
// its text only where it lies so near a half that the product's rounding
// may decide the digit.
int FixedDigits(double size, int decimals)
{
    const double scaled = size * PowerOfTen(decimals);
    if (scaled >= PowerOfTen(kShownDigits)) {
        // Beyond the digits shown: more than kShownDigits in every case.
        return DecimalExponent(scaled) + 1;
    }
    const double below = std::floor(scaled);
    if (std::fabs(scaled - below - 0.5) <= 1e-9 * std::max(1.0, scaled))
        return SignificantDigits(FormattedNumber(size, decimals, false));
    const double whole = scaled - below < 0.5 ? below : below + 1;
    int digits = 0;
    while (digits < kShownDigits && whole >= PowerOfTen(digits))
        ++digits;
    return digits;
}

// The significant digits of a size (above 0, below kScientificSize) that
// its fixed form at `decimals` shows: FixedDigits, but for a leading digit
// that the rounding carries into the next power of ten, which is none of
// the size's ("0.0100" shows 0.00996 to 0.0001: two of its digits, as
// "9.96E-03" rounded there would; "0.01" of 0.0096 none). A size whose
// decimal value is that power ("0.0100" of 0.009999999999999998) carries
// nothing.
int FixedFigureDigits(double size, int decimals)
{
    const int shown = FixedDigits(size, decimals);
    if (shown < 1 || shown > kShownDigits || size * PowerOfTen(decimals) >= PowerOfTen(shown - 1))
        return shown;
    // The whole number shown is 10^(shown - 1) and the size lies below it:
    // the power of ten of the size's first digit, as its text has it.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::scientific, kShownDigits - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    int exponent = 0;
    if (res.ec != std::errc() || e == res.ptr || std::from_chars(e + 1 + (e[1] == '+'), res.ptr, exponent).ec != std::errc())
        return shown;
    return std::clamp(exponent + 1 + decimals, 0, shown);
}

} // namespace

bool FixedTextIsScientific(double x, int decimals)
{
    (void)decimals;
    // A number not 0 below 2^-53 (about 1.1E-16) in size, which a fixed
    // form of the decimals a cell shows (at most 15) would show as 0, shows
    // in scientific form too: figures of data of about 1 are further apart
    // than that (1 - P is no smaller when it is not 0), so such a figure is
    // of data of its own tiny scale, not rounding.
    const double size = std::fabs(x);
    return std::isfinite(x) && (size >= kScientificSize || (size > 0 && size < std::ldexp(1.0, -53)));
}

std::string FixedText(double x, int decimals)
{
    decimals = std::max(decimals, 0);
    return FormattedNumber(x, decimals, FixedTextIsScientific(x, decimals));
}

bool FigureShowsScientific(double x, int decimals, double unitSize)
{
    if (!std::isfinite(x))
        return false;
    decimals = std::clamp(decimals, 0, 15);
    const double size = std::fabs(x);
    if (size >= kScientificSize)
        return true;
    // 0, and a figure of 0.5 or more, which every decimals show a digit of
    // and no rule below asks the scientific form of: the most of them, at
    // once.
    if (size == 0 || size >= 0.5)
        return false;
    // No digit at the decimals, or a figure a fixed form of 4 decimals
    // shows nothing of and these show fewer digits than the scientific
    // form of 4 does.
    if (FixedDigits(size, decimals) == 0)
        return true;
    // The digits below are the figure's own, not one that the rounding
    // carries in ("0.0100" of 0.00996 shows 2), so that the form a column
    // turns to at more decimals never shows a figure less exactly.
    const int fewer = std::min(decimals, kFigureFixedDecimals);
    if (FixedDigits(size, fewer) == 0 && FixedFigureDigits(size, decimals) <= fewer)
        return true;
    // A small figure of a unit's data shows the leading digits it shows in
    // any other unit of them, unless it is as nothing beside them. Judged
    // alike at every decimals, so that a figure fixed at some decimals is
    // fixed at more.
    return unitSize > 0 && size < kFigureSmallSize && size * PowerOfTen(kFigureFixedDecimals) >= unitSize
        && FixedFigureDigits(size, decimals) < kFigureFewestDigits;
}

int FixedFormDigits(double x, int decimals)
{
    const double size = std::fabs(x);
    if (!std::isfinite(x) || size == 0 || size >= kScientificSize)
        return 0;
    return std::min(FixedFigureDigits(size, std::clamp(decimals, 0, 15)), kShownDigits);
}

bool CellShowsScientific(double x, int decimals, bool asked)
{
    if (asked)
        return std::isfinite(x) && x != 0;
    return FixedTextIsScientific(x, decimals);
}

std::string FigureText(double x, int decimals, bool scientific)
{
    decimals = std::max(decimals, 0);
    if (!std::isfinite(x))
        return FixedText(x, decimals);
    return FormattedNumber(x, decimals, scientific && x != 0);
}

} // namespace vq
