#include "platform/basic/CellNumber.h"

#include "platform/basic/Convert.h"

namespace vq {

namespace {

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
    std::string digits = Trim(text);
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-'))
        digits.erase(0, 1);
    // A number with a point or an exponent is the number it reads as,
    // however many digits Python or R wrote it with (70.72000000000001).
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return true;
    // A whole number is an identifier where it has leading zeros ("05") or
    // more digits than a spreadsheet keeps (a barcode).
    if (digits.size() > 1 && digits[0] == '0')
        return false;
    constexpr size_t kSpreadsheetDigits = 15;
    return digits.size() <= kSpreadsheetDigits;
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
