#include "platform/basic/DecimalRounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vq {

namespace {

// A number's decimal value: its significant digits ("525" for 5.25) and the
// power of ten of the first (0 for 5.25).
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The decimal value of |x| (finite, not 0) to kShownDigits significant
// digits, nearest; in fixed form with every whole digit where it has more.
DecimalDigits DecimalValue(double x, bool scientific)
{
    const double size = std::fabs(x);
    // Wide enough for every whole digit of the largest double.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::scientific, kShownDigits - 1);
    std::string text(buf, res.ptr); // "4.34500000000000e+00"
    DecimalDigits out;
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            out.digits += text[i];
    }
    out.exponent = std::atoi(text.c_str() + e + 1);
    if (!scientific && out.exponent >= kShownDigits) {
        // More whole digits than kShownDigits: all of them, none after.
        res = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::fixed, 0);
        out.digits.assign(buf, res.ptr);
        out.exponent = int(out.digits.size()) - 1;
    }
    return out;
}

// The first `keep` digits of `digits` (padded with zeros), rounded half
// away from zero at the next one; a carry out of the first makes one digit
// more ("995" kept 2: "100"). `keep` 0 keeps nothing but the carry ("" or
// "1").
std::string Rounded(const std::string& digits, int keep)
{
    std::string kept = digits.substr(0, size_t(std::max(keep, 0)));
    kept.resize(size_t(std::max(keep, 0)), '0');
    const bool up = keep >= 0 && size_t(keep) < digits.size() && digits[size_t(keep)] >= '5';
    if (!up)
        return kept;
    for (size_t i = kept.size(); i-- > 0;) {
        if (kept[i] != '9') {
            ++kept[i];
            return kept;
        }
        kept[i] = '0';
    }
    return "1" + kept;
}

std::string FixedForm(const DecimalDigits& value, int decimals)
{
    // The digits of |x| * 10^decimals, rounded to a whole number.
    const int keep = value.exponent + 1 + decimals;
    std::string whole = keep < 0 ? std::string() : Rounded(value.digits, keep);
    if (whole.size() <= size_t(decimals))
        whole.insert(0, size_t(decimals) + 1 - whole.size(), '0');
    if (decimals > 0)
        whole.insert(whole.size() - size_t(decimals), 1, '.');
    return whole;
}

std::string ScientificForm(const DecimalDigits& value, int decimals)
{
    std::string digits = Rounded(value.digits, decimals + 1);
    int exponent = value.exponent;
    if (digits.size() > size_t(decimals) + 1) {
        // 9.99 at 1 decimal: 1.0E+01.
        digits.pop_back();
        ++exponent;
    }
    std::string out = digits.substr(0, 1);
    if (decimals > 0)
        out += "." + digits.substr(1);
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2)
        power.insert(0, 1, '0');
    return out + (exponent < 0 ? "E-" : "E+") + power;
}

} // namespace

std::string RoundedDecimalText(double x, int decimals, bool scientific)
{
    decimals = std::clamp(decimals, 0, 400);
    const DecimalDigits value = x == 0 ? DecimalDigits{"0", 0} : DecimalValue(x, scientific);
    const std::string shown = scientific ? ScientificForm(value, decimals) : FixedForm(value, decimals);
    // A negative number that rounds to 0 shows without its sign.
    return x < 0 && shown.find_first_of("123456789") != std::string::npos ? "-" + shown : shown;
}

double SingleDecimalValue(float f)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    if (res.ec == std::errc())
        std::from_chars(buf, res.ptr, d);
    return d;
}

} // namespace vq
