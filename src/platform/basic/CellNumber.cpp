#include "platform/basic/CellNumber.h"

#include "platform/basic/Convert.h"

namespace vq {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number's text without blanks and sign, up to its exponent.
std::string Mantissa(const std::string& text)
{
    std::string t = Trim(text);
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        t.erase(0, 1);
    const size_t e = t.find_first_of("eE");
    return e == std::string::npos ? t : t.substr(0, e);
}

} // namespace

CellNumber ReadCellNumber(const std::string& text)
{
    CellNumber out;
    double v = 0;
    if (!TryParseDouble(text, v)) {
        if (IsNumeric(text))
            out.kind = CellNumberKind::kBeyondDouble;
        return out;
    }
    if (v == 0) {
        for (const char c : Mantissa(text)) {
            if (c >= '1' && c <= '9') {
                out.kind = CellNumberKind::kVanishes;
                return out;
            }
        }
    }
    out.kind = CellNumberKind::kNumber;
    out.value = v;
    return out;
}

bool NumberKeepsTypedText(const std::string& text)
{
    const std::string mantissa = Mantissa(text);
    const size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    if (whole.size() > 1 && whole[0] == '0')
        return false;
    int digits = 0;
    for (const char c : mantissa) {
        if (IsDigit(c) && (digits > 0 || c != '0'))
            ++digits;
    }
    constexpr int kSpreadsheetDigits = 15;
    return digits <= kSpreadsheetDigits;
}

int TypedDecimals(const std::string& text)
{
    const std::string t = Trim(text);
    if (t.find_first_of("eE") != std::string::npos)
        return -1;
    const size_t point = t.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
}

} // namespace vq
